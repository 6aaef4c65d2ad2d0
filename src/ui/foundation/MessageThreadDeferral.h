#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

/** Listeners that the processor or the locale manager may call from any thread run their
    component work on the message thread: called elsewhere, they post themselves there. */
namespace MessageThreadDeferral
{
inline bool isMessageThread()
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager != nullptr && messageManager->isThisTheMessageThread();
}

/** False on the message thread, where the caller goes on. Elsewhere it posts the call, which
    runs with the component unless that is gone by then, and returns true. */
template <typename ComponentType, typename Call>
bool deferToMessageThread (ComponentType& component, Call&& call)
{
    if (isMessageThread())
        return false;

    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<ComponentType> (&component),
                                      call = std::forward<Call> (call)]() mutable
                                     {
                                         if (auto* target = safe.getComponent())
                                             call (*target);
                                     });
    return true;
}
} // namespace MessageThreadDeferral
