// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrintOutput.h"

#include "browse/Numbers.h"
#include "print/PrintSpool.h"
#include "print/SpoolReader.h"
#include "print/StoredText.h"
#include "print/TextFileWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace zov {

// Carries spooled pages into a list file and supplies the small texts and numbers that printing
// needs. writeListFile creates the file and hands it to writeListText, which writes the title,
// then one trimmed text per page with a line end, and commits last. The remaining functions work
// on their arguments alone: they propose a file name, turn a typed answer into a page number,
// settle a page range and word the progress messages.
std::string_view paperText(std::string_view record)
{
    record = withoutTrailingSpaces(record);
    const auto begin = record.find_first_not_of(' ');
    return begin == std::string_view::npos ? std::string_view() : record.substr(begin);
}

Status writeListFile(const std::string& path, const std::string& title, int pages, const PageProgress& progress,
                     std::span<const std::uint16_t> textLengths)
{
    TextFileWriter out;
    if (Status s = out.create(path); !s)
        return s;
    return writeListText(out, PrintSpool::fileName, title, pages, progress, textLengths);
}

namespace {

// The text of a page whose length the spool gave, when the record bears it
// out: a record changed or cut short since is searched for its end instead.
std::string_view knownText(const SpoolReader& spool, int page, std::string_view record,
                           std::span<const std::uint16_t> textLengths)
{
    // Pages count from 1, the lengths from 0. A page beyond the lengths given is trimmed by
    // searching.
    const auto at = static_cast<std::size_t>(page) - 1;
    if (at >= textLengths.size() || !spool.holds(page))
        return withoutTrailingSpaces(record);
    const std::size_t length = textLengths[at];
    // A length counts only if it ends on a non-blank with a blank or the record's end behind it.
    // For "AB  " a length of 2 passes, while 3 fails because the third character is a blank.
    const bool ends = length <= record.size() && (length == 0 || record[length - 1] != ' ') &&
                      (length == record.size() || record[length] == ' ');
    return ends ? record.substr(0, length) : withoutTrailingSpaces(record);
}

} // namespace

Status writeListText(TextFileWriter& out, const std::string& spoolFile, const std::string& title, int pages,
                     const PageProgress& progress, std::span<const std::uint16_t> textLengths)
{
    SpoolReader spool;
    if (Status s = spool.open(spoolFile); !s)
        return s;
    out.write(title);
    out.write("\r\n");
    // The pages go out straight from the spool, a few hundred at a time.
    constexpr int batch = 256;
    // These are views, not copies, so the spool's bytes must stay readable until the batch is
    // written. A page takes two pieces, its text and its line end.
    std::vector<std::string_view> pieces;
    pieces.reserve(2 * batch);
    std::string_view record;
    for (int p = 1; p <= pages; ++p) {
        if (progress) {
            // A failure from progress, such as a cancel, returns before the commit.
            if (Status s = progress(p); !s)
                return s;
        }
        if (Status s = spool.read(p, record); !s)
            return s;
        // Without known lengths the end of the record has to be searched for, so it is fetched a
        // few pages ahead.
        if (textLengths.empty())
            spool.prefetchEnd(p + 4);
        pieces.push_back(knownText(spool, p, record, textLengths));
        pieces.push_back("\r\n");
        // The last page flushes a partial batch: 600 pages are written after 256, 512 and 600.
        if (p % batch == 0 || p == pages) {
            if (Status s = out.write(pieces); !s)
                return s;
            pieces.clear();
        }
    }
    return out.commit();
}

// Cuts at the first dot, so "a.b.c" becomes "a.txt"; a name without a dot stays as it is.
std::string proposedListFileName(std::string_view lastName)
{
    const auto dot = lastName.find('.');
    if (dot == std::string_view::npos)
        return std::string(lastName);
    return std::string(lastName.substr(0, dot + 1)) + "txt";
}

int pageAnswer(std::string_view answer)
{
    const double value = roundHalfEven(leadingNumber(answer));
    if (std::isnan(value))
        return 0;
    // Clamped before the cast, which is undefined for a double outside int. Halves went to the
    // even number above, so 2.5 gives 2.
    return static_cast<int>(std::clamp(value, -32768.0, 32767.0));
}

PageRange printerRange(int start, int end, int pages)
{
    PageRange r;
    r.first = std::max(start, 1);
    r.last = end;
    // A range reaching the last page shows the full total: 3 to 10 of 10 gives 10, while 3 to 5
    // gives 3.
    r.shownCount = end == pages ? pages : end - r.first + 1;
    return r;
}

std::string generatingPageText(int page)
{
    // No blank is written before the number, as numberText brings its own.
    return "Generating page" + numberText(static_cast<std::int64_t>(page)) + "...";
}

std::string writingPageText(int page, int pages)
{
    return "Printing" + numberText(static_cast<std::int64_t>(page)) + " of" +
           numberText(static_cast<std::int64_t>(pages)) + " to file...";
}

std::string printingPageText(int page, int shownCount)
{
    return "Printing Page" + numberText(static_cast<std::int64_t>(page)) + " of" +
           numberText(static_cast<std::int64_t>(shownCount)) + "...";
}

} // namespace zov
