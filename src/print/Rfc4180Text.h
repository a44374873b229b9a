// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/StoredText.h"

#include <cstddef>
#include <string_view>

namespace zov {

// Room that rfc4180Text() takes at most: a byte becomes at most three.
constexpr std::size_t rfc4180TextRoom(std::size_t stored)
{
    return 3 * stored;
}

// A field of the CSV for programs that read a header row, without its quotes:
// the UTF-8 of the stored text, each double quote written twice. Written at
// `out`; returns its end. With `untilNul` the text ends before its first NUL,
// without the blanks before that, as the windows show it.
char* writeRfc4180Text(char* out, std::string_view text, TextEncoding encoding, bool untilNul);

} // namespace zov
