/*
 * Drives the standalone window through a parsed scenario, one step per timer tick on the message
 * thread. start() reads and parses the file and makes a runner only if both succeed; the
 * constructor then arms the timer, and timerCallback() runs a step and arms it again. run() and
 * its helpers return an empty string for success or a reason for failure, and the first reason
 * ends the scenario. The end is reported once through the callback. The runner works on the
 * caller's window, which has to outlive it.
 */
#include "measured_standalone/ScenarioRunner.h"

#include "processor/AnalyserWindowSlots.h"
#include "processor/ZaroLimiterProcessor.h"
#include "standalone/CustomStandaloneFilterWindow.h"
#include "ui/analysers/graph_panel/WindowingFramework.h"
#include "ui/backgrounds/BackgroundStyles.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"

#include <cerrno>
#include <iostream>
#include <string>
#include <typeinfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Gives null both when there is no editor and when its panel is not a GraphPanel, so callers need
// only one check.
GraphPanel* scenarioGraphsPage (ZAROLimiterAudioProcessorEditorV2* editor)
{
    return editor != nullptr ? dynamic_cast<GraphPanel*> (editor->getGraphPanel()) : nullptr;
}

juce::String scenarioKindName (GraphKind kind) { return GraphKinds::layoutName (kind); }

// Writes a line to the output the measuring script reads; flushed so it sees it at once.
void reportToScript (const juce::String& text) { std::cout << text << std::endl; }
} // namespace

ScenarioRunner::ScenarioRunner (CustomStandaloneFilterWindow& windowToDrive, std::vector<ScenarioScript::Step> stepsToRun,
                                Finished finishedCallback)
    : window (windowToDrive), steps (std::move (stepsToRun)), onFinished (std::move (finishedCallback))
{
    // The first step waits for the window's own start-up work to be done.
    startTimer (pauseBetweenStepsMs);
}

// Stopped before the members go, so that no tick can reach a runner that is being destroyed.
ScenarioRunner::~ScenarioRunner() { stopTimer(); }

// Returns an empty File when no scenario is asked for, which includes "--scenario" as the last
// word with no path after it. Quoted text stays one token with its quotes on: "my steps.txt" is
// found whole, and unquoted() then strips them.
juce::File ScenarioRunner::scenarioFileFrom (const juce::String& commandLine)
{
    const auto arguments = juce::StringArray::fromTokens (commandLine, true);
    const auto at = arguments.indexOf ("--scenario");
    if (at < 0 || at + 1 >= arguments.size())
        return {};

    const auto path = arguments[at + 1].unquoted();
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

// Returns the problem, or an empty string on success. The text is assigned only on success, so a
// caller's string is left as it was after a failure.
juce::String ScenarioRunner::readScenarioText (const juce::File& file, juce::String& text)
{
    // Opened without waiting, so that a FIFO with no writer does not hold the program up; only a
    // regular file of a scenario's size is read.
    const auto fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return "cannot read " + file.getFullPathName();

    // The open descriptor is examined, not the path, so the type and size belong to the very file
    // that is read below even if the path is replaced meanwhile.
    struct stat info {};
    juce::String problem;
    std::string bytes;
    if (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode))
        problem = file.getFullPathName() + " is not a regular file";
    else if (info.st_size > maxScenarioBytes)
        problem = file.getFullPathName() + " is larger than " + juce::String (maxScenarioBytes / 1024) + " KiB";
    else
    {
        char chunk[4096];
        for (;;)
        {
            const auto got = ::read (fd, chunk, sizeof (chunk));
            // A signal can interrupt the read before any byte arrives; that is no error, and the
            // read is tried again.
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
            {
                problem = "cannot read " + file.getFullPathName();
                break;
            }
            if (got == 0)
                break;
            // The size is checked after each chunk, so the buffer can pass the limit by at most
            // one chunk of 4096 bytes before reading stops.
            bytes.append (chunk, (size_t) got);
            // A file that grows while it is read is held to the same size.
            if ((juce::int64) bytes.size() > maxScenarioBytes)
            {
                problem = file.getFullPathName() + " is larger than " + juce::String (maxScenarioBytes / 1024) + " KiB";
                break;
            }
        }
    }
    ::close (fd);

    if (problem.isEmpty())
        text = juce::String::fromUTF8 (bytes.data(), (int) bytes.size());
    return problem;
}

