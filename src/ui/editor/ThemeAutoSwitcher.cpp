#include "ui/editor/ThemeAutoSwitcher.h"

#include "ui/constants/ThemeAutoSwitch.h"

ThemeAutoSwitcher& ThemeAutoSwitcher::getInstance()
{
    static ThemeAutoSwitcher instance;
    return instance;
}

ThemeAutoSwitcher::~ThemeAutoSwitcher()
{
    attachedTree.removeListener (this);
}

void ThemeAutoSwitcher::attachTo (juce::ValueTree tree)
{
    if (isAttachedTo (tree))
        return;

    attachedTree.removeListener (this);
    attachedTree = std::move (tree);
    attachedTree.addListener (this);
}

void ThemeAutoSwitcher::detachFrom (const juce::ValueTree& tree)
{
    if (! isAttachedTo (tree))
        return;

    attachedTree.removeListener (this);
    attachedTree = {};
}

void ThemeAutoSwitcher::cancelPendingSwitch()
{
    stopTimer();
    switchPending = false;
    pendingSeeds = Theme::ThemeSeeds::defaults();
}

void ThemeAutoSwitcher::timerCallback()
{
    // Nothing schedules a switch yet: a timer that fires has nothing to do but stop.
    cancelPendingSwitch();
}

void ThemeAutoSwitcher::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // May run on the thread that changed the tree: only the comparison happens here.
    if (property != ThemeAutoSwitch::kModeProperty)
        return;

    juce::MessageManager::callAsync ([] { getInstance().cancelPendingSwitch(); });
}
