#pragma once

#include "processor/ZaroLimiterProcessor.h"
#include "support/ProcessorDouble.h"
#include "support/UiTestHarness.h"

#include <juce_gui_basics/juce_gui_basics.h>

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
} // namespace mendora::test::analysers
