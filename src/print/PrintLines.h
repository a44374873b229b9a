#pragma once

#include <array>
#include <string>

namespace zov {

// The print mode of one printout, and the two control values that the spool
// takes in the same argument.
inline constexpr int PrintCancelled = -1;
inline constexpr int PrintToPrinter = 0;
inline constexpr int PrintToFile = 255;
inline constexpr int PrintQueryPages = -32000;
inline constexpr int PrintReset = -32001;

// The lines handed to the spool: entry 0 is the page header text of the whole
// printout, entries 1 to n the lines of one item. Windows-1252 text. A
// computer part with the longest description takes entries 1 to 260.
inline constexpr std::size_t printLineCount = 261;
using PrintLines = std::array<std::string, printLineCount>;

} // namespace zov
