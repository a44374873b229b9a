// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The number rules every manager window shares: how a number is written,
// how one is read out of a text box, the Go To answer, the record label.
namespace zov {

// Number text: decimal, "." as the point, no thousands separator, no trailing
// zeros, a leading blank when not negative ("12.5" is " 12.5", -3 is "-3").
std::string numberText(std::int64_t value);
std::string numberText(double value);
// The same for a Currency value (amount x 10 000): 125000 is " 12.5".
std::string currencyText(std::int64_t scaled);
// Trimmed number text: the same without the leading blank.
std::string trimmedNumberText(std::int64_t value);
std::string trimmedNumberText(double value);
std::string trimmedCurrencyText(std::int64_t scaled);
// trimmedCurrencyText() appended to `out`, for the many values of a whole collection.
void appendTrimmedCurrencyText(std::string& out, std::int64_t scaled);
// The same written at `out`, which has room for currencyTextRoom characters; returns its end.
inline constexpr std::size_t currencyTextRoom = 24;
char* writeTrimmedCurrencyText(char* out, std::int64_t scaled);

// The numeric value a text begins with: blanks are ignored, then an optional
// sign, digits with at most one ".", and an optional exponent; 0 when the
// text begins with no number ("12,50" gives 12, "abc" gives 0).
double leadingNumber(std::string_view text);

// The same as a Currency value, rounded to four decimals with halves to the
// even neighbour; std::nullopt when it is too large for Currency.
std::optional<std::int64_t> leadingCurrency(std::string_view text);

// The same as a whole 16-bit number (the software kind's prices): rounded
// with halves to the even neighbour, std::nullopt when it falls outside
// -32768 to 32767 ("18.5" gives 18, "19.99" gives 20).
std::optional<std::int16_t> leadingWholeNumber(std::string_view text);

// Rounds to a whole number, halves to the even neighbour.
double roundHalfEven(double value);

// The Go To answer: the whole text must be a number; rounded with halves to
// even, it must lie from 1 to count. std::nullopt otherwise.
std::optional<int> goToAnswer(std::string_view text, int count);

// Today's date as ten characters month-day-year: 03-05-1999.
std::string monthDayYear(int year, int month, int day);

// The record label of a manager window, item 3 of 10, in its three forms.
enum class LabelForm
{
    ColonOf, // "Record #: 3 Of 10" (music)
    Plain,   // "Record # 3 of 10" (video, software, comics, books)
    Colon,   // "Record #: 3 of 10" (the media-file kinds)
};
std::string recordLabel(int item, int count, LabelForm form = LabelForm::ColonOf);

} // namespace zov
