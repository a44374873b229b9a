// SPDX-License-Identifier: GPL-3.0-or-later
// The loans as a screen reader hears them: the status bar and the Loans
// window's summary are read by what they show, and a change is told.
#include "MusicFixture.h"
#include "kinds/music/frmLoans.h"
#include "support/AccessEvents.h"

#include <QLabel>
#include <QTest>

namespace test {
namespace {

class LoansReadAloud : public MusicFixture
{};

QString nameOf(QLabel* label)
{
    return QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
}

TEST_F(LoansReadAloud, TheStatusBarAndTheSummaryAreNamedByTheirText)
{
    open({Album{.artist = "Lent", .loaned = 1, .borrower = "Anna", .loanedOn = "2/1/99", .dueBack = "3/1/99"}.bytes(),
          Album{.artist = "At home"}.bytes()});
    ASSERT_TRUE(QTest::qWaitFor([this] { return !w().lblLoans->text().isEmpty(); }, 5000));
    trigger(&w(), "Loans");
    zov::frmLoans& loans = w().loans();
    QLabel* summary = loans.lblSummary;
    ASSERT_TRUE(QTest::qWaitFor([summary] { return !summary->text().isEmpty(); }, 5000));
    for (QLabel* label : {w().lblLoans, summary})
        EXPECT_EQ(nameOf(label), label->text()) << label->objectName().toStdString();

    // Back from loan and written: both change, and both changes are told.
    test::AccessEvents told;
    const QString barBefore = w().lblLoans->text();
    const QString summaryBefore = summary->text();
    w().chkCurrLoaned->setChecked(false);
    click(&w(), "cmdWriteData");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return w().lblLoans->text() != barBefore && summary->text() != summaryBefore; }, 5000));
    for (QLabel* label : {w().lblLoans, summary}) {
        EXPECT_EQ(nameOf(label), label->text()) << label->objectName().toStdString();
        EXPECT_TRUE(told.texts(QAccessible::NameChanged, label).contains(label->text()))
            << label->objectName().toStdString();
    }
}

} // namespace
} // namespace test
