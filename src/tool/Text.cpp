// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/Text.h"

#include "collection/Cp1252.h"
#include "print/StoredText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace zov::tool {

std::string printable(std::string_view stored)
{
    std::string out;
    for (char ch : cp1252::toUtf8(stored)) {
        const auto u = static_cast<unsigned char>(ch);
        if (u < 0x20 || u == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", u);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out;
}

namespace {

bool needsEscape(unsigned char u)
{
    return u < 0x20 || u == '"' || u == '\\' || u == 0x7F;
}

// Whether any of eight bytes needs an escape. A byte from 0x80 (UTF-8) never
// does; a borrow can only spread from a byte that does, so the answer is exact.
bool anyNeedsEscape(std::uint64_t word)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    auto anyZero = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
    const std::uint64_t below = (word - ones * 0x20) & ~word & highs;
    return (below | anyZero(word ^ (ones * '"')) | anyZero(word ^ (ones * '\\')) | anyZero(word ^ (ones * 0x7F))) != 0;
}

} // namespace

void appendJsonString(std::string& out, std::string_view utf8)
{
    out += '"';
    // Runs that need no escape go in whole, found eight bytes at a time: a
    // description is 20 000 characters, and a collection's export millions.
    std::size_t run = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        while (i + 8 <= utf8.size()) {
            std::uint64_t word;
            std::memcpy(&word, utf8.data() + i, 8);
            if (anyNeedsEscape(word))
                break;
            i += 8;
        }
        if (i >= utf8.size())
            break;
        const auto u = static_cast<unsigned char>(utf8[i]);
        if (!needsEscape(u))
            continue;
        out.append(utf8, run, i - run);
        run = i + 1;
        switch (u) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default: {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", u);
            out += buf;
        }
        }
    }
    out.append(utf8, run, utf8.size() - run);
    out += '"';
}

void appendJsonText(std::string& out, std::string_view stored)
{
    stored = withoutTrailingSpaces(stored.substr(0, stored.find('\0')));
    const bool ascii =
        std::all_of(stored.begin(), stored.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        appendJsonString(out, stored);
    else
        appendJsonString(out, cp1252::toUtf8(stored));
}

std::string jsonDouble(double value)
{
    if (!std::isfinite(value))
        return "null";
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

} // namespace zov::tool
