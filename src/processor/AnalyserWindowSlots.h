#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

/** The processor's pop-out analyser windows, one slot per kind, each bound to the main-tree
    parameter that records whether the window is open. Windows live as long as the processor
    (not the editor). Message thread only. */
class AnalyserWindowSlots
{
public:
    enum Kind
    {
        vectorscope = 0,
        polarSample,
        polarLevel,
        spectrum,
        spectrogram,
        waveform,
        metering,
        loudness,
        kindCount
    };

    explicit AnalyserWindowSlots (juce::AudioProcessorValueTreeState& parameters);
    ~AnalyserWindowSlots();

    static const char* parameterId (Kind kind) noexcept;

    /** Creates the window when the slot is empty, shows it, brings it to the front and sets
        its parameter to 1 when it is below 0.99. */
    juce::TopLevelWindow* open (Kind kind);

    /** Sets the parameter to 0 when it is above 0.01, then deletes the window. Nothing when
        the slot is empty. */
    void close (Kind kind);

    /** Deletes the window and empties the slot; the parameter is left alone. */
    void deleteWindow (Kind kind);

    /** Deletes every open window, meters first, under a MessageManagerLock; parameters are
        left alone. */
    void deleteAllWindows();

    juce::TopLevelWindow* get (Kind kind) const noexcept;

private:
    class Window;
    void windowHiddenByUser (Kind kind);

    juce::AudioProcessorValueTreeState& parameters;
    std::array<std::unique_ptr<juce::TopLevelWindow>, kindCount> windows;

    JUCE_DECLARE_WEAK_REFERENCEABLE (AnalyserWindowSlots)
    JUCE_DECLARE_NON_COPYABLE (AnalyserWindowSlots)
};
