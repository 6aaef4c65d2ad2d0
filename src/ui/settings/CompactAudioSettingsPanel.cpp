/*
 * Lays out and paints the audio settings card and keeps its mute toggle and device selector in
 * step with the standalone host. The constructor fetches the host link first, since both the
 * selector and the mute state come from it; without a link the card still works, with an empty
 * viewport. A click on the toggle goes out to the link, while a change from the host comes back
 * through muteInputStateChanged without a notification, so the two don't echo. JUCE picks up the
 * selector's look from two passes over its component tree, one for the look-and-feel and one for
 * explicit colours, and both are repeated after a rebuild or a theme change. The destructor undoes
 * the registrations and detaches the looks before the members go.
 */
#include "ui/settings/CompactAudioSettingsPanel.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/MessageThreadDeferral.h"
#include "ui/settings/MobileScrollBarStyle.h"
#include "ui/widgets/WrappedLabel.h"

namespace TC = TemplateConstantsV2;

namespace
{
// The height asked for the selector both when it is built and at each layout; the viewport scrolls
// whatever does not fit.
constexpr int compactCardSelectorHeight = 320;
// Tall enough for a caption on two lines of the 13 px label font.
constexpr int selectorRowHeight = 28;

// 0x59 is 89 of 255, about 35 % opacity. The cast picks the 8-bit overload of withAlpha, as a
// plain int would be ambiguous with the float one, which expects 0 to 1.
juce::Colour compactCardTickDisabled() { return TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x59); }
} // namespace

//==============================================================================
void CompactAudioSettingsPanel::CircleButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                                               const juce::Colour&, bool highlighted, bool down)
{
    auto r = button.getLocalBounds().toFloat();
    // One pixel is left free on each side so the 1 px ring is not clipped. The circle then takes
    // the shorter side: a 26 by 34 button gives 24 by 32, so a 24 px circle centred in it.
    r = r.withSizeKeepingCentre (juce::jmax (0.0f, r.getWidth() - 2.0f), juce::jmax (0.0f, r.getHeight() - 2.0f));
    const auto d = juce::jmin (r.getWidth(), r.getHeight());
    const auto circle = r.withSizeKeepingCentre (d, d);

    // Pressed is tested before hovered, because a pressed button is normally hovered as well.
    g.setColour (TC::Text::PRIMARY.withAlpha ((juce::uint8) (down ? 0x66 : (highlighted ? 0x33 : 0x22))));
    g.fillEllipse (circle);
    g.setColour (highlighted ? TC::Text::PRIMARY : TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xAA));
    g.drawEllipse (circle, 1.0f);

    // The cross fills the middle 40 % of the circle: with d = 24 the inset is 7.2 and the side
    // 9.6.
    const auto inset = 0.3f * d;
    const auto side = juce::jmax (0.0f, d - 2.0f * inset);
    const auto x0 = circle.getX() + inset, y0 = circle.getY() + inset;
    g.setColour (TC::Text::PRIMARY);
    g.drawLine (x0, y0, x0 + side, y0 + side, 1.5f);
    g.drawLine (x0 + side, y0, x0, y0 + side, 1.5f);
}

// Left empty so that no button text is painted over the cross.
void CompactAudioSettingsPanel::CircleButtonLookAndFeel::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

//==============================================================================
CompactAudioSettingsPanel::CompactAudioLookAndFeel::CompactAudioLookAndFeel() { refreshThemeColours(); }

