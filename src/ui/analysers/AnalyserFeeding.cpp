/*
 * Performs one feed tick for an analyser container, chosen by graph kind. The vectorscope and
 * polar kinds drain stereo records from the processor's rings into pushSample, with separate
 * cursors for panels and windows so that neither takes the other's records. The spectrum kinds are
 * only kept switched on and connected to their reader, and the waveform gets no records here. The
 * return value counts ring records drained during the call, so it is 0 for kinds that drain none.
 */
#include "ui/analysers/AnalyserFeeding.h"

#include "processor/ZaroLimiterProcessor.h"
#include "ui/analysers/AnalyserFeedTarget.h"

#include <cmath>

namespace AnalyserFeeding
{
namespace
{
    using Consumer = SharedVisualization::SharedFFTBuffer::Consumer;

    // Cursor numbers count per ring. Both polar kinds can therefore use 2, and windows can use 0
    // throughout, without disturbing each other.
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
        // The rate is 0 until the processor has been given one; the target then keeps the rate it
        // already had.
        if (const auto rate = processor.getSampleRate(); rate > 0.0)
            target.setSampleRate (rate);
    }

    /** The spectrum and the spectrogram analyse on the processor's analysis thread: a tick
        only keeps them switched on, current in rate and pointed at their reader's tap. */
    int keepAnalysingOnThread (ZAROLimiterAudioProcessor& processor, AnalyserFeedTarget& target, Consumer consumer)
    {
        // Repeated on each tick, which is harmless because setting the same state again changes
        // nothing.
        target.setActive (true);
        handOverSampleRate (processor, target);
        target.analyseFrom (processor.getAnalyserTaps().spectrum (consumer));
        return 0;
    }
} // namespace

int panelTickCap (double sampleRate) noexcept
{
    // At 48 kHz 20 ms is 960 records, so the floor of 2048 applies; 192 kHz gives 3840, and 768
    // kHz would give 15360 and is cut to 8192. A zero, negative or non-finite rate also ends at
    // 2048. The upper limit is applied before the cast, so a huge rate cannot overflow the int.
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

        // Unlike the vectorscope, the polar kinds are not switched on here; their state is left to
        // whoever calls setActive.
        case GraphKind::polarSample: return drainInto (processor.polarSampleRing, polarPanelCursor, cap, target);
        case GraphKind::polarLevel: return drainInto (processor.polarLevelRing, polarPanelCursor, cap, target);

        case GraphKind::spectrum: return keepAnalysingOnThread (processor, target, Consumer::SpectrumPanel);
        case GraphKind::spectrogram: return keepAnalysingOnThread (processor, target, Consumer::SpectrogramPanel);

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
    const auto drainStereo = [&target] (auto& ring, int cursor)
    {
        // Counting first bounds the tick: records the audio thread adds during the drain wait for
        // the next one. An empty ring returns before the switch, so it leaves an inactive target
        // off.
        const int waiting = ring.getNumAvailable (cursor);
        if (waiting < 1)
            return 0;
        // Must come before the drain, because a change of state clears the display and would wipe
        // records that had just been pushed.
        if (! target.isActive())
            target.setActive (true);
        return drainInto (ring, cursor, waiting, target);
    };

    switch (kind)
    {
        case GraphKind::vectorscope: return drainStereo (processor.vectorscopeRing, windowCursor);
        case GraphKind::polarSample: return drainStereo (processor.polarSampleRing, windowCursor);
        case GraphKind::polarLevel: return drainStereo (processor.polarLevelRing, windowCursor);

        case GraphKind::spectrum: return keepAnalysingOnThread (processor, target, Consumer::SpectrumWindow);
        case GraphKind::spectrogram: return keepAnalysingOnThread (processor, target, Consumer::SpectrogramWindow);

        case GraphKind::waveform:
            // A window's tick passes on only the rate; the panel version also switches the
            // waveform on.
            handOverSampleRate (processor, target);
            return 0;

        case GraphKind::metering:
        case GraphKind::loudness:
        case GraphKind::mobile: break;
    }
    return 0;
}
} // namespace AnalyserFeeding
