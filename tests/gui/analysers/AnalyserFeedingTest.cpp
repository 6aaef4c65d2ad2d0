/*
 * Checks how audio records get from the processor's buffers to the analyser views, in the tiles of
 * a GraphPanel and in a PostDSPEQGraphHost strip. The counting tests move a read cursor to the
 * newest record, write a known number of pairs and compare what each drain returns. The spectrum
 * and spectrogram differ: their drains return 0, and an analysis thread reads for them through
 * taps that several views can subscribe to. The remaining tests cover the strip's selection,
 * timer, layout and stored flag, and the factory that makes the containers.
 */
#include "GraphPanelTestSupport.h"

#include "ui/analysers/AnalyserContainerFactory.h"
#include "ui/analysers/AnalyserFeeding.h"
#include "ui/analysers/LoudnessMeterContainer.h"
#include "ui/analysers/MeterContainerWithSliders.h"
#include "ui/analysers/PostDSPEQGraphHost.h"
#include "ui/analysers/SharedFftContainer.h"
#include "ui/analysers/SharedPolarLevelContainer.h"
#include "ui/analysers/SharedPolarSampleContainer.h"
#include "ui/analysers/SharedSpectrogramContainer.h"
#include "ui/analysers/SharedVectorscopeContainer.h"
#include "ui/analysers/SharedWaveformContainer.h"
#include "ui/backgrounds/DynamicBackgroundContainer.h"

#include <functional>
#include <thread>

using namespace mendora::test;
using namespace mendora::test::graphs;
using GraphLayout::PanelMode;
using K = GraphKind;

namespace
{
// Works for any ring whose write takes a braced pair. The pairs are all alike, because the tests
// count records and do not look at their values.
template <typename Ring>
void writePairs (Ring& ring, int count)
{
    for (int i = 0; i < count; ++i)
        ring.write ({ 0.25f, -0.25f });
}

/** A strip on a parent, as the correction panel holds it. */
struct StripOnScreen
{
    StripOnScreen (ZAROLimiterAudioProcessor& processor, int width = 300, int height = 300)
        : strip (processor.getValueTreeState(), processor, PostDSPEQGraphHost::ButtonLayout::column)
    {
        parent.setSize (width, height);
        parent.addAndMakeVisible (strip);
        strip.setBounds (0, 0, width, height);
    }
    // Detaches the strip while both components are still whole. The members are then destroyed in
    // reverse order, the strip before its parent.
    ~StripOnScreen() { parent.removeAllChildren(); }

    juce::Component parent;
    PostDSPEQGraphHost strip;
};
} // namespace

TEST (AnalyserFeeding, PanelCapPerTick)
{
    // The expected cap is a fiftieth of the sample rate, but never below 2048: 176400 / 50 = 3528,
    // while 48000 / 50 = 960 is raised to 2048. 102400 is the rate at which both rules meet, and a
    // rate of 0 gets the lower limit.
    for (const auto& [rate, cap] : { std::pair<double, int> { 0.0, 2048 }, std::pair<double, int> { 48000.0, 2048 },
                                    std::pair<double, int> { 102400.0, 2048 }, std::pair<double, int> { 176400.0, 3528 },
                                    std::pair<double, int> { 192000.0, 3840 } })
        EXPECT_EQ (AnalyserFeeding::panelTickCap (rate), cap) << rate;
}

