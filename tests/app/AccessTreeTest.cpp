// SPDX-License-Identifier: GPL-3.0-or-later
// Every window as a screen reader walks it: each control it can reach has a
// name, each label is read as it reads on screen, each window says what it is,
// and Tab goes round it, out of every table, stopping only where there is
// something to read or do.
#include "KindWindows.h"
#include "app/frmNewCollection.h"
#include "browse/frmHelp.h"
#include "print/frmRecDisp.h"
#include "support/AccessEvents.h"
#include "ui/QtUi.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <set>
#include <vector>

namespace {

using test::KindWindow;

// What a label shows, as plain text with its access key's mark taken out.
QString shownText(const QLabel* label)
{
    QString text = label->text();
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setHtml(text);
        text = doc.toPlainText();
    }
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

// Faults are found by the object's name, so that one can be excused by it.
struct Fault
{
    QString window;
    QString object;
    QString what;
};

// Controls that read as they do for a reason of their own.
struct Excuse
{
    const char* window;
    const char* object;
    const char* what;
    const char* why;
};
const std::vector<Excuse> excused = {
    {"frmPrintPreview", "splPreview/QPrintPreviewWidget/GraphicsView", "Tab stop with nothing to read or do",
     "the pages as drawn, which the keys scroll; their lines are read in the page text beside them"},
};

bool isExcused(const Fault& f)
{
    for (const auto& e : excused)
        if (f.window == QLatin1String(e.window) && f.object == QLatin1String(e.object) &&
            f.what == QLatin1String(e.what))
            return true;
    return false;
}

// Unnamed parts of a control go by their class under their named parent.
QString idOf(const QWidget* widget)
{
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    return (widget->parentWidget() ? idOf(widget->parentWidget()) : QString()) + QLatin1Char('/') +
           QString::fromLatin1(widget->metaObject()->className());
}

void walk(QAccessibleInterface* iface, const QString& window, std::vector<Fault>& faults)
{
    QObject* object = iface->object();
    auto* widget = qobject_cast<QWidget*>(object);
    // Cells, headers and list entries are the tables' own: not walked.
    if (!widget)
        return;
    if (!widget->isVisible())
        return;
    const QAccessible::State state = iface->state();
    const QString name = iface->text(QAccessible::Name);
    const QString id = idOf(widget);
    if (state.focusable && widget->focusPolicy() != Qt::NoFocus && name.isEmpty() &&
        iface->relations(QAccessible::Label).isEmpty() && !qobject_cast<QAbstractItemView*>(widget))
        faults.push_back({window, id, QStringLiteral("focusable without a name")});
    if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty() && name != shownText(label))
        faults.push_back({window, id, QStringLiteral("label named \"%1\" shows \"%2\"").arg(name, shownText(label))});
    if ((qobject_cast<QLineEdit*>(widget) && !qobject_cast<QComboBox*>(widget->parentWidget())) ||
        qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)) {
        if (name.isEmpty() && iface->relations(QAccessible::Label).isEmpty())
            faults.push_back({window, id, QStringLiteral("box without a label or name")});
    }
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* child = iface->child(i))
            walk(child, window, faults);
}

// A Tab stop with something to read or do: a control, text, a value, a
// table; not a frame, a scroll area, its viewport or a bare container.
bool somethingAt(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface)
        return false;
    if (iface->textInterface() || iface->valueInterface() || iface->tableInterface())
        return true;
    if (QAccessibleActionInterface* actions = iface->actionInterface()) {
        QStringList names = actions->actionNames();
        names.removeAll(QAccessibleActionInterface::setFocusAction());
        if (!names.isEmpty())
            return true;
    }
    switch (iface->role()) {
    case QAccessible::NoRole:
    case QAccessible::Client:
    case QAccessible::Pane:
    case QAccessible::Grouping:
    case QAccessible::Border:
    case QAccessible::Whitespace:
    case QAccessible::Window:
    case QAccessible::Dialog:
        return false;
    default:
        return true;
    }
}

// Tab pressed round the window as a user does, from where its focus is back
// to there. A table that keeps the focus for a Tab moves among its cells and
// catches Tab; the manual's page keeps it only while it goes from link to link.
void walkTab(QWidget* window, std::vector<Fault>& faults)
{
    const QString name = window->objectName();
    std::vector<QWidget*> left;
    auto missed = [&] {
        for (QWidget* w : window->findChildren<QWidget*>())
            if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->isEnabled() &&
                w->isVisibleTo(window) && std::find(left.begin(), left.end(), w) == left.end())
                faults.push_back({name, idOf(w), QStringLiteral("never reached by Tab")});
    };
    QApplication::setActiveWindow(window);
    QWidget* start = window->focusWidget();
    if (!start) {
        QTest::keyClick(window, Qt::Key_Tab);
        start = window->focusWidget();
    }
    if (!start)
        return missed();
    QWidget* at = start;
    int kept = 0;
    for (int press = 0; press < 1000; ++press) {
        if (kept == 0 && !somethingAt(at))
            faults.push_back({name, idOf(at), QStringLiteral("Tab stop with nothing to read or do")});
        auto* table = qobject_cast<QAbstractItemView*>(at);
        const QModelIndex cell = table ? table->currentIndex() : QModelIndex();
        QTest::keyClick(at, Qt::Key_Tab);
        QWidget* now = window->focusWidget();
        if (now == at) {
            if (table && table->currentIndex() == cell && left.empty()) {
                left.push_back(at);
                return missed(); // the window's only stop, unless another is missed
            }
            if (table || ++kept > 200) {
                faults.push_back({name, idOf(at), QStringLiteral("Tab caught inside")});
                return;
            }
            continue;
        }
        kept = 0;
        if (!now) {
            faults.push_back({name, idOf(at), QStringLiteral("Tab from here reaches nothing")});
            return;
        }
        left.push_back(at);
        if (now == start)
            return missed();
        if (std::find(left.begin(), left.end(), now) != left.end()) {
            faults.push_back({name, idOf(now), QStringLiteral("Tab goes round here, never back to ") + idOf(start)});
            return;
        }
        at = now;
    }
    faults.push_back({name, idOf(at), QStringLiteral("Tab never comes round")});
}

