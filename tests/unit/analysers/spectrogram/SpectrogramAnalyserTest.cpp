/*
 * Feeds samples to the spectrogram analyser, directly through pushSample or from a shared ring
 * through processAvailableSamples, and checks the decibel rows that come out. While analysis is
 * enabled, samples collect in an input window, and each full hop, three quarters of the FFT size,
 * adds one row to a circular history. The smoothed spectra carry over from frame to frame, so
 * tests of levels push many hops before they look. Settings are made before the samples they
 * should affect, because stored rows are not recalculated. The ring tests also follow the read
 * cursors, which belong to the ring and not to the analyser.
 */
#include <gtest/gtest.h>

#include "SpectrogramTestSignals.h"
#include "support/TestSupport.h"
#include "ui/analysers/spectrogram/SpectrogramAnalyser.h"

#include <cmath>
#include <memory>

namespace spectrogram_analyser_test
{
using SharedVisualization::SharedFFTBuffer;
using namespace mendora::test::spectrogram;

// The reader identities as plain ints, passed to the drain calls; the panel's also indexes the
// ring's readIndex.
constexpr int spectrogramPanelReader = SharedFFTBuffer::SpectrogramPanel;
constexpr int spectrogramWindowReader = SharedFFTBuffer::SpectrogramWindow;

// Each test or case gets its own ring, so no cursor position or unread sample carries over.
std::unique_ptr<SharedFFTBuffer> makeSpectrogramRing()
{
    return std::make_unique<SharedFFTBuffer>();
}

// Silence is enough wherever rows are counted, since a row depends on the number of samples and
// not on their level. A count above 8191 would be more than the ring can show to a reader.
void writeSpectrogramSilence (SharedFFTBuffer& ring, int count)
{
    for (int i = 0; i < count; ++i)
        ring.write ({ 0.0f, 0.0f });
}

// An empty row gives 0, because max_element would return the end iterator, which must not be
// dereferenced.
float spectrogramRowMaximum (const std::vector<float>& row)
{
    return row.empty() ? 0.0f : *std::max_element (row.begin(), row.end());
}

// An empty row gives 0 here too, so an equality check against a negative floor fails on it instead
// of passing.
float spectrogramRowMinimum (const std::vector<float>& row)
{
    return row.empty() ? 0.0f : *std::min_element (row.begin(), row.end());
}

// The write index names the next row to fill. Adding the capacity before the modulo keeps the step
// back from going negative: index 0 leads to row 1079. Before the first frame this returns a row
// that still holds its starting values.
std::vector<float> newestSpectrogramRow (const SpectrogramAnalyser& analyser)
{
    const int index = (analyser.getHistoryWriteIndex() - 1 + SpectrogramAnalyser::historyCapacity) % SpectrogramAnalyser::historyCapacity;
    return analyser.getHistoryRow (index);
}

//==============================================================================
TEST (SpectrogramAnalyser, StartsWithTheDocumentedState)
{
    // The numbers depend on each other: order 10 gives 2^10 = 1024 points, half of them are
    // displayed, and the hop is 1024 * 3 / 4 = 768.
    SpectrogramAnalyser a;
    EXPECT_EQ (a.getFftOrder(), 10);
    EXPECT_EQ (a.getFftSize(), 1024);
    EXPECT_EQ (a.getDisplayPointCount(), 512);
    EXPECT_EQ (a.getHopSize(), 768);
    EXPECT_EQ (a.getWindowType(), 2);
    EXPECT_EQ (a.getSampleRate(), 44100.0);
    EXPECT_EQ (a.getChannelMode(), 0);
    EXPECT_TRUE (a.isAnalysisEnabled());
    EXPECT_FALSE (a.anyChannelHasData());
    EXPECT_EQ (a.getHistoryFilledCount(), 0);
    EXPECT_EQ (a.getHistoryRow (0).size(), 512u);
    // The history rows have their full size from the start, so the last one, 1079, can be read
    // before anything is analysed and holds the floor.
    EXPECT_EQ (spectrogramRowMinimum (a.getHistoryRow (1079)), -100.0f);
    EXPECT_EQ (spectrogramRowMaximum (a.getSmoothedSpectrum (4)), -100.0f);
}

// The per-frame weights of the listed times, 1 - exp(-1 / (60 T)), to single precision.
TEST (SpectrogramAnalyser, TimeConstantsBecomeSinglePrecisionCoefficients)
{
    // Worked for 0.3 s: 60 * 0.3 = 18 frames, and 1 - exp(-1 / 18) = 0.05404.
    const struct
    {
        float seconds;
        float coefficient;
    } cases[] = { { 0.01f, 0.81112444f }, { 0.02f, 0.5654018f }, { 0.05f, 0.28346872f }, { 0.1f, 0.15351826f },
                  { 0.15f, 0.10516071f }, { 0.2f, 0.07995558f }, { 0.25f, 0.064493f },   { 0.3f, 0.05404055f },
                  { 0.35f, 0.046503067f }, { 0.4f, 0.040810525f }, { 0.45f, 0.03635955f }, { 0.5f, 0.032783926f },
                  { 0.7f, 0.023528337f }, { 0.9f, 0.018348098f }, { 1.0f, 0.016528547f } };

    SpectrogramAnalyser a;
    for (const auto& c : cases)
    {
        a.setAveragingTime (c.seconds);
        a.setReleaseTime (c.seconds);
        EXPECT_NEAR (a.getAveragingCoefficient(), c.coefficient, 1.0e-7f) << c.seconds;
        // Exact equality holds because both settings turn the same time into a weight in the same
        // way.
        EXPECT_EQ (a.getReleaseCoefficient(), a.getAveragingCoefficient());
        EXPECT_EQ (a.getAveragingTime(), c.seconds);
    }

    // Matched against the table, the defaults are 0.3 s for averaging, 0.01 s for attack and 0.05
    // s for release.
    SpectrogramAnalyser fresh;
    EXPECT_NEAR (fresh.getAveragingCoefficient(), 0.05404055f, 1.0e-7f);
    EXPECT_NEAR (fresh.getAttackCoefficient(), 0.8111244f, 1.0e-7f);
    EXPECT_NEAR (fresh.getReleaseCoefficient(), 0.28346872f, 1.0e-7f);

    // Put into the formula, a negative time gives a negative weight, infinity a weight of 0 that
    // would freeze the spectrum, and NaN would spread into the results.
    for (float bad : { 0.0f, -0.3f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        a.setAveragingTime (bad);
        a.setReleaseTime (bad);
    }
    // 1.0 is the last time set by the loop over the table, so it is what the rejected values have
    // to leave behind.
    EXPECT_EQ (a.getAveragingTime(), 1.0f);
    EXPECT_EQ (a.getReleaseTime(), 1.0f);
}

//==============================================================================
// Rows appear once a hop of samples has arrived, however the drains split the samples.
TEST (SpectrogramAnalyser, RowsFollowTheHopWhateverTheDrainSplit)
{
    {
        auto ring = makeSpectrogramRing();
        SpectrogramAnalyser a;
        EXPECT_EQ (a.processAvailableSamples (*ring, spectrogramPanelReader), 0);
        EXPECT_EQ (a.getHistoryFilledCount(), 0);

        // One sample short of a hop: everything is taken from the ring and waits in the input
        // window, but no row appears yet.
        writeSpectrogramSilence (*ring, 767);
        EXPECT_EQ (a.processAvailableSamples (*ring, spectrogramPanelReader), 767);
        EXPECT_EQ (a.getHistoryFilledCount(), 0);
        EXPECT_EQ (a.getInputFill(), 767);

        // The 768th sample completes the hop. The fill count returns to 0 and the row is counted
        // even though the signal is silent.
        writeSpectrogramSilence (*ring, 1);
        EXPECT_EQ (a.processAvailableSamples (*ring, spectrogramPanelReader), 1);
        EXPECT_EQ (a.getHistoryFilledCount(), 1);
        EXPECT_EQ (a.getInputFill(), 0);
        EXPECT_TRUE (a.anyChannelHasData());
    }

    // Each split adds up to 1536, exactly two hops. The pieces end just before, on and just after
    // a hop boundary, where an error of one sample would change the row count.
    const std::vector<std::vector<int>> splits { { 1536 }, { 1, 1535 }, { 767, 769 }, { 768, 768 }, { 1535, 1 }, { 500, 500, 536 } };

    for (const auto& split : splits)
    {
        auto ring = makeSpectrogramRing();
        SpectrogramAnalyser a;
        for (int part : split)
        {
            writeSpectrogramSilence (*ring, part);
            a.processAvailableSamples (*ring, spectrogramPanelReader);
        }
        EXPECT_EQ (a.getHistoryFilledCount(), 2) << split.size() << " parts, first " << split.front();
        EXPECT_EQ (a.getHistoryWriteIndex(), 2);
    }
}

TEST (SpectrogramAnalyser, DisabledDrainTakesEverythingAndAnalysesNothing)
{
    auto ring = makeSpectrogramRing();
    SpectrogramAnalyser a;
    // A disabled analyser still has to move its cursor. Otherwise old samples would pile up and be
    // analysed when it is enabled again.
    a.setEnabled (false);

    writeSpectrogramSilence (*ring, 5000);
    EXPECT_EQ (a.processAvailableSamples (*ring, spectrogramPanelReader), 5000);
    EXPECT_EQ (ring->getNumAvailable (spectrogramPanelReader), 0);
    EXPECT_EQ (a.getHistoryFilledCount(), 0);
    EXPECT_EQ (a.getInputFill(), 0);
    EXPECT_FALSE (a.anyChannelHasData());
}

// A slot caught in the middle of a write stops the drain on it; the next drain resumes there.
TEST (SpectrogramAnalyser, TornSlotStopsTheDrainUntilItIsComplete)
{
    auto ring = makeSpectrogramRing();
    SpectrogramAnalyser a;
    writeSpectrogramSilence (*ring, 1000);

    auto& slot = ring->slots[400];
    // The original sequence is kept so that the finished write can be imitated below: plus 1 is
    // odd and in progress, plus 2 is even and complete.
    const auto sequence = slot.sequence.load();
    slot.sequence.store (sequence + 1); // odd: being written

    // Slots 0 to 399 are read, and 400 samples are too few for a row.
    EXPECT_EQ (a.processAvailableSamples (*ring, spectrogramPanelReader), 400);
    EXPECT_EQ (ring->readIndex[(size_t) spectrogramPanelReader].load(), 400);
    // A second attempt meets the same slot and reads nothing; the samples behind it are not taken
    // out of order.
    EXPECT_EQ (a.processAvailableSamples (*ring, spectrogramPanelReader), 0);
    EXPECT_EQ (a.getHistoryFilledCount(), 0);

    slot.sequence.store (sequence + 2);
    // The remaining 600 bring the total to 1000, enough for one hop with 232 samples left over.
    EXPECT_EQ (a.processAvailableSamples (*ring, spectrogramPanelReader), 600);
    EXPECT_EQ (a.getHistoryFilledCount(), 1);
}

TEST (SpectrogramAnalyser, CursorWrapsAtTheEndOfTheRing)
{
    auto ring = makeSpectrogramRing();
    SpectrogramAnalyser a;

    writeSpectrogramSilence (*ring, 8000);
    EXPECT_EQ (a.processAvailableSamples (*ring, spectrogramPanelReader), 8000);
    // These samples run over the end of the 8192 slots, so the cursor finishes at 9000 - 8192 =
    // 808. The row count shows that the hop is not disturbed by the wrap: 9000 / 768 gives 11.
    writeSpectrogramSilence (*ring, 1000);
    EXPECT_EQ (a.processAvailableSamples (*ring, spectrogramPanelReader), 1000);
    EXPECT_EQ (ring->readIndex[(size_t) spectrogramPanelReader].load(), (9000 % 8192));
    EXPECT_EQ (a.getHistoryFilledCount(), 9000 / 768);

    // After a pause the drain has no cap: everything but the one slot a full ring cannot show.
    writeSpectrogramSilence (*ring, 8191);
    EXPECT_EQ (a.processAvailableSamples (*ring, spectrogramPanelReader), 8191);
}

// The window and the panel hosts have cursors of their own; two hosts on the panel's cursor
// share its samples between them.
TEST (SpectrogramAnalyser, ReadersOnOneCursorShareWhileCursorsStayIndependent)
{
    auto ring = makeSpectrogramRing();
    // Each host has its own input window, history and settings; what the two panel hosts share is
    // the cursor in the ring.
    SpectrogramAnalyser windowHost, tileHost, stripHost;

    writeSpectrogramSilence (*ring, 2000);
    EXPECT_EQ (windowHost.processAvailableSamples (*ring, spectrogramWindowReader), 2000);
    EXPECT_EQ (ring->getNumAvailable (spectrogramPanelReader), 2000);

    EXPECT_EQ (tileHost.processAvailableSamples (*ring, spectrogramPanelReader), 2000);
    writeSpectrogramSilence (*ring, 1000);
    // The strip drains first this time, so the tile finds nothing. On a shared cursor each sample
    // reaches one host, and each host analyses a stream with gaps.
    EXPECT_EQ (stripHost.processAvailableSamples (*ring, spectrogramPanelReader), 1000);
    EXPECT_EQ (tileHost.processAvailableSamples (*ring, spectrogramPanelReader), 0);
    EXPECT_EQ (windowHost.processAvailableSamples (*ring, spectrogramWindowReader), 1000);

    // Integer division gives 3, 2 and 1 rows. The remainder of each stays in that host's input
    // window.
    EXPECT_EQ (windowHost.getHistoryFilledCount(), 3000 / 768);
    EXPECT_EQ (tileHost.getHistoryFilledCount(), 2000 / 768);
    EXPECT_EQ (stripHost.getHistoryFilledCount(), 1000 / 768);

    EXPECT_EQ (windowHost.processAvailableSamples (*ring, 5), 0) << "a reader identity the ring does not have";
}

//==============================================================================
// A full-scale sine on a bin centre that is also a display point (20 Hz at a rate of 20 N)
// settles at the frame scale: -7.41 dB at 1024 points and -1.38 dB at 2048 with Hann.
TEST (SpectrogramAnalyser, BinCentreSineSettlesAtTheFrameScale)
{
    const struct
    {
        int order;
        float expectedDb;
    } sizes[] = { { 10, -7.41f }, { 11, -1.38f } };

    for (const auto& size : sizes)
        for (int mode : { 0, 1, 2 })
        {
            SpectrogramAnalyser a;
            // The size has to be set first, since the rate below is calculated from it.
            a.configureFft (size.order, 2);
            a.setChannelMode (mode);
            // For 1024 points the rate is 20480 Hz and a bin is 20 Hz wide, so the sine sits
            // exactly on bin 1. Display point 0 is also 20 Hz, which is why the first element of
            // the row is compared.
            const double rate = 20.0 * a.getFftSize();
            a.setSampleRate (rate);

            // The default averaging time lasts 18 frames, so after 160 the weight left on the
            // starting state is about exp(-160 / 18), or 0.00014.
            for (int n = 0; n < 160 * a.getHopSize(); ++n)
            {
                // Both channels get the same sine, so modes 0, 1 and 2 must settle at the same
                // level. The phase is calculated in double to keep it accurate over the long run.
                const auto s = (float) std::sin (2.0 * juce::MathConstants<double>::pi * 20.0 * n / rate);
                a.pushSample (s, s);
            }

            const float settled = newestSpectrogramRow (a)[0];
            EXPECT_NEAR (settled, size.expectedDb, 0.01f) << "order " << size.order << ", mode " << mode;
            // The frame scale is an amplitude factor, hence 20 * log10. Doubling the FFT size
            // doubles it, which is the 6.02 dB between the two expected values up to rounding.
            EXPECT_NEAR (settled, 20.0f * std::log10 (a.getFrameScale()), 0.01f);
        }
}

// The stored channel decides what a one-sided or a perfectly centred signal shows.
TEST (SpectrogramAnalyser, ChannelModeSelectsTheStoredDerivedChannel)
{
    const struct
    {
        int mode;
        bool rightOnly;
        float floor;
        bool silent;
    } cases[] = {
        { 1, true, -100.0f, true },  // left of a right-only signal
        { 2, true, -100.0f, false }, // right of it
        { 4, false, -100.0f, true }, // side of identical channels
        { 3, false, -100.0f, false }, // mid of them
        { 1, true, -60.0f, true },   // a higher floor is the silent value
    };

    for (const auto& c : cases)
    {
        SpectrogramAnalyser a;
        // Mode and floor are set before the first sample, so every row follows them.
        a.setChannelMode (c.mode);
        a.setDbFloor (c.floor);
        const auto signal = stereoNoise (768 * 8);

        // In the right-only cases the left input is exactly zero. In the others both inputs are
        // the same noise, so their difference is exactly zero and their mid is not.
        for (size_t n = 0; n < signal.left.size(); ++n)
            a.pushSample (c.rightOnly ? 0.0f : signal.left[n], signal.left[n]);

        const auto row = newestSpectrogramRow (a);
        if (c.silent)
        {
            // With the maximum and the minimum both equal to the floor, each point of the row is
            // at the floor.
            EXPECT_EQ (spectrogramRowMaximum (row), c.floor) << "mode " << c.mode;
            EXPECT_EQ (spectrogramRowMinimum (row), c.floor) << "mode " << c.mode;
        }
        else
            EXPECT_GT (spectrogramRowMaximum (row), -70.0f) << "mode " << c.mode;
    }
}

TEST (SpectrogramAnalyser, HistoryWrapsAfterItsCapacity)
{
    SpectrogramAnalyser a;
    // 1083 rows are produced for 1080 places. The filled count stops at the capacity, and the
    // write index goes round to 1083 - 1080 = 3.
    for (int n = 0; n < 768 * (SpectrogramAnalyser::historyCapacity + 3); ++n)
        a.pushSample (0.0f, 0.0f);

    EXPECT_EQ (a.getHistoryFilledCount(), 1080);
    EXPECT_EQ (a.getHistoryWriteIndex(), 3);

    std::vector<float> rows;
    int points = 0;
    // A request for more rows than are stored is cut to the filled count, and the width of a row
    // comes back in points. A negative request copies nothing.
    EXPECT_EQ (a.copyNewestRows (5000, rows, points), 1080);
    EXPECT_EQ (points, 512);
    EXPECT_EQ (a.copyNewestRows (-4, rows, points), 0);
}

// A higher floor applies to new rows only; older rows keep what they held.
TEST (SpectrogramAnalyser, FloorLimitsNewRowsOnly)
{
    SpectrogramAnalyser a;
    for (int n = 0; n < 768; ++n)
        a.pushSample (0.0f, 0.0f);
    // Row 0 is checked before the floor changes, so the later check can tell a kept row from a
    // rewritten one.
    ASSERT_EQ (spectrogramRowMinimum (a.getHistoryRow (0)), -100.0f);

    a.setDbFloor (-40.0f);
    const auto signal = stereoNoise (768 * 4);
    // The factor 0.001 lowers the noise by 60 dB, which brings the new rows down towards the
    // raised floor.
    for (size_t n = 0; n < signal.left.size(); ++n)
        a.pushSample (signal.left[n] * 1.0e-3f, signal.right[n] * 1.0e-3f);

    EXPECT_EQ (spectrogramRowMinimum (a.getHistoryRow (0)), -100.0f);
    // Four hops of noise follow the single silent one, so the new rows are 1 to 4.
    for (int row = 1; row <= 4; ++row)
    {
        EXPECT_GE (spectrogramRowMinimum (a.getHistoryRow (row)), -40.0f);
        EXPECT_LE (spectrogramRowMaximum (a.getHistoryRow (row)), 0.0f);
    }

    // NaN fails every ordered comparison, so as a floor it would make limiting meaningless. The
    // previous floor stays.
    a.setDbFloor (std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (a.getDbFloor(), -40.0f);
}

// Points at or above half the rate get nothing and fall back to the floor.
TEST (SpectrogramAnalyser, PointsAboveNyquistDecayToTheFloor)
{
    SpectrogramAnalyser a;
    // Half of this rate is 11025 Hz, well inside the displayed range, so the upper part of each
    // row has no bins to draw from.
    a.setSampleRate (22050.0);
    const auto signal = stereoNoise (768 * 40);
    for (size_t n = 0; n < signal.left.size(); ++n)
        a.pushSample (signal.left[n], signal.right[n]);

    const auto row = newestSpectrogramRow (a);
    int checked = 0;
    for (int l = 0; l < (int) row.size(); ++l)
    {
        // The points are spaced logarithmically from 20 Hz: point 256 is 20 * sqrt(1000), about
        // 632 Hz, and point 512 would be 20 kHz. Points between 10000 and 11025 Hz are not
        // checked, because they lie right beside the limit.
        const float hz = 20.0f * std::pow (1000.0f, (float) l / 512.0f);
        if (hz >= 11025.0f)
        {
            EXPECT_LT (row[(size_t) l], -99.0f) << hz;
            ++checked;
        }
        else if (hz < 10000.0f)
        {
            EXPECT_GT (row[(size_t) l], -80.0f) << hz;
        }
    }
    // Points 468 to 511 lie above the limit, 44 in all. The count makes sure the check above
    // really ran.
    EXPECT_GT (checked, 40);
}

// Zero, negative and non-finite rates leave the last valid rate in place.
TEST (SpectrogramAnalyser, InvalidSampleRatesAreIgnored)
{
    SpectrogramAnalyser a;
    for (double bad : { 0.0, -48000.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN() })
    {
        a.setSampleRate (bad);
        EXPECT_EQ (a.getSampleRate(), 44100.0);
    }

    // A rate other than the default shows that the last accepted value is kept, and not that 44100
    // is put back.
    a.setSampleRate (96000.0);
    a.setSampleRate (0.0);
    EXPECT_EQ (a.getSampleRate(), 96000.0);

    // Frames analysed after the ignored rates are finite.
    for (int n = 0; n < 768 * 3; ++n)
        a.pushSample (0.5f, -0.5f);
    for (float v : newestSpectrogramRow (a))
        ASSERT_TRUE (std::isfinite (v));
}

// Samples that are not numbers do not stick: they leave the window and the rows recover.
TEST (SpectrogramAnalyser, NonFiniteSamplesLeaveFiniteRows)
{
    SpectrogramAnalyser a;
    // The left channel is shown because the bad samples are pushed into the left input.
    a.setChannelMode (1);
    const auto signal = stereoNoise (768 * 30);
    // The third value is finite, but its square is far beyond the range of a float, so it tests
    // overflow during the analysis.
    const float poison[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -3.0e38f };

    // Samples 1000 to 1002 are replaced, after the first row at 768. The many hops that follow
    // give the spectrum time to recover.
    for (size_t n = 0; n < signal.left.size(); ++n)
        a.pushSample (n >= 1000 && n < 1003 ? poison[n - 1000] : signal.left[n], signal.right[n]);

    // All 30 rows are still in the history, so the ones calculated from the bad samples are
    // checked as well.
    for (int row = 0; row < a.getHistoryFilledCount(); ++row)
        for (float v : a.getHistoryRow (row))
            ASSERT_TRUE (std::isfinite (v) && v >= -100.0f && v <= 0.0f) << "row " << row;

    // The smoothed values feed the next frame, so a NaN kept there would return in each later row.
    // The carried state is therefore checked and not just the rows.
    for (float v : a.getSmoothedSpectrum (1))
        ASSERT_TRUE (std::isfinite (v));
    EXPECT_GT (spectrogramRowMaximum (newestSpectrogramRow (a)), -70.0f) << "the spectrum came back after the bad samples left the window";
}

//==============================================================================
TEST (SpectrogramAnalyser, ConfigureFftSwitchesSizeOnlyWhenTheOrderChanges)
{
    // A size depends on the clamped order: a request for 15 becomes 11, so 2048 points and a hop
    // of 1536.
    const struct
    {
        int fromOrder, order, window;
        int expectedSize, expectedHop, expectedWindow;
        bool resets;
    } cases[] = {
        { 10, 11, 2, 2048, 1536, 2, true },
        { 10, 10, 4, 1024, 768, 2, false }, // unchanged order: not even the window changes
        { 10, 15, 4, 2048, 1536, 4, true }, // order clamped to 11
        { 11, 3, 9, 1024, 768, 2, true },   // clamped to 10, unknown window gives Hann
        { 11, 10, -1, 1024, 768, 2, true },
        { 10, 11, 7, 2048, 1536, 7, true },
    };

    for (const auto& c : cases)
    {
        SpectrogramAnalyser a;
        a.configureFft (c.fromOrder, 2);
        // Three hops and 100 extra samples leave both the history and the input window in use, so
        // a reset shows in both counts.
        for (int n = 0; n < 3 * a.getHopSize() + 100; ++n)
            a.pushSample (0.25f, -0.25f);
        ASSERT_EQ (a.getHistoryFilledCount(), 3);

        // With an unchanged order the call does nothing at all, so a caller that wants a new
        // window at the same size has to use setWindowType as well.
        a.configureFft (c.order, c.window);
        EXPECT_EQ (a.getFftSize(), c.expectedSize);
        EXPECT_EQ (a.getDisplayPointCount(), c.expectedSize / 2);
        EXPECT_EQ (a.getHopSize(), c.expectedHop);
        EXPECT_EQ (a.getWindowType(), c.expectedWindow);
        EXPECT_EQ (a.getWindowTable().size(), (size_t) c.expectedSize);
        EXPECT_EQ (a.getHistoryFilledCount(), c.resets ? 0 : 3) << c.fromOrder << " -> " << c.order;
        EXPECT_EQ (a.getInputFill(), c.resets ? 0 : 100);
        // Rows, spectra and input windows must all take the new size together, since later frames
        // index them by it.
        EXPECT_EQ (a.getHistoryRow (0).size(), (size_t) c.expectedSize / 2);
        EXPECT_EQ (a.getSmoothedSpectrum (0).size(), (size_t) c.expectedSize / 2);
        EXPECT_EQ (a.getInputWindow (0).size(), (size_t) c.expectedSize);
    }
}

// A size change keeps the oldest samples of each window; the next frame comes a new hop later.
TEST (SpectrogramAnalyser, SizeChangeKeepsTheOldestSamples)
{
    SpectrogramAnalyser a;
    // Each left sample is its own index, so a sample that moved during the size change would show.
    for (int n = 0; n < 768 + 300; ++n)
        a.pushSample ((float) n, 0.0f);

    // Copied before the change, because configureFft resizes the analyser's own window.
    const auto before = a.getInputWindow (1);
    a.configureFft (11, 2);
    const auto after = a.getInputWindow (1);
    ASSERT_EQ (after.size(), 2048u);
    for (size_t i = 0; i < before.size(); ++i)
        ASSERT_EQ (after[i], before[i]);
    for (size_t i = before.size(); i < after.size(); ++i)
        ASSERT_EQ (after[i], 0.0f);

    // The 300 samples waiting before the change do not count towards the new hop. It takes 1535 +
    // 1 = 1536 fresh ones to make a row.
    for (int n = 0; n < 1535; ++n)
        a.pushSample (0.0f, 0.0f);
    EXPECT_EQ (a.getHistoryFilledCount(), 0);
    a.pushSample (0.0f, 0.0f);
    EXPECT_EQ (a.getHistoryFilledCount(), 1);
}

TEST (SpectrogramAnalyser, WindowTablesHaveAMeanOfOne)
{
    SpectrogramAnalyser a;
    for (int type = 0; type < SpectrogramAnalyser::windowTypeCount; ++type)
        for (int order : { 10, 11 })
        {
            a.configureFft (order, type);
            // The first pass asks for order 10, which the analyser already has, so configureFft
            // ignores the window type there and this call has to set it.
            a.setWindowType (type);
            const auto& table = a.getWindowTable();
            ASSERT_EQ (table.size(), (size_t) (1 << order));
            double sum = 0.0;
            for (auto w : table)
                sum += w;
            // A mean of one gives each window the same gain for a steady level, so changing the
            // type or the size does not shift it.
            EXPECT_NEAR (sum / (double) table.size(), 1.0, 1.0e-4) << "window " << type;
            // The window power is the plain sum of the squared weights, not their mean. It is
            // added up in double, as the tolerance is tight.
            EXPECT_NEAR (a.getWindowPower(), [&] { double p = 0; for (auto w : table) p += (double) w * w; return p; }(), 1.0e-6);
        }

    // An unknown type gives Hann, 2, instead of keeping the type left by the loop.
    a.setWindowType (12);
    EXPECT_EQ (a.getWindowType(), 2);
}

// Each change of state clears the analysis; asking for the current state changes nothing.
TEST (SpectrogramAnalyser, EnableTogglesClearTheHistory)
{
    SpectrogramAnalyser a;
    for (int n = 0; n < 768 * 2 + 5; ++n)
        a.pushSample (0.3f, 0.1f);

    // The return value tells whether the state changed. Here it did not, so the two rows and the
    // five waiting samples stay.
    EXPECT_FALSE (a.setEnabled (true));
    EXPECT_EQ (a.getHistoryFilledCount(), 2);
    EXPECT_EQ (a.getInputFill(), 5);

    // Off and on again ends in the starting state, but both calls count as changes, and old rows
    // do not join up with what comes after the pause.
    EXPECT_TRUE (a.setEnabled (false));
    EXPECT_TRUE (a.setEnabled (true));
    EXPECT_EQ (a.getHistoryFilledCount(), 0);
    EXPECT_EQ (a.getInputFill(), 0);
    EXPECT_EQ (spectrogramRowMaximum (a.getSmoothedSpectrum (0)), -100.0f);
    // The pushed samples were all positive, so a maximum of 0 shows that they are gone from the
    // window.
    EXPECT_EQ (spectrogramRowMaximum (a.getInputWindow (0)), 0.0f);
}

//==============================================================================
// Rows of a fixed noise signal against an independent numpy model of the analysis
// (tests/data/spectrogram/generate_golden.py).
TEST (SpectrogramAnalyser, MatchesTheReferenceRowsForAFixedNoiseSignal)
{
    const auto cases = readGoldenCases (mendora::test::testDataFolder().getChildFile ("spectrogram/spectrogram_golden.txt"));
    // An assertion, because an empty list would skip the loop below and the test would pass
    // without comparing anything.
    ASSERT_EQ (cases.size(), 3u) << "spectrogram_golden.txt is missing or unreadable";

    for (const auto& c : cases)
    {
        auto ring = makeSpectrogramRing();
        SpectrogramAnalyser a;
        a.configureFft (c.order, c.window);
        // Needed for cases of order 10, where configureFft sees no change and leaves the window as
        // it was.
        a.setWindowType (c.window);
        a.setSampleRate (c.rate);
        a.setChannelMode (c.mode);
        a.setAveragingTime (c.averaging);
        a.setReleaseTime (c.release);
        a.setDbFloor (c.floor);

        // Through the ring in uneven pieces, as hosts deliver them.
        const auto signal = stereoNoise (c.samples);
        int written = 0;
        for (int piece = 0; written < c.samples; ++piece)
        {
            // Pieces run from 300 to 882 samples and then start again, so some are shorter than a
            // hop and some longer. The minimum cuts the last piece to what is left of the signal.
            const int count = std::min (c.samples - written, 300 + 97 * (piece % 7));
            for (int n = 0; n < count; ++n, ++written)
                ring->write ({ signal.left[(size_t) written], signal.right[(size_t) written] });
            // Draining after each piece keeps the unread samples far below what the ring can hold,
            // so none are overwritten.
            a.processAvailableSamples (*ring, spectrogramPanelReader);
        }

        for (const auto& [index, expected] : c.rows)
        {
            // The index is a position in the circular history, which equals the row's number as
            // long as fewer than 1081 rows have been made.
            const auto actual = a.getHistoryRow (index);
            ASSERT_EQ (actual.size(), expected.size()) << c.name;
            float worst = 0.0f;
            for (size_t l = 0; l < expected.size(); ++l)
                worst = std::max (worst, std::abs (actual[l] - expected[l]));
            // The largest difference in the row is compared, so a bad row gives one message and
            // not one for each point.
            EXPECT_LE (worst, 1.0e-3f) << c.name << " row " << index;
        }
    }
}
} // namespace spectrogram_analyser_test
