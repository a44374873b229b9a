// SPDX-License-Identifier: GPL-3.0-or-later
// Every window as a screen reader walks it: each control it can reach has a
// name, each label is read as it reads on screen, each window says what it is.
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
#include <QTextDocument>
#include <QTimer>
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

// Controls that read as they do for a reason of their own: none at present.
struct Excuse
{
    const char* window;
    const char* object;
    const char* what;
    const char* why;
};
const std::vector<Excuse> excused;

bool isExcused(const Fault& f)
{
    for (const auto& e : excused)
        if (f.window == QLatin1String(e.window) && f.object == QLatin1String(e.object) &&
            f.what == QLatin1String(e.what))
            return true;
    return false;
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
    // Unnamed parts of a control go by their class under their named parent.
    const QString id = widget->objectName().isEmpty()
                           ? (widget->parentWidget() ? widget->parentWidget()->objectName() : QString()) +
                                 QLatin1Char('/') + QString::fromLatin1(widget->metaObject()->className())
                           : widget->objectName();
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

// The faults of every window on screen.
std::vector<Fault> faultsOfWindowsShown()
{
    std::vector<Fault> faults;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->isHidden())
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        const QString window = w->objectName();
        if (iface->role() != QAccessible::Window && iface->role() != QAccessible::Dialog)
            faults.push_back({window, window, QStringLiteral("window without a role")});
        if (iface->text(QAccessible::Name).isEmpty())
            faults.push_back({window, window, QStringLiteral("window without a name")});
        walk(iface, window, faults);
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
{};

TEST_P(AccessTreeOfEveryKind, EveryControlIsNamedAndEveryLabelReadAsShown)
{
    const KindWindow& k = GetParam();
    fresh();
    test::writeFile(dir.file(k.file), k.valid);
    test::AccessEvents on; // the platform's accessibility switched on, as with a screen reader
    open(k);
    QWidget* window = k.window();
    QCoreApplication::processEvents();
    std::vector<Fault> faults;
    auto look = [&] {
        QCoreApplication::processEvents();
        for (const Fault& f : faultsOfWindowsShown())
            if (!isExcused(f))
                faults.push_back(f);
    };
    look();
    // Each secondary window the menus open, one at a time, over the manager window.
    const char* entries[] = {k.sortMenu, k.searchMenu, "ItemList", "EditSongs", "EditTitles", "Loans", "Summary"};
    for (const char* entry : entries) {
        auto* a = entry ? window->findChild<QAction*>(QString::fromLatin1(entry)) : nullptr;
        if (!a || !a->isEnabled())
            continue;
        a->trigger();
        look();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window && w->isVisible())
                w->hide();
        if (!window->isVisible())
            open(k);
    }
    EXPECT_TRUE(faults.empty()) << report(faults);
}

// The windows that belong to no collection: New Collection, the manual, the progress, the print preview.
TEST_F(AccessTreeOfEveryKind, WindowsOfNoCollectionAreNamedAndReadAsShown)
{
    fresh();
    answers.programFolderValue = QCoreApplication::applicationDirPath();
    test::AccessEvents on;
    std::vector<Fault> faults;
    auto look = [&] {
        for (const Fault& f : faultsOfWindowsShown())
            if (!isExcused(f))
                faults.push_back(f);
    };
    ui::QtUi qt;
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
            qt.printPreview(QStringLiteral("Print Preview - Rock.MKX"), [&qt] {
                EXPECT_TRUE(qt.printer().print(QStringLiteral("A line of a list")));
                EXPECT_TRUE(qt.printer().endDoc());
            });
        },
    };
    for (const auto& show : shows) {
        show();
        QCoreApplication::processEvents();
        look();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->hide();
    }
    EXPECT_TRUE(faults.empty()) << report(faults);
    EXPECT_EQ(answers.all(), QString());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, AccessTreeOfEveryKind, ::testing::ValuesIn(test::kindWindows()),
                         test::kindWindowName);

} // namespace
