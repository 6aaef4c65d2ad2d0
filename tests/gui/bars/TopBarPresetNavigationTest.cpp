/*
 * Exercises how a top bar lists, steps through, loads and captions presets. The fixture empties
 * the preset folders on disk and builds a bar over a live processor; the tests write small XML
 * presets, mark one as loaded by setting properties on the processor's state tree, then step by
 * direct call or by click. That tree is the channel between test and bar: the bar takes the loaded
 * preset and the chosen category from it, and a successful step writes the new preset back.
 * Results are read from the gain, the stored path and the pill's text.
 */
#include "BarsTestSupport.h"
#include "gui/support/UiTestHarness.h"
#include "processor/PathConstants.h"
#include "ui/bars/TopBarPanel.h"

#include <gtest/gtest.h>

#include <thread>

namespace top_bar_preset_navigation_test
{
using namespace mendora::test;

// The leading space belongs to the token, so a preset named B is stored as "B [id=...].xml". The
// listing is expected to drop the whole token and show just "B".
const char* const tokens[] = { " [id=0f8fad5b-d9cb-469f-a165-70867728950e]", " [id=1b9d6bcd-bbfd-4b2d-9b5d-ab8dfbbd4bed]",
                               " [id=6ec0bd7f-11c0-43da-975e-2a8ad9ebae0b]", " [id=9a7b330a-a736-41e5-b7b2-5b3ff2e1cc55]" };

/** Correction presets in the shared factory and user folders; each file sets its own gain, so
    the live gain tells which file was loaded last. */
class TopBarPresetNavigation : public ::testing::Test
{
protected:
    // The folders are on disk and outlive a test, so files left by an earlier one would show up in
    // the next listing. They are emptied before the bar is built, so it starts with nothing to
    // list.
    void SetUp() override
    {
        for (const auto& folder : { factory(), user(), graphsFull() })
        {
            folder.deleteRecursively();
            folder.createDirectory();
        }
        bar = std::make_unique<TopBarPanel> (processor.apvts, processor);
        bar->setBounds (0, 0, 1200, 40);
    }

    static juce::File correctionRoot() { return PathConstants::getSharedPostDSPEQPresetDirectory(); }
    static juce::File factory() { return correctionRoot().getChildFile ("FACTORY/POSTDSPEQ"); }
    static juce::File user() { return correctionRoot().getChildFile ("USER/POSTDSPEQ"); }
    static juce::File graphsFull() { return PathConstants::getSharedGraphsFactoryDirectory ("FULL"); }

    // Writes one loadable preset and returns its file. The same id goes into the file name and
    // into preset_uuid, and a file of the same name in that folder is overwritten.
    juce::File addPreset (const juce::File& folder, const juce::String& name, float gain, int tokenIndex = 0)
    {
        const juce::String token (tokens[tokenIndex % 4]);
        const auto file = folder.getChildFile (name + token + ".xml");
        // The uuid is cut out of the token: everything after the first "=" is taken, then the
        // closing bracket is dropped, so " [id=0f8f...]" becomes "0f8f...".
        file.replaceWithText ("<PARAMETERS name=\"" + name + "\" parameterGroupId=\"POSTDSPEQ\" postdsp_gain_db=\""
                              + juce::String (gain) + "\" preset_uuid=\"" + token.fromFirstOccurrenceOf ("=", false, false).dropLastCharacters (1)
                              + "\"/>");
        return file;
    }

    /** The usual set: factory "B" and "a", user "C"; the browser lists them as B, C, a. */
    void addThree()
    {
        // The names differ in case on purpose: by code point "B" (66) and "C" (67) come before "a"
        // (97), while an order that ignores case would put "a" first. The gains 2, 1 and 3 differ
        // so that a loaded file can be told by its value.
        b = addPreset (factory(), "B", 2.0f, 0);
        a = addPreset (factory(), "a", 1.0f, 1);
        c = addPreset (user(), "C", 3.0f, 2);
    }

    // Only records a preset as loaded; no file is read and the gain stays as it was. The
    // properties are set one by one, and a ValueTree calls its listeners on the calling thread at
    // each change, so a listener can see the new name while the old path is still in place.
    void markLoaded (const juce::String& name, const juce::String& path)
    {
        auto& state = processor.apvts.state;
        state.setProperty ("currentPresetName", name, nullptr);
        state.setProperty ("currentPresetCategory", "POSTDSPEQ", nullptr);
        state.setProperty ("currentPresetFilePath", path, nullptr);
    }

