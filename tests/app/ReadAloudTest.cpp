// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of the windows: labels whose text changes, the
// move to another item, the manual's page.
#include "KindWindows.h"
#include "app/frmNewCollection.h"
#include "browse/frmHelp.h"
#include "browse/frmItemList.h"
#include "kinds/compparts/frmCompParts.h"
#include "kinds/software/frmSoftware.h"
#include "kinds/software/frmSoftwareSearch.h"
#include "kinds/software/frmSoftwareTitles.h"
#include "kinds/video/frmVideo.h"
#include "kinds/video/frmVideoSearch.h"
#include "kinds/video/frmVideoTitles.h"
#include "print/frmRecDisp.h"
#include "support/AccessEvents.h"
#include "ui/QtUi.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

namespace {

using test::KindWindow;
using zov::frmHelp;

QString nameOf(QObject* o)
{
    return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name);
}

// The announcements among the texts of description events: a control's own
// description coming back (none, in the manager windows) is not one.
QStringList announced(const QStringList& texts)
{
    QStringList out;
    for (const QString& t : texts)
        if (!t.isEmpty())
            out << t;
    return out;
}

// The names of the notifications shown in `window`, which a screen reader
// speaks wherever the focus is.
QStringList shownNotices(const test::AccessEvents& told, const QWidget* window)
{
    QStringList out;
    for (const test::AccessEvents::Event& e : told.events) {
        auto* w = qobject_cast<QWidget*>(e.object.data());
        if (e.type != QAccessible::ObjectShow || !w || w->window() != window)
            continue;
        if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
            i && i->role() == QAccessible::Notification)
            out << i->text(QAccessible::Name);
    }
    return out;
}

// "Record # 2 of 3", "Record #: 2 Of 3", "Record #: 2 of 3": as each kind's label reads.
QRegularExpression item(const QString& items)
{
    return QRegularExpression(QStringLiteral("^Record #:? (%1) [oO]f 3$").arg(items));
}

class MovesOfEveryKind : public test::WindowActions, public ::testing::WithParamInterface<KindWindow>
{};

