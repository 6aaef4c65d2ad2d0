#include "GraphPanelTestSupport.h"

#include "ui/analysers/graph_panel/StandaloneGraphWindowHost.h"
#include "ui/analysers/graph_panel/WindowingFramework.h"
#include "ui/editor/ChildWindowHelper.h"
#include "ui/foundation/WindowRenderer.h"
#include "ui/widgets/EventDrivenTooltip.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace pop_out_windows_test
{
using namespace mendora::test;
using namespace mendora::test::graphs;
using ZAROWindowing::ZAROMeterWindow;
using K = GraphKind;

struct ParameterChangeCounter : juce::AudioProcessorParameter::Listener
{
    explicit ParameterChangeCounter (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~ParameterChangeCounter() override { parameter.removeListener (this); }
    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool) override {}
    juce::AudioProcessorParameter& parameter;
    int changes = 0;
};

size_t registered (ZAROMeterWindow::WindowType type)
{
    const auto entry = ZAROMeterWindow::activeWindows.find (type);
    return entry == ZAROMeterWindow::activeWindows.end() ? 0 : entry->second.size();
}

struct PopOutWindowFixture : ::testing::Test
{
    PopOutWindowFixture() { LocaleManager::getInstance().loadLocale ("en"); }

    TemporaryHome home;
    std::unique_ptr<ZAROLimiterAudioProcessor> processor = std::make_unique<ZAROLimiterAudioProcessor>();
    juce::AudioProcessorValueTreeState& tree = processor->getValueTreeState();
    AnalyserWindowSlots& slots = processor->getAnalyserWindows();

    float parameterValue (K kind) const { return tree.getParameter (AnalyserWindowSlots::parameterId (kind))->getValue(); }
};

TEST_F (PopOutWindowFixture, EachLauncherOpensOneWindowWithItsTitleAndSize)
{
    struct Case
    {
        K kind;
        const char* title;
        ZAROMeterWindow::WindowType type;
        int width, height;
        bool timed;
    };
    const Case cases[] = {
        { K::vectorscope, "Vectorscope", ZAROMeterWindow::Vectorscope, 800, 600, true },
        { K::polarSample, "Polar Sample", ZAROMeterWindow::PolarSample, 800, 600, true },
        { K::polarLevel, "Polar Level", ZAROMeterWindow::PolarLevel, 800, 600, true },
        { K::spectrum, "FFTWindow", ZAROMeterWindow::Spectrum, 532, 400, true },
        { K::spectrogram, "Spectrogram", ZAROMeterWindow::Spectrogram, 900, 560, true },
        { K::waveform, "Waveform", ZAROMeterWindow::Waveform, 800, 400, true },
        { K::metering, "Metering", ZAROMeterWindow::Metering, 335, 370, false },
        { K::loudness, "Loudness Meter", ZAROMeterWindow::LoudnessMeter, 580, 300, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        auto* opened = slots.open (c.kind);
        auto* window = slots.get (c.kind);
        ASSERT_EQ (opened, window);
        EXPECT_EQ (window->getName(), c.title);
        EXPECT_EQ (window->windowType, c.type);
        EXPECT_EQ (window->getWidth(), c.width);
        EXPECT_EQ (window->getHeight(), c.height);
        EXPECT_TRUE (window->isVisible());
        EXPECT_EQ (parameterValue (c.kind), 1.0f);
        EXPECT_EQ (registered (c.type), 1u);
        const auto* timed = dynamic_cast<ZAROWindowing::TimedAnalyserWindow*> (window);
        EXPECT_EQ (timed != nullptr && timed->isFeeding(), c.timed);
        EXPECT_NE (window->getContainer(), nullptr);

        EXPECT_EQ (slots.open (c.kind), window) << "a second launch makes no second window";
        EXPECT_EQ (registered (c.type), 1u);
    }

    EXPECT_NE (slots.get (K::loudness)->tooltip, nullptr);
    EXPECT_EQ (slots.get (K::loudness)->tooltip->getShowDelayMs(), 900);
}

TEST_F (PopOutWindowFixture, EveryWindowHasItsLimitsAndContentThatFillsItAtEverySize)
{
    constexpr int none = 0x3fffffff; // a constrainer's "no largest size"
    struct Case
    {
        K kind;
        int minWidth, minHeight, maxWidth, maxHeight;
        double aspect; // width / height, 0 for free
    };
    const Case cases[] = {
        { K::vectorscope, 400, 300, none, none, 0.0 },
        { K::polarSample, 400, 300, none, none, (double) 1.33f },
        { K::polarLevel, 400, 300, none, none, (double) 1.33f },
        { K::spectrum, 320, 280, 1600, 1200, 532.0 / 400.0 },
        { K::spectrogram, 520, 340, 1800, 1200, 900.0 / 560.0 },
        { K::waveform, 400, 300, 1200, 800, 2.0 },
        { K::metering, 335, 160, 4096, 4096, 0.0 },
        { K::loudness, 580, 300, 750, 400, 0.0 },
    };

    for (const auto& c : cases)
    {
        auto* window = dynamic_cast<juce::ResizableWindow*> (slots.open (c.kind));
        ASSERT_NE (window, nullptr);
        SCOPED_TRACE (window->getName());
        auto* limits = window->getConstrainer();
        ASSERT_NE (limits, nullptr);
        EXPECT_EQ (limits->getMinimumWidth(), c.minWidth);
        EXPECT_EQ (limits->getMinimumHeight(), c.minHeight);
        EXPECT_EQ (limits->getMaximumWidth(), c.maxWidth);
        EXPECT_EQ (limits->getMaximumHeight(), c.maxHeight);
        EXPECT_DOUBLE_EQ (limits->getFixedAspectRatio(), c.aspect);

        // Asked for far too small, for a large size and for the largest (at most the largest
        // editor's where the window sets none): the content fills the window each time.
        const juce::Point<int> largest (juce::jmin (c.maxWidth, 2550), juce::jmin (c.maxHeight, 2040));
        for (const auto size : { juce::Point<int> (50, 55), juce::Point<int> (1400, 880), largest })
        {
            window->setBoundsConstrained (window->getBounds().withSize (size.x, size.y));
            pumpMessages (20);
            EXPECT_GE (window->getWidth(), c.minWidth);
            EXPECT_GE (window->getHeight(), c.minHeight);
            EXPECT_LE (window->getWidth(), c.maxWidth);
            EXPECT_LE (window->getHeight(), c.maxHeight);
            auto* content = window->getContentComponent();
            ASSERT_NE (content, nullptr);
            EXPECT_EQ (content->getBounds(), window->getLocalBounds());
            // The analyser itself reaches across the content, not only its opening size.
            juce::Rectangle<int> used;
            for (auto* child : content->getChildren())
                if (child->isVisible())
                    used = used.getUnion (child->getBounds());
            EXPECT_GE (used.getWidth(), content->getWidth() * 9 / 10) << used.toString() << " in " << content->getBounds().toString();
            EXPECT_GE (used.getHeight(), content->getHeight() * 8 / 10) << used.toString() << " in " << content->getBounds().toString();
        }
    }
}

TEST (PopOutWindowPlacement, ANewWindowGoesBesideTheEditorOrCoversTheLeastOfItLowDown)
{
    const juce::Rectangle<int> screen { 0, 0, 1440, 900 };
    struct Case
    {
        const char* what;
        juce::Rectangle<int> editor;
        juce::Point<int> window;
        juce::Rectangle<int> expected;
    };
    const Case cases[] = {
        { "room on the right", { 0, 0, 800, 600 }, { 500, 400 }, { 800, 0, 500, 400 } },
        { "room only on the left", { 640, 100, 800, 600 }, { 500, 400 }, { 140, 100, 500, 400 } },
        { "room only below", { 0, 0, 1440, 500 }, { 500, 300 }, { 0, 500, 500, 300 } },
        { "room only above", { 0, 400, 1440, 500 }, { 500, 300 }, { 0, 100, 500, 300 } },
        { "beside, pushed up onto the screen", { 0, 700, 900, 200 }, { 500, 400 }, { 900, 500, 500, 400 } },
        { "no room: the bottom-right corner", { 0, 0, 1440, 900 }, { 500, 400 }, { 940, 500, 500, 400 } },
        { "no room: the corner that covers least", { 100, 0, 1340, 900 }, { 500, 400 }, { 0, 500, 500, 400 } },
        { "larger than the screen: its top-left corner", { 0, 0, 1440, 900 }, { 1600, 1000 }, { 0, 0, 1600, 1000 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ChildWindowHelper::placeClearOf (c.window, c.editor, screen), c.expected) << c.what;

    // A second window where the first took the best corner goes to the next one, not over it.
    const juce::Rectangle<int> fullScreen { 0, 0, 1440, 900 }, first { 940, 500, 500, 400 };
    EXPECT_EQ (ChildWindowHelper::placeClearOf ({ 500, 400 }, fullScreen, screen, { first }), juce::Rectangle<int> (0, 500, 500, 400));
    // Of two sides with room, the one no other window takes; room beside the editor goes before
    // a place off it, whatever other windows lie there.
    EXPECT_EQ (ChildWindowHelper::placeClearOf ({ 400, 400 }, { 400, 0, 600, 600 }, screen, { { 1000, 0, 400, 400 } }),
               juce::Rectangle<int> (0, 0, 400, 400));
    EXPECT_EQ (ChildWindowHelper::placeClearOf ({ 500, 400 }, { 0, 0, 800, 600 }, screen, { { 800, 0, 500, 400 } }),
               juce::Rectangle<int> (800, 0, 500, 400));
}

TEST_F (PopOutWindowFixture, ACloseClickDeletesTheWindowAndTurnsItsButtonOffOnce)
{
    slots.open (K::spectrum);
    ParameterChangeCounter changes (*tree.getParameter ("spectrumButton"));

    auto* window = slots.get (K::spectrum);
    window->closeButtonPressed();
    window->closeButtonPressed(); // a second click before the first is handled
    EXPECT_TRUE (window->isVisible()) << "the click only asks";
    ASSERT_TRUE (pumpUntil ([&] { return slots.get (K::spectrum) == nullptr; }, 2000));
    pumpMessages (20);
    EXPECT_EQ (parameterValue (K::spectrum), 0.0f);
    EXPECT_EQ (changes.changes, 1);
    EXPECT_EQ (registered (ZAROMeterWindow::Spectrum), 0u);

    // The next launch makes a new window.
    EXPECT_NE (slots.open (K::spectrum), nullptr);
    EXPECT_EQ (parameterValue (K::spectrum), 1.0f);
}

TEST_F (PopOutWindowFixture, HidingTurnsTheButtonOffAndKeepsTheWindow)
{
    auto* window = slots.open (K::waveform);
    window->setVisible (false);
    EXPECT_EQ (parameterValue (K::waveform), 0.0f);
    EXPECT_EQ (slots.get (K::waveform), window);
    EXPECT_FALSE (dynamic_cast<AnalyserFeedTarget*> (slots.get (K::waveform)->getContainer())->isActive());

    EXPECT_EQ (slots.open (K::waveform), window);
    EXPECT_EQ (parameterValue (K::waveform), 1.0f);
    EXPECT_TRUE (dynamic_cast<AnalyserFeedTarget*> (slots.get (K::waveform)->getContainer())->isActive());

    // A closer without a window changes nothing.
    processor->closeMeteringWindow();
    EXPECT_EQ (parameterValue (K::metering), 0.0f);
    processor->closeWaveformWindow();
    EXPECT_EQ (slots.get (K::waveform), nullptr);
    EXPECT_EQ (parameterValue (K::waveform), 0.0f);
}

TEST_F (PopOutWindowFixture, AVisibleWindowFeedsItselfFromItsOwnCursor)
{
    slots.open (K::vectorscope);
    auto* window = slots.get (K::vectorscope);
    auto* target = dynamic_cast<AnalyserFeedTarget*> (window->getContainer());
    target->setActive (false);

    auto& ring = processor->vectorscopeRing;
    ring.skipToNewest (0);
    ring.skipToNewest (1);
    for (int i = 0; i < 5000; ++i)
        ring.write ({ 0.1f, 0.2f });

    ASSERT_TRUE (pumpUntil ([&] { return ring.getNumAvailable (0) == 0; }, 2000)) << "no cap: one tick takes all";
    EXPECT_TRUE (target->isActive());
    EXPECT_EQ (ring.getNumAvailable (1), 5000) << "the tiles' cursor is untouched";

    window->setVisible (false);
    ring.write ({ 0.1f, 0.2f });
    pumpMessages (100);
    EXPECT_EQ (ring.getNumAvailable (0), 1) << "hidden windows do not drain";
}

TEST_F (PopOutWindowFixture, TheRegisterFollowsEveryWindowOfAType)
{
    auto second = std::make_unique<ZAROLimiterAudioProcessor>();
    slots.open (K::metering);
    second->openMeteringWindow();
    EXPECT_EQ (registered (ZAROMeterWindow::Metering), 2u);

    processor->closeMeteringWindow();
    EXPECT_EQ (registered (ZAROMeterWindow::Metering), 1u);
    second->closeMeteringWindow();
    EXPECT_EQ (registered (ZAROMeterWindow::Metering), 0u);
    EXPECT_EQ (ZAROMeterWindow::activeWindows.count (ZAROMeterWindow::Metering), 0u);

    // A deletion posted from another thread: the window has left the register by the time its
    // component base goes.
    struct Watcher : juce::ComponentListener
    {
        bool listedWhileDeleting = true;
        void componentBeingDeleted (juce::Component&) override { listedWhileDeleting = registered (ZAROMeterWindow::Waveform) != 0; }
    } watcher;
    second->openWaveformWindow()->addComponentListener (&watcher);
    std::thread other ([&] { juce::MessageManager::callAsync ([&] { second->closeWaveformWindow(); }); });
    other.join();
    ASSERT_TRUE (pumpUntil ([&] { return second->getAnalyserWindows().get (K::waveform) == nullptr; }, 2000));
    EXPECT_FALSE (watcher.listedWhileDeleting);
}

TEST_F (PopOutWindowFixture, AProcessorDestroyedOnAThreadTheMessageThreadWaitsFor)
{
    for (auto kind : { K::loudness, K::spectrum, K::vectorscope, K::metering })
        slots.open (kind);

    std::atomic<bool> done { false };
    std::thread host ([&]
    {
        processor.reset();
        done = true;
    });
    // The message loop keeps running while it waits, so the destructor gets its lock.
    EXPECT_TRUE (pumpUntil ([&] { return done.load(); }, 10000));
    host.join();
    EXPECT_TRUE (ZAROMeterWindow::activeWindows.empty());
}

TEST_F (PopOutWindowFixture, AThreadToldToExitGivesUpTheLockAndTheWindowsGoLater)
{
    for (auto kind : { K::loudness, K::spectrum, K::waveform })
        slots.open (kind);

    struct Destroyer : juce::Thread
    {
        explicit Destroyer (std::unique_ptr<ZAROLimiterAudioProcessor>& p) : juce::Thread ("destroyer"), processor (p) {}
        void run() override { processor.reset(); }
        std::unique_ptr<ZAROLimiterAudioProcessor>& processor;
    } destroyer (processor);

    // The message thread does not pump while the destroyer waits for its lock; asked to exit,
    // the destroyer gives up and the windows are left to the message thread.
    destroyer.startThread();
    juce::Thread::sleep (200);
    destroyer.signalThreadShouldExit();
    ASSERT_TRUE (destroyer.waitForThreadToExit (10000));
    EXPECT_EQ (processor, nullptr);
    EXPECT_EQ (registered (ZAROMeterWindow::Spectrum), 1u) << "still there, cut off";

    pumpMessages (100);
    EXPECT_TRUE (ZAROMeterWindow::activeWindows.empty());
}

// The processor goes on a host thread while the message thread paints the windows without
// turning its loop: the lock does not come in time, and the windows are handed to the message
// thread, which deletes them once it turns its loop. No analyser view is deleted elsewhere
// unless that thread holds the message manager lock.
TEST_F (PopOutWindowFixture, AMessageThreadBusyPaintingTakesTheWindowsOverFromADestroyingThread)
{
    struct DeletionWatch : juce::ComponentListener
    {
        void componentBeingDeleted (juce::Component&) override
        {
            ++deleted;
            if (! juce::MessageManager::getInstance()->currentThreadHasLockedMessageManager())
                ++deletedUnsafely;
        }
        std::atomic<int> deleted { 0 }, deletedUnsafely { 0 };
    } watch;

    AnalyserWindowSlots::setMessageThreadWaits (100, 20000);
    std::vector<juce::Component*> shown;
    for (auto kind : { K::loudness, K::metering, K::waveform, K::spectrogram, K::spectrum, K::vectorscope })
    {
        slots.open (kind);
        auto* window = slots.get (kind);
        ASSERT_NE (window, nullptr);
        window->getContainer()->addComponentListener (&watch);
        shown.push_back (window);
    }
    pumpMessages (50);

    std::atomic<bool> done { false };
    std::thread host ([&]
    {
        processor.reset();
        done = true;
    });

    // Busy painting, far longer than the wait for the lock, before the loop turns again.
    const auto paintUntil = juce::Time::getMillisecondCounter() + 1000;
    while (juce::Time::getMillisecondCounter() < paintUntil && ! done)
        for (auto* window : shown)
            (void) window->createComponentSnapshot (window->getLocalBounds().withSize (200, 150));

    EXPECT_TRUE (pumpUntil ([&] { return done.load(); }, 20000));
    host.join();
    pumpMessages (50);
    AnalyserWindowSlots::setMessageThreadWaits (1500, 1500);

    EXPECT_EQ (watch.deleted.load(), (int) shown.size());
    EXPECT_EQ (watch.deletedUnsafely.load(), 0) << "an analyser view was deleted off the message thread without the lock";
    EXPECT_TRUE (ZAROMeterWindow::activeWindows.empty());
}

// A host's message thread busy past both waits (saving a large project) that paints the windows
// now and then: the destroying thread gives up and must not touch what may be painted at that
// moment. The windows and their content outlive the processor on the message thread, which
// paints them, runs their timers and deletes them; under AddressSanitizer all of that is clean.
TEST_F (PopOutWindowFixture, WindowsLeftToABusyMessageThreadOutliveTheirProcessorWhole)
{
    struct DeletionWatch : juce::ComponentListener
    {
        void componentBeingDeleted (juce::Component&) override
        {
            ++deleted;
            if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
                ++deletedElsewhere;
        }
        std::atomic<int> deleted { 0 }, deletedElsewhere { 0 };
    } watch;

    std::vector<juce::Component::SafePointer<juce::Component>> shown;
    for (int index = 0; index < GraphKinds::hostableCount; ++index)
    {
        const auto kind = GraphKinds::fromIndex (index);
        auto* window = slots.open (kind);
        ASSERT_NE (window, nullptr);
        slots.get (kind)->getContainer()->addComponentListener (&watch);
        shown.emplace_back (window);
    }
    pumpMessages (100);

    std::atomic<bool> done { false };
    std::thread host ([&]
    {
        processor.reset();
        done = true;
    });

    // Busy for longer than both waits (1.5 s each), painting all along, and a while after the
    // processor is gone, before the loop turns again.
    const auto paint = [&]
    {
        for (auto& window : shown)
            if (auto* component = window.getComponent())
                (void) component->createComponentSnapshot (component->getLocalBounds().withSize (240, 180));
    };
    const auto busyUntil = juce::Time::getMillisecondCounter() + 10000;
    while (! done && juce::Time::getMillisecondCounter() < busyUntil)
        paint();
    ASSERT_TRUE (done.load()) << "the destroying thread waited for the busy message thread without bound";
    host.join();
    EXPECT_EQ (watch.deleted.load(), 0) << "content torn down while it could be painted";
    paint();

    pumpMessages (300);
    EXPECT_EQ (watch.deleted.load(), (int) shown.size());
    EXPECT_EQ (watch.deletedElsewhere.load(), 0);
    EXPECT_TRUE (ZAROMeterWindow::activeWindows.empty());
}

// A host whose message thread waits for the thread that destroys the processor: neither lock
// nor take-over can come, the destruction finishes within the waits instead of freezing both,
// and the message thread, free again, paints and deletes what is left of the windows.
TEST_F (PopOutWindowFixture, AMessageThreadWaitingForTheDestroyingThreadIsNotFrozen)
{
    AnalyserWindowSlots::setMessageThreadWaits (100, 200);
    std::vector<juce::Component::SafePointer<juce::Component>> shown;
    for (auto kind : { K::loudness, K::spectrum, K::waveform, K::spectrogram, K::polarSample })
        shown.emplace_back (slots.open (kind));
    pumpMessages (50);

    std::mutex finishedLock;
    std::condition_variable finishedWake;
    bool finished = false;
    std::thread host ([&]
    {
        processor.reset();
        const std::lock_guard<std::mutex> scope (finishedLock);
        finished = true;
        finishedWake.notify_all();
    });

    // The message thread waits for the host thread without turning its loop.
    {
        std::unique_lock<std::mutex> scope (finishedLock);
        EXPECT_TRUE (finishedWake.wait_for (scope, std::chrono::seconds (10), [&] { return finished; }))
            << "the destroying thread waits for the message thread that waits for it";
    }
    // (Without the bounded waits the host thread only goes on once the loop turns.)
    pumpUntil ([&] { return finished; }, 20000);
    host.join();
    AnalyserWindowSlots::setMessageThreadWaits (1500, 1500);

    // Free again, the message thread paints what is left and then deletes it.
    for (auto& window : shown)
        if (auto* component = window.getComponent())
            (void) component->createComponentSnapshot (component->getLocalBounds().withSize (200, 150));
    pumpMessages (100);
    EXPECT_TRUE (ZAROMeterWindow::activeWindows.empty());
}

TEST_F (PopOutWindowFixture, TheFrameInsetsItsCardAndLeavesTheContentAlone)
{
    juce::Component content;
    {
        ZAROWindowing::StandaloneGraphWindowHost frame (tree, &content);
        frame.setSize (12, 12);
        EXPECT_EQ (frame.surface.card.getBounds(), juce::Rectangle<int> (6, 6, 0, 0));
        frame.setSize (300, 200);
        EXPECT_EQ (frame.surface.card.getBounds(), juce::Rectangle<int> (6, 6, 288, 188));
        EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 288, 188));
        EXPECT_EQ (frame.getBackground().getBounds(), frame.getLocalBounds());

        const auto children = frame.surface.card.getNumChildComponents();
        frame.surface.card.setContentComponent (&content);
        EXPECT_EQ (frame.surface.card.getNumChildComponents(), children);
    }
    EXPECT_EQ (content.getParentComponent(), nullptr) << "released, not deleted";
}

// The analyser in a pop-out window repaints many times a second over the frame: the frame is
// put back from one picture, drawn again only when it changed, and looks as its layers drawn
// one over the other.
TEST_F (PopOutWindowFixture, TheFrameIsPutBackFromOnePictureThatLooksAsItsLayers)
{
    juce::Component content;
    ZAROWindowing::StandaloneGraphWindowHost frame (tree, &content);
    frame.setSize (300, 200);
    auto& surface = frame.surface;
    EXPECT_TRUE (surface.isOpaque());
    EXPECT_TRUE (surface.card.isOpaque());

    const auto layered = [&] (float scale)
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt (300 * scale), juce::roundToInt (200 * scale), true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        g.fillAll (juce::Colours::black);
        frame.getBackground().paintEntireComponent (g, false);
        g.setOrigin (surface.getPosition());
        surface.RoundedPanelBase::paint (g);
        g.setOrigin (surface.card.getPosition());
        surface.card.RoundedPanelBase::paint (g);
        return image;
    };
    for (const auto scale : { 1.0f, 2.0f })
    {
        const auto expected = layered (scale);
        const auto actual = frame.createComponentSnapshot (frame.getLocalBounds(), true, scale);
        int largest = 0;
        for (int y = 0; y < expected.getHeight(); ++y)
            for (int x = 0; x < expected.getWidth(); ++x)
            {
                const auto p = expected.getPixelAt (x, y), q = actual.getPixelAt (x, y);
                for (const auto d : { p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue() })
                    largest = std::max (largest, std::abs (d));
            }
        EXPECT_LE (largest, 1) << "scale " << scale;
    }

    // Frames of the analyser reuse the picture; a new size or theme draws it again.
    const auto builds = frame.getPictureBuildCount();
    EXPECT_GT (builds, 0);
    for (int frameNumber = 0; frameNumber < 3; ++frameNumber)
        (void) frame.createComponentSnapshot (content.getBounds() + surface.card.getPosition(), true, 2.0f);
    EXPECT_EQ (frame.getPictureBuildCount(), builds);

    frame.setSize (320, 200);
    (void) frame.createComponentSnapshot (frame.getLocalBounds(), true, 2.0f);
    EXPECT_EQ (frame.getPictureBuildCount(), builds + 1);
    frame.refreshThemeColours();
    (void) frame.createComponentSnapshot (frame.getLocalBounds(), true, 2.0f);
    EXPECT_EQ (frame.getPictureBuildCount(), builds + 2);
}

// The windows paint with the editor window's renderer, which puts pictures back by whole rows.
TEST_F (PopOutWindowFixture, TheWindowsPaintWithTheEditorWindowsRenderer)
{
    for (const auto kind : { K::polarLevel, K::metering, K::loudness })
    {
        auto* window = slots.open (kind);
        ASSERT_NE (window, nullptr);
        juce::Image picture (juce::Image::ARGB, 40, 30, true);
        const auto context = window->getLookAndFeel().createGraphicsContext (picture, {}, juce::RectangleList<int> (picture.getBounds()));
        EXPECT_NE (dynamic_cast<WindowRenderer*> (context.get()), nullptr) << window->getName();
        slots.close (kind);
    }
}

// Stands for the editor under a pop-out window: remembers the areas it painted.
struct PaintedAreas : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::black);
        painted = painted.getUnion (g.getClipBounds());
    }
    juce::Rectangle<int> painted;
};

