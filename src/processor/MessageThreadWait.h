#pragma once

#include <juce_events/juce_events.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

/** Bounded waits for the message thread, for a thread that must not wait for it without end: a
    host may destroy a processor on a thread of its own while its message thread waits for that
    thread. A juce::Thread that is asked to exit stops waiting at once. */
class MessageThreadWait
{
public:
    /** Tries to lock the message manager for at most the time-out. */
    static bool lockWithin (juce::MessageManager::Lock& lock, int timeoutMs)
    {
        std::mutex watchLock;
        std::condition_variable watchWake;
        bool settled = false;

        // tryEnter waits until the message thread answers or the lock is aborted: a watcher
        // aborts it at the deadline.
        std::thread watcher ([&, caller = juce::Thread::getCurrentThread()]
        {
            std::unique_lock<std::mutex> scope (watchLock);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
            while (! settled)
            {
                if (std::chrono::steady_clock::now() >= deadline || shouldGiveUp (caller))
                {
                    lock.abort();
                    return;
                }
                watchWake.wait_for (scope, pollInterval);
            }
        });

        const auto gained = lock.tryEnter();
        {
            const std::lock_guard<std::mutex> scope (watchLock);
            settled = true;
        }
        watchWake.notify_all();
        watcher.join();
        return gained;
    }

    /** Things handed to the message thread, which takes them over when it runs the posted call
        in time; otherwise the waiting thread takes them back. */
    template <typename Things>
    class HandOff
    {
    public:
        explicit HandOff (Things thingsToHand) : things (std::move (thingsToHand)) {}

        /** Message thread: the things, unless the handing thread took them back; call markDone
            once finished with them. */
        std::optional<Things> take()
        {
            const std::lock_guard<std::mutex> scope (lock);
            if (stage != Stage::waiting)
                return std::nullopt;
            stage = Stage::taken;
            return std::move (things);
        }

        void markDone()
        {
            {
                const std::lock_guard<std::mutex> scope (lock);
                stage = Stage::done;
            }
            changed.notify_all();
        }

        /** Handing thread: waits at most the time-out for the message thread to take the things
            over, and then, without bound, for it to finish with them (it is running then).
            Returns the things, taken back, when it did not come in time. */
        std::optional<Things> waitForTakeOver (int timeoutMs)
        {
            const auto caller = juce::Thread::getCurrentThread();
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
            std::unique_lock<std::mutex> scope (lock);

            while (stage == Stage::waiting)
            {
                if (std::chrono::steady_clock::now() >= deadline || shouldGiveUp (caller))
                {
                    stage = Stage::revoked;
                    return std::move (things);
                }
                changed.wait_for (scope, pollInterval);
            }

            changed.wait (scope, [this] { return stage == Stage::done; });
            return std::nullopt;
        }

        /** Handing thread: takes the things back at once (nothing could be posted). */
        std::optional<Things> revoke() { return waitForTakeOver (0); }

    private:
        enum class Stage
        {
            waiting,
            taken,
            done,
            revoked
        };

        std::mutex lock;
        std::condition_variable changed;
        Stage stage = Stage::waiting;
        Things things;
    };

private:
    static constexpr std::chrono::milliseconds pollInterval { 10 };

    static bool shouldGiveUp (juce::Thread* caller) { return caller != nullptr && caller->threadShouldExit(); }
};
