// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Main.h"

// Passes the arguments to zov::Main and returns its result as exit code.
int main(int argc, char** argv)
{
    return zov::Main(argc, argv);
}
