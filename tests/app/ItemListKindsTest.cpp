// SPDX-License-Identifier: GPL-3.0-or-later
#include "KindWindows.h"
#include "browse/frmItemList.h"

#include <QAbstractItemModel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTableView>
#include <QTest>

namespace {

using test::KindWindow;

// Runs one test for each kind of collection. It opens a valid file, checks the menu entry, opens
// the item list from it, compares the list with the window and goes back to the last item, with a
// snapshot of the stored data taken before and compared at the end.
class ItemListOfEveryKind : public test::WindowActions, public ::testing::WithParamInterface<KindWindow>
{
protected:
    const KindWindow& k() const { return GetParam(); }
};

TEST_P(ItemListOfEveryKind, OpensFromTheViewMenuShowsTheLiveItemsAndGoesBackToOne)
{
    fresh();
    test::writeFile(dir.file(k().file), k().valid);
    open(k());
    QWidget* window = k().window();
    auto* entry = window->findChild<QAction*>(QStringLiteral("ItemList"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    // The View menu stands before Help, and its access key is no other of the window's.
    const QList<QAction*> bar = static_cast<QMainWindow*>(window)->menuBar()->actions();
    // The entry before the last is read below, so two are needed.
    ASSERT_GE(bar.size(), 2);
    // The ampersand marks the access key and may stand before any letter, so it is removed before
    // comparing.
    EXPECT_EQ(bar[bar.size() - 2]->text().remove(QLatin1Char('&')), QStringLiteral("View"));
    const QKeySequence viewKey = QKeySequence::mnemonic(bar[bar.size() - 2]->text());
    if (!viewKey.isEmpty()) {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // Children include dialogs that are windows of their own, whose keys cannot clash with
            // this one's. The menu bar's entries are compared separately below.
            if (w->window() != window || w == static_cast<QMainWindow*>(window)->menuBar())
                continue;
            // Read as a property because buttons, labels and the like share no base class with a
            // text; widgets without one give an invalid value.
            const QVariant caption = w->property("text");
            if (caption.isValid()) {
                EXPECT_NE(QKeySequence::mnemonic(caption.toString()), viewKey) << w->objectName().toStdString();
            }
        }
        for (QAction* a : bar) {
            if (a != bar[bar.size() - 2]) {
                EXPECT_NE(QKeySequence::mnemonic(a->text()), viewKey) << a->text().toStdString();
            }
        }
    }

    const Snapshot before = snapshot(k().recordLength);
    entry->trigger();
    auto* list = window->findChild<zov::frmItemList*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Item List - ") + QString::fromStdString(k().file));
    const std::vector<int> shown = list->shownItems();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(list->table().caption(0), "Item");
    EXPECT_EQ(list->grdItems->model()->index(0, 1).data().toString(), k().firstText);
    // The list numbers items from 1 and the table counts from 0, so item 1 is asked for as 0.
    for (int item : shown)
        EXPECT_FALSE(list->table().deleted(item - 1)) << item;

    // The last row shown back in the window.
    list->grdItems->setCurrentIndex(list->grdItems->model()->index(static_cast<int>(shown.size()) - 1, 0));
    QTest::keyClick(list->grdItems, Qt::Key_Return);
    // Column 0 is the item number, so the text of the window's first box is found in column 1.
    EXPECT_EQ(window->findChild<QLineEdit*>(QString::fromLatin1(k().firstBox))->text(),
              list->grdItems->model()->index(static_cast<int>(shown.size()) - 1, 1).data().toString());
    EXPECT_EQ(answers.all(), QString());
    EXPECT_EQ(snapshot(k().recordLength), before); // the list never writes
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ItemListOfEveryKind, ::testing::ValuesIn(test::kindWindows()),
                         test::kindWindowName);

} // namespace
