#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>

/** Starts a joinable POSIX thread with a stack of a chosen size, for work (the correction
    filter design) whose temporaries outgrow a default thread stack. */
struct LargeStackThread
{
    /** Starts `body` on a new joinable thread with a `stackBytes` stack and stores its handle in
        `thread`. Returns false, with no thread started, when the system refuses the attributes
        or the thread; the caller then must not join. */
    static bool create (pthread_t& thread, std::function<void()> body, std::size_t stackBytes);
};
