// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TextBoxes.h"

#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/Ui.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QToolTip>
#include <QValidator>

namespace ui {
namespace {

// The bytes a box's text takes as the collection in use stores it: one a
// character in Windows-1252, one to four in UTF-8.
qsizetype storedSize(const QString& text)
{
    return static_cast<qsizetype>(toStored(text).size());
}

// A stored text box counts its width in the bytes of the encoding in use,
// which the box's own length (UTF-16 units) cannot: a key or an input method
// that would take the text past the width is refused whole, and the box
// beeps as at its length.
class StoredWidth : public QValidator
{
public:
    StoredWidth(QObject* parent, int width) : QValidator(parent), width_(width) {}

    State validate(QString& input, int&) const override { return storedSize(input) <= width_ ? Acceptable : Invalid; }

private:
    int width_;
};

// The box's own handling of paste, focus and its context menu, with the
// field's width in mind. A list that can be typed into takes the focus and
// the keys itself and hands them to its box unfiltered, so it is watched too.
// A width of 0 is a number box: its validator judges what a paste brings.
class FieldBoxKeys : public QObject
{
public:
    FieldBoxKeys(QLineEdit* box, int width) : QObject(box), box_(box), width_(width) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != box_ && event->type() != QEvent::KeyPress && event->type() != QEvent::FocusIn)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (width_ > 0 && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) && !box_->isReadOnly()) {
                paste();
                return true;
            }
            break;
        case QEvent::ContextMenu: {
            if (width_ == 0)
                break;
            QPointer<QMenu> menu = box_->createStandardContextMenu();
            if (QAction* pasteEntry = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
                pasteEntry->disconnect();
                connect(pasteEntry, &QAction::triggered, this, &FieldBoxKeys::paste);
            }
            menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
            delete menu;
            return true;
        }
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::MouseFocusReason || reason == Qt::PopupFocusReason)
                break;
            // The box selects its text on its own; the cursor goes after the text instead.
            watched->event(event);
            if (watched != box_)
                QApplication::sendEvent(box_, event);
            box_->deselect();
            box_->end(false);
            return true;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void paste()
    {
        QString clip = QApplication::clipboard()->text();
        // A one-line box takes the lines of a paste as one line, as the box itself does.
        clip.replace(QLatin1Char('\n'), QLatin1Char(' '));
        clip.remove(QLatin1Char('\r'));
        // A Unicode box counts the bytes the text takes once pasted; the old
        // platform's its characters, as ever.
        const bool inBytes = storedEncoding() == zov::TextEncoding::Utf8;
        QString result = box_->text();
        if (box_->hasSelectedText())
            result.replace(box_->selectionStart(), box_->selectedText().size(), clip);
        else
            result.insert(box_->cursorPosition(), clip);
        const qsizetype after =
            inBytes ? storedSize(result) : box_->text().size() - box_->selectedText().size() + clip.size();
        if (after > width_) {
            const QString refusal =
                inBytes ? QStringLiteral("The %1 box holds at most %2 bytes of Unicode text; with the text pasted it "
                                         "would take %3. Nothing was pasted.")
                        : QStringLiteral("The %1 box holds at most %2 characters; with the text pasted it would hold "
                                         "%3. Nothing was pasted.");
            messageBox(refusal.arg(boxCaption(box_)).arg(width_).arg(after));
            return;
        }
        box_->insert(clip);
    }

    QLineEdit* box_;
    int width_;
};

// After a character a number box refused behind a digit, the characters
// typed on are refused too until the user moves, deletes or leaves the box:
// "209.95" must not become 20995 by the digits closing up over the point.
class RefusedRun : public QObject
{
public:
    RefusedRun(QLineEdit* box, QString hint) : QObject(box), box_(box), hint_(std::move(hint))
    {
        box->installEventFilter(this);
        connect(box, &QLineEdit::inputRejected, this, [this] {
            // Only digits that would close up matter: after a refusal at the
            // start, or after a sign, the box takes what follows as ever.
            on_ = digitBefore_;
            refused();
        });
        // A text put there (an item shown, a box cleared) starts afresh.
        connect(box, &QLineEdit::textChanged, this, [this] { on_ = false; });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            const bool typing = !text.isEmpty() && text.at(0).isPrint() &&
                                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
            if (!typing) {
                on_ = false;
                break;
            }
            if (on_) {
                refused();
                return true;
            }
            const int at = box_->hasSelectedText() ? box_->selectionStart() : box_->cursorPosition();
            digitBefore_ = at > 0 && at <= box_->text().size() && box_->text().at(at - 1).isDigit();
            break;
        }
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress:
            on_ = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    void refused()
    {
        beep();
        if (!hint_.isEmpty())
            QToolTip::showText(box_->mapToGlobal(QPoint(0, box_->height())), hint_, box_);
    }

    QLineEdit* box_;
    QString hint_;
    bool on_ = false;
    bool digitBefore_ = false; // of the key being typed
};

void acceptOnly(QLineEdit* box, const QString& pattern, const QString& hint = {})
{
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
    // The cursor goes after the number from the keyboard too; what a paste
    // may hold is the pattern's to say.
    box->installEventFilter(new FieldBoxKeys(box, 0));
    // A key the box refuses is told by a beep, as at the end of a full box.
    new RefusedRun(box, hint);
}

FieldBoxKeys* limit(QLineEdit* box, int width)
{
    // Never more characters than bytes, in either encoding; the bytes are the validator's.
    box->setMaxLength(width);
    box->setValidator(new StoredWidth(box, width));
    auto* keys = new FieldBoxKeys(box, width);
    box->installEventFilter(keys);
    QObject::connect(box, &QLineEdit::inputRejected, box, [] { beep(); });
    return keys;
}

} // namespace

QString boxCaption(const QWidget* box)
{
    return box->accessibleName().isEmpty() ? box->objectName() : box->accessibleName();
}

void fieldBox(QLineEdit* box, int width)
{
    limit(box, width);
}

void fieldBox(QComboBox* list, int width)
{
    QLineEdit* box = list->lineEdit();
    if (!box)
        return;
    box->setAccessibleName(list->accessibleName());
    list->installEventFilter(limit(box, width));
}

void wholeNumberBox(QLineEdit* box, const QString& hint)
{
    // Number text puts a blank before a number that is not negative.
    acceptOnly(box, QStringLiteral(" ?[+-]?[0-9]*"), hint);
}

void currencyBox(QLineEdit* box)
{
    acceptOnly(box, QStringLiteral(" ?[+-]?[0-9]*(\\.[0-9]{0,4})?"));
}

} // namespace ui
