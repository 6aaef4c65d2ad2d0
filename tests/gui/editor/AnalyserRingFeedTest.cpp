/*
 * Runs one 256 sample block at a time and measures how far each analyser ring moves by the change
 * in its unread count. The block is run without an editor, then with an editor that shows no polar
 * level view, then with a subscriber on that ring's tap, so the ring goes from fed to skipped and
 * back to fed.
 */
#include "gui/support/EditorTestSupport.h"
#include "processor/ZaroLimiterProcessor.h"
#include "processor/visualization/AnalyserTaps.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>

namespace analyser_ring_feed_test
{
using namespace mendora::test;

// The count is atomic so that the test can poll it whatever thread delivers the records.
struct CountingSubscriber : ZAROVisualization::StereoRingSubscriber
{
    void takeRecords (const Pair*, int count) override { records.fetch_add (count); }
    void recordsLost() override {}
    std::atomic<int> records { 0 };
};

// With the editor open, the audio thread leaves alone the analyser rings nobody reads; a view
// that starts reading one gets the very next block.
TEST (AnalyserRingFeed, TheEditorFeedsOnlyRingsThatAreRead)
{
    auto processor = std::make_unique<ZAROLimiterAudioProcessor>();
    processor->prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> block (2, 256);
    juce::MidiBuffer midi;
    const auto process = [&]
    {
        block.clear();
        block.setSample (0, 10, 0.25f);
        processor->processBlock (block, midi);
    };

    auto& ring = processor->polarLevelRing;
    constexpr int cursor = 2;
    // The test never reads through this cursor, so its unread count moves only when the ring is
    // written. Each step compares with a count taken just before its block.
    const auto before = ring.getNumAvailable (cursor);
    process();
    EXPECT_EQ (ring.getNumAvailable (cursor), before + 256) << "without an editor every ring is fed";

    auto editor = ui::openMasterEditor (*processor);
    ASSERT_NE (editor, nullptr);
    pumpMessages (30);
    ASSERT_FALSE (ring.hasReaders()) << "no polar level view shows in the default view";

    const auto unread = ring.getNumAvailable (cursor);
    const auto meterBefore = processor->meterRing.getNumAvailable (0);
    process();
    EXPECT_EQ (ring.getNumAvailable (cursor), unread) << "nobody reads it: not written";
    EXPECT_EQ (processor->meterRing.getNumAvailable (0), meterBefore + 256) << "the meters' ring always is";

    CountingSubscriber view;
    auto& tap = processor->getAnalyserTaps().polarLevel (cursor);
    tap.subscribe (view);
    process();
    EXPECT_TRUE (pumpUntil ([&] { return view.records.load() >= 256; }, 5000)) << "the next block arrives";
    // Exactly one block, 256 records, ran after the subscription. A higher count would mean that
    // the view was also handed records written before it began to read.
    EXPECT_EQ (view.records.load(), 256);
    // The tap was given the view itself, so it has to let go of it before the view leaves scope.
    tap.unsubscribe (view);

    editor.reset();
}
} // namespace analyser_ring_feed_test
