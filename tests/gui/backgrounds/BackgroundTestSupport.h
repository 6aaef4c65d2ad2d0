#pragma once

#include "support/ScopedThemeSeeds.h"
#include "support/UiTestHarness.h"

#include "ui/backgrounds/BackgroundStyles.h"
#include "ui/foundation/ThemeManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace background_test
{
/** A software renderer that notes every fill it is asked for (the fill, the area in the
    caller's coordinates before the context's transform, and whether it was a rectangle), and
    keeps a copy of the image as it was just before the last fill of the whole area with the
    veil colour. */
class RecordingContext : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    struct Fill
    {
        juce::FillType fill;
        juce::Rectangle<float> area;
        bool rectangle = false;
    };

    RecordingContext (juce::Image& target, juce::Rectangle<int> logicalBounds)
        : juce::LowLevelGraphicsSoftwareRenderer (target), image (target), bounds (logicalBounds)
    {
    }

    void setFill (const juce::FillType& fill) override
    {
        current = fill;
        juce::LowLevelGraphicsSoftwareRenderer::setFill (fill);
    }

    void fillRect (const juce::Rectangle<int>& r, bool replace) override
    {
        note (r.toFloat(), true);
        juce::LowLevelGraphicsSoftwareRenderer::fillRect (r, replace);
    }

    void fillRect (const juce::Rectangle<float>& r) override
    {
        note (r, true);
        juce::LowLevelGraphicsSoftwareRenderer::fillRect (r);
    }

    void fillRectList (const juce::RectangleList<float>& list) override
    {
        note (list.getBounds(), true);
        juce::LowLevelGraphicsSoftwareRenderer::fillRectList (list);
    }

    void fillPath (const juce::Path& path, const juce::AffineTransform& transform) override
    {
        note (path.getBoundsTransformed (transform), false);
        juce::LowLevelGraphicsSoftwareRenderer::fillPath (path, transform);
    }

    std::vector<Fill> fills;
    juce::Image beforeVeil;

private:
    void note (juce::Rectangle<float> area, bool rectangle)
    {
        // Areas arrive in the caller's coordinates: the context applies its transform itself.
        fills.push_back ({ current, area, rectangle });

        if (rectangle && current.isColour() && current.colour.getARGB() == 0x40000000u && area.contains (bounds.toFloat()))
            beforeVeil = image.createCopy();
    }

    juce::Image& image;
    juce::Rectangle<int> bounds;
    juce::FillType current;
};

/** Paints the component's own paint() through a recording context at a scale. */
struct RecordedFrame
{
    juce::Image image;
    std::vector<RecordingContext::Fill> fills;
    juce::Image beforeVeil;
};
RecordedFrame recordPaint (juce::Component& component, float scale = 1.0f);

/** A style made static with its size set; the phase stays 0 unless the test sets it. */
std::unique_ptr<juce::Component> makeStyle (int index, int width, int height);

using mendora::test::ui::ScopedSeeds;

/** A theme far from the default one: warm, dark, with two clearly other accents. */
Theme::ThemeSeeds otherDarkTheme();

/** The two parameters a background container follows, as the product defines them. */
juce::AudioProcessorValueTreeState::ParameterLayout backgroundParameters (bool withPauseParameter = true,
                                                                          bool withStyleParameter = true);

/** A message-thread clock the tests set by hand. */
struct ManualClock
{
    ManualClock();
    ~ManualClock();
    static void set (juce::uint32 milliseconds);
    static juce::uint32 now();
};
} // namespace background_test