    // Reads the correction's own parameter tree rather than processor.apvts, since that is where
    // the preset's postdsp_gain_db lands.
    float gain() { return bars::plainValue (processor.getPostDSPEQTree(), "postdsp_gain_db"); }
    juce::String loadedPath() { return processor.apvts.state["currentPresetFilePath"].toString(); }
    juce::String pillText() { return bar->getPresetButton()->getButtonText(); }

    // Members are destroyed in reverse order: the bar goes before the processor it refers to, and
    // the deliverable setting is in force for the processor's whole life.
    bars::ScopedDeliverable deliverable { false };
    ZAROLimiterAudioProcessor processor;
    std::unique_ptr<TopBarPanel> bar;
    juce::File a, b, c;
};

// The arrows step through the rows the browser lists: both folders in its order (exact code
// points), without the names it hides and the user files it cannot track.
TEST_F (TopBarPresetNavigation, CollectsTheBrowserRowsOfBothFolders)
{
    addThree();
    // Each of these files tests one rule: a wrong extension, a name that is nothing but a token, a
    // name with the hidden "[legacy]" prefix, and a user file with neither a token nor a
    // preset_uuid. Only the second joins the three usual presets, which makes four rows.
    factory().getChildFile ("notes.txt").replaceWithText ("not a preset");
    factory().getChildFile (juce::String (tokens[3]) + ".xml").replaceWithText ("<PARAMETERS/>");
    addPreset (factory(), "[legacy] B", 5.0f, 3);
    user().getChildFile ("Untracked.xml").replaceWithText ("<PARAMETERS name=\"Untracked\"/>");

    // The key is passed in lower case to show that the category is matched without regard to case.
    const auto list = bar->collectPresetsForCategory ("postdspeq");
    ASSERT_EQ (list.size(), 4u);
    EXPECT_EQ (list[0].name, "") << "a name that is only a token lists empty";
    EXPECT_EQ (list[1].name, "B");
    EXPECT_EQ (list[2].name, "C");
    EXPECT_EQ (list[3].name, "a");
    EXPECT_TRUE (list[1].isFactory);
    EXPECT_FALSE (list[2].isFactory);
    EXPECT_EQ (list[2].filePath, c.getFullPathName());

    EXPECT_TRUE (bar->collectPresetsForCategory ("GRAPHS_SPLIT").empty());
}

// A link in a preset folder that leads out of that folder is not listed (stepping to it would
// load whatever file it names); one that stays inside it is.
TEST_F (TopBarPresetNavigation, LinksOutOfThePresetTreeAreNotListed)
{
    addThree();
    // This folder lies beside the shared directory, where SetUp does not clear, so the test
    // deletes it itself at the end.
    const auto outside = PathConstants::getSharedDirectory().getParentDirectory().getChildFile ("outside");
    outside.createDirectory();
    const auto foreign = addPreset (outside, "Foreign", 9.0f);
    // In JUCE the object is the target and the argument is the link to create, so this puts a link
    // in the user folder that points to the outside file.
    ASSERT_TRUE (foreign.createSymbolicLink (user().getChildFile ("Foreign.xml"), true));
    ASSERT_TRUE (c.createSymbolicLink (user().getChildFile ("Inside.xml"), true));

    juce::StringArray paths;
    for (const auto& entry : bar->collectPresetsForCategory ("POSTDSPEQ"))
        paths.add (entry.filePath);

    // The four are B, a, C and the link to C: a link is listed under its own path, next to the
    // file it leads to. Inside.xml has no token in its own name, but the file behind it carries a
    // preset_uuid.
    EXPECT_EQ (paths.size(), 4);
    EXPECT_TRUE (paths.contains (user().getChildFile ("Inside.xml").getFullPathName()));
    EXPECT_FALSE (paths.contains (user().getChildFile ("Foreign.xml").getFullPathName()));
    outside.deleteRecursively();
}

// Each case marks a preset as loaded and takes one step. From B, the first row, one step back
// wraps to "a", the last. A name that is not in the list counts as the first row: "Gone" goes
// forward to C and back to "a".
TEST_F (TopBarPresetNavigation, StepsWithWrapInBothDirections)
{
    addThree();

    struct Case
    {
        const char* loadedName;
        bool pathKnown; // false: the path is empty and the name decides
        int direction;
        const char* expectName;
        float expectGain;
    };
    // In the browser's order B, C, a.
    const Case cases[] = {
        { "B", true, 1, "C", 3.0f },    { "B", true, -1, "a", 1.0f },  { "C", true, 1, "a", 1.0f },
        { "a", true, -1, "C", 3.0f },   { "B", false, 1, "C", 3.0f },  { "Gone", false, 1, "C", 3.0f },
        { "Gone", false, -1, "a", 1.0f },
    };

    for (const auto& test : cases)
    {
        const juce::String name (test.loadedName);
        const auto path = ! test.pathKnown ? juce::String() : (name == "a" ? a : name == "B" ? b : c).getFullPathName();
        // Set afresh for each case, because the step before it has replaced the name and the path
        // with those of the preset it loaded.
        markLoaded (name, path);

        bar->stepPreset (test.direction);
        EXPECT_EQ (processor.apvts.state["currentPresetName"].toString(), test.expectName) << name << " " << test.direction;
        // The gain shows that the file was really applied and not just named in the state.
        EXPECT_FLOAT_EQ (gain(), test.expectGain) << name << " " << test.direction;
        EXPECT_TRUE (pillText().endsWith (juce::String (": ") + test.expectName)) << pillText();
    }
}

TEST_F (TopBarPresetNavigation, SinglePresetReloadsAndBrokenFilesAreSkipped)
{
    const auto only = addPreset (factory(), "Only", -2.0f);
    markLoaded ("Only", only.getFullPathName());
    // Moves the gain away from -2 dB, so the value can only come back if the file is read again.
    // With one row, a step forward wraps onto the same row.
    processor.getPostDSPEQTree().getParameter ("postdsp_gain_db")->setValueNotifyingHost (0.9f);
    bar->stepPreset (1);
    EXPECT_FLOAT_EQ (gain(), -2.0f) << "the one preset loads again";

    // "Only" is still there, so the order is now B, C, Only, a. A step forward from "a" wraps to
    // B, which cannot be loaded, and goes on to C.
    addThree();
    b.replaceWithText ("<PARAMETERS name=\"B\"/>");
    markLoaded ("a", a.getFullPathName());
    bar->stepPreset (1);
    EXPECT_EQ (loadedPath(), c.getFullPathName()) << "B sets nothing, so it fails to load and is skipped";
}

TEST_F (TopBarPresetNavigation, GraphCategoriesListForTheTextButNeverLoad)
{
    addThree();
    markLoaded ("a", a.getFullPathName());
    graphsFull().getChildFile ("Wide.xml").replaceWithText ("<GraphLayout/>");

    processor.apvts.state.setProperty ("selectedPresetCategory", "GRAPHS_FULL", nullptr);
    EXPECT_EQ (bar->getSelectedCategory(), "GRAPHS_FULL");
    EXPECT_EQ (pillText(), "Graphs · Full Panel:") << "the loaded preset is of another category";

    // Wide.xml is in the folder at this point, so the step leaves the loaded path alone because of
    // the category and not for want of a file.
    bar->stepPreset (1);
    EXPECT_EQ (loadedPath(), a.getFullPathName());

    processor.apvts.state.setProperty ("currentPresetCategory", "GRAPHS_FULL", nullptr);
    processor.apvts.state.setProperty ("currentPresetName", "Wide", nullptr);
    EXPECT_EQ (pillText(), "Graphs · Full Panel: Wide");

    // Deleting a file changes no property, so the bar is not told of it; the write to
    // currentPresetDirty gives it a change to react to.
    graphsFull().getChildFile ("Wide.xml").deleteFile();
    processor.apvts.state.setProperty ("currentPresetDirty", false, nullptr);
    EXPECT_EQ (pillText(), "Graphs · Full Panel:") << "no file in the category: no name";
}

TEST_F (TopBarPresetNavigation, CategoryPopupWritesTheChoiceAndFollowsTheLoadedPreset)
{
    juce::StringArray keys;
    // The call fills keys in the order of the item ids, so an item with id n stands for keys[n -
    // 1]: result 3 below selects "GRAPHS_SPLIT".
    const auto menu = bar->buildPresetCategoryMenu (keys);
    EXPECT_EQ (keys, juce::StringArray ({ "POSTDSPEQ", "GRAPHS_FULL", "GRAPHS_SPLIT" }));

    juce::StringArray texts;
    // Flattens the menu into one string: "# " marks a heading, a number is the item's id and " *"
    // marks the ticked item, so order, ids and tick are compared at once.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        texts.add ((it.getItem().isSectionHeader ? "# " : juce::String (it.getItem().itemID) + " ") + it.getItem().text
                   + (it.getItem().isTicked ? " *" : ""));
    EXPECT_EQ (texts.joinIntoString ("|"),
               juce::String::fromUTF8 ("# -- POSTDSPEQ --|1 PostDSPEQ Preset *|# -- GRAPHS --|2 Graphs · Full Panel|3 Graphs · Split Panel"));

