// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/OutputBuffer.h"

#include <string_view>

namespace zov::tool {

// Gathers text in one block, with room for `most` bytes beyond the spill mark, so that an item
// begun below the mark still fits.
OutputBuffer::OutputBuffer(TextFileWriter& file, std::size_t most)
    : file_(file), data_(std::make_unique_for_overwrite<char[]>(spillBytes + most)), begin_(data_.get()), at_(begin_),
      end_(begin_ + spillBytes + most)
{}

Status OutputBuffer::spill()
{
    // failed_ tests true while writes succeed. After a failure the text is dropped unwritten, so
    // room() still has space to give.
    if (failed_ && at_ > begin_) {
        const std::string_view text(begin_, static_cast<std::size_t>(at_ - begin_));
        failed_ = file_.write(std::span<const std::string_view>(&text, 1));
    }
    at_ = begin_;
    return failed_;
}

} // namespace zov::tool
