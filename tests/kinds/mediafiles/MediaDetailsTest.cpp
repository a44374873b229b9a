// SPDX-License-Identifier: GPL-3.0-or-later
// The details of the item's file in the media window: what is stored, what
// is on disk now, what the file tells of itself, and the two commands.
#include "MediaBytes.h"
#include "MediaFixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QTest>
#include <bit>
#include <filesystem>
#include <sys/time.h>

using namespace zov;
using test::ByteVector;
using test::MediaFile;
using test::operator+;
namespace m = test::media;

namespace {

namespace fs = std::filesystem;

// A stored size: the double's bytes, little-endian.
ByteVector sizeBytes(double size)
{
    // bit_cast keeps the 64 bits as they are, where a plain conversion to an integer would give
    // the number instead. 1.0 becomes 00 00 00 00 00 00 F0 3F, and 0.0 becomes eight zero bytes,
    // the same as an item whose size was never set.
    return test::le64(static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(size)));
}

// Adds real files with a known time of change to the fixture's folder, so that what the window
// tells of a file on disk can be compared with fixed text.
class MediaDetails : public test::MediaFixture
{
protected:
    // A file in the test's folder, last changed on 3 February 2001 at 4:05 in the morning.
    std::string place(const std::string& name, const ByteVector& bytes)
    {
        const std::string file = dir.file(name);
        test::writeFile(file, bytes);
        struct tm when = {};
        // struct tm counts years from 1900 and months from 0, so 101 and 1 stand for February
        // 2001.
        when.tm_year = 101;
        when.tm_mon = 1;
        when.tm_mday = 3;
        when.tm_hour = 4;
        when.tm_min = 5;
        // Lets mktime() find out whether summer time applied; a fixed value could move the hour in
        // some time zones.
        when.tm_isdst = -1;
        // Access time first, then time of change. mktime() reads the fields as local time, so the
        // window shows 4:05 in whatever zone the test runs.
        const timeval times[2] = {{mktime(&when), 0}, {mktime(&when), 0}};
        ::utimes(file.c_str(), times);
        return file;
    }
    QString details(const char* box) { return text(&w(), box); }
    bool enabled(const char* button) { return find<QPushButton>(&w(), button)->isEnabled(); }

    // Two seconds of sound with artist, title, album and year. Its length in bytes is also the
    // size the tests expect to see and to find stored.
    const ByteVector bell = m::wave(2.0, {{"IART", "Carillon"}, {"INAM", "Bell"}, {"IPRD", "Ghent"}, {"ICRD", "1998"}});
};

// One window is taken through three states in turn: an item whose file exists but has no stored
// size, an item with a stored size whose file is gone, and a blank new item. The steps build on
// each other, so their order matters.
TEST_F(MediaDetails, TheStoredSizeTheFileOnDiskAndItsTagsAreShownAndTheSizeCanBeRefreshed)
{
    const std::string bellFile = place("Bell.wav", bell);
    // written() leaves the size field at zero, which the window shows as "unknown".
    const MediaFile item = MediaFile::written("Bell.wav", dir.path().string(), "typed by hand");
    open({item, MediaFile::written("Gone.wav", dir.path().string()).size(sizeBytes(1234))});
    EXPECT_EQ(text(&w(), "lblContent"), QStringLiteral("Tags:"));
    EXPECT_EQ(details("txtStoredSize"), QStringLiteral("unknown"));
    // The digits are grouped by the system's locale, as in the window, because the count depends
    // on the wave built above.
    const QString onDisk = QLocale::system().toString(static_cast<qlonglong>(bell.size())) + " bytes";
    EXPECT_EQ(details("txtOnDisk"), onDisk + QStringLiteral(", changed 2/3/01 4:05 AM"));
    EXPECT_EQ(details("txtContent"), QStringLiteral("Carillon - Bell (Ghent, 1998), 0:02"));
    EXPECT_TRUE(enabled("cmdOpenFile"));
    EXPECT_TRUE(enabled("cmdRefreshSize"));

    // The size alone is written: a description typed and not written stays a change on the screen.
    type(&w(), "txtDesc", QStringLiteral("not written"));
    click(&w(), "cmdRefreshSize");
    const ByteVector stored = test::mediaItem(file(), 1);
    EXPECT_EQ(test::slice(stored, 192, 8), sizeBytes(static_cast<double>(bell.size())));
    // Comparing the whole record shows that nothing besides the size changed; the description in
    // the file is still "typed by hand".
    EXPECT_EQ(stored, MediaFile(item).size(sizeBytes(static_cast<double>(bell.size()))).bytes);
    // The header still counts two items: the refresh rewrote a record and added none.
    EXPECT_EQ(test::slice(file(), 0, 2), test::le16(2));
    EXPECT_EQ(details("txtStoredSize"), onDisk);
    EXPECT_EQ(w().txtDesc->text(), QStringLiteral("not written"));
    // The star marks unsaved changes, and the refresh must not take it away.
    EXPECT_TRUE(w().windowTitle().startsWith(QLatin1Char('*')));

    click(&w(), "cmdOpenFile");
    EXPECT_EQ(script.openedWithDesktop, QStringList{QString::fromStdString(bellFile)});
    // From here on the desktop refuses to open files. The message has to be queued before the
    // click, since it appears while the click is being handled.
    script.desktopOpens = false;
    script.expectMessage(
        QStringLiteral("No program could be started to open %1.").arg(QString::fromStdString(bellFile)));
    click(&w(), "cmdOpenFile");

    // A file that has gone, and a new item: nothing to open or to measure.
    script.expectMessage(QStringLiteral("Write the changes to this item?"), ui::applicationTitle, ui::Answer::No,
                         ui::Buttons::YesNoCancel);
    // The description typed earlier is still unsaved, so leaving the item asks first; the answer
    // No drops it.
    click(&w(), "cmdNext");
    EXPECT_EQ(details("txtStoredSize"), QStringLiteral("1,234 bytes"));
    EXPECT_EQ(details("txtOnDisk"), QStringLiteral("The file no longer exists."));
    EXPECT_EQ(details("txtContent"), QString());
    EXPECT_FALSE(enabled("cmdOpenFile"));
    EXPECT_FALSE(enabled("cmdRefreshSize"));
    click(&w(), "cmdClear");
    // A blank item has empty boxes, not "unknown" or the text about a missing file.
    for (const char* box : {"txtStoredSize", "txtOnDisk", "txtContent"})
        EXPECT_EQ(details(box), QString()) << box;
    EXPECT_FALSE(enabled("cmdOpenFile"));
}

