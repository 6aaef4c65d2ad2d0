/*
 * Builds and runs the editor's top bar: logo, title, preset control and bypass, plus an input-mute
 * label and an audio settings button in the standalone application. The constructor creates the
 * children and registers the panel as a listener, and the destructor undoes those registrations
 * before the children go. Locale, product-state and mute notifications first move to the message
 * thread, then update the controls there. Layout depends on measured text, so a change of language
 * or mute state ends in resized(). The slot strip shares one piece of state, copyArmed, which
 * decides whether a click on a slot pastes into it or selects it.
 */
#include "ui/bars/TopBarPanel.h"
#include "ui/foundation/DeliverableKind.h"

#include "processor/ZaroLimiterProcessor.h"
#include "ui/bars/BarIcons.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/TooltipStrings.h"
#include "ui/settings/CompactAudioSettingsPanel.h"

#include "MendoraBinaryData.h"
#include "ui/foundation/MessageThreadDeferral.h"

namespace
{

// resized() also uses a literal 24.0f as the upper limit and scale base of the title font, so the
// two values must change together.
constexpr float titleFontHeight = 24.0f;
// Used both to draw the mute label and to measure its text in resized(); with two different
// heights the reserved width would no longer fit the text.
constexpr float muteFontHeight = 12.0f;


// The image cache hands back the same shared pixels on later calls, so a theme change does not
// decode the logo again and callers must not draw into the result. A missing resource gives an
// invalid image, which the layout treats as having no logo.
juce::Image loadLogoSource()
{
    int size = 0;
    if (const auto* data = MendoraBinaryData::getNamedResource ("mendora_logo_png", size); data != nullptr && size > 0)
        return juce::ImageCache::getFromMemory (data, size);
    return {};
}

/** Keeps only the source's alpha (an RGB source is opaque), painted in the title colour. */
juce::Image tintLogo (const juce::Image& source, juce::Colour colour)
{
    // Created cleared, so the pixels skipped below for zero alpha stay transparent.
    juce::Image tinted (juce::Image::ARGB, source.getWidth(), source.getHeight(), true);
    const juce::Image::BitmapData in (source, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData out (tinted, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < source.getHeight(); ++y)
        for (int x = 0; x < source.getWidth(); ++x)
        {
            // Formats without alpha keep 255, which turns the whole rectangle into the title
            // colour. An ARGB pixel with alpha 128 becomes the title colour at alpha 128, whatever
            // its own colour was.
            juce::uint8 alpha = 255;
            if (source.getFormat() == juce::Image::ARGB)
                alpha = in.getPixelColour (x, y).getAlpha();
            else if (source.getFormat() == juce::Image::SingleChannel)
                alpha = *in.getPixelPointer (x, y);

            if (alpha != 0)
                out.setPixelColour (x, y, colour.withAlpha (alpha));
        }
    return tinted;
}
} // namespace

// In a plug-in the mute label and the audio settings button are never created, which is why the
// other methods test both pointers for null.
TopBarPanel::TopBarPanel (juce::AudioProcessorValueTreeState& tree, ZAROLimiterAudioProcessor& owner)
    : parameters (tree),
      processor (owner),
      standalone (DeliverableKind::isStandaloneApplication())
{
    // While the input is muted, the audio settings button's ripple repaints over the bar at
    // every frame: the card comes from a picture instead of its gradients.
    setCardCached (true);
    // The label exists only in the standalone application and is set up further down, together
    // with the audio settings button.
    if (standalone)
        muteIndicator = std::make_unique<juce::Label>();
    LocaleManager::getInstance().addLocaleListener (this);

    logoImage = std::make_unique<juce::DrawableImage>();
    refreshLogoImage();
    logoImage->setVisible (true);
    addAndMakeVisible (*logoImage);

    addAndMakeVisible (titleLabel);
    titleLabel.setText (localeText ("topbarpanel_plugin_title_postdspeq"), juce::dontSendNotification);
    titleLabel.setFont (juce::Font (titleFontHeight, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);

    bypassButton = std::make_unique<ToggleIconButtonComponent>();
    addAndMakeVisible (*bypassButton);
    bypassButton->setName ("BYPASS");
    bypassButton->setIconFromSvg (BarIcons::bypass);
    bypassButton->iconPadding = 6.0f;
    bypassButton->setClickingTogglesState (true);
    // The attachment keeps the button's toggle state and the "bypass" parameter in step, so no
    // click handler is needed here.
    bypassAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameters, "bypass", *bypassButton);

    setBorderThickness (1.4f);

    presetCategoryDropdown = std::make_unique<RoundedDropDownContainer> (juce::String());
    presetCategoryDropdown->addListener (this);
    presetCategoryMenuLookAndFeel = std::make_unique<PresetCategoryMenuLookAndFeel>();
    setupPresetCategoryDropdown();

    presetButton = std::make_unique<HorizontalButtonWDualToggle> ("PresetButton");
    presetButton->setButtonText (localeText ("topbarpanel_preset"));
    presetButton->setFontHeight (16.0f);
    // A click on the button's main area opens the preset overlay through buttonClicked(), so it
    // must not leave the button switched on.
    presetButton->setClickingTogglesState (false);
    presetButton->setArrowsVisible (true, true);
    presetButton->setDropdownVisible (true);
    presetButton->setProductStateButtonsVisible (true);
    addAndMakeVisible (*presetButton);
    presetButton->addListener (this);

    // The callbacks below hold this weak pointer instead of a bare this, so a call that comes
    // after the panel is deleted does nothing.
    juce::Component::SafePointer<TopBarPanel> safe (this);
    presetButton->onProductStateAction = [safe] (HorizontalButtonWDualToggle::ProductStateActionButton action)
    {
        if (safe != nullptr)
            safe->handleProductStateAction (action);
    };
    // The zones act on a click and flip back at once: they never stay on.
    presetButton->onPreviousToggled = [safe] (bool on)
    {
        // Only the switch to on counts as a click. Resetting the arrow afterwards cannot step a
        // second time, even if that reset is reported here with false.
        if (safe == nullptr || ! on)
            return;
        safe->stepPreset (-1);
        // The pointer is tested again because loading a preset may run code that removes this
        // panel before the call returns.
        if (safe != nullptr && safe->presetButton != nullptr)
            safe->presetButton->setPreviousArrowOn (false);
    };
    presetButton->onNextToggled = [safe] (bool on)
    {
        if (safe == nullptr || ! on)
            return;
        safe->stepPreset (1);
        if (safe != nullptr && safe->presetButton != nullptr)
            safe->presetButton->setNextArrowOn (false);
    };
    presetButton->onDropdownToggled = [safe] (bool on)
    {
        if (safe == nullptr || ! on)
            return;
        safe->showPresetCategoryPopupMenu();
        if (safe != nullptr && safe->presetButton != nullptr)
            safe->presetButton->setDropdownOn (false);
    };

    parameters.state.addListener (this);
    processor.addProductStateActionListener (this);

    // A bar built for a running processor (a new editor, or the editor rebuilt after the
    // blackout view) starts on the category the previous bar showed, not on the first one.
    selectCategoryFromState();
    updatePresetButtonText();
    // The first call pushes every value to the strip, since nothing has been pushed yet.
    updateProductStateActionButtonStates();

    if (standalone)
    {
        audioSettingsButton = std::make_unique<ToggleIconButtonComponent>();
        const auto name = localeText ("top_bar_audio_settings_button1");
        audioSettingsButton->setName (name);
        audioSettingsButton->setTooltip (name);
        audioSettingsButton->setIconFromSvg (BarIcons::gear);
        audioSettingsButton->iconPadding = 6.0f;
        audioSettingsButton->setClickingTogglesState (true);
        audioSettingsButton->onClick = [safe]
        {
            if (safe != nullptr)
                safe->handleAudioSettingsClick();
        };
        addAndMakeVisible (*audioSettingsButton);

        muteIndicator->setFont (juce::Font (muteFontHeight, juce::Font::plain));
        muteIndicator->setJustificationType (juce::Justification::centredRight);
        muteIndicator->setBorderSize ({ 0, 0, 0, 0 });
        muteIndicator->setColour (juce::Label::textColourId, TemplateConstantsV2::Status::ATTENTION);
        addAndMakeVisible (*muteIndicator);
        muteIndicator->toBack();

        // The current mute state is read right after registering, so the label is correct from the
        // start without waiting for a change. Without a host link there is nothing to report and
        // the label stays hidden.
        if (auto* link = StandaloneHostLink::get())
        {
            link->addMuteInputListener (this);
            setMuteIndicatorState (link->isInputMuted());
        }
        else
        {
            muteIndicator->setVisible (false);
        }
    }
}

TopBarPanel::~TopBarPanel()
{
    processor.removeProductStateActionListener (this);
    LocaleManager::getInstance().removeLocaleListener (this);

    // The link is fetched again and not kept from the constructor, because it may already be gone
    // when the panel is destroyed.
    if (standalone)
        if (auto* link = StandaloneHostLink::get())
            link->removeMuteInputListener (this);

    // The dialog's children use the look-and-feel that goes with this panel.
    if (auto* dialog = audioSettingsDialog.getComponent())
        delete dialog;

    // Dismissing closes every open popup menu in the process, so it is done only while this
    // panel's own category menu is up.
    if (categoryMenuOpen)
        juce::PopupMenu::dismissAllActiveMenus();
    setLookAndFeel (nullptr);
    parameters.state.removeListener (this);
    if (presetButton != nullptr)
    {
        presetButton->onPreviousToggled = nullptr;
        presetButton->onNextToggled = nullptr;
        presetButton->onDropdownToggled = nullptr;
        presetButton->onProductStateAction = nullptr;
    }
    onAudioSettingsOpen = nullptr;
    onAudioSettingsClose = nullptr;
    // The attachment removes itself from the button when destroyed, so it has to go while
    // bypassButton still exists.
    bypassAttachment.reset();
}

void TopBarPanel::paint (juce::Graphics& g)
{
    RoundedPanelBase::paint (g);
}

//==============================================================================
void TopBarPanel::resized()
{
    // The layout works from the right: space for the mute label and settings button is reserved
    // first, then the preset control is centred or pushed aside, and the title gets what is left.
    // When the bar is too narrow, controls are hidden in a fixed order.
    const int width = getWidth(), height = getHeight();
    const int contentWidth = std::max (0, width - 20);
    int right = 10 + contentWidth;
    const int contentHeight = std::max (0, height - 10);
    // Centres the 30-pixel controls vertically: at height 50, contentHeight is 40 and rowY is 10,
    // so they span 10 to 40.
    const int rowY = contentHeight / 2 - 10;

    // Right-hand group (standalone only).
    const bool hasAudio = audioSettingsButton != nullptr;
    // The label's text, not its visibility, tells whether the input is muted. A label hidden
    // earlier for lack of room can therefore come back when the bar widens.
    const bool muteHasText = muteIndicator != nullptr && muteIndicator->getText().isNotEmpty();
    const float muteTextWidth = muteHasText ? juce::Font (muteFontHeight, juce::Font::plain).getStringWidthFloat (muteIndicator->getText()) : 0.0f;
    const int muteWidth = muteHasText ? (int) (muteTextWidth + 0.5f) + 4 : 0;
    // A mute label 64 wide beside the settings button reserves 30 + 64 + 5 = 99, so at width 800
    // the right edge is 790 and limit becomes 691.
    const int reserve = (hasAudio ? 30 : 0) + (muteHasText ? muteWidth + (hasAudio ? 5 : 0) : 0);
    int limit = right - reserve;
    const int gap = reserve > 0 ? 5 : 0;

    // Logo.
    const auto logo = logoImage != nullptr ? logoImage->getImage() : juce::Image();
    bool logoVisible = false;
    int logoWidth = 0, logoHeight = 0, logoY = 0;
    if (logo.isValid() && logo.getWidth() > 0 && logo.getHeight() > 0)
    {
        // At height 50 this gives min(40, 36) - 6 = 30, and a 200 by 50 source is then drawn 120
        // wide.
        logoHeight = std::min (contentHeight, 36) - 6;
        logoWidth = (int) ((double) logo.getWidth() / (double) logo.getHeight() * logoHeight);
        logoY = contentHeight / 2 + 5 - logoHeight / 2;
        // The height test guarantees a logo at least one pixel high: a bar of height 17 has a
        // contentHeight of 7 and so a logoHeight of 1.
        logoVisible = height - 10 >= 7 && contentWidth >= logoWidth + 5;
    }
    // Zeroed so that a hidden logo takes no space in the sums below.
    if (! logoVisible)
        logoWidth = 0;

    const auto titleText = titleLabel.getText();
    const float titleWidth = juce::Font (titleFontHeight, juce::Font::bold).getStringWidthFloat (titleText);
    // The smallest x for the preset control that still leaves the title room at its full 24-point
    // size. The extra pixel makes up for the fraction cut off by the cast.
    const int titleEnd = (logoVisible ? logoWidth + 20 : 15) + (int) titleWidth + (titleWidth > 0.0f ? 1 : 0);

    const int centreX = 10 + contentWidth / 2;
    // Centred if possible, but moved right so as not to cover the title. The 35 below stands for
    // the 5-pixel gap and the 30-pixel bypass button, so when space runs out on the right the
    // control slides left and the title shrinks instead.
    int x = std::max (centreX - presetWidth / 2, titleEnd);
    if (x + presetWidth + gap + 35 >= limit)
        x = limit - gap - presetWidth - 35;

    bool dropMute = false, dropAudio = false, dropBypass = false;
    if (x < 11)
    {
        x = 10;
        // Reads limit by reference, so each test below sees the room won by the previous drop. The
        // mute label goes first, then the settings button, and bypass last. Up to 5 pixels of
        // overflow are accepted; 6 or more drop the next control.
        auto overflow = [&] { return (10 + presetWidth + gap + 35) - limit; };
        if (overflow() >= 6 && muteHasText)
        {
            dropMute = true;
            limit = hasAudio ? right - 30 : right;
        }
        if (overflow() >= 6 && hasAudio)
        {
            dropAudio = true;
            limit = right;
        }
        if (overflow() >= 6)
            dropBypass = true;
    }

    if (logoVisible && x < logoWidth + 15)
    {
        // Keeps 5 pixels between the logo, which starts at 10, and the preset control: a logo 120
        // wide puts x at 135. If bypass no longer fits from there, all the optional controls go at
        // once, not one by one.
        x = logoWidth + 15;
        if (presetWidth + gap + 35 + x > limit)
        {
            dropMute = muteHasText;
            dropAudio = hasAudio;
            dropBypass = true;
        }
    }

    // Title.
    int titleRoom = std::max (x, 15) - 15;
    int titleX = 10;
    if (logoVisible)
    {
        // The logo and its 5-pixel gap come out of the title's room first, and the share is capped
        // so that titleRoom cannot fall below zero.
        const int logoShare = std::min (logoWidth + 5, titleRoom);
        titleX = 10 + logoShare;
        titleRoom -= logoShare;
    }

    bool titleShown = false;
    if (titleRoom >= 24)
    {
        // Scales the font to the room: a title 200 wide at 24 points gets 12 points in 100 pixels.
        // In 77 pixels it would get 9.24, which the next test rejects, so the title is hidden
        // before it becomes too small to read.
        const float size = juce::jlimit (9.0f, 24.0f, titleWidth > 0.0f ? (float) titleRoom / titleWidth * 24.0f : 24.0f);
        if (size > 9.25f)
        {
            titleShown = true;
            const juce::Font font (size, juce::Font::bold);
            if (titleLabel.getFont() != font)
                titleLabel.setFont (font);
            titleLabel.setBounds (titleX, 5, titleRoom, contentHeight);
        }
    }
    titleLabel.setVisible (titleShown);

    if (logoImage != nullptr)
    {
        logoImage->setVisible (logoVisible);
        if (logoVisible)
            logoImage->setTransformToFit (juce::Rectangle<float> (10.0f, (float) logoY, (float) logoWidth, (float) logoHeight),
                                          juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yMid);
    }

    if (presetButton != nullptr)
        presetButton->setBounds (x, rowY, presetWidth, 30);

    if (bypassButton != nullptr)
    {
        bypassButton->setVisible (! dropBypass);
        if (! dropBypass)
            bypassButton->setBounds (x + presetWidth + 5, rowY, 30, 30);
    }

    if (muteIndicator != nullptr)
    {
        const bool show = muteHasText && ! dropMute;
        muteIndicator->setVisible (show);
        if (show)
        {
            // The mute label takes the far right and the settings button moves to its left. At
            // width 800 a label 64 wide starts at 726, right becomes 721 and the button spans 691
            // to 721. With the label dropped or empty, the button takes the far right itself.
            muteIndicator->setBounds (right - muteWidth, rowY, muteWidth, 30);
            right -= muteWidth + 5;
        }
    }

    if (audioSettingsButton != nullptr)
    {
        if (dropAudio)
        {
            // Hidden before the call, because closeAudioSettingsPanelIfUnavailable() acts only on
            // a button that is already invisible or disabled.
            audioSettingsButton->setVisible (false);
            closeAudioSettingsPanelIfUnavailable();
        }
        else
        {
            audioSettingsButton->setVisible (true);
            audioSettingsButton->setBounds (right - 30, rowY, 30, 30);
        }
    }
}

//==============================================================================
void TopBarPanel::refreshLogoImage()
{
    if (logoImage == nullptr)
        return;

    // The theme colour is baked into the pixels, so the logo must be tinted again after each theme
    // change; refreshThemeColours() calls this for that reason.
    const auto source = loadLogoSource();
    const auto image = source.isValid() ? tintLogo (source, TemplateConstantsV2::Text::PRIMARY) : juce::Image();
    logoImage->setImage (image);
    logoImage->repaint();
    repaint();
}

// Handles only a click on the preset button's main area; its arrows, dropdown and slot strip
// report through the callbacks set in the constructor.
void TopBarPanel::buttonClicked (juce::Button* button)
{
    if (button != nullptr && button == presetButton.get())
        openPresetOverlay();
}

//==============================================================================
void TopBarPanel::handleProductStateAction (HorizontalButtonWDualToggle::ProductStateActionButton action)
{
    using Action = HorizontalButtonWDualToggle::ProductStateActionButton;
    // The enum value doubles as the processor's slot index, so the slot enumerators must keep
    // matching that numbering. It has no meaning for the other actions.
    const int slot = (int) action;

    switch (action)
    {
        case Action::SlotA:
        case Action::SlotB:
        case Action::SlotC:
        case Action::SlotD:
            if (copyArmed)
            {
                // A paste whose clipboard holds nothing only disarms.
                processor.pasteProductStateClipboardIntoSlot (slot);
                // One copy serves one paste: after it, a click on a slot selects again.
                copyArmed = false;
            }
            else
            {
                processor.selectProductStateSlot (slot);
            }
            break;

        case Action::Copy:
            if (copyArmed)
            {
                // A second press on Copy cancels the pending paste and copies nothing.
                copyArmed = false;
            }
            else
            {
                // Slots switch to paste mode only if the internal copy succeeded. The system
                // clipboard copy is made either way and does not affect the arming.
                copyArmed = processor.copyLiveProductStateToInternalClipboard ("Top bar copy");
                processor.copyLiveProductStateToSystemClipboard ("Top bar copy");
            }
            break;

        case Action::Undo:
            processor.undoProductState();
            break;

        case Action::Redo:
            processor.redoProductState();
            break;
    }

    // copyArmed lives in this panel, so the strip must be refreshed here for the change to show.
    updateProductStateActionButtonStates();
}

void TopBarPanel::updateProductStateActionButtonStates()
{
    if (presetButton == nullptr)
        return;

    // Each value is pushed only when it differs from the last one sent, so frequent notifications
    // do not touch an unchanged strip. Moving from slot 0 to slot 1 with the same slots filled
    // calls setActiveSlotIndex() alone. Until stripPushedOnce is set, the remembered values mean
    // nothing and everything is sent.
    if (! stripPushedOnce || copyArmed != lastCopyArmedPushed)
    {
        presetButton->setCopyArmed (copyArmed);
        lastCopyArmedPushed = copyArmed;
    }

    const int active = processor.activeProductStateSlot;
    if (! stripPushedOnce || active != lastActiveSlotPushed)
    {
        presetButton->setActiveSlotIndex (active);
        lastActiveSlotPushed = active;
    }

    for (int i = 0; i < 4; ++i)
    {
        const bool filled = processor.productStateSlots[(size_t) i].holdsState();
        if (! stripPushedOnce || filled != lastSlotFilledPushed[(size_t) i])
        {
            presetButton->setSlotHasState (i, filled);
            lastSlotFilledPushed[(size_t) i] = filled;
        }
    }

    stripPushedOnce = true;
}

void TopBarPanel::productStateActionStateChanged()
{
    // If the call is handed over to the message thread, this returns at once and the same method
    // runs again there, so the code below touches components on that thread only.
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (TopBarPanel& self) { self.productStateActionStateChanged(); }))
        return;

    selectCategoryFromState();
    updatePresetButtonText();
    updateProductStateActionButtonStates();
}

