// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolProcess.h"

#include "support/Files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// Runs the built tool as a child process and collects what it leaves behind. Started spawns it
// with a filtered copy of this process's environment and both output streams sent to files in its
// own temporary folder. finish waits for the child, then turns its exit status and those files
// into a Run. runTool does both steps at once, and InFolder moves the working directory of the
// test process itself.
extern char** environ;

namespace tooltest {

Started::Started(const std::vector<std::string>& arguments, const std::string& cwd,
                 const std::map<std::string, std::string>& environment, std::size_t memoryLimit)
{
    const std::string outPath = capture_.file("out"), errPath = capture_.file("err");

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name == "TMPDIR" || name == "LANG" || name.starts_with("LC_") || environment.contains(name))
            continue;
        env.push_back(entry);
    }
    for (const auto& [name, value] : environment) {
        if (!value.empty())
            env.push_back(name + "=" + value);
    }
    std::vector<char*> envp;
    // The pointers lead into the strings of env, so env must not grow or change from here until
    // the spawn.
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    std::vector<std::string> args = {ZOVARIA_TOOL};
    // prlimit sets the limit on itself and then becomes the tool, so pid_ and the exit status are
    // still the tool's.
    if (memoryLimit > 0)
        args = {"/usr/bin/prlimit", "--data=" + std::to_string(memoryLimit), "--", ZOVARIA_TOOL};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Actions run in order, so the output files are opened before the folder changes.
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself; errno is not the place to look.
    if (spawned != 0)
        throw std::runtime_error(std::string("cannot run zovaria-tool: ") + std::strerror(spawned));
    pid_ = pid;
}

Started::~Started()
{
    // Reaps a child nobody waited for, while capture_ still exists.
    if (pid_ > 0)
        (void)finish();
}

Run Started::finish()
{
    int wstatus = 0;
    while (::waitpid(pid_, &wstatus, 0) < 0 && errno == EINTR) {
    }
    // Marks the child as reaped, so the destructor does not wait again. Call finish only once:
    // waitpid takes -1 as any child.
    pid_ = -1;
    Run r;
    r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    r.out = test::readText(capture_.file("out"));
    r.err = test::readText(capture_.file("err"));
    return r;
}

Run runTool(const std::vector<std::string>& arguments, const std::string& cwd,
            const std::map<std::string, std::string>& environment, std::size_t memoryLimit)
{
    return Started(arguments, cwd, environment, memoryLimit).finish();
}

InFolder::InFolder(const std::string& folder) : previous_(std::filesystem::current_path().string())
{
    std::filesystem::current_path(folder);
}

InFolder::~InFolder()
{
    std::filesystem::current_path(previous_);
}

} // namespace tooltest
