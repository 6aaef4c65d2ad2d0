#pragma once

#include "ui/analysers/graph_panel/GraphKind.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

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

    /** Deletes every open window, meters first; parameters are left alone. Off the message
        thread the windows go with the message manager locked or, when the lock does not come
        within the wait, on the message thread, which this thread waits for. When the message
        thread does not turn its loop within a second wait (a host waiting for this thread),
        or this thread is asked to exit, the windows are only cut off from the processor here
        and deleted by the message thread later, which keeps what of the processor their views
        hold (ZAROLimiterAudioProcessor::handOverWhatOrphanedWindowsHold) until then: off the
        message thread only the processor's destructor calls this. */
    void deleteAllWindows();

    /** How long deleteAllWindows waits for the message manager lock, and then for the message
        thread to take the windows over (1500 ms each at first). Any thread. */
    static void setMessageThreadWaits (int lockMs, int takeOverMs) noexcept;

    ZAROWindowing::AnalyserPopOutWindow* get (Kind kind) const noexcept;

private:
    using WindowList = std::vector<std::unique_ptr<ZAROWindowing::AnalyserPopOutWindow>>;

    std::unique_ptr<ZAROWindowing::AnalyserPopOutWindow> createWindow (Kind kind);
    WindowList takeWindowsInDeletionOrder();
    void setButtonParameter (const juce::String& id, bool on);

    ZAROLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    std::array<std::unique_ptr<ZAROWindowing::AnalyserPopOutWindow>, kindCount> windows;
    static inline std::atomic<int> lockWaitMs { 1500 }, takeOverWaitMs { 1500 };

    JUCE_DECLARE_WEAK_REFERENCEABLE (AnalyserWindowSlots)
    JUCE_DECLARE_NON_COPYABLE (AnalyserWindowSlots)
};
