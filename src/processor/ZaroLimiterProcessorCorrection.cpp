// The processor's correction stage: its parameter tree, parameter manager, engine and latency
// report.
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
    correctionLatencyReporter = std::make_unique<PostDSPEQLatencyReporter> ([this] { reportCorrectionLatency(); });
    postDSPEQProcessor->latencyChangedCallback = [this] { onLatencyChanged(); };
}

void ZAROLimiterAudioProcessor::destroyCorrectionStage()
{
    correctionLatencyReporter.reset();
    postDSPEQProcessor.reset();
    postDSPEQParameterManager.reset();
    postDSPEQTree.reset();
}

void ZAROLimiterAudioProcessor::onLatencyChanged()
{
    if (correctionLatencyReporter != nullptr)
        correctionLatencyReporter->request();
}

void ZAROLimiterAudioProcessor::reportCorrectionLatency()
{
    const auto rate = preparedCorrectionSampleRate.load();

    if (postDSPEQProcessor == nullptr || ! std::isfinite (rate) || ! (rate > 0.0))
        return;

    const auto latency = postDSPEQProcessor->getActiveLatencySamples();
    correctionLatencyReporter->setReported (latency);
    setLatencySamples (latency);
}
