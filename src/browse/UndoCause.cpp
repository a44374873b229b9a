// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/UndoCause.h"

#include <mutex>

namespace zov::undo {
namespace {

// Not per thread: a Load's writes may come from a worker while the window
// that started it waits.
std::mutex lock;
std::string now;

} // namespace

Cause::Cause(std::string why)
{
    std::lock_guard guard(lock);
    outer_ = std::move(now);
    now = std::move(why);
}

Cause::~Cause()
{
    std::lock_guard guard(lock);
    now = std::move(outer_);
}

std::string Cause::current()
{
    std::lock_guard guard(lock);
    return now;
}

} // namespace zov::undo
