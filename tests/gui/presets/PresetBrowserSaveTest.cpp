/*
 * Covers saving and resaving presets from the browser, from the name check to the bytes in the
 * file. Most tests hand values to the page the way the save dialog does, answer an overwrite
 * question if one comes up, and then parse what lies in the group's folder. Versions, uuids and
 * file names are followed over repeated saves, including the partner files of two-stage groups.
 * Folders replaced by plain files make the writes fail, and the notice texts tell the failures
 * apart. The last tests use the dialog itself, with its type list and in another language.
 */
#include "PresetBrowserTestSupport.h"

#include "presets/PresetDirectoryManager.h"
#include "presets/PresetFilenameUtils.h"
#include "presets/PresetIdentity.h"
#include "presets/PresetParameterGroups.h"
#include "processor/XmlTextGuard.h"
#include "ui/editor/GraphLayoutStore.h"
#include "ui/foundation/LocaleManager.h"

namespace preset_browser_save_test
{
using namespace mendora::test;
using namespace mendora::test::presets;

// Asks the directory manager for the folder, so the tests look where the manager says a group's
// presets belong.
juce::File userGroupFolder (const juce::String& group) { return PresetDirectoryManager::getInstance().getDirectoryForGroup (group); }

juce::Array<juce::File> xmlFilesIn (const juce::File& folder) { return findPresetXmlFiles (folder, false); }

// Gives null if the folder holds no file or more than one, and also if the single file does not
// parse. One check on the result therefore covers the count and the content.
std::unique_ptr<juce::XmlElement> only (const juce::File& folder)
{
    const auto files = xmlFilesIn (folder);
    return files.size() == 1 ? XmlTextGuard::parse (files[0]) : nullptr;
}

// Each helper settles after its action, so the notice, the dialogs and the files can be checked on
// the next line.
class PresetBrowserSave : public PresetBrowserTest
{
protected:
    /** The save dialog's callback, as SAVE in the dialog delivers it. */
    void save (const juce::String& name, const juce::String& type, const juce::String& description = {}, bool firstStage = true)
    {
        // Goes past the dialog to the function behind it, which permits names and types the dialog
        // might not offer. If the name is taken, this leaves a question open for answer().
        page->performSavePreset (name, type, description, firstStage);
        settle();
    }

    // Returns "(none)" instead of failing on a missing notice, so a mismatch prints as readable
    // text. An older notice that is still up is returned as well.
    juce::String noticeTitle() { return page->getNoticeDialog() != nullptr ? page->getNoticeDialog()->getTitle() : "(none)"; }
    juce::String noticeMessage() { return page->getNoticeDialog() != nullptr ? page->getNoticeDialog()->getMessage() : "(none)"; }

    // Needs an open overwrite question; true overwrites, false cancels.
    void answer (bool overwrite)
    {
        ASSERT_NE (page->getConfirmDialog(), nullptr);
        page->getConfirmDialog()->onResult (overwrite);
        settle();
    }

