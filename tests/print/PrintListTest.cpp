// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintFixture.h"
#include "kinds/music/MusicExport.h"
#include "kinds/music/MusicList.h"
#include "kinds/music/MusicRecord.h"
#include "print/DataExport.h"
#include "print/ListKind.h"
#include "print/ListPrintout.h"

#include <cstring>

using namespace zov;

namespace {

// Drives printList, previewList and exportData through scripted dialogs and checks the messages,
// the windows, the printer's documents and the files left behind. A test writes a collection as
// Rock.MKX in its own folder, queues the expected prompts with their answers on script, and only
// then makes the call. Checks hung on a prompt with then() run while that prompt is up, which is
// how the state in the middle of a printout is seen. The progress window is shared by the whole
// program, so text, Cancel button and modality are read from that one object.
const std::vector<std::string> mediaTypes = {"Compact Disc", "Cassette Tape", "Digital Audio Tape", "Record Album",
                                             "8-Track",      "4-Track",       "Reel To Reel Tape",  "Cart"};

// Expected from both printList and previewList when the collection holds no items.
const QString systemError =
    QStringLiteral("System Error! Print routines have FAILED! Please contact the author for a bug fix!");

// Adds the window the list is printed from. The printout hides it while it works and must show it
// again however it ends, so most tests finish with expectGivenBack().
class PrintList : public test::PrintTest
{
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        manager.setObjectName(QStringLiteral("frmMusic"));
        // Shown before the printout starts; on a window that was never visible, the check in
        // managerHidden() would hold without proving anything.
        manager.show();
    }
    // True means more than a finished printout: a cancelled print dialog gives true as well, while
    // an empty collection gives false.
    bool print() { return printList(music::listKind(mediaTypes), &manager); }
    // While a message is up during the printout the manager is hidden.
    std::function<void()> managerHidden()
    {
        return [this] { EXPECT_FALSE(manager.isVisible()); };
    }
    // The state due after success, failure and cancelling alike: the manager is back and the
    // progress window is gone.
    void expectGivenBack()
    {
        EXPECT_TRUE(manager.isVisible());
        EXPECT_FALSE(progress().isVisible());
    }

    QWidget manager;
};

// Only the marker itself, blanks after it or not, marks an item deleted.
TEST(DeletedItem, IsTheMarkerAndNothingElse)
{
    const ListKind kind = music::listKind(mediaTypes);
    const std::pair<std::string_view, bool> cases[] = {
        {"DETELED", true}, {"DETELED   ", true}, {" DETELED", false}, {"DETELEDX", false},
        {"DETELE", false}, {"D", false},         {"detelED", false},  {"", false},
    };
    for (const auto& [stored, deleted] : cases) {
        MusicRecord record;
        // Blanks the whole field first, so a shorter text is followed by blanks rather than by the
        // record's initial bytes. The empty case thus tests a field of blanks only.
        std::memset(record.bytes.data() + kind.deletedField.offset, ' ', kind.deletedField.width);
        // Copies without a terminating NUL. The longest text, the marker with three blanks, is ten
        // bytes and has to fit in the field.
        std::memcpy(record.bytes.data() + kind.deletedField.offset, stored.data(), stored.size());
        EXPECT_EQ(isDeletedItem(kind, record.span()), deleted) << '"' << stored << '"';
    }
    // A slot never written starts with a NUL.
    EXPECT_FALSE(isDeletedItem(kind, MusicRecord().span()));
}