// A null result means the problem has already been written to standard error and onFinished will
// not be called, so the caller has to deal with it. With a runner, the callback comes later from
// the timer, not from within this call.
std::unique_ptr<ScenarioRunner> ScenarioRunner::start (const juce::File& file, CustomStandaloneFilterWindow& window, Finished onFinished)
{
    juce::String text;
    if (const auto problem = readScenarioText (file, text); problem.isNotEmpty())
    {
        std::cerr << "MendoraEQ scenario: " << problem << std::endl;
        return nullptr;
    }

    auto parsed = ScenarioScript::parse (text);
    if (! parsed.ok())
    {
        std::cerr << "MendoraEQ scenario: " << file.getFileName() << ", " << parsed.error << std::endl;
        return nullptr;
    }
    return std::make_unique<ScenarioRunner> (window, std::move (parsed.steps), std::move (onFinished));
}

// A window whose content is not a MasterEditor counts as settled: there is no layout to wait for,
// and run() then reports the missing editor.
bool ScenarioRunner::editorHasSettled() const
{
    auto* master = dynamic_cast<MasterEditor*> (window.getContentComponent());
    return master == nullptr || master->hasSyncedInitialLayout();
}

// Looked up again on each call instead of being kept, so no step holds on to an editor that the
// window has since replaced.
ZAROLimiterAudioProcessorEditorV2* ScenarioRunner::mainEditor() const
{
    auto* master = dynamic_cast<MasterEditor*> (window.getContentComponent());
    return master != nullptr ? master->getMainEditor() : nullptr;
}

void ScenarioRunner::timerCallback()
{
    // The timer serves as a one-shot: each path below either arms it again or ends the scenario,
    // and no further tick can arrive while a step is still at work.
    stopTimer();

    // The editor's first layout on screen restores the saved size: a size step run before it
    // would be undone. On a busy machine that posted work can come late, so the first step
    // waits for it (within a bound, so a window that never shows still gets its steps).
    if (nextStep == 0 && ! editorHasSettled() && ++startWaits < maxStartWaits)
    {
        // startWaits is counted before it is compared, so a limit of 3, say, would give two extra
        // waits and let the step run on the third tick.
        startTimer (startWaitIntervalMs);
        return;
    }

    // Reached one pause after the last step, so that step gets its time too. A scenario without
    // steps also ends here, as a success.
    if (nextStep >= steps.size())
    {
        finish (true);
        return;
    }

    const auto& step = steps[nextStep++];
    if (const auto reason = run (step); reason.isNotEmpty())
    {
        std::cerr << "MendoraEQ scenario: line " << step.line << ": " << reason << std::endl;
        finish (false);
        return;
    }

    // A wait step does its work here: its number is the time to the next tick, in place of the
    // usual pause. A wait of 0 becomes 1 ms.
    startTimer (juce::jmax (1, step.action == ScenarioScript::Action::wait ? step.first : pauseBetweenStepsMs));
}

void ScenarioRunner::finish (bool succeeded)
{
    if (finished)
        return;
    // Set before the callback runs, so that a second call, even one made from inside the callback,
    // returns at once.
    finished = true;
    if (onFinished)
        onFinished (succeeded);
}

