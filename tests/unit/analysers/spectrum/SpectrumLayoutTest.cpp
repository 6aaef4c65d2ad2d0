#include "ui/analysers/spectrum/SpectrumLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace spectrum_layout_test
{
using juce::Rectangle;

TEST (SpectrumLayout, ViewAtDefaultAndLargeSizes)
{
    const auto small = SpectrumLayout::viewGeometry (340, 250);
    EXPECT_FLOAT_EQ (small.scale, 1.0f);
    EXPECT_EQ (small.dropDown, Rectangle<int> (39, 6, 22, 22));
    const Rectangle<int> smallButtons[] = { { 67, 6, 44, 22 }, { 117, 6, 22, 22 }, { 145, 6, 22, 22 }, { 196, 6, 44, 22 }, { 246, 6, 44, 22 } };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (small.buttons[(size_t) i], smallButtons[i]) << i;
    EXPECT_EQ (small.titleArea.getWidth(), 5);
    EXPECT_EQ (small.plot, Rectangle<float> (50.0f, 38.0f, 240.0f, 182.0f));
    EXPECT_FLOAT_EQ (small.cornerRadius, 4.0f);
    EXPECT_FLOAT_EQ (small.labelFontHeight, 9.5f);

    const auto large = SpectrumLayout::viewGeometry (532, 400);
    EXPECT_FLOAT_EQ (large.scale, 1.5f);
    EXPECT_EQ (large.rowHeight, 28);
    EXPECT_EQ (large.dropDown, Rectangle<int> (36, 9, 28, 28));
    const Rectangle<int> largeButtons[] = { { 72, 9, 56, 28 }, { 136, 9, 28, 28 }, { 172, 9, 28, 28 }, { 362, 9, 56, 28 }, { 426, 9, 56, 28 } };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (large.buttons[(size_t) i], largeButtons[i]) << i;
    EXPECT_FLOAT_EQ (large.buttonFontHeight, 13.0f);
    EXPECT_EQ (large.titleArea, Rectangle<int> (212, 9, 138, 28));
    EXPECT_EQ (large.plot, Rectangle<float> (50.0f, 51.0f, 432.0f, 319.0f));
    EXPECT_FLOAT_EQ (large.cornerRadius, 6.0f);
    EXPECT_FLOAT_EQ (large.labelFontHeight, 10.75f);

    // Nothing to draw at 100 px or narrower, nor without height; degenerate sizes stay defined.
    for (auto [w, h] : { std::pair (100, 250), std::pair (340, 60), std::pair (0, 0), std::pair (-5, -5) })
    {
        const auto g = SpectrumLayout::viewGeometry (w, h);
        EXPECT_TRUE (g.plot.getWidth() <= 0.0f || g.plot.getHeight() <= 0.0f) << w << "x" << h;
    }
}

// At every width from 200 (below the correction strip's narrowest: 211 wide in the
// smallest editor, 271 at the default size) up to its widest, the range drop-down and the
// five channel buttons lie apart, inside the view and clear of the settings button (and above
// the plot, unless the view is too low to spare a second row): none can lie under another and
// take its clicks.
TEST (SpectrumLayout, ChannelButtonsNeverOverlapAtAnyWidth)
{
    for (const auto height : { 110, 245, 291, 511, 1771 })
    {
        for (int width = 200; width <= 2000; ++width)
        {
            const auto g = SpectrumLayout::viewGeometry (width, height);
            const auto settings = SpectrumLayout::overlayGeometry (width, height).settingsButton;
            std::vector<Rectangle<int>> controls { g.dropDown };
            controls.insert (controls.end(), g.buttons.begin(), g.buttons.end());
            for (size_t i = 0; i < controls.size(); ++i)
            {
                const auto& c = controls[i];
                ASSERT_TRUE (c.getX() >= 0 && c.getRight() <= width) << width << "x" << height << " control " << i;
                ASSERT_FALSE (c.intersects (settings)) << width << "x" << height << " control " << i;
                if (height >= 245)
                {
                    ASSERT_LE ((float) c.getBottom(), g.plot.getY()) << width << "x" << height << " control " << i;
                }
                for (size_t j = i + 1; j < controls.size(); ++j)
                    ASSERT_FALSE (c.intersects (controls[j])) << width << "x" << height << " controls " << i << " and " << j;
            }
        }
    }

    // The strip at the default editor size keeps one row with MID and SIDES after R; in the
    // smallest editor's widened strip they take a second row.
    const auto strip = SpectrumLayout::viewGeometry (271, 245);
    EXPECT_EQ (strip.buttons[3].getY(), strip.buttons[2].getY());
    EXPECT_GT (strip.buttons[3].getX(), strip.buttons[2].getRight());
    EXPECT_EQ (strip.plot.getY(), 35.0f) << "one row: the plot keeps its place";
    const auto narrowest = SpectrumLayout::viewGeometry (211, 291);
    EXPECT_GT (narrowest.buttons[3].getY(), narrowest.buttons[2].getBottom());
    EXPECT_EQ (narrowest.buttons[4].getY(), narrowest.buttons[3].getY());
}

TEST (SpectrumLayout, AxesMapFrequencyAndLevel)
{
    const Rectangle<float> plot (50.0f, 38.0f, 240.0f, 182.0f);
    EXPECT_FLOAT_EQ (SpectrumLayout::frequencyToX (20.0f, plot), 50.0f);
    EXPECT_FLOAT_EQ (SpectrumLayout::frequencyToX (20000.0f, plot), 290.0f);
    EXPECT_NEAR (SpectrumLayout::frequencyToX (632.45f, plot), 170.0f, 0.01f);
    EXPECT_FLOAT_EQ (SpectrumLayout::levelToY (0.0f, plot, -100.0f), 38.0f);
    EXPECT_FLOAT_EQ (SpectrumLayout::levelToY (-100.0f, plot, -100.0f), 220.0f);
    EXPECT_FLOAT_EQ (SpectrumLayout::levelToY (-10.0f, plot, -20.0f), 129.0f);
}

TEST (SpectrumLayout, ColumnsKeepTheHighestPointTheyCover)
{
    std::vector<float> levels (1024, -100.0f);
    levels[517] = -3.0f; // a one-point peak
    std::vector<float> columns;
    SpectrumLayout::columnMaxima (levels, 240.0f, columns);
    ASSERT_EQ (columns.size(), 241u);
    EXPECT_EQ (*std::max_element (columns.begin(), columns.end()), -3.0f);

    // Wider than the curve: one column per point.
    SpectrumLayout::columnMaxima (levels, 4000.0f, columns);
    EXPECT_EQ (columns, levels);

    SpectrumLayout::columnMaxima ({}, 100.0f, columns);
    EXPECT_TRUE (columns.empty());
}

TEST (SpectrumLayout, SettingsOverlayAtLargeSize)
{
    const auto o = SpectrumLayout::overlayGeometry (532, 400);
    EXPECT_EQ (o.settingsButton, Rectangle<int> (490, 8, 30, 30));
    EXPECT_EQ (o.panel, Rectangle<int> (248, 16, 268, 368));
    EXPECT_EQ (o.closeButton, Rectangle<int> (480, 28, 24, 24));
    const int columns[] = { 260, 344, 428, 260, 344 };
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (o.captions[(size_t) i].getX(), columns[i]);
        EXPECT_EQ (o.captions[(size_t) i].getWidth(), 74);
        EXPECT_EQ (o.captions[(size_t) i].getHeight(), 18);
        EXPECT_EQ (o.dropDowns[(size_t) i].getHeight(), 28);
        EXPECT_EQ (o.captions[(size_t) i].getY(), i < 3 ? 60 : 116);
        EXPECT_EQ (o.dropDowns[(size_t) i].getY(), i < 3 ? 78 : 134);
    }

    // Tiny containers give empty but well-formed areas.
    for (auto [w, h] : { std::pair (0, 0), std::pair (20, 30), std::pair (340, 40) })
    {
        const auto t = SpectrumLayout::overlayGeometry (w, h);
        EXPECT_GE (t.panel.getWidth(), 0);
        EXPECT_GE (t.panel.getHeight(), 0);
        for (const auto& d : t.dropDowns)
        {
            EXPECT_GE (d.getWidth(), 0);
            EXPECT_GE (d.getHeight(), 0);
        }
    }
}

