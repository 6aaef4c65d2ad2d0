/*
 * Builds the audio settings card and, in the standalone program, ties it to the window's device
 * manager and input mute. The device selector and the mute toggle are created only there, so the
 * other methods test both pointers for null. A click on the toggle goes to the window, and
 * muteInputStateChanged brings the window's state back without causing another click. Colours
 * reach the selector both through its look-and-feel and as colours set on its components, and
 * refreshThemeColours renews both. The destructor detaches listeners and look-and-feels before the
 * members are destroyed.
 */
#include "ui/editor/CompactAudioSettingsPanel.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/editor/MobileScrollBarStyle.h"
#include "ui/foundation/DeliverableKind.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"

namespace TC = TemplateConstantsV2;

namespace
{

constexpr int titleHeight = 44;
constexpr int toggleHeight = 30;
// A minimum: resized widens the selector when there is room, and in a narrower card the viewport
// scrolls sideways.
constexpr int selectorWidth = 280;
constexpr int selectorHeight = 320;
} // namespace

//==============================================================================
void CompactAudioSettingsPanel::CircleButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                                               const juce::Colour&, bool highlighted, bool down)
{
    // The inset leaves room for the 1.4 px ring, half of which lies outside the circle's edge.
    const auto bounds = button.getLocalBounds().toFloat().reduced (1.5f);
    const auto side = juce::jmin (bounds.getWidth(), bounds.getHeight());
    const auto circle = bounds.withSizeKeepingCentre (side, side);

    // Opacity tells the states apart: 0.7 at rest, 0.9 under the pointer and 1 while pressed.
    g.setColour (TC::Button::DARK_FILL.withMultipliedAlpha (down ? 1.0f : (highlighted ? 0.9f : 0.7f)));
    g.fillEllipse (circle);
    g.setColour (highlighted ? TC::CorePalette::ACCENT_PINK : TC::Button::BORDER_NORMAL_1);
    g.drawEllipse (circle, 1.4f);

    // Taking 32% off each side leaves 36% for the cross: a 30 px button has a 27 px circle and a
    // cross of about 9.7 px.
    const auto cross = circle.reduced (side * 0.32f);
    g.setColour (TC::Text::PRIMARY);
    g.drawLine ({ cross.getTopLeft(), cross.getBottomRight() }, 1.6f);
    g.drawLine ({ cross.getTopRight(), cross.getBottomLeft() }, 1.6f);
}

// Empty on purpose, since the cross drawn with the background takes the place of a caption.
void CompactAudioSettingsPanel::CircleButtonLookAndFeel::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

//==============================================================================
CompactAudioSettingsPanel::CompactAudioLookAndFeel::CompactAudioLookAndFeel() { refreshThemeColours(); }

// setColour stores copies of the palette values, so this has to run again after each theme change.
void CompactAudioSettingsPanel::CompactAudioLookAndFeel::refreshThemeColours()
{
    setColour (juce::ComboBox::backgroundColourId, TC::Button::DARK_FILL);
    setColour (juce::ComboBox::textColourId, TC::Text::PRIMARY);
    setColour (juce::ComboBox::outlineColourId, TC::Button::BORDER_NORMAL_1);
    setColour (juce::ComboBox::arrowColourId, TC::Text::PRIMARY);
    setColour (juce::PopupMenu::backgroundColourId, TC::MobileUI::POPUP_BG_SOLID);
    setColour (juce::PopupMenu::textColourId, TC::Text::PRIMARY);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, TC::CorePalette::ACCENT_PINK);
    setColour (juce::PopupMenu::highlightedTextColourId, TC::Text::PRIMARY);
    setColour (juce::Label::textColourId, TC::Text::PRIMARY);
    setColour (juce::ToggleButton::textColourId, TC::Text::PRIMARY);
    setColour (juce::ToggleButton::tickColourId, TC::CorePalette::ACCENT_PINK);
    setColour (juce::TextButton::buttonColourId, TC::Button::DARK_FILL);
    setColour (juce::TextButton::textColourOffId, TC::Text::PRIMARY);
    setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::ListBox::textColourId, TC::Text::PRIMARY);
}

void CompactAudioSettingsPanel::CompactAudioLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool,
                                                                      int, int, int, int, juce::ComboBox& box)
{
    const auto bounds = juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height).reduced (0.7f);
    // Half the height as radius makes the ends full semicircles.
    const auto radius = bounds.getHeight() * 0.5f;
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (bounds, radius);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (bounds, radius, 1.2f);

    juce::Path arrow;
    // The arrow is placed from the right edge, clear of the rounded end: a box of 200 by 24 has a
    // radius of 11.3, so its centre is at x 184.7, y 12. The button rectangle passed in is not
    // used.
    const auto cx = (float) width - radius - 4.0f, cy = (float) height * 0.5f;
    arrow.startNewSubPath (cx - 4.0f, cy - 2.0f);
    arrow.lineTo (cx, cy + 2.5f);
    arrow.lineTo (cx + 4.0f, cy - 2.0f);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 0.9f : 0.3f));
    g.strokePath (arrow, juce::PathStrokeType (1.6f));
}

