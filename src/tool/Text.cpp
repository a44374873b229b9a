// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/Text.h"

#include "browse/Numbers.h"
#include "collection/Cp1252.h"
#include "print/StoredText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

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

void appendJsonString(std::string& out, std::string_view utf8)
{
    out += '"';
    // Runs that need no escape go in whole: a description is 20 000 characters.
    std::size_t run = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto u = static_cast<unsigned char>(utf8[i]);
        if (u >= 0x20 && u != '"' && u != '\\' && u != 0x7F)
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

std::string currencyNumber(std::int64_t scaled)
{
    return trimmedCurrencyText(scaled);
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
