/*
 * Runs text scenarios against a real standalone window on a fake audio device and checks the state
 * they leave behind. The fixture parses the text, hands the steps to a runner and pumps messages
 * until the runner reports success or failure. Tests then read the editor, the graphs page and the
 * processor through the window. Further tests cover the analysers' pause beneath the preset page,
 * the refusal of unusable files and the search for the file name in a command line.
 */
#include "processor/ZaroLimiterProcessor.h"
#include "standalone/CustomStandaloneFilterWindow.h"
#include "measured_standalone/ScenarioRunner.h"
#include "support/StandaloneFakes.h"
#include "support/TestSupport.h"
#include "ui/analysers/graph_panel/WindowingFramework.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/widgets/LibraryPanel.h"

#include <gtest/gtest.h>

#include <optional>

// A scenario drives the real standalone window (the product's processor and editor) on a fake
// audio device, the way the measuring script drives the program.
namespace scenario_runner_test
{
using namespace mendora::test;

class ScenarioRunnerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The factory must be set and old state cleared before the window is built, as the window
        // opens its device and reads its state then.
        CustomStandalonePluginHolder::deviceTypeFactoryForTests() = [] { return std::make_unique<FakeAudioDeviceType>(); };
        StandaloneFakesScope::clearStateFolder();
        window = std::make_unique<CustomStandaloneFilterWindow> ("MendoraEQ", juce::Colours::black);
    }

    void TearDown() override
    {
        // The runner was given a reference to the window, so it goes first. The factory is cleared
        // once no window is left to use it.
        runner.reset();
        window.reset();
        CustomStandalonePluginHolder::deviceTypeFactoryForTests() = nullptr;
        StandaloneFakesScope::clearStateFolder();
    }

    /** Runs the scenario to its end; whether it succeeded, or nothing when it did not finish. */
    std::optional<bool> runScenario (const juce::String& text)
    {
        const auto parsed = ScenarioScript::parse (text);
        EXPECT_TRUE (parsed.ok()) << parsed.error;

        std::optional<bool> outcome;
        // Kept in a member so that tests can still question the runner after the scenario has
        // ended.
        runner = std::make_unique<ScenarioRunner> (*window, parsed.steps, [&outcome] (bool ok) { outcome = ok; });
        pumpUntil ([&] { return outcome.has_value(); }, 30000);
        return outcome;
    }

    ZAROLimiterAudioProcessorEditorV2& editor()
    {
        // The reference casts throw std::bad_cast when the content is of another type, so a wrong
        // set-up fails here and not later in a check.
        return *dynamic_cast<MasterEditor&> (*window->getContentComponent()).getMainEditor();
    }

    GraphPanel& graphsPage() { return dynamic_cast<GraphPanel&> (*editor().getGraphPanel()); }

    ZAROLimiterAudioProcessor& processor() { return dynamic_cast<ZAROLimiterAudioProcessor&> (*window->pluginHolder->processor); }

    std::unique_ptr<CustomStandaloneFilterWindow> window;
    std::unique_ptr<ScenarioRunner> runner;
};

TEST_F (ScenarioRunnerTest, ReachesTheGraphsPageWithItsGraphsWindowAndBackground)
{
    const auto outcome = runScenario ("size 1400 860\n"
                                      "audio Fake\n"
                                      "input on\n"
                                      "page graphs\n"
                                      "clear-graphs\n"
                                      "graph spectrum\n"
                                      "graph vectorscope\n"
                                      "window loudness\n"
                                      "background Aurora\n"
                                      "wait 10\n"
                                      "ready\n");
    // Comparing with a filled optional tells three cases apart: true passes, while false (a step
    // failed) and empty (not finished within 30 seconds) both fail.
    ASSERT_EQ (outcome, std::optional<bool> (true));
    EXPECT_TRUE (runner->hasFinished());

    EXPECT_EQ (editor().getWidth(), 1400);
    EXPECT_EQ (editor().getHeight(), 860);
    EXPECT_EQ (editor().getActiveMainRoute(), ZAROLimiterAudioProcessorEditorV2::MainRoute::Graphs);
    EXPECT_TRUE (graphsPage().isShowing());
    // Exactly two, because clear-graphs removed the tiles the page opened with before the two
    // graph steps added theirs.
    ASSERT_EQ (graphsPage().getTiles().size(), 2u);
    EXPECT_NE (graphsPage().findTile (GraphKind::spectrum), nullptr);
    EXPECT_NE (graphsPage().findTile (GraphKind::vectorscope), nullptr);

    auto* loudnessWindow = processor().getAnalyserWindows().get (GraphKind::loudness);
    ASSERT_NE (loudnessWindow, nullptr);
    EXPECT_TRUE (loudnessWindow->isVisible());

    EXPECT_FALSE (window->isInputMuted());
    auto& tree = processor().getValueTreeState();
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice&> (*tree.getParameter ("backgroundStyle")).getIndex(), 4);
    // A normalised switch value below 0.5 means off, so the background is not paused; the report
    // below calls that "animated".
    EXPECT_LT (tree.getParameter ("bgAnimationPaused")->getValue(), 0.5f);

    const auto situation = runner->describeSituation();
    EXPECT_TRUE (situation.contains ("page=graphs")) << situation;
    EXPECT_TRUE (situation.contains ("windows=loudness")) << situation;
    EXPECT_TRUE (situation.contains ("background=Aurora(animated)")) << situation;
    EXPECT_TRUE (situation.contains ("input=on")) << situation;
    EXPECT_TRUE (situation.contains ("audio=Fake")) << situation;
    // The peer count is read now and not written as a fixed number, since it depends on the
    // windows open. The colon ends the number, so 2 cannot match 21.
    EXPECT_TRUE (situation.contains ("peers=" + juce::String (juce::ComponentPeer::getNumPeers()) + ":")) << situation;
    // The report writes window names with underscores for spaces, so the expected name is changed
    // in the same way.
    EXPECT_TRUE (situation.contains (loudnessWindow->getName().replaceCharacter (' ', '_'))) << situation;
}

