#pragma once

// The waveform: input, output and gain-reduction levels over time, with its transport toolbar.
// It drains the processor's waveform ring through a cursor of its own (WaveformIntake), on the
// analysis thread, into its history; of the processor it uses only that ring and that thread.

#include "ui/analysers/graph_panel/AnalyserFeedTarget.h"
#include "ui/analysers/waveform/WaveformComponent.h"

class ZAROLimiterAudioProcessor;

/** What the analyser hosts build for a waveform: one view connected to the processor's
    waveform ring through the cursor of the given mode, to the processor's analysis thread and
    to the parameter tree. Hosts give it bounds, the sample rate and (graph tiles) the view's
    on/off switch; the view takes in the ring itself and repaints itself for new points. */
class SharedWaveformContainer : public juce::Component,
                                public AnalyserFeedTarget
{
public:
    SharedWaveformContainer (juce::AudioProcessorValueTreeState& tree, ZAROLimiterAudioProcessor& processor,
                             WaveformComponent::ConsumerMode mode);
    ~SharedWaveformContainer() override;

    // The hosts' switch and rate reach the view; it drains its ring itself.
    void setActive (bool shouldBeActive) override { waveform->setEnabled (shouldBeActive); }
    bool isActive() const override { return waveform->isIntakeActive(); }
    void setSampleRate (double rate) override { waveform->setSampleRate (rate); }

    void paint (juce::Graphics&) override {}
    void resized() override;

    juce::AudioProcessorValueTreeState& valueTreeState;
    std::unique_ptr<WaveformComponent> waveform;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedWaveformContainer)
};
