#include "processor/ZaroLimiterProcessor.h"
#include "support/TestSupport.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/WindowEventDrain.h"

#include <gtest/gtest.h>

#include <memory>

namespace window_event_drain_test
{
using namespace mendora::test;

/** A desktop window that notes where it was painted. */
struct PaintedWindow : juce::Component
{
    explicit PaintedWindow (juce::Rectangle<int> area)
    {
        setOpaque (true);
        setBounds (area);
        addToDesktop (0);
        setVisible (true);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::darkgrey);
        painted = painted.getUnion (g.getClipBounds());
    }

    juce::Rectangle<int> painted;
};

/** Closes a window that lies over part of the window below it, as a closed file chooser does.
    JUCE waits for the display when it destroys a window, and the display exposes the uncovered
    part at once (there is no window manager on the test display), so the exposure ends up read
    into Xlib's queue with nothing more coming from the display. Returns the uncovered area in
    the screen's coordinates. */
juce::Rectangle<int> closeWindowOver (juce::Component& below)
{
    const auto area = below.getScreenBounds().reduced (40).withTrimmedBottom (60);
    auto cover = std::make_unique<PaintedWindow> (area);
    cover->toFront (false);
    pumpUntil ([&] { return ! cover->painted.isEmpty(); }, 2000);
    pumpMessages (100);
    cover.reset();
    return area;
}

TEST (WindowEventDrain, AnUncoveredAreaIsPaintedAlthoughNoMoreComesFromTheDisplay)
{
    PaintedWindow below ({ 100, 100, 400, 300 });
    WindowEventDrain drain (below);
    ASSERT_TRUE (pumpUntil ([&] { return ! below.painted.isEmpty(); }, 2000));
    pumpMessages (100);

    below.painted = {};
    const auto uncovered = below.getLocalArea (nullptr, closeWindowOver (below));
    EXPECT_GT (WindowEventDrain::getNumWaitingEvents(), 0) << "the exposure is not waiting in Xlib's queue: the case is not set up";

    // The editor's idle window has nothing else to paint, so nothing else reads the display:
    // without the drain the exposure waits however long this is.
    pumpMessages (1000);
    EXPECT_TRUE (below.painted.contains (uncovered)) << "painted " << below.painted.toString() << ", uncovered " << uncovered.toString();
    EXPECT_EQ (WindowEventDrain::getNumWaitingEvents(), 0);
}

TEST (WindowEventDrain, TheEditorDispatchesWhatWaitsWithinAFewFrames)
{
    ZAROLimiterAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (dynamic_cast<MasterEditor*> (editor.get()), nullptr);
    editor->setTopLeftPosition (60, 60);
    editor->addToDesktop (0);
    editor->setVisible (true);
    pumpMessages (300);

    closeWindowOver (*editor);
    EXPECT_GT (WindowEventDrain::getNumWaitingEvents(), 0) << "the exposure is not waiting in Xlib's queue: the case is not set up";
    EXPECT_TRUE (pumpUntil ([] { return WindowEventDrain::getNumWaitingEvents() == 0; }, 1000));
}
} // namespace window_event_drain_test
