// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/UndoHistory.h"

#include "browse/Screen.h"
#include "browse/Session.h"
#include "browse/UndoCause.h"
#include "collection/WriteLock.h"
#include "ui/Controls.h"
#include "ui/Ui.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace zov {
namespace {

// Keeps the writes of one manager window as steps that can be taken back and made again. A write
// is run through one of the record methods, which hold the file's lock, note header and item
// before it, and read back what it left. Undo and redo move a step between two stacks, but only
// when the file still holds exactly what the step expects. Writes from elsewhere arrive through a
// change listener and end the history, and own_ marks the window's own writes so that they do not.
// Both menu captions are rebuilt after each change of the stacks.
const QString changedElsewhere = QStringLiteral("after a change made elsewhere");

QString undoTitle()
{
    return QStringLiteral("Undo");
}

// Whether the box that has the focus would take the key for its own typing.
bool boxTakes(QObject* box, bool undo)
{
    // A read-only box, or one without typing to take back, leaves the key to the window.
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return !line->isReadOnly() && (undo ? line->isUndoAvailable() : line->isRedoAvailable());
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        const QTextDocument* d = plain->document();
        return !plain->isReadOnly() && (undo ? d->isUndoAvailable() : d->isRedoAvailable());
    }
    if (auto* rich = qobject_cast<QTextEdit*>(box)) {
        const QTextDocument* d = rich->document();
        return !rich->isReadOnly() && (undo ? d->isUndoAvailable() : d->isRedoAvailable());
    }
    return true;
}

} // namespace

// The listener holds a bare pointer to this object, so the destructor has to remove it.
UndoHistory::UndoHistory(QWidget* window, std::size_t recordLength, std::function<std::string()> path,
                         std::function<void(int item)> show)
    : QObject(window), window_(window), recordLength_(recordLength), path_(std::move(path)), show_(std::move(show))
{
    listener_ = collection::addChangeListener(
        [this](const std::string& changedPath, int first, int count) { changed(changedPath, first, count); });
}

UndoHistory::~UndoHistory()
{
    collection::removeChangeListener(listener_);
}

// Call this once the window's boxes exist, since the key filter goes only on those found now.
// Until then the captions are not touched, as refresh needs both actions.
void UndoHistory::attach(QMenu* menu, QAction* undo, QAction* redo)
{
    undo_ = undo;
    redo_ = redo;
    ui::leaveShortcutToBox(undo);
    ui::leaveShortcutToBox(redo);
    const QList<QAction*> entries = menu->actions();
    const auto at = std::find(entries.begin(), entries.end(), redo);
    // Sets a separator below Redo unless it is the menu's last entry.
    if (at != entries.end() && at + 1 != entries.end())
        menu->insertSeparator(*(at + 1));
    for (QWidget* box : window_->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(box) || qobject_cast<QPlainTextEdit*>(box) || qobject_cast<QTextEdit*>(box))
            box->installEventFilter(this);
    }
    refresh();
}

bool UndoHistory::eventFilter(QObject* watched, QEvent* event)
{
    // A box with typing of its own to undo or redo takes the key as a key
    // press; without any, the key is the window's.
    if (event->type() != QEvent::ShortcutOverride || !undo_)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    const bool isUndo = pressed == undo_->shortcut();
    const bool isRedo = pressed == redo_->shortcut();
    if (!isUndo && !isRedo)
        return false;
    // An accepted override reaches the box as a key press; an ignored one lets the shortcut fire.
    // Answering true below keeps the box from deciding for itself.
    event->setAccepted(boxTakes(watched, isUndo));
    return true;
}

// Runs a write of one existing item and keeps it as a step. False means that the lock or the write
// failed, and the history stays as it was; true means the write was made, even if it could not be
// kept.
bool UndoHistory::record(const QString& what, int item, const std::function<bool()>& write)
{
    const std::string path = path_();
    Step step{path, what, item, std::vector<std::uint8_t>(recordLength_), {}, {}, {}, 0};
    // What is kept as before and after must be what this write changed.
    const WriteLock lock(path);
    if (!lock)
        return screen::fail(lock.status());
    // Read before the write, as the old bytes are gone afterwards. A failed read does not stop the
    // write, it only costs the history.
    const bool before = collection::readHeader(path, recordLength_, step.headerBefore) &&
                        collection::readItem(path, recordLength_, item, step.before);
    // Listeners called on this thread during the write see the flag and do not take it for a
    // foreign change.
    own_ = true;
    const bool wrote = write();
    own_ = false;
    if (!wrote)
        return false;
    if (!before) {
        end(QString());
        return true;
    }
    keep(std::move(step));
    return true;
}