TEST_P(MovesOfEveryKind, AreToldOnceToTheControlWithTheFocus)
{
    const KindWindow& k = GetParam();
    fresh();
    test::writeFile(dir.file(k.file), k.valid);
    test::AccessEvents told;
    open(k);
    QWidget* window = k.window();
    QCoreApplication::processEvents();
    auto* next = window->findChild<QAbstractButton*>(QString::fromLatin1(k.next));
    ASSERT_NE(next, nullptr);
    next->setFocus();
    const QString ownDescription = next->accessibleDescription();

    told.events.clear();
    ASSERT_TRUE(press(window, k.next));
    // Nothing is told before the event loop turns: a move is told once, when done.
    EXPECT_EQ(announced(told.texts(QAccessible::DescriptionChanged)), QStringList());
    QCoreApplication::processEvents();
    // Told to the control the window's focus is on, where the move left it
    // (some windows put it into their first box).
    QWidget* holder = window->focusWidget();
    ASSERT_NE(holder, nullptr);
    QStringList said = announced(told.texts(QAccessible::DescriptionChanged, holder));
    ASSERT_EQ(said.size(), 1) << holder->objectName().toStdString();
    EXPECT_EQ(announced(told.textsIn(QAccessible::DescriptionChanged, window)).size(), 1);
    // Item 2, or item 3 where Next steps over the deleted item 2.
    EXPECT_TRUE(item(QStringLiteral("2|3")).match(said[0]).hasMatch()) << said[0].toStdString();
    EXPECT_EQ(holder->accessibleDescription(), said[0]);
    EXPECT_EQ(shownNotices(told, window), QStringList{said[0]});

    // Go To from its button: where the focus is now, the news goes, and the
    // control it left has its own description back.
    auto* goTo = window->findChild<QAbstractButton*>(QString::fromLatin1(k.goTo));
    ASSERT_NE(goTo, nullptr);
    goTo->setFocus();
    told.events.clear();
    answers.replies = {QStringLiteral("1")};
    ASSERT_TRUE(press(window, k.goTo));
    QCoreApplication::processEvents();
    said = announced(told.textsIn(QAccessible::DescriptionChanged, window));
    ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(item(QStringLiteral("1")).match(said[0]).hasMatch()) << said[0].toStdString();
    EXPECT_EQ(shownNotices(told, window), QStringList{said[0]});
    QWidget* second = window->focusWidget();
    if (second != holder) {
        EXPECT_EQ(holder->accessibleDescription(), holder == next ? ownDescription : QString());
        EXPECT_EQ(told.texts(QAccessible::DescriptionChanged, second).last(), said[0]);
    }

    // An undone step shows the item it changed again: told as a move.
    typeInto(window, k.firstBox, QStringLiteral("Changed"));
    ASSERT_TRUE(press(window, k.write));
    ASSERT_TRUE(press(window, k.next));
    QCoreApplication::processEvents();
    told.events.clear();
    ASSERT_TRUE(choose(window, "Undo"));
    QCoreApplication::processEvents();
    said = announced(told.textsIn(QAccessible::DescriptionChanged, window));
    ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(item(QStringLiteral("1")).match(said[0]).hasMatch()) << said[0].toStdString();

    // Return in the item list: told in the manager window, which comes to the front with it.
    ASSERT_TRUE(choose(window, "ItemList"));
    auto* list = window->findChild<zov::frmItemList*>();
    ASSERT_NE(list, nullptr);
    const int last = list->grdItems->model()->rowCount() - 1;
    list->grdItems->setCurrentIndex(list->grdItems->model()->index(last, 0));
    QCoreApplication::processEvents();
    told.events.clear();
    QTest::keyClick(list->grdItems, Qt::Key_Return);
    QCoreApplication::processEvents();
    said = announced(told.textsIn(QAccessible::DescriptionChanged, window));
    ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(item(QStringLiteral("3")).match(said[0]).hasMatch()) << said[0].toStdString();
    EXPECT_EQ(announced(told.textsIn(QAccessible::DescriptionChanged, list)), QStringList());
    EXPECT_EQ(answers.all(), QString());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, MovesOfEveryKind, ::testing::ValuesIn(test::kindWindows()), test::kindWindowName);

class ReadAloud : public test::WindowActions
{
protected:
    void SetUp() override
    {
        WindowActions::SetUp();
        answers.programFolderValue = QCoreApplication::applicationDirPath();
    }
    static KindWindow comics()
    {
        for (const KindWindow& k : test::kindWindows())
            if (k.file.ends_with(".CKX"))
                return k;
        return {};
    }
    // The comics collection open, with its item list.
    zov::frmItemList* comicsItemList()
    {
        const KindWindow k = comics();
        test::writeFile(dir.file(k.file), k.valid);
        open(k);
        if (!choose(k.window(), "ItemList"))
            return nullptr;
        return k.window()->findChild<zov::frmItemList*>();
    }
};

// A label that tells a count or a state is read by its text, and a change is told.
TEST_F(ReadAloud, ChangingLabelsAreNamedByWhatTheyShow)
{
    fresh();
    zov::frmItemList* list = comicsItemList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(frmHelp::showPage(QStringLiteral("index.html")));
    frmHelp* help = frmHelp::window();
    zov::frmRecDisp& progress = zov::progressWindow();
    progress.show();

    const struct
    {
        const char* what;
        QLabel* label;
        std::function<void()> change;
        QString shown; // after the change
    } cases[] = {
        {"item list", list->lblStatus, [list] { list->txtFilter->setText(QStringLiteral("no such text at all")); },
         QStringLiteral("0 of 2 items")},
        {"manual search", help->lblHits, [help] { help->txtSearch->setText(QStringLiteral("tellico dry-run")); },
         QStringLiteral("1 page found.")},
        {"progress", progress.lblStatus, [&progress] { progress.writeLine(QStringLiteral("Reading 1041 of 3000...")); },
         QStringLiteral("Reading 1041 of 3000...")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nameOf(c.label), c.label->text()) << c.what;
        test::AccessEvents told;
        c.change();
        QTRY_COMPARE(c.label->text(), c.shown);
        EXPECT_EQ(nameOf(c.label), c.shown) << c.what;
        EXPECT_EQ(told.texts(QAccessible::NameChanged, c.label), QStringList{c.shown}) << c.what;
    }
    progress.hide();
    EXPECT_EQ(answers.all(), QString());
}