// Carries out one step. An editor is required for every action, even for wait and ready, so the
// helpers called from here can rely on finding one.
juce::String ScenarioRunner::run (const ScenarioScript::Step& step)
{
    using ScenarioScript::Action;
    auto* editor = mainEditor();
    if (editor == nullptr)
        return "the window shows no editor";

    switch (step.action)
    {
        case Action::size:
            // The content is sized first, because the centring below reads the window's width and
            // height after that change.
            if (auto* content = window.getContentComponent())
                content->setSize (step.first, step.second);
            // Grown about its old top-left corner it could reach past the screen, where
            // nothing is painted.
            window.centreWithSize (window.getWidth(), window.getHeight());
            return {};

        case Action::audio:
        {
            auto& devices = window.pluginHolder->deviceManager;
            devices.setCurrentAudioDeviceType (step.text, true);
            auto* device = devices.getCurrentAudioDevice();
            // The type is compared as well, because asking for an unknown type leaves the current
            // one in place, and its open device would otherwise pass for the wanted one.
            if (device == nullptr || devices.getCurrentAudioDeviceType() != step.text)
                return "no " + step.text + " audio device could be opened";
            return {};
        }

        case Action::input:
            window.setMuteInput (! step.on);
            return {};

        case Action::page:
            return showPage (step.on);

        case Action::clearGraphs:
            if (auto* graphs = scenarioGraphsPage (editor))
            {
                // The kinds are copied first: removing graphs while walking the tiles would change
                // the list under the loop. Without a graphs page there is nothing to clear, and
                // the step succeeds.
                std::vector<GraphKind> shown;
                for (const auto& tile : graphs->getTiles())
                    shown.push_back (tile->kind);
                for (const auto kind : shown)
                    graphs->removeGraph (kind);
            }
            return {};

        case Action::graph:
            return addGraph (step.kind);

        case Action::window:
            if (auto* graphs = scenarioGraphsPage (editor); graphs == nullptr || ! graphs->openStandaloneWindow (step.kind))
                return "the " + scenarioKindName (step.kind) + " window did not open";
            return {};

        case Action::background:
            return setBackground (step.first);

        case Action::presets:
            // toggleLibrary() would close a library that is already open, so it is called only
            // when the panel is missing or closed. Repeating the step therefore does no harm.
            if (auto* library = editor->getLibraryPanel(); library == nullptr || ! library->isOpen)
                editor->toggleLibrary();
            return {};

        case Action::minimise:
            minimiseEverything();
            return {};

        case Action::wait:
            return {};

        case Action::ready:
            // The situation goes out before the ready line, so a script that starts measuring on
            // "scenario ready" has already received it.
            reportToScript ("scenario situation: " + describeSituation());
            reportToScript ("scenario ready");
            return {};
    }
    return {};
}

juce::String ScenarioRunner::showPage (bool graphs)
{
    auto* editor = mainEditor();
    auto* navigation = editor->getNavigationPanel();
    auto* card = navigation != nullptr ? (graphs ? navigation->graphsCard.get() : navigation->eqCard.get()) : nullptr;
    if (card == nullptr)
        return "the navigation column has no card for that page";

    // A click on a card that is already on would switch its page off.
    if (! card->getToggleState())
        card->triggerClick();
    // triggerClick() only posts the click, so the page changes after this returns, in the pause
    // before the next step. Success here means the card was found, not that its page is already
    // showing.
    return {};
}

juce::String ScenarioRunner::addGraph (GraphKind kind)
{
    auto* graphs = scenarioGraphsPage (mainEditor());
    if (graphs == nullptr || ! graphs->isShowing())
        return "the graphs page is not showing (\"page graphs\" first)";

    // Whether the graph was placed is judged by looking for its tile afterwards, which turns a
    // full page into a reason that ends the scenario.
    graphs->addGraph (kind);
    if (graphs->findTile (kind) == nullptr)
        return "the " + scenarioKindName (kind) + " graph found no room on the graphs page (a larger \"size\"?)";
    return {};
}

// Both parameters are looked up before either is changed, so a missing one leaves the background
// as it was.
juce::String ScenarioRunner::setBackground (int styleIndex)
{
    auto& tree = dynamic_cast<ZAROLimiterAudioProcessor&> (*window.pluginHolder->processor).getValueTreeState();
    auto* style = dynamic_cast<juce::AudioParameterChoice*> (tree.getParameter ("backgroundStyle"));
    auto* paused = tree.getParameter ("bgAnimationPaused");
    if (style == nullptr || paused == nullptr)
        return "the background parameters are missing";

    *style = styleIndex;
    // Zero means not paused: choosing a background also sets it moving, and describeSituation()
    // reports any value below 0.5 as animated.
    paused->setValueNotifyingHost (0.0f);
    return {};
}

void ScenarioRunner::minimiseEverything()
{
    // Counts down from the last window, so the indices still to come stay valid if the list gets
    // shorter on the way. With three windows it visits 2, 1 and 0.
    for (int i = juce::TopLevelWindow::getNumTopLevelWindows(); --i >= 0;)
        if (auto* topLevel = dynamic_cast<juce::ResizableWindow*> (juce::TopLevelWindow::getTopLevelWindow (i)))
            if (topLevel->isOnDesktop() && topLevel->isVisible())
                topLevel->setMinimised (true);
}

