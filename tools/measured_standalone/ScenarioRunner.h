#pragma once

#include "measured_standalone/ScenarioScript.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

class CustomStandaloneFilterWindow;
class ZAROLimiterAudioProcessorEditorV2;

/** Walks a scenario's steps in the standalone window, one step per turn of its timer, so each
    change is laid out and painted before the next. Built only when the program is started
    with "--scenario <file>", which only the measuring program (mendora_measured_standalone)
    reads. Message thread only. */
class ScenarioRunner : private juce::Timer
{
public:
    /** Told once: the last step ran (true), or a step could not be carried out (false) with
        the reason already written to the error stream. */
    using Finished = std::function<void (bool succeeded)>;

    ScenarioRunner (CustomStandaloneFilterWindow& window, std::vector<ScenarioScript::Step> steps, Finished onFinished);
    ~ScenarioRunner() override;

    /** The scenario file named after "--scenario" on a command line; a default file when the
        switch is absent. */
    static juce::File scenarioFileFrom (const juce::String& commandLine);

    /** Reads and checks a scenario and starts it; null, with the reason written to the error
        stream, when the file cannot be read, is not a regular file of at most
        maxScenarioBytes, or holds a line it cannot use. */
    static std::unique_ptr<ScenarioRunner> start (const juce::File& file, CustomStandaloneFilterWindow& window, Finished onFinished);

    /** Reads a scenario file into text; the reason when it cannot (then text is unchanged). */
    static juce::String readScenarioText (const juce::File& file, juce::String& text);

    // A scenario is a few dozen short lines.
    static constexpr juce::int64 maxScenarioBytes = 64 * 1024;

    /** One line naming what the window shows: page, graphs, open windows, background, ... */
    juce::String describeSituation() const;

    bool hasFinished() const noexcept { return finished; }

private:
    void timerCallback() override;
    /** Carries out one step; the reason when it could not be done. */
    juce::String run (const ScenarioScript::Step& step);
    juce::String showPage (bool graphs);
    juce::String addGraph (GraphKind kind);
    juce::String setBackground (int styleIndex);
    void minimiseEverything();
    void finish (bool succeeded);

    ZAROLimiterAudioProcessorEditorV2* mainEditor() const;
    bool editorHasSettled() const;

    CustomStandaloneFilterWindow& window;
    std::vector<ScenarioScript::Step> steps;
    Finished onFinished;
    size_t nextStep = 0;
    int startWaits = 0;
    bool finished = false;

    // Time for a step's layout, animations and posted work before the next step.
    static constexpr int pauseBetweenStepsMs = 300;
    // How long the first step waits at most for the editor's first layout on screen.
    static constexpr int startWaitIntervalMs = 50;
    static constexpr int maxStartWaits = 200;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScenarioRunner)
};
