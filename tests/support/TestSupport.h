#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <functional>

namespace mendora::test
{
/** Points HOME (and the XDG folders derived from it) at a fresh temporary folder for as long
    as it lives, and restores the previous values afterwards. */
class TemporaryHome
{
public:
    TemporaryHome();
    ~TemporaryHome();

    juce::File getFolder() const { return folder; }

private:
    juce::File folder;
    juce::String previousHome, previousConfig, previousData, previousCache;
};

/** Runs the message loop for the given time, so that posted messages and timers fire. */
void pumpMessages (int milliseconds);

/** Runs the message loop until the condition holds or the time-out passes; returns the
    condition's last value. */
bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds);

/** Folder for files the tests write for people to look at (screenshots, contact sheets). */
juce::File artefactsFolder();

/** The project's own test data folder, and the shared folder beside the project. */
juce::File testDataFolder();
juce::File sharedFolder();
} // namespace mendora::test
