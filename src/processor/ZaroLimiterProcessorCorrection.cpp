// The processor's correction stage: its parameter tree, parameter manager and engine, and the
// steps of prepare, release and the block that hand over to it.
#include "processor/ZaroLimiterProcessor.h"

#include "dsp/correction/PostDSPEQValueTreeState.h"

#include <cmath>

void ZAROLimiterAudioProcessor::createCorrectionStage()
{
    postDSPEQTree = std::make_unique<juce::AudioProcessorValueTreeState> (
        *this, nullptr, PostDSPEQValueTreeState::treeType, PostDSPEQValueTreeState::createParameterLayout());
    postDSPEQParameterManager = std::make_unique<PostDSPEQParameterManager>();
    postDSPEQParameterManager->initializeFromVTS (*postDSPEQTree);
    postDSPEQProcessor = std::make_unique<PostDSPEQProcessor> (*postDSPEQTree, *postDSPEQParameterManager);
    postDSPEQProcessor->latencyChangedCallback = [this] { onLatencyChanged(); };
    initialPostDSPEQState = postDSPEQTree->copyState();
}

void ZAROLimiterAudioProcessor::prepareCorrectionEngine (double sampleRate, int samplesPerBlock)
{
    // The convolution engine never returns from a prepare at a rate of zero or NaN; a host
    // that reports no usable rate gets the engine prepared at 48 kHz instead.
    const auto usableRate = sampleRate > 0.0 && std::isfinite (sampleRate) ? sampleRate : 48000.0;
    postDSPEQProcessor->prepare (usableRate, samplesPerBlock, juce::jmax (2, getTotalNumOutputChannels()));
}

void ZAROLimiterAudioProcessor::releaseCorrectionEngine()
{
    // The designed filter, the curve and the latency stay.
    postDSPEQProcessor->resetProcessingState();
}

void ZAROLimiterAudioProcessor::runCorrectionStage (juce::AudioBuffer<float>& buffer)
{
    postDSPEQProcessor->process (buffer);
}

int ZAROLimiterAudioProcessor::getCorrectionLatencySamples() const noexcept
{
    return postDSPEQProcessor != nullptr ? postDSPEQProcessor->getActiveLatencySamples() : 0;
}
