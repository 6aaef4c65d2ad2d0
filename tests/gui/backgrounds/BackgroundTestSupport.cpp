/*
 * Gives the background tests repeatable conditions: painting with a record of each fill, styles
 * built without animation, a second theme, a small parameter layout and a clock moved by hand. The
 * fill observer and the clock are hooks shared by all styles, so each is installed for a limited
 * time and then removed, and only one recording or clock can be active at once.
 */
#include "BackgroundTestSupport.h"

#include "ui/backgrounds/AtmosphericBackground.h"
#include "ui/backgrounds/BackgroundCanvas.h"
#include "ui/backgrounds/BackgroundStyleBase.h"

#include <atomic>

namespace background_test
{
RecordedFrame recordPaint (juce::Component& component, float scale)
{
    // At least one pixel each way, so that a component with an empty area still gets a valid image
    // to paint into.
    const auto width = juce::jmax (1, juce::roundToInt ((float) component.getWidth() * scale));
    const auto height = juce::jmax (1, juce::roundToInt ((float) component.getHeight() * scale));
    juce::Image image (juce::Image::ARGB, width, height, true);
    RecordingContext context (image, component.getLocalBounds());

    // Styles compose their frames on a canvas before the picture reaches the context: its fills
    // are noted the same way, and the frame is kept as it was just before a veil over all of it.
    const auto bounds = component.getLocalBounds().toFloat();
    // The observer holds a reference to the local context, so it must be removed before this
    // function returns.
    BackgroundCanvas::setFillObserverForTesting ([&context, bounds] (const juce::FillType& fill, juce::Rectangle<float> area, bool rectangle,
                                                                     const juce::Image& frameBefore)
    {
        context.fills.push_back ({ fill, area, rectangle });
        // A juce::Image is a shared handle, so without a copy the veil would be drawn into the
        // kept frame as well. If several fills match, the last one wins.
        if (rectangle && fill.isColour() && fill.colour.getARGB() == 0x40000000u && area.contains (bounds))
            context.beforeVeil = frameBefore.createCopy();
    });
    {
        juce::Graphics g (context);
        g.addTransform (juce::AffineTransform::scale (scale));
        component.paint (g);
    }
    BackgroundCanvas::setFillObserverForTesting (nullptr);
    return { image, context.fills, context.beforeVeil };
}

std::unique_ptr<juce::Component> makeStyle (int index, int width, int height)
{
    auto style = BackgroundStyles::create (static_cast<BackgroundStyle> (index), true);
    style->setSize (width, height);
    return style;
}

Theme::ThemeSeeds otherDarkTheme()
{
    auto seeds = Theme::ThemeSeeds::defaults();
    seeds.backgroundBase = juce::Colour (0xff101808);
    seeds.panelTint = juce::Colour (0xff1e5a2a);
    seeds.accentPrimary = juce::Colour (0xffff8a1e);
    seeds.accentSecondary = juce::Colour (0xff1ec8ff);
    return seeds;
}

// The names are added in index order, so a choice value is also a style index. The default of 25
// needs at least 26 names.
juce::AudioProcessorValueTreeState::ParameterLayout backgroundParameters (bool withPauseParameter, bool withStyleParameter)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    juce::StringArray names;
    for (int i = 0; i < BackgroundStyles::numStyles; ++i)
        names.add (BackgroundStyles::getDisplayName (i));
    if (withStyleParameter)
        layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "backgroundStyle", 1 }, "Background Style", names, 25));
    if (withPauseParameter)
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "bgAnimationPaused", 1 }, "Background Animation Paused", true));
    // A tree needs at least one parameter.
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "power", 1 }, "Power", true));
    return layout;
}

namespace
{
std::atomic<juce::uint32> manualMilliseconds { 1000 };
}

// Sets the time back to 1000 before installing the clock, so that no value from an earlier test is
// read.
ManualClock::ManualClock()
{
    manualMilliseconds = 1000;
    BackgroundStyleBase::setClockForTesting (&ManualClock::now);
}

ManualClock::~ManualClock() { BackgroundStyleBase::setClockForTesting (nullptr); }

void ManualClock::set (juce::uint32 milliseconds) { manualMilliseconds = milliseconds; }

juce::uint32 ManualClock::now() { return manualMilliseconds.load(); }
} // namespace background_test
