// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/EditWatch.h"

#include "ui/Text.h"
#include "ui/TextBoxes.h"
#include "ui/Ui.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace zov::screen {
namespace {

// The text a box holds, for the boxes whose text goes into a record. A box
// the user cannot type into shows what is stored and is no change of theirs.
std::optional<QString> boxText(const QWidget* w)
{
    // Detects edits by comparing snapshots of the watched controls. The constructor collects the
    // controls and connects their change signals to refresh, which compares the current screen
    // with the stored snapshot and sets or removes the "*" in the captions. shown() takes a new
    // snapshot and has to be called after the window fills its boxes, or the filling itself counts
    // as an edit. settle and storable are asked by the window before it replaces or writes the
    // item.
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->isReadOnly() ? QString() : e->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->isReadOnly() ? QString() : p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->isReadOnly() ? QString() : t->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(w); c && c->isEditable())
        return c->currentText();
    return std::nullopt;
}

// A text put there by the window is no typing of the user's: the box's own
// undo must not bring back what it showed before (Ctrl+Z is then the
// window's Undo of its last write).
void forgetTyping(QWidget* w)
{
    if (auto* c = qobject_cast<QComboBox*>(w))
        w = c->lineEdit();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (!e->isUndoAvailable() && !e->isRedoAvailable())
            return;
        const int cursor = e->cursorPosition();
        const bool modified = e->isModified();
        e->setText(e->text()); // the one way to empty a line edit's undo
        e->setCursorPosition(cursor);
        e->setModified(modified);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->document()->clearUndoRedoStacks();
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        t->document()->clearUndoRedoStacks();
    }
}

} // namespace

EditWatch::EditWatch(QWidget* window, std::vector<QWidget*> editors, Mark mark) : QObject(window)
{
    // The captions are taken from the editors before the window joins that list below; the other
    // order would enter the window twice.
    captions_.emplace_back(window);
    if (mark == Mark::WindowAndEditors)
        captions_.insert(captions_.end(), editors.begin(), editors.end());
    editors.insert(editors.begin(), window);
    for (QWidget* root : editors) {
        // The search runs once, here, so a control created later is not watched.
        for (QWidget* w : root->findChildren<QWidget*>()) {
            // A window of its own that the window owns (its item list) holds no edit of the item.
            if (w->window() != root->window())
                continue;
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                // The line edit inside an editable list is watched through its list.
                if (qobject_cast<QComboBox*>(e->parentWidget()))
                    continue;
                connect(e, &QLineEdit::textChanged, this, &EditWatch::refresh);
            } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
                connect(p, &QPlainTextEdit::textChanged, this, &EditWatch::refresh);
            } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
                connect(t, &QTextEdit::textChanged, this, &EditWatch::refresh);
            } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                // Both signals are needed: one reports a choice from the list, the other text
                // typed into an editable one.
                connect(c, &QComboBox::currentIndexChanged, this, &EditWatch::refresh);
                connect(c, &QComboBox::editTextChanged, this, &EditWatch::refresh);
            } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
                connect(b, &QAbstractButton::toggled, this, &EditWatch::refresh);
            } else {
                continue;
            }
            // Reached only by the kinds connected above, each of which screen() knows how to read.
            controls_.emplace_back(w);
        }
    }
    // Takes the first snapshot, so that changed() has something to compare with from the start.
    shown();
}

QStringList EditWatch::screen() const
{
    QStringList now;
    now.reserve(static_cast<qsizetype>(controls_.size()));
    for (const QPointer<QWidget>& w : controls_) {
        // A control destroyed since then still gets an entry, which keeps the later ones at their
        // positions in the comparison.
        if (!w) {
            now.append(QString());
        } else if (const std::optional<QString> text = boxText(w)) {
            now.append(*text);
        } else if (auto* c = qobject_cast<const QComboBox*>(w.data())) {
            now.append(QString::number(c->currentIndex()));
        } else if (auto* b = qobject_cast<const QAbstractButton*>(w.data())) {
            now.append(b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }
    return now;
}

void EditWatch::shown()
{
    for (const QPointer<QWidget>& w : controls_) {
        if (w)
            forgetTyping(w);
    }
    shown_ = screen();
    refresh();
}

bool EditWatch::changed() const
{
    return screen() != shown_;
}

bool EditWatch::settle(const std::function<bool()>& write)
{
    if (!changed())
        return true;
    switch (ui::messageBox(QStringLiteral("Write the changes to this item?"), {}, ui::Buttons::YesNoCancel)) {
    // The result of write decides, so a failed write keeps the item on screen. No new snapshot is
    // taken here: changed() stays true until shown() runs or the old contents return.
    case ui::Answer::Yes:
        return write();
    case ui::Answer::No:
        return true;
    default:
        return false;
    }
}

bool EditWatch::refuseBlank() const
{
    for (const QPointer<QWidget>& w : controls_) {
        // A box the user cannot reach (the parts' record number) holds the window's text.
        const std::optional<QString> text = w && w->isEnabled() ? boxText(w) : std::nullopt;
        if (text && !text->trimmed().isEmpty())
            return false;
    }
    ui::messageBox(QStringLiteral("Every box of the new item is empty, so there is nothing to write. Nothing was "
                                  "written."));
    return true;
}

bool EditWatch::storable() const
{
    for (const QPointer<QWidget>& w : controls_) {
        // Buttons, fixed lists and destroyed controls have no text and are skipped.
        const std::optional<QString> text = w ? boxText(w) : std::nullopt;
        if (!text)
            continue;
        const QString refused = ui::unstorable(*text);
        if (refused.isEmpty())
            continue;
        QStringList each;
        // Going by whole code points keeps a character outside the basic plane, two QChars long,
        // in one pair of quotes.
        for (const char32_t cp : refused.toUcs4())
            each.append(QLatin1Char('"') + QString::fromUcs4(&cp, 1) + QLatin1Char('"'));
        ui::messageBox(QStringLiteral("The %1 box holds %2, which a collection file cannot store. Nothing was written.")
                           .arg(ui::boxCaption(w), each.join(QStringLiteral(", "))));
        // The first box with a refused character ends the check, so one message appears at a time.
        return false;
    }
    return true;
}

void EditWatch::refresh()
{
    // Kept before marked_ is overwritten, since it tells whether a leading "*" was put there by
    // the mark or belongs to the caption.
    const bool wasMarked = marked_;
    marked_ = changed();
    for (const QPointer<QWidget>& w : captions_) {
        if (!w)
            continue;
        // The window may have set its caption anew since: only a mark put there is taken off.
        QString caption = w->windowTitle();
        if (wasMarked && caption.startsWith(QLatin1Char('*')))
            caption.remove(0, 1);
        const QString wanted = marked_ ? QLatin1Char('*') + caption : caption;
        // The title is set only when it differs, so typing on in a changed box does not set it
        // again at each keystroke.
        if (w->windowTitle() != wanted)
            w->setWindowTitle(wanted);
    }
}

} // namespace zov::screen
