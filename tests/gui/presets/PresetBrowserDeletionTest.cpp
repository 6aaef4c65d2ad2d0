/*
 * Drives the preset browser's DELETE button: which selection is refused with a notice, which one
 * raises the question, and what a confirmed deletion does to the disk, the manifest, the list and
 * the state. Presets are written to disk before openPage(), so the browser can list them. A row
 * click or deleteRecord() then selects a preset, the button raises a notice or the question, and
 * confirmDeletion() answers the question. Outcomes are read back from the files, the manifest and
 * the page's dialogs. Two tests swap a file for a folder while the question is open, which makes
 * the removal fail.
 */
#include "PresetBrowserTestSupport.h"

#include "presets/PresetDeletionManifest.h"
#include "ui/constants/TemplateConstantsV2.h"

#include <unistd.h>

namespace preset_browser_deletion_test
{
using namespace mendora::test;
using namespace mendora::test::presets;

// Parses the manifest from disk at each call, so a result is a snapshot. A missing or unreadable
// manifest gives an empty list, the same as one without uuids.
juce::StringArray manifestUuids()
{
    juce::StringArray uuids;
    const auto json = juce::JSON::parse (PresetDeletionManifest::getManifestFile());
    if (auto* list = json["deleted_uuids"].getArray())
        for (const auto& uuid : *list)
            uuids.add (uuid.toString());
    return uuids;
}

// Builds the path <limiter root>/USER/<group> without creating anything on disk.
juce::File limiterUser (const char* group) { return PathConstants::getLimiterPresetDirectoryRealPath().getChildFile ("USER").getChildFile (group); }

// Splits a deletion into asking and confirming, so that a test can change the disk between the
// two.
class PresetBrowserDeletion : public PresetBrowserTest
{
protected:
    /** DELETE on the record, as the button does with a selected row. */
    void deleteRecord (const PresetPanel::PresetInfo& record)
    {
        // The record goes behind the rows the page already has, so its index is the new size minus
        // one: with three rows before, it becomes row 3. The push has to come first because the
        // index is taken from the grown vector. This also allows records that the browser itself
        // would not have built.
        page->presetRows.push_back ({ 2, {}, record });
        page->selectedPresetRow = (int) page->presetRows.size() - 1;
        page->buttonClicked (page->deleteButtonPtr());
    }

    // Derives the name from the file name, so "User One [id=...].xml" gives "User One"; a name
    // without the marker is kept whole. The factory flag and the group are taken as claimed and
    // may contradict where the file lies.
    PresetPanel::PresetInfo recordFor (const juce::File& file, bool factory, const juce::String& group)
    {
        PresetPanel::PresetInfo record;
        record.name = file.getFileNameWithoutExtension().upToFirstOccurrenceOf (" [id=", false, false);
        record.filePath = file;
        record.isFactory = factory;
        record.parameterGroupId = group;
        return record;
    }

