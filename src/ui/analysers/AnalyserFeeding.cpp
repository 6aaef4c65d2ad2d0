#include "ui/analysers/AnalyserFeeding.h"

#include "processor/ZaroLimiterProcessor.h"
#include "ui/analysers/AnalyserFeedTarget.h"

#include <cmath>

namespace AnalyserFeeding
{
namespace
{
    using Consumer = SharedVisualization::SharedFFTBuffer::Consumer;

    constexpr int windowCursor = 0;
    constexpr int vectorscopePanelCursor = 1;
    constexpr int polarPanelCursor = 2;

    template <typename Ring>
    int drainInto (Ring& ring, int cursor, int maxRecords, AnalyserFeedTarget& target)
    {
        return ring.drain (cursor, maxRecords, [&target] (const auto& v) { target.pushSample (v.left, v.right); });
    }

    void handOverSampleRate (ZAROLimiterAudioProcessor& processor, AnalyserFeedTarget& target)
    {
        if (const auto rate = processor.getSampleRate(); rate > 0.0)
            target.setSampleRate (rate);
    }

    /** The spectrogram reads the spectrum buffer itself, every record waiting. */
    int feedSpectrogram (ZAROLimiterAudioProcessor& processor, AnalyserFeedTarget& target, Consumer consumer)
    {
        target.setActive (true);
        handOverSampleRate (processor, target);
        return target.processAvailableSamples (processor.fftBuffer, consumer);
    }
} // namespace

int panelTickCap (double sampleRate) noexcept
{
    const auto perTwentyMs = std::isfinite (sampleRate) && sampleRate > 0.0 ? std::ceil (sampleRate * 0.02) : 0.0;
    return perTwentyMs > 2048.0 ? (int) std::min (perTwentyMs, 8192.0) : 2048;
}

int feedFromPanelCursors (GraphKind kind, ZAROLimiterAudioProcessor& processor, AnalyserFeedTarget& target)
{
    const int cap = panelTickCap (processor.getSampleRate());

    switch (kind)
    {
        case GraphKind::vectorscope:
            if (! target.isActive())
                target.setActive (true);
            return drainInto (processor.vectorscopeRing, vectorscopePanelCursor, cap, target);

        case GraphKind::polarSample: return drainInto (processor.polarSampleRing, polarPanelCursor, cap, target);
        case GraphKind::polarLevel: return drainInto (processor.polarLevelRing, polarPanelCursor, cap, target);

        case GraphKind::spectrum:
            target.setActive (true);
            handOverSampleRate (processor, target);
            return drainInto (processor.fftBuffer, Consumer::SpectrumPanel, cap, target);

        case GraphKind::spectrogram: return feedSpectrogram (processor, target, Consumer::SpectrogramPanel);

        case GraphKind::waveform:
            target.setActive (true);
            handOverSampleRate (processor, target);
            return 0;

        case GraphKind::metering:
        case GraphKind::loudness:
        case GraphKind::mobile: break;
    }
    return 0;
}

int feedFromWindowCursors (GraphKind kind, ZAROLimiterAudioProcessor& processor, AnalyserFeedTarget& target)
{
    const auto drainStereo = [&target] (auto& ring, int cursor, bool switchOnEveryTick)
    {
        const int waiting = ring.getNumAvailable (cursor);
        if (waiting < 1)
            return 0;
        if (switchOnEveryTick || ! target.isActive())
            target.setActive (true);
        return drainInto (ring, cursor, waiting, target);
    };

    switch (kind)
    {
        case GraphKind::vectorscope: return drainStereo (processor.vectorscopeRing, windowCursor, false);
        case GraphKind::polarSample: return drainStereo (processor.polarSampleRing, windowCursor, false);
        case GraphKind::polarLevel: return drainStereo (processor.polarLevelRing, windowCursor, false);

        case GraphKind::spectrum:
            handOverSampleRate (processor, target);
            return drainStereo (processor.fftBuffer, Consumer::SpectrumWindow, true);

        case GraphKind::spectrogram: return feedSpectrogram (processor, target, Consumer::SpectrogramWindow);

        case GraphKind::waveform:
            handOverSampleRate (processor, target);
            return 0;

        case GraphKind::metering:
        case GraphKind::loudness:
        case GraphKind::mobile: break;
    }
    return 0;
}
} // namespace AnalyserFeeding
