#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

/** Runs jobs on threads of their own and can wait until all of them have ended, threads
    included. A thread goes on running this module's code after its job returns (the thread
    function's own return path, the job's captures); a plug-in that is unloaded before that is
    over crashes the host. Only a join says that a thread is gone, so the wait joins them.
    Any thread, except that the set must outlive the jobs it runs unless it is destroyed on one
    of its own threads. */
class WorkerThreadSet
{
public:
    WorkerThreadSet() = default;

    /** Joins every thread; the calling thread, when it is one of the set's, is let go. */
    ~WorkerThreadSet()
    {
        std::list<Worker> all;
        {
            const std::lock_guard<std::mutex> scope (lock);
            all.swap (workers);
        }

        for (auto& worker : all)
        {
            if (! worker.thread.joinable())
                continue;
            if (worker.thread.get_id() == std::this_thread::get_id())
                worker.thread.detach();
            else
                worker.thread.join();
        }
    }

    /** Starts the job on a new thread, joining threads whose jobs have ended first. False when
        no thread could be started (the job does not run). */
    bool launch (std::function<void()> job)
    {
        std::list<Worker> ended;
        bool started = true;
        {
            const std::lock_guard<std::mutex> scope (lock);
            for (auto it = workers.begin(); it != workers.end();)
            {
                const auto next = std::next (it);
                if (it->finished)
                    ended.splice (ended.end(), workers, it);
                it = next;
            }

            auto& worker = workers.emplace_back();
            try
            {
                worker.thread = std::thread ([this, &worker, job = std::move (job)]
                {
                    job();
                    {
                        const std::lock_guard<std::mutex> inner (lock);
                        worker.finished = true;
                        --running;
                    }
                    jobsDone.notify_all();
                });
                ++running;
            }
            catch (const std::system_error&)
            {
                workers.pop_back();
                started = false;
            }
        }

        for (auto& worker : ended)
            worker.thread.join();
        return started;
    }

    /** Waits at most the time-out for every job to return, then joins all threads. True when
        none is left; false (nothing joined) when a job is still running at the time-out. */
    bool waitForAll (int timeoutMs)
    {
        std::list<Worker> all;
        {
            std::unique_lock<std::mutex> scope (lock);
            if (! jobsDone.wait_for (scope, std::chrono::milliseconds (timeoutMs), [this] { return running == 0; }))
                return false;
            all.swap (workers);
        }

        for (auto& worker : all)
            if (worker.thread.joinable())
                worker.thread.join();
        return true;
    }

    /** Jobs that have not yet returned. */
    int runningJobs() const
    {
        const std::lock_guard<std::mutex> scope (lock);
        return running;
    }

private:
    struct Worker
    {
        std::thread thread;
        bool finished = false;
    };

    mutable std::mutex lock;
    std::condition_variable jobsDone;
    std::list<Worker> workers; // a list: each thread keeps a reference to its own entry
    int running = 0;

    WorkerThreadSet (const WorkerThreadSet&) = delete;
    WorkerThreadSet& operator= (const WorkerThreadSet&) = delete;
};
