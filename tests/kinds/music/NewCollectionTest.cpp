// SPDX-License-Identifier: GPL-3.0-or-later
#include "MusicFixture.h"
#include "app/frmBegin2.h"
#include "app/frmNewCollection.h"

#include <QApplication>
#include <QRadioButton>
#include <filesystem>

using namespace zov;
using test::ByteVector;

namespace {

// Takes the launcher and the new-collection dialog through a user's steps, then checks the file on
// disk, the shared path and which windows are visible. SetUp runs the base set-up first and then
// points the shared collection folder at the fixture's own directory, so a typed name ends up
// where the tests can read it. fromLauncher leaves the dialog open for typing and for cmdNew.
// Messages and questions are queued in script before the click that raises them.
class NewCollection : public test::MusicFixture
{
protected:
    void SetUp() override
    {
        MusicFixture::SetUp();
        shared().collectionFolder = dir.path().string();
    }
    frmNewCollection& dialog() { return Forms::get().newCollection(); }
    void fromLauncher()
    {
        Forms::get().launcher().show();
        Forms::get().launcher().tbrBegin_ButtonClick(QStringLiteral("N"));
    }
};

TEST_F(NewCollection, GoCreatesTheMusicCollectionInTheCollectionFolder)
{
    fromLauncher();
    EXPECT_FALSE(Forms::get().launcher().isVisible());
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_EQ(dialog().windowTitle(), QStringLiteral("New Collection"));
    EXPECT_TRUE(dialog().optZOV[0]->isChecked());
    type(&dialog(), "txtColName", QStringLiteral("Rock"));
    click(&dialog(), "cmdNew");
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(shared().currentPath, dir.file("Rock.MKX"));
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("New Record"));
    // A new collection is the header record alone, with an item count of 0 and no items after it.
    EXPECT_EQ(file(), test::headerRecord(0, 5, "1.0.0   ", test::musicLength));
}

TEST_F(NewCollection, ATypedEndingStaysPartOfTheName)
{
    fromLauncher();
    type(&dialog(), "txtColName", QStringLiteral("Rock.MKX"));
    click(&dialog(), "cmdNew");
    // The ending is added without looking at what was typed, so "Rock.MKX" becomes "Rock.MKX.MKX".
    EXPECT_EQ(shared().currentPath, dir.file("Rock.MKX.MKX"));
    EXPECT_TRUE(std::filesystem::exists(dir.file("Rock.MKX.MKX")));
}

TEST_F(NewCollection, NamesThatCannotBeFileNamesAreRefused)
{
    fromLauncher();
    // Nothing has been typed yet, so this first refusal is the one for an empty name.
    script.expectMessage(QStringLiteral("Must specify filename!"));
    click(&dialog(), "cmdNew");
    script.expectMessage(QStringLiteral("The collection name must not contain \"/\"."));
    type(&dialog(), "txtColName", QStringLiteral("a/b"));
    click(&dialog(), "cmdNew");
    script.expectMessage(QStringLiteral("\"..\" cannot be used as a collection name."));
    type(&dialog(), "txtColName", QStringLiteral(".."));
    click(&dialog(), "cmdNew");
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_FALSE(w().isVisible());
    // The distance from the first directory entry to the end is the number of entries; 0 shows
    // that no refused name left a file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}

TEST_F(NewCollection, AnExistingCollectionIsReplacedOnlyWhenTheUserSaysYes)
{
    // The file has to be there before cmdNew is clicked, as the question is asked only for a name
    // already in use.
    test::writeFile(path, test::musicFile(albums(3)));
    fromLauncher();
    type(&dialog(), "txtColName", QStringLiteral("Rock"));
    script.expectQuestion(QStringLiteral("Overwrite Existing Collection?"), QStringLiteral("ZOV - File Manager"),
                          ui::Answer::No);
    click(&dialog(), "cmdNew");
    // Kept: it opens as it is, items and header untouched.
    EXPECT_EQ(file(), test::musicFile(albums(3)));
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 Of 3"));

    // The manager is put away so that the same name can go through the launcher again, this time
    // with Yes as the answer.
    w().hide();
    fromLauncher();
    type(&dialog(), "txtColName", QStringLiteral("Rock"));
    script.expectQuestion(QStringLiteral("Overwrite Existing Collection?"), QStringLiteral("ZOV - File Manager"),
                          ui::Answer::Yes);
    click(&dialog(), "cmdNew");
    // After Yes the three albums are gone and the file is a bare header again, the same bytes as
    // for a fresh name.
    EXPECT_EQ(file(), test::headerRecord(0, 5, "1.0.0   ", test::musicLength));
    EXPECT_EQ(label(), QStringLiteral("New Record"));
}

TEST_F(NewCollection, TheLauncherPreselectsMusicAndAManagerKeepsTheLastChoice)
{
    fromLauncher();
    dialog().optZOV[9]->click();
    EXPECT_EQ(dialog().chosenKind(), 9);
    type(&dialog(), "txtColName", QStringLiteral("Pictures"));
    // Kind 9 was chosen above only to show that a click changes chosenKind; kind 0 is needed here
    // so that cmdNew opens the music window.
    dialog().optZOV[0]->click();
    click(&dialog(), "cmdNew");
    EXPECT_TRUE(w().isVisible());
    // The dialog is hidden at this point, yet the choice made on it counts: NewFile from the
    // manager brings it back with kind 3 and the old name, while the launcher resets the kind to
    // 0.
    dialog().optZOV[3]->click();
    trigger(&w(), "NewFile");
    EXPECT_EQ(dialog().chosenKind(), 3);
    EXPECT_EQ(dialog().txtColName->text(), QStringLiteral("Pictures"));
    dialog().hide();
    fromLauncher();
    EXPECT_EQ(dialog().chosenKind(), 0);
    EXPECT_TRUE(dialog().optZOV[0]->isChecked());

    const char* captions[] = {"&Music Collection",     "&Video Collection",        "&Comic Collection",
                              "&Software Collection",  "&Book Collection",         "&Wav File Collection",
                              "M&idi File Collection", "&Graphic File Collection", "MP&3 File Collection",
                              "Com&puter Collection"};
    // The position of a button in optZOV is the kind that chosenKind returns, so this also pins
    // the order of the kinds.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(dialog().optZOV[static_cast<std::size_t>(i)]->text(), QString::fromLatin1(captions[i]));
}

TEST_F(NewCollection, TheCloseBoxShowsTheLauncherAndForgetsTheDialog)
{
    fromLauncher();
    dialog().optZOV[4]->click();
    type(&dialog(), "txtColName", QStringLiteral("Left"));
    dialog().close();
    EXPECT_TRUE(Forms::get().launcher().isVisible());
    // Events left over from the close are handled before dialog() is called again; kind 4 and the
    // name "Left" must then be gone.
    QApplication::processEvents();
    EXPECT_EQ(dialog().chosenKind(), 0);
    EXPECT_TRUE(dialog().txtColName->text().isEmpty());
}

} // namespace