TEST_F (GraphPanelFixture, ATileTakesAtMost2048RecordsATick)
{
    open (PanelMode::Full, 1000, 700, layoutOf (PanelMode::Full, { entry (K::vectorscope), entry (K::metering), entry (K::loudness) }));
    auto& tile = *panel->findTile (K::vectorscope);

    // Cursor 1 is the one the panel's vectorscope reads with. Moving it to the newest record makes
    // the 5000 written next the whole backlog.
    processor->vectorscopeRing.skipToNewest (1);
    writePairs (processor->vectorscopeRing, 5000);
    EXPECT_EQ (panel->drainGraph (tile), 2048);
    EXPECT_EQ (processor->vectorscopeRing.getNumAvailable (1), 5000 - 2048);
    EXPECT_EQ (panel->drainGraph (tile), 2048);
    // The third drain gets what two full ticks left over, 5000 - 4096 = 904.
    EXPECT_EQ (panel->drainGraph (tile), 5000 - 4096);
    EXPECT_TRUE (feedOf (&tile)->isActive()) << "the drain switches the vectorscope on";

    // The window's cursor stands still; the meters and loudness tiles read nothing.
    EXPECT_EQ (processor->vectorscopeRing.getNumAvailable (0), 5000);
    // These tiles are drained only after the cursor's backlog is noted, so a read through the
    // meter ring's cursor 2 would show as a smaller number below.
    const auto meterCursors = processor->meterRing.getNumAvailable (2);
    EXPECT_EQ (panel->drainGraph (*panel->findTile (K::metering)), 0);
    EXPECT_EQ (panel->drainGraph (*panel->findTile (K::loudness)), 0);
    EXPECT_EQ (processor->meterRing.getNumAvailable (2), meterCursors);
}

TEST_F (GraphPanelFixture, ATornRecordEndsTheTickAndIsReadAgainNextTime)
{
    open (PanelMode::Full, 1000, 700, layoutOf (PanelMode::Full, { entry (K::polarLevel) }));
    auto& ring = processor->polarLevelRing;
    ring.skipToNewest (2);
    // Taken before writing, so that the record at offset n of this batch can be found again in the
    // ring.
    const auto start = ring.writeIndex.load();
    writePairs (ring, 100);

    // The mask turns the running index into a slot number, which works because the ring's slot
    // count is a power of two. Offset 40 leaves records 0 to 39 readable in front of the torn one.
    auto& sequence = ring.slots[(size_t) ((start + 40) & (ring.numSlots - 1))].sequence;
    const auto even = sequence.load();
    sequence.store (even + 1); // being written, on both reads

    auto& tile = *panel->findTile (K::polarLevel);
    EXPECT_EQ (panel->drainGraph (tile), 40);
    // The cursor stays in front of the torn record instead of skipping it. Once the sequence is
    // restored, the same record and the 59 after it arrive, which makes the 60 expected last.
    EXPECT_EQ (panel->drainGraph (tile), 0);
    sequence.store (even);
    EXPECT_EQ (panel->drainGraph (tile), 60);
}

TEST_F (GraphPanelFixture, TwoPanelsShowingTheVectorscopeShareEveryRecordOnce)
{
    open (PanelMode::Full, 1000, 700, layoutOf (PanelMode::Full, { entry (K::vectorscope) }));
    // The second panel works in Split mode and takes its tiles from the stored state, so its
    // layout has to be written before it is built.
    tree.state.setProperty (GraphLayout::Store::splitKey,
                            juce::String (GraphLayout::serialize (layoutOf (PanelMode::Split, { entry (K::vectorscope) }))), nullptr);
    GraphPanel inspector (tree, *processor, {}, PanelMode::Split);
    ASSERT_NE (inspector.findTile (K::vectorscope), nullptr);

    processor->vectorscopeRing.skipToNewest (1);
    int taken = 0;
    // Even rounds drain through the first panel and odd ones through the second, which also drains
    // again in rounds 0, 3, 6 and 9. Each batch of 700 is below the cap of a tick, so no backlog
    // builds up.
    for (int round = 0; round < 10; ++round)
    {
        writePairs (processor->vectorscopeRing, 700);
        taken += round % 2 == 0 ? panel->drainGraph (*panel->findTile (K::vectorscope))
                                : inspector.drainGraph (*inspector.findTile (K::vectorscope));
        if (round % 3 == 0)
            taken += inspector.drainGraph (*inspector.findTile (K::vectorscope));
    }
    taken += panel->drainGraph (*panel->findTile (K::vectorscope));
    // 10 rounds of 700 make 7000. A record handed to both panels would push the sum above that,
    // and a lost one would leave it below.
    EXPECT_EQ (taken, 7000);
    EXPECT_EQ (processor->vectorscopeRing.getNumAvailable (1), 0);
}

