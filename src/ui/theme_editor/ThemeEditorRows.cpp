/*
 * Builds the editor's rows, each pairing the labels of SeedRow with one input, along with the
 * round preset button and the card frames. Values set from code take a silent path, while an edit
 * by the user updates the stored value and its display first and raises the callback last, so a
 * listener finds the row consistent. Each row's resized() cuts its controls off the right of
 * innerArea and leaves the rest to layOutLabels. Palette colours are copied into the child
 * widgets, so applyThemeColours must run again after a theme change.
 */
#include "ui/theme_editor/ThemeEditorRows.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/foundation/ColourContrast.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/ThemeEngine.h"
#include "ui/foundation/ThemeManager.h"
#include "ui/theme_editor/ColorPanel.h"
#include "ui/widgets/WidgetPainting.h"

#include <cmath>

namespace ThemeEditor
{
namespace TC = TemplateConstantsV2;

//==============================================================================
SeedRow::SeedRow()
{
    nameLabel.setFont (juce::Font (14.0f, juce::Font::bold));
    nameLabel.setJustificationType (juce::Justification::centredLeft);
    descriptionLabel.setFont (juce::Font (11.0f, juce::Font::plain));
    descriptionLabel.setJustificationType (juce::Justification::centredLeft);
    // A scale of 1 forbids narrowing the letters, so a long description has to wrap; layOutLabels
    // makes the room for that.
    descriptionLabel.setMinimumHorizontalScale (1.0f);
    applyLabelColours();
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (descriptionLabel);
}

SeedRow::~SeedRow() = default;

void SeedRow::applyLabelColours()
{
    nameLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY);
    descriptionLabel.setColour (juce::Label::textColourId, TC::Text::SECONDARY);
}

// Insets by 10 px at the sides and 8 px above and below, so a row of 300 x 56 leaves 280 x 40. The
// sizes stop at 0, which keeps a collapsed row from passing negative rectangles to the layout.
juce::Rectangle<int> SeedRow::innerArea (juce::Rectangle<int> bounds)
{
    return { bounds.getX() + 10, bounds.getY() + 8, juce::jmax (0, bounds.getWidth() - 20), juce::jmax (0, bounds.getHeight() - 16) };
}

void SeedRow::layOutLabels (juce::Rectangle<int> remaining)
{
    // The label's own border counts as well: text that fits the bare width could still be too wide
    // once the border is taken off.
    const auto descriptionWidth = descriptionLabel.getFont().getStringWidthFloat (descriptionLabel.getText())
                                  + (float) descriptionLabel.getBorderSize().getLeftAndRight();
    if (descriptionWidth <= (float) remaining.getWidth())
    {
        nameLabel.setBounds (remaining.removeFromTop (22));
        descriptionLabel.setBounds (remaining);
        return;
    }

    // A description longer than its line wraps onto a second one, using the room the name line
    // and the row's inset keep around their text, rather than being squeezed.
    remaining = remaining.expanded (0, 4).getIntersection (getLocalBounds());
    // In a row 56 px high the 40 px area has grown to 48, split into 17 for the name and 31 for
    // the description, against 22 and 18 in the one-line case. The intersection above keeps both
    // labels inside the row.
    nameLabel.setBounds (remaining.removeFromTop (17));
    descriptionLabel.setBounds (remaining);
}

// The panel is looked up at each paint, so a row follows a change of cardLayout at its next
// repaint. A row outside a panel draws its own card.
void SeedRow::paint (juce::Graphics& g)
{
    // In card layout a row card sits behind the row.
    if (auto* panel = findParentComponentOfClass<ColorPanel>(); panel != nullptr && panel->cardLayout)
        return;

    const auto bounds = getLocalBounds().toFloat();
    g.setColour (TC::WhiteAlpha::A04);
    g.fillRoundedRectangle (bounds, 10.0f);
    g.setColour (TC::WhiteAlpha::A10);
    g.drawRoundedRectangle (bounds.reduced (0.5f), 10.0f, 1.0f);
}

