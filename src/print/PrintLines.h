// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/StoredText.h"

#include <string>
#include <vector>

namespace zov {

// The print mode of one printout, and the two control values that the spool
// takes in the same argument.
inline constexpr int PrintCancelled = -1;
inline constexpr int PrintToPrinter = 0;
inline constexpr int PrintToFile = 255;
inline constexpr int PrintQueryPages = -32000;
inline constexpr int PrintReset = -32001;

// The characters of a line on a Letter page with quarter-inch margins in
// 10-point Courier (576 points across, 6 points a character): the page the
// list is laid out for where no printer tells its own.
inline constexpr int letterCharactersPerLine = 96;

// The lines handed to the spool: entry 0 is the page header text of the whole
// printout, entries 1 to n the lines of one item, in the collection's
// encoding. There
// are entries for every item but a computer part with a long description,
// which adds what it needs.
inline constexpr std::size_t printLineCount = 261;
struct PrintLines : std::vector<std::string>
{
    PrintLines() : std::vector<std::string>(printLineCount) {}
    // How many characters a line of the paper holds in the list's font, its
    // five-blank indent included: a longer line would be wrapped back to the
    // margin by the printer.
    int charactersPerLine = letterCharactersPerLine;
    // How the lines' text is stored: a page record is never cut inside a
    // character, and a line's width counts characters, not bytes.
    TextEncoding encoding = TextEncoding::Windows1252;
};

} // namespace zov
