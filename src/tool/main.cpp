// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/Tool.h"

#include <unistd.h>

int main(int argc, char** argv)
{
    zov::tool::Output out(STDOUT_FILENO, "standard output");
    zov::tool::Output err(STDERR_FILENO, "standard error");
    // With argc 0 the range is empty instead of starting past its end.
    const int status = zov::tool::run(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), {out, err});
    // Output that cannot be written turns even a successful run into Failed.
    const bool written = out.flush().ok();
    (void)err.flush();
    return written ? status : zov::tool::Failed;
}
