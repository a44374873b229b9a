// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmBegin2.h"
#include "kinds/software/SoftwareFixture.h"
#include "kinds/software/frmSoftwareSearch.h"
#include "print/frmRecDisp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace zov;
using test::ByteVector;
using test::Package;

namespace {

// Drives the search window from the software window's menu and back. Each test opens a collection,
// triggers Search, fills in criteria and starts the search; a hit closes the search window and
// shows the item, while a miss gives a message and leaves the search window open. Both windows
// live in Forms, so typed criteria last from one search to the next within a test.
class SoftwareSearchWindow : public test::SoftwareFixture
{
protected:
    frmSoftwareSearch& s() { return Forms::get().softwareSearch(); }
    static std::vector<Package> collection()
    {
        // Doom and Quake share publisher and price, so only the commercial flag and the media type
        // tell them apart.
        return {Package::written("Doom").publisher("id").purchase(20).commercial(1), Package::deleted(),
                Package::written("Quake").publisher("id").purchase(20).media(2),
                Package::written("Keen").publisher("Apogee").shareware(1)};
    }
    void search() { click(&s(), "cmdBeginSearch"); }
};

TEST_F(SoftwareSearchWindow, StartsBlankWithNoMediaTypeChosen)
{
    open(collection());
    trigger(&w(), "Search");
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(s().isVisible());
    EXPECT_EQ(s().windowTitle(), QStringLiteral("Software Collection Manager"));
    for (QLineEdit* e : s().txtSftWare)
        EXPECT_TRUE(e->text().isEmpty());
    // -1 means no entry is chosen. Position 0 would be a real criterion, the first media type.
    EXPECT_EQ(s().cmbMediaType->currentIndex(), -1);
    EXPECT_EQ(s().cmbMediaType->count(), 5);
    for (QCheckBox* c : {s().chkCommercial, s().chkCDRequired, s().chkShareWare})
        EXPECT_FALSE(c->isChecked());
    EXPECT_TRUE(s().cmdBeginSearch->isDefault());
    const char* captions[] = {"&Disk Label:", "P&ublisher:", "&Purchase Price", "&Current Price", "&Notes:"};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(s().lblSftWare[i]->text(), QString::fromLatin1(captions[i]));
    EXPECT_EQ(s().lblMedia->text(), QStringLiteral("&Media Type:"));
    EXPECT_EQ(s().cmdExit->text(), QStringLiteral("E&xit Window"));
    EXPECT_EQ(s().cmdBeginSearch->text(), QStringLiteral("&Begin Search"));
}

TEST_F(SoftwareSearchWindow, AHitIsShownInTheSoftwareWindowAndTheTicksAlwaysCount)
{
    open(collection());
    trigger(&w(), "Search");
    // Publisher id and a price of 19.99 (stored 20): Doom is commercial, so the untick passes it over.
    type(&s(), "txtSftWare(1)", QStringLiteral("id"));
    type(&s(), "txtSftWare(2)", QStringLiteral("19.99"));
    QTest::keyClick(s().txtSftWare[2], Qt::Key_Return); // Enter: Begin Search
    EXPECT_FALSE(s().isVisible());
    EXPECT_FALSE(progressWindow().isVisible());
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record # 3 of 4"));
    EXPECT_EQ(diskLabel(), QStringLiteral("Quake"));
    EXPECT_EQ(progressWindow().windowTitle(), QStringLiteral("Searching..."));
    // The progress text keeps the last item examined: the search stopped at its hit, item 3, and
    // did not read item 4.
    EXPECT_EQ(progressWindow().text(), QStringLiteral("Searching Record  3 of  4..."));

    // The window keeps what was typed; a tick and a list entry narrow it down.
    trigger(&w(), "Search");
    EXPECT_EQ(s().txtSftWare[1]->text(), QStringLiteral("id"));
    // The window stands on item 3, yet the hit is item 1, so a search does not merely run forward
    // from the item shown.
    s().chkCommercial->click();
    search();
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 4"));
    trigger(&w(), "Search");
    s().chkCommercial->click();
    // With the tick removed only Quake fits publisher and price, and its media position is 2, so
    // position 3 leaves no match.
    s().cmbMediaType->setCurrentIndex(3);
    script.expectMessage(QStringLiteral("Data Not Found..."));
    search();
    EXPECT_TRUE(s().isVisible());
}

TEST_F(SoftwareSearchWindow, DeletedItemsAreExaminedLikeAnyOther)
{
    open(collection());
    trigger(&w(), "Search");
    // The marker is stored in the label field and can be found as text. The deleted item's flags
    // are 0, which satisfies the three unticked boxes.
    type(&s(), "txtSftWare(0)", QStringLiteral("DELETED"));
    search();
    EXPECT_EQ(label(), QStringLiteral("Record # 2 of 4"));
    EXPECT_EQ(box(2)->text(), QStringLiteral("0"));
}

TEST_F(SoftwareSearchWindow, NothingFoundLeavesTheManagerAsItWas)
{
    open(collection());
    goTo(3);
    const ByteVector before = file();
    trigger(&w(), "Search");
    type(&s(), "txtSftWare(3)", QStringLiteral("40000")); // no 16-bit price: matches no item
    script.expectMessage(QStringLiteral("Data Not Found..."));
    search();
    EXPECT_TRUE(s().isVisible());
    EXPECT_FALSE(progressWindow().isVisible());
    QTest::keyClick(s().txtSftWare[0], Qt::Key_Escape); // Exit Window
    EXPECT_FALSE(s().isVisible());
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record # 3 of 4"));
    // Write Data must put item 3 back byte for byte. If the failed search had changed the item
    // held by the software window, the file would differ here.
    click(&w(), "cmdUpdate");
    EXPECT_EQ(file(), before);

    // An empty collection gives the same message as a search without a hit.
    open({});
    trigger(&w(), "Search");
    script.expectMessage(QStringLiteral("Data Not Found..."));
    search();
}

TEST_F(SoftwareSearchWindow, TheCloseBoxWritesTheHeaderAndLeavesForTheLauncher)
{
    // The file starts with the stamp 0.9.0, so it can match the expected bytes at the end only if
    // closing rewrote the header and left the items alone.
    open(collection(), -1, "0.9.0   ");
    trigger(&w(), "Search");
    s().close();
    EXPECT_FALSE(s().isVisible());
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(Forms::get().launcher().isVisible());
    EXPECT_EQ(file(), test::softwareFile(collection()));
}

} // namespace