//==============================================================================
ColourRow::ColourRow()
{
    hexEditor.setMultiLine (false);
    hexEditor.setReturnKeyStartsNewLine (false);
    hexEditor.setJustification (juce::Justification::centredLeft);
    // Typed and pasted text alike: the "0x" form the parser knows never reaches a row.
    hexEditor.setInputRestrictions (9, "0123456789abcdefABCDEF#");
    // Leaving the field commits even when nothing was typed, so onColourChanged can report the
    // colour the row already has.
    hexEditor.onReturnKey = [this] { commitText(); };
    hexEditor.onFocusLost = [this] { commitText(); };
    addAndMakeVisible (hexEditor);

    pickerButton.setClickingTogglesState (false);
    // The row hands itself over, so the panel can read its colour and write the picked one back.
    pickerButton.onClick = [this] { ColorPanel::showPickerForRow (*this); };
    addAndMakeVisible (pickerButton);

    // Gives field and swatch a valid colour from the start, so commitText has something to restore
    // if the first text typed is rejected.
    setColour (TC::CorePalette::ACCENT_PURPLE, false);
}

ColourRow::~ColourRow() = default;

// The order matters: applyThemeColours picks its contrast from the stored colour and recolours the
// text already in the field, so both must be in place before it runs. The callback comes last and
// may safely read the row.
void ColourRow::setColour (juce::Colour newColour, bool notify)
{
    colour = newColour.withAlpha ((juce::uint8) 0xff);
    hexEditor.setText (Theme::Detail::toCssHex (colour), false);
    pickerButton.setColour (juce::TextButton::buttonColourId, colour);
    pickerButton.setColour (juce::TextButton::buttonOnColourId, colour);
    pickerButton.repaint();
    applyThemeColours();

    if (notify && onColourChanged)
        onColourChanged (colour);
}

// An accepted text is rewritten from the parsed colour, so different spellings of one colour end
// up alike. A rejected one is replaced from the stored colour and raises no callback.
void ColourRow::commitText()
{
    juce::Colour parsed;
    if (Theme::Detail::parseCssHex (hexEditor.getText(), parsed))
        setColour (parsed, true);
    else
        hexEditor.setText (Theme::Detail::toCssHex (colour), false);
}

void ColourRow::applyThemeColours()
{
    applyLabelColours();

    // The field shows the colour it names, with black or white text, whichever stands out more
    // from it (a bright violet such as #C315FF reads better in black: 4.9:1 against 4.3:1).
    const auto whiteStandsOut = Theme::Contrast::ratio (juce::Colours::white, colour) >= Theme::Contrast::ratio (juce::Colours::black, colour);
    const auto contrast = whiteStandsOut ? juce::Colours::white : juce::Colours::black;
    hexEditor.setColour (juce::TextEditor::backgroundColourId, colour);
    hexEditor.setColour (juce::TextEditor::textColourId, contrast);
    // Selection and outlines are tints of the contrast colour, not of the palette, so they stand
    // out from whatever colour the field shows: about 22 % here, 35 % for the outline and 55 %
    // when focused.
    hexEditor.setColour (juce::TextEditor::highlightColourId, contrast.withAlpha ((juce::uint8) 0x38));
    hexEditor.setColour (juce::TextEditor::highlightedTextColourId, contrast);
    hexEditor.setColour (juce::TextEditor::outlineColourId, contrast.withAlpha ((juce::uint8) 0x59));
    hexEditor.setColour (juce::TextEditor::focusedOutlineColourId, contrast.withAlpha ((juce::uint8) 0x8c));
    hexEditor.setColour (juce::CaretComponent::caretColourId, contrast);
    // In a text editor textColourId applies only to text inserted later; what is already there
    // keeps its old colour without this call.
    hexEditor.applyColourToAllText (contrast, true);
    hexEditor.repaint();
    repaint();
}