// The look-and-feel holds copies of the palette colours, so this has to run again after a theme
// change; the card's refreshThemeColours does that before it walks the selector.
void CompactAudioSettingsPanel::CompactAudioLookAndFeel::refreshThemeColours()
{
    const auto primary = TC::Text::PRIMARY;
    const auto transparent = TC::Button::TRANSPARENT_BG;

    setColour (juce::ResizableWindow::backgroundColourId, transparent);
    setColour (juce::ComboBox::backgroundColourId, TC::CorePalette::DARK_PURPLE_BLACK);
    setColour (juce::ComboBox::textColourId, primary);
    setColour (juce::ComboBox::outlineColourId, TC::CorePalette::ACCENT_PURPLE);
    setColour (juce::ComboBox::arrowColourId, primary);
    setColour (juce::ComboBox::focusedOutlineColourId, TC::CorePalette::ACCENT_PINK);
    setColour (juce::PopupMenu::backgroundColourId, TC::CorePalette::NEAR_BLACK.withAlpha ((juce::uint8) 0xFA));
    setColour (juce::PopupMenu::textColourId, primary);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, TC::CorePalette::ACCENT_PINK);
    setColour (juce::PopupMenu::highlightedTextColourId, primary);
    setColour (juce::Label::textColourId, primary);
    setColour (juce::Label::backgroundColourId, transparent);
    setColour (juce::TextButton::buttonColourId, TC::CorePalette::DARK_PURPLE_BLACK);
    setColour (juce::TextButton::buttonOnColourId, TC::CorePalette::ACCENT_PINK);
    setColour (juce::TextButton::textColourOffId, primary);
    setColour (juce::TextButton::textColourOnId, primary);
    setColour (juce::ListBox::backgroundColourId, TC::CorePalette::DARK_PURPLE_BLACK);
    setColour (juce::ListBox::textColourId, primary);
    setColour (juce::ListBox::outlineColourId, TC::CorePalette::ACCENT_PURPLE);
    setColour (juce::ToggleButton::textColourId, primary);
    setColour (juce::ToggleButton::tickColourId, TC::CorePalette::ACCENT_PINK);
    setColour (juce::ToggleButton::tickDisabledColourId, compactCardTickDisabled());
    // Transparent scroll bar colours apply to the bars inside the selector, such as those of its
    // lists; the card's own viewport is styled by MobileScrollBarStyle.
    for (const auto id : { juce::ScrollBar::backgroundColourId, juce::ScrollBar::thumbColourId, juce::ScrollBar::trackColourId })
        setColour (id, transparent);
    setColour (juce::GroupComponent::outlineColourId, TC::CorePalette::ACCENT_PURPLE);
    setColour (juce::GroupComponent::textColourId, primary);
}

// Draws a separator, or an item as a single line of text. The tick, submenu, shortcut, icon and
// text colour arguments are left unnamed and have no effect on the result.
void CompactAudioSettingsPanel::CompactAudioLookAndFeel::drawPopupMenuItem (
    juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted, bool, bool,
    const juce::String& text, const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    if (isSeparator)
    {
        // Centres the 1 px line: in a row 9 px high it lies 4 px below the top.
        const auto y = area.getHeight() < 1 ? area.getY() : area.getY() + (area.getHeight() - 1) / 2;
        g.setColour (TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x33));
        g.fillRect (area.getX() + 5, y, juce::jmax (0, area.getWidth() - 10), 1);
        return;
    }

    auto colour = TC::Text::PRIMARY.withAlpha (isActive ? 1.0f : 0.5f);
    // A disabled item keeps its half-opaque text and gets no highlight, even under the mouse.
    if (isActive && isHighlighted)
    {
        g.setColour (TC::CorePalette::ACCENT_PINK);
        g.fillRect (area);
        colour = TC::Text::PRIMARY;
    }

    g.setColour (colour);
    g.setFont (getPopupMenuFont());
    // The text is upper-cased for display only, with 10 px free on either side, and ends in an
    // ellipsis when it is too long.
    g.drawText (text.toUpperCase(), area.getX() + 10, area.getY(), juce::jmax (0, area.getWidth() - 20), area.getHeight(),
                juce::Justification::centredLeft, true);
}

juce::Font CompactAudioSettingsPanel::CompactAudioLookAndFeel::getPopupMenuFont() { return juce::Font (13.0f, juce::Font::bold); }

