// SPDX-License-Identifier: GPL-3.0-or-later
#include "MusicFixture.h"
#include "app/frmBegin2.h"
#include "app/frmNewCollection.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

using namespace zov;
using test::ByteVector;

namespace {

// Drives the New Collection dialog through its widgets and checks the file it creates, the windows
// it shows and hides, and the choices it keeps. SetUp points the shared collection folder at the
// fixture's directory, so a typed name becomes a file there. The dialog is reached in two ways, by
// the launcher's "N" button or the music window's NewFile action, and the tests compare where each
// leads back to and what each preselects. Messages and questions are queued in script before the
// click that raises them.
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
        // The launcher is shown first, so that a test can see it being hidden when the dialog
        // takes over.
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
    // A new collection is one header record with nothing after it, which is why the window starts
    // at "New Record".
    EXPECT_EQ(file(), test::headerRecord(0, 5, "1.0.0   ", test::musicLength));
}

// The ending is appended without looking for one already there: "Rock.MKX" becomes "Rock.MKX.MKX".
TEST_F(NewCollection, ATypedEndingStaysPartOfTheName)
{
    fromLauncher();
    type(&dialog(), "txtColName", QStringLiteral("Rock.MKX"));
    click(&dialog(), "cmdNew");
    EXPECT_EQ(shared().currentPath, dir.file("Rock.MKX.MKX"));
    EXPECT_TRUE(std::filesystem::exists(dir.file("Rock.MKX.MKX")));
}