// In a row 300 px wide the inner 280 go to the button (38, drawn 34 wide), a gap of 10, the field
// (100) and another gap of 10, which leaves 122 for the labels.
void ColourRow::resized()
{
    auto inner = innerArea (getLocalBounds());
    pickerButton.setBounds (inner.removeFromRight (38).reduced (2));
    inner.removeFromRight (10);
    hexEditor.setBounds (inner.removeFromRight (100).withSizeKeepingCentre (juce::jmin (100, inner.getWidth()), 28));
    inner.removeFromRight (10);
    layOutLabels (inner);
}

//==============================================================================
AmountRow::AmountRow (bool isBipolar)
    : bipolar (isBipolar)
{
    valueLabel.setFont (juce::Font (12.0f, juce::Font::bold));
    valueLabel.setJustificationType (juce::Justification::centredRight);
    addAndMakeVisible (valueLabel);

    slider.setLookAndFeel (&sliderLook);
    slider.setRange (bipolar ? -100.0 : 0.0, 100.0, 1.0);
    slider.setValue (0.0, juce::dontSendNotification);
    // The wheel scrolls the panel the row sits in; a slider passing under the pointer must not
    // take it (each step would be an edit and an undo step).
    slider.setScrollWheelEnabled (false);
    // Reached by the user's edits only, since setValue moves the slider without notification. The
    // slider counts in whole per cent and the row in fractions: a drag to 37 stores 0.37 and
    // passes it on.
    slider.onValueChange = [this]
    {
        value = (float) (slider.getValue() / 100.0);
        updateValueLabel();
        if (onValueChanged)
            onValueChanged (value);
    };
    addAndMakeVisible (slider);

    updateValueLabel();
    applyThemeColours();
}

AmountRow::~AmountRow()
{
    // The look is declared after the slider and is therefore destroyed first; the slider must let
    // go of it while both still exist.
    slider.setLookAndFeel (nullptr);
}

juce::String AmountRow::formatValue (float v, bool isBipolar)
{
    // For example 0.125 gives 12.5 and so "12%", while 0.375 gives 37.5 and so "38%". Only the
    // plus needs adding, as a negative number brings its own sign; zero has none.
    const auto n = (int) std::nearbyint (v * 100.0f); // the default rounding mode: ties to even
    return (isBipolar && n > 0 ? "+" : "") + juce::String (n) + "%";
}

// A plain row turns -0.3 into 0, a bipolar one keeps it. The stored value is not rounded to the
// slider's steps: after setting 0.125, getValue still returns 0.125.
void AmountRow::setValue (float newValue)
{
    value = bipolar ? juce::jlimit (-1.0f, 1.0f, newValue) : juce::jlimit (0.0f, 1.0f, newValue);
    slider.setValue (value * 100.0, juce::dontSendNotification);
    updateValueLabel();
}

void AmountRow::updateValueLabel()
{
    valueLabel.setText (formatValue (value, bipolar), juce::dontSendNotification);
}

void AmountRow::applyThemeColours()
{
    applyLabelColours();
    valueLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY);
    // These three are the colours sliderLook reads for the track, the value bar and the thumb.
    slider.setColour (juce::Slider::backgroundColourId, TC::Slider::TRACK_BACKGROUND);
    slider.setColour (juce::Slider::trackColourId, TC::CorePalette::ACCENT_PINK);
    slider.setColour (juce::Slider::thumbColourId, TC::CorePalette::ACCENT_PURPLE);
    repaint();
}

void AmountRow::resized()
{
    auto inner = innerArea (getLocalBounds());
    // A bipolar row needs the extra 6 px for the sign, as in "+100%".
    valueLabel.setBounds (inner.removeFromRight (bipolar ? 48 : 42));
    inner.removeFromRight (10);
    slider.setBounds (inner.removeFromRight (148).withSizeKeepingCentre (juce::jmin (148, inner.getWidth()), 28));
    inner.removeFromRight (10);
    layOutLabels (inner);
}

