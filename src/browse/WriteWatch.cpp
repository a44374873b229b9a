// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/WriteWatch.h"

#include "collection/CollectionFile.h"

#include <QTimer>
#include <algorithm>

namespace zov {

// Gathers the writes reported for one collection into a single range and hands it to the follower.
// The listener only queues a call to this object's thread, where changed() drops other paths,
// starts a zero timer at the first change and widens the range for later ones. The timer or an
// early caller runs flush(), which clears the pending mark before the callback.
WriteWatch::WriteWatch(QObject* parent, std::function<std::string()> path,
                       std::function<void(int first, int count)> caughtUp)
    : QObject(parent), path_(std::move(path)), caughtUp_(std::move(caughtUp))
{
    listener_ = collection::addChangeListener([this](const std::string& written, int first, int count) {
        // Writes may come from a worker thread: they are taken in on this one.
        QMetaObject::invokeMethod(
            this, [this, written, first, count] { changed(written, first, count); }, Qt::QueuedConnection);
    });
}

WriteWatch::~WriteWatch()
{
    collection::removeChangeListener(listener_);
}

void WriteWatch::changed(const std::string& path, int first, int count)
{
    if (path.empty() || path != path_())
        return;
    if (!pending_) {
        pending_ = true;
        first_ = first;
        count_ = count;
        QTimer::singleShot(0, this, &WriteWatch::flush);
        return;
    }
    // Two changes before the follower caught up: one range that holds both.
    if (count == collection::everyItem || count_ == collection::everyItem) {
        count_ = collection::everyItem;
    } else if (count > 0) {
        if (count_ == 0) {
            first_ = first;
            count_ = count;
        } else {
            // The range also takes in what lies between: first 5, count 2 and first 10, count 1
            // give last 11, so first 5, count 6.
            const int last = std::max(first_ + count_, first + count);
            first_ = std::min(first_, first);
            count_ = last - first_;
        }
    }
}

void WriteWatch::flush()
{
    if (!pending_)
        return;
    pending_ = false;
    caughtUp_(first_, count_);
}

} // namespace zov