// As record, but the item number is not known beforehand: the write fills in the item and the
// bytes its slot held before, which the checks below rely on.
bool UndoHistory::recordNew(const QString& what, const NewItemWrite& write)
{
    const std::string path = path_();
    Step step{path, what, 0, {}, {}, {}, {}, 0};
    const WriteLock lock(path);
    if (!lock)
        return screen::fail(lock.status());
    const bool before = static_cast<bool>(collection::readHeader(path, recordLength_, step.headerBefore));
    own_ = true;
    const bool wrote = write(step.item, step.before);
    own_ = false;
    if (!wrote)
        return false;
    // A collection created by this write has nothing to go back to.
    if (!before || step.item <= 0 || step.before.size() != recordLength_) {
        end(QString());
        return true;
    }
    keep(std::move(step));
    return true;
}

// Keeps a run of appended items as one step. The run is found by comparing the header's count
// before and after, so the write need not report it.
bool UndoHistory::recordAppend(const QString& what, const std::function<bool()>& write)
{
    const std::string path = path_();
    Step step{path, what, 0, {}, {}, {}, {}, 0};
    const WriteLock lock(path);
    if (!lock)
        return screen::fail(lock.status());
    const bool before = static_cast<bool>(collection::readHeader(path, recordLength_, step.headerBefore));
    own_ = true;
    const bool wrote = write();
    own_ = false;
    if (!wrote)
        return false;
    if (!before || !collection::readHeader(path, recordLength_, step.headerAfter)) {
        end(changedElsewhere);
        return true;
    }
    // With 40 items before and 43 after, the step starts at item 41 and has 3 items; an undo takes
    // the count back to 40.
    step.item = step.headerBefore.count + 1;
    step.appended = step.headerAfter.count - step.headerBefore.count;
    if (step.appended <= 0)
        return true;
    // What the file holds now, read back, is what an undo must find there.
    step.after.resize(static_cast<std::size_t>(step.appended) * recordLength_);
    CollectionReader reader;
    bool read = static_cast<bool>(reader.open(path, recordLength_));
    // The records lie end to end in one buffer, item 41 + i at i times the record length. The
    // first failed read stops the loop.
    for (int i = 0; read && i < step.appended; ++i)
        read = static_cast<bool>(reader.read(
            step.item + i, Bytes(step.after).subspan(static_cast<std::size_t>(i) * recordLength_, recordLength_)));
    if (!read) {
        end(changedElsewhere);
        return true;
    }
    // A new write makes the undone steps unreachable, as they expect a file from before it.
    ended_.clear();
    undone_.clear();
    done_.push_back(std::move(step));
    while (done_.size() > limit)
        done_.pop_front();
    ++writes_;
    refresh();
    return true;
}

// Takes an appended run away or writes it again; the caller moves the step between the stacks when
// this answers true.
bool UndoHistory::applyAppend(const Step& step, bool back)
{
    const Header& expectedHeader = back ? step.headerAfter : step.headerBefore;
    // The check and the write are one step under the lock, which goes
    // before any message.
    std::optional<WriteLock> lock(std::in_place, step.path);
    auto fail = [&lock](const Status& st) {
        // Copied first, because the status may belong to the lock that the next line destroys.
        const Status shown = st;
        lock.reset();
        return screen::fail(shown);
    };
    if (!*lock)
        return fail(lock->status());
    Header headerOnFile;
    if (Status st = collection::readHeader(step.path, recordLength_, headerOnFile); !st)
        return fail(st);
    bool same = headerOnFile == expectedHeader;
    // An undo also compares the records, since an item changed in place could leave the header
    // equal. A redo has only the header to check: its items are no longer in the collection.
    if (same && back) {
        CollectionReader reader;
        std::vector<std::uint8_t> onFile(step.after.size());
        same = static_cast<bool>(reader.open(step.path, recordLength_));
        for (int i = 0; same && i < step.appended; ++i) {
            const Bytes one = Bytes(onFile).subspan(static_cast<std::size_t>(i) * recordLength_, recordLength_);
            same = reader.read(step.item + i, one) &&
                   std::equal(one.begin(), one.end(), step.after.begin() + (one.data() - onFile.data()));
        }
    }
    if (!same) {
        lock.reset();
        // The message uses the step, so it comes before end, which destroys it.
        ui::messageBox(QStringLiteral("The collection was changed elsewhere since the %1, so it cannot be %2. "
                                      "Nothing was changed.")
                           .arg(step.what, back ? QStringLiteral("undone") : QStringLiteral("redone")),
                       undoTitle());
        end(changedElsewhere);
        return false;
    }
    own_ = true;
    // Going back cuts the file after the old count; going forward writes the whole run along with
    // the later header.
    const Status st = back ? collection::removeItemsAfter(step.path, recordLength_, step.headerBefore)
                           : collection::writeItems(step.path, recordLength_, step.item, step.after, &step.headerAfter);
    own_ = false;
    if (!st)
        return fail(st);
    lock.reset();
    // The session's copy must follow the file, or the window would show the step against a stale
    // count.
    session().header = back ? step.headerBefore : step.headerAfter;
    return true;
}

