/*
 * Draws and lays out a row that opens and closes on a press. The press flips the expanded flag,
 * updates the description's visibility and then tells the container, which is expected to ask
 * getHeightForWidth for the new height and set the bounds. That height and resized share the same
 * margins, so a change to one must be matched in the other.
 */
#include "ui/settings/SettingCard.h"

#include "ui/constants/TemplateConstantsV2.h"

#include <cmath>

namespace TC = TemplateConstantsV2;

SettingCard::SettingCard()
{
    titleLabel.setFont (juce::Font (12.0f, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setMinimumHorizontalScale (0.7f);
    titleLabel.setInterceptsMouseClicks (false, false);
    titleLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xD1));
    addAndMakeVisible (titleLabel);

    descriptionLabel.setFont (juce::Font (12.0f));
    descriptionLabel.setJustificationType (juce::Justification::topLeft);
    // A scale of 1 keeps the text from being squeezed, so it wraps at the full width that
    // getHeightForWidth measures.
    descriptionLabel.setMinimumHorizontalScale (1.0f);
    descriptionLabel.setInterceptsMouseClicks (false, false);
    descriptionLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x9E));
    addChildComponent (descriptionLabel);

    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void SettingCard::setControl (juce::Component* newControl)
{
    if (newControl == control)
        return;
    // The parent check leaves a control alone that has meanwhile been moved to another component.
    // The pointer is read here, so the owner must pass null or another control before destroying
    // the old one.
    if (control != nullptr && control->getParentComponent() == this)
        removeChildComponent (control);
    control = newControl;
    if (control != nullptr)
        addAndMakeVisible (control);
    resized();
}

// The card does not light up while the pointer is on its control, because a press there would not
// expand it.
bool SettingCard::isHovered() const
{
    if (control != nullptr && control->isMouseOverOrDragging (true))
        return false;
    return isMouseOverOrDragging (true);
}

// Hover is not stored; paint asks isHovered, so each pointer event only has to request a repaint.
void SettingCard::mouseMove (const juce::MouseEvent&) { repaint(); }
void SettingCard::mouseEnter (const juce::MouseEvent&) { repaint(); }
void SettingCard::mouseExit (const juce::MouseEvent&) { repaint(); }

void SettingCard::mouseDown (const juce::MouseEvent& event)
{
    // The control's bounds are in card coordinates, so the press is converted to them before the
    // test.
    const auto position = event.getEventRelativeTo (this).getPosition();
    if (control != nullptr && control->getBounds().contains (position))
        return;

    expanded = ! expanded;
    // Without a description the flag and chevron still change, but the label stays hidden and the
    // height stays that of the header.
    descriptionLabel.setVisible (expanded && descriptionLabel.getText().isNotEmpty());
    resized();
    repaint();
    if (onLayoutChanged)
        onLayoutChanged();
}

void SettingCard::paint (juce::Graphics& g)
{
    const auto primary = TC::Text::PRIMARY;
    // The half-pixel inset puts the centre of the one-pixel outline in the middle of a pixel,
    // which keeps the line sharp.
    const juce::Rectangle<float> r (0.5f, 0.5f, (float) juce::jmax (0, getWidth() - 1), (float) juce::jmax (0, getHeight() - 1));

    g.setColour (primary.withAlpha ((juce::uint8) (isHovered() ? 0x16 : 0x0D)));
    g.fillRoundedRectangle (r, 10.0f);
    g.setColour (primary.withAlpha ((juce::uint8) (expanded ? 0x38 : 0x24)));
    g.drawRoundedRectangle (r, 10.0f, 1.0f);

    juce::Path chevron;
    if (expanded)
    {
        chevron.startNewSubPath (12.5f, 18.25f);
        chevron.lineTo (16.0f, 21.75f);
        chevron.lineTo (19.5f, 18.25f);
    }
    else
    {
        chevron.startNewSubPath (14.25f, 16.5f);
        chevron.lineTo (17.75f, 20.0f);
        chevron.lineTo (14.25f, 23.5f);
    }
    g.setColour (primary.withAlpha ((juce::uint8) 0xB2));
    g.strokePath (chevron, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void SettingCard::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto inner = juce::jmax (0, w - 20);
    // Each part takes at most what is left, so narrow cards never get negative widths. At width
    // 300 with a trailing control of 150, the title starts at 30 and is 102 wide, and the control
    // starts at 140, 8 after the title's end.
    const auto chevronColumn = juce::jmin (inner, 20);
    auto remaining = inner - chevronColumn;
    auto x = chevronColumn + 10;

    if (control != nullptr)
    {
        const auto cw = juce::jmin (remaining, controlWidth);
        const auto gap = juce::jmin (remaining - cw, 8);
        if (controlLeading)
        {
            control->setBounds (x, 5, cw, 30);
            x += cw + gap;
        }
        else
        {
            control->setBounds (inner - cw + 10, 5, cw, 30);
        }
        remaining -= cw + gap;
    }
    titleLabel.setBounds (x, 0, remaining, headerHeight);

    const auto header = juce::jmin (h, headerHeight);
    if (expanded)
        descriptionLabel.setBounds (10, header, juce::jmax (0, w - 20), juce::jmax (0, juce::jmax (0, h - header) - 10));
    else
        descriptionLabel.setBounds ({});
}

int SettingCard::getHeightForWidth (int width) const
{
    const auto text = descriptionLabel.getText();
    if (! expanded || text.isEmpty())
        return headerHeight;

    const auto border = descriptionLabel.getBorderSize();
    const auto available = (width >= 21 ? width - 20 : 0) - border.getLeftAndRight();
    // With no width for text there is nothing to measure, so a fixed height is returned: the
    // header and the 10 below the description.
    if (available <= 0)
        return 50;

    const auto font = descriptionLabel.getFont();
    juce::AttributedString layoutText;
    layoutText.append (text, font);
    layoutText.setJustification (juce::Justification::topLeft);
    layoutText.setWordWrap (juce::AttributedString::byWord);
    juce::TextLayout layout;
    layout.createLayout (layoutText, (float) available);
    // Longer text is cut to three lines of height. Two lines at font height 12 with a border of 1
    // above and below give 51 + 2 + 24 = 77; resized then leaves the label 77 - 40 - 10 = 27, one
    // more than it needs.
    const auto lines = juce::jlimit (1, 3, layout.getNumLines());
    return 51 + border.getTopAndBottom() + juce::roundToInt ((float) lines * font.getHeight());
}
