// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/Numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace zov {
namespace {

// Turns numbers into shown text and typed text into numbers. Typed values go through scanLeading,
// which keeps the decimal digits and a power of ten exactly; leadingNumber passes these to strtod,
// while leadingCurrency and leadingWholeNumber round them in roundedMagnitude, so no binary
// fraction can shift a half. In the other direction the trimmed text is made first and withSign
// adds the blank. Currency amounts are integers of ten-thousandths, written with integer
// arithmetic alone. goToAnswer does its own parsing, because it accepts only text that is a number
// from end to end.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The leading number of a text, as its sign, its digits and the power of ten
// that the last digit stands for.
struct Decimal
{
    bool negative = false;
    std::string digits; // without leading zeros
    int exponent = 0;   // value = digits x 10^exponent
};

// Stops at the first character that cannot continue the number and reports no error. Blanks are
// skipped even between digits, so "1 2.5d1" gives digits "125" with exponent 0, that is 125. Empty
// digits mean either zero or no number at all, and callers return 0 for both.
Decimal scanLeading(std::string_view text)
{
    Decimal d;
    std::size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && isBlank(text[i]))
            ++i;
    };
    skip();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        d.negative = text[i] == '-';
        ++i;
    }
    bool point = false;
    bool anyDigit = false;
    for (;; ++i) {
        skip();
        if (i >= text.size())
            break;
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            anyDigit = true;
            // A leading zero is not stored, but after the point it still lowers the exponent:
            // "0.05" becomes digits "5" with exponent -2.
            if (!(d.digits.empty() && c == '0'))
                d.digits += c;
            if (point)
                --d.exponent;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // An exponent letter counts only after a digit, and is ignored when no digits follow it, so
    // "12e" is still 12.
    if (anyDigit && i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::size_t j = i + 1;
        while (j < text.size() && isBlank(text[j]))
            ++j;
        bool expNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            expNegative = text[j] == '-';
            ++j;
        }
        long e = 0;
        bool expDigits = false;
        for (; j < text.size(); ++j) {
            if (isBlank(text[j]))
                continue;
            if (!std::isdigit(static_cast<unsigned char>(text[j])))
                break;
            expDigits = true;
            // The cap keeps a long run of exponent digits from overflowing; 100000 is already far
            // outside what the callers can represent as a finite nonzero value.
            e = std::min<long>(e * 10 + (text[j] - '0'), 100000);
        }
        if (expDigits)
            d.exponent += static_cast<int>(expNegative ? -e : e);
    }
    if (d.digits.empty())
        d.negative = false;
    return d;
}

// Writes no terminator and returns the end, so the caller must supply enough room. For 125000 with
// 4 places it writes "12", then ".5000", and cuts that back to "12.5".
inline char* writeFixedDecimal(char* out, std::int64_t scaled, int places)
{
    // Exact: the integer holds the value times 10^places.
    const bool negative = scaled < 0;
    // Negating as unsigned also works for the lowest 64-bit value, whose magnitude does not fit
    // the signed type.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    std::uint64_t unit = 1;
    for (int i = 0; i < places; ++i)
        unit *= 10;
    if (negative)
        *out++ = '-';
    out = std::to_chars(out, out + 20, magnitude / unit).ptr;
    if (std::uint64_t fraction = magnitude % unit; fraction != 0) {
        // Every decimal place from the right, then the zeros that end them dropped.
        *out++ = '.';
        char* end = out + places;
        // Running over every place, even once fraction has reached 0, fills in the zeros after the
        // point: 500 of 10000 becomes "0500".
        for (char* p = end; p > out; fraction /= 10)
            *--p = static_cast<char>('0' + fraction % 10);
        // This loop needs no bound, since a nonzero fraction guarantees a digit other than zero.
        while (end[-1] == '0')
            --end;
        out = end;
    }
    return out;
}

void appendFixedDecimal(std::string& out, std::int64_t scaled, int places)
{
    char text[48];
    out.append(text, writeFixedDecimal(text, scaled, places));
}

std::string fixedDecimal(std::int64_t scaled, int places)
{
    std::string out;
    appendFixedDecimal(out, scaled, places);
    return out;
}

std::string withSign(const std::string& trimmed)
{
    return trimmed.starts_with('-') ? trimmed : " " + trimmed;
}

} // namespace