// Builds one line of "name=value" facts read from the live objects, not from the steps that were
// run, so it shows what the steps really led to. Empty lists are written as "none".
juce::String ScenarioRunner::describeSituation() const
{
    auto* editor = mainEditor();
    auto* processor = dynamic_cast<ZAROLimiterAudioProcessor*> (window.pluginHolder->processor.get());
    if (editor == nullptr || processor == nullptr)
        return "no editor";

    juce::StringArray facts;
    facts.add ("page=" + ZAROLimiterAudioProcessorEditorV2::routeName (editor->getActiveMainRoute())
               + (editor->isGraphPanelRequested() ? "(graphs shown)" : ""));

    juce::StringArray tiles;
    // Tiles are listed only while the page is showing, so "tiles=none" can also mean a hidden page
    // that still holds graphs.
    if (auto* graphs = scenarioGraphsPage (editor); graphs != nullptr && graphs->isShowing())
        for (const auto& tile : graphs->getTiles())
            tiles.add (scenarioKindName (tile->kind));
    facts.add ("tiles=" + (tiles.isEmpty() ? juce::String ("none") : tiles.joinIntoString (",")));

    juce::StringArray windows;
    // Asks for each kind that can have its own window; a null entry means that kind has none and
    // is left out.
    for (int i = 0; i < GraphKinds::hostableCount; ++i)
        if (auto* popOut = processor->getAnalyserWindows().get (GraphKinds::fromIndex (i)))
            windows.add (scenarioKindName (GraphKinds::fromIndex (i)) + (popOut->isMinimised() ? "(minimised)" : "")
                         + (popOut->isNativeWindowReleased() ? "(no native window)" : ""));
    facts.add ("windows=" + (windows.isEmpty() ? juce::String ("none") : windows.joinIntoString (",")));
    facts.add (juce::String ("main=") + (window.isMinimised() ? "minimised" : "shown"));

    // Every native window costs the window system's 100 Hz frame clock, shown or not.
    juce::StringArray peers;
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        if (auto* peer = juce::ComponentPeer::getPeer (i))
        {
            auto& owner = peer->getComponent();
            // A component without a name is listed by its C++ type, so that it can still be told
            // apart; the spelling of that type depends on the compiler.
            const auto name = owner.getName().isNotEmpty() ? owner.getName() : juce::String (typeid (owner).name());
            peers.add (name.replaceCharacter (' ', '_') + (owner.isVisible() ? "" : "(hidden)") + (peer->isMinimised() ? "(minimised)" : ""));
        }
    // The count stands before the names, as in "peers=2:Main,Menu(hidden)".
    facts.add ("peers=" + juce::String (peers.size()) + ":" + peers.joinIntoString (","));

    auto& tree = processor->getValueTreeState();
    const auto* style = dynamic_cast<juce::AudioParameterChoice*> (tree.getParameter ("backgroundStyle"));
    const auto* paused = tree.getParameter ("bgAnimationPaused");
    // A missing style parameter shows as "?", and a missing pause parameter counts as still, so
    // the report is completed either way.
    facts.add ("background=" + (style != nullptr ? style->getCurrentChoiceName() : juce::String ("?"))
               + (paused != nullptr && paused->getValue() < 0.5f ? "(animated)" : "(still)"));

    const auto* library = editor->getLibraryPanel();
    facts.add (juce::String ("presets=") + (library != nullptr && library->isOpen ? "open" : "closed"));
    facts.add (juce::String ("input=") + (window.isInputMuted() ? "muted" : "on"));

    auto* device = window.pluginHolder->deviceManager.getCurrentAudioDevice();
    facts.add ("audio=" + (device != nullptr ? device->getTypeName() + " " + juce::String (device->getCurrentSampleRate(), 0) + " Hz "
                                                   + juce::String (device->getCurrentBufferSizeSamples())
                                             : juce::String ("none")));
    // This is the main editor's own size, while a size step sets that of the window's content, so
    // the two need not be equal.
    facts.add ("editor=" + juce::String (editor->getWidth()) + "x" + juce::String (editor->getHeight()));
    return facts.joinIntoString (" ");
}
