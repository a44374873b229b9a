// SPDX-License-Identifier: GPL-3.0-or-later
#include "MusicFixture.h"
#include "kinds/music/LoanMarks.h"
#include "kinds/music/frmLoans.h"

#include <QTableWidget>
#include <QTest>
#include <functional>

namespace test {
namespace {

// Today is 5 March 1999 in the scripted platform; dates read as M/d/yy.
std::vector<ByteVector> lent()
{
    auto loan = [](const char* artist, const char* due) {
        return Album{.artist = artist,
                     .album = std::string(artist) + " LP",
                     .loaned = 1,
                     .borrower = "Anna",
                     .loanedOn = "2/1/99",
                     .dueBack = due}
            .bytes();
    };
    return {
        loan("Early", "3/1/99"),  Album{.artist = "At home"}.bytes(),
        loan("Later", "3/10/99"), loan("Someday", "some day"),
        deletedMusicItem(),       loan("Spelled", "March 2, 1999"),
    };
}

// 600 albums (more than a megabyte): every tenth on loan, half of those overdue.
std::vector<ByteVector> manyLent()
{
    std::vector<ByteVector> out;
    for (int i = 1; i <= 600; ++i)
        out.push_back(Album{.artist = "Artist " + std::to_string(i),
                            .loaned = i % 10 == 0 ? 1 : 0,
                            .dueBack = i % 20 == 0 ? "3/10/99" : "3/1/99"}
                          .bytes());
    return out;
}

class MusicLoans : public MusicFixture
{
protected:
    zov::frmLoans& loans() { return w().loans(); }
    QString cell(int row, int column) { return loans().grdLoans->item(row, column)->text(); }
    bool caughtUp(const std::function<bool()>& shown) { return QTest::qWaitFor(shown, 5000); }
};

TEST(LoanMarks, CountsTheAlbumsOnLoanAndOverdueFromTheLoanFields)
{
    TempDir dir;
    const std::string path = dir.file("Rock.MKX");
    std::vector<ByteVector> items = lent();
    // Deleted with its loan flag still set: not counted.
    items.push_back(Album{.artist = "DETELED", .loaned = 1, .dueBack = "1/1/99"}.bytes());
    writeFile(path, musicFile(items));
    const double today = 36224; // 5 March 1999
    zov::music::LoanMarks marks({"M/d/yy", 1999, today});
    ASSERT_TRUE(marks.load(path).ok());
    EXPECT_EQ(marks.itemCount(), 7);
    EXPECT_EQ(marks.count(today).onLoan, 4);
    EXPECT_EQ(marks.count(today).overdue, 2);     // 3/1/99 and March 2, 1999; "some day" reads as no date
    EXPECT_EQ(marks.count(today + 5).overdue, 2); // 3/10/99 is not overdue on the day itself
    EXPECT_EQ(marks.count(today + 6).overdue, 3);
    EXPECT_EQ(marks.count(today - 4).overdue, 0);

    // A write to item 2 and one more album: only those are read again.
    items[1] = Album{.artist = "Lent now", .loaned = 1, .dueBack = "2/1/99"}.bytes();
    items.push_back(Album{.artist = "New", .loaned = 1, .dueBack = "4/1/99"}.bytes());
    items[0] = Album{.artist = "Back", .loaned = 0}.bytes(); // not told: still counted
    writeFile(path, musicFile(items));
    ASSERT_TRUE(marks.reload(path, 2, 1).ok());
    EXPECT_EQ(marks.itemCount(), 8);
    EXPECT_EQ(marks.count(today).onLoan, 6);
    EXPECT_EQ(marks.count(today).overdue, 3);

    // A header that counts two albums more than the file holds: they read as none on loan.
    writeFile(path, musicFile(lent(), 5, "1.0.0   ", 8));
    ASSERT_TRUE(marks.load(path).ok());
    EXPECT_EQ(marks.itemCount(), 8);
    EXPECT_EQ(marks.count(today).onLoan, 4);

    EXPECT_FALSE(marks.load(dir.file("Missing.MKX")).ok());
    EXPECT_EQ(marks.count(today).onLoan, 0);
}

TEST(LoanMarks, TheSummaryText)
{
    EXPECT_EQ(zov::music::loanSummary(zov::music::LoanCount{0, 0}), "");
    EXPECT_EQ(zov::music::loanSummary(zov::music::LoanCount{1, 0}), "1 album on loan");
    EXPECT_EQ(zov::music::loanSummary(zov::music::LoanCount{3, 1}), "3 albums on loan, 1 overdue");
}

TEST_F(MusicLoans, ListsTheAlbumsOnLoanByDueDateWithTheOverdueMarked)
{
    open(lent());
    // The status bar tells of them as soon as the collection is read; the
    // loans window reads nothing before it opens.
    EXPECT_TRUE(caughtUp([this] { return w().lblLoans->text() == QStringLiteral("4 albums on loan, 2 overdue"); }))
        << w().lblLoans->text().toStdString();
    EXPECT_TRUE(loans().loans().empty());

    trigger(&w(), "Loans");
    ASSERT_TRUE(loans().isVisible());
    EXPECT_EQ(loans().windowTitle(), QStringLiteral("Loans - Rock.MKX"));
    ASSERT_EQ(loans().grdLoans->rowCount(), 4);
    const QStringList items = {cell(0, 0), cell(1, 0), cell(2, 0), cell(3, 0)};
    EXPECT_EQ(items, (QStringList{"1", "6", "3", "4"})); // a date that reads as none goes last
    EXPECT_EQ(cell(0, 6), QStringLiteral("4 days overdue"));
    EXPECT_EQ(cell(1, 6), QStringLiteral("3 days overdue"));
    EXPECT_EQ(cell(2, 6), QString());
    EXPECT_EQ(cell(3, 6), QStringLiteral("(no date)"));
    EXPECT_EQ(cell(3, 5), QStringLiteral("some day")); // shown as stored
    EXPECT_TRUE(loans().grdLoans->item(0, 1)->font().bold());
    EXPECT_EQ(loans().grdLoans->item(0, 0)->textAlignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_FALSE(loans().grdLoans->item(2, 1)->font().bold());

    // Return shows the album in the music window.
    loans().grdLoans->setCurrentCell(2, 0);
    QTest::keyClick(loans().grdLoans, Qt::Key_Return);
    EXPECT_EQ(label(), QStringLiteral("Record #: 3 Of 6"));
    EXPECT_EQ(artist(), QStringLiteral("Later"));

    // Back from loan and written: the list and the status bar follow.
    w().chkCurrLoaned->setChecked(false);
    click(&w(), "cmdWriteData");
    EXPECT_TRUE(caughtUp([this] { return loans().grdLoans->rowCount() == 3; }));
    EXPECT_EQ(w().lblLoans->text(), QStringLiteral("3 albums on loan, 2 overdue"));
    QTest::keyClick(loans().grdLoans, Qt::Key_Escape);
    EXPECT_FALSE(loans().isVisible());

    // Written while the loans window is closed: it shows the change once opened again.
    w().chkCurrLoaned->setChecked(true);
    click(&w(), "cmdWriteData");
    EXPECT_TRUE(caughtUp([this] { return w().lblLoans->text() == QStringLiteral("4 albums on loan, 2 overdue"); }));
    trigger(&w(), "Loans");
    EXPECT_EQ(loans().grdLoans->rowCount(), 4);
}

TEST_F(MusicLoans, ALargeCollectionIsCountedWhileTheWindowIsAlreadyOpen)
{
    open(manyLent());
    // The window is up before the count is: it comes from another thread.
    EXPECT_EQ(w().lblLoans->text(), QString());
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 Of 600"));
    EXPECT_TRUE(caughtUp([this] { return w().lblLoans->text() == QStringLiteral("60 albums on loan, 30 overdue"); }))
        << w().lblLoans->text().toStdString();

    // A write while the file is being counted is counted too (its due date is past).
    openPath();
    w().txtArtist->setText(QStringLiteral("Lent"));
    w().chkCurrLoaned->setChecked(true);
    w().cmdWriteData->click(); // no events between: the count may still be under way
    EXPECT_TRUE(caughtUp([this] { return w().lblLoans->text() == QStringLiteral("61 albums on loan, 31 overdue"); }))
        << w().lblLoans->text().toStdString();

    // Another collection opened before the count of the first came: the
    // status bar tells of the second only.
    openPath();
    const std::string small = dir.file("Jazz.MKX");
    writeFile(small, musicFile({Album{.artist = "Coltrane", .loaned = 1, .dueBack = "3/9/99"}.bytes()}));
    zov::shared().currentPath = small;
    w().showCollection();
    EXPECT_TRUE(caughtUp([this] { return w().lblLoans->text() == QStringLiteral("1 album on loan"); }));
    QTest::qWait(100);
    EXPECT_EQ(w().lblLoans->text(), QStringLiteral("1 album on loan"));

    // A file the window refuses leaves the status bar empty.
    zov::shared().currentPath = path;
    writeFile(path, musicFile(manyLent(), 4));
    script.expectMessage(QStringLiteral("Old File Type Incompatible. Contact us for upgrades."));
    w().showCollection();
    QTest::qWait(100);
    EXPECT_EQ(w().lblLoans->text(), QString());
}

TEST_F(MusicLoans, NoLoansNoWordInTheStatusBar)
{
    open(albums(3));
    QTest::qWait(10);
    EXPECT_EQ(w().lblLoans->text(), QString());
    trigger(&w(), "Loans");
    EXPECT_EQ(loans().grdLoans->rowCount(), 0);
    EXPECT_EQ(loans().lblSummary->text(), QStringLiteral("No album is on loan."));
}

} // namespace
} // namespace test
