/*
 * Follows a correction curve from raw points to the engine's stored state. The normalisation is
 * tested directly on its three parallel vectors, which it edits in place; the other tests go
 * through a processor, where storing a curve writes encoded text into the parameter tree and a
 * reload turns that text back into the engine's curve. The tree property and the engine's own
 * curve can be cleared separately, so the tests check both sides after each step. No audio is
 * processed here, so the engine holds curves without finishing a filter.
 */
#include <gtest/gtest.h>

#include "CorrectionTestSupport.h"
#include "support/TestSupport.h"
#include "dsp/correction/CorrectionCurveBlob.h"
#include "dsp/correction/PostDSPEQValueTreeState.h"

#include <algorithm>
#include <map>
#include <random>

namespace engine_curve_test
{
using correction_test::SmoothCurve;

const juce::Identifier blobId (PostDSPEQValueTreeState::curveBlobProperty);

TEST (EngineCurve, NormalisationDropsSortsAndMerges)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    // The point at 0 Hz goes for its frequency and the one at 200 Hz for its NaN. After sorting,
    // 100.00005 is merged into 100: the earlier frequency stays, but the later row's values, 3 and
    // 4, replace 1 and 1.
    std::vector<float> f { 100.0f, 50.0f, 100.00005f, 0.0f, 200.0f }, l { 1, 2, 3, 5, nan }, r { 1, 2, 4, 5, 0 };
    EXPECT_TRUE (PostDSPEQProcessor::normaliseCorrectionCurves (f, l, r));
    EXPECT_EQ (f, (std::vector<float> { 50.0f, 100.0f }));
    EXPECT_EQ (l, (std::vector<float> { 2.0f, 3.0f }));
    EXPECT_EQ (r, (std::vector<float> { 2.0f, 4.0f }));

    // Merging measures from the frequency that was kept, not from the previous row. 10.00008 is
    // close enough to 10 and merges, while 10.00016 is just as close to 10.00008 but too far from
    // 10, so it stays as a second point. A chain of near neighbours therefore cannot collapse into
    // one.
    std::vector<float> f2 { 10.0f, 10.00008f, 10.00016f }, l2 { 1, 2, 3 }, r2 { 1, 2, 3 };
    EXPECT_TRUE (PostDSPEQProcessor::normaliseCorrectionCurves (f2, l2, r2));
    ASSERT_EQ (f2.size(), 2u);
    EXPECT_EQ (f2[0], 10.0f);
    EXPECT_EQ (l2[0], 2.0f);

    // One usable point is left, which is too few for a curve; the vectors are still filtered
    // although the call reports failure.
    std::vector<float> f3 { 0.0f, 100.0f }, l3 { 1, 2 }, r3 { 1, 2 };
    EXPECT_FALSE (PostDSPEQProcessor::normaliseCorrectionCurves (f3, l3, r3));
    EXPECT_EQ (f3.size(), 1u);

    // Unequal lengths are refused before any filtering, so the frequencies keep both entries.
    std::vector<float> f4 { 10.0f, 100.0f }, l4 { 1, 2 }, r4 { 1 };
    EXPECT_FALSE (PostDSPEQProcessor::normaliseCorrectionCurves (f4, l4, r4));
    EXPECT_EQ (f4.size(), 2u);
}

// A table lists some frequencies twice, the rows in no order: the later row of each pair wins,
// however long the table (sorting more than 16 rows must not reorder equal frequencies).
TEST (EngineCurve, TheLaterOfTwoEqualFrequenciesWinsInLongTables)
{
    std::mt19937 random (16);
    std::vector<int> order;
    for (int k = 0; k < 300; ++k)
        order.push_back (k % 150); // each of 150 frequencies twice
    std::shuffle (order.begin(), order.end(), random);

    // Each row's value is its own row number, negated on the right, so a failed comparison shows
    // directly which row won. Writing to the maps in row order leaves the later row of each pair
    // as the expected one.
    std::vector<float> f, l, r;
    std::map<int, float> laterLeft, laterRight;

    for (size_t row = 0; row < order.size(); ++row)
    {
        f.push_back (20.0f + 10.0f * (float) order[row]);
        l.push_back ((float) row);
        r.push_back (-(float) row);
        laterLeft[order[row]] = (float) row;
        laterRight[order[row]] = -(float) row;
    }

    ASSERT_TRUE (PostDSPEQProcessor::normaliseCorrectionCurves (f, l, r));
    ASSERT_EQ (f.size(), 150u);

    for (size_t i = 0; i < f.size(); ++i)
    {
        // The keys 0 to 149 map to 20 + 10 * key, so after sorting the index equals the key and
        // can be used to look up the maps.
        EXPECT_EQ (f[i], 20.0f + 10.0f * (float) i);
        EXPECT_EQ (l[i], laterLeft[(int) i]) << f[i];
        EXPECT_EQ (r[i], laterRight[(int) i]) << f[i];
    }
}

