/*
 * Declares the pill, chevron and popup as one component, where a click on either button or a
 * dismissal from the card moves all three between open and closed.
 */
#pragma once

#include "ui/bars/BottomMenuPopup.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/ArrowButtonComponent.h"
#include "ui/widgets/HorizontalButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class ZAROLimiterAudioProcessor;

/** The MENU pill with its chevron at the left end of the bottom bar. Its popup floats in the
    bar's parent (the main editor), above or below the pill. */
class BottomMenuComponent : public RoundedPanelBase,
                            public Theme::ThemeRefreshable,
                            public juce::Button::Listener,
                            public LocaleListener
{
public:
    BottomMenuComponent (juce::AudioProcessorValueTreeState& parameters, ZAROLimiterAudioProcessor& processor);
    ~BottomMenuComponent() override;

    void refreshThemeColours() override;
    void localeChanged() override;
    void buttonClicked (juce::Button* button) override;
    void resized() override;

    /* Call again after the surrounding layout moves, since the card does not follow the pill by
       itself. It does nothing while the menu is closed. */
    void updatePopupPosition();

    bool isPopupOpen() const noexcept { return popupOpen; }
    /* The reference getters dereference pointers filled in the constructor, so they need no null
       check. */
    HorizontalButton& getMenuButton() noexcept { return *menuButton; }
    ArrowButtonComponent& getArrowButton() noexcept { return *arrowButton; }
    BottomMenuPopup& getPopup() noexcept { return *popup; }

private:
    void dismissPopup();
    void setArrowExpanded (bool expanded);
    void fitMenuTextBesideChevron();

    juce::AudioProcessorValueTreeState& parameters;
    std::unique_ptr<HorizontalButton> menuButton;
    std::unique_ptr<ArrowButtonComponent> arrowButton;
    /* Owned here although its parent component is another one; the host must not delete it. */
    std::unique_ptr<BottomMenuPopup> popup;
    /* Kept equal to the pill's toggle state by buttonClicked and dismissPopup. Change both
       together. */
    bool popupOpen = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (BottomMenuComponent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BottomMenuComponent)
};
