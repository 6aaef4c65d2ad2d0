/*
 * Turns a graph kind into a newly built component and hands its ownership to the caller. Waveform,
 * metering and loudness views are given the processor as well as the parameter tree; the other
 * views get the tree alone. Nothing is kept between calls, so asking twice for one kind gives two
 * separate components.
 */
#include "ui/analysers/graph_panel/AnalyserContainerFactory.h"

#include "processor/ZaroLimiterProcessor.h"
#include "ui/analysers/graph_panel/AnalyserFeedTarget.h"
#include "ui/analysers/meters/LoudnessMeterContainer.h"
#include "ui/analysers/meters/MeterContainerWithSliders.h"
#include "ui/analysers/spectrum/SharedFftContainer.h"
#include "ui/analysers/stereo/SharedPolarLevelContainer.h"
#include "ui/analysers/stereo/SharedPolarSampleContainer.h"
#include "ui/analysers/spectrogram/SharedSpectrogramContainer.h"
#include "ui/analysers/stereo/SharedVectorscopeContainer.h"
#include "ui/analysers/waveform/SharedWaveformContainer.h"
#include "ui/backgrounds/DynamicBackgroundContainer.h"

namespace AnalyserContainerFactory
{
// The result is typed as a plain component, so a caller that feeds it must cast to
// AnalyserFeedTarget and allow for null.
std::unique_ptr<juce::Component> create (GraphKind kind, Host host, ZAROLimiterAudioProcessor& processor,
                                         juce::AudioProcessorValueTreeState& tree)
{
    switch (kind)
    {
        case GraphKind::vectorscope: return std::make_unique<SharedVectorscopeContainer> (tree, false);
        case GraphKind::polarSample: return std::make_unique<SharedPolarSampleContainer> (tree, false);
        case GraphKind::polarLevel: return std::make_unique<SharedPolarLevelContainer> (tree, false);
        case GraphKind::spectrum: return std::make_unique<SharedFftContainer> (tree, false);

        case GraphKind::spectrogram: return std::make_unique<SharedSpectrogramContainer> (tree);
        case GraphKind::waveform:
            // Only the pop-out window differs: Host::correctionStrip fails the comparison and so
            // gets GraphTile, just as Host::graphTile does.
            return std::make_unique<SharedWaveformContainer> (tree, processor,
                                                              host == Host::popOutWindow ? WaveformComponent::ConsumerMode::PopOutWindow
                                                                                         : WaveformComponent::ConsumerMode::GraphTile);
        case GraphKind::metering:
            return std::make_unique<MeterContainerWithSliders> ("METERS", processor, tree, MeterBlockBase::Source::Analyser);
        case GraphKind::loudness:
            return std::make_unique<LoudnessMeterContainer> ("Loudness", processor, tree, nullptr,
                                                             LoudnessMeterContainer::Source::Analyser, false);
        // Leaves the switch for the null return below, where a value without a case also ends up.
        case GraphKind::mobile: break;
    }
    return nullptr;
}

// Takes no kind or host, so every window's background is built alike.
std::unique_ptr<juce::Component> createWindowBackground (juce::AudioProcessorValueTreeState& tree)
{
    return std::make_unique<DynamicBackgroundContainer> (tree, true);
}
} // namespace AnalyserContainerFactory