TEST (EngineCurve, StoreReloadAndClear)
{
    ZAROLimiterAudioProcessor processor;
    auto& engine = processor.getPostDSPEQProcessor();
    auto& tree = processor.getPostDSPEQTree();
    // Posted notifications may outlive the test, so they count into shared storage.
    auto notifications = std::make_shared<std::atomic<int>> (0);
    engine.setResponseUpdatedCallback ([notifications] { ++*notifications; });

    EXPECT_FALSE (engine.hasCurve.load());
    const SmoothCurve curve;
    ASSERT_TRUE (engine.storeCorrectionBlobInVTS (curve.frequencies, curve.left, curve.right, "My Phones"));
    EXPECT_TRUE (engine.hasCurve.load());
    // Storing a curve makes it current at once but only requests the filter; the two flags must
    // not be taken for one another.
    EXPECT_FALSE (engine.ready.load());
    EXPECT_TRUE (engine.rebuildRequested.load());
    EXPECT_EQ (engine.getLoadedFileName(), "My Phones");
    EXPECT_TRUE (tree.state.hasProperty (blobId));
    ASSERT_NE (engine.getCurvePayload(), nullptr);
    EXPECT_EQ (engine.getCurvePayload()->rightDb, curve.right);
    // Waits for exactly one notification for the one store, delivered through the message loop and
    // not during the call.
    EXPECT_TRUE (mendora::test::pumpUntil ([&] { return notifications->load() == 1; }, 2000));

    // A new tree state carrying the blob is picked up by a reload.
    const auto stored = tree.state.getProperty (blobId).toString();
    engine.clearCorrectionCurve();
    EXPECT_FALSE (engine.hasCurve.load());
    EXPECT_TRUE (engine.getLoadedFileName().isEmpty());
    EXPECT_TRUE (tree.state.hasProperty (blobId)); // the curve-only clear keeps the stored blob
    engine.reloadCorrectionFromVTS (true);
    EXPECT_EQ (engine.getLoadedFileName(), "My Phones");

    engine.clearCorrection();
    EXPECT_FALSE (engine.hasCurve.load());
    EXPECT_FALSE (tree.state.hasProperty (blobId));
    EXPECT_EQ (engine.getCurvePayload(), nullptr);

    // Unequal lengths remove the stored curve, as a failed load does.
    tree.state.setProperty (blobId, stored, nullptr);
    engine.reloadCorrectionFromVTS (false);
    ASSERT_TRUE (engine.hasCurve.load());
    auto shortRight = curve.right;
    shortRight.pop_back();
    EXPECT_FALSE (engine.storeCorrectionBlobInVTS (curve.frequencies, curve.left, shortRight, "bad"));
    EXPECT_FALSE (tree.state.hasProperty (blobId));
    EXPECT_FALSE (engine.hasCurve.load());
}

// Too many points is treated differently from unequal lengths: the call is refused before anything
// is changed, and both the stored text and the engine's curve stay as they were.
TEST (EngineCurve, OversizedCurveIsRefusedAndThePreviousCurveSurvives)
{
    ZAROLimiterAudioProcessor processor;
    auto& engine = processor.getPostDSPEQProcessor();
    auto& tree = processor.getPostDSPEQTree();
    const SmoothCurve curve;
    ASSERT_TRUE (engine.storeCorrectionBlobInVTS (curve.frequencies, curve.left, curve.right, "keep me"));
    const auto before = tree.state.getProperty (blobId).toString();

    std::vector<float> f, l, r;

    for (int i = 0; i < CorrectionCurveBlob::maxPoints + 1; ++i)
    {
        // Frequencies start at 1 and lie 0.3 apart, so normalisation neither drops nor merges any,
        // and the count reaching the limit check is the count built here.
        f.push_back (1.0f + 0.3f * (float) i);
        l.push_back (0.0f);
        r.push_back (0.0f);
    }

    EXPECT_FALSE (engine.storeCorrectionBlobInVTS (f, l, r, "too big"));
    EXPECT_EQ (tree.state.getProperty (blobId).toString(), before);
    EXPECT_EQ (engine.getLoadedFileName(), "keep me");
    EXPECT_TRUE (engine.hasCurve.load());

    // Exactly the limit is fine.
    f.pop_back();
    l.pop_back();
    r.pop_back();
    EXPECT_TRUE (engine.storeCorrectionBlobInVTS (f, l, r, "largest"));
    EXPECT_EQ (engine.getLoadedFileName(), "largest");
    EXPECT_EQ (engine.getCurvePayload()->frequencies.size(), (size_t) CorrectionCurveBlob::maxPoints);
}

TEST (EngineCurve, BadStoredBlobsLeaveNoCurveAndNeverCrash)
{
    ZAROLimiterAudioProcessor processor;
    auto& engine = processor.getPostDSPEQProcessor();
    auto& tree = processor.getPostDSPEQTree();
    const auto nan = std::numeric_limits<float>::quiet_NaN();

    // The last two are well-formed texts that decode. Their 100 Hz point has a NaN or infinite
    // left value and is dropped, and the single point left at 200 Hz does not make a curve.
    const juce::String texts[] = {
        "", "garbage", "99999999999.AAAA", "-12.AAAA", "40.", "1214.",
        CorrectionCurveBlob::encode ({ 100.0f, 200.0f }, { nan, 1.0f }, { 0.0f, 0.0f }, "nan"),
        CorrectionCurveBlob::encode ({ 100.0f, 200.0f }, { std::numeric_limits<float>::infinity(), 1.0f }, { 0.0f, 0.0f }, "inf"),
    };

    for (const auto& text : texts)
    {
        SCOPED_TRACE (text.substring (0, 40));
        const SmoothCurve curve;
        // A good curve is loaded before each bad text, so an empty engine afterwards shows that
        // the reload removed it and not that there was none to begin with.
        ASSERT_TRUE (engine.storeCorrectionBlobInVTS (curve.frequencies, curve.left, curve.right, "good"));
        tree.state.setProperty (blobId, text, nullptr);
        engine.reloadCorrectionFromVTS (true);
        EXPECT_FALSE (engine.hasCurve.load());
        EXPECT_TRUE (engine.getLoadedFileName().isEmpty());
    }
}
} // namespace engine_curve_test
