// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/StoredText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Stored text made fit for a terminal or a JSON file.
namespace zov::tool {

// Stored text as UTF-8, with control characters (NUL among them) written
// as \xNN.
std::string printable(std::string_view stored, TextEncoding encoding);

// A JSON string in quotes: the stored text up to its first NUL, as the
// windows show it, without trailing blanks, in UTF-8. A byte of a UTF-8
// field that starts no character is its Windows-1252 character.
void appendJsonText(std::string& out, std::string_view stored, TextEncoding encoding);
// The same written at `out`, which has jsonTextRoom() of the stored size;
// returns its end. An escape is six bytes for one.
constexpr std::size_t jsonTextRoom(std::size_t stored)
{
    return 2 + 6 * stored;
}
char* writeJsonText(char* out, std::string_view stored, TextEncoding encoding);
// A JSON string of UTF-8 text as it is.
void appendJsonString(std::string& out, std::string_view utf8);

// The shortest text that reads back as the same double; "null" for one that
// JSON cannot hold (not a number, infinite).
std::string jsonDouble(double value);
// The same written at `out`, which has room for jsonDoubleRoom characters.
inline constexpr std::size_t jsonDoubleRoom = 32;
char* writeJsonDouble(char* out, double value);

} // namespace zov::tool
