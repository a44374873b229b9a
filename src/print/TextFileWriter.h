// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Status.h"

#include <span>
#include <string>
#include <string_view>

namespace zov {

// Writes a text file that is created anew, in large buffered writes. The text
// goes into a temporary file beside it that takes the name only once it is
// complete, so a failure leaves an earlier file of that name as it was and no
// half-written one behind. A name that stands for something other than a
// plain file (a device, a pipe) is written directly; a symbolic link, as the
// file it names.
class TextFileWriter
{
public:
    TextFileWriter() = default;
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    Status create(const std::string& path);
    // Writes straight to a descriptor that is open already (the standard
    // output), named `name` in messages; commit() leaves it open.
    Status attach(int fd, const std::string& name);
    // The first failure sticks: later writes and commit() report it again.
    Status write(std::string_view text)
    {
        buffer_ += text;
        return buffer_.size() >= flushBytes ? flush() : Status(failed_);
    }
    // Room for `n` more bytes at the end of the text, for the caller to fill
    // in place; filled() then writes the text out once enough is gathered.
    char* extend(std::size_t n)
    {
        const std::size_t at = buffer_.size();
        buffer_.resize(at + n);
        return buffer_.data() + at;
    }
    // The text gathered and not yet written, for a caller to append to in
    // place when it cannot tell its length beforehand; then filled().
    std::string& gathered() { return buffer_; }
    Status filled() { return buffer_.size() >= flushBytes ? flush() : Status(failed_); }
    // Many pieces at once, written straight from where they are.
    Status write(std::span<const std::string_view> pieces);
    // Writes what is buffered and puts the file in place.
    Status commit();
    // Drops the file being written; the name keeps what it had.
    void abandon();

    const std::string& path() const { return path_; }

private:
    static constexpr std::size_t flushBytes = 1u << 20;
    Status flush();

    int fd_ = -1;
    bool direct_ = false;
    bool borrowed_ = false; // the descriptor is the caller's
    std::string path_;
    std::string target_; // the file path_ names, links followed
    std::string temp_;
    std::string buffer_;
    Status failed_;
};

} // namespace zov
