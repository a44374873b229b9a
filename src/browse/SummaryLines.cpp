// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/SummaryLines.h"

#include "browse/DateText.h"

#include <cstdio>
#include <iterator>

namespace zov {
namespace {

using Summary = CollectionSummary;

// "  label:           value", the values in one column.
std::string row(const std::string& label, const std::string& value)
{
    // "  items:" has 8 characters and is filled to 22, where the values begin. A label of 19
    // characters or more already reaches column 22 and gets one blank instead, so its value stands
    // further right but never touches the colon.
    std::string line = "  " + label + ':';
    if (line.size() < 22)
        line.resize(22, ' ');
    else
        line += ' ';
    return line + value;
}

} // namespace

std::string isoDate(double serial)
{
    const dates::CivilDate d = dates::civilOf(serial);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

// Builds the sections in printing order: the totals, one section per list, one per date field,
// then the frequent values and most valued items together. A section's chart follows its lines,
// which is why each list and date field needs a section of its own.
std::vector<SummarySection> summarySections(const CollectionSummary& s, const ShowStyle& style)
{
    const auto money = [&style](std::int64_t scaled) { return moneyText(scaled, style); };
    std::vector<SummarySection> sections(1);
    // Adding a section may move the vector's storage, so a pointer from an earlier call is dead
    // afterwards; `out` is set again each time.
    auto section = [&sections](SummarySection::Chart chart = SummarySection::Chart::None, std::size_t index = 0) {
        sections.push_back({{}, chart, index});
        return &sections.back().lines;
    };
    std::vector<std::string>* out = &sections.back().lines;
    out->push_back(row("items", std::to_string(s.live)));
    out->push_back(row("deleted slots", std::to_string(s.deleted)));
    if (s.loans) {
        out->push_back(row("on loan", std::to_string(s.onLoan)));
        out->push_back(row("overdue", std::to_string(s.overdue)));
    }
    if (s.money) {
        out->push_back(row("paid", money(s.paid)));
        out->push_back(row("worth now", money(s.worth)));
        out->push_back(row("difference", money(s.gain())));
    }
    for (const Summary::DateFigures& d : s.dates) {
        // Without a readable date the oldest and newest mean nothing and are left out: "no date, 3
        // unreadable" against "1999-01-02 to 2004-05-06, 3 unreadable".
        std::string value = d.readable ? isoDate(d.oldest) + " to " + isoDate(d.newest) : "no date";
        value += ", " + std::to_string(d.unreadable) + " unreadable";
        out->push_back(row(d.caption, value));
    }
    for (std::size_t i = 0; i < s.lists.size(); ++i) {
        const Summary::ListFigures& l = s.lists[i];
        // The index is the list's place in the summary, so the chart can find its figures again.
        out = section(SummarySection::Chart::List, i);
        out->push_back("");
        out->push_back("By " + l.caption + ":");
        // The worth is added only for collections that carry money: "12" or "12  worth " and the
        // amount.
        for (const Summary::Entry& e : l.entries)
            out->push_back(row(e.name, std::to_string(e.count) + (s.money ? "  worth " + money(e.worth) : "")));
        if (l.none)
            out->push_back(row("none", std::to_string(l.none)));
        if (l.unreadable)
            out->push_back(row("unreadable", std::to_string(l.unreadable)));
    }
    // The date fields come a second time, now year by year; their ranges already stand among the
    // totals.
    for (std::size_t i = 0; i < s.dates.size(); ++i) {
        const Summary::DateFigures& d = s.dates[i];
        out = section(SummarySection::Chart::Years, i);
        out->push_back("");
        out->push_back("By year of " + d.caption + ":");
        for (const auto& [year, count] : d.perYear)
            out->push_back(row(std::to_string(year), std::to_string(count)));
    }
    // This last section has no chart and is added even when nothing follows to fill it.
    out = section();
    for (const Summary::FrequentFigures& f : s.frequent) {
        out->push_back("");
        out->push_back("Most frequent " + f.caption + " (" + std::to_string(f.distinct) + " different):");
        for (const Summary::Value& v : f.top)
            out->push_back("  " + std::to_string(v.count) + "  " + v.text + "  (item " + std::to_string(v.item) + ")");
    }
    if (!s.mostValued.empty()) {
        out->push_back("");
        out->push_back("Most valued:");
        for (const Summary::ValuedItem& v : s.mostValued)
            out->push_back("  " + money(v.worth) + "  " + v.label + "  (item " + std::to_string(v.item) + ")");
    }
    return sections;
}

// Joins the sections' lines in order and drops the charts. The strings are moved out, as the
// sections are a temporary that ends with the loop.
std::vector<std::string> summaryLines(const CollectionSummary& s, const ShowStyle& style)
{
    std::vector<std::string> out;
    for (SummarySection& section : summarySections(s, style))
        out.insert(out.end(), std::make_move_iterator(section.lines.begin()),
                   std::make_move_iterator(section.lines.end()));
    return out;
}

} // namespace zov
