/*
 * Feeds two animated background styles with made-up live data and checks what they derive from it.
 * The spectrum style drains a ring buffer in its timer callback, and its band targets are read
 * after a recorded paint; the level style takes meter readings from a callback and eases them into
 * glow values. The tests call timerCallback and takeMeterLevels by hand, so each step happens at a
 * known point. Test and style share the ring, so its unread count shows what a tick consumed.
 */
#include "BackgroundTestSupport.h"

#include "processor/rings/SharedFFTBuffer.h"
#include "ui/backgrounds/HexagonalGridBackground.h"
#include "ui/backgrounds/NoiseGrainBackground.h"
#include "ui/constants/TemplateConstantsV2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace live_data_styles_test
{
using namespace mendora::test::ui;
using namespace background_test;
using Ring = SharedVisualization::SharedFFTBuffer;

// The caller keeps sampleIndex between calls, so consecutive blocks join without a phase jump,
// which would smear the tone over other bins.
void writeSine (Ring& ring, double frequency, float amplitude, int frames, int& sampleIndex)
{
    for (int i = 0; i < frames; ++i, ++sampleIndex)
    {
        const auto v = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * sampleIndex / 44100.0);
        ring.write ({ v, v });
    }
}

TEST (SpectrumGrain, ASinePutsItsBandAtTheTopAndSilenceSlowsTheTimer)
{
    Ring ring;
    NoiseGrainBackgroundLabs style (false);
    TestWindow window (style, 800, 300); // a style off screen does not tick
    style.setSpectrumSource (&ring);
    const auto bandCount = NoiseGrainBackgroundLabs::bandCountForWidth (800.0f);
    EXPECT_EQ (bandCount, 26);

    int sampleIndex = 0;
    // 40 ticks of 512 frames are 20480 samples, about 0.46 s at 44100 Hz, which gives the smoothed
    // levels time to rise.
    for (int tick = 0; tick < 40; ++tick)
    {
        writeSine (ring, 1000.0, 0.5f, 512, sampleIndex);
        style.timerCallback();
    }
    EXPECT_TRUE (style.isSpectrumReady());
    EXPECT_EQ (style.getTimerIntervalMs(), 100);
    EXPECT_GT (style.getSmoothedBinDb (23), -10.0f);

    // The loudest band is the one holding 1 kHz (bins 23 and 24 share it), at 0.8; the rest
    // are well below.
    (void) recordPaint (style);
    int loud = 0;
    for (int b = 1; b < bandCount; ++b)
        if (style.getBandTarget (b) > style.getBandTarget (loud))
            loud = b;
    EXPECT_FLOAT_EQ (style.getBandTarget (loud), 0.8f);
    const auto [low, high] = NoiseGrainBackgroundLabs::binRangeOfBand (loud, bandCount);
    // An overlap test, not containment: a band of bins 24 to 26 passes, one of 25 to 27 fails.
    EXPECT_TRUE (low <= 24 && high >= 23) << low << " " << high;
    for (int b = 0; b < bandCount; ++b)
    {
        // Two neighbours on either side are exempt, since a tone between bins leaks into them.
        if (std::abs (b - loud) > 2)
        {
            EXPECT_LT (style.getBandTarget (b), 0.4f) << b;
        }
    }

    // Silence: every bin decays at the release rate until all are quiet, then 500 ms.
    for (int tick = 0; tick < 80 && style.getTimerIntervalMs() == 100; ++tick)
    {
        // Zeros are still written on each tick, so this is a fed but silent source, not a missing
        // one. The loop stops at the first change of interval; if 80 ticks are not enough, the
        // check below fails.
        writeSine (ring, 0.0, 0.0f, 512, sampleIndex);
        style.timerCallback();
    }
    EXPECT_EQ (style.getTimerIntervalMs(), 500);
    (void) recordPaint (style);
    EXPECT_FLOAT_EQ (style.getBandTarget (loud), 0.0f);
}

TEST (SpectrumGrain, WithoutASourceItIdlesAtTheSlowRateWithOutlinedCells)
{
    NoiseGrainBackgroundLabs style (false);
    TestWindow window (style, 20, 300); // narrower than one column: one band, mirrored onto itself
    style.timerCallback();
    EXPECT_EQ (style.getTimerIntervalMs(), 500);
    EXPECT_EQ (style.getAnimationTimerInterval(), 500);
    (void) recordPaint (style);
    // With no source the target rests at 0.01, unlike the 0 that a silent source gives.
    EXPECT_FLOAT_EQ (style.getBandTarget (0), 0.01f);
    EXPECT_EQ (NoiseGrainBackgroundLabs::bandCountForWidth (20.0f), 1);
    EXPECT_EQ (NoiseGrainBackgroundLabs::bandCountForWidth (4000.0f), 64);
}

TEST (SpectrumGrain, ATornSlotEndsTheDrainAndIsReadAgainNextTick)
{
    Ring ring;
    NoiseGrainBackgroundLabs style (false);
    TestWindow window (style, 200, 100);
    style.setSpectrumSource (&ring);
    int sampleIndex = 0;
    writeSine (ring, 440.0, 0.5f, 100, sampleIndex);

    // The writer is half-way through slot 40: its sequence word is odd.
    auto& sequence = ring.slots[40].sequence;
    // The drain must take the 40 frames before this slot and stop there, leaving 100 - 40 = 60
    // unread, rather than skip the slot and go on.
    const auto even = sequence.load();
    sequence.store (even + 1);
    style.timerCallback();
    EXPECT_EQ (ring.getNumAvailable (Ring::Background), 60);

    // Even again, as after a finished write, so the next tick takes the remaining 60.
    sequence.store (even + 2);
    style.timerCallback();
    EXPECT_EQ (ring.getNumAvailable (Ring::Background), 0);
}

