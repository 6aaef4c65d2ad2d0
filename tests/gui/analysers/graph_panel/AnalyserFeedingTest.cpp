/*
 * Checks which analyser views receive audio records, on which thread and for how long, for the
 * graph panel's tiles, the button strip and the containers built by the factory. The tests write
 * sample pairs into the processor's rings, wait until the analysis thread has finished a complete
 * turn, then compare the displays' counters or ask for newly analysed levels. Rings, taps and
 * thread are reached through the one processor of the fixture, so views opened side by side share
 * them. Subscriptions are counted after a tick through drainGraph or feedShownView, and hiding a
 * view has to end its analysis without a further tick.
 */
#include "GraphPanelTestSupport.h"

#include "ui/analysers/graph_panel/AnalyserContainerFactory.h"
#include "ui/analysers/graph_panel/AnalyserFeeding.h"
#include "ui/analysers/meters/LoudnessMeterContainer.h"
#include "ui/analysers/meters/MeterContainerWithSliders.h"
#include "ui/analysers/graph_panel/PostDSPEQGraphHost.h"
#include "ui/analysers/spectrum/SharedFftContainer.h"
#include "ui/analysers/stereo/SharedPolarLevelContainer.h"
#include "ui/analysers/stereo/SharedPolarSampleContainer.h"
#include "ui/analysers/spectrogram/SharedSpectrogramContainer.h"
#include "ui/analysers/stereo/SharedVectorscopeContainer.h"
#include "ui/analysers/waveform/SharedWaveformContainer.h"
#include "ui/backgrounds/DynamicBackgroundContainer.h"

#include <functional>
#include <thread>

namespace analyser_feeding_test
{
using namespace mendora::test;
using namespace mendora::test::graphs;
using GraphLayout::PanelMode;
using K = GraphKind;

// A template, because the tests pass both the stereo rings and the FFT buffer, which need only a
// write that takes a pair. The values are constant, as the tests check how many pairs arrive or
// whether anything was analysed, not what the levels are. A count of zero writes nothing.
template <typename Ring>
void writePairs (Ring& ring, int count)
{
    for (int i = 0; i < count; ++i)
        ring.write ({ 0.25f, -0.25f });
}

/** A strip on a parent, as the correction panel holds it. */
struct StripOnScreen
{
    // The parent gets the same size as the strip, so a point converted into the parent's
    // coordinates can be clicked in a window that is sized like the strip.
    StripOnScreen (ZAROLimiterAudioProcessor& processor, int width = 300, int height = 300)
        : strip (processor.getValueTreeState(), processor, PostDSPEQGraphHost::ButtonLayout::column)
    {
        parent.setSize (width, height);
        parent.addAndMakeVisible (strip);
        strip.setBounds (0, 0, width, height);
    }
    // The parent does not own the strip, which is a member of its own, so the two are separated
    // before either is destroyed.
    ~StripOnScreen() { parent.removeAllChildren(); }