// Closing a window repaints what it covered before the message loop turns again: the expose
// events alone left the window's picture on a busy editor for a second or two.
TEST_F (PopOutWindowFixture, ClosingAWindowRepaintsTheEditorUnderItAtOnce)
{
    PaintedAreas editor;
    ui::TestWindow host (editor, 600, 400);

    auto* window = slots.open (K::spectrum);
    window->setBounds (140, 120, 300, 200);
    const auto covered = editor.getLocalArea (nullptr, ChildWindowHelper::getCoveredScreenArea (*window))
                             .getIntersection (editor.getLocalBounds());
    ASSERT_FALSE (covered.isEmpty());

    // The framework paints a window at once only when its last picture has reached the screen,
    // as it has long before a person's close click: the editor is left to settle first.
    pumpMessages (600);

    editor.painted = {};
    slots.close (K::spectrum);
    EXPECT_EQ (slots.get (K::spectrum), nullptr);
    EXPECT_TRUE (editor.painted.contains (covered)) << editor.painted.toString() << " lacks " << covered.toString();
}

TEST_F (PopOutWindowFixture, AWindowOrderedAgainstItselfStaysAsItIs)
{
    auto* window = slots.open (K::spectrum);
    ChildWindowHelper::orderWindowAboveParent (window, window);
    EXPECT_FALSE (ChildWindowHelper::isAttached (window));
    EXPECT_FALSE (window->isAlwaysOnTop());
}
} // namespace pop_out_windows_test