// Where a view is small the axis labels would run into each other ("100200", "10k20k", dB
// steps on top of each other): the ones that would touch are dropped, both ends of each axis
// stay. Sizes: the default view, the spectrum tile among six at the default and at a
// 1440 x 870 editor, the correction panel's strip at both, smaller still, the smallest tile's
// content and a tile filling the largest editor.
struct LabelSizeCase
{
    int width, height;
};

class SpectrumAxisLabels : public ::testing::TestWithParam<LabelSizeCase>
{
};

TEST_P (SpectrumAxisLabels, NeverTouchAndKeepTheEnds)
{
    const auto [width, height] = GetParam();
    for (const float floorDb : { -20.0f, -40.0f, -60.0f, -80.0f, -100.0f })
    {
        const juce::Font font (SpectrumLayout::viewGeometry (width, height).labelFontHeight, juce::Font::bold);
        const auto labels = SpectrumLayout::axisLabels (width, height, floorDb, font);
        const auto has = [&labels] (const juce::String& text)
        { return std::any_of (labels.begin(), labels.end(), [&text] (const auto& l) { return l.text == text; }); };

        for (const auto* end : { "20", "20k", "0" })
            EXPECT_TRUE (has (end)) << end << " at " << width << "x" << height << ", floor " << floorDb;
        EXPECT_TRUE (has (juce::String ((int) floorDb))) << width << "x" << height;

        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j)
            {
                const auto a = AxisLabelThinning::inkOf (labels[i], font).expanded (AxisLabelThinning::horizontalGap / 2.0f, 0.0f);
                const auto b = AxisLabelThinning::inkOf (labels[j], font).expanded (AxisLabelThinning::horizontalGap / 2.0f, 0.0f);
                EXPECT_FALSE (a.intersects (b)) << labels[i].text << " and " << labels[j].text << " at " << width << "x" << height
                                                << ", floor " << floorDb;
            }
    }
}

