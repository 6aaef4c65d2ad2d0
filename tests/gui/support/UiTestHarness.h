#pragma once

#include "support/TestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** Helpers for headless UI tests (run under xvfb): render components into images, save them
    for people to look at, read pixels and drive components with mouse events. */
namespace mendora::test::ui
{
/** An image in 32-bit ARGB, whatever format the source had (opaque snapshots can come back RGB). */
juce::Image toArgb (const juce::Image& image);

/** Paints the component and its children into a new ARGB image of its size times the scale,
    through createComponentSnapshot; the component need not be on the desktop. */
juce::Image render (juce::Component& component, float scale = 1.0f);

/** Paints only the component's own paint() into a cleared ARGB image (no children, no
    snapshot machinery): for off-screen components that are painted by their owners. */
juce::Image paintInto (juce::Component& component, float scale = 1.0f);

/** Writes the image as <name>.png into artefactsFolder(); returns the file. */
juce::File savePng (const juce::Image& image, const juce::String& name);

/** render() followed by savePng(). */
juce::Image snapshotToPng (juce::Component& component, const juce::String& name, float scale = 1.0f);

/** Unpremultiplied colour of a pixel; transparent black outside the image. */
juce::Colour pixelAt (const juce::Image& image, int x, int y);

/** True when each channel of the two colours differs by at most the tolerance. */
bool coloursClose (juce::Colour a, juce::Colour b, int tolerance);

/** The alert window on the desktop (the last one when several), waiting for it to appear up to
    the time-out; null when none did. */
juce::AlertWindow* waitForAlertWindow (int timeoutMilliseconds);

/** Lies over a view in a test window and counts its paints: any repaint of the area beneath
    paints it too, so it tells whether the view asked for one. */
struct PaintCounter : juce::Component
{
    PaintCounter() { setInterceptsMouseClicks (false, false); }
    void paint (juce::Graphics&) override { ++paints; }
    int paints = 0;
};

/** Puts a component on the desktop in a window of its own for as long as it lives, so real
    mouse events reach it through its peer. */
class TestWindow
{
public:
    explicit TestWindow (juce::Component& content, int width, int height);
    ~TestWindow();

    juce::Component& getContent() { return content; }

    /** Mouse events at a position in the content's coordinates, through the window's peer
        (hit testing, hover, buttons and listeners all take part). Messages are pumped after
        each event, and a press returns once the window has painted it, as a real press is
        painted before its release. */
    void moveTo (juce::Point<int> position);
    void press (juce::Point<int> position, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);
    void release (juce::Point<int> position);
    void click (juce::Point<int> position);
    void drag (juce::Point<int> from, juce::Point<int> to, int steps = 4);

    /** Clicks at the centre of a child (any depth) of the content. */
    void click (juce::Component& child);

private:
    void send (juce::Point<int> position, juce::ModifierKeys modifiers);
    void waitForPaintAt (juce::Point<int> position);

    juce::Component& content;
    std::unique_ptr<juce::Component> window;
    juce::ModifierKeys held;
    juce::int64 eventTime = 0;
};

} // namespace mendora::test::ui
