// SPDX-License-Identifier: GPL-3.0-or-later
#include "CompPartsFixture.h"
#include "kinds/compparts/frmCompPartsSort.h"
#include "print/frmRecDisp.h"
#include "support/AccessEvents.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <filesystem>

using namespace zov;
using test::ByteVector;
using test::Part;

namespace {

// Drives the sorting window from the parts window and compares the whole collection file with the
// order expected. A test opens a collection, triggers SortColl, sets the ticks and starts the
// sort; the parts window is hidden meanwhile and comes back when the sort succeeds or the sorting
// window is left. The cases cover order and ties, dropped records, a refused sort, a failed one,
// and what a screen reader can hear while a long sort runs. Ticks outlast the closing of the
// window, so a test that sorts twice sets them anew.
class CompPartsSortWindow : public test::CompPartsFixture
{
protected:
    frmCompPartsSort& s() { return Forms::get().compPartsSort(); }
    // Each line the progress window writes, after the caption it stands under.
    void watchProgress()
    {
        // The caption is read at the moment a line is written, which ties each line to its phase,
        // as in "Reading File...: Reading 1 of 5...". Connect before the sort starts, or the first
        // lines are missed.
        QObject::connect(&progressWindow(), &frmRecDisp::lineWritten, &progressWindow(),
                         [this](const QString& line) { shown << progressWindow().windowTitle() + ": " + line; });
    }
    void sort()
    {
        // For sorts that succeed: the closing message is queued before the click because it
        // appears while the click is handled. A sort that is meant to fail has to click the button
        // itself.
        script.expectMessage(QStringLiteral("Sorting complete."));
        click(&s(), "cmdBeginSort");
    }
    // Only the ticks given.
    void tick(std::initializer_list<int> boxes)
    {
        // All boxes are cleared first, since the name box starts out ticked and later ticks are
        // kept between openings.
        for (QCheckBox* box : s().chkSort)
            box->setChecked(false);
        for (int i : boxes)
            s().chkSort[static_cast<std::size_t>(i)]->setChecked(true);
    }

    // Stays empty unless the test calls watchProgress().
    QStringList shown;
};

TEST_F(CompPartsSortWindow, SortsByPartNameAndGivesItemOneBack)
{
    open({Part::written("Zilog Z80 Card").boughtOn("1/13/90"), Part(), Part::written("apple mouse").type(2),
          Part::written("Apple Mouse").type(1), Part::written("DELETED")});
    // Moves off item 1, so that standing on record 1 after the sort is a result and not just where
    // the window began.
    click(&w(), "cmdNext");
    trigger(&w(), "SortColl");
    EXPECT_FALSE(w().isVisible());
    ASSERT_TRUE(s().isVisible());
    EXPECT_EQ(s().windowTitle(), QStringLiteral("Sorting Options"));
    const char* captions[] = {"&Part Name", "Part &Type", "&Manufacturer", "P&urchase Date"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s().chkSort[i]->objectName(), QStringLiteral("chkSort(%1)").arg(i));
        EXPECT_EQ(s().chkSort[i]->text(), QString::fromLatin1(captions[i]));
        // When first opened, the window has the part name ticked and nothing else.
        EXPECT_EQ(s().chkSort[i]->isChecked(), i == 0);
    }
    EXPECT_EQ(s().cmdBeginSort->text(), QStringLiteral("&Begin Sort"));
    EXPECT_EQ(s().cmdExit->text(), QStringLiteral("E&xit"));
    EXPECT_TRUE(s().cmdBeginSort->isDefault());

    watchProgress();
    sort();
    // The record never written is gone; "DELETED" is a part like any other in
    // this kind; equal names in any case keep their order.
    const ByteVector sorted = file();
    EXPECT_EQ(sorted, test::partsFile({Part::written("apple mouse").type(2), Part::written("Apple Mouse").type(1),
                                       Part::written("DELETED"), Part::written("Zilog Z80 Card").boughtOn("1/13/90")}));
    // The header's first two bytes hold the item count, low byte first: five records went in and
    // the one never written was dropped.
    EXPECT_EQ(test::slice(sorted, 0, 2), test::le16(4));
    EXPECT_EQ(test::slice(test::partsItem(sorted, 2), 0, 11), test::bytesOf("Apple Mouse"));
    // The two mice differ in type. Type 2 stood first in the file, so type 1 in second place shows
    // that equal names were not swapped.
    EXPECT_EQ(test::slice(test::partsItem(sorted, 2), 40, 2), test::le16(1));
    // A leftover backup would make the next sort refuse to start.
    EXPECT_FALSE(std::filesystem::exists(dir.file("Parts.bak")));
    // The count held in memory has to follow the file, or the window would go on counting five
    // items.
    EXPECT_EQ(shared().header.count, 4);