// Paints the box from the palette directly, so the background, outline and arrow colours set on a
// combo box do not change what is drawn here.
void CompactAudioSettingsPanel::CompactAudioLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int,
                                                                      int, int, int, juce::ComboBox&)
{
    const auto b = juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height);
    // The stroke is centred on the path, so the shape is 0.7 px smaller on each side to keep the
    // 1.4 px outline inside the component. A corner of half the height gives fully rounded ends.
    const auto inner = b.withSizeKeepingCentre (juce::jmax (0.0f, b.getWidth() - 1.4f), juce::jmax (0.0f, b.getHeight() - 1.4f));
    const auto corner = (float) height * 0.5f;

    g.setColour (TC::CorePalette::DARK_PURPLE_BLACK);
    g.fillRoundedRectangle (inner, corner);
    g.setGradientFill (juce::ColourGradient (TC::CorePalette::ACCENT_PURPLE, 0.0f, 0.0f, TC::CorePalette::ACCENT_PINK,
                                             (float) width, (float) height, false));
    g.drawRoundedRectangle (inner, corner, 1.4f);

    // The arrow takes the last 22 px: in a 200 by 28 box it runs from (181, 12) down to (187, 17)
    // and up to (193, 12).
    const auto x0 = (float) width - 22.0f, cy = (float) height / 2.0f;
    juce::Path arrow;
    arrow.startNewSubPath (x0 + 3.0f, cy - 2.0f);
    arrow.lineTo (x0 + 9.0f, cy + 3.0f);
    arrow.lineTo (x0 + 15.0f, cy - 2.0f);
    g.setColour (TC::Text::PRIMARY);
    g.strokePath (arrow, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

juce::Font CompactAudioSettingsPanel::CompactAudioLookAndFeel::getComboBoxFont (juce::ComboBox&) { return juce::Font (13.0f, juce::Font::bold); }

// Returns 13 px whatever font the label carries. The card's title keeps its own 18 px font because
// this look is set on the selector's tree alone.
juce::Font CompactAudioSettingsPanel::CompactAudioLookAndFeel::getLabelFont (juce::Label&) { return juce::Font (13.0f); }

void CompactAudioSettingsPanel::CompactAudioLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // While a label is being edited its text editor shows the text, so the stock drawing is used
    // and the wrapped lines are not painted beneath it.
    if (label.isBeingEdited())
    {
        juce::LookAndFeel_V4::drawLabel (g, label);
        return;
    }

    // The selector's captions sit in a column a third of the card wide: one too long for it wraps
    // onto a second line where its row has the room, instead of being squeezed beside the others.
    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    WrappedLabel::drawLines (g, label, getLabelFont (label));
}

// Draws the frame first, then clears a patch of its top edge and writes the title there; the order
// matters, as the frame would otherwise run through the text.
void CompactAudioSettingsPanel::CompactAudioLookAndFeel::drawGroupComponentOutline (juce::Graphics& g, int width, int height,
                                                                                   const juce::String& text,
                                                                                   const juce::Justification&,
                                                                                   juce::GroupComponent&)
{
    // The title's width plus 8 px of slack: a title measuring 60 px gives 68, so the patch runs
    // from x 5 to 77 and the text from 7 to 75.
    const auto textWidth = text.isEmpty() ? 0.0f : 8.0f + juce::Font (14.0f).getStringWidthFloat (text);

    g.setGradientFill (juce::ColourGradient (TC::CorePalette::ACCENT_PURPLE, 3.0f, 7.0f, TC::CorePalette::ACCENT_PINK,
                                             (float) width - 3.0f, (float) height - 3.0f, false));
    // The top edge lies at y 7, the middle of the 14 px title band. A 300 by 100 group gets a
    // frame of 294 by 90.
    g.drawRect (juce::Rectangle<float> (3.0f, 7.0f, (float) juce::jmax (0, width - 6), (float) juce::jmax (0, height - 10)), 1.0f);

    if (text.isEmpty())
        return;

    g.setColour (TC::DialogOverlay::BACKGROUND);
    g.fillRect (juce::Rectangle<float> (5.0f, 0.0f, textWidth + 4.0f, 14.0f));
    g.setColour (TC::Text::PRIMARY);
    g.setFont (juce::Font (14.0f, juce::Font::bold));
    g.drawText (text, 7, 0, juce::roundToInt (textWidth), 14, juce::Justification::centredLeft, true);
}

