/*
 * Checks what minimising the standalone window does to the analyser pop-outs and to state not yet
 * written. The fixture opens a window on a fake audio device with an empty state folder, and its
 * helper opens pop-outs above that window. Each pop-out test takes a record of the open windows,
 * minimises, looks for released native windows, restores and compares with the record. The first
 * two tests set the minimised state in code, while the last sends a real request to a window
 * manager and so polls for the results.
 */
#include "processor/ZaroLimiterProcessor.h"
#include "standalone/CustomStandaloneFilterWindow.h"
#include "support/OnScreenTestSupport.h"
#include "support/StandaloneFakes.h"
#include "support/TestSupport.h"
#include "support/WindowManagerProbe.h"
#include "ui/analysers/graph_panel/WindowingFramework.h"
#include "ui/editor/ChildWindowHelper.h"

#include <gtest/gtest.h>

// The standalone window minimised: its pop-out windows show nothing then, and each native window
// would keep the window system's frame clock running.
namespace standalone_minimised_test
{
using namespace mendora::test;

class StandaloneMinimised : public ::testing::Test
{
public:
    void SetUp() override
    {
        // Set before the window is made, so the fake device type is in place when the window's
        // plugin holder comes up.
        CustomStandalonePluginHolder::deviceTypeFactoryForTests() = [] { return std::make_unique<FakeAudioDeviceType>(); };
        StandaloneFakesScope::clearStateFolder();
        window = std::make_unique<CustomStandaloneFilterWindow> ("MendoraEQ", juce::Colours::black);
    }

    void TearDown() override
    {
        // The window goes first, because closing it writes state files and a folder cleared before
        // that would pass them on to the next test. The factory is static, so it is put back by
        // hand.
        window.reset();
        CustomStandalonePluginHolder::deviceTypeFactoryForTests() = nullptr;
        StandaloneFakesScope::clearStateFolder();
    }

    // A cast to a reference throws if the processor is of another type, so a wrong setup ends the
    // test instead of giving a bad pointer.
    ZAROLimiterAudioProcessor& processor() { return dynamic_cast<ZAROLimiterAudioProcessor&> (*window->pluginHolder->processor); }

    // Opens the pop-out through the processor and places it above the main window, which the later
    // attachment and parent checks depend on. The result is looked up again by kind, so it is the
    // window the processor has registered.
    ZAROWindowing::AnalyserPopOutWindow& openAboveTheWindow (GraphKind kind)
    {
        auto* popOut = processor().openAnalyserWindow (kind);
        EXPECT_NE (popOut, nullptr);
        ChildWindowHelper::orderWindowAboveParent (popOut, window.get());
        return *processor().getAnalyserWindows().get (kind);
    }

    /** The program's windows that have native windows, front one last. */
    std::vector<juce::Component*> desktopOrder()
    {
        std::vector<juce::Component*> order;
        // The desktop lists its components from back to front and holds only those with a native
        // window, so a released pop-out drops out of the result. Other desktop components, such as
        // tooltips, are filtered away because they would disturb the comparison of two orders.
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto* c = juce::Desktop::getInstance().getComponent (i);
                c == window.get() || dynamic_cast<ZAROWindowing::ZAROMeterWindow*> (c) != nullptr)
                order.push_back (c);
        return order;
    }

    std::unique_ptr<CustomStandaloneFilterWindow> window;
};

// What a pop-out looked like before minimising, kept to compare with the restored window.
struct SeenWindow
{
    juce::Rectangle<int> bounds;
    WindowManagerProbe::SizeHints hints;
};

// The sizes must match exactly, but the aspect ratios are floating-point values and may differ by
// less than a millionth: 1.5 and 1.5000005 count as equal, 1.5 and 1.50001 do not.
bool operator== (const WindowManagerProbe::SizeHints& a, const WindowManagerProbe::SizeHints& b)
{
    return a.minimum == b.minimum && a.maximum == b.maximum && std::abs (a.minimumAspect - b.minimumAspect) < 1.0e-6
           && std::abs (a.maximumAspect - b.maximumAspect) < 1.0e-6;
}