    EXPECT_FALSE(s().isVisible());
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(progressWindow().isVisible());
    EXPECT_EQ(record(), QStringLiteral("1"));
    EXPECT_EQ(partName(), QStringLiteral("apple mouse"));
    EXPECT_FALSE(w().cmdPrev->isEnabled());
    EXPECT_TRUE(w().cmdNext->isEnabled());
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.front(), QStringLiteral("Reading File...: Reading 1 of 5..."));
    // All five records are read, including the one that is dropped; the sorting and writing lines
    // then speak of four.
    EXPECT_TRUE(shown.contains(QStringLiteral("Reading File...: Reading 5 of 5...")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Sorting by Part Name: Sorting 4. Please wait...")));
    EXPECT_EQ(shown.back(), QStringLiteral("Writing File...: Writing 4 of 4..."));

    // Writing from the manager then changes item 1 only.
    type(&w(), "txtManDate", QStringLiteral("1983"));
    click(&w(), "cmdWrite");
    EXPECT_EQ(test::partsItem(file(), 1), Part::written("apple mouse").type(2).madeOn("1983").bytes);
    // The header takes one record length and item 1 the next, so three lengths from offset 2 cover
    // items 2 to 4, which must be untouched.
    EXPECT_EQ(test::slice(file(), 2 * test::partsLength, 3 * test::partsLength),
              test::slice(sorted, 2 * test::partsLength, 3 * test::partsLength));
}

TEST_F(CompPartsSortWindow, PurchaseDatesSortAsDatesWhereTheyReadAsDates)
{
    // Dates that read the same whether the day or the month comes first.
    const std::vector<std::string> bought = {"12/24/1998", "?",       "Jan 1985", "",          "6/13/84",
                                             "1985",       "unknown", "12/24",    "3/15/1990", "1/1/1800"};
    std::vector<Part> parts;
    // Types alternate: even indexes get 0 and odd ones 1. The first sort ignores this, and the
    // second uses it as its leading key.
    for (std::size_t i = 0; i < bought.size(); ++i)
        parts.push_back(Part::written("Part " + std::to_string(i)).type(static_cast<int>(i % 2)).boughtOn(bought[i]));
    open(parts);
    // The numbers are indexes into `parts` as first opened, not places in the file as it stands,
    // so they mean the same after a second sort.
    auto expect = [&](const std::vector<std::size_t>& order) {
        std::vector<Part> want;
        for (std::size_t i : order)
            want.push_back(parts[i]);
        EXPECT_EQ(file(), test::partsFile(want));
    };
    trigger(&w(), "SortColl");
    tick({3});
    sort();
    // By day (a year or month alone by its first: "Jan 1985" and "1985" tie and
    // keep their order), then the texts that are no date, then the empty one.
    expect({9, 4, 2, 5, 8, 0, 7, 1, 6, 3});

    // The part type ranks before the purchase date.
    trigger(&w(), "SortColl");
    tick({1, 3});
    sort();
    // Type 0 comes first with 4, 2, 8, 0 by date and then 6, which is no date; type 1 follows with
    // 9, 5, then the texts 7 and 1, and the empty 3 at the end.
    expect({4, 2, 8, 0, 6, 9, 5, 7, 1, 3});
}

TEST_F(CompPartsSortWindow, NothingTickedIsRefusedAndTheTicksStay)
{
    open({Part::written("B"), Part::written("A")});
    const ByteVector before = file();
    trigger(&w(), "SortColl");
    // Takes off the one tick set at the start, so that nothing is chosen.
    s().chkSort[0]->click();
    script.expectMessage(QStringLiteral("You must pick at least one option."), QStringLiteral("Computer Parts Sort"));
    // The key goes to a check box, not to the button, so this also shows that Enter reaches the
    // default button from there.
    QTest::keyClick(s().chkSort[1], Qt::Key_Return); // Enter: Begin Sort
    EXPECT_TRUE(s().isVisible());
    EXPECT_EQ(file(), before);
    s().chkSort[2]->click();
    QTest::keyClick(s().chkSort[1], Qt::Key_Escape); // Esc: Exit
    EXPECT_FALSE(s().isVisible());
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(file(), before);
    EXPECT_EQ(partName(), QStringLiteral("B"));
    trigger(&w(), "SortColl");
    // The ticks come back as they were left, although the window was closed by Esc and no sort was
    // done.
    EXPECT_FALSE(s().chkSort[0]->isChecked());
    EXPECT_TRUE(s().chkSort[2]->isChecked());
    s().close(); // the close box goes back as Exit does
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(file(), before);
}

TEST_F(CompPartsSortWindow, NothingLeftPutsTheWindowOnNewFile)
{
    // Neither record was ever written, so the sort drops both.
    open({Part(), Part()});
    trigger(&w(), "SortColl");
    sort();
    // What remains is a header with a count of 0 and no items after it.
    EXPECT_EQ(file(), test::headerRecord(0, 1, "1.0.0   ", test::partsLength));
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(record(), QStringLiteral("New File"));
    EXPECT_EQ(w().currentItem(), 0);
    EXPECT_FALSE(w().cmdNext->isEnabled());
    type(&w(), "txtName", QStringLiteral("First"));
    click(&w(), "cmdWrite");
    // The first item written after that must land directly behind the header and bring the count
    // to 1.
    EXPECT_EQ(file(), test::partsFile({Part::written("First")}));
}

TEST_F(CompPartsSortWindow, AFailureIsToldAndNothingChanges)
{
    open({Part::written("B"), Part::written("A")});
    click(&w(), "cmdNext");
    const ByteVector before = file();
    // A file already stands where the sort wants its backup. It must survive with its text, and
    // the collection must not change either.
    test::writeText(dir.file("Parts.bak"), "precious");
    trigger(&w(), "SortColl");
    script.expectMessage(QString::fromStdString("The collection cannot be sorted because its backup file \"" +
                                                dir.file("Parts.bak") +
                                                "\" already exists. Move or delete that file and sort again. "
                                                "Nothing was changed."));
    click(&s(), "cmdBeginSort");
    EXPECT_EQ(file(), before);
    EXPECT_EQ(test::readText(dir.file("Parts.bak")), "precious");
    EXPECT_FALSE(progressWindow().isVisible());
    // After a failure the sorting window stays open, and leaving it returns to item 2, where the
    // parts window was before.
    EXPECT_TRUE(s().isVisible());
    click(&s(), "cmdExit");
    EXPECT_EQ(record(), QStringLiteral("2"));
    EXPECT_EQ(partName(), QStringLiteral("A"));
}

// A screen reader hears the progress of a long sort while it runs: the
// status is told as it changes, and the program answers in the meantime.
TEST_F(CompPartsSortWindow, ProgressIsReadWhileALongSortRuns)
{
    // 7919 and 3000 have no common factor, so each number from 0 to 2999 turns up once, in mixed
    // order: 0, 1919, 838 and so on.
    std::vector<Part> parts;
    for (int i = 0; i < 3000; ++i)
        parts.push_back(Part::written(("Part " + std::to_string((i * 7919) % 3000)).c_str()));
    open(parts);
    trigger(&w(), "SortColl");
    test::AccessEvents told;
    // Stands for a question from the screen reader, waiting in the event loop.
    bool visible = false;
    QString heard;
    // A zero timer waits until events are handled. The click runs the whole sort before it
    // returns, so this fires in time only if the sort lets events through while it works.
    QTimer::singleShot(0, &w(), [&] {
        visible = progressWindow().isVisible();
        heard = QAccessible::queryAccessibleInterface(progressWindow().lblStatus)->text(QAccessible::Name);
    });
    QStringList lines;
    QObject::connect(&progressWindow(), &frmRecDisp::lineWritten, &progressWindow(),
                     [&lines](const QString& line) { lines << line; });
    sort();
    EXPECT_TRUE(visible);
    // The text heard belongs to the reading phase, so the program was already answering early in
    // the sort.
    EXPECT_TRUE(heard.startsWith(QStringLiteral("Reading "))) << heard.toStdString();
    EXPECT_TRUE(lines.contains(heard)) << heard.toStdString();
    const QStringList names = told.texts(QAccessible::NameChanged, progressWindow().lblStatus);
    ASSERT_FALSE(names.isEmpty());
    EXPECT_TRUE(names.contains(heard));
    // Every announced name must be a line that was really written; the reverse is not asked, so a
    // line may go by without being announced.
    for (const QString& n : names)
        EXPECT_TRUE(lines.contains(n)) << n.toStdString();
}

} // namespace
