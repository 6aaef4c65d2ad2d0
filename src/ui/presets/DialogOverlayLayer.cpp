#include "ui/presets/DialogOverlayLayer.h"

DialogOverlayLayer::DialogOverlayLayer()
{
    setOpaque (false);
    setInterceptsMouseClicks (false, false);
}

void DialogOverlayLayer::childrenChanged()
{
    const bool holdsDialog = getNumChildComponents() > 0;
    setInterceptsMouseClicks (holdsDialog, holdsDialog);
}

bool DialogOverlayLayer::hitTest (int x, int y)
{
    if (getNumChildComponents() == 0)
        return false;

    auto* control = passThrough.getComponent();
    return control == nullptr || ! control->isShowing()
           || ! getLocalArea (control, control->getLocalBounds()).contains (x, y);
}

void DialogOverlayLayer::centreChild (juce::Component& child) const
{
    const int w = juce::jmax (0, juce::jmin (getWidth() - 32, child.getWidth()));
    const int h = juce::jmax (0, juce::jmin (getHeight() - 32, child.getHeight()));
    child.setBounds ((getWidth() - w) / 2, (getHeight() - h) / 2, w, h);
}

void DialogOverlayLayer::resized()
{
    for (auto* child : getChildren())
        centreChild (*child);
}
