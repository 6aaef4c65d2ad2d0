#pragma once

#if defined(__APPLE__)
 #include <dispatch/dispatch.h>
#else
 #include <semaphore.h>
#endif

/** Lets the audio thread wake a sleeping worker without a lock: signal() is a semaphore post,
    which never blocks and never allocates; wait() sleeps until a signal. Signals count, so one
    given before the worker sleeps wakes its next wait at once. */
class WorkerWakeSignal
{
public:
    WorkerWakeSignal();
    ~WorkerWakeSignal();

    void signal() noexcept;
    void wait() noexcept;

private:
#if defined(__APPLE__)
    dispatch_semaphore_t semaphore;
#else
    sem_t semaphore;
#endif

    WorkerWakeSignal (const WorkerWakeSignal&) = delete;
    WorkerWakeSignal& operator= (const WorkerWakeSignal&) = delete;
};
