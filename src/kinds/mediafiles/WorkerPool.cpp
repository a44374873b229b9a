// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/WorkerPool.h"

#include <algorithm>

namespace zov::mediafiles {

// Shares the steps of one job out over waiting threads and the caller. run publishes the job under
// the mutex, wakes the workers and takes steps itself; a thread claims the next index under the
// lock, runs it unlocked and then counts it as finished, and run returns once that count reaches
// the total. Jobs must come one after another, since there is a single set of job fields.
WorkerPool::WorkerPool(unsigned threads)
{
    for (unsigned i = 1; i < threads; ++i)
        threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool()
{
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

unsigned WorkerPool::threadsHere(unsigned most)
{
    return std::clamp(std::thread::hardware_concurrency(), 1u, std::max(most, 1u));
}

void WorkerPool::run(std::size_t steps, const std::function<void(std::size_t)>& step)
{
    if (steps == 0)
        return;
    if (threads_.empty() || steps == 1) {
        for (std::size_t i = 0; i < steps; ++i)
            step(i);
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        step_ = &step;
        steps_ = steps;
        next_ = 0;
        finished_ = 0;
        ++job_;
    }
    wake_.notify_all();
    takeSteps();
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return finished_ == steps_; });
    // A worker that wakes only now finds no step and goes back to waiting, so the caller's
    // function is not touched after run returns.
    step_ = nullptr;
}

void WorkerPool::takeSteps()
{
    std::unique_lock lock(mutex_);
    while (step_ && next_ < steps_) {
        const std::size_t i = next_++;
        const auto* step = step_;
        lock.unlock();
        (*step)(i);
        lock.lock();
        if (++finished_ == steps_)
            done_.notify_all();
    }
}

void WorkerPool::work()
{
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || job_ != seen; });
            if (stop_)
                return;
            seen = job_;
        }
        takeSteps();
    }
}

} // namespace zov::mediafiles
