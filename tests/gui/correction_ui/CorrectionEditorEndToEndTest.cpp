/*
 * Runs a correction curve through the real processor and editor, from import to removal, without
 * an audio device or a file chooser. The test itself plays the audio thread by calling
 * processBlock, while pumped messages let the interface and clicked buttons catch up. After each
 * stage it compares the places that hold the curve or report on it: the engine, the parameter
 * tree, the graph, the status text and the saved state. The order matters, since the refusal stage
 * needs a curve that is already loaded and the clearing stage needs one to remove. The helpers
 * check graph data, switch views, save pictures and turn the saved state into searchable text.
 */
#include "ImportErrorTexts.h"
#include "support/UiTestHarness.h"

#include "dsp/correction/PostDSPEQValueTreeState.h"
#include "processor/ZaroLimiterProcessor.h"
#include "ui/correction/PostDSPEQPanel.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/foundation/LocaleManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace correction_editor_end_to_end_test
{
using namespace mendora::test::ui;

// An empty vector also passes, so callers have to check for emptiness separately.
bool allFinite (const std::vector<float>& values)
{
    return std::all_of (values.begin(), values.end(), [] (float v) { return std::isfinite (v); });
}

// An expectedSize of 0 leaves the length open and checks only that the set is filled and
// consistent. The ASSERT leaves just this helper, so the calling test continues after a missing
// set.
void expectShownSet (const FilterGraphPanel& graph, GraphDataType type, size_t expectedSize)
{
    SCOPED_TRACE (type == target ? "target" : "filter response");
    const auto* set = graph.findDataSet (type);
    ASSERT_NE (set, nullptr);
    EXPECT_TRUE (set->complete);
    EXPECT_FALSE (set->frequenciesHz.empty());
    if (expectedSize != 0)
    {
        EXPECT_EQ (set->frequenciesHz.size(), expectedSize);
    }
    EXPECT_EQ (set->leftDb.size(), set->frequenciesHz.size());
    EXPECT_EQ (set->rightDb.size(), set->frequenciesHz.size());
    EXPECT_TRUE (allFinite (set->frequenciesHz) && allFinite (set->leftDb) && allFinite (set->rightDb));
}

// The callback is invoked by hand after the index is set, so the graph changes view without a
// mouse click. An empty callback is skipped, because calling an empty std::function throws.
void showView (FilterGraphPanel& graph, int index)
{
    auto& pill = graph.getHeader().viewSelector;
    pill.setSelectedIndex (index);
    if (pill.onSelectionChanged)
        pill.onSelectionChanged (index);
}

// The panel as it looks inside the editor (it has no background of its own).
void savePanelShot (juce::Component& editor, juce::Component& panel, const juce::String& name)
{
    // The whole editor is rendered and then cropped. getLocalArea converts the panel's own bounds
    // into editor coordinates for the crop.
    const auto shot = render (editor);
    savePng (shot.getClippedImage (editor.getLocalArea (&panel, panel.getLocalBounds())), name);
}

// JUCE's binary wrapper is decoded to XML text where possible, otherwise the raw bytes are read as
// text. The test only searches the result for a property name.
juce::String savedState (ZAROLimiterAudioProcessor& processor)
{
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize()))
        return xml->toString();
    return saved.toString();
}