TEST_F (StandaloneMinimised, PopOutWindowsLetGoOfTheirNativeWindowsUntilTheWindowIsRestored)
{
    auto& spectrum = openAboveTheWindow (GraphKind::spectrum);
    auto& vectorscope = openAboveTheWindow (GraphKind::vectorscope);
    // Two different places, so a pop-out that returns at a default position or at the other's
    // place is noticed.
    spectrum.setTopLeftPosition (40, 60);
    vectorscope.setTopLeftPosition (500, 80);
    // The front one is not the one of the higher window type.
    vectorscope.toFront (false);
    // Gives the window system time to act on the moves and the raise, so that the record below is
    // of settled windows.
    pumpMessages (200);

    ZAROWindowing::AnalyserPopOutWindow* const popOuts[] = { &spectrum, &vectorscope };
    std::map<juce::Component*, SeenWindow> before;
    for (auto* popOut : popOuts)
    {
        ASSERT_TRUE (popOut->isShowing()) << popOut->getName();
        // Without this, two sets of empty hints would compare equal after the restore and prove
        // nothing.
        ASSERT_NE (WindowManagerProbe::sizeHintsOf (*popOut).maximum, juce::Point<int>()) << popOut->getName() << " has size hints";
        before[popOut] = { popOut->getBounds(), WindowManagerProbe::sizeHintsOf (*popOut) };
    }
    const auto orderBefore = desktopOrder();
    ASSERT_EQ (orderBefore.back(), &vectorscope);

    ui::ScopedMinimisedWindows minimised;
    // No messages are pumped between this call and the checks below, so the pop-outs have to
    // release their native windows within the call itself.
    minimised.set (*window, true);

    for (auto* popOut : popOuts)
    {
        EXPECT_FALSE (popOut->isOnDesktop()) << popOut->getName() << " kept its native window";
        EXPECT_TRUE (popOut->isNativeWindowReleased()) << popOut->getName();
        // isVisible() is the component's own flag and needs no native window, unlike isShowing().
        // It tells a released pop-out from a closed one.
        EXPECT_TRUE (popOut->isVisible()) << popOut->getName() << " still counts as open";
        // Only timed windows have a feed to stop, so the check is left out for pop-outs of other
        // types.
        if (auto* timed = dynamic_cast<ZAROWindowing::TimedAnalyserWindow*> (popOut))
        {
            EXPECT_FALSE (timed->isFeeding()) << popOut->getName();
        }
    }
    // Goes through the native windows themselves, which also catches one that belongs to neither
    // pop-out.
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        EXPECT_EQ (&juce::ComponentPeer::getPeer (i)->getComponent(), window.get())
            << "a native window while minimised: " << juce::ComponentPeer::getPeer (i)->getComponent().getName();
    // Compares addresses: the same object has to survive, not a new window of the same kind.
    EXPECT_TRUE (processor().getAnalyserWindows().get (GraphKind::spectrum) == &spectrum) << "the window stays open";

    minimised.set (*window, false);

    const auto mainWindow = ChildWindowHelper::getTopLevelNativeHandle (window.get());
    for (auto* popOut : popOuts)
    {
        SCOPED_TRACE (popOut->getName().toStdString());
        ASSERT_TRUE (popOut->isOnDesktop());
        EXPECT_FALSE (popOut->isNativeWindowReleased());
        EXPECT_TRUE (popOut->isShowing());
        EXPECT_EQ (popOut->getBounds(), before[popOut].bounds);
        // The bounds are right at once, but the hints are polled for up to three seconds because
        // they may reach the window system later.
        EXPECT_TRUE (pumpUntil ([&] { return WindowManagerProbe::sizeHintsOf (*popOut) == before[popOut].hints; }, 3'000))
            << "hints " << WindowManagerProbe::sizeHintsOf (*popOut).minimum.toString() << " / "
            << WindowManagerProbe::sizeHintsOf (*popOut).maximum.toString();
        EXPECT_TRUE (ChildWindowHelper::isAttached (popOut));
        EXPECT_EQ (ChildWindowHelper::getTransientParentHandle (popOut), mainWindow) << "kept above the main window";
        if (auto* timed = dynamic_cast<ZAROWindowing::TimedAnalyserWindow*> (popOut))
        {
            EXPECT_TRUE (timed->isFeeding());
        }
    }
    EXPECT_EQ (desktopOrder(), orderBefore) << "the stacking order is the one before";
}
// The polls that write settled state rest or slow while minimised; nothing edited or moved just
// before is lost for it.
TEST_F (StandaloneMinimised, StateAndPositionChangedBeforeMinimisingAreStillWritten)
{
    const auto userArea = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    // The two offsets differ, so swapped coordinates would show in the stored file.
    window->setTopLeftPosition (userArea.getPosition() + juce::Point<int> (31, 17));
    const auto position = window->getPosition();
    auto* bypass = processor().getValueTreeState().getParameter ("bypass");
    ASSERT_NE (bypass, nullptr);
    // Flips the parameter whatever its default is: a value of 0 becomes 1 and a value of 1 becomes
    // 0, so there is a change to store.
    bypass->setValueNotifyingHost (bypass->getValue() > 0.5f ? 0.0f : 1.0f);
    // No state file exists yet, so the one found later must have been written after this point.
    ASSERT_FALSE (StandaloneFakesScope::stateFile ("plugin_state.bin").exists());

    ui::ScopedMinimisedWindows minimised;
    minimised.set (*window, true);

    const auto xml = juce::parseXML (StandaloneFakesScope::stateFile ("window_state.xml"));
    ASSERT_NE (xml, nullptr) << "the position is written as the window is minimised";
    EXPECT_EQ (xml->getIntAttribute ("windowX", -1), position.x);
    EXPECT_EQ (xml->getIntAttribute ("windowY", -1), position.y);

    const auto written = [&]
    {
        // Both blocks are new on each poll, since loadFileAsData() appends to what a block already
        // holds. A missing or half-written file compares unequal and is simply tried again.
        juce::MemoryBlock stored, now;
        processor().getStateInformation (now);
        return StandaloneFakesScope::stateFile ("plugin_state.bin").loadFileAsData (stored) && stored == now;
    };
    // Allows three settling periods, so one late timer tick does not fail the test.
    EXPECT_TRUE (pumpUntil (written, 3 * CustomStandalonePluginHolder::settledStateMillis)) << "the edit is written while minimised";
}

// Under a real window manager (run by the standalone_window_manager test, which starts a display
// of its own with openbox on it): the frames come back where they were.
TEST (StandaloneUnderWindowManager, PopOutWindowsComeBackInPlaceWhenTheMinimisedWindowIsRestored)
{
    if (juce::SystemStats::getEnvironmentVariable ("MENDORA_WINDOW_MANAGER_UP", {}).isEmpty())
        GTEST_SKIP() << "needs the display with a window manager that the standalone_window_manager test starts";

    // Borrows the fixture for a test of another suite. TestBody() is pure virtual in the base and
    // needs a body before an object can be made, and SetUp() and TearDown() are called by hand
    // because the framework does not run them for a local object.
    struct Standalone : StandaloneMinimised
    {
        void TestBody() override {}
    } standalone;
    standalone.SetUp();
    auto& window = *standalone.window;
    ASSERT_TRUE (pumpUntil ([&] { return WindowManagerProbe::framedAndSettled (window); }, 15'000));
    ZAROWindowing::AnalyserPopOutWindow* const popOuts[] = { &standalone.openAboveTheWindow (GraphKind::spectrum),
                                                             &standalone.openAboveTheWindow (GraphKind::vectorscope) };
    std::map<juce::Component*, juce::Rectangle<int>> before;
    for (auto* popOut : popOuts)
    {
        // Bounds taken before the frame is on and at rest could still shift, and the comparison
        // after the restore would then fail for no reason.
        ASSERT_TRUE (pumpUntil ([&] { return WindowManagerProbe::framedAndSettled (*popOut); }, 15'000)) << popOut->getName();
        before[popOut] = popOut->getBounds();
    }

    // This is a request to the window manager, which answers in its own time, so the release is
    // waited for here and not expected at once.
    window.setMinimised (true);
    for (auto* popOut : popOuts)
        EXPECT_TRUE (pumpUntil ([&] { return popOut->isNativeWindowReleased() && ! popOut->isOnDesktop(); }, 5'000))
            << popOut->getName() << " kept its native window";

    window.setMinimised (false);
    const auto mainWindow = ChildWindowHelper::getTopLevelNativeHandle (&window);
    for (auto* popOut : popOuts)
    {
        SCOPED_TRACE (popOut->getName().toStdString());
        ASSERT_TRUE (pumpUntil ([&] { return popOut->isOnDesktop() && WindowManagerProbe::framedAndSettled (*popOut); }, 15'000));
        // The window manager may map the frame first and move it afterwards, so the old bounds get
        // a few seconds to come back.
        EXPECT_TRUE (pumpUntil ([&] { return popOut->getBounds() == before[popOut]; }, 3'000))
            << popOut->getBounds().toString() << ", was " << before[popOut].toString();
        EXPECT_EQ (ChildWindowHelper::getTransientParentHandle (popOut), mainWindow);
    }
    standalone.TearDown();
}
} // namespace standalone_minimised_test
