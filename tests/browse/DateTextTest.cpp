// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/DateText.h"

#include "browse/Calendar.h"

#include <gtest/gtest.h>
#include <vector>

using namespace zov::dates;

namespace {

// Passed to readDate as the year of a text that names only a day and a month, so "1/15" is
// expected as 15 January 2024 whatever the clock says.
constexpr int thisYear = 2024;
// One second as a fraction of a day, the unit of the serials here.
constexpr double second = 1.0 / 86400;

// Builds the expected serial: whole days from serialOf plus the time as a fraction of a day. For 1
// January 1980 at 10:30 that is 37800 / 86400 = 0.4375, so 29221.4375.
double at(int year, int month, int day, int hour = 0, int minute = 0, int sec = 0)
{
    const double d = serialOf(year, month, day);
    // The seconds are summed as integers and divided once, so rounding happens in a single place.
    // The results are compared with ==, and adding separate fractions for hours and minutes could
    // differ in the last bit.
    const double fraction = ((hour * 60 + minute) * 60 + sec) / 86400.0;
    // Before day zero the time grows away from zero: 29 December 1899 at 6:00 is -1 - 0.25 =
    // -1.25, not -0.75. Day zero itself takes the plus branch.
    return d < 0 ? d - fraction : d + fraction;
}

// A date and a time pattern as the round trip test uses them; the name appears only in its failure
// messages.
struct Locale
{
    const char* name;
    const char* date;
    const char* time;
};

// The patterns differ in what could break a round trip: day, month or year first, two or four
// digit years, a month name, 12 or 24 hours, and seconds present or not.
constexpr Locale locales[] = {
    {"en_US", "M/d/yy", "h:mm AP"},
    {"en_GB", "dd/MM/yyyy", "HH:mm"},
    {"de_DE", "dd.MM.yy", "HH:mm"},
    {"C", "d MMM yyyy", "HH:mm:ss"},
    {"ja_JP", "yyyy/MM/dd", "H:mm"},
    {"nl_NL", "dd-MM-yyyy", "HH:mm"},
    {"yearFirstDots", "yy. M. d.", "h:mm AP"},
};

// Checks both directions on the same rows. Day zero is 30 December 1899, and since 1900 has no
// leap day, 28 February is 60 and 1 March follows directly as 61.
TEST(DateSerial, CountsDaysFromTheEndOf1899)
{
    struct
    {
        int year, month, day;
        double serial;
    } cases[] = {
        {1899, 12, 30, 0},    {1899, 12, 29, -1},   {1900, 2, 28, 60},       {1900, 3, 1, 61},   {1980, 1, 1, 29221},
        {2000, 2, 29, 36585}, {100, 1, 1, -657434}, {9999, 12, 31, 2958465}, {1925, 1, 1, 9133}, {1600, 3, 1, -109511},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(serialOf(c.year, c.month, c.day), c.serial) << c.year << '-' << c.month << '-' << c.day;
        const CivilDate back = civilOf(c.serial);
        EXPECT_EQ(back.year, c.year) << c.serial;
        EXPECT_EQ(back.month, c.month) << c.serial;
        EXPECT_EQ(back.day, c.day) << c.serial;
    }
    // The day part is truncated toward zero.
    const CivilDate beforeDawn = civilOf(-1.25);
    // The three fields are packed into one number, year, month, day, so that one comparison covers
    // them all. Rounding -1.25 down would give -2 and so the 28th.
    EXPECT_EQ(beforeDawn.year * 10000 + beforeDawn.month * 100 + beforeDawn.day, 18991229);
    const CivilDate evening = civilOf(29221.75);
    // Rounding to the nearest day would turn this evening into 2 January.
    EXPECT_EQ(evening.year * 10000 + evening.month * 100 + evening.day, 19800101);
    const CivilDate halfPast = civilOf(-0.5);
    // Everything between -1 and 1 falls on day zero, so -0.5 is the 30th and not the 29th.
    EXPECT_EQ(halfPast.year * 10000 + halfPast.month * 100 + halfPast.day, 18991230);
}

struct ReadCase
{
    // Becomes the last part of the test's name, so it must hold only characters GoogleTest accepts
    // there and be unique within its INSTANTIATE block.
    const char* name;
    const char* text;
    const char* pattern;
    // Empty when the text must be refused.
    std::optional<double> serial;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReadCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class ReadDate : public ::testing::TestWithParam<ReadCase>
{};

TEST_P(ReadDate, Reads)
{
    const ReadCase& c = GetParam();
    const std::optional<double> got = readDate(c.text, c.pattern, thisYear);
    // Stops the test on a mismatch, so the dereference of c.serial below is reached only when both
    // values exist.
    ASSERT_EQ(got.has_value(), c.serial.has_value()) << '"' << c.text << '"';
    if (got) {
        // Exact equality on purpose: the time has to come out as the very double that at()
        // computes.
        EXPECT_EQ(*got, *c.serial) << '"' << c.text << '"';
    }
}

const std::optional<double> none;

// The pattern's order is tried first and day and month are swapped only if that gives no date:
// "2/3/80" follows the pattern, "13/1/80" is 13 January even for M/d. A first field of three or
// four digits is the year. Years 00 to 29 mean 2000 to 2029, 30 to 99 the 1900s. Two fields are a
// day and month of this year if they can be, otherwise a month and a year, taken as its first day:
// "1/32" is 1 January 1932.
INSTANTIATE_TEST_SUITE_P(
    Numeric, ReadDate,
    ::testing::Values(
        ReadCase{"usOrder", "1/1/80", "M/d/yy", 29221}, ReadCase{"blanksAround", "  1/1/80 ", "M/d/yy", 29221},
        ReadCase{"gbOrder", "13/1/80", "dd/MM/yyyy", at(1980, 1, 13)},
        ReadCase{"usSwapsWhenOnlyThatIsADate", "13/1/80", "M/d/yy", at(1980, 1, 13)},
        ReadCase{"gbSwapsWhenOnlyThatIsADate", "1/13/80", "dd/MM/yyyy", at(1980, 1, 13)},
        ReadCase{"usAmbiguousKeepsPatternOrder", "2/3/80", "M/d/yy", at(1980, 2, 3)},
        ReadCase{"gbAmbiguousKeepsPatternOrder", "2/3/80", "dd/MM/yyyy", at(1980, 3, 2)},
        ReadCase{"dots", "13.1.80", "dd.MM.yy", at(1980, 1, 13)},
        ReadCase{"dashes", "1-13-1980", "M/d/yy", at(1980, 1, 13)},
        ReadCase{"blanks", "1 13  1980", "M/d/yy", at(1980, 1, 13)},
        ReadCase{"blanksAroundSeparators", "1 / 13 / 1980", "M/d/yy", at(1980, 1, 13)},
        ReadCase{"fourDigitsFirstIsYear", "1980-01-13", "dd/MM/yyyy", at(1980, 1, 13)},
        ReadCase{"threeDigitsFirstIsYear", "100/1/2", "M/d/yy", at(100, 1, 2)},
        ReadCase{"jaOrderTwoDigitYear", "80/1/13", "yyyy/MM/dd", at(1980, 1, 13)},
        ReadCase{"year00", "1/1/00", "M/d/yy", at(2000, 1, 1)}, ReadCase{"year29", "1/1/29", "M/d/yy", at(2029, 1, 1)},
        ReadCase{"year30", "1/1/30", "M/d/yy", at(1930, 1, 1)},
        ReadCase{"oneDigitYear", "1/1/5", "M/d/yy", at(2005, 1, 1)},
        ReadCase{"fourDigitYearAsIs", "1/1/0100", "M/d/yy", at(100, 1, 1)},
        ReadCase{"lastDay", "12/31/9999", "M/d/yy", 2958465},
        ReadCase{"leap2000", "2/29/00", "M/d/yy", at(2000, 2, 29)},
        ReadCase{"trailingDotOfDottedDate", "13.1.80.", "dd.MM.yy", at(1980, 1, 13)},
        ReadCase{"koDotsAndBlanks", "80. 1. 13.", "yy. M. d.", at(1980, 1, 13)},
        ReadCase{"twoFieldsThisYear", "1/15", "M/d/yy", at(thisYear, 1, 15)},
        ReadCase{"twoFieldsSwapped", "15/1", "M/d/yy", at(thisYear, 1, 15)},
        ReadCase{"twoFieldsDayFirst", "2/3", "dd.MM.yy", at(thisYear, 3, 2)},
        ReadCase{"twoFieldsTrailingDot", "24.12.", "dd.MM.yy", at(thisYear, 12, 24)},
        ReadCase{"monthAndYear", "1/80", "M/d/yy", 29221}, ReadCase{"yearAndMonth", "80/1", "dd/MM/yyyy", 29221},
        ReadCase{"monthAndLongYear", "1-1980", "dd/MM/yyyy", 29221},
        ReadCase{"monthAndYear32", "1/32", "M/d/yy", at(1932, 1, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// A month name settles which field is the month, so several rows pair a text with a pattern of
// another order. With one number beside the name, 15 is a day of this year while 1980 is a year,
// whose day is then the first.
INSTANTIATE_TEST_SUITE_P(MonthNames, ReadDate,
                         ::testing::Values(ReadCase{"monthDayCommaYear", "January 1, 1980", "dd/MM/yyyy", 29221},
                                           ReadCase{"shortMonthDayYear", "Jan 1 1980", "dd/MM/yyyy", 29221},
                                           ReadCase{"dayMonthYear", "1 January 1980", "M/d/yy", 29221},
                                           ReadCase{"dashedShortYear", "1-Jan-80", "M/d/yy", 29221},
                                           ReadCase{"dayShortMonthYear", "1 Jan 1980", "M/d/yy", 29221},
                                           ReadCase{"monthYear", "Jan 1980", "M/d/yy", 29221},
                                           ReadCase{"anyCase", "jAnUaRy 1, 1980", "M/d/yy", 29221},
                                           ReadCase{"sept", "Sept 3 1980", "M/d/yy", at(1980, 9, 3)},
                                           ReadCase{"sep", "3-sep-80", "M/d/yy", at(1980, 9, 3)},
                                           ReadCase{"abbreviationWithDot", "Dec. 25, 1980", "M/d/yy", at(1980, 12, 25)},
                                           ReadCase{"monthDayThisYear", "Jan 15", "M/d/yy", at(thisYear, 1, 15)},
                                           ReadCase{"dayMonthThisYear", "15 Jan", "M/d/yy", at(thisYear, 1, 15)},
                                           ReadCase{"yearMonthDay", "1980 Jan 13", "M/d/yy", at(1980, 1, 13)},
                                           ReadCase{"leapDayByName", "29 Feb 2000", "M/d/yy", at(2000, 2, 29)}),
                         [](const auto& info) { return std::string(info.param.name); });

// With a marker, 12 AM is hour 0 and 12 PM hour 12. A time alone lands on day zero: 10:30 is 630 /
// 1440 = 0.4375. Before day zero the fraction is subtracted, so 18:00 on day -657434 gives
// -657434.75.
INSTANTIATE_TEST_SUITE_P(Times, ReadDate,
                         ::testing::Values(ReadCase{"hoursMinutes", "1/1/80 10:30", "M/d/yy", at(1980, 1, 1, 10, 30)},
                                           ReadCase{"seconds", "1/1/80 22:05:07", "M/d/yy", at(1980, 1, 1, 22, 5, 7)},
                                           ReadCase{"pm", "1/1/80 10:30:15 PM", "M/d/yy", at(1980, 1, 1, 22, 30, 15)},
                                           ReadCase{"amWithoutBlank", "1/1/80 6:00am", "M/d/yy", at(1980, 1, 1, 6)},
                                           ReadCase{"letterP", "1/1/80 6:00 p", "M/d/yy", at(1980, 1, 1, 18)},
                                           ReadCase{"twelveAmIsMidnight", "1/1/80 12:00 AM", "M/d/yy", 29221},
                                           ReadCase{"twelvePmIsNoon", "1/1/80 12:00 PM", "M/d/yy", 29221.5},
                                           ReadCase{"afterMonthName", "Jan 1, 1980 10:30", "M/d/yy",
                                                    at(1980, 1, 1, 10, 30)},
                                           ReadCase{"timeAlone", "10:30", "M/d/yy", 0.4375},
                                           ReadCase{"timeAloneSeconds", " 0:00:01 ", "M/d/yy", second},
                                           ReadCase{"beforeDayZero", "12/29/1899 6:00", "M/d/yy", -1.25},
                                           ReadCase{"longBeforeDayZero", "1/1/100 18:00", "M/d/yy", -657434.75}),
                         [](const auto& info) { return std::string(info.param.name); });

// Swapping must not rescue an impossible date: "2/30/80" has no valid reading either way. A final
// dot is accepted after a dotted date but refused after slashes. With AM or PM the hour must be 1
// to 12, so both 13:00 PM and 0:30 AM fail, and a bad date is not saved by a good time after it.
INSTANTIATE_TEST_SUITE_P(
    NotADate, ReadDate,
    ::testing::Values(
        ReadCase{"empty", "", "M/d/yy", none}, ReadCase{"blanksOnly", "   ", "M/d/yy", none},
        ReadCase{"letters", "abc", "M/d/yy", none}, ReadCase{"oneNumber", "5", "M/d/yy", none},
        ReadCase{"fourFields", "1/2/3/4", "M/d/yy", none}, ReadCase{"trailingLetters", "1/1/80x", "M/d/yy", none},
        ReadCase{"trailingWord", "1/1/80 x", "M/d/yy", none}, ReadCase{"trailingSlash", "1/1/80/", "M/d/yy", none},
        ReadCase{"trailingDotAfterSlashes", "1/1/80.", "M/d/yy", none},
        ReadCase{"leadingSlash", "/1/1/80", "M/d/yy", none}, ReadCase{"doubleSlash", "1//1/80", "M/d/yy", none},
        ReadCase{"commas", "1,1,80", "M/d/yy", none}, ReadCase{"february30", "2/30/80", "M/d/yy", none},
        ReadCase{"month0", "0/1/80", "M/d/yy", none}, ReadCase{"month13BothWays", "13/13/80", "M/d/yy", none},
        ReadCase{"year10000", "1/1/10000", "M/d/yy", none}, ReadCase{"year99", "1/1/099", "M/d/yy", none},
        ReadCase{"not1900Leap", "2/29/1900", "M/d/yy", none}, ReadCase{"twoYears", "32/80", "M/d/yy", none},
        ReadCase{"monthYearNoMonth", "13/80", "M/d/yy", none}, ReadCase{"threeDigitDay", "1/001/80", "M/d/yy", none},
        ReadCase{"notAMonth", "Foo 1 1980", "M/d/yy", none}, ReadCase{"monthPrefix", "Janu 1 1980", "M/d/yy", none},
        ReadCase{"twoMonthNames", "1 Jan Feb", "M/d/yy", none}, ReadCase{"day32", "Jan 32 1980", "M/d/yy", none},
        ReadCase{"monthNameAlone", "January", "M/d/yy", none}, ReadCase{"glued", "1Jan1980", "M/d/yy", none},
        ReadCase{"hour24", "1/1/80 24:00", "M/d/yy", none}, ReadCase{"minute60", "1/1/80 10:60", "M/d/yy", none},
        ReadCase{"thirteenPm", "1/1/80 13:00 PM", "M/d/yy", none}, ReadCase{"zeroAm", "1/1/80 0:30 AM", "M/d/yy", none},
        ReadCase{"badMarker", "1/1/80 10:30 XM", "M/d/yy", none}, ReadCase{"hourOnly", "1/1/80 10:", "M/d/yy", none},
        ReadCase{"timeFirst", "10:30 1/1/80", "M/d/yy", none}, ReadCase{"timeGlued", "1/1/80T10:30", "M/d/yy", none},
        ReadCase{"badDateGoodTime", "2/30/80 10:30", "M/d/yy", none},
        ReadCase{"notWindows1252Letter", "1 J\xE9n 1980", "M/d/yy", none}),
    [](const auto& info) { return std::string(info.param.name); });

struct TextCase
{
    const char* name;
    double serial;
    const char* date;
    const char* time;
    // The expected bytes, one per character as in Windows-1252, whereas the patterns are UTF-8:
    // the middle dot goes in as C2 B7 and comes out as B7 alone.
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.serial << " as " << c.date << ' ' << c.time;
}

// The instantiated suites are called Dates/DateText and Times/DateText, so the plain
// TEST(DateText, ...) below does not clash with this fixture.
class DateText : public ::testing::TestWithParam<TextCase>
{};

TEST_P(DateText, Writes)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(dateText(c.serial, c.date, c.time), c.text);
}

// A yy pattern writes two digits only for 1930 to 2029, the years that read back the same; 1925
// becomes "1/1/1925" and the year 100 "1/1/0100". A pattern without a year falls back to
// year-month-day, since the date would otherwise be lost. A serial without a fraction gets no
// time. The middle dot literal is split because a hex escape swallows following hex digits, so
// "\xB71" would be a single escape.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateText,
    ::testing::Values(TextCase{"us", 29221, "M/d/yy", "h:mm AP", "1/1/80"},
                      TextCase{"usYearBefore1930", at(1925, 1, 1), "M/d/yy", "h:mm AP", "1/1/1925"},
                      TextCase{"usYear1929", at(1929, 12, 31), "M/d/yy", "h:mm AP", "12/31/1929"},
                      TextCase{"usYear1930", at(1930, 1, 1), "M/d/yy", "h:mm AP", "1/1/30"},
                      TextCase{"usYear2029", at(2029, 12, 31), "M/d/yy", "h:mm AP", "12/31/29"},
                      TextCase{"usYear2030", at(2030, 1, 1), "M/d/yy", "h:mm AP", "1/1/2030"},
                      TextCase{"usYear100", at(100, 1, 1), "M/d/yy", "h:mm AP", "1/1/0100"},
                      TextCase{"gb", at(1980, 1, 13), "dd/MM/yyyy", "HH:mm", "13/01/1980"},
                      TextCase{"de", at(1980, 1, 13), "dd.MM.yy", "HH:mm", "13.01.80"},
                      TextCase{"c", at(1980, 1, 13), "d MMM yyyy", "HH:mm:ss", "13 Jan 1980"},
                      TextCase{"ja", at(100, 1, 13), "yyyy/MM/dd", "H:mm", "0100/01/13"},
                      TextCase{"weekdayAndMonthNames", 29221, "dddd, MMMM d, yyyy", "", "Tuesday, January 1, 1980"},
                      TextCase{"shortNames", at(1899, 12, 29), "ddd d MMM yy", "", "Fri 29 Dec 1899"},
                      TextCase{"quotedText", 29221, "d 'de' MMMM 'de' yyyy", "", "1 de January de 1980"},
                      TextCase{"quotes", 29221, "'It''s' d/M/''yy", "", "It's 1/1/'80"},
                      TextCase{"unclosedQuote", 29221, "d/M/yy 'dmy", "", "1/1/80 dmy"},
                      TextCase{"loneYIsLiteral", 29221, "y d/M/yyyyy", "", "y 1/1/1980y"},
                      TextCase{"windows1252Literal", 29221, "d\xC2\xB7M\xC2\xB7yyyy", "",
                               "1\xB7"
                               "1\xB7"
                               "1980"},
                      TextCase{"nonBreakingSpace", 29221, "d\xC2\xA0MMM\xE2\x80\xAFyyyy", "", "1 Jan 1980"},
                      TextCase{"patternWithoutYear", 29221, "d MMMM", "", "1980-01-01"}),
    [](const auto& info) { return std::string(info.param.name); });

// Seconds missing from the pattern are added when they aren't zero, and a pattern lacking minutes
// is replaced by hours and minutes, so no part of the time is dropped. Rounding to the second
// comes before the split into day and time: 86399.6 seconds become 86400, which is 0:00 on the
// next day.
INSTANTIATE_TEST_SUITE_P(
    Times, DateText,
    ::testing::Values(
        TextCase{"usMorning", at(1980, 1, 1, 10, 30), "M/d/yy", "h:mm AP", "1/1/80 10:30 AM"},
        TextCase{"usNoon", 29221.5, "M/d/yy", "h:mm AP", "1/1/80 12:00 PM"},
        TextCase{"usSecondsAdded", at(1980, 1, 1, 0, 0, 15), "M/d/yy", "h:mm AP", "1/1/80 12:00:15 AM"},
        TextCase{"gbSecondsAdded", at(1980, 1, 1, 22, 5, 7), "dd/MM/yyyy", "HH:mm", "01/01/1980 22:05:07"},
        TextCase{"cSecondsNotDoubled", at(1980, 1, 1, 22, 5, 7), "d MMM yyyy", "HH:mm:ss", "1 Jan 1980 22:05:07"},
        TextCase{"cNoSecondsStillWritten", at(1980, 1, 1, 22, 5), "d MMM yyyy", "HH:mm:ss", "1 Jan 1980 22:05:00"},
        TextCase{"twelveHourPadded", at(1980, 1, 1, 13, 5, 9), "M/d/yy", "hh:mm:ss ap", "1/1/80 01:05:09 pm"},
        TextCase{"shortMarker", at(1980, 1, 1, 13, 5), "M/d/yy", "h:mm a", "1/1/80 1:05 pm"},
        TextCase{"hWithoutMarkerIs24Hour", at(1980, 1, 1, 13, 5), "M/d/yy", "h:mm", "1/1/80 13:05"},
        TextCase{"narrowSpaceBeforeMarker", at(1980, 1, 1, 10, 30), "M/d/yy",
                 "h:mm\xE2\x80\xAF"
                 "AP",
                 "1/1/80 10:30 AM"},
        TextCase{"beforeDayZero", -1.25, "M/d/yy", "h:mm AP", "12/29/1899 6:00 AM"},
        TextCase{"roundsToTheNearestSecond", 29221 + 0.6 * second, "M/d/yy", "H:mm", "1/1/80 0:00:01"},
        TextCase{"roundsIntoNextDay", 29221 + 86399.6 * second, "M/d/yy", "H:mm", "1/2/80 0:00"},
        TextCase{"timePatternWithoutMinutes", at(1980, 1, 1, 9, 5), "M/d/yy", "H 'h'", "1/1/80 09:05"}),
    [](const auto& info) { return std::string(info.param.name); });

// Writing an item back must never change its date, in any of the locales.
TEST(DateText, ReadsBackAsTheSameSerial)
{
    std::vector<double> days;
    // Whole numbers of this size are exact in a double, so the step adds no error. It yields
    // 212,700 days over the whole range.
    for (double d = serialOf(100, 1, 1); d <= serialOf(9999, 12, 31); d += 17)
        days.push_back(d);
    // Century years with and without a leap day, ordinary leap years, and the last leap year and
    // last year of the range.
    for (int y : {100, 104, 400, 1600, 1900, 1904, 2000, 9996, 9999}) {
        days.push_back(serialOf(y, 2, 28));
        // The day before 1 March is the 29th in a leap year; otherwise it repeats the 28th, which
        // then gets a different time of day below.
        days.push_back(serialOf(y, 3, 1) - 1);
    }
    // The days around zero, where the sign of the fraction changes, and both edges of the two
    // digit year window.
    for (double d : {-1.0, 0.0, 1.0, serialOf(1929, 12, 31), serialOf(1930, 1, 1), serialOf(2029, 12, 31),
                     serialOf(2030, 1, 1), serialOf(9999, 12, 31)})
        days.push_back(d);

    for (const Locale& locale : locales) {
        for (std::size_t i = 0; i < days.size(); ++i) {
            const double day = days[i];
            // Times of whole seconds, midnight excepted, spread over the day.
            const double seconds = static_cast<double>(i * 7919 % 86399 + 1);
            // Each day is tested at midnight and with a time, added away from zero as in at(). The
            // seconds run from 1 to 86399, so they can't spill into the next day: index 0 gives 1
            // second, index 1 gives 7920, which is 2:12:00.
            for (double serial : {day, day < 0 ? day - seconds / 86400 : day + seconds / 86400}) {
                const std::string text = dateText(serial, locale.date, locale.time);
                // Only the date pattern is passed, so the reader has to recognise each locale's
                // time form by itself.
                const std::optional<double> back = readDate(text, locale.date, thisYear);
                // The ASSERT forms end the test at the first failure, which guards the dereference
                // below and avoids a flood of messages from the many combinations.
                ASSERT_TRUE(back) << locale.name << " \"" << text << '"';
                ASSERT_EQ(*back, serial) << locale.name << " \"" << text << '"';
            }
        }
    }
}

// The quick civil date agrees with the general one on every day it is
// meant for, the ends of the years 1 and 9999 and every leap day among them.
TEST(CalendarTest, QuickCivilDateAgreesOverFourDigitYears)
{
    // The day numbers come from the calendar and go straight back into it, so the test doesn't
    // depend on which day it counts from.
    const long long first = calendar::daysFromCivil(1, 1, 1), last = calendar::daysFromCivil(9999, 12, 31);
    for (long long z = first; z <= last; ++z) {
        const CivilDate quick = calendar::civilFromDaysInRange(z), general = calendar::civilFromDays(z);
        // One assertion per day over some 3.65 million days; the message gives the day number and
        // the quick result, and the first mismatch ends the loop.
        ASSERT_TRUE(quick.year == general.year && quick.month == general.month && quick.day == general.day)
            << z << ": " << quick.year << '-' << quick.month << '-' << quick.day;
    }
}

} // namespace
