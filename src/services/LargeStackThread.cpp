/*
 * Starts a POSIX thread with a chosen stack size and runs the given function on it.
 */
#include "services/LargeStackThread.h"

#include <memory>

namespace
{
void* runThreadBody (void* argument)
{
    // Takes ownership, so the function is freed when the thread's work ends.
    std::unique_ptr<std::function<void()>> body (static_cast<std::function<void()>*> (argument));
    (*body)();
    return nullptr;
}
} // namespace

bool LargeStackThread::create (pthread_t& thread, std::function<void()> body, std::size_t stackBytes)
{
    auto* ownedBody = new std::function<void()> (std::move (body));

    pthread_attr_t attributes;
    if (pthread_attr_init (&attributes) != 0)
    {
        delete ownedBody;
        return false;
    }

    if (pthread_attr_setstacksize (&attributes, stackBytes) != 0)
    {
        pthread_attr_destroy (&attributes);
        delete ownedBody;
        return false;
    }

    const auto created = pthread_create (&thread, &attributes, runThreadBody, ownedBody);
    pthread_attr_destroy (&attributes);

    // Only a failed start leaves ownedBody here to delete; after a successful one the new thread
    // may already have freed it.
    if (created != 0)
    {
        delete ownedBody;
        return false;
    }

    return true;
}
