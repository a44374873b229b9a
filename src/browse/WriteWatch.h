// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>
#include <string>

namespace zov {

// Follows the writes of this program to one collection file: the items they
// changed are gathered and handed on once the program is idle, as one range
// (or every item), so that a batch of writes costs one reading again.
class WriteWatch : public QObject
{
    Q_OBJECT
public:
    // `path` names the collection followed, asked at each write; `caughtUp`
    // gets the range, as collection::changed gives it.
    WriteWatch(QObject* parent, std::function<std::string()> path, std::function<void(int first, int count)> caughtUp);
    ~WriteWatch() override;

    // Hands on what is gathered now rather than once the program is idle.
    void flush();
    // Forgets what is gathered (the follower reads everything again anyway).
    void drop() { pending_ = false; }

private:
    void changed(const std::string& path, int first, int count);

    std::function<std::string()> path_;
    std::function<void(int, int)> caughtUp_;
    int listener_ = 0;
    bool pending_ = false;
    int first_ = 0;
    int count_ = 0;
};

} // namespace zov
