/*
 * Runs imports through the correction engine of a complete processor rather than the recording
 * fake. A first good file sets the baseline, a series of refused files must not disturb it, and a
 * final CSV shows that the same engine still accepts a new curve. The steps share one engine and
 * tree, so their order matters.
 */
#include "unit/import/ImportTestSupport.h"

#include "dsp/correction/PostDSPEQValueTreeState.h"
#include "processor/ZaroLimiterProcessor.h"

#include <gtest/gtest.h>

namespace engine_hand_over_test
{
using namespace mendora::test::import;
using Kind = CorrectionImport::CorrectionImportOutcome::Kind;

const juce::Identifier blobId (PostDSPEQValueTreeState::curveBlobProperty);

// The import against the real correction engine: what it stores is what the engine then holds,
// and a refused file leaves the stored curve exactly as it was.
TEST (ImportHandOver, RealEngineKeepsThePreviousCurveOnFailure)
{
    ZAROLimiterAudioProcessor processor;
    auto& engine = processor.getPostDSPEQProcessor();
    auto& tree = processor.getPostDSPEQTree();

    const auto loaded = CorrectionImport::importCorrectionFile (importFixture ("over-ear-a ParametricEQ.txt"), engine);
    ASSERT_EQ (loaded.kind, Kind::success);
    EXPECT_EQ (loaded.message, kSuccessMessage);
    EXPECT_TRUE (engine.hasCurve.load());
    EXPECT_EQ (engine.getLoadedFileName(), "over-ear-a ParametricEQ");

    const auto payload = engine.getCurvePayload();
    ASSERT_NE (payload, nullptr);
    ASSERT_EQ (payload->frequencies.size(), 512u);
    EXPECT_FLOAT_EQ (payload->frequencies.front(), 20.0f);
    EXPECT_EQ (payload->leftDb, payload->rightDb);

    // The baseline must not be empty, or the comparison after each refused file could pass with no
    // curve stored at all.
    const auto storedBlob = tree.state.getProperty (blobId).toString();
    ASSERT_TRUE (storedBlob.isNotEmpty());

    const ScratchFolder scratch;
    const auto& folder = scratch.get();
    // The generated file has 65,537 different frequencies, from 10.0 to 19670.8 in steps of 0.3,
    // so merging cannot bring it back under the point limit.
    const juce::File refused[] = {
        importFixture ("empty.apo"),
        importFixture ("single-row.csv"),
        importFixture ("garbage-that-is-not-there.csv").getParentDirectory(), // a folder: nothing
        writeLines (folder.getChildFile ("too-long.txt"), 65537,
                    [] (int i) { return juce::String (10.0 + 0.3 * i, 1) + " 1"; }),
    };

    for (const auto& file : refused)
    {
        SCOPED_TRACE (file.getFileName());
        const auto outcome = CorrectionImport::importCorrectionFile (file, engine);
        // The folder ends in Kind::none rather than an error, so the loop only demands that
        // nothing succeeds.
        EXPECT_NE (outcome.kind, Kind::success);
        EXPECT_EQ (tree.state.getProperty (blobId).toString(), storedBlob);
        EXPECT_EQ (engine.getLoadedFileName(), "over-ear-a ParametricEQ");
        EXPECT_TRUE (engine.hasCurve.load());
    }

    const auto csv = CorrectionImport::importCorrectionFile (importFixture ("three-columns.csv"), engine);
    EXPECT_EQ (csv.kind, Kind::success);
    EXPECT_EQ (engine.getLoadedFileName(), "three-columns");
    ASSERT_NE (engine.getCurvePayload(), nullptr);
    // The third value, -3, is the left level copied over for the row without a readable right
    // level.
    EXPECT_EQ (engine.getCurvePayload()->rightDb, (std::vector<float> { 1, -4, -3, 3 }));
}
} // namespace engine_hand_over_test