TEST_F(MediaDetails, AnItemWrittenWithAnotherFileNameShowsThatFile)
{
    place("Bell.wav", bell);
    place("Hum.wav", m::wave(3.0));
    open({MediaFile::written("Bell.wav", dir.path().string())});
    type(&w(), "txtFileName", QStringLiteral("Hum.wav"));
    // Typing a name does not yet change the details; they follow the item as stored until Write
    // puts the new name there.
    EXPECT_EQ(details("txtContent"), QStringLiteral("Carillon - Bell (Ghent, 1998), 0:02"));
    click(&w(), "cmdWrite");
    EXPECT_EQ(details("txtContent"), QStringLiteral("0:03"));
}

TEST_F(MediaDetails, EachSubKindReadsItsOwnFiles)
{
    // The sub-kind given to open() decides which reader and which caption are used. The note in
    // the MIDI row lasts 0x81 0x40, or 192 ticks, which at 96 a quarter and the default tempo is
    // one second.
    struct
    {
        int subKind;
        const char* name;
        ByteVector bytes;
        const char* caption;
        QString content;
    } cases[] = {
        {2, "Tune.mid",
         m::midi(
             0, 1, 96,
             {m::midiTrack(m::trackName("Melody") +
                           ByteVector{0x00, 0x90, 0x3C, 0x40, 0x81, 0x40, 0x80, 0x3C, 0x00, 0x00} + m::endOfTrack)}),
         "MIDI:", QStringLiteral("Format 0, 1 track, 0:01, Melody")},
        {3, "Dots.gif", m::gif(3, 2, 2), "Picture:", QStringLiteral("3 \u00d7 2, 4 colours")},
        {4, "Song.mp3", m::mp3({m::id3Frame("TPE1", "Ann"), m::id3Frame("TIT2", "Song")}, 77),
         "Tags:", QStringLiteral("Ann - Song, 0:02")},
    };
    for (const auto& c : cases) {
        // The file must be there before the window opens, because the details are read when the
        // item is shown.
        place(c.name, c.bytes);
        open({MediaFile::written(c.name, dir.path().string())}, -1, c.subKind);
        EXPECT_EQ(text(&w(), "lblContent"), QString::fromLatin1(c.caption)) << c.name;
        EXPECT_EQ(details("txtContent"), c.content) << c.name;
        // The spoken name is the caption without its colon, so "MIDI:" is announced as "MIDI".
        EXPECT_EQ(find<QLineEdit>(&w(), "txtContent")->accessibleName(), QString::fromLatin1(c.caption).chopped(1))
            << c.name;
    }
}

TEST_F(MediaDetails, EveryControlOfTheDetailsHasANameForScreenReaders)
{
    open({});
    // findChildren() also goes into nested widgets, so a control placed deeper in the frame is
    // checked too.
    for (QWidget* control : w().fraDetails->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPushButton*>(control)) {
            EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
        }
    }
}

TEST_F(MediaDetails, TheDetailsAreReachedAndUsedByTheirAccessKeys)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "access keys need a real X server";
    place("Bell.wav", bell);
    open({MediaFile::written("Bell.wav", dir.path().string())});
    // Access keys work only in the active window.
    QApplication::setActiveWindow(&w());
    w().txtDesc->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w().txtDesc, Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return w().txtStoredSize->hasFocus(); }, 1000));
    QTest::keyClick(w().txtStoredSize, Qt::Key_S, Qt::AltModifier);
    // Waits for the file itself to change, since the stored size is the effect that matters.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            return test::slice(test::mediaItem(file(), 1), 192, 8) == sizeBytes(static_cast<double>(bell.size()));
        },
        2000));
    QTest::keyClick(w().cmdRefreshSize, Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return script.openedWithDesktop.size() == 1; }, 2000));
    // Tab goes on from the file's boxes to its buttons.
    w().txtContent->setFocus(Qt::TabFocusReason);
    // Tab passes over disabled buttons, so this needs the file placed above, which enables Open.
    QTest::keyClick(w().txtContent, Qt::Key_Tab);
    EXPECT_TRUE(w().cmdOpenFile->hasFocus());
}

} // namespace
