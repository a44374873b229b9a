// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/Output.h"

#include "collection/FileErrors.h"

#include <cerrno>
#include <unistd.h>

namespace zov::tool {

// Writes the buffer out, going on after short writes and EINTR. failed_ tests true until the first
// error; from then on text is dropped unwritten and that same error is returned each time.
Status Output::flush()
{
    std::size_t done = 0;
    while (failed_ && done < buffer_.size()) {
        const ssize_t put = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            failed_ = fileFailure("write", name_, put < 0 ? errno : ENOSPC);
        else
            done += static_cast<std::size_t>(put);
    }
    buffer_.clear();
    return failed_;
}

} // namespace zov::tool