    // Runs the whole path of a click on the row, the button and the confirmation. A refusal also
    // comes after the confirmation, so it shows in the notice afterwards.
    void resave (const juce::String& name)
    {
        clickPreset (name);
        page->buttonClicked (page->resaveButtonPtr());
        settle();
        ASSERT_NE (page->getResaveDialog(), nullptr);
        page->getResaveDialog()->onConfirm();
        settle();
    }
};

// Rebuilds each expected file from the live parameters and compares the text, so attribute order
// and number format are part of the check.
TEST_F (PresetBrowserSave, GroupPresetsAreWrittenByteForByteIntoTheirFolders)
{
    openPage();
    auto& main = processor->apvts;
    setPlainValue (main, "thresholdLimiter2Slot1", -3.25f);

    // Type → group (stage toggle for the two-stage types) → folder and file name.
    struct Case
    {
        const char* type;
        bool firstStage;
        const char* group;
    };
    // Gives each save its own name, "Bright 1" to "Bright 6", so no overwrite question interrupts
    // the loop.
    int index = 0;
    for (const auto& test : { Case { "SIMPLE", true, "SIMPLE_L1" }, Case { "SIMPLE", false, "SIMPLE_L2" },
                              Case { "ENHANCED", false, "ENHANCED_L2" }, Case { "GLOBAL_COLUMN", true, "GLOBAL_COLUMN" },
                              Case { "SAFETY_COLUMN", true, "SAFETY_COLUMN" }, Case { "ADAPT_IN", true, "ADAPT_IN" } })
    {
        SCOPED_TRACE (test.group);
        const auto name = "Bright " + juce::String (++index); // the stage partners get the same name
        save (name, test.type, {}, test.firstStage);
        EXPECT_EQ (noticeTitle(), "Preset Saved");

        juce::Array<juce::File> files;
        // SIMPLE is saved twice and each save also writes the partner stage, so the folder can
        // hold two files by now. The marker after the name keeps "Bright 1" from matching a longer
        // name that starts the same way.
        for (const auto& file : xmlFilesIn (userGroupFolder (test.group)))
            if (file.getFileName().startsWith (name + " [id="))
                files.add (file);
        ASSERT_EQ (files.size(), 1);
        const auto written = XmlTextGuard::parse (files[0]);
        ASSERT_NE (written, nullptr);
        // New for each save, so it is read from the file and checked for its form instead of its
        // value.
        const auto uuid = written->getStringAttribute ("preset_uuid");
        EXPECT_TRUE (isValidPresetUuid (uuid));
        EXPECT_EQ (uuid, uuid.toLowerCase());
        EXPECT_EQ (files[0].getFileName(), name + " [id=" + uuid + "].xml");

        // The expected document, built attribute by attribute, matches the file byte for byte.
        juce::XmlElement expected ("PARAMETERS");
        // Attributes are written out in the order they were set, so this order is part of the
        // expectation. The timestamp and uuid are copied from the written file, as they cannot be
        // known beforehand.
        for (const auto& [attribute, value] : { std::pair<const char*, juce::String> { "name", name },
                                                { "description", "User " + juce::String (test.group) + " preset" },
                                                { "category", test.group }, { "parameterGroupId", test.group }, { "isFactory", "0" },
                                                { "version", "1" }, { "client_updated_at", written->getStringAttribute ("client_updated_at") },
                                                { "preset_uuid", uuid }, { "lookupId", test.group } })
            expected.setAttribute (attribute, value);
        // Counts what was really written, for comparison with the number the notice gives.
        int parameters = 0;
        // Ids in the group's list that the tree does not have are skipped; they must not appear in
        // the file or in the count.
        for (const auto& id : PresetParameterGroups::PresetParameterGroupManager::getParameterGroup (test.group).parameterIds)
            if (auto* parameter = main.getParameter (juce::String (id)))
            {
                const juce::String key (id);
                // A second-stage preset stores this switch as on, whatever its current value is.
                // The other parameters are stored with their live values: switches as 1 or 0,
                // floats as doubles, choices by their index. Types outside this chain are left out
                // and not counted.
                if (key == "enabledSimpleLimiter2Slot1" && juce::String (test.group).endsWith ("_L2"))
                    expected.setAttribute (key, "1");
                else if (auto* flag = dynamic_cast<juce::AudioParameterBool*> (parameter))
                    expected.setAttribute (key, flag->get() ? 1 : 0);
                else if (auto* real = dynamic_cast<juce::AudioParameterFloat*> (parameter))
                    expected.setAttribute (key, (double) real->get());
                else if (auto* integer = dynamic_cast<juce::AudioParameterInt*> (parameter))
                    expected.setAttribute (key, integer->get());
                else if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
                    expected.setAttribute (key, choice->getIndex());
                else
                    continue;
                ++parameters;
            }
        // A text comparison also catches extra attributes, which a check of single values would
        // miss.
        EXPECT_EQ (files[0].loadFileAsString(), expected.toString());
        EXPECT_TRUE (noticeMessage().endsWith ("(" + juce::String (parameters) + " parameters)")) << noticeMessage();
    }

    // The two-stage save wrote its partner stage too; the column groups have none.
    EXPECT_EQ (xmlFilesIn (userGroupFolder ("SIMPLE_L2")).size(), 2);
    // The preset was saved as the second stage, so the first-stage file is the copy and names its
    // origin.
    EXPECT_EQ (only (userGroupFolder ("ENHANCED_L1"))->getStringAttribute ("syncedFrom"), "ENHANCED_L2");
    EXPECT_TRUE (xmlFilesIn (userGroupFolder ("GLOBAL_COLUMN")).size() == 1);
}

// Moves one preset through versions to show which earlier file hands on its uuid and version when
// several could match.
TEST_F (PresetBrowserSave, SavingTwiceRaisesTheVersionAndHandlesEarlierFilesWriteFirst)
{
    openPage();
    save ("Twice", "FULL_STATE", "mine");
    const auto folder = userGroupFolder ("FULL_STATE");
    // Parsed into memory, so it still holds the first version after the file has been overwritten.
    const auto first = only (folder);
    ASSERT_NE (first, nullptr);
    // Full-state presets use a different root tag from the group presets, which have PARAMETERS.
    EXPECT_EQ (first->getTagName(), "Parameters");
    EXPECT_EQ (first->getIntAttribute ("version"), 1);

    // Overwrite question with the preset wording; CANCEL writes nothing.
    save ("Twice", "FULL_STATE");
    ASSERT_NE (page->getConfirmDialog(), nullptr);
    EXPECT_EQ (page->getConfirmDialog()->getMessage(), "A preset named 'Twice' already exists. Overwrite it?");
    answer (false);
    EXPECT_EQ (only (folder)->getIntAttribute ("version"), 1);

    save ("Twice", "FULL_STATE");
    answer (true);
    const auto second = only (folder);
    EXPECT_EQ (second->getIntAttribute ("version"), 2);
    EXPECT_EQ (second->getStringAttribute ("preset_uuid"), first->getStringAttribute ("preset_uuid"));
    // The second save came without a description, so the default text replaces "mine" instead of
    // the old text being kept.
    EXPECT_EQ (second->getStringAttribute ("description"), "User full state preset");
    // Listed ids without a parameter are left out of the expected number.
    int known = 0;
    for (const auto& id : PresetParameterGroups::FULL_STATE_PARAMS)
        known += processor->apvts.getParameter (juce::String (id)) != nullptr ? 1 : 0;
    EXPECT_EQ (second->getNumChildElements(), known) << "one PARAM per listed parameter the tree has";

    // A hand-named file of the preset moves to the canonical name, keeping uuid and version.
    const auto group = userGroupFolder ("GLOBAL_COLUMN");
    // The file name carries no uuid, so the preset can be recognised by its name attribute alone.
    const auto handNamed = writeFile (group.getChildFile ("by hand.xml"),
                                      "<PARAMETERS name=\"Glue\" version=\"4\" preset_uuid=\"" + juce::String (uuidA) + "\"/>");
    save ("Glue", "GLOBAL_COLUMN");
    answer (true);
    EXPECT_FALSE (handNamed.exists());
    const auto canonical = group.getChildFile ("Glue [id=" + juce::String (uuidA) + "].xml");
    ASSERT_TRUE (canonical.existsAsFile());
    // Version 4 of the hand-named file goes on as 5 in the new one.
    EXPECT_EQ (XmlTextGuard::parse (canonical)->getIntAttribute ("version"), 5);

    // A canonical duplicate with the same uuid takes over; the hand-named match goes after the write.
    writeFile (group.getChildFile ("again by hand.xml"),
               "<PARAMETERS name=\"Glue\" version=\"9\" preset_uuid=\"" + juce::String (uuidA) + "\"/>");
    // Its name attribute differs from "Glue", so the uuid is the link to the preset. With version
    // 9 by hand and 6 here, the result tells which file was continued.
    writeFile (canonical, "<PARAMETERS name=\"Glue (canonical)\" version=\"6\" preset_uuid=\"" + juce::String (uuidA) + "\"/>");
    save ("Glue", "GLOBAL_COLUMN");
    answer (true);
    EXPECT_EQ (xmlFilesIn (group).size(), 1);
    // 6 + 1 = 7, so the canonical file was continued; taking the hand-named one would have given
    // 10.
    EXPECT_EQ (XmlTextGuard::parse (canonical)->getIntAttribute ("version"), 7);
}

// Goes through the checks in the order a save meets them: the name, the folder, the write. Each
// has a message of its own.
TEST_F (PresetBrowserSave, NameChecksAndFailures)
{
    openPage();
    struct Case
    {
        juce::String name;
        const char* message;
    };
    std::vector<Case> cases { { "", "Preset name cannot be empty" }, { "Mid/Side", "Preset name contains invalid characters" } };
    // Each character gets a name of its own, such as "A/B", so one that slips through is not
    // hidden by another.
    for (const char* c : { "/", "<", ">", ":", "\"", "|", "?", "*", "\\" })
        cases.push_back ({ "A" + juce::String (c) + "B", "Preset name contains invalid characters" });

    for (const auto& test : cases)
    {
        save (test.name, "FULL_STATE");
        EXPECT_EQ (noticeTitle(), "Save Error") << test.name;
        EXPECT_EQ (noticeMessage(), test.message) << test.name;
    }
    // Rejected names must not leave files behind.
    EXPECT_TRUE (xmlFilesIn (userGroupFolder ("FULL_STATE")).isEmpty());

    // A folder that cannot be made: a file stands where its parent should be.
    const auto limiterUserRoot = PathConstants::getLimiterPresetDirectoryRealPath().getChildFile ("USER");
    limiterUserRoot.deleteRecursively();
    // A plain file now has the name of the parent folder, so no folder can be made below it.
    limiterUserRoot.replaceWithText ("in the way");
    save ("Fine", "FULL_STATE");
    EXPECT_EQ (noticeMessage(), "Could not create preset directory");
    save ("Fine", "MULTIBAND_COLUMN");
    // A group preset names its group in the message; the full-state save before it does not.
    EXPECT_EQ (noticeMessage(), "Could not create preset directory for: MULTIBAND_COLUMN");
    // The obstacle has to go before the folders are made again for the next failure.
    limiterUserRoot.deleteFile();

    // The folder exists as a file: the write fails, the list is not rescanned.
    PresetDirectoryManager::getInstance().ensureDirectoriesExist();
    userGroupFolder ("METER_CONTAINER").deleteRecursively();
    // Here the parent is fine and the group's own path is a file, so the failure moves from making
    // the folder to writing the preset.
    userGroupFolder ("METER_CONTAINER").replaceWithText ("in the way");
    // Added behind the page's back as a probe. A rescan would list it, so the -1 from rowOf()
    // below shows that none took place.
    addPreset (correctionFolder (false), "Appears on a rescan", uuidA);
    save ("Stuck", "METER_CONTAINER");
    EXPECT_EQ (noticeMessage(), "Failed to write preset file. Stuck");
    EXPECT_EQ (rowOf (*page, "Appears on a rescan"), -1);

    const auto graphsUser = graphsFolder (false, false);
    graphsUser.deleteRecursively();
    graphsUser.replaceWithText ("in the way");
    save ("Stuck", "GRAPHS_FULL");
    // Compared up to the uuid, which is new for each save, and then from the end of the text. In
    // between lies the part that cannot be predicted.
    EXPECT_TRUE (noticeMessage().startsWith ("Failed to write graph layout preset file.\n\nFile: " + graphsUser.getFullPathName() + "/Stuck [id="))
        << noticeMessage();
    EXPECT_TRUE (noticeMessage().endsWith ("\nDir exists: No\nDir writable: No")) << noticeMessage();
    ui::TestWindow window (*holder, 942, 600);
    ui::snapshotToPng (*holder, "preset_browser_notice_graph_write_failed");
    EXPECT_EQ (rowOf (*page, "Appears on a rescan"), -1);

    // A group without parameters.
    save ("Nothing", "COLOR");
    // The name passes the check, so the refusal comes from the group having nothing to store.
    EXPECT_EQ (noticeMessage(), "No parameters found for group: COLOR");
}

// These names are accepted, unlike those with forbidden characters; what has to give way is the
// file name, not the name inside.
TEST_F (PresetBrowserSave, UnusualNamesGetALegalFileAndKeepTheirName)
{
    openPage();
    // Control characters, a name too long for a file, a name that means the parent folder, and
    // outer spaces. The repeated letter takes two bytes in UTF-8, so 200 of them make 400 bytes,
    // above the 255 checked below.
    const juce::String names[] = { "Tab\there\nand a line", juce::String::repeatedString ("\xc3\xa9", 200), "..", "  padded  " };
    for (const auto& name : names)
    {
        SCOPED_TRACE (name.quoted());
        save (name, "GRAPHS_FULL");
        EXPECT_EQ (noticeTitle(), "Preset Saved");
    }

    const auto files = xmlFilesIn (graphsFolder (false, false));
    // One file for each name, so no two of them were reduced to the same file name.
    ASSERT_EQ (files.size(), juce::numElementsInArray (names));
    for (const auto& file : files)
    {
        EXPECT_LE (file.getFileName().getNumBytesAsUTF8(), (size_t) 255) << file.getFileName();
        EXPECT_FALSE (file.getFileName().containsAnyOf ("\t\n")) << file.getFileName();
    }

    // The name inside the file is the one typed; the browser lists it by that name.
    selectSubcategory ("GRAPHS", "GRAPHS_FULL");
    // Searches with the exact text typed, including tab, line break and outer spaces, so any
    // trimming on the way would show.
    for (const auto& name : names)
        EXPECT_GE (rowOf (*page, name), 0) << name.quoted();
}

// Both stages must be held back until the question is answered, or a cancel would leave the pair
// with different versions.
TEST_F (PresetBrowserSave, OverwriteCancelWritesNeitherStage)
{
    openPage();
    save ("Punch", "STANDARD", {}, true);
    // One save has created both files, each at version 1.
    const auto firstL1 = only (userGroupFolder ("STANDARD_L1"));
    const auto firstL2 = only (userGroupFolder ("STANDARD_L2"));
    ASSERT_NE (firstL1, nullptr);
    ASSERT_NE (firstL2, nullptr);

    save ("Punch", "STANDARD", {}, true);
    answer (false);
    EXPECT_EQ (only (userGroupFolder ("STANDARD_L1"))->getIntAttribute ("version"), 1);
    EXPECT_EQ (only (userGroupFolder ("STANDARD_L2"))->getIntAttribute ("version"), 1) << "the partner waits for the answer";

    save ("Punch", "STANDARD", {}, true);
    answer (true);
    // The single answer covers both stages, which move to version 2 together.
    EXPECT_EQ (only (userGroupFolder ("STANDARD_L1"))->getIntAttribute ("version"), 2);
    EXPECT_EQ (only (userGroupFolder ("STANDARD_L2"))->getIntAttribute ("version"), 2);
}

TEST_F (PresetBrowserSave, GraphLayoutPresetsStoreWhatThePanelShows)
{
    openPage();
    const auto folder = graphsFolder (false, false);
    auto& state = processor->apvts.state;

    // The layout text in the state and how the preset's child element must begin.
    struct Case
    {
        const char* stored;
        const char* childStartsWith;
    };
    // An element that is not a layout is replaced by a full-mode GraphLayout. A lower-case tag is
    // accepted and keeps its spelling, and line breaks around the content do no harm.
    const Case cases[] = {
        { "", "<GraphLayout version=\"1\" mode=\"full\" pinned=\"0\" macro=\"hero-column-bands\"" },
        { "<Other/>", "<GraphLayout version=\"1\" mode=\"full\"" },
        { "<graphlayout version=\"1\" mode=\"full\" pinned=\"1\" macro=\"stack\"/>", "<graphlayout" },
        { "<GraphLayout version=\"1\" mode=\"full\" pinned=\"0\" macro=\"stack\">\n  <Graph kind=\"waveform\" region=\"stack\"/>\n</GraphLayout>\n",
          "<GraphLayout version=\"1\" mode=\"full\" pinned=\"0\" macro=\"stack\">" },
    };
    // The name stays the same in all rounds, so the first creates the file and the later ones
    // overwrite it, giving versions 1 to 4.
    int version = 0;
    for (const auto& test : cases)
    {
        SCOPED_TRACE (test.stored);
        state.setProperty ("graph_layout_full", test.stored, nullptr);
        save ("Layout", "GRAPHS_FULL", "");
        // The first round finds no earlier file and therefore raises no question.
        if (version > 0)
        {
            ASSERT_NE (page->getConfirmDialog(), nullptr);
            EXPECT_EQ (page->getConfirmDialog()->getMessage(), "A graph layout preset named 'Layout' already exists. Overwrite it?");
            answer (true);
        }
        const auto written = only (folder);
        ASSERT_NE (written, nullptr);
        EXPECT_EQ (written->getIntAttribute ("version"), ++version);
        EXPECT_EQ (written->getStringAttribute ("description"), "User graph layout preset");
        EXPECT_EQ (written->getStringAttribute ("panel"), "full");
        ASSERT_EQ (written->getNumChildElements(), 1);
        // Written without the XML header, so the text starts with the element's own tag.
        EXPECT_TRUE (written->getChildElement (0)->toString (juce::XmlElement::TextFormat().withoutHeader()).startsWith (test.childStartsWith));
        EXPECT_EQ (noticeMessage(), "Graph layout preset 'Layout' saved successfully");
    }

    // A new panel without its own layout shows the user default: the preset stores that.
    state.removeProperty ("graph_layout_split", nullptr);
    // Commits a layout, which sets the user default along with the state. Removing the property
    // again on the next line leaves the default as the one source for the save.
    GraphLayout::Store::commitText (processor->apvts, GraphLayout::PanelMode::Split,
                                    "<GraphLayout version=\"1\" mode=\"split\" pinned=\"0\" macro=\"stack\">\n  <Graph kind=\"spectrum\"/>\n</GraphLayout>\n");
    state.removeProperty ("graph_layout_split", nullptr);
    save ("Split", "GRAPHS_SPLIT");
    EXPECT_TRUE (only (graphsFolder (false, true))->getChildElement (0)->toString().contains ("kind=\"spectrum\""));

    // Graph presets are listed by the browser; full-state presets are not.
    save ("Not listed", "FULL_STATE");
    settle();
    selectSubcategory ("GRAPHS", "GRAPHS_SPLIT");
    EXPECT_GE (rowOf (*page, "Split"), 0);
    // Looks through the page's whole list and not just the rows shown, so a preset under another
    // category would be found too.
    for (const auto& preset : page->presetList)
        EXPECT_NE (preset.name, "Not listed");
}

// Covers the kinds of preset a resave can meet: correction and graph presets are rewritten,
// factory and colour presets are refused.
TEST_F (PresetBrowserSave, ResaveRewritesTheSelectedPresetInPlace)
{
    // Starts at version 3 with an empty description, so the raised version and the filled-in text
    // can both be seen afterwards.
    const auto correction = addPreset (correctionFolder (false), "Room", uuidA, "version=\"3\" description=\"\"");
    // Has no name attribute, so the browser has to list it by the file name without the uuid.
    const auto graph = writeFile (graphsFolder (false, true).getChildFile ("Nameless [id=" + juce::String (uuidB) + "].xml"),
                                  "<GRAPHS_PRESET version=\"1\" preset_uuid=\"" + juce::String (uuidB) + "\"/>");
    addPreset (correctionFolder (true), "Factory Room", uuidC);
    addPreset (colourFolder (false), "Night", uuidC);
    openPage();
    // Changed after the presets were written, so these values can reach the file through the
    // resave alone.
    setPlainValue (processor->getPostDSPEQTree(), "postdsp_gain_db", -4.5f);
    setPlainValue (processor->getPostDSPEQTree(), "postdsp_wet_dry", 70.0f);

    // The question's wording; a second request replaces the first dialog.
    clickPreset ("Room");
    page->buttonClicked (page->resaveButtonPtr());
    page->buttonClicked (page->resaveButtonPtr());
    settle();
    ASSERT_NE (page->getResaveDialog(), nullptr);
    EXPECT_EQ (page->getDialogLayer().getNumChildComponents(), 1);
    EXPECT_EQ (page->getResaveDialog()->getMessageText(), "Resave [POSTDSPEQ] + [Room]?\nThis will overwrite the existing file.");
    page->getResaveDialog()->onCancel();
    settle();
    EXPECT_EQ (XmlTextGuard::parse (correction)->getIntAttribute ("version"), 3) << "CANCEL changes nothing";

    resave ("Room");
    EXPECT_EQ (noticeTitle(), "Preset Resaved");
    EXPECT_EQ (noticeMessage(), "'Room' saved locally");
    const auto rewritten = XmlTextGuard::parse (correction);
    ASSERT_NE (rewritten, nullptr);
    juce::StringArray order;
    for (int i = 0; i < rewritten->getNumAttributes(); ++i)
        order.add (rewritten->getAttributeName (i));
    // Nine attributes that describe the preset come first, then the eight correction values.
    EXPECT_EQ (order.joinIntoString (","),
               "name,description,category,parameterGroupId,isFactory,version,client_updated_at,preset_uuid,lookupId,"
               "postdsp_enabled,postdsp_gain_db,postdsp_wet_dry,postdsp_fir_size,postdsp_use_sos_filters,"
               "postdsp_fir_linear_phase,postdsp_sos_oversample,postdsp_sos_freq_spacing");
    // An empty description counts as none and is replaced by the default.
    EXPECT_EQ (rewritten->getStringAttribute ("description"), "User POSTDSPEQ preset");
    EXPECT_EQ (rewritten->getIntAttribute ("version"), 4);
    EXPECT_EQ (rewritten->getStringAttribute ("preset_uuid"), uuidA);
    EXPECT_EQ (rewritten->getStringAttribute ("postdsp_gain_db"), "-4.5");
    // Whole numbers keep a decimal place, so 70 is written as "70.0".
    EXPECT_EQ (rewritten->getStringAttribute ("postdsp_wet_dry"), "70.0");

    // A graph preset without a name attribute is rewritten itself, not saved beside it.
    selectSubcategory ("GRAPHS", "GRAPHS_SPLIT");
    resave ("Nameless");
    // A graph preset goes by the title of a normal save, not "Preset Resaved".
    EXPECT_EQ (noticeTitle(), "Preset Saved");
    // A single file, still with its old uuid and now at version 2, shows that the file was
    // rewritten in place.
    EXPECT_EQ (xmlFilesIn (graphsFolder (false, true)).size(), 1);
    const auto graphFile = XmlTextGuard::parse (graph);
    EXPECT_EQ (graphFile->getIntAttribute ("version"), 2);
    EXPECT_EQ (graphFile->getStringAttribute ("preset_uuid"), uuidB);

    // Factory and colour presets are refused; nothing is written.
    selectSubcategory ("POSTDSPEQ", "POSTDSPEQ");
    resave ("Factory Room");
    EXPECT_EQ (noticeTitle(), "Resave Not Allowed");
    EXPECT_EQ (noticeMessage(), "Factory presets cannot be resaved.");
    selectSubcategory ("COLOR", "COLOR");
    // The full text is kept, so even a new timestamp or version would count as a change.
    const auto colourBefore = colourFolder (false).getChildFile ("Night [id=" + juce::String (uuidC) + "].xml").loadFileAsString();
    resave ("Night");
    EXPECT_EQ (noticeTitle(), "Resave Not Allowed");
    EXPECT_EQ (noticeMessage(), "Colour presets cannot be resaved.");
    EXPECT_EQ (colourFolder (false).getChildFile ("Night [id=" + juce::String (uuidC) + "].xml").loadFileAsString(), colourBefore);
}

// The two failures differ in their notices: one is a failed write, the other a missing correction
// tree.
TEST_F (PresetBrowserSave, ResaveWithoutACorrectionTreeOrAWritableFile)
{
    const auto room = addPreset (correctionFolder (false), "Room", uuidA);
    openPage();

    // The file turned into a folder: the write fails and the folder stays.
    room.deleteFile();
    // create() makes the parent folders too, so the preset's path becomes a folder that the write
    // must not replace.
    room.getChildFile ("inside.txt").create();
    resave ("Room");
    EXPECT_EQ (noticeTitle(), "Resave Error");
    EXPECT_EQ (noticeMessage(), "Failed to write preset file.");
    EXPECT_TRUE (room.getChildFile ("inside.txt").existsAsFile());

    // A processor without a correction tree: the browser says correction presets are unavailable.
    PresetPanel::PresetInfo info;
    info.name = "Room";
    info.filePath = room;
    info.isFactory = false;
    info.parameterGroupId = "POSTDSPEQ";
    // The path is still a folder here, yet the notice names the missing tree and not a failed
    // write.
    page->useCorrectionTree (nullptr);
    page->performResave (info);
    EXPECT_EQ (noticeMessage(), "Post-DSP EQ preset system is unavailable");
}

// Uses the real dialog from opening to the written file, unlike the tests that call
// performSavePreset() directly.
TEST_F (PresetBrowserSave, SaveDialogWithItsTypeList)
{
    openPage();
    // Puts the page in a real window, which the type list needs to open in.
    ui::TestWindow window (*holder, 942, 600);

    // SAVE while the page is closed opens nothing; open, two quick clicks leave one dialog.
    page->hide();
    page->buttonClicked (page->saveButtonPtr());
    settle();
    EXPECT_EQ (page->getSaveDialog(), nullptr);
    page->show();
    page->buttonClicked (page->saveButtonPtr());
    page->buttonClicked (page->saveButtonPtr());
    settle();
    auto* dialog = page->getSaveDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (page->getDialogLayer().getNumChildComponents(), 1);
    EXPECT_EQ (dialog->getTitle(), "Save Preset");
    EXPECT_EQ (dialog->nameEditor.getText(), "My Preset");
    // All nine characters of "My Preset" are selected, so typing replaces the suggestion.
    EXPECT_EQ (dialog->nameEditor.getHighlightedRegion().getLength(), 9);

    dialog->typeCombo.showPopup();
    pumpMessages (200);
    // The list opens inside the window that holds the page: picture the whole window.
    ui::snapshotToPng (*holder->getTopLevelComponent(), "preset_browser_save_dialog_types");
    // An open menu would stay in the way of the steps that follow, so it is closed and the loop
    // given time to finish it.
    juce::PopupMenu::dismissAllActiveMenus();
    pumpMessages (50);

    // A chosen type and SAVE deliver the values through the flow: the page writes the preset.
    dialog->typeCombo.setSelectedId (8, juce::sendNotificationSync); // GLOBAL
    dialog->nameEditor.setText ("From the dialog", false);
    // Saving closes the dialog, so the pointer must not be used after this line.
    dialog->onSave();
    settle();
    EXPECT_EQ (page->getSaveDialog(), nullptr);
    EXPECT_EQ (only (userGroupFolder ("GLOBAL_COLUMN"))->getStringAttribute ("name"), "From the dialog");
}

// The dialog comes up in the interface's language, title and suggested name alike.
TEST_F (PresetBrowserSave, SaveDialogSpeaksTheInterfaceLanguage)
{
    openPage();
    ui::TestWindow window (*holder, 942, 600);
    // Switched before the dialog is opened, so it is built with the German texts.
    LocaleManager::getInstance().loadLocale ("de");
    page->buttonClicked (page->saveButtonPtr());
    settle();
    auto* dialog = page->getSaveDialog();
    // The values are copied and English is restored before the first ASSERT. A failing ASSERT
    // leaves the test at once, and the language is shared by the whole process, so later tests
    // would otherwise run in German.
    const auto title = dialog != nullptr ? dialog->getTitle() : juce::String();
    const auto name = dialog != nullptr ? dialog->nameEditor.getText() : juce::String();
    // Looked up while German is still active; after the switch back, the same key would give the
    // English name.
    const auto germanName = localeText ("presetdialog_default_preset_name");
    LocaleManager::getInstance().loadLocale ("en");

    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (title, "Preset speichern");
    EXPECT_EQ (name, germanName);
    // Guards the check above: if the translation were missing and English came back, both sides
    // would match without proving anything.
    EXPECT_NE (germanName, "My Preset");
}

} // namespace preset_browser_save_test
