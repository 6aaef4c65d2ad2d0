#include "ui/presets/DialogOverlayLayer.h"

#include "ui/constants/TemplateConstantsV2.h"

DialogOverlayLayer::DialogOverlayLayer()
{
    setOpaque (false);
    setInterceptsMouseClicks (false, false);
}

void DialogOverlayLayer::childrenChanged()
{
    const bool holdsDialog = getNumChildComponents() > 0;
    setInterceptsMouseClicks (holdsDialog, holdsDialog);
    repaint();
}

void DialogOverlayLayer::paint (juce::Graphics& g)
{
    // A dialog smaller than the page would otherwise hide some cells of a row and leave the
    // rest in full view; the whole page goes behind one even veil instead.
    if (getNumChildComponents() > 0)
        g.fillAll (TemplateConstantsV2::EssentialsNotice::SCRIM);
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
