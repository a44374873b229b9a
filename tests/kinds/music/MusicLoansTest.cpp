// SPDX-License-Identifier: GPL-3.0-or-later
#include "MusicFixture.h"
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

class MusicLoans : public MusicFixture
{
protected:
    zov::frmLoans& loans() { return w().loans(); }
    QString cell(int row, int column) { return loans().grdLoans->item(row, column)->text(); }
    bool caughtUp(const std::function<bool()>& shown) { return QTest::qWaitFor(shown, 5000); }
};

TEST_F(MusicLoans, ListsTheAlbumsOnLoanByDueDateWithTheOverdueMarked)
{
    open(lent());
    // The status bar tells of them as soon as the collection is read.
    EXPECT_TRUE(caughtUp([this] { return w().lblLoans->text() == QStringLiteral("4 albums on loan, 2 overdue"); }))
        << w().lblLoans->text().toStdString();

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
