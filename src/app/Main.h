// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zov {

// Start-up: builds the version stamp, shows the start-up message, then opens
// the collection named on the command line or shows the launcher.
void startUp();

// The program: the Qt application around startUp().
int Main(int argc, char** argv);

} // namespace zov