TEST_F (GraphPanelFixture, TheSpectrumAndSpectrogramTilesAnalyseOnTheAnalysisThreadWhileShowing)
{
    using Consumer = SharedVisualization::SharedFFTBuffer::Consumer;
    open (PanelMode::Full, 1600, 1000, layoutOf (PanelMode::Full, { entry (K::spectrogram), entry (K::waveform), entry (K::spectrum) }),
          {}, true);
    auto& spectrogram = dynamic_cast<SharedSpectrogramContainer&> (*panel->findTile (K::spectrogram)->content).getSpectrogram();
    auto& spectrum = dynamic_cast<SharedFftContainer&> (*panel->findTile (K::spectrum)->content).getAnalyser();
    auto& taps = processor->getAnalyserTaps();
    writePairs (processor->fftBuffer, 5000);

    // A drain returns the number of records it took itself. The 5000 pairs waiting in the buffer
    // therefore do not show here, although both views are analysing after these calls.
    EXPECT_EQ (panel->drainGraph (*panel->findTile (K::spectrogram)), 0) << "nothing is analysed on the message thread";
    EXPECT_EQ (panel->drainGraph (*panel->findTile (K::spectrum)), 0);
    EXPECT_TRUE (spectrogram.isAnalysingOnThread());
    EXPECT_TRUE (spectrum.isAnalysingOnThread());
    EXPECT_EQ (taps.spectrum (Consumer::SpectrogramPanel).getNumSubscribers(), 1);
    EXPECT_EQ (taps.spectrum (Consumer::SpectrumPanel).getNumSubscribers(), 1);
    EXPECT_EQ (taps.spectrum (Consumer::SpectrogramWindow).getNumSubscribers(), 0) << "the windows' cursors are left alone";

    // A spectrum's frame needs 1,536 pairs after the start: these reach it on the thread.
    writePairs (processor->fftBuffer, 4096);
    // The analysis runs on another thread, so the test waits for a full turn of it before looking
    // at either result. Without the wait the levels might not be there yet.
    ASSERT_TRUE (taps.getThread().waitForCompleteTurn (5000));
    EXPECT_TRUE (spectrum.adoptNewestLevels().anyAnalysed());
    EXPECT_GT (spectrogram.getAnalysis().getRowsWritten(), 0u);

    // No drain follows the hiding or the showing, so the views must stop and start by themselves
    // when their visibility changes. The client count of 0 shows that nothing else was keeping the
    // thread busy.
    panel->setVisible (false);
    EXPECT_FALSE (spectrogram.isAnalysingOnThread()) << "a hidden view analyses nothing";
    EXPECT_FALSE (spectrum.isAnalysingOnThread());
    EXPECT_EQ (taps.getThread().getNumClients(), 0);
    panel->setVisible (true);
    EXPECT_TRUE (spectrogram.isAnalysingOnThread());
    EXPECT_TRUE (spectrum.isAnalysingOnThread());

    auto* waveform = feedOf (panel->findTile (K::waveform));
    // Switched off by hand first, so that the next drain has something to switch back on even
    // though it takes no record.
    waveform->setActive (false);
    EXPECT_EQ (panel->drainGraph (*panel->findTile (K::waveform)), 0);
    EXPECT_TRUE (waveform->isActive()) << "each tick keeps the waveform view on";
}

