// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zov::mediafiles {

// A few threads that share out the steps of one job at a time, the calling
// thread among them: the Load reads the files it adds this way, since
// reading a file's tags costs the processor more than reading its bytes.
class WorkerPool
{
public:
    // `threads` in all, the caller's included; with one, every job runs on the caller's alone.
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs step(0) to step(steps - 1), each once, and returns when all have
    // run. A step must not throw.
    void run(std::size_t steps, const std::function<void(std::size_t)>& step);

    // The threads worth having on this machine, up to `most`.
    static unsigned threadsHere(unsigned most);

private:
    void work();
    void takeSteps();

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(std::size_t)>* step_ = nullptr;
    std::size_t steps_ = 0;
    std::size_t next_ = 0;     // the next step to hand out
    std::size_t finished_ = 0; // steps run
    unsigned job_ = 0;         // counts the jobs, so that a worker takes each once
    bool stop_ = false;
};

} // namespace zov::mediafiles
