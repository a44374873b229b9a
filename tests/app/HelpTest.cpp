// SPDX-License-Identifier: GPL-3.0-or-later
// The manual: Help → Contents and F1 open it at the window's page, its
// search finds pages by their words, and every link of every page leads to
// a page and an anchor that are there. The pages are read from the build
// tree's copy, which lies where an installed program finds them.
#include "KindWindows.h"
#include "app/Forms.h"
#include "app/frmBegin2.h"
#include "app/frmNewCollection.h"
#include "browse/frmHelp.h"
#include "browse/frmItemList.h"
#include "kinds/music/frmLoans.h"
#include "kinds/music/frmMusic.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

namespace {

using test::KindWindow;
using zov::frmHelp;

QString manualFolder()
{
    // The folder is worked out from where the running test program lies. The test of a missing
    // manual shows the rule: a program folder ending in /bin gives the /share/doc/zovaria/manual
    // beside it.
    return zov::Manual::folderFor(QCoreApplication::applicationDirPath());
}

// The offscreen platform has no window system behind it, so a test that depends on real keyboard
// focus asks this first and skips itself.
bool offscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

class Help : public test::WindowActions
{
protected:
    void SetUp() override
    {
        WindowActions::SetUp();
        // Set after the base class's SetUp, so that nothing done there can replace it. The help
        // window then reads the same pages that manualFolder() finds; a test that wants no manual
        // overwrites this value before it asks for a page.
        answers.programFolderValue = QCoreApplication::applicationDirPath();
    }

    // Without a help window this gives a readable text instead of following a null pointer, so a
    // comparison fails with a message and the test program goes on.
    static QString page()
    {
        return frmHelp::window() ? frmHelp::window()->currentPage() : QStringLiteral("(no help window)");
    }
    // Both halves are needed: closing the window hides it but leaves the object, which tests go on
    // to use, so a window that exists is not yet one that is shown.
    static bool helpShown() { return frmHelp::window() && frmHelp::window()->isVisible(); }