TEST_F (ScenarioRunnerTest, OpensThePresetPageOverTheCorrectionPageAndLeavesItOpen)
{
    // The second presets step must leave the page open; a plain toggle would close it again. Going
    // from graphs to eq also has to withdraw the graphs page.
    ASSERT_EQ (runScenario ("input off\npage graphs\npage eq\npresets\npresets\nready\n"), std::optional<bool> (true));

    EXPECT_TRUE (editor().isPostDSPEQPanelShown());
    EXPECT_FALSE (editor().isGraphPanelRequested());
    ASSERT_NE (editor().getLibraryPanel(), nullptr);
    EXPECT_TRUE (editor().getLibraryPanel()->isOpen);
    EXPECT_TRUE (window->isInputMuted());
}

/** Counts the paints of the area it lies over: any repaint there paints it too. */
struct PaintCounter : juce::Component
{
    explicit PaintCounter (juce::Component& over)
    {
        // Lets clicks through, so the counter does not alter how the page beneath behaves.
        setInterceptsMouseClicks (false, false);
        over.addAndMakeVisible (this);
        // The size is taken once; the counter does not follow a later resize of the area.
        setBounds (over.getLocalBounds());
    }

    ~PaintCounter() override
    {
        // The parent is null if the area was destroyed first, as JUCE detaches the children of a
        // component that goes away.
        if (auto* parent = getParentComponent())
            parent->removeChildComponent (this);
    }

    void paint (juce::Graphics&) override { ++paints; }

    int paints = 0;
};

/** Any timer of a component in the tree that runs. */
bool anyTimerRunsIn (juce::Component& root)
{
    // Finds components that are themselves timers. A timer held as a member of a component is not
    // seen.
    if (auto* timer = dynamic_cast<juce::Timer*> (&root); timer != nullptr && timer->isTimerRunning())
        return true;
    for (auto* child : root.getChildren())
        if (anyTimerRunsIn (*child))
            return true;
    return false;
}