std::string trimmedNumberText(std::int64_t value)
{
    return std::to_string(value);
}

std::string numberText(std::int64_t value)
{
    return withSign(trimmedNumberText(value));
}

std::string trimmedNumberText(double value)
{
    // Negative zero also compares equal here, so it never shows as "-0".
    if (value == 0)
        return "0";
    // Below this bound a whole double converts to the integer exactly. From 1e15 on, whole values
    // take the exponent form, such as "1E+15".
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return std::to_string(static_cast<std::int64_t>(value));
    // Fifteen significant digits, as the number is shown elsewhere.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string s = buf;
    if (s.find('e') == std::string::npos)
        return s;
    // 1.5e+20 is written 1.5E+20.
    for (char& c : s)
        c = c == 'e' ? 'E' : c;
    return s;
}

std::string numberText(double value)
{
    return withSign(trimmedNumberText(value));
}

std::string trimmedCurrencyText(std::int64_t scaled)
{
    return fixedDecimal(scaled, 4);
}

void appendTrimmedCurrencyText(std::string& out, std::int64_t scaled)
{
    appendFixedDecimal(out, scaled, 4);
}

// Gives the same text as trimmedCurrencyText without building a string; no terminator is written.
// The longest result is 21 characters: a sign, 15 whole digits, the point and 4 decimals.
char* writeTrimmedCurrencyText(char* out, std::int64_t scaled)
{
    // The export's every price: the four decimals as two pairs of digits,
    // then as many of them as end in something other than zero.
    static constexpr char pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                    "8081828384858687888990919293949596979899";
    const bool negative = scaled < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    if (negative)
        *out++ = '-';
    const std::uint64_t whole = magnitude / 10000;
    const auto fraction = static_cast<std::uint32_t>(magnitude % 10000);
    // Nearly every amount is below four billion: the narrower division is cheaper.
    out = whole <= UINT32_MAX ? std::to_chars(out, out + 10, static_cast<std::uint32_t>(whole)).ptr
                              : std::to_chars(out, out + 20, whole).ptr;
    if (fraction != 0) {
        *out++ = '.';
        // All four decimals are written before the length is chosen, so up to three characters
        // past the returned end may be overwritten. For 10500 the pairs are "05" and "00"; 500
        // divides by 100 but not by 1000, so two are kept: "1.05".
        std::memcpy(out, pairs + 2 * (fraction / 100), 2);
        std::memcpy(out + 2, pairs + 2 * (fraction % 100), 2);
        out += fraction % 1000 == 0 ? 1 : fraction % 100 == 0 ? 2 : fraction % 10 == 0 ? 3 : 4;
    }
    return out;
}

std::string currencyText(std::int64_t scaled)
{
    return withSign(trimmedCurrencyText(scaled));
}

double leadingNumber(std::string_view text)
{
    const Decimal d = scanLeading(text);
    if (d.digits.empty())
        return 0;
    // Rebuilding the number gives strtod a plain form, without the inner blanks or the "d"
    // exponent that scanLeading accepts.
    const std::string s = (d.negative ? "-" : "") + d.digits + "e" + std::to_string(d.exponent);
    return std::strtod(s.c_str(), nullptr);
}

namespace {

// The magnitude of a leading number rounded to `places` decimals, halves to
// the even neighbour, in units of 10^-places; std::nullopt beyond 19 digits.
std::optional<std::uint64_t> roundedMagnitude(const Decimal& d, int places)
{
    // The number of places the digits move left to reach the wanted unit; when negative, that many
    // digits drop off the right. "12.34565" at 4 places has shift -1: "123456" stays and "5" is
    // dropped, an exact half, so the even 123456 stands.
    const int shift = d.exponent + places;
    std::string whole = d.digits;
    std::string dropped;
    if (shift >= 0) {
        // Checked before appending, so a huge exponent is refused without building a string of
        // that length.
        if (whole.size() + static_cast<std::size_t>(shift) > 19)
            return std::nullopt;
        whole.append(static_cast<std::size_t>(shift), '0');
    } else {
        const std::size_t cut = static_cast<std::size_t>(-shift);
        if (cut >= whole.size()) {
            // The zeros keep the first dropped digit in the tenths place of the unit. At 0 places
            // "0.07" drops "07" and rounds to 0; a bare "7" would round up to 1.
            dropped = std::string(cut - whole.size(), '0') + whole;
            whole = "0";
        } else {
            dropped = whole.substr(whole.size() - cut);
            whole.erase(whole.size() - cut);
        }
    }
    if (whole.size() > 19)
        return std::nullopt;
    std::uint64_t v = 0; // at most 19 digits: it fits
    for (char c : whole)
        v = v * 10 + static_cast<unsigned>(c - '0');
    if (!dropped.empty()) {
        const bool moreThanHalf =
            dropped[0] > '5' || (dropped[0] == '5' && dropped.find_first_not_of('0', 1) != std::string::npos);
        const bool half = dropped[0] == '5' && !moreThanHalf;
        // Rounding up can reach at most 10^19, which still fits 64 unsigned bits.
        if (moreThanHalf || (half && (v % 2 == 1)))
            ++v;
    }
    return v;
}

} // namespace

