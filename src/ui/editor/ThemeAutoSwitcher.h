#pragma once

#include "ui/foundation/ThemeSeeds.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

/** The process-wide theme auto-switcher: it listens to the main tree of the processor whose
    editor was created last, and a change of the tree's theme auto-mode property
    (ThemeAutoSwitch::kModeProperty) cancels any switch it has pending. It changes no seed,
    palette or colour itself. Attach and detach on the message thread; the property may
    change on any thread. */
class ThemeAutoSwitcher : public juce::ValueTree::Listener,
                          public juce::Timer
{
public:
    static ThemeAutoSwitcher& getInstance();
    ~ThemeAutoSwitcher() override;

    /** Listens to this tree, leaving the tree of any other processor. */
    void attachTo (juce::ValueTree tree);

    /** Stops listening when the switcher is attached to this tree; another tree stays. */
    void detachFrom (const juce::ValueTree& tree);

    bool isAttachedTo (const juce::ValueTree& tree) const { return attachedTree.isValid() && attachedTree == tree; }

    /** Stops the timer and drops the pending switch. Message thread. */
    void cancelPendingSwitch();

    void timerCallback() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    /** The seeds of the switch the timer would make, and whether one is pending. */
    Theme::ThemeSeeds pendingSeeds = Theme::ThemeSeeds::defaults();
    bool switchPending = false;

private:
    ThemeAutoSwitcher() = default;

    juce::ValueTree attachedTree;

    JUCE_DECLARE_NON_COPYABLE (ThemeAutoSwitcher)
};
