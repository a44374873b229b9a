// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmBegin2.h"
#include "kinds/video/VideoFixture.h"
#include "kinds/video/frmVideoSearch.h"
#include "print/frmRecDisp.h"

#include <QTest>

using namespace zov;
using test::ByteVector;
using test::Tape;

namespace {

// Takes a search from the video window's menu through the search window and back. A hit closes the
// search window and makes the item found the current one. A miss or an unreadable date gives a
// message and leaves the search window open with its boxes as typed.
class VideoSearchWindow : public test::VideoFixture
{
protected:
    frmVideoSearch& s() { return Forms::get().videoSearch(); }
    std::vector<Tape> collection()
    {
        // Three tapes share the publisher and one is deleted. Only "Alien" is commercial, so the
        // tick alone decides whether item 1 or item 3 is the first hit for "Fox".
        return {Tape::written("Alien").publisher("Fox").commercial(1), Tape::deleted(),
                Tape::written("Home movies").publisher("Fox"), Tape::written("Brazil").publisher("Fox")};
    }
    void search() { click(&s(), "cmbBeginSearch"); }
};

TEST_F(VideoSearchWindow, AHitBecomesTheCurrentItemOfTheVideoWindow)
{
    open(collection());
    // The search starts from new-item mode, which the hit has to end. Otherwise Write Data would
    // add a tape instead of rewriting item 3.
    click(&w(), "cmdClear");
    trigger(&w(), "SearchRecords");
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(s().windowTitle(), QStringLiteral("Video Tape Collection Manager"));
    EXPECT_EQ(s().cmbMediaType->currentIndex(), -1);
    EXPECT_TRUE(s().cmbBeginSearch->isDefault());
    type(&s(), "txtVideo(3)", QStringLiteral("Fox"));
    // Unticked, the tick still counts: only tapes not commercially recorded.
    search();
    EXPECT_FALSE(s().isVisible());
    EXPECT_FALSE(progressWindow().isVisible());
    EXPECT_EQ(progressWindow().windowTitle(), QStringLiteral("Searching..."));
    // The hidden progress window keeps its last text, which shows that the search stopped at item
    // 3 although item 4 would match too.
    EXPECT_EQ(progressWindow().text(), QStringLiteral("Searching Record  3 of  4..."));
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record # 3 of 4"));
    EXPECT_EQ(tapeLabel(), QStringLiteral("Home movies"));
    EXPECT_FALSE(w().newItemMode());
    // The item is current: Write Data rewrites it.
    type(&w(), "txtNotes", QStringLiteral("found"));
    click(&w(), "cmdUpdate");
    EXPECT_EQ(test::videoItem(file(), 3), Tape::written("Home movies").publisher("Fox").notes("found").bytes);
}

TEST_F(VideoSearchWindow, NothingFoundKeepsTheCriteriaAndTheWindowAsTheyWere)
{
    open(collection());
    // Next passes over deleted item 2 and lands on 3, so a window reset to the first item would be
    // noticed below.
    click(&w(), "cmdNext");
    trigger(&w(), "SearchRecords");
    type(&s(), "txtVideo(0)", QStringLiteral("DELETED")); // deleted items are passed over
    script.expectMessage(QStringLiteral("Data Not Found..."));
    // Return in a text box presses Begin Search, the default button.
    QTest::keyClick(s().txtVideo[0], Qt::Key_Return);
    EXPECT_TRUE(s().isVisible());
    EXPECT_FALSE(progressWindow().isVisible());
    EXPECT_EQ(s().txtVideo[0]->text(), QStringLiteral("DELETED"));
    click(&s(), "cmdExit");
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record # 3 of 4"));
    // The search window keeps its boxes between visits, even after leaving with Exit.
    trigger(&w(), "SearchRecords");
    EXPECT_EQ(s().txtVideo[0]->text(), QStringLiteral("DELETED"));
}

TEST_F(VideoSearchWindow, ADateThatIsNoDateIsToldAndNothingSearched)
{
    open(collection());
    trigger(&w(), "SearchRecords");
    type(&s(), "txtVideo(4)", QStringLiteral("13/13/13"));
    script.expectMessage(QStringLiteral("The Aquisition Date \"13/13/13\" is not a date. Nothing was searched."));
    search();
    EXPECT_TRUE(s().isVisible());
    // A date in any form finds the item whose date shows the same.
    type(&s(), "txtVideo(4)", QStringLiteral("Jan 1 1980"));
    // All three written tapes have the date 1/1/80, so the date alone would not single one out.
    // With the tick set, item 1 is the one that agrees.
    s().chkCommercial->setChecked(true);
    search();
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 4"));
}

TEST_F(VideoSearchWindow, TheCloseBoxGoesBackToTheLauncher)
{
    open(collection());
    trigger(&w(), "SearchRecords");
    // Closing the window leads to the launcher, whereas its Exit button leads back to the video
    // window.
    s().close();
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(Forms::get().launcher().isVisible());
}

} // namespace