    bar->handlePresetCategoryMenuResult (0, keys);
    EXPECT_FALSE (processor.apvts.state.hasProperty ("selectedPresetCategory")) << "a dismissed menu writes nothing";

    bar->handlePresetCategoryMenuResult (3, keys);
    EXPECT_EQ (processor.apvts.state["selectedPresetCategory"].toString(), "GRAPHS_SPLIT");
    // Index 4 is the split row's place among the menu's five rows, counted from zero with the two
    // headings included.
    EXPECT_EQ (bar->getPresetCategoryDropdown()->getSelectedItemIndex(), 4);
    EXPECT_EQ (pillText(), "Graphs · Split Panel:");

    // Loading a correction preset from anywhere moves the live selection back.
    addThree();
    // The live selection and the stored choice are separate: a loaded preset's category, here in
    // lower case, moves the first and leaves selectedPresetCategory as the user set it.
    processor.apvts.state.setProperty ("currentPresetName", "B", nullptr);
    processor.apvts.state.setProperty ("currentPresetCategory", "postdspeq", nullptr);
    EXPECT_EQ (bar->getSelectedCategory(), "POSTDSPEQ");
    EXPECT_EQ (pillText(), "PostDSPEQ Preset: B");
    EXPECT_EQ (processor.apvts.state["selectedPresetCategory"].toString(), "GRAPHS_SPLIT") << "the last choice stays stored";