// A deleted item takes a single line but keeps its number, so the album after it is still 2 of 2.
TEST_F(PrintList, ToAListFile)
{
    test::Album second = test::Album::written();
    second.artist("Can").title("Tago Mago").song(1, "Halleluhwah").loaned(0, 0);
    test::writeCollection(dir.file("Rock.MKX"), {test::Album().deleted(), second});
    // The manager is still on screen while the print dialog is up; it is hidden only afterwards.
    script.expectPrintDialog(2 | 32).then([this] { EXPECT_TRUE(manager.isVisible()); });
    // With 32 among the dialog's flags the list goes to a file, and its name is asked for.
    script.expectSave(QStringLiteral("Print to FileName"), path("Rock list.txt"));
    expectListWritten(path("Rock list.txt"));
    EXPECT_TRUE(print());
    // The indent before the lines of a page. The title and the page header stand without it, and
    // the separator has it twice.
    const std::string l = "     ";
    // Borrower and dates come out at full width: Ann and 47 blanks make 50 characters, a date of
    // 10 and 10 blanks make 20. The artist and the title carry no such blanks. The last empty line
    // closes the page.
    EXPECT_EQ(
        test::readText(dir.file("Rock list.txt")),
        "Zovaria V1.0.0  - Music Collection\r\n"
        "Zovaria V1.0.0  - Music Collection Printout Page # 1\r\n" +
            l + "Record # 1 Has been deleted.\r\n" + l + "Record #          :  2 of 2\r\n" + l +
            "Artist            : Can\r\n" + l + "Album Title       : Tago Mago\r\n" + l + "Record Company    : \r\n" +
            l + "Bar Code/ID       : \r\n" + l + "Aquisition Date   : \r\n" + l + "Aquisition Cost   : 0\r\n" + l +
            "Current Price     : 0\r\n" + l + "Media Type        : Compact Disc\r\n" + l + "Notes             : \r\n" +
            l + "Has Booklet       : No\r\n" + l + "Genre             : Alternative\r\n" + l +
            "                               Currently Loaned!\r\n" + l + "Borrower          : Ann" +
            std::string(47, ' ') + "\r\n" + l + "Loaned On         : 01-02-1999          \r\n" + l +
            "Due Back On       : 02-02-1999          \r\n" + l + "                                   Song List\r\n" +
            l + "Song 1            : Halleluhwah\r\n" + l + l +
            "----------------------------------------------------------------------\r\n"
            "\r\n");
    expectGivenBack();
    // The spool is only a step on the way: once the list file is written it is gone.
    EXPECT_FALSE(spoolExists());
    EXPECT_TRUE(script.scriptedPrinter.documents.isEmpty());
}

// Five pages are made but only 4 and 5 are asked for, so the printer must get one document with
// just these two.
TEST_F(PrintList, ToThePrinterAPageRange)
{
    // Twenty lines a page; albums without songs take fourteen, so one a page.
    printer().height = 250;
    std::vector<test::Album> albums(5);
    for (int k = 0; k < 5; ++k)
        albums[static_cast<std::size_t>(k)].artist("Artist " + std::to_string(k + 1));
    test::writeCollection(dir.file("Rock.MKX"), albums);
    // Without 32 in the flags no file name is asked for; the page range is asked instead.
    script.expectPrintDialog(2);
    // The answer is 4, as the first printed page shows. The question names the number of pages, so
    // it can come only after the last page is made, and the progress window still shows page 5.
    script.expectInput(test::startingPage(5), QStringLiteral("Printer Data"), QStringLiteral("4"), QStringLiteral("1"))
        .then([this] {
            EXPECT_FALSE(manager.isVisible());
            EXPECT_EQ(progress().text(), QStringLiteral("Generating page 5..."));
        });
    script.expectInput(QStringLiteral("Ending Page"), QStringLiteral("Printer Data"), QStringLiteral("5"),
                       QStringLiteral("5"));
    EXPECT_TRUE(print());
    // An assertion that ends the test, because the next line indexes the list of documents.
    ASSERT_EQ(printer().documents.size(), 1);
    const QList<QStringList>& pages = printer().documents[0].pages;
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].value(0), QStringLiteral("Zovaria V1.0.0  - Music Collection Printout Page # 4"));
    // The record count is that of the collection, not of the chosen pages.
    EXPECT_EQ(pages[0].value(1), QStringLiteral("     Record #          :  4 of 5"));
    EXPECT_EQ(pages[0].value(2), QStringLiteral("     Artist            : Artist 4"));
    EXPECT_EQ(pages[1].value(0), QStringLiteral("Zovaria V1.0.0  - Music Collection Printout Page # 5"));
    EXPECT_EQ(pages[1].size(), 1 + 12 + 1 + 1); // header, twelve lines, the separator, the last line's end
    // A range that reaches the last page is counted by the total: pages 4 to 5 of 5 end with 5 of
    // 5, although two pages were printed.
    EXPECT_EQ(progress().text(), QStringLiteral("Printing Page 5 of 5..."));
    expectGivenBack();
}

// The dialog's answer decides only about the output. The pages are made regardless and print()
// still reports success.
TEST_F(PrintList, ACancelledDialogStillSpoolsEveryPageAndPrintsNothing)
{
    test::writeCollection(dir.file("Rock.MKX"), std::vector<test::Album>(12));
    script.expectPrintDialog(std::nullopt);
    EXPECT_TRUE(print());
    // Twelve albums of fourteen lines on pages of seventy: three pages.
    EXPECT_EQ(progress().text(), QStringLiteral("Generating page 3..."));
    EXPECT_TRUE(spoolExists());
    // The spool holds one record of 5520 bytes for each page, however little text is on it: 168
    // lines fill two pages and put 28 lines on the third.
    EXPECT_EQ(test::readFile(dir.file("printer.tmp")).size(), 3 * 5520u);
    EXPECT_TRUE(printer().documents.isEmpty());
    expectGivenBack();
}