    // The window's Help contents entry: the Help menu's entry besides About.
    static QAction* contentsEntry(QWidget* window)
    {
        // Found by object name, not by its text. A window without this menu, or a menu without a
        // matching entry, gives nullptr, which the caller has to check before using the result.
        auto* menu = window->findChild<QMenu*>(QStringLiteral("HelpMenu"));
        if (!menu)
            return nullptr;
        for (QAction* a : menu->actions())
            if (a->objectName().endsWith(QLatin1String("Contents")) || a->objectName() == QLatin1String("ContentBegin"))
                return a;
        return nullptr;
    }
};

// The page of each kind's window, by its collection's ending.
QString pageOf(const KindWindow& k)
{
    // Keyed by the last three characters of the collection's file name. Four kinds share
    // mediafiles.html and differ in the anchor alone, so a file ending in WKX gives
    // "mediafiles.html#wave".
    static const std::map<std::string, QString> pages = {
        {"MKX", QStringLiteral("music.html")},           {"VKX", QStringLiteral("video.html")},
        {"CKX", QStringLiteral("comics.html")},          {"SKX", QStringLiteral("software.html")},
        {"BKX", QStringLiteral("books.html")},           {"WKX", QStringLiteral("mediafiles.html#wave")},
        {"IKX", QStringLiteral("mediafiles.html#midi")}, {"GKX", QStringLiteral("mediafiles.html#graphic")},
        {"MKP", QStringLiteral("mediafiles.html#mp3")},  {"CKP", QStringLiteral("compparts.html")},
    };
    // at() throws for an ending that is not in the table, so a new kind fails here until its page
    // is added, where operator[] would not even compile on a const map.
    return pages.at(k.file.substr(k.file.size() - 3));
}

// Joins the help fixture with one kind's window as parameter: each TEST_P below runs once for each
// entry of test::kindWindows().
class HelpOfEveryKind : public Help, public ::testing::WithParamInterface<KindWindow>
{
protected:
    const KindWindow& k() const { return GetParam(); }
};

TEST_P(HelpOfEveryKind, ContentsOpensTheKindsPageAndF1DoesWhereItIsFree)
{
    fresh();
    test::writeFile(dir.file(k().file), k().valid);
    open(k());
    QWidget* window = k().window();
    QAction* contents = contentsEntry(window);
    ASSERT_NE(contents, nullptr) << "no Help contents entry";
    ASSERT_TRUE(contents->isEnabled());
    contents->trigger();
    ASSERT_TRUE(helpShown());
    EXPECT_EQ(page(), pageOf(k()));
    // The part after the first '#': "wave" for "mediafiles.html#wave", and empty for "music.html",
    // where there is no part to look for in the contents.
    const QString anchor = pageOf(k()).section(QLatin1Char('#'), 1);
    if (!anchor.isEmpty()) {
        // The page opens at its part, which the contents show as where it is.
        ASSERT_NE(frmHelp::window()->tvwContents->currentItem(), nullptr);
        EXPECT_EQ(frmHelp::window()->tvwContents->currentItem()->data(0, Qt::UserRole).toString(), pageOf(k()));
    }
    // Closed so that the F1 check below has to show the window again; left open, helpShown() would
    // be true whatever the key did.
    frmHelp::window()->close();

    // F1 is New File wherever the window's menus give it that, and the
    // manual is Shift+F1 there, shown in the menu; elsewhere F1 is help.
    auto* newFile = window->findChild<QAction*>(QStringLiteral("NewFile"));
    ASSERT_NE(newFile, nullptr);
    const bool ownF1 = newFile->shortcut() == QKeySequence(Qt::Key_F1);
    // Where F1 is free the menu entry carries no shortcut at all, yet the key press further down
    // must still open the manual.
    EXPECT_EQ(contents->shortcut(), ownF1 ? QKeySequence(Qt::SHIFT | Qt::Key_F1) : QKeySequence());
    // F1 would start a new collection in this window, so the rest does not apply; the next test
    // covers these windows.
    if (ownF1)
        return;
    QWidget* focus = window->findChild<QWidget*>(QString::fromLatin1(k().firstBox));
    ASSERT_NE(focus, nullptr);
    // Sent to the first box and not to the window itself, so the key has to work from a child that
    // a user would be typing in.
    QTest::keyClick(focus, Qt::Key_F1);
    ASSERT_TRUE(helpShown());
    EXPECT_EQ(page(), pageOf(k()));
    EXPECT_EQ(answers.all(), QString());
}

// Where F1 is New File, a change on screen is asked about first; from the
// New Collection dialog, Cancel goes back to the collection.
// Shift+F1 opens the manual.
TEST_P(HelpOfEveryKind, F1AsNewFileAsksFirstAndShiftF1OpensTheManual)
{
    fresh();
    test::writeFile(dir.file(k().file), k().valid);
    open(k());
    QWidget* window = k().window();
    auto* newFile = window->findChild<QAction*>(QStringLiteral("NewFile"));
    ASSERT_NE(newFile, nullptr);
    if (newFile->shortcut() != QKeySequence(Qt::Key_F1))
        GTEST_SKIP() << "F1 is help in this window";
    // GTEST_SKIP leaves the test at once. The check is for xcb by name, so this part is skipped on
    // each other platform and not just on offscreen.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "shortcuts need a window system";
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* box = window->findChild<QLineEdit*>(QString::fromLatin1(k().firstBox));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    // Lets the pending activation and focus events arrive before anything is typed, because the F1
    // below goes to whichever widget has the focus by then.
    QApplication::processEvents();
    // Taken before the typing and compared after Cancel, which proves that answering No wrote
    // nothing to the collection.
    const test::FileState before = test::fileState(dir.file(k().file), k().recordLength);
    QTest::keyClicks(box, QStringLiteral("more"));
    // Messages from opening or typing are dropped, so the question looked for below can only come
    // from F1.
    answers.messages.clear();
    // This backend answers the question No: the change is let go.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_TRUE(answers.told(QStringLiteral("Write the changes to this item?"))) << answers.all().toStdString();
    zov::frmNewCollection& dialog = zov::Forms::get().newCollection();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_FALSE(window->isVisible());
    dialog.cmdCancel->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(test::fileState(dir.file(k().file), k().recordLength), before);

    // The dialog was in front in the meantime, so the collection's window must be made active
    // again before its shortcut can work.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_TRUE(helpShown());
    EXPECT_EQ(page(), pageOf(k()));
}

// test::kindWindowName supplies the name of each run, so a failure tells which kind of window it
// belongs to.
INSTANTIATE_TEST_SUITE_P(EveryKind, HelpOfEveryKind, ::testing::ValuesIn(test::kindWindows()), test::kindWindowName);

TEST_F(Help, TheLauncherTheItemListAndTheLoansOpenTheirPagesByF1)
{
    fresh();
    zov::frmBegin2& launcher = zov::Forms::get().launcher();
    launcher.show();
    ASSERT_TRUE(launcher.ContentBegin->isEnabled());
    launcher.ContentBegin->trigger();
    EXPECT_EQ(page(), QStringLiteral("launcher.html"));
    // As in the kinds' test, the window opened from the menu is closed first, so that F1 must
    // bring it up by itself.
    frmHelp::window()->close();
    QTest::keyClick(&launcher, Qt::Key_F1);
    ASSERT_TRUE(helpShown());
    EXPECT_EQ(page(), QStringLiteral("launcher.html"));

    // Relies on the music window being first in kindWindows(), since the form used below is
    // fetched as music().
    const KindWindow music = test::kindWindows().front();
    test::writeFile(dir.file(music.file), music.valid);
    open(music);
    zov::frmMusic& w = zov::Forms::get().music();
    // Each case holds the window to press F1 in, the way to show it, and the page expected. The
    // order matters: the loans come last, and the check after the loop expects their page to be
    // still open.
    const struct
    {
        QWidget* window;
        std::function<void()> show;
        QString page;
    } cases[] = {
        {&w.itemList(), [&w] { w.itemList().open(); }, QStringLiteral("itemlist.html")},
        {&w.loans(), [&w] { w.findChild<QAction*>(QStringLiteral("Loans"))->trigger(); },
         QStringLiteral("music.html#loans")},
    };
    for (const auto& c : cases) {
        frmHelp::window()->close();
        c.show();
        ASSERT_TRUE(c.window->isVisible()) << c.page.toStdString();
        // A window where no child has the focus gets the key itself; focusWidget() would be null
        // there.
        QWidget* at = c.window->focusWidget() ? c.window->focusWidget() : c.window;
        QTest::keyClick(at, Qt::Key_F1);
        ASSERT_TRUE(helpShown()) << c.page.toStdString();
        EXPECT_EQ(page(), c.page);
    }
    // F1 in the help window itself is no new request.
    QTest::keyClick(frmHelp::window()->txtPage, Qt::Key_F1);
    EXPECT_EQ(page(), QStringLiteral("music.html#loans"));
    EXPECT_EQ(answers.all(), QString());
}

TEST_F(Help, OneWindowComesToTheFrontAtThePageAskedForAndGoesBackAndForward)
{
    ASSERT_TRUE(frmHelp::showPage(QStringLiteral("music.html")));
    frmHelp* first = frmHelp::window();
    ASSERT_TRUE(frmHelp::showPage(QStringLiteral("tool.html#sort")));
    // The same pointer as before: a second request reuses the window and adds to its history,
    // which the Back and Forward steps below depend on.
    EXPECT_EQ(frmHelp::window(), first);
    EXPECT_EQ(page(), QStringLiteral("tool.html#sort"));
    EXPECT_TRUE(first->windowTitle().endsWith(QLatin1String("zovaria-tool")));
    ASSERT_TRUE(first->cmdBack->isEnabled());
    first->cmdBack->click();
    EXPECT_EQ(page(), QStringLiteral("music.html"));
    ASSERT_TRUE(first->cmdForward->isEnabled());
    first->cmdForward->click();
    EXPECT_EQ(page(), QStringLiteral("tool.html#sort"));
    first->cmdContents->click();
    EXPECT_EQ(page(), QStringLiteral("index.html"));

    // The contents list every page, and choosing one opens it.
    QTreeWidget* tree = first->tvwContents;
    // Pages are the top-level entries, one for each page of the manual; parts of a page are not
    // counted here. The fixed 15 below has to be changed whenever a page is added or removed.
    ASSERT_EQ(tree->topLevelItemCount(), static_cast<int>(first->manual().pages().size()));
    EXPECT_EQ(tree->topLevelItemCount(), 15);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        // Making an entry current is enough to open its page, without a click. The entry keeps its
        // page name under Qt::UserRole, which is compared with what the window then shows.
        tree->setCurrentItem(tree->topLevelItem(i));
        EXPECT_EQ(page(), tree->topLevelItem(i)->data(0, Qt::UserRole).toString());
    }

