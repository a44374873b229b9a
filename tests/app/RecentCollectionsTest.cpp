// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/RecentCollections.h"

#include "app/Forms.h"
#include "kinds/SharedState.h"
#include "kinds/music/frmMusic.h"
#include "kinds/video/frmVideo.h"
#include "support/GuiTest.h"

#include <QMenu>
#include <QMenuBar>
#include <filesystem>

namespace test {
namespace {

using namespace zov;

class RecentCollections : public GuiTest
{
protected:
    QString path(const char* name) { return QString::fromStdString(dir.file(name)); }
    // A collection of the kind of its ending, opened as Open Collection opens it.
    void openFile(const char* name)
    {
        if (!std::filesystem::exists(dir.file(name)))
            writeFile(dir.file(name),
                      headerRecord(0, kindForPath(name)->revision, "1.0.0   ", kindForPath(name)->recordLength));
        shared().currentPath = dir.file(name);
        shared().newCollection = false;
        ASSERT_TRUE(Forms::get().showManager(kindForPath(name)->kind));
    }
    // The entries of a window's Recent Collections as the menu shows them.
    QStringList entries(QWidget* window)
    {
        auto* menu = window->findChild<QMenu*>(QStringLiteral("RecentCollections"));
        EXPECT_NE(menu, nullptr);
        emit menu->aboutToShow();
        QStringList out;
        for (QAction* a : menu->actions())
            out << a->text();
        return out;
    }
    void choose(QWidget* window, int n)
    {
        auto* menu = window->findChild<QMenu*>(QStringLiteral("RecentCollections"));
        emit menu->aboutToShow();
        menu->findChild<QAction*>(QStringLiteral("Recent%1").arg(n))->trigger();
    }
};

TEST_F(RecentCollections, TheLastEightOpenedOfAnyKindNewestFirst)
{
    frmMusic& music = Forms::get().music();
    EXPECT_EQ(entries(&music), QStringList{QStringLiteral("(none yet)")});
    openFile("Rock.MKX");
    openFile("Films.VKX");
    EXPECT_EQ(recent::collections(), (QStringList{path("Films.VKX"), path("Rock.MKX")}));
    frmVideo& video = Forms::get().video();
    EXPECT_EQ(entries(&video), (QStringList{QStringLiteral("&1 Films.VKX"), QStringLiteral("&2 Rock.MKX")}));

    // Chosen from the video window: the music window opens on it, first on the list again.
    choose(&video, 2);
    EXPECT_TRUE(music.isVisible());
    EXPECT_FALSE(video.isVisible());
    EXPECT_EQ(shared().currentPath, dir.file("Rock.MKX"));
    EXPECT_EQ(recent::collections().front(), path("Rock.MKX"));

    for (int i = 0; i < 9; ++i)
        openFile(("Box" + std::to_string(i) + ".BKX").c_str());
    const QStringList kept = recent::collections();
    ASSERT_EQ(kept.size(), 8);
    EXPECT_EQ(kept.front(), path("Box8.BKX"));
    EXPECT_EQ(kept.back(), path("Box1.BKX"));

    // Kept in the settings: a fresh set of windows shows the same list.
    Forms::get().reset();
    EXPECT_EQ(recent::collections(), kept);
}

TEST_F(RecentCollections, ACollectionThatNoLongerExistsIsToldAndDropped)
{
    openFile("Rock.MKX");
    openFile("Gone.MKX");
    std::filesystem::remove(dir.file("Gone.MKX"));
    frmMusic& music = Forms::get().music();
    script.expectMessage(
        QStringLiteral("\"%1\" no longer exists; it is taken off the recent collections.").arg(path("Gone.MKX")));
    choose(&music, 1);
    EXPECT_TRUE(music.isVisible()); // back where the user was
    EXPECT_EQ(recent::collections(), QStringList{path("Rock.MKX")});
    EXPECT_FALSE(std::filesystem::exists(dir.file("Gone.MKX"))); // and nothing created
}

} // namespace
} // namespace test
