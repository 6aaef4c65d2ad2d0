/*
 * Draws a rounded card around a table and gives that table its own look and feel. The colours live
 * as plain fields in the look and feel: updateColors() copies some of them into JUCE colour ids,
 * while the drawing code reads others directly. A theme refresh runs from applyThemeColours(),
 * which reloads the fields, to repaints of the table, its header and the card. Painting goes from
 * the background, through the table as a child, to the border on top. The container owns both
 * objects, and the table must let go of the look and feel before that is destroyed.
 */
#include "ui/widgets/StylizedTableContainer.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"

#include <cmath>

namespace
{
namespace ST = TemplateConstantsV2::StylizedTable;
} // namespace

// Only the fields are filled here. The JUCE colour ids get their values when updateColors() is
// called afterwards.
StylizedTableContainer::StylizedTableLookAndFeel::StylizedTableLookAndFeel()
    : backgroundColour (ST::DEFAULT_BG),
      accentColour (ST::LIGHT_ACCENT),
      textColour (ST::TEXT),
      borderStartColour (ST::BORDER_START),
      borderEndColour (ST::BORDER_END)
{
}

// Call this after changing backgroundColour, accentColour or textColour, or the JUCE parts that
// look colours up by id keep the old ones. The two border colours are not passed on, because
// makeBorderGradient() reads them straight from the fields.
void StylizedTableContainer::StylizedTableLookAndFeel::updateColors()
{
    const auto clear = TemplateConstantsV2::Button::TRANSPARENT_BG;
    setColour (juce::ListBox::backgroundColourId, backgroundColour);
    setColour (juce::ListBox::outlineColourId, clear);
    setColour (juce::ListBox::textColourId, textColour);
    setColour (juce::TableHeaderComponent::backgroundColourId, accentColour);
    setColour (juce::TableHeaderComponent::outlineColourId, clear);
    setColour (juce::TableHeaderComponent::highlightColourId, accentColour.brighter (0.2f));
    setColour (juce::TableHeaderComponent::textColourId, textColour);
    setColour (juce::TextEditor::backgroundColourId, backgroundColour);
    setColour (juce::TextEditor::textColourId, textColour);
    setColour (juce::TextEditor::highlightColourId, accentColour);
    setColour (juce::TextEditor::highlightedTextColourId, textColour);
    setColour (juce::TextButton::buttonColourId, accentColour);
    setColour (juce::TextButton::buttonOnColourId, accentColour.brighter (0.2f));
    setColour (juce::TextButton::textColourOffId, textColour);
    setColour (juce::TextButton::textColourOnId, textColour);
}

juce::Colour StylizedTableContainer::StylizedTableLookAndFeel::thumbColour (bool isMouseOver, bool isMouseDown)
{
    // Pressed is tested first, since the pointer is usually also over the thumb while it is held
    // down.
    if (isMouseDown)
        return ST::SCROLLBAR_THUMB.brighter (0.3f);
    if (isMouseOver)
        return ST::SCROLLBAR_THUMB.brighter (0.15f);
    return ST::SCROLLBAR_THUMB;
}

void StylizedTableContainer::StylizedTableLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y, int width,
                                                                     int height, bool isScrollbarVertical, int thumbStartPosition,
                                                                     int thumbSize, bool isMouseOver, bool isMouseDown)
{
    // Half the bar's thickness as radius gives track and thumb fully round ends in both
    // orientations.
    const float radius = isScrollbarVertical ? (float) width * 0.5f : (float) height * 0.5f;
    g.setColour (ST::SCROLLBAR_THUMB.withAlpha ((juce::uint8) 0x1F));
    g.fillRoundedRectangle ((float) x, (float) y, (float) width, (float) height, radius);

    const auto thumb = isScrollbarVertical
                           ? juce::Rectangle<float> ((float) x, (float) thumbStartPosition, (float) width, (float) thumbSize)
                           : juce::Rectangle<float> ((float) thumbStartPosition, (float) y, (float) thumbSize, (float) height);
    g.setColour (thumbColour (isMouseOver, isMouseDown));
    g.fillRoundedRectangle (thumb, radius);
}

int StylizedTableContainer::StylizedTableLookAndFeel::getMinimumScrollbarThumbSize (juce::ScrollBar&)
{
    // Keeps the thumb large enough to grab when a long list would otherwise shrink it to a sliver.
    return 32;
}

void StylizedTableContainer::StylizedTableLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (TemplateConstantsV2::Button::TRANSPARENT_BG);

    // While a label is edited, its text editor shows the text. Drawing the label's text as well
    // would show it twice.
    if (label.isBeingEdited())
    {
        g.setColour (label.findColour (juce::TextEditor::backgroundColourId));
        g.fillRect (label.getLocalBounds());
        return;
    }

    const auto font = getLabelFont (label);
    g.setColour (textColour);
    g.setFont (font);
    const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    // Allows as many lines as fit the height, and at least one. An area 40 high with a font height
    // of 14 gives 2 lines; one 10 high still gives 1.
    g.drawFittedText (label.getText(), area, label.getJustificationType(),
                      juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())), label.getMinimumHorizontalScale());
}

void StylizedTableContainer::StylizedTableLookAndFeel::drawTableHeaderBackground (juce::Graphics& g, juce::TableHeaderComponent& header)
{
    const float w = (float) header.getWidth(), h = (float) header.getHeight();
    // This cornerRadius belongs to the look and feel and is separate from the container's field of
    // the same name. Change both together to keep header and card corners matched. Just the top
    // corners are rounded, as rows follow below.
    const float r = cornerRadius - 1.0f;
    juce::Path shape;
    shape.addRoundedRectangle (0.0f, 0.0f, w, h, r, r, true, true, false, false);
    g.setColour (TemplateConstantsV2::MobileUI::SUB_CARD_FILL);
    g.fillPath (shape);
    g.setColour (TemplateConstantsV2::MobileUI::SUB_CARD_BORDER);
    g.fillRect (0.0f, h - 1.0f, w, 1.0f);
}