//==============================================================================
TEST_F (GraphPanelFixture, TheStripStartsWithNothingShownAndKeepsItsExpandedFlag)
{
    // Set before the strip is built, because the strip picks the flag up from the state when it is
    // constructed.
    tree.state.setProperty (PostDSPEQGraphHost::kExpandedLayoutStateProperty, true, nullptr);
    StripOnScreen s (*processor);
    auto& strip = s.strip;

    EXPECT_FALSE (strip.isViewShown());
    EXPECT_FALSE (strip.isTimerRunning());
    EXPECT_TRUE (strip.isExpandedLayout());
    EXPECT_TRUE (strip.getExpandArrow().toggleButton.getToggleState());
    for (int v = 0; v < PostDSPEQGraphHost::viewCount; ++v)
    {
        EXPECT_FALSE (strip.getViewButton (v)->getToggleState()) << v;
        EXPECT_FALSE (strip.getContainer (v)->isVisible()) << v;
    }
    EXPECT_FALSE (dynamic_cast<AnalyserFeedTarget*> (strip.getContainer (3))->isActive()) << "the spectrum starts off";
}

TEST_F (GraphPanelFixture, StripSelectionAndTimer)
{
    StripOnScreen s (*processor);
    auto& strip = s.strip;
    ui::TestWindow stripWindow (s.parent, 300, 300);

    struct Step
    {
        // The view to click, followed by the state expected after it. The second step expects view
        // 3 although nothing is shown: clicking the shown view again hides it but keeps it as the
        // selected one.
        int click;
        bool shown;
        int view;
    };
    // FFT on, FFT off, LOUD on, vectorscope instead.
    for (const auto step : { Step { 3, true, 3 }, Step { 3, false, 3 }, Step { 5, true, 5 }, Step { 0, true, 0 } })
    {
        auto* button = strip.getViewButton (step.click);
        // The point lies 8 px from the button's left edge at half height, on its body. It is
        // converted to the parent's coordinates because the test window clicks in those.
        stripWindow.click (s.parent.getLocalPoint (button, juce::Point<int> (8, button->getHeight() / 2)));
        EXPECT_EQ (strip.isViewShown(), step.shown) << step.click;
        EXPECT_EQ (strip.getSelectedView(), step.view) << step.click;
        EXPECT_EQ (strip.isTimerRunning(), step.shown) << step.click;
        for (int v = 0; v < PostDSPEQGraphHost::viewCount; ++v)
        {
            // At most one button is on and one container visible, and none at all once the shown
            // view has been switched off.
            EXPECT_EQ (strip.getViewButton (v)->getToggleState(), step.shown && v == step.view) << step.click << " button " << v;
            EXPECT_EQ (strip.getContainer (v)->isVisible(), step.shown && v == step.view) << step.click << " view " << v;
        }
        if (step.click == 5)
        {
            EXPECT_EQ (strip.feedShownView(), 0) << "the loudness panel feeds itself";
        }
    }
    // The last step left the vectorscope selected, so its container must be on before the records
    // are counted below.
    EXPECT_TRUE (dynamic_cast<AnalyserFeedTarget*> (strip.getContainer (0))->isActive());

    // 5,000 records: 2,048 a tick, then the rest.
    processor->vectorscopeRing.skipToNewest (1);
    // The strip reads with the same cursor 1 as the panel's tile and is held to the same cap per
    // tick.
    writePairs (processor->vectorscopeRing, 5000);
    EXPECT_EQ (strip.feedShownView(), 2048);
    EXPECT_EQ (strip.feedShownView(), 2048);
    EXPECT_EQ (strip.feedShownView(), 904);
}

TEST_F (GraphPanelFixture, TheStripLoudnessSwitchAgainstItsBody)
{
    StripOnScreen s (*processor);
    auto& strip = s.strip;
    ui::TestWindow stripWindow (s.parent, 300, 300);
    auto* parameter = tree.getParameter ("loudnessMeterEnabled");
    // The starting value is not assumed. The checks compare against it, so the test holds whether
    // the parameter begins on or off.
    const bool before = parameter->getValue() > 0.5f;

    auto& loud = strip.getLoudnessButton();
    // Aims at the small switch inside the button, which must change the parameter and leave the
    // selection alone. The later click on the body does the opposite.
    stripWindow.click (s.parent.getLocalPoint (&loud, loud.getNestedToggleBounds().getCentre().toInt()));
    EXPECT_NE (parameter->getValue() > 0.5f, before);
    EXPECT_FALSE (strip.isViewShown()) << "the switch does not select the view";

    stripWindow.click (s.parent.getLocalPoint (&loud, juce::Point<int> (8, loud.getHeight() / 2)));
    EXPECT_TRUE (strip.isViewShown());
    EXPECT_EQ (strip.getSelectedView(), 5);

    // Puts the parameter back from another thread, as a host may do. The button then follows
    // through the message loop, so the test pumps messages until it shows the value rather than
    // checking at once.
    std::thread host ([&] { parameter->setValueNotifyingHost (before ? 1.0f : 0.0f); });
    host.join();
    EXPECT_TRUE (pumpUntil ([&] { return loud.isNestedToggleOn() == before; }, 2000));
}

