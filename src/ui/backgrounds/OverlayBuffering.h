#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** While a background animates behind the other children of its parent, keeps each of those
    children drawn from a picture of its own (juce::Component::setBufferedToImage): a tick of the
    background then composites the panels over the new frame instead of painting them again.
    Children added meanwhile join; the pictures are dropped when the animation stops or the
    background leaves its parent. Only children without a cached picture of their own are
    touched. Message thread only. */
class OverlayBuffering : private juce::ComponentListener
{
public:
    explicit OverlayBuffering (juce::Component& background);
    ~OverlayBuffering() override;

    /** Pictures on (the background animates) or off. */
    void setActive (bool shouldBeActive);
    bool isActive() const noexcept { return active; }

    /** To be called when the background's parent may have changed. */
    void parentChanged();

    /** The children currently drawn from a picture because of this. */
    int getNumBuffered() const noexcept { return buffered.size(); }

private:
    void componentChildrenChanged (juce::Component& component) override;
    void componentParentHierarchyChanged (juce::Component& component) override;
    void componentBeingDeleted (juce::Component& component) override;
    void bufferSiblings();
    void release (juce::Component& child);
    void releaseAll();
    /** Releases the children that are no longer the parent's. */
    void releaseLeavers();
    void watch (juce::Component* newParent);

    juce::Component& background;
    juce::Component::SafePointer<juce::Component> parent;
    juce::Array<juce::Component::SafePointer<juce::Component>> buffered;
    bool active = false;

    JUCE_DECLARE_NON_COPYABLE (OverlayBuffering)
};