// The same on each page of a window's tabs.
void walkTabOfEveryPage(QWidget* window, std::vector<Fault>& faults)
{
    walkTab(window, faults);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(window))
            continue;
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == shown || !tabs->isTabEnabled(page))
                continue;
            tabs->setCurrentIndex(page);
            walkTab(window, faults);
        }
        tabs->setCurrentIndex(shown);
    }
}

// The faults of every window on screen, but those in `seen`, which are added to it.
std::vector<Fault> faultsOfWindowsShown(std::set<QWidget*>& seen)
{
    std::vector<Fault> faults;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->isHidden() || !seen.insert(w).second)
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        const QString window = w->objectName();
        if (iface->role() != QAccessible::Window && iface->role() != QAccessible::Dialog)
            faults.push_back({window, window, QStringLiteral("window without a role")});
        if (iface->text(QAccessible::Name).isEmpty())
            faults.push_back({window, window, QStringLiteral("window without a name")});
        walk(iface, window, faults);
        walkTabOfEveryPage(w, faults);
    }
    return faults;
}

std::string report(const std::vector<Fault>& faults)
{
    QStringList out;
    for (const Fault& f : faults)
        out << f.window + QStringLiteral(" / ") + f.object + QStringLiteral(": ") + f.what;
    return out.join(QLatin1Char('\n')).toStdString();
}

class AccessTreeOfEveryKind : public test::WindowActions, public ::testing::WithParamInterface<KindWindow>
{
protected:
    // Each window on screen not looked at before; its faults but those excused.
    void look()
    {
        QCoreApplication::processEvents();
        for (const Fault& f : faultsOfWindowsShown(seen))
            if (!isExcused(f))
                faults.push_back(f);
    }
    void hideAll()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->hide();
    }

    std::set<QWidget*> seen;
    std::vector<Fault> faults;
};

TEST_P(AccessTreeOfEveryKind, EveryControlIsNamedEveryLabelReadAsShownAndTabGoesRound)
{
    const KindWindow& k = GetParam();
    fresh();
    test::writeFile(dir.file(k.file), k.valid);
    test::writeText(dir.file("in.csv"), "Some,Columns\r\na,b\r\nc,d\r\n");
    answers.openReply = QString::fromStdString(dir.file("in.csv"));
    test::AccessEvents on; // the platform's accessibility switched on, as with a screen reader
    open(k);
    QWidget* window = k.window();
    look();
    // Each secondary window the menus open, one at a time, over the manager window.
    const char* entries[] = {k.sortMenu,   k.searchMenu, "ItemList", "EditSongs",
                             "EditTitles", "Loans",      "Summary",  "ImportData"};
    for (const char* entry : entries) {
        auto* a = entry ? window->findChild<QAction*>(QString::fromLatin1(entry)) : nullptr;
        if (!a || !a->isEnabled())
            continue;
        a->trigger();
        look();
        // The song list's second page, a window of its own.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* more = w->isVisible() ? w->findChild<QPushButton*>(QStringLiteral("cmdNextPage")) : nullptr) {
                more->click();
                look();
                break;
            }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window && w->isVisible())
                w->hide();
        if (!window->isVisible())
            open(k);
    }
    EXPECT_TRUE(faults.empty()) << report(faults);
    EXPECT_EQ(answers.all(), QString());
}

// The windows that belong to no collection: New Collection, the manual, the
// progress, the print preview, and the platform's print dialog with the list
// file's page.
TEST_F(AccessTreeOfEveryKind, WindowsOfNoCollectionAreNamedReadAsShownAndTabGoesRound)
{
    fresh();
    answers.programFolderValue = QCoreApplication::applicationDirPath();
    test::AccessEvents on;
    ui::QtUi platform;
    const std::function<void()> shows[] = {
        [] { zov::Forms::get().newCollection().show(); },
        [] { ASSERT_TRUE(zov::frmHelp::showPage(QStringLiteral("index.html"))); },
        [] {
            zov::progressWindow().writeLine(QStringLiteral("Reading 1 of 3..."));
            zov::progressWindow().show();
        },
        // The print preview is modal: walked while it is up.
        [&] {
            QTimer::singleShot(0, [&] {
                look();
                if (QWidget* preview = QApplication::activeModalWidget())
                    preview->close();
            });
            platform.printPreview(QStringLiteral("Print Preview - Rock.MKX"), [&platform] {
                EXPECT_TRUE(platform.printer().print(QStringLiteral("A line of a list")));
                EXPECT_TRUE(platform.printer().endDoc());
            });
        },
    };
    for (const auto& show : shows) {
        show();
        look();
        hideAll();
    }
    bool asked = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        asked = dialog != nullptr;
        // Its options shown, as the list file's page is among them.
        for (QPushButton* b : dialog ? dialog->findChildren<QPushButton*>() : QList<QPushButton*>())
            if (b->text().contains(QStringLiteral("Options")) && b->text().contains(QStringLiteral(">>")))
                b->click();
        look();
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    EXPECT_FALSE(platform.printDialog(QStringLiteral("ZOV List Print"), 0));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(faults.empty()) << report(faults);
    EXPECT_EQ(answers.all(), QString());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, AccessTreeOfEveryKind, ::testing::ValuesIn(test::kindWindows()),
                         test::kindWindowName);

} // namespace
