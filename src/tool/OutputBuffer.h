// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Status.h"
#include "print/TextFileWriter.h"

#include <cstddef>
#include <memory>

namespace zov::tool {

// Text made in place for the exports of a whole collection: a value asks for
// the room it can take at most and is written straight into it, without a
// string of its own; a megabyte at a time goes to the file, from here.
class OutputBuffer
{
public:
    // `most`: the largest room asked for at once.
    OutputBuffer(TextFileWriter& file, std::size_t most);

    // Where `n` (at most `most`) more bytes may be written; done() takes the
    // end of what was.
    char* room(std::size_t n)
    {
        if (static_cast<std::size_t>(end_ - at_) < n)
            spill();
        return at_;
    }
    void done(char* end) { at_ = end; }
    // After an item: writes out what is gathered once it is enough. The
    // first failure sticks.
    Status filled() { return at_ - begin_ >= static_cast<std::ptrdiff_t>(spillBytes) ? spill() : Status(failed_); }
    // Writes out all that is gathered; the file is still to be committed.
    Status finish() { return spill(); }

private:
    static constexpr std::size_t spillBytes = 1u << 20;
    Status spill();

    TextFileWriter& file_;
    std::unique_ptr<char[]> data_;
    char* begin_;
    char* at_;
    char* end_;
    Status failed_;
};

} // namespace zov::tool