juce::Font CompactAudioSettingsPanel::CompactAudioLookAndFeel::getComboBoxFont (juce::ComboBox&) { return juce::Font (13.0f); }

juce::Font CompactAudioSettingsPanel::CompactAudioLookAndFeel::getLabelFont (juce::Label&) { return juce::Font (13.0f); }

//==============================================================================
CompactAudioSettingsPanel::CompactAudioSettingsPanel (juce::AudioProcessorValueTreeState& state)
    : valueTreeState (state),
      circleButtonLookAndFeel (std::make_unique<CircleButtonLookAndFeel>()),
      compactAudioLookAndFeel (std::make_unique<CompactAudioLookAndFeel>())
{
    setOpaque (false);
    LocaleManager::getInstance().addLocaleListener (this);

    background = std::make_unique<DynamicBackgroundContainer> (state, true);
    background->setRoundedCorners (true, 15.0f);
    addAndMakeVisible (*background);
    // Kept behind its siblings, as it covers the whole card and would hide them otherwise.
    background->toBack();

    titleLabel.setFont (juce::Font (18.0f, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);

    closeButton.setLookAndFeel (circleButtonLookAndFeel.get());
    // The SafePointer turns null when the panel is deleted, so a late call does nothing.
    closeButton.onClick = [safe = juce::Component::SafePointer<CompactAudioSettingsPanel> (this)]
    {
        if (safe != nullptr && safe->onCloseRequested)
            safe->onCloseRequested();
    };
    addAndMakeVisible (closeButton);

    MobileScrollBarStyle::applyToViewport (viewport);
    addAndMakeVisible (viewport);

    if (DeliverableKind::isStandaloneApplication())
    {
        // The window is held through a SafePointer too, because it can be destroyed before this
        // panel.
        window = CustomStandaloneFilterWindow::getInstanceRef();
        auto* holder = window != nullptr ? window->pluginHolder.get() : nullptr;

        if (holder != nullptr)
        {
            // Up to two input and two output channels, with no MIDI input list, no MIDI output
            // selector, no stereo pairing and no button that hides the advanced options.
            deviceSelector = std::make_unique<juce::AudioDeviceSelectorComponent> (holder->deviceManager, 0, 2, 0, 2,
                                                                                   false, false, false, false);
            deviceSelector->setSize (selectorWidth, selectorHeight);
            // Both calls walk the children that exist now, so they must follow the selector's
            // construction.
            applyLookAndFeelRecursively (deviceSelector.get(), compactAudioLookAndFeel.get());
            applyAudioSelectorThemeRecursively (deviceSelector.get());
            // False keeps ownership with deviceSelector; with true the viewport would delete it as
            // well.
            viewport.setViewedComponent (deviceSelector.get(), false);
        }

        // The toggle is made even without a holder; it then starts unticked, and a click does
        // nothing while window is null.
        muteInputToggle = std::make_unique<juce::ToggleButton>();
        if (holder != nullptr)
        {
            // Set silently, so that showing the current state does not run onClick and write it
            // back to the window.
            muteInputToggle->setToggleState (static_cast<bool> (holder->shouldMuteInput.getValue()), juce::dontSendNotification);
            // Lets the toggle follow mute changes that are made elsewhere.
            window->addMuteInputListener (this);
        }
        muteInputToggle->onClick = [safe = juce::Component::SafePointer<CompactAudioSettingsPanel> (this)]
        {
            if (safe != nullptr && safe->window != nullptr)
                safe->window->setMuteInput (safe->muteInputToggle->getToggleState());
        };
        addAndMakeVisible (*muteInputToggle);
    }
}

CompactAudioSettingsPanel::~CompactAudioSettingsPanel()
{
    LocaleManager::getInstance().removeLocaleListener (this);
    // Null if the window went first, in which case there is nothing left to unregister from.
    if (window != nullptr)
        window->removeMuteInputListener (this);

    // The viewport only borrows the selector, so it lets go before the selector is deleted.
    viewport.setViewedComponent (nullptr, false);
    if (deviceSelector != nullptr)
        applyLookAndFeelRecursively (deviceSelector.get(), nullptr);
    // Reset by hand because members are destroyed in reverse order: compactAudioLookAndFeel is
    // declared after deviceSelector and would go first, while the selector still used it.
    deviceSelector.reset();
    // For the same reason, closeButton outlives circleButtonLookAndFeel and must drop it here.
    closeButton.setLookAndFeel (nullptr);
}

void CompactAudioSettingsPanel::resized()
{
    background->setBounds (getLocalBounds());
    background->toBack();

    auto area = getLocalBounds().reduced (12, 8);
    auto titleRow = area.removeFromTop (titleHeight);
    closeButton.setBounds (titleRow.removeFromRight (30).withSizeKeepingCentre (30, 30));
    // Takes as much from the left as the close button took from the right, so the title is centred
    // on the card and not on the space that remains.
    titleRow.removeFromLeft (30);
    titleLabel.setBounds (titleRow);

    if (muteInputToggle != nullptr)
        muteInputToggle->setBounds (area.removeFromTop (toggleHeight));

    // The viewport gets all that is left, which is 30 px more when there is no mute toggle.
    viewport.setBounds (area);
    // Leaves room for the scroll bar but never goes below 280: a card 250 wide leaves 226, so the
    // selector stays at 280. The height is fixed, and a shorter viewport scrolls.
    if (deviceSelector != nullptr)
        deviceSelector->setSize (juce::jmax (selectorWidth, area.getWidth() - MobileScrollBarStyle::thickness), selectorHeight);
}

void CompactAudioSettingsPanel::refreshThemeColours()
{
    titleLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY);
    compactAudioLookAndFeel->refreshThemeColours();
    if (muteInputToggle != nullptr)
    {
        muteInputToggle->setColour (juce::ToggleButton::textColourId, TC::Text::PRIMARY);
        muteInputToggle->setColour (juce::ToggleButton::tickColourId, TC::CorePalette::ACCENT_PINK);
        muteInputToggle->setColour (juce::ToggleButton::tickDisabledColourId, TC::Text::SECONDARY);
    }
    // Colours set on a component win over those of its look-and-feel, so renewing the
    // look-and-feel alone would leave the old ones showing.
    if (deviceSelector != nullptr)
        applyAudioSelectorThemeRecursively (deviceSelector.get());
    MobileScrollBarStyle::applyToViewport (viewport);
    repaint();
}

