// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/OtherWriter.h"

#include "collection/WriteLock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace test {

OtherWriter::OtherWriter(const std::string& path)
{
    // Started in the body, not in the initializer list: the lambda uses held_ and done_, which are
    // declared after thread_ and must exist first.
    thread_ = std::thread([this, path] {
        const zov::WriteLock lock(path);
        held_.set_value(static_cast<bool>(lock));
        while (!done_)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // Waits until the thread has tried the lock, so a test can rely on the outcome once
    // construction returns.
    EXPECT_TRUE(held_.get_future().get()) << "the other writer could not lock " << path;
}

OtherWriter::~OtherWriter()
{
    // Must precede the join, or the thread would loop for ever.
    done_ = true;
    thread_.join();
}

bool lockedElsewhere(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A flock lock belongs to one opening of the file, so this fresh one also conflicts with a
    // flock held by this same process. Failures other than EWOULDBLOCK count as not locked.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

bool processEnded(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The state follows the command name, which is in parentheses.
    const std::size_t close = line.rfind(')');
    // The name may itself hold parentheses, hence the search for the last one. In "123 (sh) Z 1"
    // it is at 7 and the state at 9. A process that is gone leaves the line empty, which also
    // counts as ended.
    return close == std::string::npos || close + 2 >= line.size() || line[close + 2] == 'Z';
}

} // namespace test
