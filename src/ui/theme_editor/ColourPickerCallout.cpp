/*
 * Shows a colour selector in a rounded frame and hands its changes to a callback. The constructor
 * fills the selector silently before listening to it; from then on a change runs through
 * changeListenerCallback to onColourChanged. Theme colours are copied into the selector's child
 * components, which are found by type, so refreshThemeColours must run again whenever the palette
 * changes. The child sliders only borrow sliderLook, and the destructor takes it back from them.
 */
#include "ui/theme_editor/ColourPickerCallout.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/foundation/ColourContrast.h"
#include "ui/foundation/LocaleManager.h"

namespace ThemeEditor
{
namespace TC = TemplateConstantsV2;

void paintThemeEditorBackdrop (juce::Graphics& g, juce::Rectangle<int> bounds)
{
    const auto area = bounds.toFloat();
    const auto w = area.getWidth(), h = area.getHeight();
    const auto centre = area.getCentre();

    g.setColour (TC::DialogOverlay::BACKGROUND);
    g.fillRoundedRectangle (area, 12.0f);

    // The glow's radius follows the width alone: at 280 px it reaches its edge colour 154 px from
    // the centre, whatever the height.
    g.setGradientFill (juce::ColourGradient (TC::DialogOverlay::RADIAL_CENTER, centre.x, centre.y,
                                             TC::DialogOverlay::RADIAL_EDGE, centre.x + 0.55f * w, centre.y, true));
    g.fillRoundedRectangle (area, 12.0f);

    juce::ColourGradient border (TC::DialogOverlay::BORDER_1, area.getX(), area.getY(),
                                 TC::DialogOverlay::BORDER_3, area.getRight(), area.getBottom(), false);
    border.addColour (0.5, TC::DialogOverlay::BORDER_2);
    g.setGradientFill (border);
    // The 2 px line is centred on its path, so the inset of 1 px keeps all of it inside the
    // bounds; the limits stop a tiny component from giving a negative size.
    g.drawRoundedRectangle (area.getX() + 1.0f, area.getY() + 1.0f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 2.0f), 12.0f, 2.0f);
}

ColourPickerCallout::ColourPickerCallout (juce::Colour initialColour, std::function<void (juce::Colour)> colourCallback)
    : selector (juce::ColourSelector::showColourAtTop | juce::ColourSelector::showSliders | juce::ColourSelector::showColourspace, 4, 7),
      onColourChanged (std::move (colourCallback))
{
    selector.setName (LocaleManager::getInstance().getString ("colorpanel_theme_colour_picker"));
    // Set without notification and before the listener is added, so that opening the picker never
    // counts as an edit.
    selector.setCurrentColour (initialColour, juce::dontSendNotification);
    selector.addChangeListener (this);
    for (auto* slider : sliders())
        slider->setLookAndFeel (&sliderLook);

    closeButton.onClick = [this]
    {
        // Dismissing deletes this callout and its button: run a copy that outlives them.
        if (auto dismiss = onDismiss)
            dismiss();
    };

    addAndMakeVisible (selector);
    addAndMakeVisible (closeButton);
    refreshThemeColours();
    setSize (defaultWidth, defaultHeight);
}

ColourPickerCallout::~ColourPickerCallout()
{
    selector.removeChangeListener (this);
    for (auto* slider : sliders())
        slider->setLookAndFeel (nullptr);
}

// The selector gives no access to its sliders, so its direct children are searched by type. The
// pointers still belong to the selector: use the list at once and don't keep it.
std::vector<juce::Slider*> ColourPickerCallout::sliders()
{
    std::vector<juce::Slider*> found;
    for (auto* child : selector.getChildren())
        if (auto* slider = dynamic_cast<juce::Slider*> (child))
            found.push_back (slider);
    return found;
}

void ColourPickerCallout::refreshThemeColours()
{
    const auto background = TC::CorePalette::DARK_PURPLE_BLACK;
    const auto text = Theme::Contrast::readableOn (TC::Text::PRIMARY, background);
    selector.setColour (juce::ColourSelector::backgroundColourId, background);
    selector.setColour (juce::ColourSelector::labelTextColourId, text);

    // The value boxes lie on the selector's background: no fill of their own, a faint outline.
    for (auto* slider : sliders())
    {
        slider->setColour (juce::Slider::backgroundColourId, TC::Slider::TRACK_BACKGROUND);
        slider->setColour (juce::Slider::trackColourId, TC::CorePalette::ACCENT_PINK);
        slider->setColour (juce::Slider::thumbColourId, TC::CorePalette::ACCENT_PURPLE);
        slider->setColour (juce::Slider::textBoxTextColourId, text);
        slider->setColour (juce::Slider::textBoxBackgroundColourId, TC::Button::TRANSPARENT_BG);
        // The cast picks the overload that takes 0 to 255 rather than a fraction: 0x59 is about 35
        // % opacity, and 0x40 below about 25 %.
        slider->setColour (juce::Slider::textBoxHighlightColourId, TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0x59));
        slider->setColour (juce::Slider::textBoxOutlineColourId, text.withAlpha ((juce::uint8) 0x40));
    }

    // The preview writes the colour's code on the colour itself in black or white, as the
    // framework chooses; recolouring the editor for a new theme may have taken it for a palette
    // text colour.
    const auto onSwatch = juce::Colours::white.overlaidWith (selector.getCurrentColour()).contrasting();
    // The code's label lies one level down, inside the preview. Sliders are skipped because their
    // value boxes are labels too and would otherwise take the swatch's text colour.
    for (auto* child : selector.getChildren())
        if (dynamic_cast<juce::Slider*> (child) == nullptr)
            for (auto* grandChild : child->getChildren())
                if (auto* label = dynamic_cast<juce::Label*> (grandChild))
                {
                    label->setColour (juce::Label::textColourId, onSwatch);
                    label->setColour (juce::Label::textWhenEditingColourId, onSwatch);
                }

    closeButton.setColour (juce::TextButton::buttonColourId, TC::Button::TRANSPARENT_BG);
    closeButton.setColour (juce::TextButton::buttonOnColourId, TC::Button::TRANSPARENT_BG);
    closeButton.setColour (juce::TextButton::textColourOffId, TC::Text::PRIMARY);
    closeButton.setColour (juce::TextButton::textColourOnId, TC::Text::PRIMARY);
    repaint();
}

void ColourPickerCallout::paint (juce::Graphics& g)
{
    paintThemeEditorBackdrop (g, getLocalBounds());
}

void ColourPickerCallout::resized()
{
    // At the default 280 x 350 the inset leaves 260 x 330; the button row takes 30 and the gap 4,
    // so the selector gets 260 x 296.
    auto inner = getLocalBounds().reduced (10);
    auto top = inner.removeFromTop (juce::jmin (30, inner.getHeight()));
    closeButton.setBounds (top.removeFromRight (juce::jmin (30, top.getWidth())));
    inner.removeFromTop (4);
    selector.setBounds (inner);
}

// The selector posts its change messages asynchronously, so several quick changes may arrive as
// one call; reading the current colour here then yields the latest.
void ColourPickerCallout::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (onColourChanged)
        onColourChanged (selector.getCurrentColour().withAlpha ((juce::uint8) 0xff));
}
} // namespace ThemeEditor