    juce::Component parent;
    // Declared after the parent and therefore constructed after it and destroyed before it.
    PostDSPEQGraphHost strip;
};

/** The pairs a stereo-field tile's display took, whatever its kind. */
juce::int64 pairsTakenBy (GraphPanel::GraphTile& tile)
{
    auto* content = tile.content.get();
    if (auto* scope = dynamic_cast<SharedVectorscopeContainer*> (content))
        return scope->getScope().getPairsTaken();
    if (auto* sample = dynamic_cast<SharedPolarSampleContainer*> (content))
        return sample->getDisplay().getPairsTaken();
    if (auto* level = dynamic_cast<SharedPolarLevelContainer*> (content))
        return level->getDisplay().getPairsTaken();
    // A tile of another kind gives -1 both before and after a write. The difference is then 0, so
    // a wrong tile fails the comparison with the number of pairs written.
    return -1;
}

// Asks the display inside the container, since that is the object the analysis thread works for. A
// tile of any kind other than the three stereo-field ones answers false.
bool isAnalysingOnThread (GraphPanel::GraphTile& tile)
{
    auto* content = tile.content.get();
    if (auto* scope = dynamic_cast<SharedVectorscopeContainer*> (content))
        return scope->getScope().isAnalysingOnThread();
    if (auto* sample = dynamic_cast<SharedPolarSampleContainer*> (content))
        return sample->getDisplay().isAnalysingOnThread();
    if (auto* level = dynamic_cast<SharedPolarLevelContainer*> (content))
        return level->getDisplay().isAnalysingOnThread();
    return false;
}

/** Whether a stereo-field tile's display clock and its meters' clock run. */
std::pair<bool, bool> clocksOf (GraphPanel::GraphTile& tile)
{
    auto* content = tile.content.get();
    // The container itself is the timer of the meters, separate from the display's timer. The cast
    // is to a reference, so content that is not a timer throws std::bad_cast instead of passing as
    // a stopped clock.
    const auto metersClock = dynamic_cast<juce::Timer&> (*content).isTimerRunning();
    if (auto* scope = dynamic_cast<SharedVectorscopeContainer*> (content))
        return { scope->getScope().isTimerRunning(), metersClock };
    if (auto* sample = dynamic_cast<SharedPolarSampleContainer*> (content))
        return { sample->getDisplay().isTimerRunning(), metersClock };
    if (auto* level = dynamic_cast<SharedPolarLevelContainer*> (content))
        return { level->getDisplay().isTimerRunning(), metersClock };
    return { false, metersClock };
}

TEST_F (GraphPanelFixture, TheStereoFieldTilesTakeTheirRecordsOnTheAnalysisThreadWhileShowing)
{
    open (PanelMode::Full, 1200, 900,
          layoutOf (PanelMode::Full, { entry (K::vectorscope), entry (K::polarSample), entry (K::polarLevel), entry (K::metering),
                                       entry (K::loudness) }),
          {}, true);
    auto& taps = processor->getAnalyserTaps();
    // Ties each view to the ring it is fed from and to the tap cursor it should subscribe to: 1
    // for the vectorscope, 2 for both polar views. The members are references, so writes go into
    // the processor's own rings.
    const struct
    {
        K kind;
        StereoSampleRing& ring;
        ZAROVisualization::StereoRingTap& tap;
    } views[] = { { K::vectorscope, processor->vectorscopeRing, taps.vectorscope (1) },
                  { K::polarSample, processor->polarSampleRing, taps.polarSample (2) },
                  { K::polarLevel, processor->polarLevelRing, taps.polarLevel (2) } };

    for (const auto& view : views)
    {
        auto& tile = *panel->findTile (view.kind);
        // The drain comes before the other checks because it performs the tick that switches a
        // view on. Its result counts what was taken by the call itself, which has to be nothing
        // when the thread does the reading.
        EXPECT_EQ (panel->drainGraph (tile), 0) << "nothing is taken on the message thread";
        EXPECT_TRUE (isAnalysingOnThread (tile));
        EXPECT_EQ (view.tap.getNumSubscribers(), 1);
        EXPECT_EQ (clocksOf (tile), std::pair (true, true));
    }
    EXPECT_TRUE (feedOf (panel->findTile (K::vectorscope))->isActive()) << "the tick switches the vectorscope on";
    EXPECT_EQ (taps.vectorscope (0).getNumSubscribers(), 0) << "the windows' cursors are left alone";

    // Every record written reaches the displays (and their meters), on the thread.
    ASSERT_TRUE (taps.getThread().waitForCompleteTurn (5000));
    // A complete turn has passed before the first count is read, so records that were already
    // waiting are not mixed into the difference. Each view then has to gain exactly 5000 pairs:
    // fewer would mean lost records, more would mean records read twice.
    for (const auto& view : views)
    {
        const auto before = pairsTakenBy (*panel->findTile (view.kind));
        writePairs (view.ring, 5000);
        // The display counts only what the thread has handed over, so reading the counter straight
        // after the write could catch it in the middle of a turn.
        ASSERT_TRUE (taps.getThread().waitForCompleteTurn (5000));
        EXPECT_EQ (pairsTakenBy (*panel->findTile (view.kind)) - before, 5000);
    }

    // The meters and loudness tiles read nothing.
    const auto meterCursors = processor->meterRing.getNumAvailable (2);
    // The number of records available to reader 2 was noted just before. If either drain consumed
    // from the meter ring, that number would have changed by the comparison below.
    EXPECT_EQ (panel->drainGraph (*panel->findTile (K::metering)), 0);
    EXPECT_EQ (panel->drainGraph (*panel->findTile (K::loudness)), 0);
    EXPECT_EQ (processor->meterRing.getNumAvailable (2), meterCursors);

    // A hidden page takes nothing and runs no clock, until it shows again.
    panel->setVisible (false);
    for (const auto& view : views)
    {
        EXPECT_FALSE (isAnalysingOnThread (*panel->findTile (view.kind)));
        EXPECT_EQ (clocksOf (*panel->findTile (view.kind)), std::pair (false, false));
    }
    // The taps share this thread, so a client count of zero shows that none of the five tiles has
    // left a registration behind.
    EXPECT_EQ (taps.getThread().getNumClients(), 0);

    panel->setVisible (true);
    // No drain is made after the panel is shown again, so becoming visible must by itself restart
    // both the analysis and the two clocks.
    for (const auto& view : views)
    {
        EXPECT_TRUE (isAnalysingOnThread (*panel->findTile (view.kind)));
        EXPECT_EQ (clocksOf (*panel->findTile (view.kind)), std::pair (true, true));
    }
}

TEST_F (GraphPanelFixture, TwoPanelsShowingTheVectorscopeBothSeeEveryRecord)
{
    open (PanelMode::Full, 1000, 700, layoutOf (PanelMode::Full, { entry (K::vectorscope) }), {}, true);
    // The split layout is stored before the second panel is constructed, so that it finds a
    // vectorscope tile to create. The tile is dereferenced below without a null check.
    tree.state.setProperty (GraphLayout::Store::splitKey,
                            juce::String (GraphLayout::serialize (layoutOf (PanelMode::Split, { entry (K::vectorscope) }))), nullptr);
    GraphPanel inspector (tree, *processor, {}, PanelMode::Split);
    inspector.setBounds (0, 0, 600, 500);
    parent.addAndMakeVisible (inspector);
    auto& mainTile = *panel->findTile (K::vectorscope);
    auto& inspectorTile = *inspector.findTile (K::vectorscope);
    // Both panels are ticked before the subscribers are counted, so that each has had its chance
    // to switch its view on.
    panel->drainGraph (mainTile);
    inspector.drainGraph (inspectorTile);

    auto& tap = processor->getAnalyserTaps().vectorscope (1);
    EXPECT_EQ (tap.getNumSubscribers(), 2);
    ASSERT_TRUE (tap.getThread().waitForCompleteTurn (5000));
    const auto mainBefore = pairsTakenBy (mainTile), inspectorBefore = pairsTakenBy (inspectorTile);
    // The records are written once, yet each display has to gain all 7000. If the two views
    // competed for a single read position, their gains would only add up to 7000.
    writePairs (processor->vectorscopeRing, 7000);
    ASSERT_TRUE (tap.getThread().waitForCompleteTurn (5000));
    EXPECT_EQ (pairsTakenBy (mainTile) - mainBefore, 7000);
    EXPECT_EQ (pairsTakenBy (inspectorTile) - inspectorBefore, 7000);
    // The inspector is a local while the parent belongs to the fixture and lives on, so it is
    // detached before it goes out of scope.
    parent.removeChildComponent (&inspector);
}

TEST_F (GraphPanelFixture, TheSpectrumAndSpectrogramTilesAnalyseOnTheAnalysisThreadWhileShowing)
{
    using Consumer = SharedVisualization::SharedFFTBuffer::Consumer;
    open (PanelMode::Full, 1600, 1000, layoutOf (PanelMode::Full, { entry (K::spectrogram), entry (K::waveform), entry (K::spectrum) }),
          {}, true);
    auto& spectrogram = dynamic_cast<SharedSpectrogramContainer&> (*panel->findTile (K::spectrogram)->content).getSpectrogram();
    auto& spectrum = dynamic_cast<SharedFftContainer&> (*panel->findTile (K::spectrum)->content).getAnalyser();
    auto& taps = processor->getAnalyserTaps();
    // Written before the drains, so there are records waiting when they return 0. With an empty
    // buffer that result would prove nothing.
    writePairs (processor->fftBuffer, 5000);

    EXPECT_EQ (panel->drainGraph (*panel->findTile (K::spectrogram)), 0) << "nothing is analysed on the message thread";
    EXPECT_EQ (panel->drainGraph (*panel->findTile (K::spectrum)), 0);
    EXPECT_TRUE (spectrogram.isAnalysingOnThread());
    EXPECT_TRUE (spectrum.isAnalysingOnThread());
    EXPECT_EQ (taps.spectrum (Consumer::SpectrogramPanel).getNumSubscribers(), 1);
    EXPECT_EQ (taps.spectrum (Consumer::SpectrumPanel).getNumSubscribers(), 1);
    EXPECT_EQ (taps.spectrum (Consumer::SpectrogramWindow).getNumSubscribers(), 0) << "the windows' cursors are left alone";

    // A spectrum's frame needs 1,536 pairs after the start: these reach it on the thread.
    writePairs (processor->fftBuffer, 4096);
    ASSERT_TRUE (taps.getThread().waitForCompleteTurn (5000));
    // The thread leaves its finished levels for the display to collect, and this call collects
    // them and tells whether there was anything new. It has to follow the completed turn.
    EXPECT_TRUE (spectrum.adoptNewestLevels().anyAnalysed());
    EXPECT_GT (spectrogram.getAnalysis().getRowsWritten(), 0u);

    panel->setVisible (false);
    EXPECT_FALSE (spectrogram.isAnalysingOnThread()) << "a hidden view analyses nothing";
    EXPECT_FALSE (spectrum.isAnalysingOnThread());
    // The waveform tile is on the hidden panel too, so it must not be registered with the thread
    // either.
    EXPECT_EQ (taps.getThread().getNumClients(), 0);
    panel->setVisible (true);
    EXPECT_TRUE (spectrogram.isAnalysingOnThread());
    EXPECT_TRUE (spectrum.isAnalysingOnThread());

    auto* waveform = feedOf (panel->findTile (K::waveform));
    // Switched off by hand first, so that finding it active afterwards can only come from the tick
    // and not from the panel's opening.
    waveform->setActive (false);
    EXPECT_EQ (panel->drainGraph (*panel->findTile (K::waveform)), 0);
    EXPECT_TRUE (waveform->isActive()) << "each tick keeps the waveform view on";
}

//==============================================================================
TEST_F (GraphPanelFixture, TheStripStartsWithNothingShownAndKeepsItsExpandedFlag)
{
    // Set before the strip is constructed, because the test is about the constructor picking up a
    // stored flag.
    tree.state.setProperty (PostDSPEQGraphHost::kExpandedLayoutStateProperty, true, nullptr);
    StripOnScreen s (*processor);
    auto& strip = s.strip;

    EXPECT_FALSE (strip.isViewShown());
    EXPECT_FALSE (strip.isFeedEnabled());
    EXPECT_TRUE (strip.isExpandedLayout());
    EXPECT_TRUE (strip.getExpandArrow().toggleButton.getToggleState());
    for (int v = 0; v < PostDSPEQGraphHost::viewCount; ++v)
    {
        EXPECT_FALSE (strip.getViewButton (v)->getToggleState()) << v;
        EXPECT_FALSE (strip.getContainer (v)->isVisible()) << v;
    }
    // Being invisible is not enough: the container's own feed switch must be off as well. Index 3
    // is the spectrum's place among the views.
    EXPECT_FALSE (dynamic_cast<AnalyserFeedTarget*> (strip.getContainer (3))->isActive()) << "the spectrum starts off";
}

TEST_F (GraphPanelFixture, StripSelectionAndTimer)
{
    StripOnScreen s (*processor);
    auto& strip = s.strip;
    ui::TestWindow stripWindow (s.parent, 300, 300);

    // One click and the state expected after it: the index of the button, whether a view is shown,
    // and which view counts as selected. In the second step the view stays 3 although nothing is
    // shown, since switching a view off keeps the selection.
    struct Step
    {
        int click;
        bool shown;
        int view;
    };
    // FFT on, FFT off, LOUD on, vectorscope instead.
    for (const auto step : { Step { 3, true, 3 }, Step { 3, false, 3 }, Step { 5, true, 5 }, Step { 0, true, 0 } })
    {
        auto* button = strip.getViewButton (step.click);
        // The point is 8 px from the button's left edge at half its height, which on the loudness
        // button hits the body and not the switch nested in it. It is converted because the window
        // takes positions in the parent's coordinates.
        stripWindow.click (s.parent.getLocalPoint (button, juce::Point<int> (8, button->getHeight() / 2)));
        EXPECT_EQ (strip.isViewShown(), step.shown) << step.click;
        EXPECT_EQ (strip.getSelectedView(), step.view) << step.click;
        EXPECT_EQ (strip.isFeeding(), step.shown) << step.click;
        // At most one view may be on. After the click on 5, only button and container 5 are on;
        // after the second click on 3, shown is false and all of them have to be off.
        for (int v = 0; v < PostDSPEQGraphHost::viewCount; ++v)
        {
            EXPECT_EQ (strip.getViewButton (v)->getToggleState(), step.shown && v == step.view) << step.click << " button " << v;
            EXPECT_EQ (strip.getContainer (v)->isVisible(), step.shown && v == step.view) << step.click << " view " << v;
        }
        if (step.click == 5)
        {
            EXPECT_EQ (strip.feedShownView(), 0) << "the loudness panel feeds itself";
        }
    }
    // Relies on the last step of the loop, which left the vectorscope selected and shown.
    EXPECT_TRUE (dynamic_cast<AnalyserFeedTarget*> (strip.getContainer (0))->isActive());

    // The vectorscope takes its records on the analysis thread, from the tiles' tap.
    EXPECT_EQ (strip.feedShownView(), 0);
    EXPECT_TRUE (dynamic_cast<SharedVectorscopeContainer*> (strip.getContainer (0))->getScope().isAnalysingOnThread());
    // This test never calls open, so the single subscriber is the strip's view.
    EXPECT_EQ (processor->getAnalyserTaps().vectorscope (1).getNumSubscribers(), 1);
}

TEST_F (GraphPanelFixture, TheStripLoudnessSwitchAgainstItsBody)
{
    StripOnScreen s (*processor);
    auto& strip = s.strip;
    ui::TestWindow stripWindow (s.parent, 300, 300);
    auto* parameter = tree.getParameter ("loudnessMeterEnabled");
    // Parameter values are normalised from 0 to 1, so 0.5 separates off from on. The starting
    // state is remembered rather than assumed, which keeps the test independent of the default.
    const bool before = parameter->getValue() > 0.5f;

    auto& loud = strip.getLoudnessButton();
    // Aims at the middle of the nested switch. The click further down uses the same button but
    // lands on its body, and the two must have different effects.
    stripWindow.click (s.parent.getLocalPoint (&loud, loud.getNestedToggleBounds().getCentre().toInt()));
    EXPECT_NE (parameter->getValue() > 0.5f, before);
    EXPECT_FALSE (strip.isViewShown()) << "the switch does not select the view";

    stripWindow.click (s.parent.getLocalPoint (&loud, juce::Point<int> (8, loud.getHeight() / 2)));
    EXPECT_TRUE (strip.isViewShown());
    EXPECT_EQ (strip.getSelectedView(), 5);

    // Plays the part of a host that changes a parameter from a thread other than the message
    // thread. The click above flipped the value, so restoring it is a real change that the button
    // has to follow.
    std::thread host ([&] { parameter->setValueNotifyingHost (before ? 1.0f : 0.0f); });
    host.join();
    // The thread is already joined, but the button may be updated later through the message queue,
    // so messages are pumped until it agrees or the time runs out.
    EXPECT_TRUE (pumpUntil ([&] { return loud.isNestedToggleOn() == before; }, 2000));
}

TEST_F (GraphPanelFixture, TheStripExpandsOnceAndLaysItselfOut)
{
    StripOnScreen s (*processor, 300, 200);
    auto& strip = s.strip;
    int calls = 0;
    strip.onExpandedLayoutChanged = [&] (bool) { ++calls; };
    PropertyChangeCounter writes (tree.state, PostDSPEQGraphHost::kExpandedLayoutStateProperty);

    // The second call asks for the state already held and must do nothing: one callback and one
    // property write in total. A repeated write would notify the listeners of the state tree
    // again.
    strip.setExpandedLayout (true);
    strip.setExpandedLayout (true);
    EXPECT_EQ (calls, 1);
    EXPECT_EQ (writes.changes, 1);
    EXPECT_TRUE ((bool) tree.state.getProperty (PostDSPEQGraphHost::kExpandedLayoutStateProperty));
    EXPECT_EQ (strip.getExpandArrow().getTooltip(), "Restore embedded graph layout");

    // W 290, H 190, column c = 100 on the right, the arrow at the bottom left.
    EXPECT_EQ (strip.getViewButton (0)->getParentComponent()->getBounds(), juce::Rectangle<int> (195, 5, 100, 190));
    // The content area starts at 5 and is 190 high, so its bottom is at 195 and an arrow of 24
    // starts at 195 - 24 = 171. The column above starts at 5 + 290 - 100 = 195 in the same way.
    EXPECT_EQ (strip.getExpandArrow().getBounds(), juce::Rectangle<int> (5, 171, 24, 24));
    EXPECT_EQ (strip.getContainer (2)->getBounds(), juce::Rectangle<int> (5, 5, 190, 190));

    // Narrower than 110 px: the column takes all of it.
    strip.setSize (100, 200);
    // A strip of 100 less 5 on each side leaves 90, all of it given to the column. The view's
    // width has to stop at 0 and not become negative.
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
    // Strip and tile are each ticked once before the count, so both have subscribed to the same
    // tap.
    strip.feedShownView();
    panel->drainGraph (*panel->findTile (K::spectrum));
    EXPECT_EQ (tap.getNumSubscribers(), 2) << "one cursor, and every record for each view";

    auto& stripView = dynamic_cast<SharedFftContainer&> (*strip.getContainer (3)).getAnalyser();
    auto& tileView = dynamic_cast<SharedFftContainer&> (*panel->findTile (K::spectrum)->content).getAnalyser();
    writePairs (processor->fftBuffer, 4096);
    ASSERT_TRUE (tap.getThread().waitForCompleteTurn (5000));
    // Each view collects its own result from the one write. The second call would find nothing if
    // the first had used up a shared one.
    EXPECT_TRUE (stripView.adoptNewestLevels().anyAnalysed());
    EXPECT_TRUE (tileView.adoptNewestLevels().anyAnalysed());

    // Separates two states of the strip: whether a view is selected, which survives hiding, and
    // whether it is being fed, which also needs the strip to be visible. The tile must keep its
    // subscription, so the count falls from 2 to 1 and not to 0.
    strip.setVisible (false);
    EXPECT_TRUE (strip.isFeedEnabled()) << "the selection stays";
    EXPECT_FALSE (strip.isFeeding()) << "the hidden strip takes no frames";
    EXPECT_FALSE (stripView.isAnalysingOnThread()) << "the hidden strip's analysis stops at once";
    EXPECT_TRUE (tileView.isAnalysingOnThread());
    EXPECT_EQ (tap.getNumSubscribers(), 1);
}

TEST_F (GraphPanelFixture, EveryKindIsItsAnalyserForEveryHost)
{
    using Factory = AnalyserContainerFactory::Host;
    // Pairs a kind with a test for the container class it must produce. The class is a type and
    // cannot be stored as a value, so each case wraps its own dynamic_cast, which gives null for
    // any other class.
    struct Case
    {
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

    // Six kinds for three hosts make 18 containers, each created and destroyed within its own
    // pass.
    for (const auto host : { Factory::graphTile, Factory::correctionStrip, Factory::popOutWindow })
    {
        for (const auto& c : cases)
        {
            auto container = AnalyserContainerFactory::create (c.kind, host, *processor, tree);
            // Stops the test here, since the checks that follow would otherwise work on a null
            // container.
            ASSERT_NE (container, nullptr);
            EXPECT_TRUE (c.isExpectedClass (container.get())) << GraphKinds::layoutName (c.kind);

            // The hosts reach it through the feed interface only, and its switch holds.
            auto* target = dynamic_cast<AnalyserFeedTarget*> (container.get());
            ASSERT_NE (target, nullptr) << GraphKinds::layoutName (c.kind);
            // Switches on and off again, so an implementation that ignores the call fails one of
            // the two checks whatever state it starts in. The single pair in between goes through
            // the interface while the target is active.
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
        // Checked by class alone, without asking for a feed target, and only for the tile and
        // pop-out hosts.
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
} // namespace analyser_feeding_test
