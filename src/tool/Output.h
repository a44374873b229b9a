// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Status.h"

#include <string>
#include <string_view>
#include <utility>

namespace zov::tool {

// Text for a descriptor the tool was given (its standard output or error),
// gathered and written in large pieces. The first failure sticks and is
// reported by flush().
class Output
{
public:
    Output(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    ~Output() { (void)flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void write(std::string_view text)
    {
        buffer_ += text;
        if (buffer_.size() >= flushBytes)
            (void)flush();
    }
    void line(std::string_view text)
    {
        buffer_ += text;
        buffer_ += '\n';
        if (buffer_.size() >= flushBytes)
            (void)flush();
    }
    Status flush();

    int fd() const { return fd_; }
    const std::string& name() const { return name_; }

private:
    static constexpr std::size_t flushBytes = 1u << 16;
    int fd_;
    std::string name_;
    std::string buffer_;
    Status failed_;
};

} // namespace zov::tool