// Each window says what it is: the ones that ask for something are dialogs,
// the ones that show a collection frames; modal only while it holds the input.
TEST_F(ReadAloud, WindowsAreToldAsDialogsOrFramesByNamesOfTheirOwn)
{
    for (const KindWindow& k : test::kindWindows()) {
        fresh();
        test::writeFile(dir.file(k.file), k.valid);
        open(k);
        QWidget* window = k.window();
        EXPECT_EQ(QAccessible::queryAccessibleInterface(window)->role(), QAccessible::Window) << k.name;
        std::vector<std::pair<QWidget*, QAccessible::Role>> shown;
        if (k.sortWindow && choose(window, k.sortMenu))
            shown.emplace_back(k.sortWindow(), QAccessible::Dialog);
        if (k.searchWindow && choose(window, k.searchMenu))
            shown.emplace_back(k.searchWindow(), QAccessible::Dialog);
        if (choose(window, "ItemList"))
            shown.emplace_back(window->findChild<zov::frmItemList*>(), QAccessible::Window);
        ASSERT_FALSE(shown.empty()) << k.name;
        for (auto [w, role] : shown) {
            ASSERT_NE(w, nullptr) << k.name;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            EXPECT_EQ(iface->role(), role) << k.name << " " << w->objectName().toStdString();
            EXPECT_FALSE(iface->state().modal) << w->objectName().toStdString();
            EXPECT_TRUE(iface->text(QAccessible::Name).startsWith(w->windowTitle())) << w->objectName().toStdString();
            if (w->isVisible())
                w->hide();
        }
    }

    // One caption, two names: the captions stay as they are.
    fresh();
    const struct
    {
        QWidget* titles;
        QWidget* search;
    } pairs[] = {
        {&zov::Forms::get().video().titles(), &zov::Forms::get().videoSearch()},
        {&zov::Forms::get().software().titles(), &zov::Forms::get().softwareSearch()},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(p.titles->windowTitle(), p.search->windowTitle());
        EXPECT_EQ(nameOf(p.titles), p.titles->windowTitle() + QStringLiteral(" - Titles"));
        EXPECT_EQ(nameOf(p.search), p.search->windowTitle() + QStringLiteral(" - Search"));
        // A caption's change is followed.
        p.titles->setWindowTitle(QStringLiteral("*") + p.titles->windowTitle());
        EXPECT_EQ(nameOf(p.titles), p.titles->windowTitle() + QStringLiteral(" - Titles"));
    }

    // The progress window holds the input while it offers Cancel.
    zov::frmRecDisp& progress = zov::progressWindow();
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(&progress);
    EXPECT_EQ(told->role(), QAccessible::Dialog);
    progress.offerCancel();
    progress.show();
    EXPECT_TRUE(told->state().modal);
    progress.withdrawCancel();
    progress.show();
    EXPECT_FALSE(told->state().modal);
    progress.hide();
    EXPECT_EQ(answers.all(), QString());
}

// Controls that were read without a name: the kinds' group, the parts' type
// box, the clear buttons of the boxes that have one.
TEST_F(ReadAloud, SmallControlsHaveNames)
{
    fresh();
    zov::frmNewCollection& fresh = zov::Forms::get().newCollection();
    QWidget* group = fresh.optZOV[0]->parentWidget();
    ASSERT_NE(group, &fresh);
    QAccessibleInterface* kinds = QAccessible::queryAccessibleInterface(group);
    EXPECT_EQ(kinds->role(), QAccessible::Grouping);
    EXPECT_EQ(kinds->text(QAccessible::Name), QStringLiteral("Collection kind"));
    for (QRadioButton* o : fresh.optZOV)
        EXPECT_EQ(o->parentWidget(), group);

    // A list box is read by its label, and the box typed into by its own name.
    QComboBox* type = zov::Forms::get().compParts().cmbType;
    const auto labels = QAccessible::queryAccessibleInterface(type)->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->object(), zov::Forms::get().compParts().findChild<QLabel*>(QStringLiteral("lblType")));
    ASSERT_NE(type->lineEdit(), nullptr);
    EXPECT_EQ(nameOf(type->lineEdit()), QStringLiteral("Part Type"));

    ASSERT_TRUE(frmHelp::showPage(QStringLiteral("index.html")));
    zov::frmItemList* list = comicsItemList();
    ASSERT_NE(list, nullptr);
    for (QLineEdit* box : {frmHelp::window()->txtSearch, list->txtFilter}) {
        auto buttons = box->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
        ASSERT_FALSE(buttons.isEmpty()) << box->objectName().toStdString();
        for (QToolButton* b : buttons)
            EXPECT_EQ(nameOf(b), QStringLiteral("Clear")) << box->objectName().toStdString();
    }
    EXPECT_EQ(answers.all(), QString());
}

