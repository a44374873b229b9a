// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/video/VideoFixture.h"
#include "kinds/video/frmVideoSort.h"

#include <QCheckBox>
#include <QTest>
#include <filesystem>

using namespace zov;
using test::ByteVector;
using test::Tape;

namespace {

// Sorts collections through the sort window and compares the whole file afterwards. A sort
// rewrites the file without its deleted items, then reopens the video window on the new first
// item. Ticked boxes are the sort keys, and items with equal keys keep their order.
class VideoSortWindow : public test::VideoFixture
{
protected:
    frmVideoSort& s() { return Forms::get().videoSort(); }
    static Tape tape(const char* label, int commercial = 0, const char* publisher = "")
    {
        return Tape::written(label).commercial(commercial).publisher(publisher);
    }
    // Sets all four boxes, not just the ones named, so a box that comes ticked is cleared unless
    // its number is passed.
    void tick(std::initializer_list<int> keys)
    {
        for (std::size_t i = 0; i < 4; ++i)
            s().chkSort[i]->setChecked(std::find(keys.begin(), keys.end(), static_cast<int>(i)) != keys.end());
    }
};

TEST_F(VideoSortWindow, CommercialAloneKeepsEachGroupInItsOrderAndDropsDeletedItems)
{
    // Sorted by key 3, the tapes with 0 come first as Alpha, DELETED tapes, Bravo, then those with
    // 1 as Zulu, Mike. Neither group is put in alphabetical order, and six items become five.
    open({tape("Zulu", 1), Tape::deleted(), tape("Alpha", 0), tape("Mike", 1), Tape::written("DELETED tapes"),
          tape("Bravo", 0)});
    trigger(&w(), "SortRecords");
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(s().windowTitle(), QStringLiteral("Sorting Options"));
    // The label box is ticked from the start, so tick({3}) must clear it or the label would decide
    // the order as well.
    EXPECT_TRUE(s().chkSort[0]->isChecked());
    EXPECT_EQ(s().chkSort[2]->text(), QStringLiteral("MediaType"));
    tick({3});
    script.expectMessage(QStringLiteral("Sorting complete."));
    click(&s(), "cmdBeginSort");
    EXPECT_FALSE(s().isVisible());
    EXPECT_TRUE(w().isVisible());
    // An item whose label only begins with DELETED stays.
    EXPECT_EQ(file(), test::videoFile({tape("Alpha", 0), Tape::written("DELETED tapes"), tape("Bravo", 0),
                                       tape("Zulu", 1), tape("Mike", 1)}));
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 5"));
    EXPECT_EQ(tapeLabel(), QStringLiteral("Alpha"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("Tapes.bak")));

    // Writing from the window changes item 1 only.
    type(&w(), "txtNotes", QStringLiteral("first"));
    // The window must hold the new position of the item. Using the old one, 3, would overwrite
    // "Bravo".
    click(&w(), "cmdUpdate");
    EXPECT_EQ(test::videoItem(file(), 1), tape("Alpha", 0).notes("first").bytes);
    EXPECT_EQ(test::videoItem(file(), 2), Tape::written("DELETED tapes").bytes);
}

TEST_F(VideoSortWindow, LabelThenPublisherUpperCasedOverTheWholeField)
{
    // Upper-cased, "abc" and "ABC" tie, and the publisher puts Alpha before Zeta. "ABC DEF"
    // follows both because the padded label is compared in full: after "ABC " the next blank sorts
    // before "D". Publishers joined to trimmed labels would give another order.
    open({tape("abc", 0, "Zeta"), tape("ABC DEF"), tape("ABC", 0, "Alpha"), tape("Zed"), tape("9 lives")});
    trigger(&w(), "SortRecords");
    tick({0, 1});
    script.expectMessage(QStringLiteral("Sorting complete."));
    QTest::keyClick(s().chkSort[1], Qt::Key_Return); // Enter: Begin Sort
    EXPECT_EQ(file(), test::videoFile({tape("9 lives"), tape("ABC", 0, "Alpha"), tape("abc", 0, "Zeta"),
                                       tape("ABC DEF"), tape("Zed")}));
}

TEST_F(VideoSortWindow, NothingTickedIsRefusedAndExitChangesNothing)
{
    // The tapes are out of order on purpose, so a sort that ran after all would change the file.
    open({tape("B"), tape("A")});
    const ByteVector before = file();
    trigger(&w(), "SortRecords");
    tick({});
    // The refusal leaves the sort window open, so boxes can still be ticked.
    script.expectMessage(QStringLiteral("You must pick at least one option."), QStringLiteral("Video Sort"));
    click(&s(), "cmdBeginSort");
    EXPECT_TRUE(s().isVisible());
    QTest::keyClick(&s(), Qt::Key_Escape); // Esc: Exit
    EXPECT_FALSE(s().isVisible());
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(file(), before);
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 2"));
}

TEST_F(VideoSortWindow, AllDeletedLeavesAnEmptyCollectionAndANewItem)
{
    open({Tape::deleted(), Tape::deleted()});
    trigger(&w(), "SortRecords");
    script.expectMessage(QStringLiteral("Sorting complete."));
    click(&s(), "cmdBeginSort");
    // Just the header record is left, with a count of 0. The window then goes to new-item mode,
    // since there is no item to show.
    EXPECT_EQ(file(), test::headerRecord(0, 1, "1.0.0   ", test::videoLength));
    EXPECT_EQ(label(), QStringLiteral("New Record"));
    EXPECT_TRUE(w().newItemMode());
    type(&w(), "txtVidTitle", QStringLiteral("Fresh"));
    click(&w(), "cmdUpdate");
    // The first tape written after that becomes item 1, and the file is the same as one built with
    // that single tape.
    EXPECT_EQ(file(), test::videoFile({Tape::written("Fresh")}));
}

} // namespace
