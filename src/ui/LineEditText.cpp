// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LineEditText.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QVariant>

namespace ui {

// Answers a screen reader's questions about a QLineEdit and passes its edits on to that box.
// Nothing is cached: the methods ask the box anew at each call, so text, caret and selection are
// those of the moment. Calls reach the text methods through interface_cast(), which hands out the
// two text interfaces. Reading by range or by boundary goes through readable(), so a box that
// masks its input yields no characters there. The three boundary searches first run prepared(),
// then leave the search itself to Qt's own implementation.
LineEditText::LineEditText(QLineEdit* box) : QAccessibleWidget(box, QAccessible::EditableText)
{
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit* LineEditText::box() const
{
    return static_cast<QLineEdit*>(widget());
}

bool LineEditText::readable() const
{
    // Echo modes other than Normal count as unreadable, including PasswordEchoOnEdit, which shows
    // the characters while they are typed.
    return box()->echoMode() == QLineEdit::Normal;
}

QString LineEditText::text(QAccessible::Text t) const
{
    QString out;
    if (t == QAccessible::Value) {
        // A masked value keeps its length only: "abc" is given as "***". With NoEcho not even the
        // length is given here.
        if (readable())
            out = box()->text();
        else if (box()->echoMode() != QLineEdit::NoEcho)
            out = QString(box()->text().size(), QLatin1Char('*'));
    }
    if (out.isEmpty())
        out = QAccessibleWidget::text(t);
    if (out.isEmpty() && t == QAccessible::Description)
        out = box()->placeholderText();
    return out;
}

void LineEditText::setText(QAccessible::Text t, const QString& text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    box()->setText(text);
}

QAccessible::State LineEditText::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (box()->isReadOnly())
        s.readOnly = true;
    else
        s.editable = true;
    if (!readable())
        s.passwordEdit = true;
    s.selectableText = true;
    return s;
}

// Each cast goes to the interface asked for before the pointer becomes void*. With several base
// classes their addresses differ, so a plain `this` would point the caller at the wrong one.
void* LineEditText::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

// A line edit has at most one selection, so only index 0 exists; other indexes give 0 and 0. The
// end is exclusive: "ell" selected in "hello" gives 1 and 4.
void LineEditText::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !box()->hasSelectedText())
        return;
    *startOffset = box()->selectionStart();
    *endOffset = box()->selectionEnd();
}

int LineEditText::selectionCount() const
{
    return box()->hasSelectedText() ? 1 : 0;
}

void LineEditText::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void LineEditText::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        box()->deselect();
}

void LineEditText::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The box wants a length, not an end: offsets 1 and 4 become start 1, length 3.
    if (selectionIndex == 0)
        box()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditText::cursorPosition() const
{
    return box()->cursorPosition();
}

void LineEditText::setCursorPosition(int position)
{
    box()->setCursorPosition(position);
}

QString LineEditText::text(int startOffset, int endOffset) const
{
    if (!readable() || startOffset < 0 || endOffset < startOffset)
        return {};
    return box()->text().mid(startOffset, endOffset - startOffset);
}

// Changes the caller's `offset` in place, so it must run before the offset is handed to a search.
// On false the range stays at -1, -1.
bool LineEditText::prepared(int& offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = -1;
    if (offset == -2)
        offset = cursorPosition();
    return readable();
}

QString LineEditText::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                       int* endOffset) const
{
    return prepared(offset, startOffset, endOffset)
               ? QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset)
               : QString();
}

QString LineEditText::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                      int* endOffset) const
{
    return prepared(offset, startOffset, endOffset)
               ? QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset)
               : QString();
}

QString LineEditText::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                   int* endOffset) const
{
    if (!prepared(offset, startOffset, endOffset))
        return {};
    const int count = characterCount();
    // -1 stands for the end of the text.
    if (offset == -1)
        offset = count;
    // The built-in search for the end of a word or sentence never stops at
    // the end of the text: there the word is the last one, as a multi-line
    // box reads it, and an empty box has none.
    const bool words = boundaryType == QAccessible::WordBoundary || boundaryType == QAccessible::SentenceBoundary;
    if (words && offset == count) {
        if (count == 0) {
            *startOffset = *endOffset = 0;
            return {};
        }
        // In "hello", offset 5 becomes 4, which lies inside the last word.
        offset = count - 1;
    }
    return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
}

int LineEditText::characterCount() const
{
    return static_cast<int>(box()->text().size());
}

QRect LineEditText::characterRect(int offset) const
{
    // The text as drawn, mask characters included, so that the widths measured match the screen.
    const QString shown = box()->displayText();
    if (offset < 0 || offset >= shown.size())
        return {};
    // Measured from where the box draws its caret, which follows its margins
    // and how far the text is scrolled.
    const QFontMetrics metrics(box()->font());
    const QRect caret = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Works back from the caret to where the text starts. With the caret's centre at x 50 and 30
    // pixels of text before it, the text starts at 20; a character with 12 pixels before it then
    // stands at 32.
    const int left = caret.center().x() - metrics.horizontalAdvance(shown.left(box()->cursorPosition()));
    QRect r(left + metrics.horizontalAdvance(shown.left(offset)), caret.top(),
            metrics.horizontalAdvance(shown.mid(offset, 1)), caret.height());
    // The caret's rectangle is in the box's own coordinates, while accessibility wants the
    // screen's.
    r.moveTo(box()->mapToGlobal(r.topLeft()));
    return r;
}

int LineEditText::offsetAtPoint(const QPoint& point) const
{
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

void LineEditText::scrollToSubstring(int startIndex, int endIndex)
{
    // Going to the end first scrolls it into view; the second move then brings the start into view
    // and leaves the caret there.
    box()->setCursorPosition(endIndex);
    box()->setCursorPosition(startIndex);
}

QString LineEditText::attributes(int offset, int* startOffset, int* endOffset) const
{
    // A plain box has no attributes: one run over all its text.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void LineEditText::deleteText(int startOffset, int endOffset)
{
    box()->setText(box()->text().remove(startOffset, endOffset - startOffset));
}

void LineEditText::insertText(int offset, const QString& text)
{
    box()->setText(box()->text().insert(offset, text));
}

void LineEditText::replaceText(int startOffset, int endOffset, const QString& text)
{
    // The end is exclusive: replacing 1 to 3 of "hello" with "XY" gives "hXYlo". As in the other
    // two edits, setText() puts the caret at the end and clears the undo history.
    box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
}

} // namespace ui