// The user's road through the real editor: import an AutoEQ file from the correction panel,
// play audio until the filter is designed, read the graph, get a malformed file refused
// without losing the curve, and CLEAR it out of the saved state.
TEST (CorrectionEditorEndToEnd, ImportDesignRefuseAndClearThroughTheEditor)
{
    const auto autoEq = mendora::test::testDataFolder().getChildFile ("import/over-ear-a ParametricEQ.txt");
    ASSERT_TRUE (autoEq.existsAsFile()) << autoEq.getFullPathName();

    // The texts compared below are English, so the locale is loaded before the editor is created.
    LocaleManager::getInstance().loadLocale ("en");
    ZAROLimiterAudioProcessor processor;
    // The block size matches the 512-sample buffer that is processed further down.
    processor.prepareToPlay (48000.0, 512);

    std::unique_ptr<MasterEditor> editor (dynamic_cast<MasterEditor*> (processor.createEditor()));
    ASSERT_NE (editor, nullptr);
    auto* main = editor->getMainEditor();
    ASSERT_NE (main, nullptr);
    main->setActiveMainRoute (ZAROLimiterAudioProcessorEditorV2::MainRoute::CorrectionEq);
    auto* panel = main->getPostDSPEQPanel();
    ASSERT_NE (panel, nullptr);
    ASSERT_TRUE (panel->isVisible());
    mendora::test::pumpMessages (50);

    auto& engine = processor.getPostDSPEQProcessor();
    auto& tree = processor.getPostDSPEQTree();
    auto& graph = panel->getFilterGraph();
    const juce::Identifier blobId (PostDSPEQValueTreeState::curveBlobProperty);

    // The chooser's completion hands the chosen file to this same function.
    panel->importChosenFile (autoEq);
    // The dialog is dereferenced in the following checks, so a missing one has to end the test
    // here.
    ASSERT_NE (panel->importNotificationDialog, nullptr);
    EXPECT_EQ (panel->importErrorDialog, nullptr);
    EXPECT_EQ (panel->importNotificationDialog->getParentComponent(), panel);
    EXPECT_TRUE (panel->importNotificationDialog->isVisible());
    EXPECT_EQ (panel->importNotificationDialog->getTitle(), "PostDSPEQ Loaded");
    EXPECT_EQ (panel->importNotificationDialog->getMessage(), "Correction file imported successfully.");
    // Only the start is compared, because the design work may be at any stage at this moment.
    EXPECT_TRUE (panel->getStatusText().startsWith ("over-ear-a ParametricEQ\nIR status: "));
    snapshotToPng (*editor, "correction-editor-import-dialog");

    // Silence through the processor until the worker has designed the filter and the audio
    // thread has taken it into use.
    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    // The condition does work as well as testing: each call clears the buffer, which processBlock
    // overwrites in place, and pushes one more block through. Without those blocks the audio side
    // would never pick up the finished filter.
    const bool ready = mendora::test::pumpUntil ([&]
    {
        block.clear();
        processor.processBlock (block, midi);
        return panel->getStatusText().endsWith ("Ready");
    }, 15000);
    ASSERT_TRUE (ready) << panel->getStatusText();
    EXPECT_EQ (panel->getStatusText(), "over-ear-a ParametricEQ\nIR status: Ready");
    EXPECT_TRUE (engine.ready.load());

    // The target must have exactly 8193 points, while the filter response may have any length
    // above zero.
    expectShownSet (graph, target, 8193);
    expectShownSet (graph, filterResponse, 0);
    EXPECT_GT (graph.drawnPointCount (true), 0);
    showView (graph, 1);
    EXPECT_EQ (graph.getCurrentView(), filterResponse);
    EXPECT_GT (graph.drawnPointCount (true), 0);
    EXPECT_GT (graph.drawnPointCount (false), 0);
    // Returns to the first view so that the panel pictures show the target curve.
    showView (graph, 0);

    // The panel with a curve loaded, in both filter kinds.
    panel->importNotificationDialog->getOkButton().triggerClick();
    mendora::test::pumpUntil ([&] { return panel->importNotificationDialog == nullptr; }, 2000);
    EXPECT_EQ (panel->importNotificationDialog, nullptr);
    savePanelShot (*editor, *panel, "correction-editor-panel-fir");
    panel->topologyButton.triggerClick();
    // The caption changes after the click has been handled, so it serves as the sign that the
    // parameter can be read.
    mendora::test::pumpUntil ([&] { return panel->sizeSlot->caption.getText() == "SOS RATE"; }, 2000);
    // The raw value is a float, so on is taken as 0.5 or more.
    EXPECT_GE (tree.getRawParameterValue ("postdsp_use_sos_filters")->load(), 0.5f);
    EXPECT_EQ (panel->phaseSlot->caption.getText(), "FILTER SPACING");
    savePanelShot (*editor, *panel, "correction-editor-panel-sos");

    // A malformed AutoEQ file (units glued to the numbers): refused, the curve stays.
    const auto malformed = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("broken ParametricEQ.txt");
    malformed.replaceWithText ("Preamp: -6.2 dB\nFilter 1: ON PK Fc 105Hz Gain -2.4dB Q 0.70\nFilter 2: ON HSC Fc10000 Gain\n");
    // The stored curve is copied before the bad import for comparison afterwards. It must not be
    // empty, or an unchanged value would prove nothing.
    const auto storedBlob = tree.state.getProperty (blobId).toString();
    ASSERT_TRUE (storedBlob.isNotEmpty());
    // Finding the name here gives meaning to its absence after CLEAR: the search is shown to work
    // on a state that does hold a curve.
    EXPECT_TRUE (savedState (processor).contains (blobId.toString()));

    panel->importChosenFile (malformed);
    ASSERT_NE (panel->importErrorDialog, nullptr);
    EXPECT_EQ (panel->importErrorDialog->getParentComponent(), panel);
    EXPECT_TRUE (panel->importErrorDialog->isVisible());
    EXPECT_EQ (panel->importErrorDialog->getTitle(), "PostDSPEQ Import");
    EXPECT_EQ (panel->importErrorDialog->getMessage(), loadFailedText);
    // A refused file must leave the stored text identical, not just present.
    EXPECT_EQ (tree.state.getProperty (blobId).toString(), storedBlob);
    EXPECT_TRUE (engine.hasCurve.load());
    EXPECT_EQ (engine.getLoadedFileName(), "over-ear-a ParametricEQ");
    EXPECT_TRUE (panel->getStatusText().startsWith ("over-ear-a ParametricEQ\n"));
    expectShownSet (graph, target, 8193);
    snapshotToPng (*editor, "correction-editor-error-dialog");

    // CLEAR: the curve leaves the engine, the graph and the saved state.
    panel->clearButton.triggerClick();
    mendora::test::pumpUntil ([&] { return ! engine.hasCurve.load(); }, 2000);
    EXPECT_FALSE (engine.hasCurve.load());
    // The property itself has to be gone; an empty value left behind would fail this check.
    EXPECT_FALSE (tree.state.hasProperty (blobId));
    EXPECT_FALSE (savedState (processor).contains (blobId.toString()));
    // The graph still returns a set for the target after clearing, but one marked incomplete.
    EXPECT_FALSE (graph.findDataSet (target)->complete);
    EXPECT_FALSE (panel->clearButton.isEnabled());
    EXPECT_EQ (panel->getStatusText(), LocaleManager::getInstance().getString ("postdspeqpanel_status_no_curve"));

    // With nothing loaded the malformed file still stores nothing.
    panel->importChosenFile (malformed);
    EXPECT_EQ (panel->importErrorDialog->getMessage(), loadFailedText);
    EXPECT_FALSE (engine.hasCurve.load());
    EXPECT_FALSE (tree.state.hasProperty (blobId));

    // JUCE requires an editor to be deleted before its processor, so it is released explicitly
    // before the processor is shut down.
    editor.reset();
    processor.releaseResources();
    malformed.deleteFile();
}
} // namespace correction_editor_end_to_end_test
