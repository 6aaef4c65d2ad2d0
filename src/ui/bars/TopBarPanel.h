#pragma once

#include "processor/ProductState.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/StandaloneHostLink.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/HorizontalButtonWDualToggle.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class ZAROLimiterAudioProcessor;
class LibraryPanel;
class PresetPanel;

/** The 40 px strip across the top of the main editor: logo, title, the preset pill with its
    product-state strip (slots A-D, copy, undo, redo), bypass and, in the standalone program,
    the audio-settings button and the input-mute indicator. */
class TopBarPanel : public RoundedPanelBase,
                    public juce::Button::Listener,
                    public RoundedDropDownContainer::Listener,
                    public juce::ValueTree::Listener,
                    public Theme::ThemeRefreshable,
                    public ProductState::ActionStateListener,
                    public LocaleListener,
                    public StandaloneHostLink::MuteInputListener
{
public:
    TopBarPanel (juce::AudioProcessorValueTreeState& parameters, ZAROLimiterAudioProcessor& processor);
    ~TopBarPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void buttonClicked (juce::Button* button) override;
    void dropdownChanged (RoundedDropDownContainer* container, int selectedIndex) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void productStateActionStateChanged() override;
    void localeChanged() override;
    void refreshThemeColours() override;
    void muteInputStateChanged (bool isMuted) override;

    /** Sets the audio button's toggle without telling anybody; any thread. */
    void setAudioSettingsButtonToggled (bool on);
    void closeAudioSettingsPanelIfUnavailable();
    void refreshLogoImage();

    /** One click of the product-state strip. */
    void handleProductStateAction (HorizontalButtonWDualToggle::ProductStateActionButton action);
    void updateProductStateActionButtonStates();
    void updatePresetButtonText();

    bool isCopyArmed() const noexcept { return copyArmed; }

    //==============================================================================
    // Preset navigation: the category list, the pill text, previous / next stepping.
    struct PresetEntry
    {
        juce::String name;
        juce::String filePath;
        bool isFactory = false;
    };

    /** The look of the category popup. */
    class PresetCategoryMenuLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        PresetCategoryMenuLookAndFeel();
        void refreshColours();

        void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
        void drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height, const juce::PopupMenu::Options&) override;
        void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour) override;
        void drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName) override;
        juce::Font getPopupMenuFont() override;

        void drawRoundedPopupMenuBackground (juce::Graphics& g, int width, int height);
    };

    void setupPresetCategoryDropdown();
    juce::String toTitleCaseCategory (const juce::String& key) const;
    /** The presets the browser lists for the category, in its row order and through its
        current filters (none without a browser); the arrows step through these. */
    std::vector<PresetEntry> collectPresetsForCategory (const juce::String& category) const;
    void stepPreset (int direction);
    void showPresetCategoryPopupMenu();
    /** The category popup's items: headers for the "--" keys, then one item per category. */
    juce::PopupMenu buildPresetCategoryMenu (juce::StringArray& resultKeys);
    /** What a result of the category popup does (0 = dismissed). */
    void handlePresetCategoryMenuResult (int result, const juce::StringArray& resultKeys);
    /** The upper-cased key of the drop-down's selection, "POSTDSPEQ" when there is none. */
    juce::String getSelectedCategory() const;

    const juce::StringArray& getPresetCategoryIds() const noexcept { return presetCategoryIds; }
    const juce::StringArray& getPresetCategoryLabels() const noexcept { return presetCategoryLabels; }
    RoundedDropDownContainer* getPresetCategoryDropdown() noexcept { return presetCategoryDropdown.get(); }
    bool isCategoryMenuOpen() const noexcept { return categoryMenuOpen; }

    /** The editor's library overlay; the pill toggles its preset page when no hook is set. */
    juce::Component::SafePointer<LibraryPanel> libraryPanelRef;
    /** The editor's preset browser: stepping skips the presets its filters hide. */
    juce::Component::SafePointer<PresetPanel> presetPanelRef;

    std::function<void()> onAudioSettingsOpen;
    std::function<void()> onAudioSettingsClose;
    /** Called when the pill itself is clicked (the editor opens its preset library). */
    std::function<void()> onPresetOverlayOpen;

    // Children, for the editor's wiring and for tests.
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::DrawableImage* getLogoImage() noexcept { return logoImage.get(); }
    ToggleIconButtonComponent* getBypassButton() noexcept { return bypassButton.get(); }
    HorizontalButtonWDualToggle* getPresetButton() noexcept { return presetButton.get(); }
    ToggleIconButtonComponent* getAudioSettingsButton() noexcept { return audioSettingsButton.get(); }
    juce::Label* getMuteIndicator() noexcept { return muteIndicator.get(); }
    /** The standalone program's own audio settings dialog while one opened from here is open. */
    juce::DialogWindow* getAudioSettingsDialog() const noexcept { return audioSettingsDialog.getComponent(); }

    static constexpr int presetWidth = 520;

    /** The pill's click outside its zones: the editor's hook, else the library's preset page,
        else the preset browser itself. */
    void openPresetOverlay();

private:
    void handleAudioSettingsClick();
    void setMuteIndicatorState (bool isMuted);
    void showStandaloneAudioSettingsDialog (StandaloneHostLink& link);
    void themeAudioSettingsDialog();

    juce::AudioProcessorValueTreeState& parameters;
    ZAROLimiterAudioProcessor& processor;
    const bool standalone;

    juce::Label titleLabel;
    std::unique_ptr<juce::Label> muteIndicator;
    std::unique_ptr<juce::DrawableImage> logoImage;
    std::unique_ptr<ToggleIconButtonComponent> bypassButton;
    std::unique_ptr<RoundedDropDownContainer> presetCategoryDropdown;
    std::unique_ptr<HorizontalButtonWDualToggle> presetButton;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> bypassAttachment;
    std::unique_ptr<ToggleIconButtonComponent> audioSettingsButton;
    juce::Component::SafePointer<juce::DialogWindow> audioSettingsDialog;
    std::unique_ptr<juce::LookAndFeel_V4> audioSettingsDialogLookAndFeel;

    bool copyArmed = false;
    bool stripPushedOnce = false;
    bool lastCopyArmedPushed = false;
    int lastActiveSlotPushed = -2;
    std::array<bool, 4> lastSlotFilledPushed {};

    juce::StringArray presetCategoryIds, presetCategoryLabels;
    juce::String categoriesLanguage; // the language the category titles were last built in
    bool categoryMenuOpen = false;
    std::unique_ptr<PresetCategoryMenuLookAndFeel> presetCategoryMenuLookAndFeel;

    void selectCategoryIndexMatching (const juce::String& upperKey, bool throughContainer);
    /** Moves the live category to the user's last choice, or to the loaded preset's category
        when there is none, as a product-state change does. */
    void selectCategoryFromState();

    JUCE_DECLARE_WEAK_REFERENCEABLE (TopBarPanel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TopBarPanel)
};
