// Every background style against a committed picture of it: 240 x 160, a fixed phase, the default
// theme and (for the styles that follow the theme) the light factory theme "10", plus the two
// live-data styles fed with fixed data. Faster drawing code must keep each picture within a small
// per-channel tolerance.
//
// Regeneration: run the test with MENDORA_UPDATE_GOLDEN_IMAGES=1 in the environment, for example
//   MENDORA_UPDATE_GOLDEN_IMAGES=1 xvfb-run -a ./tests/mendora_gui_tests --gtest_filter='BackgroundGolden*'
// It writes the PNG files into tests/data/backgrounds/ of the source tree (and still compares
// nothing); commit them with the change that alters the look on purpose.
#include "BackgroundTestSupport.h"

#include "processor/rings/SharedFFTBuffer.h"
#include "ui/backgrounds/AtmosphericBackground.h"
#include "ui/backgrounds/BackgroundStyleBase.h"
#include "ui/backgrounds/HexagonalGridBackground.h"
#include "ui/backgrounds/NoiseGrainBackground.h"
#include "ui/theme_editor/ColorPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace background_golden_image_test
{
using namespace mendora::test;
using namespace mendora::test::ui;
using namespace background_test;

constexpr int goldenWidth = 240;
constexpr int goldenHeight = 160;
constexpr float goldenPhase = 0.37f;

/** The largest difference of one premultiplied channel allowed between a picture and its golden
    file (the file's own round trip through PNG costs up to 1). */
constexpr int channelTolerance = 4;

/** On the anti-aliased rim of rounded corners the finished frame is clipped as a whole, where the
    pictures were drawn clipping every layer on its own: those few pixels may differ more. */
constexpr int roundedRimTolerance = 32;
constexpr float cornerRadius = 15.0f;

/** True for pixels within a pixel and a half of the arc of a rounded corner. */
bool onRoundedRim (juce::Point<int> pixel, int width, int height)
{
    const auto centre = pixel.toFloat() + juce::Point<float> (0.5f, 0.5f);
    const auto cx = juce::jlimit (cornerRadius, (float) width - cornerRadius, centre.x);
    const auto cy = juce::jlimit (cornerRadius, (float) height - cornerRadius, centre.y);
    if (cx == centre.x || cy == centre.y)
        return false;
    return std::abs (centre.getDistanceFrom ({ cx, cy }) - cornerRadius) < 1.5f;
}

/** Styles whose colours follow the theme: the classic procedural ones and the pictures. */
bool followsTheTheme (int index) { return index <= 10 || index >= 22; }

bool updatingGoldenFiles()
{
    const auto* flag = std::getenv ("MENDORA_UPDATE_GOLDEN_IMAGES");
    return flag != nullptr && juce::String (flag) == "1";
}

juce::File goldenFile (const juce::String& name)
{
    return testDataFolder().getChildFile ("backgrounds").getChildFile (name + ".png");
}

juce::String styleName (int index, const juce::String& theme)
{
    return "style_" + juce::String (index).paddedLeft ('0', 2) + "_" + theme;
}

struct Comparison
{
    int worstDifference = 0;
    int pixelsOverTolerance = 0;
    juce::Point<int> worstPixel;
};

Comparison compare (const juce::Image& actual, const juce::Image& expected, bool roundedCorners)
{
    Comparison result;
    const auto a = toArgb (actual), e = toArgb (expected);
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData de (e, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto* pa = da.getPixelPointer (x, y);
            const auto* pe = de.getPixelPointer (x, y);
            int worst = 0;
            for (int c = 0; c < 4; ++c)
                worst = juce::jmax (worst, std::abs ((int) pa[c] - (int) pe[c]));

            const auto allowed = roundedCorners && onRoundedRim ({ x, y }, a.getWidth(), a.getHeight()) ? roundedRimTolerance
                                                                                                          : channelTolerance;
            if (worst > allowed)
                ++result.pixelsOverTolerance;
            if (worst > result.worstDifference)
            {
                result.worstDifference = worst;
                result.worstPixel = { x, y };
            }
        }
    }
    return result;
}

/** Writes the picture as the golden file when regenerating; otherwise compares it with the file
    and leaves the picture (and a magnified difference) among the test artefacts on failure. */
