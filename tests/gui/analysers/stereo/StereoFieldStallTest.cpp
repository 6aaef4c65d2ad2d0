#include "analysers/graph_panel/GraphPanelTestSupport.h"
#include "analysers/StallTestSupport.h"

#include "ui/analysers/stereo/SharedPolarLevelContainer.h"
#include "ui/analysers/stereo/SharedPolarSampleContainer.h"
#include "ui/analysers/stereo/SharedVectorscopeContainer.h"
#include "ui/analysers/waveform/SharedWaveformContainer.h"

#include <array>
#include <chrono>
#include <cmath>
#include <thread>

namespace stereo_field_stall_test
{
// A thread writes a mono sine into the vectorscope, polar sample, polar level and waveform rings
// at the pace of an audio device (512-frame blocks at 48 kHz) while the graph panel shows those
// four views on the desktop, and the message thread is blocked for 250 ms: longer than the
// stereo rings' 8,192 slots hold. The views must take every record all the same.
using namespace mendora::test;
using namespace mendora::test::graphs;
using GraphLayout::PanelMode;
using K = GraphKind;

constexpr double stereoFrameRate = 48000.0;
constexpr int stereoBlockFrames = 512;

/** Writes the sine into the four rings like an audio thread. */
PacedBlockWriter writeSineInto (ZAROLimiterAudioProcessor& processor)
{
    return PacedBlockWriter (stereoFrameRate, stereoBlockFrames, [&processor] (juce::int64 firstFrame, int frames)
    {
        const auto increment = 2.0 * juce::MathConstants<double>::pi * 440.0 / stereoFrameRate;
        WaveformSampleRing::Values record;
        record.gainA = record.gainB = 1.0f;
        for (juce::int64 frame = firstFrame; frame < firstFrame + frames; ++frame)
        {
            const auto s = 0.5f * (float) std::sin (increment * (double) frame);
            for (auto* ring : { &processor.vectorscopeRing, &processor.polarSampleRing, &processor.polarLevelRing })
                ring->write ({ s, s });
            record.inputLeft = record.inputRight = record.outputLeft = record.outputRight = s;
            record.sampleIndex = (std::uint64_t) frame;
            processor.waveformRing.write (record);
        }
    });
}

TEST_F (GraphPanelFixture, AStalledMessageThreadLosesNoRecordOfTheStereoFieldAndWaveformViews)
{
    open (PanelMode::Full, 1200, 900,
          layoutOf (PanelMode::Full, { entry (K::vectorscope), entry (K::polarSample), entry (K::polarLevel), entry (K::waveform) }), {},
          true);
    auto& scope = dynamic_cast<SharedVectorscopeContainer&> (*panel->findTile (K::vectorscope)->content);
    auto& sample = dynamic_cast<SharedPolarSampleContainer&> (*panel->findTile (K::polarSample)->content);
    auto& level = dynamic_cast<SharedPolarLevelContainer&> (*panel->findTile (K::polarLevel)->content);
    auto& waveform = *dynamic_cast<SharedWaveformContainer&> (*panel->findTile (K::waveform)->content).waveform;

    pumpMessages (500); // the panel's ticks hand the views their taps
    ASSERT_TRUE (scope.getScope().isAnalysingOnThread());
    ASSERT_TRUE (sample.getDisplay().isAnalysingOnThread());
    ASSERT_TRUE (level.getDisplay().isAnalysingOnThread());
    ASSERT_TRUE (waveform.isIntakeOnAnalysisThread());

    auto& taps = processor->getAnalyserTaps();
    const auto takenBy = [&]
    {
        return std::array<juce::int64, 4> { scope.getScope().getPairsTaken(), sample.getDisplay().getPairsTaken(),
                                            level.getDisplay().getPairsTaken(), waveform.getRecordsTaken() };
    };
    const auto lossesOf = [&]
    {
        return std::array<int, 3> { taps.vectorscope (1).getLossCount(), taps.polarSample (2).getLossCount(),
                                    taps.polarLevel (2).getLossCount() };
    };
    // A run in which the machine held the analysis thread itself up for half of what a ring
    // holds, or held the writer up so that the stall did not outlast a ring, shows nothing about
    // the message thread: it is run again, three times at most.
    const auto starvedMs = 0.5 * 8192.0 * 1000.0 / stereoFrameRate;
    for (int attempt = 1;; ++attempt)
    {
        ASSERT_TRUE (taps.getThread().waitForCompleteTurn (5000));
        const auto takenBefore = takenBy();
        const auto lossesBefore = lossesOf();
        const AnalysisTurnWatch watch (taps.getThread());

        auto writer = writeSineInto (*processor);
        std::this_thread::sleep_for (std::chrono::milliseconds (250)); // the stall: nothing runs here
        const auto writtenDuringStall = writer.getFramesWritten();
        pumpMessages (300);
        writer.stop();
        ASSERT_TRUE (taps.getThread().waitForCompleteTurn (5000));

        if (watch.getLongestGapMs() > starvedMs || writtenDuringStall <= 8192)
        {
            if (attempt < 3)
                continue;
            GTEST_SKIP() << "the machine held the test's threads up in every run (analysis thread waited up to "
                         << watch.getLongestGapMs() << " ms, " << writtenDuringStall << " frames written in the stall)";
        }

        // Every record written while the message thread stood still was taken, none lost.
        const auto takenAfter = takenBy();
        const char* names[] = { "vectorscope", "polar sample", "polar level", "waveform" };
        for (size_t v = 0; v < 4; ++v)
            EXPECT_EQ (takenAfter[v] - takenBefore[v], writer.getFramesWritten()) << names[v];
        EXPECT_EQ (lossesOf(), lossesBefore);
        break;
    }

    // And the meters show the mono signal as such.
    pumpMessages (300);
    EXPECT_GT (scope.getFrame().correlation.getValue(), 0.9f);
    EXPECT_NEAR (level.getFrame().balance.getValue(), 0.0f, 0.01f);
}
} // namespace stereo_field_stall_test