// Typing in the filter moves the table's current row: no cell is told as
// focused while the box keeps the focus, and the cell is once the table has it.
TEST_F(ReadAloud, TheFilterKeepsTheFocusWhileItsRowsChange)
{
    fresh();
    zov::frmItemList* list = comicsItemList();
    ASSERT_NE(list, nullptr);
    list->txtFilter->setFocus();
    ASSERT_EQ(list->focusWidget(), list->txtFilter);
    test::AccessEvents told;
    const int before = list->grdItems->model()->rowCount();
    QTest::keyClicks(list->txtFilter, comics().criterion.left(3));
    list->txtFilter->clear();
    QTest::keyClicks(list->txtFilter, QStringLiteral("zz"));
    QCoreApplication::processEvents();
    EXPECT_NE(list->grdItems->model()->rowCount(), before);
    EXPECT_EQ(list->focusWidget(), list->txtFilter);
    std::size_t focusOfTable = 0;
    for (const auto& e : told.events)
        if (e.type == QAccessible::Focus && e.object == list->grdItems)
            ++focusOfTable;
    EXPECT_EQ(focusOfTable, 0u);

    list->txtFilter->clear();
    list->grdItems->setFocus();
    ASSERT_EQ(list->focusWidget(), list->grdItems);
    told.events.clear();
    list->grdItems->setCurrentIndex(list->grdItems->model()->index(1, 0));
    focusOfTable = 0;
    for (const auto& e : told.events)
        if (e.type == QAccessible::Focus && e.object == list->grdItems)
            ++focusOfTable;
    EXPECT_EQ(focusOfTable, 1u);
    EXPECT_EQ(answers.all(), QString());
}

// The manual's page is a document: its text readable, a caret the keys
// move, Tab from link to link with the link told as it is reached.
TEST_F(ReadAloud, TheManualPageIsADocumentWithItsLinksReachable)
{
    ASSERT_TRUE(frmHelp::showPage(QStringLiteral("index.html")));
    frmHelp* help = frmHelp::window();
    QTextBrowser* page = help->txtPage;
    QAccessibleInterface* doc = QAccessible::queryAccessibleInterface(page);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->state().readOnly);
    EXPECT_TRUE(doc->state().focusable);
    QAccessibleTextInterface* text = doc->textInterface();
    ASSERT_NE(text, nullptr);
    const QString all = text->text(0, text->characterCount());
    EXPECT_EQ(all, page->toPlainText());
    EXPECT_TRUE(all.contains(QStringLiteral("Music albums"))) << all.left(200).toStdString();

    test::AccessEvents told;
    page->setFocus();
    page->moveCursor(QTextCursor::Start);
    QTest::keyClick(page, Qt::Key_Down);
    EXPECT_GT(page->textCursor().position(), 0);
    EXPECT_GT(text->cursorPosition(), 0);
    EXPECT_FALSE(told.texts(QAccessible::TextCaretMoved, page).isEmpty());

    // Tab selects the next link: its text is told as the selection.
    page->moveCursor(QTextCursor::Start);
    told.events.clear();
    QTest::keyClick(page, Qt::Key_Tab);
    const QString link = page->textCursor().selectedText();
    ASSERT_FALSE(link.isEmpty());
    EXPECT_TRUE(page->textCursor().charFormat().isAnchor());
    EXPECT_TRUE(told.texts(QAccessible::TextSelectionChanged, page).contains(link))
        << told.texts(QAccessible::TextSelectionChanged, page).join(QLatin1Char('|')).toStdString();
    // Enter follows it.
    const QString before = help->currentPage();
    QTest::keyClick(page, Qt::Key_Return);
    EXPECT_NE(help->currentPage(), before);
    EXPECT_EQ(answers.all(), QString());
}