// The three refusals share one dialog: a refused name leaves it open, so the next can be typed at
// once. The first click counts on the name field still being empty.
TEST_F(NewCollection, NamesThatCannotBeFileNamesAreRefused)
{
    fromLauncher();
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
    // The braces stand for the end iterator, so this counts the folder's entries; zero shows that
    // no refused name left a file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}

// The question names the file and what it holds; Yes moves it to the
// desktop's trash, from where it can be restored, instead of erasing it.
TEST_F(NewCollection, AnExistingCollectionGoesToTheTrashOnlyWhenTheUserSaysYes)
{
    // The trash of the freedesktop standard lies under XDG_DATA_HOME. Pointing it and HOME into
    // the test's own directory keeps the user's real trash out of play and starts with an empty
    // one.
    const std::string home = dir.file("home");
    std::filesystem::create_directories(home);
    const QByteArray oldHome = qgetenv("HOME"), oldData = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", QByteArray::fromStdString(home));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(home + "/.local/share"));
    const ByteVector old = test::musicFile(albums(3));
    test::writeFile(path, old);
    const QString question = QStringLiteral("The collection \"%1\" exists already and holds 3 items. Overwrite "
                                            "Existing Collection? It is moved to the trash, from where it can be "
                                            "restored.")
                                 .arg(QString::fromStdString(path));
    fromLauncher();
    type(&dialog(), "txtColName", QStringLiteral("Rock"));
    script.expectQuestion(question, QStringLiteral("ZOV - File Manager"), ui::Answer::No);
    click(&dialog(), "cmdNew");
    // Kept: it opens as it is, items and header untouched.
    EXPECT_EQ(file(), old);
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 Of 3"));

    // The music window opened by the No answer is hidden, so that the second round starts from the
    // launcher like the first.
    w().hide();
    fromLauncher();
    type(&dialog(), "txtColName", QStringLiteral("Rock"));
    script.expectQuestion(question, QStringLiteral("ZOV - File Manager"), ui::Answer::Yes);
    click(&dialog(), "cmdNew");
    EXPECT_EQ(file(), test::headerRecord(0, 5, "1.0.0   ", test::musicLength));
    EXPECT_EQ(label(), QStringLiteral("New Record"));
    // With no earlier file of that name in the trash, Rock.MKX keeps its name under files, and its
    // record under info is Rock.MKX.trashinfo.
    const std::string trashed = home + "/.local/share/Trash/files/" + std::filesystem::path(path).filename().string();
    EXPECT_EQ(test::readFile(trashed), old);
    EXPECT_TRUE(std::filesystem::exists(home + "/.local/share/Trash/info/" +
                                        std::filesystem::path(path).filename().string() + ".trashinfo"));
    qputenv("HOME", oldHome);
    // qgetenv gives a null array for a variable that was not set, unlike one set to empty text, so
    // null means removing it again.
    if (oldData.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldData);
}

// Cancel, Esc and the close box go back to the window the dialog came from,
// its collection as it was.
TEST_F(NewCollection, CancelEscAndTheCloseBoxReturnToWhereTheDialogCameFrom)
{
    test::writeFile(path, test::musicFile(albums(2)));
    openPath();
    const ByteVector before = file();
    for (const char* how : {"cancel", "esc", "close"}) {
        SCOPED_TRACE(how);
        // The dialog is opened from the music window here, so that window has to come back and the
        // launcher has to stay hidden. Each pass needs the previous one to have returned there.
        trigger(&w(), "NewFile");
        ASSERT_TRUE(dialog().isVisible());
        ASSERT_FALSE(w().isVisible());
        // Wrapping one side in std::string compares the text; two plain char pointers would
        // compare addresses.
        if (how == std::string("cancel")) {
            click(&dialog(), "cmdCancel");
        } else if (how == std::string("esc")) {
            dialog().activateWindow();
            // The key goes to the name field, which covers Esc pressed while a name is being
            // typed.
            QTest::keyClick(dialog().txtColName, Qt::Key_Escape);
        } else {
            dialog().close();
        }
        QApplication::processEvents();
        EXPECT_FALSE(dialog().isVisible());
        EXPECT_TRUE(w().isVisible());
        EXPECT_FALSE(Forms::get().launcher().isVisible());
        EXPECT_EQ(label(), QStringLiteral("Record #: 1 Of 2"));
        EXPECT_EQ(file(), before);
    }
}

// Button i stands for kind i. Kind 3 is picked after a music collection (kind 0) was made, so
// finding 3 from the music window shows that the last click counts, and finding 0 from the
// launcher shows a real reset.
TEST_F(NewCollection, TheLauncherPreselectsMusicAndAManagerKeepsTheLastChoice)
{
    fromLauncher();
    dialog().optZOV[9]->click();
    EXPECT_EQ(dialog().chosenKind(), 9);
    type(&dialog(), "txtColName", QStringLiteral("Pictures"));
    dialog().optZOV[0]->click();
    click(&dialog(), "cmdNew");
    EXPECT_TRUE(w().isVisible());
    dialog().optZOV[3]->click();
    trigger(&w(), "NewFile");
    EXPECT_EQ(dialog().chosenKind(), 3);
    EXPECT_EQ(dialog().txtColName->text(), QStringLiteral("Pictures"));
    dialog().hide();
    fromLauncher();
    EXPECT_EQ(dialog().chosenKind(), 0);
    EXPECT_TRUE(dialog().optZOV[0]->isChecked());

    // The order is that of the kind numbers, and the ampersand marks each caption's shortcut
    // letter; no two of the ten share one.
    const char* captions[] = {"&Music Collection",     "&Video Collection",        "&Comic Collection",
                              "&Software Collection",  "&Book Collection",         "&Wav File Collection",
                              "M&idi File Collection", "&Graphic File Collection", "MP&3 File Collection",
                              "Com&puter Collection"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(dialog().optZOV[static_cast<std::size_t>(i)]->text(), QString::fromLatin1(captions[i]));
}

TEST_F(NewCollection, TheCloseBoxShowsTheLauncherAndForgetsTheDialog)
{
    fromLauncher();
    // Kind 4 and a typed name differ from the starting state, so that forgetting them can be seen
    // below.
    dialog().optZOV[4]->click();
    type(&dialog(), "txtColName", QStringLiteral("Left"));
    dialog().close();
    EXPECT_TRUE(Forms::get().launcher().isVisible());
    // Events queued by closing run before the state is checked, and dialog() asks Forms anew
    // instead of using a reference held since before the close.
    QApplication::processEvents();
    EXPECT_EQ(dialog().chosenKind(), 0);
    EXPECT_TRUE(dialog().txtColName->text().isEmpty());
}

} // namespace