// The preset page in place hides the whole page beneath, with a frosted snapshot of it: the
// analysers there stop ticking, analysing and painting until the page starts to leave.
TEST_F (ScenarioRunnerTest, ThePresetPageStopsTheAnalysersBeneathUntilItLeaves)
{
    ASSERT_EQ (runScenario ("size 1400 860\naudio Fake\ninput on\npage graphs\nclear-graphs\n"
                            "graph spectrum\ngraph vectorscope\ngraph spectrogram\ngraph polar_sample\nready\n"),
               std::optional<bool> (true));
    ASSERT_EQ (graphsPage().getTiles().size(), 4u);
    auto& analysis = processor().getAnalyserTaps().getThread();
    // Waits for both ends, the page feeding and the analysis thread having clients, so that the
    // later stop is a real change.
    ASSERT_TRUE (pumpUntil ([&] { return graphsPage().isFeeding() && analysis.getNumClients() > 0; }, 5000));
    ASSERT_TRUE (anyTimerRunsIn (graphsPage()));
    // The meters may or may not tick at this point; the value is kept so that the end of the test
    // can demand the same state again.
    const bool metersTick = editor().isMeterClockRunning();

    PaintCounter painted (graphsPage());
    ASSERT_TRUE (pumpUntil ([&] { return painted.paints > 0; }, 5000)) << "the open page paints";

    auto* library = editor().getLibraryPanel();
    ASSERT_NE (library, nullptr);
    editor().toggleLibrary();
    EXPECT_TRUE (graphsPage().isFeeding()) << "the page shows through the sheet while it slides in";
    // A progress of 1.0 means the sheet is fully in place, and the pause is due from then on.
    ASSERT_TRUE (pumpUntil ([&] { return library->progress >= 1.0f; }, 5000));

    EXPECT_FALSE (graphsPage().isFeeding());
    EXPECT_FALSE (editor().isMeterClockRunning());
    EXPECT_EQ (analysis.getNumClients(), 0);
    EXPECT_FALSE (anyTimerRunsIn (graphsPage()));

    // Whatever the sheet's own paints, nothing beneath it asks for one.
    pumpUntil ([] { return false; }, 200);
    painted.paints = 0;
    pumpUntil ([] { return false; }, 500);
    EXPECT_EQ (painted.paints, 0);

    library->hide();
    // Checked with no pumping after hide(), so feeding has to resume in that call and not when the
    // slide ends.
    EXPECT_TRUE (graphsPage().isFeeding()) << "the page shows again as soon as the sheet starts to leave";
    EXPECT_EQ (editor().isMeterClockRunning(), metersTick);
    EXPECT_TRUE (pumpUntil ([&] { return analysis.getNumClients() > 0 && anyTimerRunsIn (graphsPage()) && painted.paints > 0; }, 5000));
}

// A step that cannot be carried out stops the scenario: the measurement would run in the
// wrong situation.
TEST_F (ScenarioRunnerTest, AStepThatCannotBeDoneStopsTheScenario)
{
    // The first text fails at a device type that does not exist, the second at adding a graph
    // while the eq page is open. Both then ask for a spectrum window, whose absence shows that the
    // steps after the failed one did not run.
    for (const auto* text : { "audio NoSuchDevices\nwindow spectrum\nready\n",
                              "page eq\ngraph spectrum\nwindow spectrum\nready\n" })
    {
        const auto outcome = runScenario (text);
        EXPECT_EQ (outcome, std::optional<bool> (false)) << text;
        EXPECT_EQ (processor().getAnalyserWindows().get (GraphKind::spectrum), nullptr) << text;
    }
}

TEST_F (ScenarioRunnerTest, StartRefusesAMissingFileAndABadLine)
{
    // createTempFile only picks an unused name, so the folder still has to be made.
    const auto folder = juce::File::createTempFile ("scenario");
    ASSERT_TRUE (folder.createDirectory());
    const auto bad = folder.getChildFile ("bad.scenario");
    // The first line is valid and the second is not, so a refusal shows that the file is checked
    // as a whole before anything starts.
    ASSERT_TRUE (bad.replaceWithText ("page graphs\nfly\n"));
    const auto good = folder.getChildFile ("good.scenario");
    ASSERT_TRUE (good.replaceWithText ("wait 1\n"));

    EXPECT_EQ (ScenarioRunner::start (folder.getChildFile ("missing.scenario"), *window, {}), nullptr);
    EXPECT_EQ (ScenarioRunner::start (bad, *window, {}), nullptr);
    EXPECT_NE (ScenarioRunner::start (good, *window, {}), nullptr);
    folder.deleteRecursively();
}

TEST (ScenarioRunnerCommandLine, FindsTheFileAfterTheSwitch)
{
    const auto here = juce::File::getCurrentWorkingDirectory();
    EXPECT_EQ (ScenarioRunner::scenarioFileFrom ("--scenario /tmp/rest.scenario"), juce::File ("/tmp/rest.scenario"));
    EXPECT_EQ (ScenarioRunner::scenarioFileFrom ("-x --scenario \"/tmp/with space.scenario\" -y"),
               juce::File ("/tmp/with space.scenario"));
    // A relative name is resolved against the current working directory.
    EXPECT_EQ (ScenarioRunner::scenarioFileFrom ("--scenario rest.scenario"), here.getChildFile ("rest.scenario"));
    // An empty line, a switch without a value and a path without the switch all give the empty
    // File, which stands for no scenario.
    EXPECT_EQ (ScenarioRunner::scenarioFileFrom (""), juce::File());
    EXPECT_EQ (ScenarioRunner::scenarioFileFrom ("--scenario"), juce::File());
    EXPECT_EQ (ScenarioRunner::scenarioFileFrom ("/tmp/rest.scenario"), juce::File());
}
} // namespace scenario_runner_test
