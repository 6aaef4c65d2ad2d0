#pragma once

#include "processor/ZaroLimiterProcessor.h"
#include "support/ProcessorDouble.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/foundation/LocaleManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace mendora::test::analysers
{
/** A processor double carrying the product's whole parameter tree. */
inline std::unique_ptr<ui::ProcessorDouble> makeMainTree()
{
    return std::make_unique<ui::ProcessorDouble> (ZAROLimiterAudioProcessor::createParameterLayout());
}

/** Sets a choice parameter to an item index as a host would. */
inline void setChoice (ui::ProcessorDouble& processor, const juce::String& id, int index)
{
    auto* parameter = processor.state.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) index));
}

/** Whether any pixel of the image is not fully transparent. */
inline bool paintsAnything (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return true;
    return false;
}

/** Sum of red, green and blue of a pixel: a rough brightness. */
inline int brightness (const juce::Image& image, int x, int y)
{
    const auto c = ui::pixelAt (image, x, y);
    return (int) c.getRed() + (int) c.getGreen() + (int) c.getBlue();
}

/** A processor with its parameter tree, and a parent component for panels that only work
    while they are inside one. */
struct ProcessorAndParent
{
    ProcessorAndParent()
    {
        // As the editor does before any panel shows a text.
        LocaleManager::getInstance().initialize ("en");
        parent.setSize (1200, 800);
    }

    ZAROLimiterAudioProcessor& processor() { return *ownedProcessor; }
    juce::AudioProcessorValueTreeState& tree() { return ownedProcessor->getValueTreeState(); }

    /** Sets a parameter from its real value, as a host would. */
    void setParameter (const juce::String& id, float value)
    {
        if (auto* parameter = tree().getParameter (id))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    std::unique_ptr<ZAROLimiterAudioProcessor> ownedProcessor = std::make_unique<ZAROLimiterAudioProcessor>();
    juce::Component parent;
};

/** Writes frames into one of the processor's meter rings as its audio thread would: the
    meter ring or the waveform ring, the same level on both channels, gains of 1. */
template <typename Ring>
void writeFrames (Ring& ring, int count, float inputLevel, float outputLevel)
{
    typename Ring::Values v;
    v.inputLeft = v.inputRight = inputLevel;
    v.outputLeft = v.outputRight = outputLevel;
    v.gainA = v.gainB = 1.0f;
    for (int i = 0; i < count; ++i)
        ring.write (v);
}

/** Number of pixels whose colour is close to the given one. */
inline int countPixelsNear (const juce::Image& image, juce::Colour colour, int tolerance, juce::Rectangle<int> area = {})
{
    if (area.isEmpty())
        area = image.getBounds();
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (ui::coloursClose (ui::pixelAt (image, x, y), colour, tolerance))
                ++count;
    return count;
}

/** Number of pixels with any ink (alpha above the threshold) in the area. */
inline int countInk (const juce::Image& image, juce::Rectangle<int> area, int alphaThreshold = 20)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (ui::pixelAt (image, x, y).getAlpha() > alphaThreshold)
                ++count;
    return count;
}

/** A half-disc display at 400 x 200 (plot centre (200, 170), radius 160) in a test window,
    under two paint counters: one over the upright spoke, where mono pairs draw, and one over
    the given spot at the half disc's left end, which they leave alone. */
struct HalfDiscRepaintWatch
{
    HalfDiscRepaintWatch (juce::Component& display, juce::Rectangle<int> leftEndSpot)
        : window (holding (display), 400, 220)
    {
        display.setBounds (0, 0, 400, 200);
        overSpoke.setBounds (195, 60, 10, 20);
        overLeftEnd.setBounds (leftEndSpot);
    }

    ui::PaintCounter overSpoke, overLeftEnd;

private:
    juce::Component& holding (juce::Component& display)
    {
        root.addAndMakeVisible (display);
        root.addAndMakeVisible (overSpoke);
        root.addAndMakeVisible (overLeftEnd);
        return root;
    }

    juce::Component root;
    ui::TestWindow window;
};
} // namespace mendora::test::analysers
