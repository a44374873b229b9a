// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Status.h"
#include "print/PrintLines.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zov {

// Lays the lines of a printout out into pages of plain text and keeps every
// page as one fixed-length record of the spool file "printer.tmp" in the
// working directory. An item's lines are never split between pages, unless
// the item does not fit on an empty page (by its lines or by the bytes of a
// page record): it then runs on over as many pages as it needs.
class PrintSpool
{
public:
    static constexpr std::size_t pageBytes = 5520;
    static constexpr const char* fileName = "printer.tmp";
    // The spool file in the working directory, in full, for messages.
    static std::string path();
    // A spool file named `file`, in full: a relative name is taken in the
    // working directory.
    static std::string pathOf(const std::string& file);

    PrintSpool() = default;
    // A spool kept in `file` rather than in the working directory, for a
    // printout that must not meet a window's spool there.
    explicit PrintSpool(std::string file) : file_(std::move(file)) {}
    ~PrintSpool();
    PrintSpool(const PrintSpool&) = delete;
    PrintSpool& operator=(const PrintSpool&) = delete;

    // A new spool: the old spool file is deleted and every entry emptied.
    Status reset(PrintLines& lines, int& count);
    // Adds entries 1 to count of one item and empties them. The printer's
    // printable height and font size, in points, decide how many lines a page
    // holds; with PrintToFile only page 1 carries a header line.
    Status add(PrintLines& lines, int count, int mode, double height, double fontSize);
    // The number of pages so far. When it returns, the spool file holds every
    // page, the unfinished last one included, and is closed.
    Status query(int& count);
    // Closes the spool file; pages not yet written are dropped.
    void close();
    // Closes and deletes the spool file.
    void discard();

    const std::string& file() const { return file_; }
    int pageNumber() const { return pageNumber_; }
    int linesPerPage() const { return linesPerPage_; }
    int pageLines() const { return pageLines_; }
    // The page being filled, without the blanks that pad its record.
    std::string_view pageText() const { return std::string_view(buffer_).substr(pageStart_); }
    // The length of each page's text without its trailing blanks, page 1
    // first, for every page written to the file: a list file then need not
    // look for them again in the records.
    std::span<const std::uint16_t> textLengths() const { return textLengths_; }

    // floor(height / fontSize - floor(fontSize / 2)), within the Integer range.
    static int linesPerPageFor(double height, double fontSize);

private:
    Status open();
    Status writeAt(int firstPage, std::string_view records);
    Status flushComplete();
    Status completePage();
    Status nextPage(const std::string& header, int mode);
    static std::size_t itemBytes(const PrintLines& lines, int n);
    Status writeCurrentPage();
    void append(std::string& entry);
    void startPage(const std::string& header, int mode);
    void appendHeaderLine(const std::string& header);
    void cut();
    void noteTextLength();

    // Complete pages are gathered and written a few dozen at a time. The
    // buffer holds them, padded, from page firstComplete_ on, and after them
    // the text of the page being filled, from pageStart_ on.
    static constexpr std::size_t gatheredPages = 64;
    std::string buffer_;
    std::size_t pageStart_ = 0;
    int firstComplete_ = 0;
    std::vector<std::uint16_t> textLengths_;

    int pageNumber_ = 0;
    int linesPerPage_ = 0;
    // The printer's page the lines per page were taken from, kept so that
    // each item need not work them out again.
    double layoutHeight_ = -1;
    double layoutFontSize_ = -1;
    int pageLines_ = 0;
    int fd_ = -1;
    TextEncoding encoding_ = TextEncoding::Windows1252;
    std::string file_ = fileName;
    std::string path_;
};

} // namespace zov
