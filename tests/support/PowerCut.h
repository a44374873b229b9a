// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/SysCalls.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace test {

// The files of a folder tree: path relative to its root, and bytes.
using FileSet = std::map<std::string, std::vector<std::uint8_t>>;

// While it lives, records every call through the file layer that changes a
// file under `root`; afterwards it gives the states that a power cut after
// any of those calls could leave on the disk. Writes reach the disk in 4 KiB
// blocks, each block on its own and in any order, holding the writes made to
// it up to the moment it was written out, unless the file was synced since;
// a name made, changed or removed counts only once its folder was synced,
// else it may or may not have happened.
class PowerCut
{
public:
    explicit PowerCut(std::string root);
    ~PowerCut();
    PowerCut(const PowerCut&) = delete;
    PowerCut& operator=(const PowerCut&) = delete;

    // Ends the recording.
    void stop();
    // The number of recorded calls that change something.
    int calls() const { return static_cast<int>(log_.size()); }
    // The distinct states a power cut right after the first `k` calls could
    // leave: every combination of what had not been synced where there are at
    // most `bound`, else a spread of them (none, all, each block or name
    // alone, all but each one, and a fixed sample of `bound`).
    std::vector<FileSet> statesAfter(int k, std::size_t bound = 64) const;
    // What the calls described, in a line each, for a failure's message.
    std::string describe(int k) const;

    static FileSet read(const std::string& root);
    // Replaces what `root` holds by `files`.
    static void write(const std::string& root, const FileSet& files);

private:
    struct Call
    {
        zov::sys::Op op;
        int fd = -1;
        std::string path;
        std::string to;
        int how = 0;
        bool folder = false;
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
        std::vector<std::uint8_t> bytes;
    };
    void record(const zov::sys::Call& call);
    std::string relative(const char* path) const;

    std::string root_;
    FileSet start_;
    std::vector<Call> log_;
    mutable std::mutex lock_;
    bool stopped_ = false;
};

// Leaves in `root` what a power cut in the middle of `write` could leave of
// the file `name` there: a journal beside it, and the file neither as it was
// nor as the write makes it. False when the write leaves no such state.
bool leaveTorn(const std::string& root, const std::string& name, const std::function<void()>& write);

} // namespace test
