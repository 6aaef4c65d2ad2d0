#include "ui/editor/ChildWindowHelper.h"

#include <vector>

namespace ChildWindowHelper
{
namespace
{
    struct Attachment
    {
        juce::Component::SafePointer<juce::TopLevelWindow> window;
        juce::Component::SafePointer<juce::Component> parentTop;
    };

    std::vector<Attachment>& attachments()
    {
        static std::vector<Attachment> list;
        return list;
    }

    juce::Component* topLevelOf (juce::Component* component)
    {
        return component != nullptr ? component->getTopLevelComponent() : nullptr;
    }
} // namespace

juce::WeakReference<juce::Component>& pluginEditorRef()
{
    static juce::WeakReference<juce::Component> ref;
    return ref;
}

void orderWindowAboveParent (juce::TopLevelWindow* window, juce::Component* parent)
{
    if (window == nullptr)
        return;

    auto* top = topLevelOf (parent);
    if (top == nullptr || top->getPeer() == nullptr)
        top = topLevelOf (pluginEditorRef().get());
    if (top == nullptr)
        return;

    window->setAlwaysOnTop (true);
    window->toFront (false);
    attachments().push_back ({ window, top });
}

void detachChildWindowsForParent (juce::Component* parent)
{
    auto* top = topLevelOf (parent);
    auto& list = attachments();
    for (auto it = list.begin(); it != list.end();)
    {
        if (it->window == nullptr || it->parentTop == nullptr || it->parentTop.getComponent() == top)
        {
            if (it->window != nullptr)
                it->window->setAlwaysOnTop (false);
            it = list.erase (it);
        }
        else
        {
            ++it;
        }
    }
}
} // namespace ChildWindowHelper
