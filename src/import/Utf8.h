// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zov::imports::utf8 {

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool valid(std::string_view bytes);
// The code point at `i`, which moves past it; U+FFFD for a byte that starts none.
char32_t next(std::string_view text, std::size_t& i);
void append(std::string& out, char32_t cp);

} // namespace zov::imports::utf8