//==============================================================================
CompactAudioSettingsPanel::CompactAudioSettingsPanel (juce::AudioProcessorValueTreeState& tree) : state (tree)
{
    setOpaque (false);
    LocaleManager::getInstance().addLocaleListener (this);

    background = std::make_unique<DynamicBackgroundContainer> (state, true);
    background->setRoundedCorners (true, 15.0f);
    addAndMakeVisible (*background);
    // The background covers the whole card, so it must stay behind the other children; resized
    // sends it back again.
    background->toBack();

    titleLabel.setText (localeText ("audio_settings_title"), juce::dontSendNotification);
    titleLabel.setFont (juce::Font (18.0f, juce::Font::bold));
    titleLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY);
    titleLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (titleLabel);

    closeButton.setLookAndFeel (&circleButtonLookAndFeel);
    // The SafePointer turns null if the card is deleted, so a late click does nothing instead of
    // reaching a dead object.
    closeButton.onClick = [safe = juce::Component::SafePointer<CompactAudioSettingsPanel> (this)]
    {
        if (safe != nullptr && safe->onClose)
            safe->onClose();
    };
    addAndMakeVisible (closeButton);

    // The link must be set before buildDeviceSelector, which takes the device manager from it.
    link = StandaloneHostLink::get();
    buildDeviceSelector();

    muteInputToggle.setButtonText (localeText ("mute_audio_input"));
    muteInputToggle.setColour (juce::ToggleButton::textColourId, TC::Text::PRIMARY);
    muteInputToggle.setColour (juce::ToggleButton::tickColourId, TC::CorePalette::ACCENT_PINK);
    if (link != nullptr)
    {
        // The toggle takes the host's present state before it starts listening, and without a
        // notification, so that opening the card does not send a mute command.
        muteInputToggle.setToggleState (link->isInputMuted(), juce::dontSendNotification);
        link->addMuteInputListener (this);
    }
    muteInputToggle.onClick = [safe = juce::Component::SafePointer<CompactAudioSettingsPanel> (this)]
    {
        if (safe == nullptr)
            return;
        // A toggle button flips its state before onClick runs, so this is already the new value: a
        // click on an unticked toggle sends true.
        const auto muted = safe->muteInputToggle.getToggleState();
        safe->muteInputToggle.setToggleState (muted, juce::dontSendNotification);
        // The link is looked up again at each click and used only if it is still the one this card
        // registered with, because the host window may have gone in the meantime.
        if (auto* host = StandaloneHostLink::get(); host != nullptr && host == safe->link)
            host->setMuteInput (muted);
    };
    addAndMakeVisible (muteInputToggle);

    MobileScrollBarStyle::applyToViewport (deviceViewport);
    addAndMakeVisible (deviceViewport);
}

CompactAudioSettingsPanel::~CompactAudioSettingsPanel()
{
    LocaleManager::getInstance().removeLocaleListener (this);
    // The window may have gone first; only the link still registered is told.
    if (link != nullptr && StandaloneHostLink::get() == link)
        link->removeMuteInputListener (this);

    // The two look-and-feel members are declared after the button and the selector, so they are
    // destroyed first. Both are detached here so that no component is left with a look that no
    // longer exists.
    closeButton.setLookAndFeel (nullptr);
    if (deviceSelector != nullptr)
        applyLookAndFeelRecursively (deviceSelector.get(), nullptr);
    // The viewport lets go of the selector before it is deleted; false means that the viewport
    // does not own it.
    deviceViewport.setViewedComponent (nullptr, false);
    deviceSelector.reset();
}

void CompactAudioSettingsPanel::paint (juce::Graphics&) {}

// The separator is drawn here because anything from paint would lie under the background child.
// Both gradient points share one y, so the colours run from left to right.
void CompactAudioSettingsPanel::paintOverChildren (juce::Graphics& g)
{
    g.setGradientFill (juce::ColourGradient (TC::RoundedPanel::BORDER_GRADIENT_1, 0.0f, (float) separatorY,
                                             TC::RoundedPanel::BORDER_GRADIENT_4, (float) getWidth(), (float) separatorY, false));
    g.fillRect (0, separatorY, getWidth(), 1);
}

