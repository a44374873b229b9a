// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/DatePattern.h"

#include "collection/Cp1252.h"

#include <algorithm>

namespace zov::dates::pattern {
namespace {

// Takes date and time patterns apart into field and literal tokens. A pattern first has its
// special blanks replaced and is turned into Windows-1252, so that the tokenizer can go byte by
// byte. The field order is then worked out from the tokens and remembered per thread for the last
// pattern asked about.
std::string patternBytes(std::string_view utf8)
{
    // Narrow and non-breaking spaces, which some locales put before AM/PM,
    // are written as a plain blank.
    std::string plain;
    plain.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Near the end substr() returns a shorter piece, which cannot match. The loop's own step
        // skips the third byte.
        if (utf8.substr(i, 3) == "\xE2\x80\xAF") {
            plain += ' ';
            i += 2;
        } else if (utf8.substr(i, 2) == "\xC2\xA0") {
            plain += ' ';
            i += 1;
        } else {
            plain += utf8[i];
        }
    }
    return cp1252::fromUtf8(plain);
}

} // namespace

// Literal tokens have letter 0 and do not count. A maxCount of 2 for 'd' tells the day number from
// weekday names.
bool has(const std::vector<Token>& tokens, std::string_view letters, int maxCount)
{
    return std::any_of(tokens.begin(), tokens.end(), [&](const Token& t) {
        return t.letter && letters.find(t.letter) != std::string_view::npos && t.count <= maxCount;
    });
}

std::vector<Token> tokenize(std::string_view utf8Pattern)
{
    const std::string p = patternBytes(utf8Pattern);
    std::vector<Token> tokens;
    // Neighbouring literal characters gather in one token; a field token in between starts a new
    // one.
    auto literal = [&](char c) {
        if (tokens.empty() || tokens.back().letter)
            tokens.emplace_back();
        tokens.back().literal += c;
    };
    std::size_t i = 0;
    while (i < p.size()) {
        const char c = p[i];
        if (c == '\'') {
            // A doubled quote stands for one quote, outside quoted text as well as inside: "h
            // 'o''clock'" gives the field h and the literal " o'clock".
            if (i + 1 < p.size() && p[i + 1] == '\'') {
                literal('\'');
                i += 2;
                continue;
            }
            // Quoted text runs to the next lone quote, or to the end.
            for (++i; i < p.size(); ++i) {
                if (p[i] != '\'') {
                    literal(p[i]);
                } else if (i + 1 < p.size() && p[i + 1] == '\'') {
                    literal('\'');
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            continue;
        }
        if (c == 'a' || c == 'A') {
            const bool pair = i + 1 < p.size() && (p[i + 1] == 'p' || p[i + 1] == 'P');
            // Lower case needs every letter written to be lower case: "ap" gives am/pm, "aP" gives
            // AM/PM.
            Token t{'a', pair ? 2 : 1, {}, c == 'a' && (!pair || p[i + 1] == 'p')};
            tokens.push_back(t);
            i += pair ? 2 : 1;
            continue;
        }
        std::size_t longest = 0;
        if (c == 'd' || c == 'M' || c == 'y')
            longest = 4;
        else if (c == 'h' || c == 'H' || c == 'm' || c == 's')
            longest = 2;
        if (!longest) {
            literal(c);
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < p.size() && p[i + run] == c)
            ++run;
        // The rest of a longer run is read as a new field: "ddddd" becomes dddd and d.
        run = std::min(run, longest);
        if (c == 'y') {
            // Only yy and yyyy are years; a lone y is literal.
            run = run >= 4 ? 4 : run >= 2 ? 2 : 0;
            // "yyy" gives the field yy, and its last y comes round again as a run of one and turns
            // literal.
            if (!run) {
                literal(c);
                ++i;
                continue;
            }
        }
        Token t;
        t.letter = c;
        t.count = static_cast<int>(run);
        tokens.push_back(t);
        i += run;
    }
    return tokens;
}

std::array<char, 3> fieldOrder(std::string_view pattern)
{
    // A sort or a search asks with the same pattern for every item it reads.
    thread_local std::string lastPattern;
    thread_local std::array<char, 3> lastOrder{};
    thread_local bool known = false;
    // Without `known`, an empty first pattern would match the empty initial lastPattern and return
    // an order never worked out.
    if (known && pattern == lastPattern)
        return lastOrder;
    const std::vector<Token> tokens = tokenize(pattern);
    std::array<char, 3> order = {'M', 'd', 'y'};
    // Values from 1000 up mean "not found yet": the first occurrence of a field wins, and absent
    // fields sort last in the order month, day, year.
    std::array<std::size_t, 3> position = {1000, 1001, 1002};
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        for (std::size_t f = 0; f < 3; ++f) {
            // ddd and dddd are weekday names.
            if (t.letter == order[f] && !(t.letter == 'd' && t.count > 2) && position[f] >= 1000)
                position[f] = i;
        }
    }
    std::array<std::size_t, 3> index = {0, 1, 2};
    // For "d/M/yy" the positions are M 2, d 0 and y 4, which gives d, M, y.
    std::sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) { return position[a] < position[b]; });
    lastPattern.assign(pattern);
    lastOrder = {order[index[0]], order[index[1]], order[index[2]]};
    known = true;
    return lastOrder;
}

} // namespace zov::dates::pattern