    QTest::keyClick(first->txtSearch, Qt::Key_Escape);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(answers.all(), QString());
}

TEST_F(Help, SearchListsThePagesHoldingEveryWordWithoutRegardToCaseOrAccents)
{
    ASSERT_TRUE(frmHelp::showPage(QStringLiteral("index.html")));
    frmHelp* w = frmHelp::window();
    const struct
    {
        // UTF-8 bytes, hence fromUtf8 below. The accented word is split into two literals because
        // a hex escape takes in each hex digit that follows: a "d" straight after \xA9 would
        // become part of the number.
        const char* typed;
        std::vector<const char*> titles; // in contents order
    } cases[] = {
        {"tellico", {"Music albums", "Import", "zovaria-tool"}},
        {"TELLICO dry-run", {"zovaria-tool"}},
        // The page has "Björk": typed plain, or with another accent, it is found.
        {"bjork", {"The item list"}},
        {"BJÒRK field:word", {"The item list"}},
        {"d\xC3\xA9tel\xC3\xA9"
         "d",
         {"File formats"}},
        {"tellico wombat", {}},
    };
    for (const auto& c : cases) {
        w->txtSearch->setText(QString::fromUtf8(c.typed));
        QStringList expected;
        for (const char* t : c.titles)
            expected << QString::fromLatin1(t);
        // The lists are compared in order, and words narrow the result: "tellico" alone gives
        // three pages, and adding "dry-run" leaves just zovaria-tool. The hits are read right
        // after setText, so the search must run as the text changes.
        EXPECT_EQ(w->hitTitles(), expected) << c.typed;
        // The label has its own wording for none and for one; three hits read "3 pages found."
        EXPECT_EQ(w->lblHits->text(), expected.isEmpty()     ? QStringLiteral("No page holds all these words.")
                                      : expected.size() == 1 ? QStringLiteral("1 page found.")
                                                             : QStringLiteral("%1 pages found.").arg(expected.size()))
            << c.typed;
    }
    // Enter opens the first hit.
    w->txtSearch->setText(QStringLiteral("loans overdue"));
    // Enter needs a first hit to open, so an empty list stops the test here.
    ASSERT_FALSE(w->hitTitles().isEmpty());
    QTest::keyClick(w->txtSearch, Qt::Key_Return);
    EXPECT_EQ(page(), QStringLiteral("music.html"));
    EXPECT_EQ(answers.all(), QString());
}

