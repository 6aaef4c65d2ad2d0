/*
 * Builds one WaveformComponent, connects it to the processor's ring and analysis thread and to the
 * parameter tree, and keeps it filling the container.
 */
#include "ui/analysers/waveform/SharedWaveformContainer.h"

#include "processor/ZaroLimiterProcessor.h"

SharedWaveformContainer::SharedWaveformContainer (juce::AudioProcessorValueTreeState& tree, ZAROLimiterAudioProcessor& processor,
                                                  WaveformComponent::ConsumerMode mode)
    : valueTreeState (tree)
{
    waveform = std::make_unique<WaveformComponent>();
    waveform->setConsumerMode (mode);
    waveform->setSampleRing (&processor.waveformRing);
    waveform->setAnalysisThread (&processor.getAnalyserTaps().getThread());
    // The tree goes in before attachToParameters, which returns without attaching anything while
    // the view has none.
    waveform->setValueTreeState (&valueTreeState);
    waveform->attachToParameters();
    waveform->localeChanged();

    addAndMakeVisible (*waveform);
}

SharedWaveformContainer::~SharedWaveformContainer()
{
    waveform.reset();
}

void SharedWaveformContainer::resized()
{
    waveform->setBounds (getLocalBounds());
}