// Works downwards with y and the height still free, each part taking at most what remains. A 300
// by 400 card gives the header 38 px from y 12, the toggle 30 px at y 62 and the viewport 288 px
// at y 100, ending 12 px above the bottom. At a height of 60 the header takes all 36 px and the
// rest get a height of 0.
void CompactAudioSettingsPanel::resized()
{
    background->setBounds (getLocalBounds());
    background->toBack();

    const auto innerWidth = juce::jmax (0, getWidth() - 24);
    const auto innerHeight = juce::jmax (0, getHeight() - 24);
    auto remaining = innerHeight;
    auto y = 12;

    const auto headerHeight = juce::jmin (38, remaining);
    const auto closeColumn = juce::jmin (30, innerWidth);
    // The button sits 2 px inside its 30 px column: with an inner width of 276 it starts at x 260
    // and is 26 px wide.
    closeButton.setBounds (12 + innerWidth - closeColumn + 2, 14, juce::jmax (0, closeColumn - 4), juce::jmax (0, headerHeight - 4));
    titleLabel.setBounds (12, 12, innerWidth - closeColumn, headerHeight);
    y += headerHeight;
    remaining -= headerHeight;

    // Captures y and remaining by reference, so a gap moves both together and never takes more
    // than is left.
    const auto takeGap = [&] (int gap)
    {
        const auto taken = juce::jmin (gap, remaining);
        y += taken;
        remaining -= taken;
    };

    takeGap (12);
    const auto toggleHeight = juce::jmin (30, remaining);
    muteInputToggle.setBounds (12, y, innerWidth, toggleHeight);
    y += toggleHeight;
    remaining -= toggleHeight;
    takeGap (8);

    deviceViewport.setBounds (12, y, innerWidth, remaining);
    // The selector is kept 16 px narrower than the viewport and may be taller than it: asked for
    // 320 px in a viewport of 288, it scrolls.
    if (deviceSelector != nullptr)
        deviceSelector->setSize (juce::jmax (0, innerWidth - 16), compactCardSelectorHeight);
}

void CompactAudioSettingsPanel::buildDeviceSelector()
{
    auto* deviceManager = link != nullptr ? link->getAudioDeviceManager() : nullptr;
    // Without a device manager nothing is touched: the viewport stays empty at first, and a
    // selector built earlier stays in place.
    if (deviceManager == nullptr)
        return;

    // The old selector must leave the viewport and drop its look before the assignment below
    // deletes it.
    deviceViewport.setViewedComponent (nullptr, false);
    if (deviceSelector != nullptr)
        applyLookAndFeelRecursively (deviceSelector.get(), nullptr);

    // The selector takes its texts from the framework's translations as it is built.
    selectorLanguage = LocaleManager::getInstance().getCurrentLocale();
    // Allows 0 to 2 input and 0 to 2 output channels. The four flags turn off the MIDI inputs, the
    // MIDI output, the grouping of channels into stereo pairs and the button that hides advanced
    // settings.
    deviceSelector = std::make_unique<juce::AudioDeviceSelectorComponent> (*deviceManager, 0, 2, 0, 2, false, false,
                                                                           false, false);
    // A provisional width; resized replaces it with one that follows the card.
    deviceSelector->setSize (280, compactCardSelectorHeight);
    deviceSelector->setItemHeight (selectorRowHeight);
    deviceSelector->setLookAndFeel (&compactLookAndFeel);
    // These passes come after construction, since they reach only the children that exist by then.
    // Colours follow the look so that they are also set on children which the change of look
    // creates.
    applyLookAndFeelRecursively (deviceSelector.get(), &compactLookAndFeel);
    applyAudioSelectorThemeRecursively (deviceSelector.get());
    deviceViewport.setViewedComponent (deviceSelector.get(), false);
    // During the constructor the card has no size yet and its first resized does the layout. On a
    // later rebuild the bounds may not change, so the new selector has to be laid out here.
    if (! getLocalBounds().isEmpty())
        resized();
}

void CompactAudioSettingsPanel::localeChanged()
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (CompactAudioSettingsPanel& self) { self.localeChanged(); }))
        return;
    // A rebuild is the way to get new texts into the selector. Comparing the languages skips it
    // when nothing changed, as when the drawer passes on a change the card has already heard of as
    // a listener.
    if (deviceSelector != nullptr && selectorLanguage != LocaleManager::getInstance().getCurrentLocale())
        buildDeviceSelector();
    titleLabel.setText (localeText ("audio_settings_title"), juce::dontSendNotification);
    muteInputToggle.setButtonText (localeText ("mute_audio_input"));
    repaint();
}

void CompactAudioSettingsPanel::refreshThemeColours()
{
    // Colours set on a component take precedence over those of its look-and-feel, so each one set
    // in the constructor must be set again with the new palette.
    titleLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY);
    muteInputToggle.setColour (juce::ToggleButton::textColourId, TC::Text::PRIMARY);
    muteInputToggle.setColour (juce::ToggleButton::tickColourId, TC::CorePalette::ACCENT_PINK);
    MobileScrollBarStyle::applyToViewport (deviceViewport);
    compactLookAndFeel.refreshThemeColours();
    // The selector may be null here; both helpers return at once in that case.
    applyLookAndFeelRecursively (deviceSelector.get(), &compactLookAndFeel);
    applyAudioSelectorThemeRecursively (deviceSelector.get());
    repaint();
}