TEST_F(PrintList, AnEmptyCollectionIsASystemError)
{
    // The file exists but has no items, which is told differently from a missing file.
    test::writeCollection(dir.file("Rock.MKX"), {});
    script.expectPrintDialog(2);
    // The message comes up over the progress window, before the manager is shown again.
    script.expectMessage(systemError).then([this] {
        EXPECT_FALSE(manager.isVisible());
        EXPECT_TRUE(progress().isVisible());
        EXPECT_EQ(progress().windowTitle(), QStringLiteral("Printing Status"));
    });
    EXPECT_FALSE(print());
    expectGivenBack();
}

// Runs one failure after another in the same folder, with the same windows and printer. Each
// message must name what failed and say what was not done.
TEST_F(PrintList, FailuresAreToldAndTheWindowComesBack)
{
    struct Case
    {
        // Breaks something after the collection has been written and before the printout starts.
        std::function<void()> arrange;
        // Queues the prompts that come before the failure is noticed. In these cases the print
        // dialog is always among them, so nothing is reported before it is answered.
        std::function<void()> prompts;
        QString message;
    };
    const QString rock = path("Rock.MKX");
    const Case cases[] = {
        {[this] { std::filesystem::remove(dir.file("Rock.MKX")); }, [this] { script.expectPrintDialog(2); },
         QStringLiteral("The collection file \"") + rock + QStringLiteral("\" does not exist. Nothing was printed.")},
        {[this] {
             // A folder takes the collection's place, so the name exists but cannot be read as a
             // file.
             std::filesystem::remove(dir.file("Rock.MKX"));
             std::filesystem::create_directory(dir.file("Rock.MKX"));
         },
         [this] { script.expectPrintDialog(2); },
         QStringLiteral("Cannot read \"") + rock +
             QStringLiteral("\": it is a folder, not a file. Nothing was printed.")},
        {[this] {
             // The working directory, where the spool goes, vanished.
             std::filesystem::create_directory(dir.file("gone"));
             // The spool's name is relative, so it follows the working directory. The folder is
             // entered first and removed afterwards, which leaves the process in a directory that
             // no longer exists.
             QDir::setCurrent(path("gone"));
             std::filesystem::remove(dir.file("gone"));
         },
         [this] { script.expectPrintDialog(2); },
         QStringLiteral("Cannot write \"printer.tmp\": the folder does not exist. Nothing was printed.")},
        {[this] { std::filesystem::create_directory(dir.file("printer.tmp")); },
         [this] { script.expectPrintDialog(2); },
         QStringLiteral("Cannot delete \"") + path("printer.tmp") +
             QStringLiteral("\": it is a folder, not a file. Nothing was printed.")},
        {[] {},
         [this] {
             // The folder named none is never created, so the list file cannot be. The message
             // speaks of the list file instead of saying that nothing was printed.
             script.expectPrintDialog(2 | 32);
             script.expectSave(QStringLiteral("Print to FileName"), path("none/list.txt"));
         },
         QStringLiteral("Cannot create \"") + path("none/list.txt") +
             QStringLiteral("\": the folder does not exist. The list file was not written.")},
        {[this] { printer().failPrinting = true; },
         [this] {
             // The printer fails only when it is handed a page, so both range questions are still
             // answered first.
             script.expectPrintDialog(2);
             script.expectInput(test::startingPage(1), QStringLiteral("Printer Data"), QStringLiteral("1"));
             script.expectInput(QStringLiteral("Ending Page"), QStringLiteral("Printer Data"), QStringLiteral("1"));
         },
         QStringLiteral("Printing stopped at page 1: The printer is out of paper.")},
    };
    for (const Case& c : cases) {
        // Goes back to the test folder first, because the case with the vanished directory leaves
        // the process nowhere, and the spool is expected here.
        QDir::setCurrent(path(""));
        // remove_all, since an earlier case may have left a folder under this name, and the
        // collection is about to be written there.
        std::filesystem::remove_all(dir.file("Rock.MKX"));
        test::writeCollection(dir.file("Rock.MKX"), {test::Album().artist("A")});
        c.arrange();
        c.prompts();
        // Queued after the case's own prompts, as it is the last thing the user sees; the manager
        // is still hidden then.
        script.expectMessage(c.message).then(managerHidden());
        print();
        expectGivenBack();
        // Depending on the case this is a folder, a left-over spool or nothing at all; remove_all
        // copes with the three.
        std::filesystem::remove_all(dir.file("printer.tmp"));
        printer().failPrinting = false;
        EXPECT_FALSE(std::filesystem::exists(dir.file("none/list.txt")));
    }
}