void TopBarPanel::selectCategoryFromState()
{
    const auto& state = parameters.state;
    auto category = state.getProperty ("selectedPresetCategory").toString().toUpperCase();
    // The category the user selected wins; the current preset's category is the fallback when that
    // property is missing or empty. Both are upper-cased before matching.
    if (category.isEmpty())
        category = state.getProperty ("currentPresetCategory").toString().toUpperCase();
    selectCategoryIndexMatching (category, false);
}

//==============================================================================
void TopBarPanel::localeChanged()
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (TopBarPanel& self) { self.localeChanged(); }))
        return;

    titleLabel.setText (localeText ("topbarpanel_plugin_title_postdspeq"), juce::dontSendNotification);

    if (bypassButton != nullptr)
        bypassButton->setName (LocaleStrings::getLocalizedText (LocaleStrings::topbarpanel_bypass_name, parameters));

    if (audioSettingsButton != nullptr)
    {
        const auto name = localeText ("top_bar_audio_settings_button1");
        audioSettingsButton->setName (name);
        audioSettingsButton->setTooltip (name);
    }

    // An unmuted label must stay empty, because resized() takes any text in it to mean that the
    // input is muted.
    if (muteIndicator != nullptr && muteIndicator->isVisible())
        muteIndicator->setText (localeText ("mute_input_indicator"), juce::dontSendNotification);

    if (presetButton != nullptr)
    {
        presetButton->setName (LocaleStrings::getLocalizedText (LocaleStrings::topbarpanel_preset_name, parameters));
        presetButton->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::topbar_preset, parameters));
        // Part numbers address zones within the preset button: 0 to 6 are the strip actions set in
        // the loop below, 7 and 8 the arrows, and 9 the dropdown.
        presetButton->setPartTooltip (9, TooltipStrings::getTooltipText (TooltipStrings::topbar_preset_category, parameters));
        presetButton->setPartTooltip (7, TooltipStrings::getTooltipText (TooltipStrings::topbar_preset_previous, parameters));
        presetButton->setPartTooltip (8, TooltipStrings::getTooltipText (TooltipStrings::topbar_preset_next, parameters));

        // The position in this table is the part number, so the order must stay slots A to D,
        // copy, undo, redo.
        const char* const* actionTables[] = { TooltipStrings::topbar_product_state_slot_a, TooltipStrings::topbar_product_state_slot_b,
                                              TooltipStrings::topbar_product_state_slot_c, TooltipStrings::topbar_product_state_slot_d,
                                              TooltipStrings::topbar_product_state_copy,   TooltipStrings::topbar_product_state_undo,
                                              TooltipStrings::topbar_product_state_redo };
        for (int i = 0; i < 7; ++i)
            presetButton->setPartTooltip (i, TooltipStrings::getTooltipText (actionTables[i], parameters));
    }

    if (bypassButton != nullptr)
        bypassButton->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::topbar_bypass, parameters));

    if (presetCategoryDropdown != nullptr)
        presetCategoryDropdown->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::topbar_preset_category, parameters));

    // The category list is rebuilt (and its selection re-derived from the loaded preset) only
    // for a new language: a notification that brings none, as the one that follows building an
    // editor, leaves the category the user sees where it is.
    const auto language = LocaleManager::getInstance().getCurrentLocale();
    if (language != categoriesLanguage)
        setupPresetCategoryDropdown();
    updatePresetButtonText();
    // The translated title and mute text have new widths, which move or hide the other controls.
    resized();
    repaint();
}

