// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tool/Commands.h"

#include <string>
#include <vector>

namespace zov::tool {

// The whole tool: the arguments after the program's name; returns the exit
// status.
int run(const std::vector<std::string>& arguments, Streams io);

// The help of the tool, or of one command; empty for a command there is none.
std::string helpText(const std::string& command = {});

} // namespace zov::tool
