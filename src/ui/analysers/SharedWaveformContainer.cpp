/*
 * Hosts one waveform view that fills the component, wired at construction to the processor's
 * sample ring and the parameter tree; a 16 ms timer starts there too and afterwards follows the
 * component's visibility.
 */
#include "ui/analysers/SharedWaveformContainer.h"

#include "processor/ZaroLimiterProcessor.h"

SharedWaveformContainer::SharedWaveformContainer (juce::AudioProcessorValueTreeState& tree, ZAROLimiterAudioProcessor& processor,
                                                  WaveformComponent::ConsumerMode mode)
    : valueTreeState (tree)
{
    waveform = std::make_unique<WaveformComponent>();
    waveform->setConsumerMode (mode);
    waveform->setSampleRing (&processor.waveformRing);
    waveform->setValueTreeState (&valueTreeState);
    waveform->attachToParameters();
    waveform->localeChanged();

    addAndMakeVisible (*waveform);
    startTimer (16);
}

SharedWaveformContainer::~SharedWaveformContainer()
{
    // Stopping first means no tick can arrive once the waveform is gone.
    stopTimer();
    waveform.reset();
}

void SharedWaveformContainer::resized()
{
    waveform->setBounds (getLocalBounds());
}

void SharedWaveformContainer::visibilityChanged()
{
    if (isVisible())
        startTimer (16);
    else
        stopTimer();
}
