// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/software/SoftwareFixture.h"
#include "kinds/software/frmSoftwareSort.h"

#include <QCheckBox>
#include <QTest>
#include <filesystem>

using namespace zov;
using test::ByteVector;
using test::Package;

namespace {

// Sorts collections through the sort options window and compares the whole file afterwards. Each
// test opens items in a known order, opens the window from the SortRecords menu entry, sets the
// ticks and starts the sort. sort() expects the completion message, so a refused sort has to be
// driven by hand. Because the sort rewrites the file under the software window, the tests also
// check which item that window shows next.
class SoftwareSortWindow : public test::SoftwareFixture
{
protected:
    frmSoftwareSort& s() { return Forms::get().softwareSort(); }
    static Package item(const char* label, int media = 0, int commercial = 0)
    {
        return Package::written(label).media(media).commercial(commercial);
    }
    void sort()
    {
        script.expectMessage(QStringLiteral("Sorting complete."));
        click(&s(), "cmbBeginSort");
    }
};

TEST_F(SoftwareSortWindow, ByDiskLabelThenMediaTypeDroppingDeletedAndUnwrittenItems)
{
    // Of eight items six remain: the deleted one and the never written one are dropped. The marker
    // must be the whole label from its first character, so "DELETED but kept" and " DELETED" are
    // ordinary items.
    open({item("Zip", 2), Package::deleted(), item("abc", 3), item("ABC", -1), Package(), item("DELETED but kept"),
          item("abc", 0), item(" DELETED")},
         -1, "0.9.0   ");
    trigger(&w(), "SortRecords");
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(s().windowTitle(), QStringLiteral("Sorting Options"));
    EXPECT_TRUE(s().chkSort[0]->isChecked());
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_FALSE(s().chkSort[i]->isChecked());
    // Adds the media type as second key to the disk label, which is ticked from the start. The
    // three labels that read ABC in upper case then follow their positions -1, 0 and 3.
    s().chkSort[2]->click();
    sort();
    EXPECT_FALSE(s().isVisible());
    EXPECT_TRUE(w().isVisible());
    // Upper-cased labels over their whole width; equal labels by list position, no entry first.
    EXPECT_EQ(file(), test::softwareFile({item(" DELETED"), item("ABC", -1), item("abc", 0), item("abc", 3),
                                          item("DELETED but kept"), item("Zip", 2)},
                                         6, "0.9.0   "));
    // The sort leaves no backup file behind. It has stored the new count of 6 but kept the
    // header's old stamp.
    EXPECT_FALSE(std::filesystem::exists(dir.file("Games.bak")));
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 6"));
    EXPECT_EQ(shared().currentRecord, 1);

    // Writing from the manager then changes item 1 only.
    typeIn(4, QStringLiteral("first"));
    click(&w(), "cmdUpdate");
    EXPECT_EQ(test::softwareItem(file(), 1), item(" DELETED").notes("first").bytes);
    EXPECT_EQ(test::softwareItem(file(), 2), item("ABC", -1).bytes);
}

TEST_F(SoftwareSortWindow, CommercialAlonePutsUntickedItemsFirstInTheirOrder)
{
    open({item("B", 0, 1), item("D", 0, 0), item("A", 0, 1), item("C", 0, 0)});
    trigger(&w(), "SortRecords");
    // The first box starts ticked, so this click clears it and the commercial flag becomes the
    // only key.
    s().chkSort[0]->click();
    s().chkSort[3]->click();
    sort();
    // Items with equal keys keep their order: D stays before C and B before A, although the labels
    // would sort the other way.
    EXPECT_EQ(file(), test::softwareFile({item("D", 0, 0), item("C", 0, 0), item("B", 0, 1), item("A", 0, 1)}));
}

TEST_F(SoftwareSortWindow, NothingTickedIsRefusedAndTheTicksStay)
{
    open({item("B"), item("A")});
    const ByteVector before = file();
    trigger(&w(), "SortRecords");
    // Clearing the one ticked box leaves no sort key, so the sort is refused before the file is
    // touched.
    s().chkSort[0]->click();
    script.expectMessage(QStringLiteral("You must pick at least one option."), QStringLiteral("Software Sort"));
    QTest::keyClick(s().chkSort[1], Qt::Key_Return); // Enter: Begin Sort
    EXPECT_TRUE(s().isVisible());
    EXPECT_EQ(file(), before);
    s().chkSort[1]->click();
    QTest::keyClick(s().chkSort[1], Qt::Key_Escape); // Esc: Exit
    EXPECT_FALSE(s().isVisible());
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(file(), before);
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 2"));
    trigger(&w(), "SortRecords");
    // The ticks outlive the window's closing: a new visit shows the last choice, not the starting
    // one.
    EXPECT_FALSE(s().chkSort[0]->isChecked());
    EXPECT_TRUE(s().chkSort[1]->isChecked());
}

TEST_F(SoftwareSortWindow, NothingLeftPutsTheManagerInNewItemMode)
{
    open({Package::deleted(), Package(), Package::deleted()});
    trigger(&w(), "SortRecords");
    sort();
    // Only the header record is left, with a count of 0; the file shrinks to one record.
    EXPECT_EQ(file(), test::headerRecord(0, 1, "1.0.0   ", test::softwareLength));
    EXPECT_EQ(label(), QStringLiteral("New Record"));
    // -1 stands for a new item not yet in the file. With no item to go to, Next is disabled as
    // well.
    EXPECT_EQ(shared().currentRecord, -1);
    EXPECT_FALSE(w().cmdNext->isEnabled());
}

} // namespace