void TopBarPanel::refreshThemeColours()
{
    if (titleLabel.findColour (juce::Label::textColourId) != TemplateConstantsV2::Text::PRIMARY)
        titleLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    if (muteIndicator != nullptr)
        muteIndicator->setColour (juce::Label::textColourId, TemplateConstantsV2::Status::ATTENTION);

    if (presetCategoryMenuLookAndFeel != nullptr)
        presetCategoryMenuLookAndFeel->refreshColours();
    if (presetCategoryDropdown != nullptr)
        presetCategoryDropdown->refreshThemeColours();
    if (presetButton != nullptr)
        presetButton->refreshThemeColours();
    if (bypassButton != nullptr)
        bypassButton->refreshThemeColours();
    if (audioSettingsButton != nullptr)
        audioSettingsButton->refreshThemeColours();
    // An open settings dialog is a separate window, so it has to be themed explicitly.
    themeAudioSettingsDialog();

    refreshLogoImage();
    repaint();
}

//==============================================================================
void TopBarPanel::setAudioSettingsButtonToggled (bool on)
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [on] (TopBarPanel& self) { self.setAudioSettingsButtonToggled (on); }))
        return;
    // Sent without notification, so that whoever opens or closes the settings can bring the button
    // in line without setting off its click handler.
    if (audioSettingsButton != nullptr)
        audioSettingsButton->setToggleState (on, juce::dontSendNotification);
}

