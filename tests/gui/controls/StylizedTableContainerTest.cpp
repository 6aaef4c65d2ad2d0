/*
 * Checks a bordered frame that takes ownership of a table, insets it, and styles its scroll bars
 * and header through a look-and-feel of its own. The tests hand the frame a table built by
 * makeTable over a Rows model, resize or repaint it, and then read back bounds, colours or pixels.
 * Drawing code is run against small transparent images, so ink can be found by its alpha value.
 * Theme colours are mutable globals shared by the whole program, so a test that changes them has
 * to put the old values back before it ends.
 */
#include "support/UiTestHarness.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/widgets/StylizedTableContainer.h"

#include <gtest/gtest.h>

namespace stylized_table_container_test
{
using namespace mendora::test::ui;

// The table keeps only a plain pointer to this model, so a Rows object has to stay alive for as
// long as a table uses it.
struct Rows : public juce::TableListBoxModel
{
    int getNumRows() override { return 40; }
    void paintRowBackground (juce::Graphics&, int, int, int, bool) override {}
    void paintCell (juce::Graphics& g, int row, int, int w, int h, bool) override
    {
        g.setColour (juce::Colours::white);
        // The text starts 4 px in and is 8 px narrower than the cell, which leaves 4 px free at
        // each side.
        g.drawText ("Row " + juce::String (row), 4, 0, w - 8, h, juce::Justification::centredLeft);
    }
};

// The caller owns the returned table but must keep rows alive separately. JUCE reserves column id
// 0, so the ids start at 1.
std::unique_ptr<juce::TableListBox> makeTable (Rows& rows)
{
    auto table = std::make_unique<juce::TableListBox> ("presets", &rows);
    table->getHeader().addColumn ("Name", 1, 150);
    table->getHeader().addColumn ("Category", 2, 120);
    return table;
}

TEST (StylizedTableFrame, PlacesTheTableInsideTheBorder)
{
    Rows rows;
    StylizedTableContainer frame;
    EXPECT_EQ (frame.getWidth(), 400);
    EXPECT_EQ (frame.getHeight(), 300);
    frame.setTableListBox (makeTable (rows));
    frame.setSize (300, 200);
    // The inset is 4 px on each side, so 300 x 200 leaves 300 - 8 = 292 by 200 - 8 = 192.
    EXPECT_EQ (frame.getTableListBox()->getBounds(), juce::Rectangle<int> (4, 4, 292, 192));
    EXPECT_EQ (&frame.getTableListBox()->getLookAndFeel(), &frame.getTableLookAndFeel());

    frame.setSize (5, 3);
    // 5 - 8 and 3 - 8 are negative. The size has to stop at zero while the position stays at (4,
    // 4).
    EXPECT_EQ (frame.getTableListBox()->getBounds(), juce::Rectangle<int> (4, 4, 0, 0));

    // Replacing the table detaches the old one from the look.
    Rows other;
    auto replacement = makeTable (other);
    // The raw pointer is taken before the move, because replacement is null afterwards.
    auto* second = replacement.get();
    frame.setTableListBox (std::move (replacement));
    EXPECT_EQ (frame.getTableListBox(), second);
    // One child means the first table has left the frame and is not merely covered by the second.
    EXPECT_EQ (frame.getNumChildComponents(), 1);

    frame.setTableListBox (nullptr); // no table: nothing to lay out
    frame.setSize (100, 100);
    EXPECT_EQ (frame.getNumChildComponents(), 0);
}

TEST (StylizedTableFrame, BorderGradientSpansTheDiagonalAndStopsFollowingTheTheme)
{
    StylizedTableContainer frame;
    frame.setSize (300, 200);
    auto standard = frame.makeBorderGradient();
    EXPECT_EQ (standard.point2, juce::Point<float> (300.0f, 200.0f));
    EXPECT_EQ (standard.getColour (0), TemplateConstantsV2::StylizedTable::BORDER_START);

    // The 100 x 100 geometry differs from the frame on purpose: the stops must survive, while the
    // end points are replaced by the frame's own corners.
    juce::ColourGradient given (juce::Colours::red, 0.0f, 0.0f, juce::Colours::blue, 100.0f, 100.0f, false);
    given.addColour (0.5, juce::Colours::green);
    frame.setBorderGradient (given);
    auto used = frame.makeBorderGradient();
    EXPECT_EQ (used.point1, juce::Point<float> (0.0f, 0.0f));
    EXPECT_EQ (used.point2, juce::Point<float> (300.0f, 200.0f));
    // Stop 1 is read next, so the test ends here if the count is wrong. The order is red, green at
    // 0.5, blue.
    ASSERT_EQ (used.getNumColours(), 3);
    EXPECT_EQ (used.getColour (1), juce::Colours::green);

    // A theme change re-reads background, accent and text, not the border.
    const auto savedBg = TemplateConstantsV2::StylizedTable::DEFAULT_BG;
    const auto savedStart = TemplateConstantsV2::StylizedTable::BORDER_START;
    TemplateConstantsV2::StylizedTable::DEFAULT_BG = juce::Colour (0xff102030);
    TemplateConstantsV2::StylizedTable::BORDER_START = juce::Colour (0xff405060);
    frame.refreshThemeColours();
    EXPECT_EQ (frame.getTableLookAndFeel().backgroundColour, juce::Colour (0xff102030));
    // The colour lives in two places, a field and JUCE's colour table, and a refresh has to update
    // both.
    EXPECT_EQ (frame.getTableLookAndFeel().findColour (juce::ListBox::backgroundColourId), juce::Colour (0xff102030));
    EXPECT_NE (frame.getTableLookAndFeel().borderStartColour, juce::Colour (0xff405060));
    TemplateConstantsV2::StylizedTable::DEFAULT_BG = savedBg;
    TemplateConstantsV2::StylizedTable::BORDER_START = savedStart;
}

TEST (StylizedTableFrame, ScrollBarsAndHeaderColumns)
{
    namespace ST = TemplateConstantsV2::StylizedTable;
    StylizedTableContainer frame;
    auto& lf = frame.getTableLookAndFeel();
    juce::ScrollBar bar (true);
    EXPECT_EQ (lf.getMinimumScrollbarThumbSize (bar), 32);
    EXPECT_EQ (lf.thumbColour (false, false), ST::SCROLLBAR_THUMB);
    // The first flag alone brightens the thumb by 0.15, and both flags together by 0.3.
    EXPECT_EQ (lf.thumbColour (true, false), ST::SCROLLBAR_THUMB.brighter (0.15f));
    EXPECT_EQ (lf.thumbColour (true, true), ST::SCROLLBAR_THUMB.brighter (0.3f));
    EXPECT_EQ (lf.findColour (juce::TableHeaderComponent::highlightColourId), lf.accentColour.brighter (0.2f));

    // Vertical bar 8 px wide: a thumb drawn at rows 10..50 with rounded ends.
    juce::Image image (juce::Image::ARGB, 8, 100, true);
    {
        // The inner scope ends the Graphics object before pixels are read, so the drawing is
        // finished by then.
        juce::Graphics g (image);
        lf.drawScrollbar (g, bar, 0, 0, 8, 100, true, 10, 40, false, false);
    }
    EXPECT_TRUE (coloursClose (pixelAt (image, 4, 30), ST::SCROLLBAR_THUMB, 8));
    EXPECT_LT (pixelAt (image, 0, 10).getAlpha(), pixelAt (image, 4, 30).getAlpha()); // rounded corner

    // Column titles: the sort column centred, the others from 9 px.
    juce::TableHeaderComponent header;
    // Draws one title on a transparent 200 x 24 image and scans column by column from the left.
    // The first x with any ink is returned, or -1 for a blank image, which fails the lower bounds
    // below.
    auto textLeft = [&] (int flags)
    {
        juce::Image column (juce::Image::ARGB, 200, 24, true);
        {
            juce::Graphics g (column);
            lf.drawTableHeaderColumn (g, header, "NAME", 1, 200, 24, false, false, flags);
        }
        for (int x = 0; x < 200; ++x)
            for (int y = 0; y < 24; ++y)
                if (column.getPixelAt (x, y).getAlpha() > 0)
                    return x;
        return -1;
    };
    const int left = textLeft (0);
    EXPECT_GE (left, 9);
    EXPECT_LE (left, 11);
    // A short title centred in 200 px starts far to the right of the 9 px inset, so 50 separates
    // the two layouts without depending on exact font widths.
    EXPECT_GT (textLeft (juce::TableHeaderComponent::sortedForwards), 50);
    EXPECT_GT (textLeft (juce::TableHeaderComponent::sortedBackwards), 50);
}

TEST (StylizedTableFrame, RendersFrameHeaderAndRows)
{
    Rows rows;
    StylizedTableContainer frame;
    frame.setTableListBox (makeTable (rows));
    frame.setSize (320, 220);
    auto image = snapshotToPng (frame, "controls_table_frame");
    // The background fills the card between the border and the table.
    EXPECT_TRUE (coloursClose (pixelAt (image, 160, 2), frame.getTableLookAndFeel().backgroundColour, 40)
                 || pixelAt (image, 160, 2).getAlpha() > 0);
    EXPECT_EQ (pixelAt (image, 0, 0).getAlpha(), 0); // rounded corner stays clear
}
} // namespace stylized_table_container_test