void StylizedTableContainer::StylizedTableLookAndFeel::drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent&,
                                                                             const juce::String& columnName, int, int width,
                                                                             int height, bool, bool, int columnFlags)
{
    // Either sort direction centres the title; an unsorted column is left-aligned. The text keeps
    // 9 pixels free on each side, so a column 100 wide leaves 82 for it.
    const bool sorted = (columnFlags & (juce::TableHeaderComponent::sortedForwards | juce::TableHeaderComponent::sortedBackwards)) != 0;
    g.setColour (textColour.withAlpha ((juce::uint8) 0xB8));
    g.setFont (juce::Font (headerFontHeight, juce::Font::bold));
    g.drawText (columnName, 9, 0, juce::jmax (width - 18, 0), height,
                sorted ? juce::Justification::centred : juce::Justification::centredLeft, true);
}

//==============================================================================
StylizedTableContainer::StylizedTableContainer()
{
    // Created before anything else and kept for the container's lifetime, because paint() and
    // applyThemeColours() use the pointer without a null check.
    lookAndFeel = std::make_unique<StylizedTableLookAndFeel>();
    lookAndFeel->updateColors();
    setSize (400, 300);
}

StylizedTableContainer::~StylizedTableContainer()
{
    // The table holds a plain pointer to the look and feel, so it is detached and destroyed while
    // that object still exists.
    if (table != nullptr)
        table->setLookAndFeel (nullptr);
    table.reset();
}

// Takes ownership of the new table and destroys the previous one. Passing null leaves an empty
// card.
void StylizedTableContainer::setTableListBox (std::unique_ptr<juce::TableListBox> newTable)
{
    if (table != nullptr)
    {
        // The old table has to be unhooked here, since the move assignment below deletes it.
        table->setLookAndFeel (nullptr);
        removeChildComponent (table.get());
    }
    table = std::move (newTable);
    if (table != nullptr)
    {
        table->setLookAndFeel (lookAndFeel.get());
        addAndMakeVisible (*table);
    }
    // Swapping the table does not change the container's size, so JUCE would not trigger this
    // layout itself.
    resized();
}

void StylizedTableContainer::setBorderGradient (const juce::ColourGradient& gradient)
{
    borderGradient = gradient;
    // From now on applyThemeColours() leaves the border colours alone, and makeBorderGradient()
    // prefers the stored gradient to them.
    borderFollowsTheme = false;
    repaint();
}

// Reloads only the colour groups whose flag still follows the theme. It does not repaint, so a
// direct caller has to do that; refreshThemeColours() does both.
void StylizedTableContainer::applyThemeColours()
{
    auto& lf = *lookAndFeel;
    if (backgroundFollowsTheme)
    {
        lf.backgroundColour = ST::DEFAULT_BG;
        lf.updateColors();
    }
    if (accentFollowsTheme)
    {
        lf.accentColour = ST::LIGHT_ACCENT;
        lf.updateColors();
    }
    if (textFollowsTheme)
    {
        lf.textColour = ST::TEXT;
        lf.updateColors();
    }
    if (borderFollowsTheme)
    {
        lf.borderStartColour = ST::BORDER_START;
        lf.borderEndColour = ST::BORDER_END;
    }
}

void StylizedTableContainer::refreshThemeColours()
{
    applyThemeColours();
    if (table != nullptr)
    {
        table->repaint();
        table->getHeader().repaint();
    }
    repaint();
}

void StylizedTableContainer::resized()
{
    // The border width is rounded up and 2 more pixels are left free. A width of 1.4 gives b = 2,
    // so a 400 by 300 container places the table at 4, 4 with a size of 392 by 292.
    const int b = (int) std::ceil (borderWidth);
    if (table != nullptr)
        table->setBounds (b + 2, b + 2, juce::jmax (getWidth() - 2 * b - 4, 0), juce::jmax (getHeight() - 2 * b - 4, 0));
}

void StylizedTableContainer::paint (juce::Graphics& g)
{
    g.setColour (lookAndFeel->backgroundColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), cornerRadius);
}

juce::ColourGradient StylizedTableContainer::makeBorderGradient() const
{
    const float w = (float) getWidth(), h = (float) getHeight();
    if (! borderGradient.has_value())
        return juce::ColourGradient (lookAndFeel->borderStartColour, 0.0f, 0.0f, lookAndFeel->borderEndColour, w, h, false);

    // Only the stops and the radial flag of the given gradient count: it always spans the
    // container's diagonal.
    const auto& source = *borderGradient;
    juce::ColourGradient gradient;
    gradient.point1 = { 0.0f, 0.0f };
    gradient.point2 = { w, h };
    gradient.isRadial = source.isRadial;
    // Stop positions are fractions of the gradient's length, so they carry over unchanged to the
    // new end points. For a radial gradient, point1 is the centre, which puts it in the top left
    // corner.
    for (int i = 0; i < source.getNumColours(); ++i)
        gradient.addColour (source.getColourPosition (i), source.getColour (i));
    return gradient;
}

// The border is drawn here rather than in paint() so that the table cannot cover it.
void StylizedTableContainer::paintOverChildren (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    g.setGradientFill (makeBorderGradient());
    // The 0.7 and 1.4 match a borderWidth of 1.4: half the stroke lies on either side of the
    // outline. A different borderWidth needs different insets.
    g.drawRoundedRectangle (0.7f, 0.7f, juce::jmax (w - 1.4f, 0.0f), juce::jmax (h - 1.4f, 0.0f), cornerRadius, borderWidth);
}