// Named as the collection, or as a link to it, the list file would take the
// place of its items: it is refused and the collection stays as it was.
TEST_F(PrintList, AListFileNamedAsTheCollectionIsRefused)
{
    test::writeCollection(dir.file("Rock.MKX"), {test::Album().artist("A")});
    // The link has another name but leads to the same file, so comparing names alone would let it
    // through.
    std::filesystem::create_symlink(dir.file("Rock.MKX"), dir.file("Link.MKX"));
    // The bytes are kept for comparison after each attempt; a refusal that came after the file was
    // opened for writing would show here.
    const auto before = test::readFile(dir.file("Rock.MKX"));
    for (const char* name : {"Rock.MKX", "Link.MKX"}) {
        // The name is known only once the save dialog is answered, so both dialogs come before the
        // refusal.
        script.expectPrintDialog(2 | 32);
        script.expectSave(QStringLiteral("Print to FileName"), path(name));
        script
            .expectMessage(QStringLiteral("\"") + path(name) +
                           QStringLiteral("\" is the collection itself; the list needs a file of its own. The list "
                                          "file was not written."))
            .then(managerHidden());
        print();
        expectGivenBack();
        EXPECT_EQ(test::readFile(dir.file("Rock.MKX")), before) << name;
    }
}

// Cancels at a chosen line of the progress window, in the making of the pages and in their output,
// for a list file, the printer and the preview.
TEST_F(PrintList, CancelStopsThePrintoutLeavingNoFileAndSaysSo)
{
    // Not a set of flags, only a mark for the preview. As -1 has every bit set, it must be ruled
    // out before a flag is tested.
    constexpr int preview = -1;
    struct Case
    {
        const char* when;
        int flags; // what the print dialog gives back, or a preview
        // The progress line at which the printout is cancelled; it must match the window's text
        // exactly.
        QString cancelAt;
        QString message;
    };
    const QString noList = QStringLiteral("Printing was cancelled. The list file was not written.");
    const QString nothing = QStringLiteral("Printing was cancelled. Nothing was printed.");
    const Case cases[] = {
        {"while the pages are made for a list file", 2 | 32, QStringLiteral("Generating page 3..."), noList},
        {"while the list file is written", 2 | 32, QStringLiteral("Printing 2 of 5 to file..."), noList},
        {"while the pages are made for the printer", 2, QStringLiteral("Generating page 3..."), nothing},
        {"while the pages go to the printer", 2, QStringLiteral("Printing Page 2 of 5..."), nothing},
        {"while the preview's pages are made", preview, QStringLiteral("Generating page 3..."),
         QStringLiteral("The print preview was cancelled.")},
    };
    printer().height = 250; // one album a page
    std::vector<test::Album> albums(5);
    test::writeCollection(dir.file("Rock.MKX"), albums);
    // An earlier list under the chosen name, to show that a cancelled printout does not touch it.
    test::writeText(dir.file("list.txt"), "an older list");
    // Cancel is offered only while there is something to stop, so it is hidden before the first
    // printout and again after each one.
    EXPECT_FALSE(progress().cmdCancel->isVisibleTo(&progress()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // Stays false if the expected line never appears. Without it, a printout that ran past the
        // chosen point would be harder to tell from one that was stopped.
        bool offered = false;
        // The handler runs inside the printout, at the moment the line is written, so the click
        // arrives while the work is going on.
        const QMetaObject::Connection watch =
            QObject::connect(&progress(), &frmRecDisp::lineWritten, &progress(), [&](const QString& line) {
                if (line != c.cancelAt)
                    return;
                // Cancel can be reached only if its button is visible, and the modal window keeps
                // the user from the other windows meanwhile.
                offered = progress().cmdCancel->isVisible() && progress().isModal();
                // The window manager's close stops it as Cancel does.
                if (c.flags == preview)
                    progress().close();
                else
                    progress().cmdCancel->click();
            });
        if (c.flags != preview)
            script.expectPrintDialog(c.flags);
        // Both list file cases expect this prompt, even the one cancelled at page 3 of the making:
        // the name is asked before the pages are made.
        if (c.flags != preview && (c.flags & 32))
            script.expectSave(QStringLiteral("Print to FileName"), path("list.txt"));
        // The range is asked once the pages are made. The printer case cancelled at Generating
        // page 3 never gets that far, so no answers are queued for it.
        if (c.cancelAt.startsWith(QStringLiteral("Printing Page"))) {
            script.expectInput(test::startingPage(5), QStringLiteral("Printer Data"), QStringLiteral("1"));
            script.expectInput(QStringLiteral("Ending Page"), QStringLiteral("Printer Data"), QStringLiteral("5"));
        }
        script.expectMessage(c.message).then(managerHidden());
        if (c.flags == preview)
            previewList(music::listKind(mediaTypes), &manager);
        else
            print();
        // The handler holds references to this pass's offered and case, so it must be gone before
        // the next pass writes its lines.
        QObject::disconnect(watch);
        EXPECT_TRUE(offered);
        expectGivenBack();
        EXPECT_FALSE(progress().cmdCancel->isVisibleTo(&progress()));
        EXPECT_FALSE(progress().isModal());
        // No spool, no half-written list beside the older one, no document.
        EXPECT_EQ(test::namesIn(dir.path()), (std::vector<std::string>{"Rock.MKX", "list.txt"}));
        EXPECT_EQ(test::readText(dir.file("list.txt")), "an older list");
        EXPECT_TRUE(printer().documents.isEmpty());
    }
    // The document the printer had begun was dropped, not handed on.
    EXPECT_EQ(printer().aborted, 1);
}

// The preview has no print dialog and no page range: it draws the whole list, and printing from it
// draws the same pages again.
TEST_F(PrintList, ThePreviewShowsThePrintersPagesAndPrintsFromThere)
{
    printer().height = 250; // one album a page
    std::vector<test::Album> albums(3);
    for (int k = 0; k < 3; ++k)
        albums[static_cast<std::size_t>(k)].artist("Artist " + std::to_string(k + 1));
    test::writeCollection(dir.file("Rock.MKX"), albums);
    // The second argument makes the scripted user print from the preview. While the preview is
    // open the manager is back and the progress window is gone.
    script.expectPrintPreview(QStringLiteral("Print Preview - Rock.MKX"), true).then([this] {
        EXPECT_TRUE(manager.isVisible());
        EXPECT_FALSE(progress().isVisible());
    });
    previewList(music::listKind(mediaTypes), &manager);
    EXPECT_TRUE(script.printFlagsAsked.isEmpty()); // no print dialog before a preview
    // Drawn for the preview, then once more for the printer.
    ASSERT_EQ(printer().documents.size(), 2);
    // What is shown and what is printed must agree page for page, headers and numbers included.
    EXPECT_EQ(printer().documents[0].pages, printer().documents[1].pages);
    const QList<QStringList>& pages = printer().documents[0].pages;
    ASSERT_EQ(pages.size(), 3);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(pages[p].value(0),
                  QStringLiteral("Zovaria V1.0.0  - Music Collection Printout Page # %1").arg(p + 1));
        EXPECT_EQ(pages[p].value(2), QStringLiteral("     Artist            : Artist %1").arg(p + 1));
    }
    expectGivenBack();
    EXPECT_FALSE(spoolExists());
    EXPECT_FALSE(progress().isModal());
}