// Text without a number gives 0, not std::nullopt, which is kept for amounts out of range.
std::optional<std::int64_t> leadingCurrency(std::string_view text)
{
    const Decimal d = scanLeading(text);
    if (d.digits.empty())
        return 0;
    const std::optional<std::uint64_t> v = roundedMagnitude(d, 4);
    // The negative side reaches one unit further, as in the signed type itself.
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (d.negative ? 1 : 0);
    if (!v || *v > limit)
        return std::nullopt;
    // The subtraction stays unsigned, so the lowest value is reached without signed overflow.
    return d.negative ? static_cast<std::int64_t>(0 - *v) : static_cast<std::int64_t>(*v);
}

std::optional<std::int16_t> leadingWholeNumber(std::string_view text)
{
    const Decimal d = scanLeading(text);
    if (d.digits.empty())
        return 0;
    // Rounded from the digits themselves, so that 18.5 and 18.500001 fall
    // on either side of the half as typed.
    const std::optional<std::uint64_t> v = roundedMagnitude(d, 0);
    // The limit applies after rounding: "32767.5" goes to the even 32768 and is refused, while
    // "-32768.5" goes to -32768 and is accepted.
    const std::uint64_t limit = d.negative ? 32768u : 32767u;
    if (!v || *v > limit)
        return std::nullopt;
    return static_cast<std::int16_t>(d.negative ? -static_cast<std::int32_t>(*v) : static_cast<std::int32_t>(*v));
}

double roundHalfEven(double value)
{
    return std::nearbyint(value); // the default rounding mode takes halves to even
}

// Stricter than leadingNumber: blanks are allowed only at the ends, so "1 2" is no answer here
// although leadingNumber reads it as 12.
std::optional<int> goToAnswer(std::string_view text, int count)
{
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    const std::string t(text.substr(b, e - b));
    if (t.empty())
        return std::nullopt;
    // The whole answer must be a number.
    std::size_t i = 0;
    if (t[i] == '+' || t[i] == '-')
        ++i;
    // Counts digits on both sides of the point, so "5." and ".5" have the form of a number but a
    // lone "." does not.
    std::size_t digits = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
        ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
            ++i, ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
            ++i, ++expDigits;
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    const double value = roundHalfEven(std::strtod(t.c_str(), nullptr));
    // Tested while still a double, so an infinity from "1e999" never reaches the cast. "2.5" goes
    // to item 2, "0.5" rounds to 0 and is refused, and with a count of 0 nothing passes.
    if (!(value >= 1 && value <= count))
        return std::nullopt;
    return static_cast<int>(value);
}

std::string monthDayYear(int year, int month, int day)
{
    char buf[16];
    // Month and day are padded to two digits and the year to four, which keeps ordinary dates at
    // ten characters.
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", month, day, year);
    return buf;
}

std::string recordLabel(int item, int count, LabelForm form)
{
    const char* head = form == LabelForm::Plain ? "Record #" : "Record #:";
    const char* of = form == LabelForm::ColonOf ? " Of" : " of";
    // numberText supplies the blank before each number, so the fixed parts end without one. The
    // explicit 64-bit type picks the integer overload; a plain int would be ambiguous between it
    // and double.
    return head + numberText(std::int64_t{item}) + of + numberText(std::int64_t{count});
}

} // namespace zov