    // Settles before the dialog is looked up and again after the answer, so callers can check
    // files, manifest and list straight away. A failing ASSERT_NE leaves this helper only; the
    // calling test runs on.
    void confirmDeletion()
    {
        settle();
        ASSERT_NE (page->getDeleteDialog(), nullptr);
        page->getDeleteDialog()->onDelete();
        settle();
    }
};

// Hands over records whose flag, group and location disagree in different ways and checks which
// refusal wins.
TEST_F (PresetBrowserDeletion, NoticesDecideByPlace)
{
    const auto factoryFile = addPreset (correctionFolder (true), "Factory One", uuidA);
    const auto userFile = addPreset (correctionFolder (false), "User One", uuidB);
    // A home-like folder named USER outside the preset tree decides nothing.
    const auto strayUser = addPreset (makerFolder().getChildFile ("stray/USER/POSTDSPEQ"), "Stray", uuidC);
    // A factory file in a FACTORY folder below the preset root, even when its record says user.
    const auto factoryInTree = addPreset (PathConstants::getLimiterPresetDirectoryRealPath().getChildFile ("FACTORY/SIMPLE_L1"),
                                          "Tree Factory", uuidC);
    // A link in USER that leads out of the tree.
    const auto outside = addPreset (makerFolder().getChildFile ("elsewhere"), "Outside", uuidC);
    // The link's name has the usual preset form and it sits in the right USER folder, so what sets
    // it apart is where it points.
    const auto link = correctionFolder (false).getChildFile ("Linked [id=" + juce::String (uuidC) + "].xml");
    ASSERT_EQ (::symlink (outside.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    openPage();

    // One record and the title of the notice it must raise.
    struct Case
    {
        PresetPanel::PresetInfo record;
        const char* expectedTitle; // null: the question is asked
    };
    // Default constructed, so it has no name and no file to judge a place by, yet the factory
    // notice is expected.
    auto reset = PresetPanel::PresetInfo(); // the factory-reset entry's record
    // Points at the same file as the last case. Only the group differs, so the group alone turns
    // the question into a refusal.
    auto mood = recordFor (userFile, false, "mood_preset");
    // Lies in the correct USER folder but is never written, so its absence is reported and not its
    // place.
    auto missing = recordFor (correctionFolder (false).getChildFile ("Missing [id=x].xml"), false, "POSTDSPEQ");
    // The case that raises the question has to stay last: its dialog is left open until after the
    // loop, while the other cases expect no delete dialog.
    const Case cases[] = {
        { recordFor (factoryFile, true, "POSTDSPEQ"), "Cannot Delete Factory Preset" },
        { recordFor (factoryInTree, false, "SIMPLE_L1"), "Cannot Delete Factory Preset" },
        { reset, "Cannot Delete Factory Preset" },
        { mood, "Cannot Delete Mood Preset" },
        { recordFor (strayUser, false, "POSTDSPEQ"), "Cannot Delete Preset" },
        { recordFor (link, false, "POSTDSPEQ"), "Cannot Delete Preset" },
        { missing, "Delete Error" },
        { recordFor (userFile, false, "POSTDSPEQ"), nullptr },
    };

    for (const auto& test : cases)
    {
        SCOPED_TRACE (test.record.filePath.getFullPathName());
        // A notice from the previous case may still be up. Comparing pointers tells a new notice
        // from that old one, and in the last case shows that none was added.
        auto* before = page->getNoticeDialog();
        deleteRecord (test.record);
        settle();
        if (test.expectedTitle != nullptr)
        {
            ASSERT_NE (page->getNoticeDialog(), nullptr);
            EXPECT_NE (page->getNoticeDialog(), before);
            EXPECT_EQ (page->getNoticeDialog()->getTitle(), test.expectedTitle);
            EXPECT_EQ (page->getDeleteDialog(), nullptr);
        }
        else
        {
            EXPECT_EQ (page->getNoticeDialog(), before);
            ASSERT_NE (page->getDeleteDialog(), nullptr);
            // The question quotes the name, which recordFor() took from the file name.
            EXPECT_TRUE (page->getDeleteDialog()->getMessageText().contains ("\"User One\""));
        }
    }

    // The notices name the preset; the factory-reset entry's has an empty name.
    page->getDeleteDialog()->onCancel();
    settle();
    deleteRecord (reset);
    EXPECT_TRUE (page->getNoticeDialog()->getMessage().endsWith ("Preset: "));
    // The link and its target are checked separately, since a deletion through the link could have
    // removed either of them.
    EXPECT_TRUE (outside.existsAsFile());
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_TRUE (strayUser.existsAsFile());
    // A refusal must not leave a uuid in the manifest either.
    EXPECT_TRUE (manifestUuids().isEmpty());
}

// Walks one page through cancel, a repeated click, confirm and a click without a selection. The
// second preset shows that the deletion hits its target and not the whole folder.
TEST_F (PresetBrowserDeletion, ConfirmedDeletionRemovesTheFileAndRecordsItsUuid)
{
    const auto keep = addPreset (correctionFolder (false), "Keep", uuidA);
    const auto doomed = addPreset (correctionFolder (false), "Doomed", uuidB);
    openPage();

    // CANCEL deletes nothing and keeps the selection.
    clickPreset ("Doomed");
    // Remembered so that the cancelled question can be shown to leave the selection where it was.
    const int row = page->selectedPresetRow;
    page->buttonClicked (page->deleteButtonPtr());
    settle();
    ASSERT_NE (page->getDeleteDialog(), nullptr);
    page->getDeleteDialog()->onCancel();
    settle();
    EXPECT_EQ (page->getDeleteDialog(), nullptr);
    EXPECT_TRUE (doomed.existsAsFile());
    EXPECT_EQ (page->selectedPresetRow, row);

    // Two DELETE clicks leave the newer dialog only.
    page->buttonClicked (page->deleteButtonPtr());
    page->buttonClicked (page->deleteButtonPtr());
    settle();
    // Counting the layer's children proves that the first dialog is gone and not just hidden below
    // the second.
    EXPECT_EQ (page->getDialogLayer().getNumChildComponents(), 1);

    confirmDeletion();
    EXPECT_FALSE (doomed.exists());
    EXPECT_TRUE (keep.existsAsFile());
    // Compares the whole list, so the cancelled round before must not have recorded anything.
    EXPECT_EQ (manifestUuids(), juce::StringArray (uuidB));
    // The rows are rebuilt without the deleted preset. A kept index could point at a different
    // preset, which the next DELETE would then hit.
    EXPECT_EQ (page->selectedPresetRow, -1);
    EXPECT_EQ (presetNames (*page), juce::StringArray ("Keep"));

    // No row selected now: DELETE does nothing.
    page->buttonClicked (page->deleteButtonPtr());
    settle();
    EXPECT_EQ (page->getDeleteDialog(), nullptr);
    EXPECT_EQ (page->getNoticeDialog(), nullptr);
}

// Deleting the loaded preset leaves nothing naming it (the top bar's pill reads these
// properties); deleting another one leaves the loaded preset's name alone.
TEST_F (PresetBrowserDeletion, DeletingTheLoadedPresetForgetsItsName)
{
    // The flags choose which preset counts as loaded and whether its path is stored in the state.
    struct Case { const char* name; bool loadedIsDoomed; bool withPath; };
    const Case cases[] {
        { "graph preset loaded by the page (no path)", true, false },
        { "preset loaded with its path", true, true },
        { "another preset is loaded", false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Both files are written anew in each round: the deletion takes the doomed one and the end
        // of the loop removes the other, so no duplicates pile up under the same names.
        const auto doomed = addPreset (graphsFolder (false, true), "Split Tiles", uuidA, {}, "GRAPHS_PRESET");
        const auto other = addPreset (graphsFolder (false, true), "Other Tiles", uuidB, {}, "GRAPHS_PRESET");
        openPage();

        const auto loaded = c.loadedIsDoomed ? doomed : other;
        // The state is written directly instead of loading a preset, so that the path can be
        // present or absent as the case wants.
        state().setProperty ("currentPresetCategory", "GRAPHS_SPLIT", nullptr);
        state().setProperty ("currentPresetName", c.loadedIsDoomed ? "Split Tiles" : "Other Tiles", nullptr);
        if (c.withPath)
            state().setProperty ("currentPresetFilePath", loaded.getFullPathName(), nullptr);
        else
            state().removeProperty ("currentPresetFilePath", nullptr);

        // The record names the doomed preset in each round, whichever one the state calls loaded.
        deleteRecord (recordFor (doomed, false, "GRAPHS_SPLIT"));
        confirmDeletion();
        ASSERT_FALSE (doomed.exists());

        // A removed property and one set to empty text both read as "" here, so either way of
        // forgetting the name passes.
        EXPECT_EQ (state()["currentPresetName"].toString(), c.loadedIsDoomed ? "" : "Other Tiles");
        // The path survives in the third round alone. In the first it was never set, in the second
        // it belonged to the deleted preset.
        EXPECT_EQ (state().hasProperty ("currentPresetFilePath"), ! c.loadedIsDoomed && c.withPath);
        other.deleteFile();
    }
}

// The removal fails after the user has confirmed, so the checks made before the question cannot
// catch it.
TEST_F (PresetBrowserDeletion, FailuresAreReportedAndOnlyDeletedUuidsRecorded)
{
    const auto doomed = addPreset (correctionFolder (false), "Stuck", uuidA);
    openPage();

    // The file became a non-empty folder after the question was asked.
    clickPreset ("Stuck");
    page->buttonClicked (page->deleteButtonPtr());
    settle();
    doomed.deleteFile();
    // create() also makes the missing parent folders, so the preset's own path becomes a folder
    // with a file in it. A plain, non-recursive delete cannot remove that.
    doomed.getChildFile ("inside.txt").create();
    confirmDeletion();
    ASSERT_NE (page->getNoticeDialog(), nullptr);
    EXPECT_EQ (page->getNoticeDialog()->getTitle(), "Delete Error");
    EXPECT_EQ (page->getNoticeDialog()->getMessage(), "Could not delete preset file: Stuck");
    EXPECT_TRUE (manifestUuids().isEmpty());
    EXPECT_EQ (presetNames (*page), juce::StringArray ("Stuck")) << "nothing leaves the list";
}

// The record names the first stage alone; the page has to find the second in the sibling group by
// its name.
TEST_F (PresetBrowserDeletion, TwoStagePresetTakesItsPartnerAlong)
{
    const auto first = addPreset (limiterUser ("SIMPLE_L1"), "Punch", uuidA);
    const auto partner = addPreset (limiterUser ("SIMPLE_L2"), "Punch", uuidB);
    // Differs from the partner in letter case and uuid. The uuid is part of the file name, so both
    // fit in one folder even where file names ignore case.
    const auto otherCase = addPreset (limiterUser ("SIMPLE_L2"), "punch", uuidC);
    openPage();

    deleteRecord (recordFor (first, false, "SIMPLE_L1"));
    confirmDeletion();
    EXPECT_FALSE (first.exists());
    EXPECT_FALSE (partner.exists());
    EXPECT_TRUE (otherCase.existsAsFile()) << "names match with their letter case";
    // The order counts in this comparison: the selected preset's uuid comes first, then the
    // partner's.
    EXPECT_EQ (manifestUuids(), juce::StringArray ({ uuidA, uuidB }));
    EXPECT_EQ (page->getNoticeDialog(), nullptr);
}

// Starts from the second stage, so the pairing is tested in the opposite direction too.
TEST_F (PresetBrowserDeletion, AFailingPartnerIsReported)
{
    const auto first = addPreset (limiterUser ("ENHANCED_L2"), "Glue", uuidA);
    const auto partner = addPreset (limiterUser ("ENHANCED_L1"), "Glue", uuidB);
    openPage();

    deleteRecord (recordFor (first, false, "ENHANCED_L2"));
    settle();
    // Swapped after the question is up, so the selected file still deletes normally and the
    // partner's removal is the step that fails.
    partner.deleteFile();
    partner.getChildFile ("inside.txt").create();
    confirmDeletion();

    EXPECT_FALSE (first.exists());
    EXPECT_EQ (manifestUuids(), juce::StringArray (uuidA)) << "only the file that is gone";
    ASSERT_NE (page->getNoticeDialog(), nullptr);
    EXPECT_EQ (page->getNoticeDialog()->getMessage(), "Could not delete preset file: Glue");
}

TEST_F (PresetBrowserDeletion, DialogsShrinkToASmallPage)
{
    addPreset (correctionFolder (false), "Small", uuidA);
    openPage();
    // The size is set before the dialog opens, so this covers the layout at opening and not a
    // later resize.
    page->setSize (300, 200);
    clickPreset ("Small");
    page->buttonClicked (page->deleteButtonPtr());
    settle();
    ASSERT_NE (page->getDeleteDialog(), nullptr);
    // A margin of 16 on all sides of the 300 x 200 page leaves 300 - 32 = 268 by 200 - 32 = 168.
    EXPECT_EQ (page->getDeleteDialog()->getBounds(), juce::Rectangle<int> (16, 16, 268, 168));

    // While the dialog is up the layer takes every click outside it; with none it lets them through.
    EXPECT_EQ (page->getComponentAt (5, 5), &page->getDialogLayer());
    // The centre is (16 + 134, 16 + 84) = (150, 100), inside the dialog, while (5, 5) above falls
    // in the 16 pixel margin.
    EXPECT_EQ (page->getComponentAt (page->getDeleteDialog()->getBounds().getCentre()), page->getDeleteDialog());
    page->getDeleteDialog()->onCancel();
    settle();
    EXPECT_EQ (page->getDialogLayer().getNumChildComponents(), 0);
    // An empty layer must not swallow clicks, or the page's buttons would be dead once a dialog
    // has closed.
    EXPECT_EQ (page->getComponentAt (page->loadButtonPtr()->getBounds().getCentre()), page->loadButtonPtr());
}

// The confirmation is narrower than the preset table: the rows beside it are veiled whole, the
// Source cell as much as the name, so no row is left half hidden and half in full view.
TEST_F (PresetBrowserDeletion, TheConfirmationVeilsEveryRowWhole)
{
    const char* names[] = { "Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel" };
    // Alternates between the factory and the user folder, so the rows come from both sources.
    for (int i = 0; i < 8; ++i)
        addPreset (correctionFolder (i % 2 == 0), names[i], juce::Uuid().toDashedString());
    openPage();
    ui::TestWindow window (*holder, 942, 600);
    pumpMessages (30);
    clickPreset ("Bravo");
    pumpMessages (10);
    // Taken with the row already selected, so its highlight is in both pictures and the dialog
    // with its veil is the difference left between them.
    const auto before = holder->createComponentSnapshot (holder->getLocalBounds(), true, 1.0f);

    page->buttonClicked (page->deleteButtonPtr());
    settle();
    auto* dialog = page->getDeleteDialog();
    ASSERT_NE (dialog, nullptr);
    const auto after = holder->createComponentSnapshot (holder->getLocalBounds(), true, 1.0f);
    // Brought into the holder's coordinates. Both snapshots show the holder at scale 1, so these
    // coordinates are also pixel positions.
    const auto dialogArea = holder->getLocalArea (dialog, dialog->getLocalBounds());

    auto& table = *page->getPresetTable()->getTableListBox();
    const auto scrim = TemplateConstantsV2::EssentialsNotice::SCRIM;
    int halfCoveredRows = 0;
    for (int row = 0; row < table.getNumRows(); ++row)
    {
        const auto name = holder->getLocalArea (&table, table.getCellPosition (1, row, true));
        const auto source = holder->getLocalArea (&table, table.getCellPosition (2, row, true));
        // The name column reaches under the dialog and the Source column does not: the rows that
        // would look half hidden without a veil.
        if (name.intersects (dialogArea) && ! source.intersects (dialogArea))
            ++halfCoveredRows;

        for (const auto& cell : { name, source })
        {
            // Subtracting the dialog leaves the visible pieces of the cell. A cell from x 100 to
            // 300 with the dialog starting at 250 leaves 100 to 250, probed at x 175; a cell
            // wholly under the dialog leaves nothing to probe.
            juce::RectangleList<int> uncovered (cell);
            uncovered.subtract (dialogArea);
            for (const auto& part : uncovered)
            {
                const auto at = part.getCentre();
                // Calculates the veiled colour from the same pixel before the dialog, so text,
                // stripes and highlight need no special handling. The tolerance of 3 absorbs
                // rounding in the blend.
                const auto expected = before.getPixelAt (at.x, at.y).overlaidWith (scrim);
                EXPECT_TRUE (ui::coloursClose (after.getPixelAt (at.x, at.y), expected, 3))
                    << "row " << row << " at " << at.toString() << ": " << after.getPixelAt (at.x, at.y).toDisplayString (true)
                    << " for " << expected.toDisplayString (true);
            }
        }
    }
    // Without such a row the loop could pass and say nothing about the half covered case.
    EXPECT_GT (halfCoveredRows, 0) << "the dialog covers the names of some rows and not their Source cells";
}
} // namespace preset_browser_deletion_test
