// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/CollectionSummary.h"
#include "browse/DateText.h"
#include "browse/Numbers.h"
#include "browse/SummaryLines.h"
#include "tool/Commands.h"
#include "tool/Text.h"

#include <ctime>

namespace zov::tool {
namespace {

using Summary = CollectionSummary;

// Sums up a collection and prints the figures as text lines or as one line of JSON.
// summarizeCollection opens the file, settles the settings, has summarize fill a Summary with
// today's serial at hand, and passes the result to writeText or json. Both only format what the
// Summary holds, and both need the collection's encoding to turn its stored texts into output. The
// JSON is built in a single string, with appendArray placing the brackets and commas of its lists.
double todaySerial()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 5 March 2024 is held as 124, 2, 5 and passed
    // on as 2024, 3, 5.
    return dates::serialOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// The path goes out as it was given, while the summary lines pass through printable with the
// collection's encoding.
void writeText(Output& out, const Collection& c, const Summary& s)
{
    out.line(c.path + ": " + std::string(c.kind->name) + " collection");
    for (const std::string& line : summaryLines(s))
        out.line(printable(line, c.encoding));
}

// The callback gets only the item and must append to the same `out` itself, as the lambdas in json
// do by reference. A comma goes before each item but the first, and an empty vector gives [].
template <typename T, typename Each> void appendArray(std::string& out, const std::vector<T>& items, Each each)
{
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i)
            out += ',';
        each(items[i]);
    }
    out += ']';
}

// Captions, entries, values and labels are in the collection's encoding and go through
// appendJsonText with it; the path and the kind's name take appendJsonString. The line end is left
// to the caller.
std::string json(const Collection& c, const Summary& s)
{
    std::string out = "{\"file\":";
    appendJsonString(out, c.path);
    out += ",\"kind\":";
    appendJsonString(out, c.kind->name);
    out += ",\"items\":" + std::to_string(s.live) + ",\"deleted\":" + std::to_string(s.deleted);
    // Where loans or money is not set, the members are left out rather than given as zero, so a
    // reader has to allow for their absence.
    if (s.loans)
        out += ",\"onLoan\":" + std::to_string(s.onLoan) + ",\"overdue\":" + std::to_string(s.overdue);
    if (s.money)
        out += ",\"paid\":" + trimmedCurrencyText(s.paid) + ",\"worth\":" + trimmedCurrencyText(s.worth) +
               ",\"difference\":" + trimmedCurrencyText(s.gain());
    out += ",\"dates\":";
    appendArray(out, s.dates, [&](const Summary::DateFigures& d) {
        out += "{\"field\":";
        appendJsonText(out, d.caption, c.encoding);
        out += ",\"readable\":" + std::to_string(d.readable) + ",\"unreadable\":" + std::to_string(d.unreadable);
        // Without a readable date there is no oldest or newest to give, so both members are
        // missing then.
        if (d.readable)
            out += ",\"oldest\":\"" + isoDate(d.oldest) + "\",\"newest\":\"" + isoDate(d.newest) + "\"";
        out += ",\"years\":{";
        // The years are an object, not an array, so appendArray does not fit and the commas are
        // placed here. Member names must be strings in JSON, hence the quoted year:
        // {"1998":4,"2001":2}.
        bool first = true;
        for (const auto& [year, count] : d.perYear) {
            out += (first ? "\"" : ",\"") + std::to_string(year) + "\":" + std::to_string(count);
            first = false;
        }
        out += "}}";
    });
    out += ",\"lists\":";
    appendArray(out, s.lists, [&](const Summary::ListFigures& l) {
        out += "{\"field\":";
        appendJsonText(out, l.caption, c.encoding);
        out += ",\"entries\":";
        appendArray(out, l.entries, [&](const Summary::Entry& e) {
            out += "{\"entry\":";
            appendJsonText(out, e.name, c.encoding);
            out += ",\"count\":" + std::to_string(e.count);
            // An entry's worth follows the same flag as the totals above, so the two appear or are
            // missing together.
            if (s.money)
                out += ",\"worth\":" + trimmedCurrencyText(e.worth);
            out += '}';
        });
        out += ",\"none\":" + std::to_string(l.none) + ",\"unreadable\":" + std::to_string(l.unreadable) + '}';
    });
    out += ",\"frequent\":";
    appendArray(out, s.frequent, [&](const Summary::FrequentFigures& f) {
        out += "{\"field\":";
        appendJsonText(out, f.caption, c.encoding);
        out += ",\"distinct\":" + std::to_string(f.distinct) + ",\"top\":";
        appendArray(out, f.top, [&](const Summary::Value& v) {
            out += "{\"value\":";
            appendJsonText(out, v.text, c.encoding);
            out += ",\"count\":" + std::to_string(v.count) + ",\"item\":" + std::to_string(v.item) + '}';
        });
        out += '}';
    });
    if (s.money) {
        out += ",\"mostValued\":";
        appendArray(out, s.mostValued, [&](const Summary::ValuedItem& v) {
            out += "{\"item\":" + std::to_string(v.item) + ",\"worth\":" + trimmedCurrencyText(v.worth) + ",\"label\":";
            appendJsonText(out, v.label, c.encoding);
            out += '}';
        });
    }
    return out + '}';
}

} // namespace

int summarizeCollection(const std::string& file, bool asJson, const SettingsOptions& options, Streams io)
{
    Collection c;
    if (!openItems(file, c, io.err, "shows no items"))
        return Failed;
    std::vector<std::string> warnings;
    // The dates as typed are read in the order of the short date pattern.
    const Settings settings = settingsFor({.mediaTypes = true, .dates = true}, options, warnings);
    for (const std::string& w : warnings)
        warn(io.err, w);
    Summary summary;
    ShowStyle style = showStyle(settings);
    // The settings are made without the collection, so the encoding is added here, before
    // summarize is given the style.
    style.encoding = c.encoding;
    if (Status s = summarize(tableKind(*c.kind), file, style, todaySerial(), summary); !s) {
        fail(io.err, s);
        return Failed;
    }
    if (asJson)
        io.out.line(json(c, summary));
    else
        writeText(io.out, c, summary);
    // Output keeps its first failure and tells it only through flush, whose result the destructor
    // throws away. Without this call a full disk would still end in Done.
    if (Status s = io.out.flush(); !s) {
        fail(io.err, s);
        return Failed;
    }
    return Done;
}

} // namespace zov::tool
