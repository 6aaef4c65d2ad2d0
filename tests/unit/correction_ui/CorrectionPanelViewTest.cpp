/*
 * Checks the status text and the preview curves of the correction panel, first through the text
 * builder alone and then against the engine of a real processor. The second test is one sequence
 * in which each step relies on the state left by the one before: import gives a target curve,
 * preparing and processing give a filter, a refused import changes nothing, and clearing removes
 * both curves and the saved property.
 */
#include "unit/correction/CorrectionTestSupport.h"

#include "dsp/correction/PostDSPEQValueTreeState.h"
#include "processor/ZaroLimiterProcessor.h"
#include "ui/correction/CorrectionPanelView.h"
#include "ui/correction/import/CorrectionImport.h"

#include <gtest/gtest.h>

#include <map>

namespace correction_panel_view_test
{
CorrectionPanelView::TextLookup englishStatusTexts()
{
    // The map is static because the returned lambda outlives this call. A key missing from it
    // makes at() throw, so an unexpected lookup fails the test instead of yielding blank text.
    static const std::map<juce::String, juce::String> texts {
        { "postdspeqpanel_status_no_curve", "No correction curve loaded. Import a CSV frequency response or AutoEQ/Equalizer APO EQ file." },
        { "postdspeqpanel_status_curve_fallback", "Correction curve" },
        { "postdspeqpanel_ir_status", "IR status" },
        { "postdspeqpanel_ir_ready", "Ready" },
        { "postdspeqpanel_ir_preparing", "Preparing" },
    };
    return [] (const juce::String& key) { return texts.at (key); };
}

TEST (CorrectionPanelStatus, TextsFollowCurveAndReadiness)
{
    const auto text = englishStatusTexts();
    using CorrectionPanelView::buildStatusText;

    // Without a curve, neither the name nor the readiness flag reaches the text.
    EXPECT_EQ (buildStatusText (false, true, "ignored", text),
               "No correction curve loaded. Import a CSV frequency response or AutoEQ/Equalizer APO EQ file.");
    EXPECT_EQ (buildStatusText (true, false, "my headphones", text), "my headphones\nIR status: Preparing");
    EXPECT_EQ (buildStatusText (true, true, "my headphones", text), "my headphones\nIR status: Ready");
    // An empty name is replaced by the fallback text, so the first line is not blank.
    EXPECT_EQ (buildStatusText (true, true, {}, text), "Correction curve\nIR status: Ready");
}

// The panel's view of a real engine through an import, a design, a failed import and CLEAR.
TEST (CorrectionPanelStatus, FollowsTheEngineThroughImportDesignAndClear)
{
    ZAROLimiterAudioProcessor processor;
    auto& engine = processor.getPostDSPEQProcessor();
    const auto text = englishStatusTexts();
    // Reads the engine afresh on each call, so the same lambda serves every stage below.
    auto status = [&] { return CorrectionPanelView::buildStatusText (engine.hasCurve.load(), engine.ready.load(), engine.getLoadedFileName(), text); };

    auto empty = CorrectionPanelView::collectPreview (engine, "CORRECTION CURVE PREVIEW");
    EXPECT_TRUE (empty.target.frequenciesHz.empty());
    EXPECT_TRUE (empty.filter.frequenciesHz.empty());
    // The filter's label is filled in even while it has no points.
    EXPECT_EQ (empty.filter.label, "IR Response");

    const auto file = mendora::test::testDataFolder().getChildFile ("import/over-ear-a ParametricEQ.txt");
    const auto outcome = CorrectionImport::importCorrectionFile (file, engine);
    ASSERT_EQ (outcome.kind, CorrectionImport::CorrectionImportOutcome::Kind::success);
    // The name is shown without its extension. The state is Preparing because the processor has
    // not been prepared yet, so no filter is ready.
    EXPECT_EQ (status(), "over-ear-a ParametricEQ\nIR status: Preparing");

    auto loaded = CorrectionPanelView::collectPreview (engine, "CORRECTION CURVE PREVIEW");
    // The target needs only the imported curve, so it is available before any filter exists.
    ASSERT_EQ (loaded.target.frequenciesHz.size(), 8193u);
    EXPECT_EQ (loaded.target.label, "CORRECTION CURVE PREVIEW");
    // Bin 0 is 0 Hz, where the resampled target holds the curve's first level.
    EXPECT_FLOAT_EQ (loaded.target.leftDb[0], engine.getCurvePayload()->leftDb.front());

    processor.prepareToPlay (48000.0, 512);
    ASSERT_TRUE (correction_test::processUntilReady (processor, 512));
    EXPECT_EQ (status(), "over-ear-a ParametricEQ\nIR status: Ready");

    auto designed = CorrectionPanelView::collectPreview (engine, "CORRECTION CURVE PREVIEW");
    EXPECT_TRUE (designed.filterChanged);
    ASSERT_FALSE (designed.filter.frequenciesHz.empty());
    EXPECT_EQ (designed.filter.leftDb.size(), designed.filter.frequenciesHz.size());
    EXPECT_EQ (designed.filter.rightDb.size(), designed.filter.frequenciesHz.size());

    // A malformed file is refused and the loaded curve stays.
    const auto before = engine.getCurvePayload();
    const auto refused = CorrectionImport::importCorrectionFile (mendora::test::testDataFolder().getChildFile ("import/empty.apo"), engine);
    EXPECT_EQ (refused.kind, CorrectionImport::CorrectionImportOutcome::Kind::error);
    // The payload is reached through a pointer, so this compares identity: the same curve object
    // must still be in place, not a reloaded equal one.
    EXPECT_EQ (engine.getCurvePayload(), before);
    // Only the first line is compared, which leaves the readiness line free to be either state.
    EXPECT_TRUE (status().startsWith ("over-ear-a ParametricEQ\n"));

    const juce::Identifier blobId (PostDSPEQValueTreeState::curveBlobProperty);
    // Without this check, the missing property after clearing would prove nothing.
    ASSERT_TRUE (processor.getPostDSPEQTree().state.hasProperty (blobId));
    engine.clearCorrection();
    EXPECT_FALSE (processor.getPostDSPEQTree().state.hasProperty (blobId));
    EXPECT_EQ (status(), text ("postdspeqpanel_status_no_curve"));
    auto cleared = CorrectionPanelView::collectPreview (engine, "CORRECTION CURVE PREVIEW");
    EXPECT_TRUE (cleared.target.frequenciesHz.empty());
    EXPECT_TRUE (cleared.filter.frequenciesHz.empty());
    processor.releaseResources();
}
} // namespace correction_panel_view_test
