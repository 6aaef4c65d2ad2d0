#include "processor/ZaroLimiterProcessor.h"

ZAROLimiterAudioProcessor::ZAROLimiterAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, "Parameters", createParameterLayout())
{
    createCorrectionStage();
    attachParameterListeners();
}

ZAROLimiterAudioProcessor::~ZAROLimiterAudioProcessor()
{
    detachParameterListeners();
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

    // The block works from one copy of the parameter snapshot.
    MultibandParameterSnapshot blockSnapshot;
    parameterUpdateManager.activeSnapshot.copyTo (blockSnapshot);
    juce::ignoreUnused (blockSnapshot);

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

// Simplest save and restore of the main tree until the full state blob exists.
void ZAROLimiterAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (auto xml = apvts.copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

void ZAROLimiterAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto xml = getXmlFromBinary (data, sizeInBytes);
    if (xml == nullptr || ! xml->hasTagName (apvts.state.getType()))
        return;

    apvts.replaceState (juce::ValueTree::fromXml (*xml));

    for (auto* parameter : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            parameterUpdateManager.updateParameter (ranged->paramID, ranged->convertFrom0to1 (ranged->getValue()));
}