// The preview draws at most 5000 pages and says so beforehand; an empty list gets the system error
// and no preview.
TEST_F(PrintList, ALongListIsPreviewedByItsFirstPagesAndAnEmptyOneNotAtAll)
{
    printer().height = 60; // one line a page
    // 400 albums of 14 lines give 5600 full pages of one line, and one more page is begun after
    // the last of them, hence 5601.
    test::writeCollection(dir.file("Rock.MKX"), std::vector<test::Album>(400));
    // 5 600 lines, and the page after the last full one.
    script
        .expectMessage(QStringLiteral("The list has 5601 pages; the preview shows the first 5000 of them, and prints "
                                      "only those. Print List prints every page."))
        .then([this] { EXPECT_TRUE(manager.isVisible()); });
    // Closed without printing, so a single document comes of it, the one drawn for the preview.
    script.expectPrintPreview(QStringLiteral("Print Preview - Rock.MKX"));
    previewList(music::listKind(mediaTypes), &manager);
    ASSERT_EQ(printer().documents.size(), 1);
    EXPECT_EQ(printer().documents[0].pages.size(), 5000);
    EXPECT_EQ(printer().documents[0].pages.back().value(0),
              QStringLiteral("Zovaria V1.0.0  - Music Collection Printout Page # 5000"));
    EXPECT_FALSE(spoolExists());

    test::writeCollection(dir.file("Rock.MKX"), {});
    script.expectMessage(systemError).then(managerHidden());
    previewList(music::listKind(mediaTypes), &manager);
    // Still the one document from the long list: the empty collection added none.
    EXPECT_EQ(printer().documents.size(), 1);
    expectGivenBack();
}

