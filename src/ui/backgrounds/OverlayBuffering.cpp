/*
 * Switches image buffering on for the background's siblings and follows them through component
 * listeners on the parent and on each buffered child. Activation and parent changes fill the list,
 * and the listener callbacks keep it in step as children come, go or die. The list holds only
 * children whose buffering was switched on here, so releasing it leaves other cached components
 * alone.
 */
#include "ui/backgrounds/OverlayBuffering.h"

OverlayBuffering::OverlayBuffering (juce::Component& backgroundComponent) : background (backgroundComponent) {}

OverlayBuffering::~OverlayBuffering()
{
    releaseAll();
    watch (nullptr);
}

void OverlayBuffering::setActive (bool shouldBeActive)
{
    if (active == shouldBeActive)
        return;

    active = shouldBeActive;
    // Switching off keeps the listener on the parent; child changes then buffer nothing until the
    // next activation.
    if (active)
        parentChanged();
    else
        releaseAll();
}

void OverlayBuffering::parentChanged()
{
    if (parent.getComponent() != background.getParentComponent())
    {
        releaseAll();
        watch (nullptr);
    }

    if (active)
    {
        watch (background.getParentComponent());
        bufferSiblings();
    }
}

void OverlayBuffering::watch (juce::Component* newParent)
{
    if (parent.getComponent() == newParent)
        return;

    if (auto* old = parent.getComponent())
        old->removeComponentListener (this);
    parent = newParent;
    if (newParent != nullptr)
        newParent->addComponentListener (this);
}

void OverlayBuffering::bufferSiblings()
{
    auto* owner = parent.getComponent();
    if (owner == nullptr)
        return;

    for (auto* child : owner->getChildren())
    {
        // A child buffered earlier has a cached image too, so repeated calls neither list it twice
        // nor add a second listener.
        if (child == &background || child->getCachedComponentImage() != nullptr)
            continue;

        child->setBufferedToImage (true);
        child->addComponentListener (this);
        buffered.add (child);
    }
}

void OverlayBuffering::release (juce::Component& child)
{
    child.removeComponentListener (this);
    child.setBufferedToImage (false);
}

void OverlayBuffering::releaseAll()
{
    for (auto& child : buffered)
        if (auto* component = child.getComponent())
            release (*component);
    buffered.clear();
}

void OverlayBuffering::releaseLeavers()
{
    // A child that left the parent is drawn as it was before.
    for (int i = buffered.size(); --i >= 0;)
    {
        auto* child = buffered.getReference (i).getComponent();
        if (child != nullptr && child->getParentComponent() == parent.getComponent())
            continue;
        if (child != nullptr)
            release (*child);
        buffered.remove (i);
    }
}

void OverlayBuffering::componentChildrenChanged (juce::Component& component)
{
    if (&component != parent.getComponent())
        return;

    releaseLeavers();
    if (active)
        bufferSiblings();
}

void OverlayBuffering::componentParentHierarchyChanged (juce::Component& component)
{
    // When the parent itself moves, its children report a change as well, but they are still its
    // children and so stay buffered.
    if (&component != &background && &component != parent.getComponent())
        releaseLeavers();
}

void OverlayBuffering::componentBeingDeleted (juce::Component& component)
{
    if (&component == parent.getComponent())
    {
        // The listeners must come off before the list is cleared, as nothing else here records
        // which children have one.
        for (auto& child : buffered)
            if (auto* c = child.getComponent())
                c->removeComponentListener (this);
        buffered.clear();
        parent = nullptr;
        return;
    }

    buffered.removeIf ([&component] (const auto& child) { return child.getComponent() == &component; });
}
