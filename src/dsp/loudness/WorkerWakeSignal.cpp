/*
 * Wraps a counting semaphore that starts at zero, from libdispatch on Apple systems and POSIX
 * elsewhere, so each signal lets one wait through.
 */
#include "dsp/loudness/WorkerWakeSignal.h"

#include <cerrno>

#if defined(__APPLE__)
WorkerWakeSignal::WorkerWakeSignal() : semaphore (dispatch_semaphore_create (0)) {}
WorkerWakeSignal::~WorkerWakeSignal() { dispatch_release (semaphore); }
void WorkerWakeSignal::signal() noexcept { dispatch_semaphore_signal (semaphore); }
void WorkerWakeSignal::wait() noexcept { dispatch_semaphore_wait (semaphore, DISPATCH_TIME_FOREVER); }
#else
WorkerWakeSignal::WorkerWakeSignal() { sem_init (&semaphore, 0, 0); }
// No thread may still be waiting here, as destroying a semaphore in use is undefined.
WorkerWakeSignal::~WorkerWakeSignal() { sem_destroy (&semaphore); }
void WorkerWakeSignal::signal() noexcept { sem_post (&semaphore); }

void WorkerWakeSignal::wait() noexcept
{
    // A signal handler can interrupt the wait; only a post ends it.
    while (sem_wait (&semaphore) != 0 && errno == EINTR)
    {
    }
}
#endif