    processor.apvts.state.setProperty ("selectedPresetCategory", "NOT_A_CATEGORY", nullptr);
    EXPECT_EQ (bar->getSelectedCategory(), "POSTDSPEQ") << "an unknown key leaves the selection";
}

TEST_F (TopBarPresetNavigation, ArrowsOnThePillStepAndFlipBackAndTheDirtyFlagDimsTheText)
{
    addThree();
    markLoaded ("B", b.getFullPathName());
    ui::TestWindow window (*bar, 1200, 40);
    auto* pill = bar->getPresetButton();
    pill->updateLayoutAndMarquee();

    // The arrow's bounds are relative to the pill; adding the pill's position turns them into
    // coordinates of the bar that the window shows.
    window.click (pill->getNextArrowBounds().getCentre().roundToInt() + pill->getPosition());
    EXPECT_EQ (loadedPath(), c.getFullPathName());
    // The arrow acts as a momentary button: it must be off again after the step, ready for the
    // next click.
    EXPECT_FALSE (pill->isNextArrowOn());

    window.click (pill->getPreviousArrowBounds().getCentre().roundToInt() + pill->getPosition());
    EXPECT_EQ (loadedPath(), b.getFullPathName());
    EXPECT_FALSE (pill->isPreviousArrowOn());

    processor.apvts.state.setProperty ("currentPresetDirty", true, nullptr);
    EXPECT_TRUE (pill->isCaptionDimmed());
    bar->stepPreset (1);
    EXPECT_FALSE (pill->isCaptionDimmed()) << "a successful load clears the mark";
}

TEST_F (TopBarPresetNavigation, PropertyChangesFromAnotherThreadArePostedToTheMessageThread)
{
    addThree();
    // The join makes the result certain: all three properties are written before the check, yet no
    // message has been pumped, so the pill must still show its old text. Pumping then delivers the
    // update.
    std::thread writer ([this] { markLoaded ("C", c.getFullPathName()); });
    writer.join();
    EXPECT_FALSE (pillText().contains ("C")) << "nothing touched off the message thread";
    EXPECT_TRUE (pumpUntil ([this] { return pillText() == "PostDSPEQ Preset: C"; }, 2000));
}
} // namespace top_bar_preset_navigation_test