void CompactAudioSettingsPanel::localeChanged()
{
    titleLabel.setText (localeText ("audio_settings_title"), juce::dontSendNotification);
    closeButton.setTooltip (LocaleStrings::getLocalizedText (LocaleStrings::account_overlay_dismiss_button, valueTreeState));
    if (muteInputToggle != nullptr)
        muteInputToggle->setButtonText (localeText ("mute_audio_input"));
}

void CompactAudioSettingsPanel::muteInputStateChanged (bool isMuted)
{
    // Without dontSendNotification the change would count as a click and call setMuteInput again,
    // in answer to the window's own message.
    if (muteInputToggle != nullptr)
        muteInputToggle->setToggleState (isMuted, juce::dontSendNotification);
}

// One flag drives fill, border and backing together, so passing false brings back a 1 px border
// and the backing.
void CompactAudioSettingsPanel::setEmbedded (bool shouldBeEmbedded)
{
    embedded = shouldBeEmbedded;
    setTransparentFill (embedded);
    setBorderThickness (embedded ? 0.0f : 1.0f);
    setBackingEnabled (! embedded);
    repaint();
}

// Sets the parent first, then its children. Passing nullptr clears the pointers, and each
// component then takes its look from its parent again.
void CompactAudioSettingsPanel::applyLookAndFeelRecursively (juce::Component* component, juce::LookAndFeel* lookAndFeel)
{
    if (component == nullptr)
        return;
    component->setLookAndFeel (lookAndFeel);
    for (auto* child : component->getChildren())
        applyLookAndFeelRecursively (child, lookAndFeel);
}

void CompactAudioSettingsPanel::applyAudioSelectorThemeRecursively (juce::Component* component)
{
    // The null test covers callers; the recursion itself passes existing children.
    if (component == nullptr)
        return;

    // A component matches one branch at most, and one that matches none is left as it is. Its
    // children are visited either way, so controls nested in plain containers are reached.
    if (auto* label = dynamic_cast<juce::Label*> (component))
        label->setColour (juce::Label::textColourId, TC::Text::PRIMARY);
    else if (auto* toggle = dynamic_cast<juce::ToggleButton*> (component))
    {
        toggle->setColour (juce::ToggleButton::textColourId, TC::Text::PRIMARY);
        toggle->setColour (juce::ToggleButton::tickColourId, TC::CorePalette::ACCENT_PINK);
    }
    else if (auto* combo = dynamic_cast<juce::ComboBox*> (component))
    {
        combo->setColour (juce::ComboBox::backgroundColourId, TC::Button::DARK_FILL);
        combo->setColour (juce::ComboBox::textColourId, TC::Text::PRIMARY);
        combo->setColour (juce::ComboBox::outlineColourId, TC::Button::BORDER_NORMAL_1);
        combo->setColour (juce::ComboBox::arrowColourId, TC::Text::PRIMARY);
    }
    else if (auto* list = dynamic_cast<juce::ListBox*> (component))
    {
        // Transparent, so that the card shows through behind the rows.
        list->setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
        list->setColour (juce::ListBox::textColourId, TC::Text::PRIMARY);
        list->setColour (juce::ListBox::outlineColourId, TC::Button::BORDER_NORMAL_1);
    }
    else if (auto* button = dynamic_cast<juce::TextButton*> (component))
    {
        button->setColour (juce::TextButton::buttonColourId, TC::Button::DARK_FILL);
        button->setColour (juce::TextButton::textColourOffId, TC::Text::PRIMARY);
        button->setColour (juce::TextButton::textColourOnId, TC::Text::PRIMARY);
    }

    for (auto* child : component->getChildren())
        applyAudioSelectorThemeRecursively (child);
}