TEST (SpectrumGrain, PausedStylesNeitherReadNorRepaint)
{
    Ring ring;
    NoiseGrainBackgroundLabs style (false);
    TestWindow window (style, 200, 100);
    style.setSpectrumSource (&ring);
    int sampleIndex = 0;
    writeSine (ring, 440.0, 0.5f, 300, sampleIndex);
    style.pauseAnimation();
    style.timerCallback();
    EXPECT_EQ (ring.getNumAvailable (Ring::Background), 300);
}

TEST (LevelHexagons, InputLevelSetsTheFlareStrengthOnceEased)
{
    // The level glow fits a straight line from 0.1 at -20 dB to 0.4 at -6 dB, held flat outside:
    // -13 dB is half-way, 0.1 + 0.5 * 0.3 = 0.25. The reduction values stop growing at 12 dB.
    const struct
    {
        float inputDb, reductionDb, levelGlow, reductionGlow, reductionAmount;
    } cases[] = {
        { -40.0f, 0.0f, 0.1f, 0.0f, 0.0f },
        { -20.0f, 0.0f, 0.1f, 0.0f, 0.0f },
        { -13.0f, 6.0f, 0.25f, 0.2f, 0.5f },
        { -6.0f, 12.0f, 0.4f, 0.3f, 1.0f },
        { 0.0f, 30.0f, 0.4f, 0.3f, 1.0f },
    };

    for (auto c : cases)
    {
        // A new style for each case, so no eased value carries over from the one before.
        HexagonalGridBackgroundLabs style (true);
        style.setLevelSource ([c] (BackgroundMeterLevels& levels)
        {
            // The channels differ so that the mean is what counts: -14 and -12 dB must act as -13.
            // Taking the louder one would give about 0.271 instead of 0.25.
            levels.inputRmsLeftDb = c.inputDb - 1.0f;
            levels.inputRmsRightDb = c.inputDb + 1.0f;
            levels.reductionPeakADb = levels.reductionPeakBDb = c.reductionDb;
            return true;
        });
        for (int frame = 0; frame < 300; ++frame)
            style.takeMeterLevels();

        EXPECT_NEAR (style.getLevelGlow(), c.levelGlow, 1e-3f) << c.inputDb;
        EXPECT_NEAR (style.getReductionGlow(), c.reductionGlow, 1e-3f) << c.reductionDb;
        EXPECT_NEAR (style.getReductionAmount(), c.reductionAmount, 1e-3f) << c.reductionDb;
    }
}

TEST (LevelHexagons, WithoutPublishedLevelsNothingFlares)
{
    HexagonalGridBackgroundLabs unfed (true);
    unfed.setSize (300, 200);
    (void) recordPaint (unfed);
    EXPECT_FLOAT_EQ (unfed.getLevelGlow(), 0.0f);

    HexagonalGridBackgroundLabs notReady (true);
    notReady.setLevelSource ([] (BackgroundMeterLevels&) { return false; });
    notReady.takeMeterLevels();
    EXPECT_FLOAT_EQ (notReady.getLevelGlow(), 0.0f);

    // Readings that are not numbers leave the eased values alone.
    HexagonalGridBackgroundLabs broken (true);
    broken.setLevelSource ([] (BackgroundMeterLevels& levels)
    {
        // One NaN let into the easing would stay, because arithmetic on NaN yields NaN again.
        levels.inputRmsLeftDb = std::numeric_limits<float>::quiet_NaN();
        return true;
    });
    broken.takeMeterLevels();
    EXPECT_FLOAT_EQ (broken.getSmoothedInputDb(), -100.0f);
    EXPECT_FLOAT_EQ (broken.getLevelGlow(), 0.0f);
}

TEST (LevelHexagons, FedStylesDrawFlaresInTheThemeMagenta)
{
    // The alpha is forced to 255 before comparing, so a faint flare counts like a strong one.
    // isGradient is tested first because a plain colour fill has no gradient to look into.
    auto countFlares = [] (HexagonalGridBackgroundLabs& style)
    {
        const auto frame = recordPaint (style);
        int flares = 0;
        for (auto& f : frame.fills)
            if (f.fill.isGradient() && f.fill.gradient->isRadial
                && f.fill.gradient->getColour (0).withAlpha ((juce::uint8) 255) == TemplateConstantsV2::CorePalette::PURPLE_MAGENTA)
                ++flares;
        return flares;
    };

    HexagonalGridBackgroundLabs quiet (true), loud (true);
    quiet.setSize (600, 400);
    loud.setSize (600, 400);
    loud.setLevelSource ([] (BackgroundMeterLevels& levels)
    {
        levels.inputRmsLeftDb = levels.inputRmsRightDb = -3.0f;
        return true;
    });
    EXPECT_EQ (countFlares (quiet), 0);
    EXPECT_GT (countFlares (loud), 0);
}
} // namespace live_data_styles_test
