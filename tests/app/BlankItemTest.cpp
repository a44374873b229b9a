// SPDX-License-Identifier: GPL-3.0-or-later
// Write Data of a new item with every box left empty writes nothing, in
// every manager window, from the button and from Enter alike.
#include "KindWindows.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

using test::KindWindow;

// Each kind's valid file is written out and opened, its boxes are cleared, and a write is tried
// once by the button and twice by Enter. The file state taken before the clearing is the
// yardstick: it must hold through all three tries and differ only after a box is filled.
class BlankNewItem : public test::WindowActions, public ::testing::WithParamInterface<KindWindow>
{};

const QString nothingToWrite =
    QStringLiteral("Every box of the new item is empty, so there is nothing to write. Nothing was written.");

TEST_P(BlankNewItem, WritesNothingAndSaysSo)
{
    const KindWindow& k = GetParam();
    fresh();
    const std::string path = dir.file(k.file);
    test::writeFile(path, k.valid);
    open(k);
    QWidget* w = k.window();
    const test::FileState before = test::fileState(path, k.recordLength);
    press(w, k.clear);
    answers.messages.clear();

    press(w, k.write);
    EXPECT_TRUE(answers.told(nothingToWrite)) << answers.all().toStdString();
    answers.messages.clear();
    w->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the key
    // presses below depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* first = w->findChild<QLineEdit*>(QString::fromLatin1(k.firstBox));
    ASSERT_NE(first, nullptr);
    first->setFocus();
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(test::fileState(path, k.recordLength), before);
    // Compared whole: two presses of Enter must leave exactly two refusals and no other message.
    EXPECT_EQ(answers.all(), nothingToWrite + QStringLiteral(" | ") + nothingToWrite);

    // One box filled is an item.
    answers.messages.clear();
    // Without this step, a window that never writes at all would pass.
    typeInto(w, k.firstBox, QStringLiteral("Something"));
    ASSERT_TRUE(press(w, k.write));
    EXPECT_NE(test::fileState(path, k.recordLength), before);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, BlankNewItem, ::testing::ValuesIn(test::kindWindows()), test::kindWindowName);

} // namespace