TEST_F (GraphPanelFixture, TheStripExpandsOnceAndLaysItselfOut)
{
    StripOnScreen s (*processor, 300, 200);
    auto& strip = s.strip;
    int calls = 0;
    strip.onExpandedLayoutChanged = [&] (bool) { ++calls; };
    // Counts writes to the stored flag. The second of the two equal calls below must neither write
    // it again nor call the listener, so both counts stay at 1.
    PropertyChangeCounter writes (tree.state, PostDSPEQGraphHost::kExpandedLayoutStateProperty);

    strip.setExpandedLayout (true);
    strip.setExpandedLayout (true);
    EXPECT_EQ (calls, 1);
    EXPECT_EQ (writes.changes, 1);
    EXPECT_TRUE ((bool) tree.state.getProperty (PostDSPEQGraphHost::kExpandedLayoutStateProperty));
    EXPECT_EQ (strip.getExpandArrow().getTooltip(), "Restore embedded graph layout");

    // W 290, H 190, column c = 100 on the right, the arrow at the bottom left.
    EXPECT_EQ (strip.getViewButton (0)->getParentComponent()->getBounds(), juce::Rectangle<int> (195, 5, 100, 190));
    EXPECT_EQ (strip.getExpandArrow().getBounds(), juce::Rectangle<int> (5, 171, 24, 24));
    EXPECT_EQ (strip.getContainer (2)->getBounds(), juce::Rectangle<int> (5, 5, 190, 190));

    // Narrower than 110 px: the column takes all of it.
    strip.setSize (100, 200);
    // A width of 100 leaves 90 inside the margins, less than the column's 100, so the column
    // shrinks to 90 and the view gets 0.
    EXPECT_EQ (strip.getViewButton (0)->getParentComponent()->getBounds(), juce::Rectangle<int> (5, 5, 90, 190));
    EXPECT_EQ (strip.getContainer (2)->getWidth(), 0);
}

TEST_F (GraphPanelFixture, AStripAndATileBothSeeTheWholeSpectrumUntilTheStripIsHidden)
{
    open (PanelMode::Full, 1000, 700, layoutOf (PanelMode::Full, { entry (K::spectrum) }), {}, true);
    StripOnScreen s (*processor);
    auto& strip = s.strip;
    ui::TestWindow stripWindow (s.parent, 300, 300);
    auto* fft = strip.getViewButton (3);
    stripWindow.click (s.parent.getLocalPoint (fft, juce::Point<int> (8, fft->getHeight() / 2)));
    ASSERT_TRUE (strip.isViewShown());

    auto& tap = processor->getAnalyserTaps().spectrum (SharedVisualization::SharedFFTBuffer::SpectrumPanel);
    // Each view is fed once before anything is written, so both are subscribed by the time the
    // 4096 pairs arrive and neither misses the beginning.
    strip.feedShownView();
    panel->drainGraph (*panel->findTile (K::spectrum));
    EXPECT_EQ (tap.getNumSubscribers(), 2) << "one cursor, and every record for each view";

    auto& stripView = dynamic_cast<SharedFftContainer&> (*strip.getContainer (3)).getAnalyser();
    auto& tileView = dynamic_cast<SharedFftContainer&> (*panel->findTile (K::spectrum)->content).getAnalyser();
    writePairs (processor->fftBuffer, 4096);
    ASSERT_TRUE (tap.getThread().waitForCompleteTurn (5000));
    // Both views must have levels from the one batch. Had they divided the records between them,
    // as two vectorscope panels do, each would see only part of the signal.
    EXPECT_TRUE (stripView.adoptNewestLevels().anyAnalysed());
    EXPECT_TRUE (tileView.adoptNewestLevels().anyAnalysed());

    // Hidden directly instead of by a click on its button, so the selection is untouched. Only the
    // strip's subscription goes, and the tile keeps its own.
    strip.setVisible (false);
    EXPECT_TRUE (strip.isTimerRunning()) << "selection and timer stay";
    EXPECT_FALSE (stripView.isAnalysingOnThread()) << "the hidden strip's analysis stops at once";
    EXPECT_TRUE (tileView.isAnalysingOnThread());
    EXPECT_EQ (tap.getNumSubscribers(), 1);
}