// The print preview's page is read as text beside it: the lines drawn on the
// page shown, a line too wide for the paper in the pieces it is drawn in,
// reached by Tab and by its access key, and following the page shown.
TEST_F(ReadAloud, ThePreviewsPageIsReadByItsTextBesideIt)
{
    ui::QtUi qt;
    const QString wide(300, QLatin1Char('w'));
    QString pageText[3];
    QString names[3];
    QStringList wideLines;
    bool reachedByKey = false, reachedByTab = false, leftByTab = false, caretMoved = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        auto* view = d->findChild<QPrintPreviewWidget*>();
        auto* text = d->findChild<QPlainTextEdit*>(QStringLiteral("txtPageText"));
        ASSERT_NE(text, nullptr);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(text);
        ASSERT_NE(iface->textInterface(), nullptr);
        EXPECT_TRUE(iface->state().readOnly);
        auto read = [&](int i) {
            QAccessibleTextInterface* t = iface->textInterface();
            pageText[i] = t->text(0, t->characterCount());
            names[i] = iface->text(QAccessible::Name);
        };
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        read(0);
        QTest::keyClick(d, Qt::Key_PageDown, Qt::ControlModifier);
        read(1);
        QTest::keyClick(d, Qt::Key_End, Qt::ControlModifier);
        read(2);
        wideLines = pageText[2].split(QLatin1Char('\n'));

        // Alt+T goes to the text, Tab leaves it and comes back to it.
        view->setFocus();
        QTest::keyClick(d->focusWidget(), Qt::Key_T, Qt::AltModifier);
        reachedByKey = text->hasFocus();
        test::AccessEvents told;
        text->moveCursor(QTextCursor::Start);
        QTest::keyClick(text, Qt::Key_Down);
        caretMoved = !told.texts(QAccessible::TextCaretMoved, text).isEmpty();
        QTest::keyClick(text, Qt::Key_Tab);
        leftByTab = !text->hasFocus();
        for (int i = 0; i < 30 && !text->hasFocus(); ++i)
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Tab);
        reachedByTab = text->hasFocus();
        d->reject();
    });
    qt.printPreview(QStringLiteral("Print Preview - Rock.MKX"), [&] {
        ui::Printer& printer = qt.printer();
        printer.setFontSize(10);
        EXPECT_TRUE(printer.print(QStringLiteral("Page one\r\n  first line\r\n")));
        EXPECT_TRUE(printer.newPage());
        EXPECT_TRUE(printer.print(QStringLiteral("Page two\r\n")));
        EXPECT_TRUE(printer.newPage());
        EXPECT_TRUE(printer.print(QStringLiteral("Page three\r\n") + wide));
        EXPECT_TRUE(printer.endDoc());
    });
    EXPECT_EQ(pageText[0], QStringLiteral("Page one\n  first line"));
    EXPECT_EQ(names[0], QStringLiteral("Text of page 1 of 3"));
    EXPECT_EQ(pageText[1], QStringLiteral("Page two"));
    EXPECT_EQ(names[1], QStringLiteral("Text of page 2 of 3"));
    EXPECT_EQ(names[2], QStringLiteral("Text of page 3 of 3"));
    ASSERT_GT(wideLines.size(), 2) << pageText[2].toStdString();
    EXPECT_EQ(wideLines.first(), QStringLiteral("Page three"));
    EXPECT_EQ(wideLines.mid(1).join(QString()), wide);
    EXPECT_TRUE(reachedByKey);
    EXPECT_TRUE(caretMoved);
    EXPECT_TRUE(leftByTab);
    EXPECT_TRUE(reachedByTab);
}

} // namespace
