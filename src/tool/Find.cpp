// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ItemTable.h"
#include "tool/Commands.h"

namespace zov::tool {
namespace {

// One cell on a line of tab-separated columns.
void appendCell(std::string& line, std::string_view text, TextEncoding encoding)
{
    // The test runs on the UTF-8 bytes, where every byte of a longer character is 0x80 or above,
    // so only real tabs and line ends become blanks and one item stays one line.
    for (char ch : stored::toUtf8(text, encoding))
        line += ch == '\t' || ch == '\r' || ch == '\n' ? ' ' : ch;
}

// The words as one filter text: a word given with blanks in it is a phrase.
std::string filterText(const std::vector<std::string>& words, TextEncoding encoding)
{
    std::string text;
    for (const std::string& w : words) {
        if (!text.empty())
            text += ' ';
        // The words abbey road (given as one) and beatles become "abbey road" beatles. A word that
        // already holds a double quote is passed on as typed, so its own quoting still counts.
        if (w.find_first_of(" \t") != std::string::npos && w.find('"') == std::string::npos)
            text += '"' + w + '"';
        else
            text += w;
    }
    return stored::fromUtf8(text, encoding);
}

} // namespace

int findItems(const std::string& file, const std::vector<std::string>& words, const FindOptions& find,
              const SettingsOptions& options, Streams io)
{
    Collection c;
    if (!openItems(file, c, io.err, "shows no items"))
        return Failed;
    std::vector<std::string> warnings;
    const Settings settings = settingsFor(c.kind->needs, options, warnings);
    for (const std::string& w : warnings)
        warn(io.err, w);

    ShowStyle style = showStyle(settings);
    // This has to be set before the style is moved into the table on the next line.
    style.encoding = c.encoding;
    ItemTable table(tableKind(*c.kind), std::move(style));
    // As in the item list: what can be read is shown, the rest told.
    if (Status s = table.load(file); !s)
        warn(io.err, s.message());
    const ItemFilter filter = table.filter(filterText(words, table.encoding()));
    if (!filter.unknownColumn.empty())
        warn(io.err, "no column is called \"" + stored::toUtf8(filter.unknownColumn, table.encoding()) +
                         "\"; it is looked for as a word");

    std::string line;
    if (find.header) {
        for (int col = 0; col < table.columnCount(); ++col) {
            if (col > 0)
                line += '\t';
            appendCell(line, table.caption(col), table.encoding());
        }
        io.out.line(line);
    }
    const std::vector<int> rows = table.match(filter, find.deleted);
    for (int row : rows) {
        line.clear();
        for (int col = 0; col < table.columnCount(); ++col) {
            if (col > 0)
                line += '\t';
            appendCell(line, table.text(row, col), table.encoding());
        }
        // Only deleted rows get this extra cell, and the header line has no caption for it.
        if (find.deleted && table.deleted(row))
            line += "\tdeleted";
        io.out.line(line);
    }
    if (Status s = io.out.flush(); !s) {
        fail(io.err, s);
        return Failed;
    }
    // No match gives 1, which a script can tell from the 2 of a failure. A load that stopped early
    // changes nothing here: only the rows found count.
    return rows.empty() ? ProblemsFound : Done;
}

} // namespace zov::tool
