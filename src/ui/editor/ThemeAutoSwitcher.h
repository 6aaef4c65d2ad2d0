#pragma once

#include "ui/foundation/ThemeSeeds.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

/** The process-wide theme auto-switcher: it listens to the main tree of the processor whose
    editor was created last, and a change of the tree's theme auto-mode property
    (ThemeAutoSwitch::kModeProperty) cancels any switch it has pending. It changes no seed,
    palette or colour itself. Attach and detach on the message thread; the property may
    change on any thread.

    It listens through the processor's own tree object: a restored state, an undo or a slot
    replaces what that object refers to and takes the listener along, where a copy of the tree
    would stay behind on the replaced state. */
class ThemeAutoSwitcher : public juce::ValueTree::Listener,
                          public juce::Timer
{
public:
    static ThemeAutoSwitcher& getInstance();
    ~ThemeAutoSwitcher() override;

    /** Listens to this processor's main tree, leaving the tree of any other processor. */
    void attachTo (juce::AudioProcessorValueTreeState& processorState);

    /** Stops listening when the switcher is attached to this processor; another stays. */
    void detachFrom (const juce::AudioProcessorValueTreeState& processorState);

    bool isAttachedTo (const juce::AudioProcessorValueTreeState& processorState) const noexcept { return attached == &processorState; }

    /** Stops the timer and drops the pending switch. Message thread. */
    void cancelPendingSwitch();

    void timerCallback() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    /** A replaced state may bring another mode. */
    void valueTreeRedirected (juce::ValueTree& tree) override;

    /** The seeds of the switch the timer would make, and whether one is pending. */
    Theme::ThemeSeeds pendingSeeds = Theme::ThemeSeeds::defaults();
    bool switchPending = false;

private:
    ThemeAutoSwitcher() = default;

    void postCancel();

    juce::AudioProcessorValueTreeState* attached = nullptr;

    JUCE_DECLARE_NON_COPYABLE (ThemeAutoSwitcher)
};
