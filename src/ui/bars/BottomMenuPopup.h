#pragma once

#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWToggle.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

class UserManualWindow;

/** The menu card of the bottom bar: entries that open (or close) the editor's drawers and the
    user manual. Every entry click dismisses the card. */
class BottomMenuPopup : public RoundedPanelBase,
                        public Theme::ThemeRefreshable,
                        public juce::Button::Listener,
                        public LocaleListener
{
public:
    explicit BottomMenuPopup (juce::AudioProcessorValueTreeState& parameters);
    ~BottomMenuPopup() override;

    void refreshThemeColours() override;
    void localeChanged() override;
    void buttonClicked (juce::Button* button) override;
    void resized() override;

    /** 38 px per entry plus one row for the close button. */
    int getPreferredHeight() const noexcept;
    /** Wide enough for every entry to keep its caption whole and clear of its pill ends. */
    int getPreferredWidth() const;

    std::function<void()> onDismiss;

    HorizontalButton& getCloseButton() noexcept { return *closeButton; }
    HorizontalButton& getDataButton() noexcept { return *dataButton; }
    HorizontalButtonWToggle& getAccountButton() noexcept { return *accountButton; }
    HorizontalButtonWToggle& getSettingsButton() noexcept { return *settingsButton; }
    HorizontalButtonWToggle& getColourButton() noexcept { return *colourButton; }
    HorizontalButtonWToggle* getAudioSettingsButton() noexcept { return audioSettingsButton.get(); }
    HorizontalButtonWToggle& getManualButton() noexcept { return *manualButton; }

    /** Opens a user-manual window in the interface's language; the window deletes itself. */
    static UserManualWindow* openUserManual();

private:
    juce::AudioProcessorValueTreeState& parameters;
    const bool standalone;

    RoundedPanelBase backdrop, backdropOverlay;
    std::unique_ptr<HorizontalButton> closeButton;
    std::unique_ptr<HorizontalButton> dataButton;
    std::unique_ptr<HorizontalButtonWToggle> accountButton, settingsButton, colourButton, audioSettingsButton, manualButton;

    JUCE_DECLARE_WEAK_REFERENCEABLE (BottomMenuPopup)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BottomMenuPopup)
};
