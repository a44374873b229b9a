// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Status.h"
#include "print/TextFileWriter.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

// The output stage of a printout: the list file, the page range for the
// printer, and the progress texts along the way.
namespace zov {

// Told each page of a list before it is written; a failure it returns stops
// the list there (the user cancelled) and is returned.
using PageProgress = std::function<Status(int page)>;

// The list file: the title as its first line, then every page's text with
// its trailing spaces removed, each followed by CR LF. A list that stops
// part-way leaves no file behind, and an older file of that name as it was.
// `textLengths` are the spool's own lengths of the pages' text
// (PrintSpool::textLengths()), which spare the search for each page's end.
Status writeListFile(const std::string& path, const std::string& title, int pages, const PageProgress& progress = {},
                     std::span<const std::uint16_t> textLengths = {});
// The same text from the spool file `spoolFile` into a writer that is
// created or attached already; commits it.
Status writeListText(TextFileWriter& out, const std::string& spoolFile, const std::string& title, int pages,
                     const PageProgress& progress = {}, std::span<const std::uint16_t> textLengths = {});

// What a printout that the user stopped says, before what it left undone.
inline constexpr const char* printCancelled = "Printing was cancelled.";

// The name proposed for the list file: the last name chosen, cut after its
// first "." and given "txt"; a name without a "." stays as it is.
std::string proposedListFileName(std::string_view lastName);

// A page number typed into the page range boxes: the number the answer begins
// with, halves to even, held within the Integer range. An empty or cancelled
// answer gives 0.
int pageAnswer(std::string_view answer);

// The pages to print and the count the progress text shows against.
struct PageRange
{
    int first = 1;
    int last = 0;
    int shownCount = 0;
};
// A starting page below 1 starts at page 1. The count is the page count when
// the range ends at the last page, the size of the range otherwise.
PageRange printerRange(int start, int end, int pages);

// The text of a page record as it goes to the paper: leading and trailing
// spaces removed, so every header line starts at the left margin.
std::string_view paperText(std::string_view record);

std::string generatingPageText(int page);
std::string writingPageText(int page, int pages);
std::string printingPageText(int page, int shownCount);

} // namespace zov