// The export needs no window to hide, so the common fixture is enough.
class ExportData : public test::PrintTest
{};

TEST_F(ExportData, WritesTheFileAndSaysSo)
{
    // Songs 1 and 3 are set and 2 is left empty. Each song gives a row with artist and title
    // repeated, and the empty one gives none: two rows.
    test::writeCollection(dir.file("Rock.MKX"), {test::Album().artist("A \"B\"").title("C").song(1, "D").song(3, "F")});
    script.expectSave(QStringLiteral("File Save As"), path("rock.csv"));
    script.expectMessage(QStringLiteral("Data Exported..."));
    EXPECT_TRUE(exportData(music::exportKind(), 1));
    EXPECT_EQ(test::readText(dir.file("rock.csv")), "\"A \"B\"\",\"C\",\"D\"\r\n\"A \"B\"\",\"C\",\"F\"\r\n");

    // A collection without items gives an empty file.
    script.expectSave(QStringLiteral("File Save As"), path("rock.csv"));
    script.expectMessage(QStringLiteral("Data Exported..."));
    // The number passed in decides how many items are exported: Rock.MKX still holds its album,
    // yet with 0 the file comes out empty and replaces the earlier rows.
    EXPECT_TRUE(exportData(music::exportKind(), 0));
    EXPECT_EQ(test::readText(dir.file("rock.csv")), "");

    script.expectSave(QStringLiteral("File Save As"), std::nullopt);
    // False is the answer to a cancelled save dialog, and no message follows. Once a name was
    // given the result is true, even where the message tells of a failure.
    EXPECT_FALSE(exportData(music::exportKind(), 1));
}

// Named as the collection, or as a link to it, the export would take the
// place of its items: it is refused and the collection stays as it was.
TEST_F(ExportData, AFileNamedAsTheCollectionIsRefused)
{
    test::writeCollection(dir.file("Rock.MKX"), {test::Album().artist("A").song(1, "D")});
    std::filesystem::create_symlink(dir.file("Rock.MKX"), dir.file("Link.MKX"));
    const auto before = test::readFile(dir.file("Rock.MKX"));
    for (const char* name : {"Rock.MKX", "Link.MKX"}) {
        script.expectSave(QStringLiteral("File Save As"), path(name));
        script.expectMessage(QStringLiteral("\"") + path(name) +
                             QStringLiteral("\" is the collection itself; the export needs a file of its own. Nothing "
                                            "was exported."));
        // Refused, but still true, since a name was chosen and the user has been told.
        EXPECT_TRUE(exportData(music::exportKind(), 1));
        EXPECT_EQ(test::readFile(dir.file("Rock.MKX")), before) << name;
    }
}

TEST_F(ExportData, AFailureNamesTheFileAndClaimsNothing)
{
    // No collection is written in this test, so reading Rock.MKX fails. The older export must
    // survive that.
    test::writeText(dir.file("rock.csv"), "older");
    script.expectSave(QStringLiteral("File Save As"), path("rock.csv"));
    script.expectMessage(QStringLiteral("The collection file \"") + path("Rock.MKX") +
                         QStringLiteral("\" does not exist. Nothing was exported."));
    EXPECT_TRUE(exportData(music::exportKind(), 1));
    EXPECT_EQ(test::readText(dir.file("rock.csv")), "older");

    // On Linux this device refuses every write as if the disk were full. Where it is missing the
    // rest is skipped; the checks above have already run.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    test::writeCollection(dir.file("Rock.MKX"), {test::Album().artist("A").song(1, "D")});
    script.expectSave(QStringLiteral("File Save As"), QStringLiteral("/dev/full"));
    script.expectMessage(QStringLiteral("Cannot write \"/dev/full\": the disk is full. Nothing was exported."));
    EXPECT_TRUE(exportData(music::exportKind(), 1));
}

} // namespace
