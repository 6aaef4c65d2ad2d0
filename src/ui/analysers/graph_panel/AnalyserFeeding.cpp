#include "ui/analysers/graph_panel/AnalyserFeeding.h"

#include "processor/ZaroLimiterProcessor.h"
#include "ui/analysers/graph_panel/AnalyserFeedTarget.h"

namespace AnalyserFeeding
{
namespace
{
    using Consumer = SharedVisualization::SharedFFTBuffer::Consumer;

    constexpr int windowCursor = 0;
    constexpr int vectorscopePanelCursor = 1;
    constexpr int polarPanelCursor = 2;

    void handOverSampleRate (ZAROLimiterAudioProcessor& processor, AnalyserFeedTarget& target)
    {
        if (const auto rate = processor.getSampleRate(); rate > 0.0)
            target.setSampleRate (rate);
    }

    /** The stereo-field views take their ring's records on the processor's analysis thread:
        a tick only points them at their reader's tap (and switches the vectorscope on). */
    int keepStereoFieldOnThread (AnalyserFeedTarget& target, ZAROVisualization::StereoRingTap& tap, bool switchOn)
    {
        if (switchOn && ! target.isActive())
            target.setActive (true);
        target.analyseFrom (tap);
        return 0;
    }

    /** The spectrum and the spectrogram analyse on the processor's analysis thread: a tick
        only keeps them switched on, current in rate and pointed at their reader's tap. */
    int keepAnalysingOnThread (ZAROLimiterAudioProcessor& processor, AnalyserFeedTarget& target, Consumer consumer)
    {
        target.setActive (true);
        handOverSampleRate (processor, target);
        target.analyseFrom (processor.getAnalyserTaps().spectrum (consumer));
        return 0;
    }
} // namespace

int feedFromPanelCursors (GraphKind kind, ZAROLimiterAudioProcessor& processor, AnalyserFeedTarget& target)
{
    auto& taps = processor.getAnalyserTaps();

    switch (kind)
    {
        case GraphKind::vectorscope: return keepStereoFieldOnThread (target, taps.vectorscope (vectorscopePanelCursor), true);
        case GraphKind::polarSample: return keepStereoFieldOnThread (target, taps.polarSample (polarPanelCursor), false);
        case GraphKind::polarLevel: return keepStereoFieldOnThread (target, taps.polarLevel (polarPanelCursor), false);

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
    // A window ticks only while it is visible, and is switched on while it is.
    auto& taps = processor.getAnalyserTaps();

    switch (kind)
    {
        case GraphKind::vectorscope: return keepStereoFieldOnThread (target, taps.vectorscope (windowCursor), true);
        case GraphKind::polarSample: return keepStereoFieldOnThread (target, taps.polarSample (windowCursor), true);
        case GraphKind::polarLevel: return keepStereoFieldOnThread (target, taps.polarLevel (windowCursor), true);

        case GraphKind::spectrum: return keepAnalysingOnThread (processor, target, Consumer::SpectrumWindow);
        case GraphKind::spectrogram: return keepAnalysingOnThread (processor, target, Consumer::SpectrogramWindow);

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