void TopBarPanel::handleAudioSettingsClick()
{
    if (audioSettingsButton == nullptr)
        return;

    // The button has already toggled when its click handler runs, so on means that the settings
    // should open now. A handler set in onAudioSettingsOpen takes precedence over the standalone
    // dialog.
    if (audioSettingsButton->getToggleState())
    {
        if (onAudioSettingsOpen)
            onAudioSettingsOpen();
        else if (auto* link = StandaloneHostLink::get(); link != nullptr && getParentComponent() != nullptr)
            showStandaloneAudioSettingsDialog (*link);
    }
    else
    {
        setAudioSettingsButtonToggled (false);
        if (onAudioSettingsClose)
            onAudioSettingsClose();
    }
}

void TopBarPanel::showStandaloneAudioSettingsDialog (StandaloneHostLink& link)
{
    // A visible dialog is brought forward instead of being duplicated. One that exists but is
    // hidden is deleted first, so that replacing the pointer does not leave it behind.
    if (auto* open = audioSettingsDialog.getComponent(); open != nullptr && open->isShowing())
    {
        open->toFront (true);
    }
    else
    {
        if (open != nullptr)
            delete open;
        audioSettingsDialog = link.showAudioSettingsDialog();
    }
    // Applied on both paths, so a dialog brought back to the front also gets the current colours.
    themeAudioSettingsDialog();
}