TEST_F (GraphPanelFixture, EveryKindIsItsAnalyserForEveryHost)
{
    using Factory = AnalyserContainerFactory::Host;
    struct Case
    {
        // Pairs a kind with a test for the container class it must produce. The metering and
        // loudness kinds are absent here and checked separately further down, for two of the
        // hosts.
        K kind;
        std::function<bool (juce::Component*)> isExpectedClass;
    };
    const std::vector<Case> cases {
        { K::vectorscope, [] (juce::Component* c) { return dynamic_cast<SharedVectorscopeContainer*> (c) != nullptr; } },
        { K::polarSample, [] (juce::Component* c) { return dynamic_cast<SharedPolarSampleContainer*> (c) != nullptr; } },
        { K::polarLevel, [] (juce::Component* c) { return dynamic_cast<SharedPolarLevelContainer*> (c) != nullptr; } },
        { K::spectrum, [] (juce::Component* c) { return dynamic_cast<SharedFftContainer*> (c) != nullptr; } },
        { K::spectrogram, [] (juce::Component* c) { return dynamic_cast<SharedSpectrogramContainer*> (c) != nullptr; } },
        { K::waveform, [] (juce::Component* c) { return dynamic_cast<SharedWaveformContainer*> (c) != nullptr; } },
    };

    for (const auto host : { Factory::graphTile, Factory::correctionStrip, Factory::popOutWindow })
    {
        for (const auto& c : cases)
        {
            auto container = AnalyserContainerFactory::create (c.kind, host, *processor, tree);
            ASSERT_NE (container, nullptr);
            EXPECT_TRUE (c.isExpectedClass (container.get())) << GraphKinds::layoutName (c.kind);

            // The hosts reach it through the feed interface only, and its switch holds.
            auto* target = dynamic_cast<AnalyserFeedTarget*> (container.get());
            ASSERT_NE (target, nullptr) << GraphKinds::layoutName (c.kind);
            // Switched on, given one sample and switched off again, so each container has to
            // accept a sample while active and report both states of its switch.
            target->setActive (true);
            EXPECT_TRUE (target->isActive());
            target->pushSample (0.5f, -0.5f);
            target->setActive (false);
            EXPECT_FALSE (target->isActive());
        }
    }

    // The meters and the loudness panel feed themselves from their own timers.
    for (const auto host : { Factory::graphTile, Factory::popOutWindow })
    {
        auto meters = AnalyserContainerFactory::create (K::metering, host, *processor, tree);
        EXPECT_NE (dynamic_cast<MeterContainerWithSliders*> (meters.get()), nullptr);
        auto loudness = AnalyserContainerFactory::create (K::loudness, host, *processor, tree);
        EXPECT_NE (dynamic_cast<LoudnessMeterContainer*> (loudness.get()), nullptr);
    }

    auto background = AnalyserContainerFactory::createWindowBackground (tree);
    auto* still = dynamic_cast<DynamicBackgroundContainer*> (background.get());
    ASSERT_NE (still, nullptr);
    EXPECT_TRUE (still->isStaticMode()) << "the pop-out windows show the background as a still picture";
}
