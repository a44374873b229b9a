// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zov::cp1252 {

// Stored text is Windows-1252, one byte a character. These convert between
// that and UTF-8; a character that Windows-1252 cannot hold becomes '?'.
std::string fromUtf8(std::string_view utf8);
std::string toUtf8(std::string_view bytes);
// The UTF-8 of one Windows-1252 character, from a table made once: for the
// writers that convert a whole collection.
std::string_view utf8Of(std::uint8_t byte);
// The same, counting in `unheld` the characters that became '?' (a byte that
// is no UTF-8 counts as one).
std::string fromUtf8(std::string_view utf8, std::size_t& unheld);

// Text of no stated encoding (a tag, a track name) as UTF-8: kept where it
// is UTF-8 already, else read as Windows-1252.
std::string guessedToUtf8(std::string_view bytes);

// Whether Windows-1252 holds the character.
bool holds(char32_t cp);

// Upper case of one Windows-1252 character, as the system's ANSI upper-casing
// does it: ASCII letters, the accented Latin-1 letters and the four letters
// of the 0x80 row that have capitals.
std::uint8_t upper(std::uint8_t c);
// upper() of every byte, for the scans that upper-case whole fields.
const std::array<std::uint8_t, 256>& upperTable();

// What each byte folds to for matching (lower case, accents dropped,
// ligatures spelled out); empty where it stays itself.
const std::array<std::string_view, 256>& foldTable();

} // namespace zov::cp1252
