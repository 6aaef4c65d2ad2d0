#include "processor/ZaroLimiterProcessor.h"

ZAROLimiterAudioProcessor::ZAROLimiterAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

ZAROLimiterAudioProcessor::~ZAROLimiterAudioProcessor() = default;

void ZAROLimiterAudioProcessor::prepareToPlay (double, int) {}

void ZAROLimiterAudioProcessor::releaseResources() {}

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
}

juce::AudioProcessorEditor* ZAROLimiterAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

void ZAROLimiterAudioProcessor::getStateInformation (juce::MemoryBlock&) {}

void ZAROLimiterAudioProcessor::setStateInformation (const void*, int) {}