TEST_F(Help, WithoutItsPagesTheManualSaysWhereItLookedAndOpensNothing)
{
    // Replaces the folder set in SetUp with one under the test's own directory, where no pages
    // were put. Its /bin becomes /share/doc/zovaria/manual in the message expected below.
    answers.programFolderValue = QString::fromStdString(dir.path().string()) + QStringLiteral("/bin");
    EXPECT_FALSE(frmHelp::showPage(QStringLiteral("music.html")));
    // Null and not merely hidden: when no pages are found, no help window is made at all.
    EXPECT_EQ(frmHelp::window(), nullptr);
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("The manual is not installed: no pages were found in ") +
                                            QString::fromStdString(dir.path().string()) +
                                            QStringLiteral("/share/doc/zovaria/manual."));
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("Zovaria Help"));
}

// Every page as a file: plain HTML in UTF-8 that says so, no scripts, and
// links that all lead somewhere; every page is reached from the contents.
TEST(ManualPages, AreUtf8WithoutScriptsAndEveryLinkLeadsToAPageAndAnchorThatAreThere)
{
    const QDir folder(manualFolder());
    const QStringList files = folder.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    // Without a lower bound, an empty or wrong folder would leave the loops below with nothing to
    // check and the test would pass.
    ASSERT_GE(files.size(), 15) << folder.path().toStdString();
    // Two passes are needed: a link may lead to a page later in the list, so the ids and texts of
    // all pages are gathered before any link is followed.
    std::map<QString, QSet<QString>> anchors;
    std::map<QString, QString> texts;
    static const QRegularExpression idAttr(QStringLiteral("\\bid=\"([^\"]*)\""));
    for (const QString& f : files) {
        QFile file(folder.filePath(f));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << f.toStdString();
        const QByteArray bytes = file.readAll();
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(bytes);
        // Decoding does not stop at bad bytes, so the decoder has to be asked afterwards whether
        // it met any.
        EXPECT_FALSE(utf8.hasError()) << f.toStdString() << " is not UTF-8";
        EXPECT_TRUE(text.startsWith(QLatin1String("<!DOCTYPE html>"))) << f.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("<meta charset=\"utf-8\">"))) << f.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("<script"), Qt::CaseInsensitive)) << f.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("<title>[^<]+</title>")))) << f.toStdString();
        for (auto m = idAttr.globalMatch(text); m.hasNext();) {
            const QString id = m.next().captured(1);
            // An id must be unique within its page, or a link to it would be ambiguous; two pages
            // may use the same one.
            EXPECT_FALSE(anchors[f].contains(id)) << f.toStdString() << ": id " << id.toStdString() << " twice";
            anchors[f].insert(id);
        }
        texts[f] = text;
    }
    static const QRegularExpression href(QStringLiteral("\\bhref=\"([^\"]*)\""));
    // The contents page counts as reached from the start, as it need not link to itself.
    QSet<QString> reached{QStringLiteral("index.html")};
    int links = 0;
    for (const auto& [f, text] : texts) {
        for (auto m = href.globalMatch(text); m.hasNext();) {
            const QString target = m.next().captured(1);
            ++links;
            // A colon marks a scheme such as http: or mailto:, so any target containing one is
            // refused.
            EXPECT_FALSE(target.contains(QLatin1Char(':')))
                << f.toStdString() << ": " << target.toStdString() << " leaves the manual";
            const QString file = target.section(QLatin1Char('#'), 0, 0);
            const QString anchor = target.section(QLatin1Char('#'), 1);
            // A link such as "#sort" has no file part and means the page it stands on;
            // "tool.html#sort" gives page "tool.html" and anchor "sort".
            const QString page = file.isEmpty() ? f : file;
            // Style sheets are linked by href as well but are not among the pages read, so it is
            // enough that the file exists.
            if (page.endsWith(QLatin1String(".css"))) {
                EXPECT_TRUE(folder.exists(page)) << f.toStdString() << ": " << target.toStdString();
                continue;
            }
            ASSERT_TRUE(texts.count(page)) << f.toStdString() << ": " << target.toStdString() << " is no page";
            if (!anchor.isEmpty()) {
                EXPECT_TRUE(anchors[page].contains(anchor))
                    << f.toStdString() << ": " << target.toStdString() << " has no such anchor";
            }
            // Only links on index.html count towards being reached; a page linked from other pages
            // alone would still fail the check at the end.
            if (f == QLatin1String("index.html"))
                reached.insert(page);
        }
    }
    // Guards against a pattern that finds few or no links, with which the checks in the loop would
    // pass unseen.
    EXPECT_GT(links, 50);
    for (const QString& f : files)
        EXPECT_TRUE(reached.contains(f)) << f.toStdString() << " is not in the contents";
}

