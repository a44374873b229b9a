// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace zov::undo {

// A command that rewrites much of a collection (a sort, a Load, an import)
// says so while it writes: the manager windows' undo histories end on its
// writes, and their Edit menus then tell which command ended them. Held on
// the writing thread's stack; nested causes restore the outer one.
class Cause
{
public:
    // `why` completes "Cannot Undo ...": "after a sort".
    explicit Cause(std::string why);
    ~Cause();
    Cause(const Cause&) = delete;
    Cause& operator=(const Cause&) = delete;

    // The cause of the writes going on now; empty when no command said one.
    static std::string current();

private:
    std::string outer_;
};

} // namespace zov::undo
