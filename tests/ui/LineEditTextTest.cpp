// SPDX-License-Identifier: GPL-3.0-or-later
// A one-line box as a screen reader asks for its text: every offset and
// boundary answered, the word at the caret after Tab among them, and the
// whole text in one run.
#include "app/KindWindows.h"
#include "support/GuiTest.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

class LineEditText : public test::GuiTest
{
protected:
    QAccessibleTextInterface* text(QWidget* w)
    {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        return iface ? iface->textInterface() : nullptr;
    }
};

// Each text at each offset and boundary, the end and the caret's -2 included;
// what comes back lies within the text. The built-in interface never came
// back from the word or sentence at the end: a call that hangs ends the run
// with its name.
TEST_F(LineEditText, AnswersAtEveryOffsetAndBoundary)
{
    test::Watchdog watchdog(std::chrono::seconds(20));
    for (const QString& shown : {QString(), QStringLiteral("Rush"), QStringLiteral("Moving Pictures "),
                                 QStringLiteral("A. B. Sentence two.")}) {
        QLineEdit box(shown);
        QAccessibleTextInterface* t = text(&box);
        ASSERT_NE(t, nullptr);
        const int n = t->characterCount();
        ASSERT_EQ(n, shown.size());
        for (const auto boundary :
             {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
              QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
            for (int offset = -2; offset <= n; ++offset) {
                const std::string where =
                    shown.toStdString() + " at " + std::to_string(offset) + " by " + std::to_string(int(boundary));
                watchdog.doing(where);
                int start = 0;
                int end = 0;
                const QString at = t->textAtOffset(offset, boundary, &start, &end);
                if (!at.isEmpty()) {
                    EXPECT_TRUE(0 <= start && start < end && end <= n) << where;
                    EXPECT_EQ(at, shown.mid(start, end - start)) << where;
                }
                (void)t->textBeforeOffset(offset, boundary, &start, &end);
                (void)t->textAfterOffset(offset, boundary, &start, &end);
                watchdog.doing({});
            }
        }
    }
}

// Tab leaves the caret at the end: the word read there is the last one, as a
// multi-line box reads it; the whole text is one run of attributes, so none
// of it is cut off.
TEST_F(LineEditText, ReadsTheLastWordAtTheEndAndTheWholeTextInOneRun)
{
    QLineEdit box(QStringLiteral("Moving Pictures"));
    box.setCursorPosition(15);
    QAccessibleTextInterface* t = text(&box);
    int start = 0;
    int end = 0;
    EXPECT_EQ(t->textAtOffset(-2, QAccessible::WordBoundary, &start, &end), QStringLiteral("Pictures"));
    EXPECT_EQ(start, 7);
    EXPECT_EQ(end, 15);
    EXPECT_EQ(t->textAtOffset(15, QAccessible::SentenceBoundary, &start, &end), QStringLiteral("Moving Pictures"));
    for (int offset : {0, 7, 14, 15}) {
        t->attributes(offset, &start, &end);
        EXPECT_EQ(start, 0) << offset;
        EXPECT_EQ(end, 15) << offset;
    }
    QLineEdit empty;
    text(&empty)->attributes(0, &start, &end);
    EXPECT_EQ(end, 0);
    EXPECT_EQ(text(&empty)->textAtOffset(0, QAccessible::WordBoundary, &start, &end), QString());
}

// The rest of what the built-in interface did: the box's text, caret,
// selection, state, editing; no text of a password; a list's typing box too.
TEST_F(LineEditText, KeepsTheBoxsTextCaretSelectionAndEditing)
{
    QLineEdit box(QStringLiteral("Rush"));
    box.resize(200, 30);
    box.show();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&box);
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("Rush"));
    EXPECT_TRUE(iface->state().editable);
    QAccessibleTextInterface* t = iface->textInterface();
    EXPECT_EQ(t->text(0, 4), QStringLiteral("Rush"));
    t->setCursorPosition(2);
    EXPECT_EQ(box.cursorPosition(), 2);
    t->setSelection(0, 1, 3);
    EXPECT_EQ(box.selectedText(), QStringLiteral("us"));
    int start = 0;
    int end = 0;
    ASSERT_EQ(t->selectionCount(), 1);
    t->selection(0, &start, &end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    t->removeSelection(0);
    EXPECT_EQ(t->selectionCount(), 0);
    // Each character's place on screen, and back.
    const QRect second = t->characterRect(1);
    EXPECT_GT(second.width(), 0);
    EXPECT_TRUE(QRect(box.mapToGlobal(QPoint(0, 0)), box.size()).contains(second));
    EXPECT_EQ(t->offsetAtPoint(second.center() - QPoint(second.width() / 4, 0)), 1);
    EXPECT_GT(t->characterRect(2).left(), second.left());

    QAccessibleEditableTextInterface* edit = iface->editableTextInterface();
    ASSERT_NE(edit, nullptr);
    edit->insertText(4, QStringLiteral(" LP"));
    edit->replaceText(0, 4, QStringLiteral("Yes"));
    edit->deleteText(3, 4);
    EXPECT_EQ(box.text(), QStringLiteral("YesLP"));
    box.setReadOnly(true);
    EXPECT_TRUE(iface->state().readOnly);

    box.setEchoMode(QLineEdit::Password);
    EXPECT_TRUE(iface->state().passwordEdit);
    EXPECT_EQ(t->text(0, 5), QString());
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("*****"));

    QComboBox list;
    list.setEditable(true);
    list.setEditText(QStringLiteral("Rock"));
    QAccessibleTextInterface* typed = text(list.lineEdit());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->textAtOffset(4, QAccessible::WordBoundary, &start, &end), QStringLiteral("Rock"));
}

} // namespace
