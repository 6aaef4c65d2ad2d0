#include "processor/ZaroLimiterProcessor.h"

ZAROLimiterAudioProcessor::ZAROLimiterAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    createCorrectionStage();
}

ZAROLimiterAudioProcessor::~ZAROLimiterAudioProcessor()
{
    destroyCorrectionStage();
}

void ZAROLimiterAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // ---- correction stage
    preparedCorrectionSampleRate = sampleRate;
    postDSPEQProcessor->prepare (sampleRate, samplesPerBlock, juce::jmax (2, getTotalNumOutputChannels()));
    correctionLatencyReporter->requestNowOrLater();
    // ---- end of correction stage
}

void ZAROLimiterAudioProcessor::releaseResources()
{
    // ---- correction stage
    postDSPEQProcessor->resetProcessingState();
    // ---- end of correction stage
}

bool ZAROLimiterAudioProcessor::isBusesLayoutSupported (const BusesLayout&) const
{
    // Any layout a host proposes is accepted; processing bounds itself by the buffer's channels.
    return true;
}

void ZAROLimiterAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    for (auto channel = getTotalNumInputChannels(); channel < buffer.getNumChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    // ---- correction stage
    postDSPEQProcessor->process (buffer);

    if (postDSPEQProcessor->getActiveLatencySamples() != correctionLatencyReporter->getReported())
        correctionLatencyReporter->request();
    // ---- end of correction stage
}

juce::AudioProcessorEditor* ZAROLimiterAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

void ZAROLimiterAudioProcessor::getStateInformation (juce::MemoryBlock&) {}

void ZAROLimiterAudioProcessor::setStateInformation (const void*, int) {}
