#include "ui/editor/ThemeAutoSwitcher.h"

#include "ui/constants/ThemeAutoSwitch.h"

ThemeAutoSwitcher& ThemeAutoSwitcher::getInstance()
{
    static ThemeAutoSwitcher instance;
    return instance;
}

ThemeAutoSwitcher::~ThemeAutoSwitcher()
{
    if (attached != nullptr)
        attached->state.removeListener (this);
}

void ThemeAutoSwitcher::attachTo (juce::AudioProcessorValueTreeState& processorState)
{
    if (isAttachedTo (processorState))
        return;

    if (attached != nullptr)
        attached->state.removeListener (this);
    attached = &processorState;
    attached->state.addListener (this);
}

void ThemeAutoSwitcher::detachFrom (const juce::AudioProcessorValueTreeState& processorState)
{
    if (! isAttachedTo (processorState))
        return;

    attached->state.removeListener (this);
    attached = nullptr;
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
    if (property == ThemeAutoSwitch::kModeProperty)
        postCancel();
}

void ThemeAutoSwitcher::valueTreeRedirected (juce::ValueTree&)
{
    postCancel();
}

void ThemeAutoSwitcher::postCancel()
{
    juce::MessageManager::callAsync ([] { getInstance().cancelPendingSwitch(); });
}