void TopBarPanel::themeAudioSettingsDialog()
{
    auto* dialog = audioSettingsDialog.getComponent();
    if (dialog == nullptr)
        return;

    // Created on first use and kept by the panel, since the dialog's children go on using it. The
    // cast below relies on this being the type created here.
    if (audioSettingsDialogLookAndFeel == nullptr)
        audioSettingsDialogLookAndFeel = std::make_unique<CompactAudioSettingsPanel::CompactAudioLookAndFeel>();
    static_cast<CompactAudioSettingsPanel::CompactAudioLookAndFeel&> (*audioSettingsDialogLookAndFeel).refreshThemeColours();

    dialog->setBackgroundColour (TemplateConstantsV2::DialogOverlay::BACKGROUND);
    dialog->setColour (juce::DocumentWindow::textColourId, TemplateConstantsV2::Text::PRIMARY);
    if (auto* content = dialog->getContentComponent())
    {
        CompactAudioSettingsPanel::applyLookAndFeelRecursively (content, audioSettingsDialogLookAndFeel.get());
        CompactAudioSettingsPanel::applyAudioSelectorThemeRecursively (content);
    }
    dialog->repaint();
}

void TopBarPanel::closeAudioSettingsPanelIfUnavailable()
{
    if (audioSettingsButton == nullptr || ! audioSettingsButton->getToggleState())
        return;

    if (! audioSettingsButton->isVisible() || ! audioSettingsButton->isEnabled())
    {
        // Switched off before the callback runs, so if the callback leads to another layout, the
        // test at the top returns and the close is not reported twice.
        setAudioSettingsButtonToggled (false);
        if (onAudioSettingsClose)
            onAudioSettingsClose();
    }
}

void TopBarPanel::setMuteIndicatorState (bool isMuted)
{
    if (muteIndicator == nullptr)
        return;
    // Clearing the text matters as much as hiding the label, since resized() reserves space by the
    // text.
    muteIndicator->setText (isMuted ? localeText ("mute_input_indicator") : juce::String(), juce::dontSendNotification);
    muteIndicator->setVisible (isMuted);
    if (audioSettingsButton != nullptr)
        audioSettingsButton->setRippleEnabled (isMuted);
}

void TopBarPanel::muteInputStateChanged (bool isMuted)
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [isMuted] (TopBarPanel& self) { self.muteInputStateChanged (isMuted); }))
        return;
    setMuteIndicatorState (isMuted);
    // The label's width has changed, so the settings button beside it and possibly the preset
    // control have to move.
    resized();
}