void checkAgainstGolden (const juce::Image& picture, const juce::String& name, bool roundedCorners = false)
{
    SCOPED_TRACE (name.toStdString());
    ASSERT_TRUE (picture.isValid());
    const auto file = goldenFile (name);

    if (updatingGoldenFiles())
    {
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream stream (file);
        ASSERT_TRUE (stream.openedOk()) << file.getFullPathName();
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (toArgb (picture), stream));
        return;
    }

    const auto expected = juce::ImageFileFormat::loadFrom (file);
    ASSERT_TRUE (expected.isValid()) << "missing golden picture " << file.getFullPathName();
    ASSERT_EQ (expected.getWidth(), picture.getWidth());
    ASSERT_EQ (expected.getHeight(), picture.getHeight());

    const auto result = compare (picture, expected, roundedCorners);
    EXPECT_EQ (result.pixelsOverTolerance, 0) << "worst channel difference " << result.worstDifference << " at "
                                              << result.worstPixel.toString();
    if (result.pixelsOverTolerance > 0)
        savePng (picture, "golden_mismatch_" + name);
}

class BackgroundGoldenImageTest : public ::testing::Test
{
protected:
    ScopedSeeds defaultTheme { Theme::ThemeSeeds::defaults() };
};

TEST_F (BackgroundGoldenImageTest, EveryStyleKeepsItsPictureOnTheDefaultTheme)
{
    for (int index = 0; index < BackgroundStyles::numStyles; ++index)
        checkAgainstGolden (BackgroundStyles::renderFrame (index, goldenWidth, goldenHeight, goldenPhase), styleName (index, "default"));
}

TEST_F (BackgroundGoldenImageTest, ThemedStylesKeepTheirPictureOnALightTheme)
{
    ScopedSeeds lightTheme (ColorPanel::factoryTheme (9));
    for (int index = 0; index < BackgroundStyles::numStyles; ++index)
        if (followsTheTheme (index))
            checkAgainstGolden (BackgroundStyles::renderFrame (index, goldenWidth, goldenHeight, goldenPhase), styleName (index, "light"));
}

TEST_F (BackgroundGoldenImageTest, RoundedCornersKeepTheirPicture)
{
    for (int index : { 0, 4, 9, 10 })
    {
        auto style = makeStyle (index, goldenWidth, goldenHeight);
        if (auto* base = dynamic_cast<BackgroundStyleBase*> (style.get()))
        {
            base->roundedClipEnabled = true;
            base->cornerRadius = cornerRadius;
            base->setPhase (goldenPhase);
        }
        else if (auto* orbs = dynamic_cast<AtmosphericBackgroundCore*> (style.get()))
        {
            orbs->roundedClipEnabled = true;
            orbs->cornerRadius = cornerRadius;
            orbs->setPhase (goldenPhase);
        }
        checkAgainstGolden (paintInto (*style), styleName (index, "rounded"), true);
    }
}

TEST_F (BackgroundGoldenImageTest, LiveDataStylesKeepTheirPictureWhenFed)
{
    // The level hexagons with a loud input and some gain reduction: the cells near the foci
    // flare (at phase 0 the brightest focus sits on a cell).
    {
        HexagonalGridBackgroundLabs hexagons (true);
        hexagons.setSize (goldenWidth, goldenHeight);
        hexagons.setLevelSource ([] (BackgroundMeterLevels& levels)
        {
            levels.inputRmsLeftDb = levels.inputRmsRightDb = -6.0f;
            levels.reductionPeakADb = levels.reductionPeakBDb = 6.0f;
            return true;
        });
        for (int frame = 0; frame < 12; ++frame)
            hexagons.takeMeterLevels();
        checkAgainstGolden (paintInto (hexagons), styleName (18, "fed"));
    }

    // The spectrum grain after a second of a 1 kHz sine: lit cells in the sine's column.
    {
        SharedVisualization::SharedFFTBuffer ring;
        NoiseGrainBackgroundLabs grain (false);
        TestWindow window (grain, goldenWidth * 2, goldenHeight); // it reads the ring only on screen
        grain.setSpectrumSource (&ring);
        int sampleIndex = 0;
        for (int tick = 0; tick < 40; ++tick)
        {
            for (int i = 0; i < 512; ++i, ++sampleIndex)
            {
                const auto v = 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * sampleIndex / 44100.0);
                ring.write ({ v, v });
            }
            grain.timerCallback();
        }
        grain.pauseAnimation();
        // The bands ease toward their targets a step per frame composed: a few frames settle
        // them (frames of other phases, as the timer would bring).
        for (int frame = 0; frame < 8; ++frame)
        {
            grain.setPhase (goldenPhase - 0.001f * (float) (8 - frame));
            (void) paintInto (grain);
        }
        grain.setPhase (goldenPhase);
        checkAgainstGolden (paintInto (grain), styleName (21, "fed"));
    }
}
} // namespace background_golden_image_test
