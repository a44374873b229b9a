#include "tool/Text.h"

#include "collection/Cp1252.h"
#include "managers/Numbers.h"
#include "print/StoredText.h"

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
    for (char ch : utf8) {
        const auto u = static_cast<unsigned char>(ch);
        switch (ch) {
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
        default:
            if (u < 0x20 || u == 0x7F) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04X", u);
                out += buf;
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

void appendJsonText(std::string& out, std::string_view stored)
{
    stored = withoutTrailingSpaces(stored.substr(0, stored.find('\0')));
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
