/*
 * These tests save layouts through the store and read them back from the two places a commit
 * writes: a property of the plugin's state tree and a key of a shared settings file, with one name
 * per panel mode in both. The fixture gives each test its own home and processor, so tree and file
 * start without layouts. Tree text is compared exactly, while file text is parsed first. The last
 * test starts this program twice as child processes, and the writer test, which skips itself in an
 * ordinary run, does their commits.
 */
#include <gtest/gtest.h>

#include "support/ProcessorDouble.h"
#include "support/TestSupport.h"
#include "ui/analysers/graph_panel/GraphLayoutText.h"
#include "ui/editor/GraphLayoutStore.h"

#include <cstdlib>
#include <optional>

namespace graph_layout_store_test
{
using namespace GraphLayout;
using mendora::test::TemporaryHome;
using mendora::test::ui::ProcessorDouble;

// Fields not set here keep their defaults, so two calls with equal arguments give equal states,
// and a different weight is enough to make a distinct one.
GraphLayoutState layoutWith (PanelMode mode, std::initializer_list<GraphKind> kinds, float weight = 1.0f)
{
    GraphLayoutState s;
    s.mode = mode;
    for (auto k : kinds)
    {
        GraphEntry e;
        e.kind = k;
        e.weight = weight;
        s.graphs.push_back (e);
    }
    return s;
}

juce::String textOf (const GraphLayoutState& s) { return juce::String::fromUTF8 (serialize (s).c_str()); }

/** The settings file keeps layout text on one line; what counts is the state it reads as. */
std::optional<GraphLayoutState> stateIn (const juce::String& text)
{
    GraphLayoutState s;
    // A refused text gives nullopt, which never equals a state, so a missing or damaged value
    // cannot pass for a default layout.
    if (! parse (text.toStdString(), s))
        return std::nullopt;
    return s;
}

/** The settings file as another process would see it. */
juce::String fileValue (const char* key)
{
    // A new PropertiesFile loads from disk when it is built, so the result shows what was really
    // saved and not what an object in memory still holds.
    juce::PropertiesFile file (Store::getSettingsFile(), Store::createPropertiesOptions());
    return file.getValue (key);
}

void writeFileValue (const char* key, const juce::String& value)
{
    juce::PropertiesFile file (Store::getSettingsFile(), Store::createPropertiesOptions());
    file.setValue (key, value);
    // Saving here puts the value on disk before the helper returns, so the next Store call in a
    // test can find it.
    file.save();
}

// Members are built in the order they are declared and destroyed in reverse: the home exists
// before the processor and outlives it, and the tree reference is bound only after the processor
// it points into.
struct GraphLayoutStore : ::testing::Test
{
    TemporaryHome home;
    ProcessorDouble processor;
    juce::AudioProcessorValueTreeState& tree = processor.state;
};

TEST_F (GraphLayoutStore, AFreshInstallationHasNoLayoutsAndTakesTheLastUsed)
{
    const auto file = Store::getSettingsFile();
    EXPECT_TRUE (file.getParentDirectory().isDirectory());
    EXPECT_EQ (file.getParentDirectory().getFileName(), "state");
    EXPECT_FALSE (file.exists());

    EXPECT_EQ (Store::getNewInstanceLayout(), NewInstanceLayout::lastUsed);
    EXPECT_TRUE (Store::loadInstance (tree, PanelMode::Full).isEmpty());
    EXPECT_TRUE (Store::loadUserDefault (PanelMode::Split).isEmpty());

    GraphLayoutState target;
    EXPECT_FALSE (Store::chooseInitialLayout (tree, PanelMode::Full, target));
    // Reading is not allowed to leave a file behind, even when every lookup above came back empty.
    EXPECT_FALSE (file.exists());
}

TEST_F (GraphLayoutStore, CommitWritesTheTreeAndTheUserDefaultUnderTheModesKey)
{
    // The two modes get different graph kinds, so a commit under the wrong key shows up as a wrong
    // layout.
    const auto full = layoutWith (PanelMode::Full, { GraphKind::spectrum });
    const auto split = layoutWith (PanelMode::Split, { GraphKind::vectorscope });
    Store::commit (tree, full);
    Store::commit (tree, split);

    EXPECT_EQ (tree.state.getProperty ("graph_layout_full").toString(), textOf (full));
    EXPECT_EQ (tree.state.getProperty ("graph_layout_split").toString(), textOf (split));
    EXPECT_EQ (stateIn (fileValue ("graph_layout_full")), full);
    EXPECT_EQ (stateIn (fileValue ("graph_layout_split")), split);
    // A mode number outside the enum is read under the full mode's key.
    EXPECT_EQ (Store::loadInstance (tree, (PanelMode) 5), textOf (full));

    Store::clearUserDefault (PanelMode::Split);
    EXPECT_TRUE (fileValue ("graph_layout_split").isEmpty());
    EXPECT_EQ (stateIn (fileValue ("graph_layout_full")), full);
    EXPECT_EQ (tree.state.getProperty ("graph_layout_split").toString(), textOf (split)); // the instance keeps its own

    // Clearing a key that is not there leaves the file as it was.
    const auto before = Store::getSettingsFile().loadFileAsString();
    Store::clearUserDefault (PanelMode::Split);
    EXPECT_EQ (Store::getSettingsFile().loadFileAsString(), before);
}

TEST_F (GraphLayoutStore, AnUnchangedCommitWritesOnceAndNotifiesOnce)
{
    // Listens on the tree to count real changes: a ValueTree tells its listeners nothing when a
    // property is set to an equal value.
    struct Counter : juce::ValueTree::Listener
    {
        int changes = 0;
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
    } counter;
    tree.state.addListener (&counter);

    const auto state = layoutWith (PanelMode::Full, { GraphKind::waveform });
    Store::commit (tree, state);
    const auto file = Store::getSettingsFile();
    // Dating the file back to January 2001 (months count from 0) makes a rewrite visible at once,
    // however coarse the file system's clock is.
    const auto past = juce::Time (2001, 0, 1, 0, 0);
    ASSERT_TRUE (file.setLastModificationTime (past));

    Store::commit (tree, state);
    EXPECT_EQ (file.getLastModificationTime(), past);
    EXPECT_EQ (counter.changes, 1);

    // Only the weight differs, 2 instead of 1, yet this must count as a change for both the file
    // and the tree.
    Store::commit (tree, layoutWith (PanelMode::Full, { GraphKind::waveform }, 2.0f));
    EXPECT_NE (file.getLastModificationTime(), past);
    EXPECT_EQ (counter.changes, 2);
    // The counter is local while the tree belongs to the fixture, so it has to be detached before
    // it goes out of scope.
    tree.state.removeListener (&counter);
}

TEST_F (GraphLayoutStore, NewInstanceChoice)
{
    Store::setNewInstanceLayout (NewInstanceLayout::empty);
    EXPECT_EQ (fileValue ("new_instance_layout"), "1");
    EXPECT_EQ (Store::getNewInstanceLayout(), NewInstanceLayout::empty);

    Store::setNewInstanceLayout (NewInstanceLayout::lastUsed);
    EXPECT_EQ (fileValue ("new_instance_layout"), "0");

    // Numbers outside the two choices, letters and an empty value all read as the last-used
    // choice.
    for (const char* value : { "2", "-1", "abc", "" })
    {
        writeFileValue ("new_instance_layout", value);
        EXPECT_EQ (Store::getNewInstanceLayout(), NewInstanceLayout::lastUsed) << value;
    }
}

TEST_F (GraphLayoutStore, CandidateChain)
{
    const auto userDefault = layoutWith (PanelMode::Full, { GraphKind::metering });
    const auto own = layoutWith (PanelMode::Split, { GraphKind::loudness }); // stored with the other mode's text
    // A graph element without the layout root around it: the text is not empty, so it gets stored,
    // but parse refuses it.
    const juce::String damaged = "<Graph kind=\"spectrum\"/>";

    struct Case
    {
        const char* what;
        juce::String instanceText;
        juce::String defaultText;
        NewInstanceLayout choice;
        int expected; // 0 none, 1 the instance's own, 2 the user default
    };

    // The instance's text is tried first, whatever the choice says. Only when it is missing or
    // damaged does the choice matter: last used goes on to the user default, empty stops there.
    const Case cases[] = {
        { "the instance's own layout wins", textOf (own), textOf (userDefault), NewInstanceLayout::lastUsed, 1 },
        { "the instance's own layout wins over an empty choice", textOf (own), textOf (userDefault), NewInstanceLayout::empty, 1 },
        { "no own layout takes the user default", {}, textOf (userDefault), NewInstanceLayout::lastUsed, 2 },
        { "no own layout and the empty choice start empty", {}, textOf (userDefault), NewInstanceLayout::empty, 0 },
        { "a damaged own layout falls back to the default", damaged, textOf (userDefault), NewInstanceLayout::lastUsed, 2 },
        { "a damaged own layout with the empty choice starts empty", damaged, textOf (userDefault), NewInstanceLayout::empty, 0 },
        { "a damaged default is skipped too", {}, damaged, NewInstanceLayout::lastUsed, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // All cases share one tree, so the previous case's text must go first. An empty
        // instanceText then means that the property is absent, not that it is set to nothing.
        tree.state.removeProperty ("graph_layout_full", nullptr);
        if (c.instanceText.isNotEmpty())
            tree.state.setProperty ("graph_layout_full", c.instanceText, nullptr);
        writeFileValue ("graph_layout_full", c.defaultText);
        Store::setNewInstanceLayout (c.choice);

        GraphLayoutState target;
        // The flag works as a marker in both directions: it stays set when no layout is taken, and
        // the stored pinned="0" must clear it when one is.
        target.pinned = true;
        const bool taken = Store::chooseInitialLayout (tree, PanelMode::Full, target);
        EXPECT_EQ (taken, c.expected != 0);
        if (c.expected == 0)
        {
            EXPECT_TRUE (target.pinned); // untouched
            continue;
        }

        auto expected = c.expected == 1 ? own : userDefault;
        expected.mode = PanelMode::Full; // the loading panel's mode wins
        EXPECT_EQ (target, expected);
    }
}

TEST_F (GraphLayoutStore, ABrokenSettingsFileReadsAsEmpty)
{
    // None of these is a complete XML document; the third even names the key being looked up but
    // breaks off inside the tag.
    for (const char* content : { "", "not xml at all", "<PROPERTIES><VALUE name=\"graph_layout_full\"", "\xff\xfe\x00" })
    {
        ASSERT_TRUE (Store::getSettingsFile().replaceWithText (content));
        EXPECT_TRUE (Store::loadUserDefault (PanelMode::Full).isEmpty());
        EXPECT_EQ (Store::getNewInstanceLayout(), NewInstanceLayout::lastUsed);

        // From the second round on the tree already holds this text, so a commit that skipped the
        // file because the tree was unchanged would fail here.
        const auto state = layoutWith (PanelMode::Full, { GraphKind::spectrum });
        Store::commit (tree, state);
        EXPECT_EQ (stateIn (Store::loadUserDefault (PanelMode::Full)), state) << content;
    }
}

//==============================================================================
// Two processes commit to one settings file at the same time: each writer runs this test in
// a child process of this program, with the folder and its mode in the environment.
TEST (GraphLayoutStoreWriter, CommitsRepeatedly)
{
    const auto* homeFolder = std::getenv ("MENDORA_STORE_WRITER_HOME");
    const auto* modeText = std::getenv ("MENDORA_STORE_WRITER_MODE");
    if (homeFolder == nullptr || modeText == nullptr)
        GTEST_SKIP() << "runs only as a child of GraphLayoutStore.TwoProcessesCommittingAtOnceKeepBothKeys";

    ::setenv ("HOME", homeFolder, 1);

    ProcessorDouble processor;
    const auto mode = juce::String (modeText) == "split" ? PanelMode::Split : PanelMode::Full;
    // The weight rises each round because an unchanged commit does not write again; equal layouts
    // would leave the two processes with nothing to compete over. The last round stores 300.
    for (int round = 1; round <= 300; ++round)
        Store::commit (processor.state, layoutWith (mode, { GraphKind::spectrum }, (float) round));
}

TEST_F (GraphLayoutStore, TwoProcessesCommittingAtOnceKeepBothKeys)
{
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    ::setenv ("MENDORA_STORE_WRITER_HOME", home.getFolder().getFullPathName().toRawUTF8(), 1);

    std::vector<std::unique_ptr<juce::ChildProcess>> writers;
    // A child inherits the environment as it is when it starts, so the mode is set just before
    // each start. Both are started before either is waited for, so that their commits overlap.
    for (const char* mode : { "full", "split" })
    {
        ::setenv ("MENDORA_STORE_WRITER_MODE", mode, 1);
        auto child = std::make_unique<juce::ChildProcess>();
        ASSERT_TRUE (child->start (juce::StringArray { self, "--gtest_filter=GraphLayoutStoreWriter.CommitsRepeatedly" }));
        writers.push_back (std::move (child));
    }
    ::unsetenv ("MENDORA_STORE_WRITER_MODE");
    ::unsetenv ("MENDORA_STORE_WRITER_HOME");

    for (auto& child : writers)
    {
        ASSERT_TRUE (child->waitForProcessToFinish (120000));
        // A skipped writer also exits with 0, so only the stored weights checked below prove that
        // the commits took place.
        EXPECT_EQ (child->getExitCode(), 0u) << child->readAllProcessOutput();
    }

    // Both writers' last commits are in the file.
    EXPECT_EQ (stateIn (Store::loadUserDefault (PanelMode::Full)), layoutWith (PanelMode::Full, { GraphKind::spectrum }, 300.0f));
    // A writer that saved from a copy read before the other's last commit would put an older
    // weight, below 300, back under the other's key.
    EXPECT_EQ (stateIn (Store::loadUserDefault (PanelMode::Split)), layoutWith (PanelMode::Split, { GraphKind::spectrum }, 300.0f));
}
} // namespace graph_layout_store_test
