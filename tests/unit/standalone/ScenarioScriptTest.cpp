/*
 * Checks the text format of measuring scenarios: how lines become steps, which names and ranges
 * are accepted, and the exact message for a line that is refused. ScenarioScript::parse returns
 * the steps and an error together, so ok() is looked at before steps are indexed. The last test
 * covers the stage before parsing, where ScenarioRunner::readScenarioText hands the text over
 * through a reference and returns the reason when it refuses a file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "measured_standalone/ScenarioRunner.h"
#include "measured_standalone/ScenarioScript.h"

#include <sys/stat.h>

namespace scenario_script_test
{
using ScenarioScript::Action;

TEST (ScenarioScript, ReadsEveryStepWithItsLineAndArguments)
{
    const auto parsed = ScenarioScript::parse ("# the four analysers\n"
                                               "size 1600 900\n"
                                               "\n"
                                               "audio JACK\n"
                                               "  input on  \n"
                                               "page graphs\n"
                                               "clear-graphs\n"
                                               "graph polar_sample\n"
                                               "window loudness\n"
                                               "background Sound Ripples\n"
                                               "presets\n"
                                               "minimise\n"
                                               "wait 250\n"
                                               "ready\n");
    ASSERT_TRUE (parsed.ok()) << parsed.error;
    // Has to be an assertion, because the checks below index up to step 11.
    ASSERT_EQ (parsed.steps.size(), 12u);

    // All actions share one step record and use only some of its fields: numbers and list
    // positions go to first and second, a device type to text, an analyser to kind, and a two-way
    // choice to on.
    const auto& s = parsed.steps;
    EXPECT_EQ (s[0].action, Action::size);
    EXPECT_EQ (s[0].line, 2);
    EXPECT_EQ (s[0].first, 1600);
    EXPECT_EQ (s[0].second, 900);
    EXPECT_EQ (s[1].action, Action::audio);
    EXPECT_EQ (s[1].text, "JACK");
    EXPECT_EQ (s[2].action, Action::input);
    EXPECT_TRUE (s[2].on);
    EXPECT_EQ (s[3].action, Action::page);
    // For a page, on means the graphs and off means the equaliser; the next test checks the other
    // side.
    EXPECT_TRUE (s[3].on);
    EXPECT_EQ (s[4].action, Action::clearGraphs);
    EXPECT_EQ (s[5].kind, GraphKind::polarSample);
    EXPECT_EQ (s[6].action, Action::window);
    EXPECT_EQ (s[6].kind, GraphKind::loudness);
    EXPECT_EQ (s[7].action, Action::background);
    EXPECT_EQ (s[7].first, 24);  // a name of two words, as the style list writes it
    EXPECT_EQ (s[8].action, Action::presets);
    EXPECT_EQ (s[9].action, Action::minimise);
    EXPECT_EQ (s[10].first, 250);
    EXPECT_EQ (s[11].action, Action::ready);
    EXPECT_EQ (s[11].line, 14);
}

TEST (ScenarioScript, OffAndEqAreTheOtherWays)
{
    // These words must clear the same flag that "on" and "graphs" set. A style name is stored as
    // its position in the style list, here 0.
    const auto parsed = ScenarioScript::parse ("input off\npage eq\nbackground orbs\n");
    ASSERT_TRUE (parsed.ok()) << parsed.error;
    EXPECT_FALSE (parsed.steps[0].on);
    EXPECT_FALSE (parsed.steps[1].on);
    EXPECT_EQ (parsed.steps[2].first, 0);
}

TEST (ScenarioScript, EveryAnalyserNameIsKnownAndNothingElse)
{
    // The order matters: name i must give the kind that GraphKinds::fromIndex returns for i, so a
    // reordered enum or a new analyser needs this list changed with it.
    const char* const names[] = { "vectorscope", "polar_sample", "polar_level", "spectrum",
                                  "spectrogram", "waveform",     "metering",    "loudness" };
    for (int i = 0; i < 8; ++i)
    {
        // Starts with a kind that none of the names gives, so a lookup that returns true without
        // setting the kind is noticed.
        GraphKind kind = GraphKind::mobile;
        EXPECT_TRUE (ScenarioScript::kindFromName (names[i], kind)) << names[i];
        EXPECT_EQ (kind, GraphKinds::fromIndex (i)) << names[i];
    }

    // "mobile" is a real GraphKind but not an analyser a scenario may name, and "Spectrum" shows
    // that upper and lower case are told apart.
    for (const char* word : { "mobile", "Spectrum", "fft", "" })
    {
        GraphKind kind = GraphKind::spectrum;
        EXPECT_FALSE (ScenarioScript::kindFromName (word, kind)) << word;
    }
}

// A line the runner cannot use stops the reading there, naming the line and the reason.
TEST (ScenarioScript, ABadLineIsNamedWithItsReason)
{
    // The messages are compared in full, so any change of wording or punctuation in the parser has
    // to be repeated here.
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        { "ready\nfly away", "line 2: \"fly\" is not a step" },
        { "size 1600", "line 1: \"size\" takes 2 word(s)" },
        { "size 1600 900 1", "line 1: \"size\" takes 2 word(s)" },
        { "size 1600 tall", "line 1: a size is two whole numbers of pixels, 100 to 8000" },
        { "size -5 900", "line 1: a size is two whole numbers of pixels, 100 to 8000" },
        { "size 99999 900", "line 1: a size is two whole numbers of pixels, 100 to 8000" },
        { "input yes", "line 1: the input is \"on\" or \"off\"" },
        { "page limiter", "line 1: the page is \"eq\" or \"graphs\"" },
        { "graph fft", "line 1: \"fft\" is not an analyser" },
        { "window mobile", "line 1: \"mobile\" is not an analyser" },
        { "background", "line 1: \"background\" takes a name" },
        { "background Plaid", "line 1: \"Plaid\" is not a background style" },
        { "wait soon", "line 1: a wait is a whole number of milliseconds, up to 600000" },
        { "wait 1.5", "line 1: a wait is a whole number of milliseconds, up to 600000" },
        { "ready now", "line 1: \"ready\" takes 0 word(s)" },
    };

    for (const auto& c : cases)
    {
        const auto parsed = ScenarioScript::parse (c.text);
        EXPECT_FALSE (parsed.ok()) << c.text;
        EXPECT_EQ (parsed.error, c.error) << c.text;
    }
}

TEST (ScenarioScript, AnEmptyScenarioHasNoSteps)
{
    // A scenario without steps is valid, so a caller that needs at least one must check for that
    // itself.
    const auto parsed = ScenarioScript::parse ("\n# nothing\n   \n");
    EXPECT_TRUE (parsed.ok());
    EXPECT_TRUE (parsed.steps.empty());
}

// What the measuring program reads for "--scenario": a small regular file, nothing else; a FIFO
// without a writer or a device that never ends is refused at once instead of hanging the
// program.
TEST (ScenarioFile, OnlyASmallRegularFileIsRead)
{
    // The process id in the name keeps test programs running at the same time apart. The
    // destructor removes the folder even when an assertion leaves the test early.
    struct Folder
    {
        juce::File dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("scenario-files-" + juce::String (getpid()), {}, false);
        ~Folder() { dir.deleteRecursively(); }
    } folder;
    ASSERT_TRUE (folder.dir.createDirectory());
    const auto& dir = folder.dir;

    const auto good = dir.getChildFile ("good.txt");
    // The line ending is given explicitly so that the file holds exactly the text that is compared
    // below, without a carriage return added on writing.
    ASSERT_TRUE (good.replaceWithText ("size 1600 900\nready\n", false, false, "\n"));
    const auto large = dir.getChildFile ("large.txt");
    // Just over the limit: "wait 1" with its newline is 7 characters, and 65536 / 7 + 1 = 9363
    // repeats give at least 65541 bytes. The division rounds down, so without the + 1 the file
    // could still fit.
    ASSERT_TRUE (large.replaceWithText (juce::String::repeatedString ("wait 1\n", (int) ScenarioRunner::maxScenarioBytes / 7 + 1)));
    const auto fifo = dir.getChildFile ("fifo");
    // Nothing ever opens this FIFO for writing, so an ordinary blocking open for reading would
    // wait forever.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    struct Case
    {
        juce::File file;
        const char* problem; // the reason's end; empty when the file is read
    };
    // For the missing file only the name at the end of the reason is checked. The other refusals
    // end in a fixed phrase that says which rule was broken.
    const Case cases[] = {
        { good, "" },
        { large, "is larger than 64 KiB" },
        { fifo, "is not a regular file" },
        { juce::File ("/dev/zero"), "is not a regular file" },
        { dir, "is not a regular file" },
        { dir.getChildFile ("missing.txt"), "missing.txt" },
    };

    for (const auto& c : cases)
    {
        // A marker that no file contains: it must be replaced when the file is read and must
        // survive every refusal.
        juce::String text = "unchanged";
        const auto problem = ScenarioRunner::readScenarioText (c.file, text);
        EXPECT_TRUE (problem.endsWith (c.problem)) << c.file.getFullPathName() << ": " << problem;
        if (juce::String (c.problem).isEmpty())
        {
            EXPECT_TRUE (problem.isEmpty()) << problem;
            EXPECT_EQ (text, juce::String ("size 1600 900\nready\n"));
        }
        else
        {
            EXPECT_TRUE (problem.isNotEmpty()) << c.file.getFullPathName();
            EXPECT_EQ (text, juce::String ("unchanged"));
        }
    }
}
} // namespace scenario_script_test
