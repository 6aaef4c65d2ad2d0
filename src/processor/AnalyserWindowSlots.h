#pragma once

#include "ui/analysers/GraphKind.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class ZAROLimiterAudioProcessor;

namespace ZAROWindowing
{
class AnalyserPopOutWindow;
}

/** The processor's pop-out analyser windows, one slot per kind, each mirrored by the main-tree
    parameter that records whether the window is open. Windows live as long as the processor
    (not the editor). Message thread only, except the deletion of all windows, which the
    processor's destructor may run on another thread. */
class AnalyserWindowSlots
{
public:
    /** The analyser kinds, numbered as the graph panels number them. */
    using Kind = GraphKind;
    static constexpr Kind vectorscope = GraphKind::vectorscope;
    static constexpr Kind polarSample = GraphKind::polarSample;
    static constexpr Kind polarLevel = GraphKind::polarLevel;
    static constexpr Kind spectrum = GraphKind::spectrum;
    static constexpr Kind spectrogram = GraphKind::spectrogram;
    static constexpr Kind waveform = GraphKind::waveform;
    static constexpr Kind metering = GraphKind::metering;
    static constexpr Kind loudness = GraphKind::loudness;
    static constexpr int kindCount = GraphKinds::hostableCount;

    explicit AnalyserWindowSlots (ZAROLimiterAudioProcessor& processor);
    ~AnalyserWindowSlots();

    static const char* parameterId (Kind kind) noexcept;

    /** Creates the window when the slot is empty (content, size, timer, callbacks), shows it,
        brings it to the front and sets its parameter to 1 when it is below 0.99. */
    juce::TopLevelWindow* open (Kind kind);

    /** Sets the parameter to 0 when it is above 0.01, then deletes the window. Nothing when
        the slot is empty. */
    void close (Kind kind);

    /** Deletes the window and empties the slot; the parameter is left alone. */
    void deleteWindow (Kind kind);

    /** Deletes every open window, meters first, with the message manager locked; parameters
        are left alone. A thread that is asked to exit while it waits for the lock gives up:
        the windows are then cut off from the processor and deleted by the message thread. */
    void deleteAllWindows();

    ZAROWindowing::AnalyserPopOutWindow* get (Kind kind) const noexcept;

private:
    std::unique_ptr<ZAROWindowing::AnalyserPopOutWindow> createWindow (Kind kind);
    void setButtonParameter (const juce::String& id, bool on);

    ZAROLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    std::array<std::unique_ptr<ZAROWindowing::AnalyserPopOutWindow>, kindCount> windows;

    JUCE_DECLARE_WEAK_REFERENCEABLE (AnalyserWindowSlots)
    JUCE_DECLARE_NON_COPYABLE (AnalyserWindowSlots)
};