// Completes a step with the state after its write and puts it on the undo stack. The callers still
// hold the lock, so nobody can write between their write and this reading.
void UndoHistory::keep(Step step)
{
    const std::string path = step.path;
    step.after.resize(recordLength_);
    // What the file holds now, read back, is what an undo must find there.
    if (!collection::readHeader(path, recordLength_, step.headerAfter) ||
        !collection::readItem(path, recordLength_, step.item, step.after)) {
        end(changedElsewhere);
        return;
    }
    ended_.clear();
    undone_.clear();
    done_.push_back(std::move(step));
    // Beyond the limit the oldest step is dropped.
    while (done_.size() > limit)
        done_.pop_front();
    // Lets undo and redo notice that settling has written something.
    ++writes_;
    refresh();
}

// Empties the history for a collection being opened. The reason is shown only if there were steps
// to lose.
void UndoHistory::restart()
{
    const bool any = !done_.empty() || !undone_.empty();
    done_.clear();
    undone_.clear();
    ended_ = any ? QStringLiteral("past opening the collection") : QString();
    refresh();
}

// Drops all steps, both ways, and keeps the reason for the captions; an empty reason leaves plain,
// disabled entries.
void UndoHistory::end(const QString& why)
{
    done_.clear();
    undone_.clear();
    ended_ = why;
    refresh();
}

void UndoHistory::undo(const std::function<bool()>& settle)
{
    const std::uint64_t writes = writes_;
    // Settling may itself write the item on screen and so record a new step, or end the history.
    // In either case the step the user saw on the menu is no longer the top one, so nothing is
    // undone. An empty history is left before the window is asked to settle.
    if (done_.empty() || !settle() || writes_ != writes || done_.empty())
        return;
    apply(true);
}

void UndoHistory::redo(const std::function<bool()>& settle)
{
    const std::uint64_t writes = writes_;
    if (undone_.empty() || !settle() || writes_ != writes || undone_.empty())
        return;
    apply(false);
}

// Moves the top step one way: checks that the file matches its expected side, writes the other
// side, then shifts the step to the other stack. A failed read or write leaves the step in place
// for another try; a mismatch ends the history.
bool UndoHistory::apply(bool back)
{
    const Step& step = back ? done_.back() : undone_.back();
    // A copy, since the step is a reference into a stack that is changed below.
    const std::string path = step.path;
    // The window's collection is another one now: its steps are of no use.
    if (path != path_()) {
        end(QStringLiteral("past opening the collection"));
        return false;
    }
    if (step.appended > 0) {
        if (!applyAppend(step, back))
            return false;
        // Taken now, because the step is moved away before the window shows the item.
        const int item = step.item;
        if (back) {
            undone_.push_back(std::move(done_.back()));
            done_.pop_back();
        } else {
            done_.push_back(std::move(undone_.back()));
            undone_.pop_back();
        }
        ++writes_;
        refresh();
        show_(item);
        return true;
    }
    // An undo must find the state after the write, a redo the state before it.
    const std::vector<std::uint8_t>& expected = back ? step.after : step.before;
    const Header& expectedHeader = back ? step.headerAfter : step.headerBefore;
    // Someone else (another program, the tool) may have written the item
    // since: their data is not overwritten. The check and the write are one
    // step under the lock; the count may go back down only because the
    // check found it as this window left it.
    // The lock goes before any message, which may stay up for long.
    std::optional<WriteLock> lock(std::in_place, path);
    auto fail = [&lock](const Status& st) {
        const Status shown = st; // the lock's own status goes with it
        lock.reset();
        return screen::fail(shown);
    };
    if (!*lock)
        return fail(lock->status());
    const collection::CountMayFall mayFall(path);
    std::vector<std::uint8_t> onFile(recordLength_);
    Header headerOnFile;
    if (Status st = collection::readHeader(path, recordLength_, headerOnFile); !st)
        return fail(st);
    if (Status st = collection::readItem(path, recordLength_, step.item, onFile); !st)
        return fail(st);
    if (onFile != expected || headerOnFile != expectedHeader) {
        lock.reset();
        ui::messageBox(QStringLiteral("Item %1 or the collection's header was changed elsewhere since this window "
                                      "wrote it, so its %2 cannot be %3. Nothing was changed.")
                           .arg(step.item)
                           .arg(step.what, back ? QStringLiteral("undone") : QStringLiteral("redone")),
                       undoTitle());
        end(changedElsewhere);
        return false;
    }
    const std::vector<std::uint8_t>& record = back ? step.before : step.after;
    const Header& header = back ? step.headerBefore : step.headerAfter;
    own_ = true;
    // An item appended beyond the count goes whole: the file gets its old length back.
    const bool cut = back && step.item > std::max<int>(step.headerBefore.count, 0);
    // With 12 items before the write, a new item 13 lies beyond the old count and is cut off. A
    // new item put into slot 5 is not: its former bytes are written back, with the old header.
    const Status st = cut ? collection::removeItemsAfter(path, recordLength_, header)
                          : collection::writeItem(path, recordLength_, step.item, record, &header);
    own_ = false;
    if (!st)
        return fail(st);
    lock.reset();
    // Set before show_, whose handler may compare the item with this count.
    session().header = header;
    const int item = step.item;
    if (back) {
        undone_.push_back(std::move(done_.back()));
        done_.pop_back();
    } else {
        done_.push_back(std::move(undone_.back()));
        undone_.pop_back();
    }
    ++writes_;
    refresh();
    show_(item);
    return true;
}