void CompactAudioSettingsPanel::muteInputStateChanged (bool isMuted)
{
    // The value is captured by copy, since the deferred call runs after this one has returned.
    if (MessageThreadDeferral::deferToMessageThread (*this, [isMuted] (CompactAudioSettingsPanel& self) { self.muteInputStateChanged (isMuted); }))
        return;
    // A notification would run onClick and send the host's own change back to it.
    muteInputToggle.setToggleState (isMuted, juce::dontSendNotification);
}

// The look is stored by pointer and not owned, so it has to outlive the tree or be cleared by a
// second call with null, after which the components fall back to their parent's look or the
// default.
void CompactAudioSettingsPanel::applyLookAndFeelRecursively (juce::Component* component, juce::LookAndFeel* lookAndFeel)
{
    if (component == nullptr)
        return;
    // The parent comes before its children: a combo box builds a new text label when its look
    // changes, and the loop below then reaches that new label.
    component->setLookAndFeel (lookAndFeel);
    for (auto* child : component->getChildren())
        applyLookAndFeelRecursively (child, lookAndFeel);
}

// Sets colours on each component itself, which override the look-and-feel, then descends. It has
// to run again whenever the palette changes or the tree is rebuilt.
void CompactAudioSettingsPanel::applyAudioSelectorThemeRecursively (juce::Component* component)
{
    if (component == nullptr)
        return;

    const auto primary = TC::Text::PRIMARY;

    // The casts also match subclasses, such as the selector's own list boxes, and a component of
    // no listed kind is just repainted and searched for children.
    if (auto* label = dynamic_cast<juce::Label*> (component))
        label->setColour (juce::Label::textColourId, primary);
    if (auto* toggle = dynamic_cast<juce::ToggleButton*> (component))
    {
        toggle->setColour (juce::ToggleButton::textColourId, primary);
        toggle->setColour (juce::ToggleButton::tickColourId, TC::CorePalette::ACCENT_PINK);
        toggle->setColour (juce::ToggleButton::tickDisabledColourId, compactCardTickDisabled());
    }
    if (auto* combo = dynamic_cast<juce::ComboBox*> (component))
    {
        combo->setColour (juce::ComboBox::backgroundColourId, TC::CorePalette::DARK_PURPLE_BLACK);
        combo->setColour (juce::ComboBox::textColourId, primary);
        combo->setColour (juce::ComboBox::outlineColourId, TC::CorePalette::ACCENT_PURPLE);
        combo->setColour (juce::ComboBox::arrowColourId, primary);
        combo->setColour (juce::ComboBox::focusedOutlineColourId, TC::CorePalette::ACCENT_PINK);
    }
    if (auto* list = dynamic_cast<juce::ListBox*> (component))
    {
        list->setColour (juce::ListBox::backgroundColourId, TC::CorePalette::DARK_PURPLE_BLACK);
        list->setColour (juce::ListBox::textColourId, primary);
        list->setColour (juce::ListBox::outlineColourId, TC::CorePalette::ACCENT_PURPLE);
    }
    if (auto* button = dynamic_cast<juce::TextButton*> (component))
    {
        button->setColour (juce::TextButton::buttonColourId, TC::CorePalette::DARK_PURPLE_BLACK);
        button->setColour (juce::TextButton::buttonOnColourId, TC::CorePalette::ACCENT_PINK);
        button->setColour (juce::TextButton::textColourOffId, primary);
        button->setColour (juce::TextButton::textColourOnId, primary);
    }
    if (auto* group = dynamic_cast<juce::GroupComponent*> (component))
    {
        group->setColour (juce::GroupComponent::outlineColourId, TC::CorePalette::ACCENT_PURPLE);
        group->setColour (juce::GroupComponent::textColourId, primary);
    }
    component->repaint();

    // Containers are descended into whatever their type, so controls nested several levels deep
    // are coloured too.
    for (auto* child : component->getChildren())
        applyAudioSelectorThemeRecursively (child);
}
