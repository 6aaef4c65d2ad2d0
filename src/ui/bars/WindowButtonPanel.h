/*
 * Declares the panel that ties a toggle pill, an arrow and a floating popup to one open or closed
 * state. Clicks arrive through buttonClicked and the popup's own close request through closePopup,
 * and both keep popupOpen, the arrow and the popup's visibility together.
 */
#pragma once

#include "ui/bars/GraphButtonPopup.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/foundation/ZezUdeLookAndFeel.h"
#include "ui/widgets/ArrowButtonComponent.h"
#include "ui/widgets/HorizontalButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class ZAROLimiterAudioProcessor;

/** The GRAPHS pill with its arrow: opens and closes the popup of analyser-window toggles,
    which floats beside the panel in the editor's top-most component. */
class WindowButtonPanel : public RoundedPanelBase,
                          public Theme::ThemeRefreshable,
                          public juce::Button::Listener,
                          public LocaleListener
{
public:
    WindowButtonPanel (juce::AudioProcessorValueTreeState& parameters, ZAROLimiterAudioProcessor& processor);
    ~WindowButtonPanel() override;

    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void refreshThemeColours() override;
    void localeChanged() override;

    bool isPopupOpen() const noexcept { return popupOpen; }
    HorizontalButton& getGraphsButton() noexcept { return *graphsButton; }
    ArrowButtonComponent& getArrowButton() noexcept { return *arrowButton; }
    /* The popup exists for the panel's whole life, shown or not, so this reference is valid while
       it is closed too. */
    GraphButtonPopup& getPopup() noexcept { return *popup; }

    /* The placement code in buttonClicked uses 204 and 242, these sizes plus 4 px; change them
       together. */
    static constexpr int popupWidth = 200, popupHeight = 238;

private:
    void closePopup();
    void setArrowExpanded (bool expanded);
    void syncWindowParameters();

    juce::AudioProcessorValueTreeState& parameters;
    ZAROLimiterAudioProcessor& processor;
    /* Declared before the buttons and the popup, so it is destroyed after them. */
    ZezUdeLookAndFeel lookAndFeel;

    std::unique_ptr<HorizontalButton> graphsButton;
    std::unique_ptr<ArrowButtonComponent> arrowButton;
    std::unique_ptr<GraphButtonPopup> popup;
    bool popupOpen = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (WindowButtonPanel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WindowButtonPanel)
};
