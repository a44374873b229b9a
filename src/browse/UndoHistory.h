// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/CollectionFile.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace zov {

// The writes a manager window made to its collection since it was opened
// (Write Data, Delete), each kept as the record and header before and after,
// so that Edit, Undo puts them back and Edit, Redo makes them again, each in
// one write of the file layer. The history ends when anything else writes
// the collection (a sort, a Load, an import, another window) or another
// collection is opened: it could no longer tell what its steps would undo.
class UndoHistory : public QObject
{
    Q_OBJECT
public:
    static constexpr std::size_t limit = 100; // steps kept; the oldest drops off

    // `path` names the window's collection; `show` shows an item after its
    // write was undone or redone (new-item mode when it lies beyond the count).
    UndoHistory(QWidget* window, std::size_t recordLength, std::function<std::string()> path,
                std::function<void(int item)> show);
    ~UndoHistory() override;

    // The window's Undo and Redo entries, whose captions and enabled flags
    // this keeps; a separator follows them in `menu`. Ctrl+Z and Ctrl+Shift+Z
    // in a text box of the window that has typing of its own to undo or redo
    // go to the box.
    void attach(QMenu* menu, QAction* undo, QAction* redo);

    // Runs `write`, the window's write of item `item` called `what` ("Write
    // Data", "Delete"), and keeps it as a step when it returns true.
    bool record(const QString& what, int item, const std::function<bool()>& write);
    // The same for a new item: `write` sets the slot it took and the bytes
    // the slot held before (items::addItem gives both).
    using NewItemWrite = std::function<bool(int& slot, std::vector<std::uint8_t>& replaced)>;
    bool recordNew(const QString& what, const NewItemWrite& write);
    // The same for items appended after the collection's last one (an
    // import, "Import of 540 items"): undone, the collection is cut back to
    // the bytes it held before; redone, the items are appended again.
    bool recordAppend(const QString& what, const std::function<bool()>& write);
    // A collection was opened in the window: the history starts again.
    void restart();
    // Ends the history; `why` completes "Cannot Undo ..." in the entries.
    void end(const QString& why);

    // `settle` first asks about changes on screen (the window's own rule);
    // when it wrote them, that write is the step to undo next and nothing
    // more happens now. A failure or a file changed underneath is told.
    void undo(const std::function<bool()>& settle);
    void redo(const std::function<bool()>& settle);

    std::size_t undoSteps() const { return done_.size(); }
    std::size_t redoSteps() const { return undone_.size(); }

private:
    struct Step
    {
        std::string path; // the collection written
        QString what;
        int item = 0;
        std::vector<std::uint8_t> before, after;
        Header headerBefore, headerAfter;
        int appended = 0; // items appended from `item` on, all of them in `after`
    };
    bool applyAppend(const Step& step, bool back);
    // A step undone or redone moves to the other list; the window shows `item`.
    bool moved(bool back, int item);

    void keep(Step step);
    bool apply(bool back);
    void changed(const std::string& path, int first, int count);
    void foreign(const std::string& path, int count, const std::string& cause);
    void refresh();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* window_;
    std::size_t recordLength_;
    std::function<std::string()> path_;
    std::function<void(int)> show_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    std::deque<Step> done_;
    std::vector<Step> undone_;
    QString ended_; // why the history ended; empty while it goes on
    int listener_ = 0;
    bool own_ = false; // the window's own write is going on
    std::uint64_t writes_ = 0;
};

} // namespace zov
