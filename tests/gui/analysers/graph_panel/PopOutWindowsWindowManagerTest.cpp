/*
 * Opens all eight analyser windows on a real display, waits until each is framed, then checks that
 * the size hints read back from the window agree with the window's own constrainer. Each of two
 * cycles asks for a size below the limits, checks where the windows stop, lets them idle and
 * repaints them. The checks share three lambdas: one compares hints with limits, one words the
 * failure, one visits the windows. Hints are compared only after framing has succeeded.
 */
#include "GraphPanelTestSupport.h"

#include "support/WindowManagerProbe.h"
#include "ui/analysers/graph_panel/WindowingFramework.h"

namespace pop_out_windows_window_manager_test
{
using namespace mendora::test;
using namespace mendora::test::graphs;
using namespace mendora::test::WindowManagerProbe;
using K = GraphKind;

// The pop-out windows under a real window manager, which frames them and reads their size hints:
// run by the standalone_window_manager test, which starts a display of its own with openbox on it.

TEST (PopOutWindowsUnderWindowManager, EveryWindowKeepsItsLimitsAndAspectThroughResizesAndPauses)
{
    // Returns before a processor or window exists, so an ordinary run without that display reports
    // a skip, not a failure.
    if (juce::SystemStats::getEnvironmentVariable ("MENDORA_WINDOW_MANAGER_UP", {}).isEmpty())
        GTEST_SKIP() << "needs the display with a window manager that the standalone_window_manager test starts";

    LocaleManager::getInstance().loadLocale ("en");
    TemporaryHome home;
    // Declared after the temporary home, so it is destroyed first, while that home still exists;
    // slots refers into it and must not outlive it.
    auto processor = std::make_unique<ZAROLimiterAudioProcessor>();
    auto& slots = processor->getAnalyserWindows();

    const K kinds[] = { K::vectorscope, K::polarSample, K::polarLevel, K::spectrum,
                        K::spectrogram, K::waveform,    K::metering,   K::loudness };
    for (const auto kind : kinds)
        slots.open (kind);

    const auto hintsMatch = [] (juce::ResizableWindow& window)
    {
        const auto* limits = window.getConstrainer();
        const auto hints = sizeHintsOf (window);
        // JUCE gives 0 for a window without a fixed ratio, so the comparison below then requires
        // both aspect hints to read 0 as well.
        const auto aspect = limits->getFixedAspectRatio();
        // At or inside the limits (a fixed ratio narrows them), never outside.
        return hints.minimum.x >= limits->getMinimumWidth() && hints.minimum.y >= limits->getMinimumHeight()
               && hints.maximum.x <= limits->getMaximumWidth() && hints.maximum.y <= limits->getMaximumHeight()
               && hints.maximum.x >= hints.minimum.x && hints.maximum.y >= hints.minimum.y
               && std::abs (hints.minimumAspect - aspect) < 1.0e-3 && std::abs (hints.maximumAspect - aspect) < 1.0e-3;
    };
    const auto describe = [] (juce::ResizableWindow& window)
    {
        const auto hints = sizeHintsOf (window);
        return window.getName() + ": min " + hints.minimum.toString() + ", max " + hints.maximum.toString() + ", aspect "
               + juce::String (hints.minimumAspect) + " / " + juce::String (hints.maximumAspect) + ", window "
               + window.getBounds().toString();
    };
    // A failed ASSERT returns only from the lambda it stands in: one in here skips the remaining
    // windows, one inside check ends that window's check alone, and the test itself runs on.
    const auto everyWindow = [&] (const std::function<void (juce::ResizableWindow&)>& check)
    {
        for (const auto kind : kinds)
        {
            auto* window = slots.get (kind);
            ASSERT_NE (window, nullptr);
            ASSERT_NE (window->getConstrainer(), nullptr) << window->getName() << " has limits";
            check (*window);
        }
    };

    everyWindow ([&] (juce::ResizableWindow& window)
                 { ASSERT_TRUE (pumpUntil ([&] { return framedAndSettled (window); }, 15'000)) << window.getName() << " was framed"; });
    everyWindow ([&] (juce::ResizableWindow& window)
                 { EXPECT_TRUE (pumpUntil ([&] { return hintsMatch (window); }, 5'000)) << describe (window); });

    for (int cycle = 1; cycle <= 2; ++cycle)
    {
        SCOPED_TRACE ("cycle " + juce::String (cycle));

        // Dragged smaller than anything the windows allow: each stops at its smallest size.
        everyWindow ([] (juce::ResizableWindow& window) { resizeThroughWindowManager (window, 50, 55); });
        pumpMessages (500);
        everyWindow (
            [&] (juce::ResizableWindow& window)
            {
                // The result is dropped on purpose: if the window has not settled after 3 seconds,
                // the size checks below decide.
                pumpUntil ([&] { return framedAndSettled (window); }, 3'000);
                const auto* limits = window.getConstrainer();
                EXPECT_GE (window.getWidth(), limits->getMinimumWidth()) << describe (window);
                EXPECT_GE (window.getHeight(), limits->getMinimumHeight()) << describe (window);
                // The tolerance leaves room for whole pixels: at a ratio of 1.5, a window of 301 x
                // 200 gives 1.505 and passes.
                if (const auto aspect = limits->getFixedAspectRatio(); aspect > 0.0)
                {
                    EXPECT_NEAR (window.getWidth() / (double) window.getHeight(), aspect, 0.02) << describe (window);
                }
                auto* content = window.getContentComponent();
                ASSERT_NE (content, nullptr);
                EXPECT_EQ (content->getBounds(), window.getLocalBounds()) << describe (window);
                EXPECT_TRUE (pumpUntil ([&] { return hintsMatch (window); }, 5'000)) << "after the resize: " << describe (window);
            });

        // Nothing painted for longer than the peer keeps its image, then a repaint.
        pumpMessages (3'500);
        everyWindow ([] (juce::ResizableWindow& window) { window.repaint(); });
        pumpMessages (300);
        // Read once, without waiting: hints that a paint disturbs must fail here, not get time to
        // recover.
        everyWindow ([&] (juce::ResizableWindow& window)
                     { EXPECT_TRUE (hintsMatch (window)) << "after a paint that follows a pause: " << describe (window); });
    }
}
} // namespace pop_out_windows_window_manager_test