// The level labels mark their grid lines: the end ones were pulled 8 px inside the plot, off
// their lines and up against "-20" and "-80" in a small tile.
TEST_P (SpectrumAxisLabels, LevelLabelsSitOnTheirGridLinesClearOfTheirNeighbours)
{
    const auto [width, height] = GetParam();
    const auto geometry = SpectrumLayout::viewGeometry (width, height);
    const juce::Font font (geometry.labelFontHeight, juce::Font::bold);
    for (const float floorDb : { -60.0f, -100.0f, -120.0f })
    {
        std::vector<juce::Rectangle<float>> levelInks;
        for (const auto& label : SpectrumLayout::axisLabels (width, height, floorDb, font))
        {
            if (label.text.endsWith ("k") || label.box.getX() > 10)
                continue; // a frequency label
            const auto line = (float) juce::roundToInt (SpectrumLayout::levelToY (label.text.getFloatValue(), geometry.plot, floorDb));
            const auto ink = AxisLabelThinning::inkOf (label, font);
            EXPECT_NEAR (ink.getCentreY(), line, 1.0f) << label.text << " at " << width << "x" << height << ", floor " << floorDb;
            for (const auto& other : levelInks)
                EXPECT_GE (std::abs (other.getCentreY() - ink.getCentreY()), font.getHeight())
                    << label.text << " at " << width << "x" << height << ", floor " << floorDb;
            levelInks.push_back (ink);
        }
        EXPECT_GE (levelInks.size(), 2u) << width << "x" << height;
    }
}

INSTANTIATE_TEST_SUITE_P (Sizes, SpectrumAxisLabels,
                          ::testing::Values (LabelSizeCase { 340, 250 }, LabelSizeCase { 450, 127 }, LabelSizeCase { 930, 158 },
                                             LabelSizeCase { 271, 245 }, LabelSizeCase { 751, 245 }, LabelSizeCase { 200, 110 },
                                             LabelSizeCase { 328, 150 }, LabelSizeCase { 2500, 1900 }));

TEST (SpectrumAxisLabels, TheStripDropsWhatRanTogether)
{
    // The strip at the default editor size used to draw "100200" and "10k20k".
    const juce::Font font (SpectrumLayout::viewGeometry (271, 245).labelFontHeight, juce::Font::bold);
    juce::StringArray texts;
    for (const auto& label : SpectrumLayout::axisLabels (271, 245, -100.0f, font))
        texts.add (label.text);
    EXPECT_TRUE (texts.contains ("100"));
    EXPECT_FALSE (texts.contains ("200"));
    EXPECT_FALSE (texts.contains ("10k")) << "the end 20k stays, its neighbour gives way";
    EXPECT_TRUE (texts.contains ("1k"));
    EXPECT_EQ (texts.joinIntoString (" "), juce::String ("20 50 100 500 1k 5k 20k 0 -20 -40 -60 -80 -100"));
}
} // namespace spectrum_layout_test