// Runs on the thread that made the write. One from another thread is queued to this object's
// thread, and its cause is read at once, as it may be over by the time the call runs.
void UndoHistory::changed(const std::string& path, int, int count)
{
    if (QThread::currentThread() != thread()) {
        // A worker's write (a Load) is never this window's own.
        QMetaObject::invokeMethod(
            this, [this, path, count, cause = undo::Cause::current()] { foreign(path, count, cause); },
            Qt::QueuedConnection);
        return;
    }
    if (own_)
        return;
    foreign(path, count, undo::Cause::current());
}

// Ends the history when the window's collection was written by others. With no steps to lose, it
// does so just for a named cause, so that the menu can tell it.
void UndoHistory::foreign(const std::string& path, int count, const std::string& cause)
{
    if (path != path_() || (done_.empty() && undone_.empty() && cause.empty()))
        return;
    // A header written again as it was (a search window's close box writes
    // it) leaves every step as it stands.
    if (count == 0 && cause.empty()) {
        // The first test leaves at least one step here. The file should stand as the last done
        // step left it or, with all of them undone, as it was before the next one to redo.
        const Header& expected = done_.empty() ? undone_.back().headerBefore : done_.back().headerAfter;
        Header onFile;
        if (collection::readHeader(path, recordLength_, onFile) && onFile == expected)
            return;
    }
    end(cause.empty() ? changedElsewhere : QString::fromStdString(cause));
}

// Rebuilds both entries from the tops of the stacks, which are the steps the next undo and redo
// would take.
void UndoHistory::refresh()
{
    if (!undo_ || !redo_)
        return;
    // The list holds one step or none. An ended history reads "Cannot &Undo after a sort", an
    // empty one "&Undo". A single item's step adds its number, as in "of item 5", and an appended
    // run has only its name.
    const auto caption = [this](const char* command, const std::vector<const Step*>& steps) {
        const QString name = QString::fromLatin1(command);
        if (!ended_.isEmpty() && steps.empty())
            return QStringLiteral("Cannot &%1 %2").arg(name, ended_);
        if (steps.empty())
            return QStringLiteral("&%1").arg(name);
        if (steps.front()->appended > 0)
            return QStringLiteral("&%1 %2").arg(name, steps.front()->what);
        return QStringLiteral("&%1 %2 of item %3").arg(name, steps.front()->what).arg(steps.front()->item);
    };
    std::vector<const Step*> top;
    if (!done_.empty())
        top.push_back(&done_.back());
    undo_->setText(caption("Undo", top));
    undo_->setEnabled(!done_.empty());
    top.clear();
    if (!undone_.empty())
        top.push_back(&undone_.back());
    redo_->setText(caption("Redo", top));
    redo_->setEnabled(!undone_.empty());
}

} // namespace zov
