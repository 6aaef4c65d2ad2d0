/*
 * Gives each window repaint a new WindowRenderer, owned by the caller, with the picture, origin
 * and clip passed on as they came.
 */
#include "ui/foundation/WindowRendererLookAndFeel.h"

#include "ui/foundation/WindowRenderer.h"

std::unique_ptr<juce::LowLevelGraphicsContext> WindowRendererLookAndFeel::createGraphicsContext (const juce::Image& imageToRenderOn, juce::Point<int> origin,
                                                                                                 const juce::RectangleList<int>& initialClip)
{
    return std::make_unique<WindowRenderer> (imageToRenderOn, origin, initialClip);
}