//==============================================================================
ToggleRow::ToggleRow()
{
    toggleButton.setClickingTogglesState (true);
    // The button has already flipped by the time onClick runs, so its toggle state is the new one.
    // The row copies it and must not invert it again.
    toggleButton.onClick = [this]
    {
        state = toggleButton.getToggleState();
        updateButtonText();
        if (onToggled)
            onToggled (state);
    };
    addAndMakeVisible (toggleButton);
    updateButtonText();
    applyThemeColours();
}

ToggleRow::~ToggleRow() = default;

void ToggleRow::setState (bool newState)
{
    state = newState;
    toggleButton.setToggleState (state, juce::dontSendNotification);
    updateButtonText();
}

// The text is looked up afresh at each call, so calling this after a change of language is enough
// to update the button.
void ToggleRow::updateButtonText()
{
    // The framework's setButtonText repaints only when the text changes.
    toggleButton.setButtonText (LocaleManager::getInstance().getString (state ? "colorpanel_toggle_on" : "colorpanel_toggle_off"));
}

void ToggleRow::applyThemeColours()
{
    applyLabelColours();
    toggleButton.setColour (juce::TextButton::buttonColourId, TC::WhiteAlpha::A04);
    toggleButton.setColour (juce::TextButton::buttonOnColourId, TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0x59));
    toggleButton.setColour (juce::TextButton::textColourOffId, TC::Text::PRIMARY);
    toggleButton.setColour (juce::TextButton::textColourOnId, TC::Text::PRIMARY);
    repaint();
}

void ToggleRow::resized()
{
    auto inner = innerArea (getLocalBounds());
    toggleButton.setBounds (inner.removeFromRight (86).withSizeKeepingCentre (juce::jmin (86, inner.getWidth()), 28));
    inner.removeFromRight (10);
    layOutLabels (inner);
}

//==============================================================================
PresetCircleButton::~PresetCircleButton() = default;

void PresetCircleButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    // A button held down looks the same as one that is switched on.
    const bool on = down || getToggleState();
    auto fill = findColour (on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);
    auto textColour = findColour (on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);

    const auto area = getLocalBounds().toFloat().reduced (1.0f); // sizes stop at 0
    const bool enabled = WidgetPainting::enabledWithParents (*this);

    if (highlighted)
    {
        // Shrinks each channel's distance to white by 1.08, so dark colours gain most and none can
        // overflow: 0 becomes 19, 200 becomes 204 and 255 stays. The alpha is left alone.
        const auto lift = [] (juce::uint8 c) { return (juce::uint8) juce::roundToInt (255.0f - (255.0f - (float) c) / 1.08f); };
        fill = juce::Colour (lift (fill.getRed()), lift (fill.getGreen()), lift (fill.getBlue()), fill.getAlpha());
    }
    if (! enabled)
        fill = fill.withMultipliedAlpha (0.45f);

    g.setColour (fill);
    g.fillEllipse (area);

    g.setColour (textColour.withAlpha ((juce::uint8) 0x42));
    g.drawEllipse (area, 1.0f);

    g.setColour (enabled ? textColour : textColour.withMultipliedAlpha (0.45f));
    g.setFont (juce::Font (14.0f, juce::Font::bold));
    // One line only; a scale of 0 asks for the framework's default limit on squeezing the text.
    g.drawFittedText (getButtonText(), getLocalBounds(), juce::Justification::centred, 1, 0.0f);
}

//==============================================================================
RowCard::RowCard()
{
    // The same radius as the card SeedRow::paint draws by itself, so rows are rounded alike in
    // both layouts; change the two together.
    setCornerRadius (10.0f);
    setBorderThickness (1.4f);
}

RowCard::~RowCard() = default;

SectionCard::SectionCard()
{
    setCornerRadius (15.0f);
    setBorderThickness (1.4f);
    setTransparentFill (true);
}

SectionCard::~SectionCard() = default;

ScrollContent::~ScrollContent() = default;
} // namespace ThemeEditor