// The window with the keyboard alone: where the focus goes, what the keys do.
TEST_F(Help, IsUsedByTheKeyboardAlone)
{
    if (offscreen())
        GTEST_SKIP() << "keyboard focus needs a window system";
    fresh();
    const KindWindow parts = test::kindWindows().back();
    // The page expected below is that of the computer parts, so the last entry of kindWindows()
    // must be the CKP one.
    ASSERT_EQ(parts.file.substr(parts.file.size() - 3), "CKP");
    test::writeFile(dir.file(parts.file), parts.valid);
    open(parts);
    QWidget* window = parts.window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* box = window->findChild<QWidget*>(QString::fromLatin1(parts.firstBox));
    box->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    ASSERT_TRUE(helpShown());
    frmHelp* w = frmHelp::window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(page(), QStringLiteral("compparts.html"));

    // Alt+S to the search, words, Down into the hits, Enter opens one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), w->txtSearch);
    QTest::keyClicks(w->txtSearch, QStringLiteral("ctrl+shift+z"));
    ASSERT_EQ(w->hitTitles(), QStringList{QStringLiteral("Undo and redo")});
    QTest::keyClick(w->txtSearch, Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), w->lstHits);
    QTest::keyClick(w->lstHits, Qt::Key_Return);
    EXPECT_EQ(page(), QStringLiteral("undo.html"));

    // Alt+N to the contents, Down to the next entry opens it; Alt+B goes back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), w->tvwContents);
    // This is undo.html, just opened from the hits. Down must lead to some other page, whichever
    // comes next, and Back must return to this one.
    const QString before = page();
    QTest::keyClick(w->tvwContents, Qt::Key_Down);
    EXPECT_NE(page(), before);
    ASSERT_TRUE(w->cmdBack->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    // An access key presses its button as a click is drawn, a moment later.
    for (int i = 0; i < 50 && page() != before; ++i)
        QTest::qWait(20);
    EXPECT_EQ(page(), before);

    // Esc closes the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(answers.all(), QString());
}

} // namespace
