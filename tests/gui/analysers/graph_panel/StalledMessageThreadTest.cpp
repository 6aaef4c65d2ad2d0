#include "GraphPanelTestSupport.h"
#include "analysers/StallTestSupport.h"

#include "ui/analysers/spectrum/SharedFftContainer.h"
#include "ui/analysers/spectrogram/SharedSpectrogramContainer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace stalled_message_thread_test
{
// A thread writes a 1 kHz sine at -6 dBFS into the processor's spectrum buffer at the pace of an
// audio device (512-frame blocks at 44.1 kHz, the analysers' rate while the processor is not
// prepared), while the graph panel shows the spectrum and the spectrogram tiles on the desktop
// and the message thread is blocked for 250 ms: longer than the buffer's 8,192 slots hold.
// Whatever the message thread does, both views must keep showing a clean sine.
using namespace mendora::test;
using namespace mendora::test::graphs;
using GraphLayout::PanelMode;
using K = GraphKind;

constexpr double streamRate = 44100.0;
constexpr double toneHz = 1000.0;
constexpr float toneAmplitude = 0.5f; // -6 dBFS
constexpr int blockFrames = 512;

/** Writes the tone into the spectrum buffer like an audio thread. */
PacedBlockWriter writeToneInto (SharedVisualization::SharedFFTBuffer& ring)
{
    return PacedBlockWriter (streamRate, blockFrames, [&ring] (juce::int64 firstFrame, int frames)
    {
        const auto increment = 2.0 * juce::MathConstants<double>::pi * toneHz / streamRate;
        for (juce::int64 frame = firstFrame; frame < firstFrame + frames; ++frame)
        {
            const auto s = toneAmplitude * (float) std::sin (increment * (double) frame);
            ring.write ({ s, s });
        }
    });
}

/** Highest and lowest level of a curve whose point i lies at frequencyOf (i): the peak near the
    tone, and the highest level more than two octaves away from it. */
struct CurveReading
{
    float peak = -1000.0f;
    float floorAway = -1000.0f;
};

template <typename FrequencyOf>
CurveReading readCurve (const float* levels, int count, FrequencyOf frequencyOf)
{
    CurveReading reading;
    for (int i = 0; i < count; ++i)
    {
        const auto hz = frequencyOf (i);
        if (hz > toneHz / 1.5 && hz < toneHz * 1.5)
            reading.peak = std::max (reading.peak, levels[i]);
        else if (hz < toneHz / 4.0 || hz > toneHz * 4.0)
            reading.floorAway = std::max (reading.floorAway, levels[i]);
    }
    return reading;
}

/** The worst (highest) floor and the lowest peak over every reading taken. */
struct WorstReading
{
    void add (const CurveReading& r)
    {
        ++readings;
        floorAway = std::max (floorAway, r.floorAway);
        peak = std::min (peak, r.peak);
    }

    int readings = 0;
    float floorAway = -1000.0f;
    float peak = 1000.0f;
};

TEST_F (GraphPanelFixture, AStalledMessageThreadLeavesTheSpectrumOfASineClean)
{
    using Consumer = SharedVisualization::SharedFFTBuffer::Consumer;
    open (PanelMode::Full, 1000, 600, layoutOf (PanelMode::Full, { entry (K::spectrum), entry (K::spectrogram) }), {}, true);
    auto& spectrum = dynamic_cast<SharedFftContainer&> (*panel->findTile (K::spectrum)->content).getAnalyser();
    auto& spectrogram = dynamic_cast<SharedSpectrogramContainer&> (*panel->findTile (K::spectrogram)->content).getSpectrogram();

    auto writer = writeToneInto (processor->fftBuffer);
    pumpMessages (1000); // the panel's ticks switch both views on; their analysis settles

    WorstReading spectrumReadings, spectrogramReadings;
    std::vector<float> rows;
    const auto takeReadings = [&]
    {
        const auto& levels = spectrum.adoptNewestLevels();
        const auto& curve = levels.curves[SpectrumAnalyser::stereo];
        if (levels.isAnalysed (SpectrumAnalyser::stereo))
            spectrumReadings.add (readCurve (curve.data(), (int) curve.size(),
                                             [n = (int) curve.size()] (int i) { return (double) SpectrumAnalyser::pointFrequency (i, n); }));

        int points = 0;
        const auto count = spectrogram.getAnalysis().copyNewestRows (4, rows, points);
        for (int row = 0; row < count; ++row)
            spectrogramReadings.add (readCurve (rows.data() + (size_t) row * (size_t) points, points,
                                                [points] (int i) { return 20.0 * std::pow (1000.0, (double) i / (double) points); }));
    };

    takeReadings();
    const auto floorBeforeStall = spectrumReadings.floorAway;

    auto& taps = processor->getAnalyserTaps();
    const auto lossesOf = [&taps]
    {
        return std::pair (taps.spectrum (Consumer::SpectrumPanel).getLossCount(), taps.spectrum (Consumer::SpectrogramPanel).getLossCount());
    };
    const auto lossesBefore = lossesOf();
    const AnalysisTurnWatch watch (taps.getThread());

    std::this_thread::sleep_for (std::chrono::milliseconds (250)); // the stall: nothing runs here

    for (int step = 0; step < 30; ++step) // 600 ms after the stall, read every 20 ms
    {
        pumpMessages (20);
        takeReadings();
    }
    writer.stop();

    // Unless the machine held the analysis thread itself up for half of what the buffer holds
    // (records are then lost, and must be skipped), it read every record.
    if (watch.getLongestGapMs() < 0.5 * 8192.0 * 1000.0 / streamRate)
    {
        EXPECT_EQ (lossesOf(), lossesBefore) << "the analysis thread read every record";
    }

    ASSERT_GT (spectrumReadings.readings, 25);
    EXPECT_NEAR (spectrumReadings.peak, -6.0f, 1.5f);
    EXPECT_LT (spectrumReadings.floorAway, -90.0f) << "clean before the stall: " << floorBeforeStall;

    ASSERT_GT (spectrogramReadings.readings, 25);
    EXPECT_GT (spectrogramReadings.peak, -20.0f) << "the tone shows (the spectrogram's scale reads it near -14 dB)";
    EXPECT_LT (spectrogramReadings.floorAway, -90.0f);
}
} // namespace stalled_message_thread_test
