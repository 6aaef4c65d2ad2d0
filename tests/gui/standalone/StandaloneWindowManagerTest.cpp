#include <gtest/gtest.h>

#include "standalone/CustomStandaloneFilterWindow.h"
#include "support/StandaloneFakes.h"
#include "support/TestSupport.h"
#include "support/WindowManagerProbe.h"

namespace standalone_window_manager_test
{
using namespace mendora::test;
using WindowManagerProbe::frameOf;
using WindowManagerProbe::framedAndSettled;
using WindowManagerProbe::windowId;

// The main window under a real window manager, which frames it: run by the
// standalone_window_manager test, which starts a display of its own with openbox on it.

/** An editor that can be resized between 900 x 700 and 1600 x 1200, shown at 960 x 780. */
struct SizedEditorProcessor : public RecordingProcessor
{
    juce::AudioProcessorEditor* createEditor() override
    {
        struct Editor : public juce::AudioProcessorEditor
        {
            explicit Editor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p)
            {
                setResizable (true, false);
                setResizeLimits (900, 700, 1600, 1200);
                setSize (960, 780);
            }

            void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgrey); }
        };

        return new Editor (*this);
    }
};

std::unique_ptr<CustomStandaloneFilterWindow> makeManagedWindow()
{
    return std::make_unique<CustomStandaloneFilterWindow> (
        "MendoraEQ", juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

juce::Point<int> minimumSizeHint (CustomStandaloneFilterWindow& window) { return WindowManagerProbe::sizeHintsOf (window).minimum; }

TEST (StandaloneUnderWindowManager, ReopensWhereItWasAndCannotBeMadeSmallerThanItsEditor)
{
    if (juce::SystemStats::getEnvironmentVariable ("MENDORA_WINDOW_MANAGER_UP", {}).isEmpty())
        GTEST_SKIP() << "needs the display with a window manager that the standalone_window_manager test starts";

    StandaloneFakesScope fakes;
    CustomStandalonePluginHolder::processorFactoryForTests() = [] { return std::make_unique<SizedEditorProcessor>(); };
    StandaloneFakesScope::writeStateFile ("window_state.xml", "<WindowState windowX=\"120\" windowY=\"90\"/>");
    const auto storedPosition = []
    {
        const auto xml = juce::parseXML (StandaloneFakesScope::stateFile ("window_state.xml"));
        return xml != nullptr ? juce::Point<int> (xml->getIntAttribute ("windowX", -1), xml->getIntAttribute ("windowY", -1))
                              : juce::Point<int> (-1, -1);
    };

    // The stored position is the frame's corner: the first start puts the frame there.
    juce::Point<int> opened;
    {
        auto window = makeManagedWindow();
        ASSERT_TRUE (pumpUntil ([&] { return framedAndSettled (*window); }, 15'000)) << "the window manager framed no window";
        // The window manager may frame the window before it has moved it out from under its
        // frame: the frame's corner is where it was stored once the window has come to rest.
        const auto framedAtStoredCorner = [&]
        {
            const auto frame = frameOf (*window);
            return window->getScreenPosition() == juce::Point<int> (120 + frame.getLeft(), 90 + frame.getTop());
        };
        EXPECT_TRUE (pumpUntil ([&] { return framedAtStoredCorner() && framedAndSettled (*window); }, 5'000))
            << window->getScreenPosition().toString() << " framed by " << frameOf (*window).getLeft() << "," << frameOf (*window).getTop();
        const auto frame = frameOf (*window);

        // Moved by the window manager, as a person drags it; asked again while a busy window
        // manager has not yet acted on the request.
        auto lastAsked = juce::Time::getMillisecondCounter() - 2'000;
        EXPECT_TRUE (pumpUntil (
            [&]
            {
                if (juce::Time::getMillisecondCounter() - lastAsked >= 1'000)
                {
                    runToEnd ("xdotool windowmove " + windowId (*window) + " 200 40");
                    lastAsked = juce::Time::getMillisecondCounter();
                }
                return window->getScreenX() != 120 + frame.getLeft() && framedAndSettled (*window);
            },
            10'000));
        opened = window->getScreenPosition();
    }

    // Every restart opens it where it was closed.
    for (int restart = 1; restart <= 3; ++restart)
    {
        SCOPED_TRACE ("restart " + juce::String (restart));
        const auto stored = storedPosition();
        auto window = makeManagedWindow();
        ASSERT_TRUE (pumpUntil ([&] { return framedAndSettled (*window); }, 15'000));
        EXPECT_EQ (window->getScreenPosition(), opened);
        const auto frame = frameOf (*window);
        EXPECT_EQ (stored, opened - juce::Point<int> (frame.getLeft(), frame.getTop()));
    }

    // The window manager knows the editor's smallest size plus the strip of the Options button,
    // and keeps the window from being made smaller, through every way JUCE writes the hints again:
    // its own moves and resizes, and the first paint after a pause, which sets the bounds again.
    auto window = makeManagedWindow();
    ASSERT_TRUE (pumpUntil ([&] { return framedAndSettled (*window); }, 15'000));
    const juce::Point<int> smallest { 900, 700 + CustomStandaloneFilterWindow::optionsStripHeight };
    const auto hintsHold = [&] { return pumpUntil ([&] { return minimumSizeHint (*window) == smallest; }, 5'000); };
    EXPECT_TRUE (hintsHold()) << minimumSizeHint (*window).toString();

    for (int cycle = 1; cycle <= 3; ++cycle)
    {
        SCOPED_TRACE ("cycle " + juce::String (cycle));

        // Nothing painted for longer than the peer keeps its image, then a repaint.
        pumpMessages (3'500);
        window->repaint();
        pumpMessages (300);
        EXPECT_EQ (minimumSizeHint (*window).toString(), smallest.toString()) << "after a paint that follows a pause";

        runToEnd ("xdotool windowsize " + windowId (*window) + " 300 200");
        pumpUntil ([&] { return window->getWidth() < 960 && framedAndSettled (*window); }, 3'000);
        EXPECT_GE (window->getWidth(), smallest.x);
        EXPECT_GE (window->getHeight(), smallest.y);
        auto* editor = window->getContentComponent();
        ASSERT_NE (editor, nullptr);
        EXPECT_GE (editor->getWidth(), 900);
        EXPECT_GE (editor->getHeight(), 700);
        EXPECT_TRUE (hintsHold()) << "after a resize to below the smallest size: " << minimumSizeHint (*window).toString();

        const auto larger = 1000 + 40 * cycle;
        // Asked again while a busy window manager has not yet acted on the request.
        auto lastAsked = juce::Time::getMillisecondCounter() - 2'000;
        EXPECT_TRUE (pumpUntil (
            [&]
            {
                if (juce::Time::getMillisecondCounter() - lastAsked >= 1'000)
                {
                    runToEnd ("xdotool windowsize " + windowId (*window) + " " + juce::String (larger) + " 860");
                    lastAsked = juce::Time::getMillisecondCounter();
                }
                return window->getWidth() == larger && framedAndSettled (*window);
            },
            10'000))
            << window->getBounds().toString();
        EXPECT_TRUE (hintsHold()) << "after a resize: " << minimumSizeHint (*window).toString();
    }
}
} // namespace standalone_window_manager_test
