// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Files.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tooltest {

// What a run of the built zovaria-tool left behind.
struct Run
{
    int status = -1; // the exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs zovaria-tool with `arguments` in the folder `cwd`. The environment is
// the test's, with the locale variables and TMPDIR taken out, then those of
// `environment` set (an empty value removes the variable). A `memoryLimit`
// other than 0 holds the process's data, the heap and every private mapping,
// to that many bytes (RLIMIT_DATA).
Run runTool(const std::vector<std::string>& arguments, const std::string& cwd,
            const std::map<std::string, std::string>& environment = {}, std::size_t memoryLimit = 0);

// A run started and not yet waited for, so that two can run at once.
class Started
{
public:
    Started(const std::vector<std::string>& arguments, const std::string& cwd,
            const std::map<std::string, std::string>& environment = {}, std::size_t memoryLimit = 0);
    ~Started();
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;
    int pid() const { return pid_; }
    // Waits for its end.
    Run finish();

private:
    test::TempDir capture_;
    int pid_ = -1;
};

// The working directory changed for the time of a scope, for the windows'
// print spool, which lives there.
class InFolder
{
public:
    explicit InFolder(const std::string& folder);
    ~InFolder();
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::string previous_;
};

} // namespace tooltest
