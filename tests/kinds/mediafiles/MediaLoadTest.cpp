// SPDX-License-Identifier: GPL-3.0-or-later
#include "MediaBytes.h"
#include "MediaFixture.h"
#include "print/frmRecDisp.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QTest>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

using namespace zov;
using test::ByteVector;
using test::MediaFile;
using test::operator+;

namespace {

namespace fs = std::filesystem;

// What the Load adds for a file of one byte that tells nothing of itself:
// its name and folder, the size 1.0 as a little-endian double, no description.
const ByteVector oneByte = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F};
MediaFile added(const std::string& name, const std::string& folder)
{
    // size() overwrites the eight zero bytes that written() leaves at offset 192.
    return MediaFile::written(name, folder).size(oneByte);
}

// Notes whether the file window was still up when the progress window came.
class ProgressWatch : public QObject
{
public:
    // Both flags start at the values a test does not want, so a progress window that never shows
    // fails the checks instead of passing them.
    bool shown = false;
    bool managerUp = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An event filter runs before the watched object handles the event, so the file window's
        // state is noted at the moment the progress window is being shown.
        if (event->type() == QEvent::Show) {
            shown = true;
            managerUp = Forms::get().wave().isVisible();
        }
        // Passing the event on to the base class leaves it unconsumed, and the progress window is
        // shown as usual.
        return QObject::eventFilter(watched, event);
    }
};

// The helpers here follow one scheme: folder() makes the files, listed() gives the order in which
// the Load will meet them, loaded() turns that into the expected items, and load() scripts the
// dialogs and starts the Load. The expected order has to come from the disk, as the order of
// creation says nothing about it.
class MediaLoad : public test::MediaFixture
{
protected:
    // A folder of empty files and the names of its entries in the order the file system lists them.
    std::string folder(const std::string& name, const std::vector<std::string>& files)
    {
        const fs::path f = dir.path() / name;
        fs::create_directories(f);
        // Each file gets the single byte "x", which is where the stored size 1.0 in added() comes
        // from.
        for (const std::string& file : files)
            std::ofstream(f / file).put('x');
        return f.string();
    }
    // Gives the names in `among` that the folder really holds, in directory order. A name that is
    // missing is left out without notice, so callers that need them all check the size.
    static std::vector<std::string> listed(const std::string& folder, const std::vector<std::string>& among)
    {
        std::vector<std::string> out;
        for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            if (std::find(among.begin(), among.end(), name) != among.end())
                out.push_back(name);
        }
        return out;
    }
    // A Load that picks `pick`; `told` is the message it ends with, if any.
    void load(const std::string& pick, const QString& title = QStringLiteral("Wave Collection"),
              const QString& told = {})
    {
        // The answers are queued before the menu is triggered, because the Load asks for them
        // while trigger() is still running.
        script.expectOpen(title, QString::fromStdString(pick));
        if (!told.isEmpty())
            script.expectMessage(told);
        trigger(&w(), "LoadMenu");
    }
    // Named with the filter of the window's sub-kind that the Load used.
    static QString nothingNew(const std::string& folder)
    {
        // Indexed by the sub-kind, which runs from 1 to 4 in these tests; the empty entry fills
        // place 0. The texts are the descriptions of each filter's first pair, so this does not
        // fit a Load with the second pair.
        static const char* const filters[] = {"", "Wave Files (*.WAV)", "MIDI Files (*.MID)",
                                              "Graphics Files (*.JPG,*.GIF,*.BMP,*.TIF,*.RLE)", "MPEG Files (*.MP3)"};
        // The two-argument arg() puts both texts in at once, so a "%2" inside the folder's name
        // would not be taken for a place to fill.
        return QStringLiteral("No new files found in %1 for the filter \"%2\".")
            .arg(QString::fromStdString(folder), QString::fromLatin1(filters[shared().subKind]));
    }
    static std::vector<MediaFile> loaded(const std::vector<std::string>& names, const std::string& folder)
    {
        std::vector<MediaFile> out;
        for (const std::string& n : names)
            out.push_back(added(n, folder));
        return out;
    }
};

TEST_F(MediaLoad, AWaveLoadAddsEveryWaveFileOfTheFolderInTheOrderItIsListed)
{
    const std::string f = folder("sounds", {"A.WAV", "b.wav", "C.Wav", "notes.txt", "tune.mid", ".hidden.wav"});
    // A folder and a link to it carry matching names and must not come in, while the link to a
    // file does, under the link's own name.
    fs::create_directory(fs::path(f) / "D.WAV");
    fs::create_symlink("A.WAV", fs::path(f) / "link.wav");
    fs::create_directory_symlink("D.WAV", fs::path(f) / "dirlink.wav");
    const std::vector<std::string> names = listed(f, {"A.WAV", "b.wav", "C.Wav", "link.wav"});
    // All four must be there, since names[0] and names[3] are used below.
    ASSERT_EQ(names.size(), 4u);
    open({});
    ProgressWatch watch;
    progressWindow().installEventFilter(&watch);
    // The filter is checked from the step tied to the expected dialog, as the Load sets it for the
    // sub-kind in use.
    script.expectOpen(QStringLiteral("Wave Collection"), QString::fromStdString(f + "/A.WAV")).then([this] {
        EXPECT_EQ(w().cdlWaves.Filter,
                  QStringLiteral(
                      "Wave Files (*.WAV)|*.WAV|Wave, FLAC and Ogg Files (*.WAV,*.FLAC,*.OGG)|*.WAV;*.FLAC;*.OGG"));
    });
    trigger(&w(), "LoadMenu");
    progressWindow().removeEventFilter(&watch);

    EXPECT_EQ(file(), test::mediaFile(loaded(names, f)));
    // The first item is also checked field by field, by offset: name at 0, folder at 64, size at
    // 192, description at 200. This does not depend on the MediaFile helper that the comparison
    // above uses.
    const ByteVector first = test::mediaItem(file(), 1);
    EXPECT_EQ(test::slice(first, 0, 64), test::bytesOf(names[0] + std::string(64 - names[0].size(), ' ')));
    EXPECT_EQ(test::slice(first, 64, 128), test::bytesOf(f + std::string(128 - f.size(), ' ')));
    EXPECT_EQ(test::slice(first, 192, 8), oneByte);
    EXPECT_EQ(test::slice(first, 200, 128), test::bytesOf(std::string(128, ' ')));
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 of 4"));
    EXPECT_EQ(fileName(), QString::fromStdString(names[0]));
    EXPECT_TRUE(w().isVisible());
    EXPECT_TRUE(watch.shown);
    // The file window has to be hidden before the progress window appears, and the two are swapped
    // back when the Load ends.
    EXPECT_FALSE(watch.managerUp);
    EXPECT_FALSE(progressWindow().isVisible());
    EXPECT_EQ(progressWindow().windowTitle(), QStringLiteral("Loading Data"));
    // The progress window keeps the last name it showed, here that of the fourth file.
    EXPECT_EQ(progressWindow().text(), QString::fromStdString(names[3]));
    // The Load makes the chosen folder the working folder of the process, and a later cancelled
    // dialog scans that folder.
    EXPECT_EQ(QDir::currentPath().toStdString(), f);
}

// The focus was on Previous, which the Load leaves disabled on item 1: the
// window comes back with the focus on a control one can type into or Tab from.
TEST_F(MediaLoad, TheWindowComesBackWithAControlThatHasTheFocus)
{
    const std::string old = folder("old", {"A.WAV", "B.WAV"});
    open(loaded({"A.WAV", "B.WAV"}, old));
    // Previous is disabled on item 1, so the window first has to move to item 2 before that button
    // can take the focus.
    click(&w(), "cmdNext");
    ASSERT_TRUE(w().cmdPrev->isEnabled());
    w().cmdPrev->setFocus();
    const std::string f = folder("sounds", {"C.WAV"});
    load(f + "/C.WAV");
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 of 3"));
    ASSERT_FALSE(w().cmdPrev->isEnabled());
    // The window's own focusWidget() is the control it remembers, whether or not the window is
    // active, so this part also works on the offscreen platform.
    const QWidget* focus = w().focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->isEnabled() && focus->isVisible()) << focus->objectName().toStdString();
    EXPECT_TRUE(focus->focusPolicy() & Qt::TabFocus) << focus->objectName().toStdString();
    // Under a window system the window is the active one again, with that control.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        // Activation is settled with the window system some time after the call, so the test waits
        // for it rather than checking once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w().focusWidget(); }));
    }
}

TEST_F(MediaLoad, OnlyNamesNoItemCarriesAreAddedAndDeletedSlotsStayFree)
{
    const std::string one = folder("one", {"A.WAV", "B.WAV"});
    const std::string two = folder("two", {"A.WAV", "a.wav"});
    // A deleted slot and a "B.WAV" from another folder: the Load must neither fill the first nor
    // add a second item of that name.
    const std::vector<MediaFile> start = {MediaFile::deleted(), MediaFile::written("B.WAV", "/elsewhere")};
    open(start);
    load(one + "/B.WAV");
    // "B.WAV" is passed over although its stored folder differs, as names alone are compared when
    // sub-folders are left out. "A.WAV" goes to the end as item 3, not into the free slot 1.
    const std::vector<MediaFile> afterOne = {start[0], start[1], added("A.WAV", one)};
    EXPECT_EQ(file(), test::mediaFile(afterOne));
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 of 3"));
    EXPECT_EQ(fileName(), QStringLiteral("DELETED"));

    load(one + "/A.WAV", QStringLiteral("Wave Collection"), nothingNew(one)); // the same folder again
    EXPECT_EQ(file(), test::mediaFile(afterOne));
    load(two + "/A.WAV"); // the folder does not count, the case does
    // Folder two holds "A.WAV" and "a.wav". The first is known by name; the second differs in case
    // and so counts as new.
    std::vector<MediaFile> afterTwo = afterOne;
    afterTwo.push_back(added("a.wav", two));
    EXPECT_EQ(file(), test::mediaFile(afterTwo));
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 of 4"));
}

// One row for a sub-kind: the files put on disk and those expected in the collection. `files` must
// not be empty, as its first entry is the one picked in the dialog, and an empty `added` means
// that the Load ends with a message.
struct PatternCase
{
    const char* name;
    int subKind;
    const char* title;
    const char* filter;
    std::vector<std::string> files;
    std::vector<std::vector<std::string>> added; // one group per pattern, each in listing order
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// the bytes of the struct.
void PrintTo(const PatternCase& c, std::ostream* os)
{
    *os << c.name;
}

// Joins the helpers of MediaLoad with the parameter, so a row can use folder(), listed() and
// loaded() like any other test here.
class MediaLoadPatterns : public MediaLoad, public ::testing::WithParamInterface<PatternCase>
{};

TEST_P(MediaLoadPatterns, AddsWhatTheSubKindsPatternsFindInTheirOrder)
{
    const PatternCase& c = GetParam();
    const std::string f = folder("files", c.files);
    open({}, -1, c.subKind);
    script.expectOpen(QString::fromLatin1(c.title), QString::fromStdString(f + "/" + c.files[0])).then([this, &c] {
        EXPECT_EQ(w().cdlWaves.Filter, QString::fromLatin1(c.filter));
    });
    // The groups keep the order of the patterns, while inside a group the directory order counts.
    // With t.tif, b.bmp and u.TIF, the bitmap comes first and the two TIFF files follow as the
    // disk lists them.
    std::vector<std::string> names;
    for (const std::vector<std::string>& group : c.added) {
        for (const std::string& n : listed(f, group))
            names.push_back(n);
    }
    // The message is expected only when no file should come in; the label then stays at "None",
    // and the collection holds its header alone.
    if (names.empty())
        script.expectMessage(nothingNew(f));
    trigger(&w(), "LoadMenu");
    EXPECT_EQ(file(), test::mediaFile(loaded(names, f)));
    EXPECT_EQ(label(),
              names.empty() ? QStringLiteral("Record #:None") : QStringLiteral("Record #: 1 of %1").arg(names.size()));
    EXPECT_TRUE(w().isVisible());
}

// A file picked that the filter does not match loads nothing, and the
// message names the filter that was used.
TEST_F(MediaLoad, AFileTheFilterDoesNotMatchIsToldWithTheFilter)
{
    const std::string f = folder("shots", {"screen.png"});
    open({}, -1, 3);
    // The message is spelled out here and not taken from nothingNew(), so the table in that helper
    // is checked against a second source.
    load(f + "/screen.png", QStringLiteral("Graphics Collection"),
         QStringLiteral("No new files found in %1 for the filter \"Graphics Files (*.JPG,*.GIF,*.BMP,*.TIF,*.RLE)\".")
             .arg(QString::fromStdString(f)));
    EXPECT_EQ(file(), test::mediaFile({}));
}

TEST_F(MediaLoad, EveryPatternsNewFilesComeInAndKnownNamesAreSkipped)
{
    const std::string f = folder("mixed", {"d.bmp", "c.gif", "b.gif", "a.jpg"});
    const std::vector<MediaFile> start = {MediaFile::written("b.gif", "/elsewhere")};
    open(start, -1, 3);
    load(f + "/a.jpg", QStringLiteral("Graphics Collection"));
    std::vector<MediaFile> expected = start;
    // JPG, GIF, BMP is the order of the patterns in the filter, whatever the disk order. "b.gif"
    // is known from another folder, so the GIF pattern adds only "c.gif".
    for (const std::string& n : {std::string("a.jpg"), listed(f, {"c.gif"})[0], std::string("d.bmp")})
        expected.push_back(added(n, f));
    EXPECT_EQ(file(), test::mediaFile(expected));
    load(f + "/a.jpg", QStringLiteral("Graphics Collection"), nothingNew(f));
    EXPECT_EQ(file(), test::mediaFile(expected));
}

// Two pairs in one text. Unless a test picks the second, the first is used, and PNG files stay
// out.
const char* const graphicFilter =
    "Graphics Files (*.JPG,*.GIF,*.BMP,*.TIF,*.RLE)|*.JPG;*.GIF;*.BMP;*.TIF;*.RLE|"
    "Graphics Files and PNG (*.JPG,*.GIF,*.BMP,*.TIF,*.RLE,*.PNG)|*.JPG;*.GIF;*.BMP;*.TIF;*.RLE;*.PNG";
const char* const mp3Filter =
    "MPEG Files (*.MP3)|*.MP3|MPEG, FLAC and Ogg Files (*.MP3,*.FLAC,*.OGG)|*.MP3;*.FLAC;*.OGG";

// The rows differ in which patterns find something, so that a pattern without a file does not stop
// those after it. "b.midi" and "d.mp3.txt" are there because a pattern has to match the whole
// name. The closing lambda makes the row's name part of the test's name, so it may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, MediaLoadPatterns,
    ::testing::Values(
        PatternCase{"GraphicWithOnlyGifsTakesThem",
                    3,
                    "Graphics Collection",
                    graphicFilter,
                    {"y.GIF", "x.gif"},
                    {{"y.GIF", "x.gif"}}},
        PatternCase{"GraphicWithOnlyBmpsAndTifsTakesThemPatternByPattern",
                    3,
                    "Graphics Collection",
                    graphicFilter,
                    {"t.tif", "b.bmp", "u.TIF"},
                    {{"b.bmp"}, {"t.tif", "u.TIF"}}},
        PatternCase{"GraphicWithoutAPictureIsTold", 3, "Graphics Collection", graphicFilter, {"notes.txt"}, {}},
        PatternCase{"GraphicTakesJpgsThenGifs",
                    3,
                    "Graphics Collection",
                    graphicFilter,
                    {"b.gif", "a.jpg", "c.JPG"},
                    {{"a.jpg", "c.JPG"}, {"b.gif"}}},
        PatternCase{"GraphicPassesOverAPatternWithoutAFile",
                    3,
                    "Graphics Collection",
                    graphicFilter,
                    {"a.jpg", "b.bmp", "c.tif"},
                    {{"a.jpg"}, {"b.bmp"}, {"c.tif"}}},
        PatternCase{"GraphicAllFivePatterns",
                    3,
                    "Graphics Collection",
                    graphicFilter,
                    {"e.rle", "d.tif", "c.bmp", "b.gif", "a.jpg", "f.png"},
                    {{"a.jpg"}, {"b.gif"}, {"c.bmp"}, {"d.tif"}, {"e.rle"}}},
        PatternCase{"Mp3TakesOnlyMp3s",
                    4,
                    "MPEG Layer3(MP3) Audio Collection",
                    mp3Filter,
                    {"a.mp3", "b.wav", "c.MP3", "d.mp3.txt"},
                    {{"a.mp3", "c.MP3"}}},
        PatternCase{"Mp3WithoutAnyIsTold", 4, "MPEG Layer3(MP3) Audio Collection", mp3Filter, {"a.wav"}, {}},
        PatternCase{"MidiTakesOnlyMids",
                    2,
                    "MIDI Collection",
                    "MIDI Files (*.MID)|*.MID",
                    {"a.mid", "b.midi", "c.MID"},
                    {{"a.mid", "c.MID"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Wave and MIDI collections answer "Error!" when the folder has no matching file at all; the
// graphics and MP3 collections name the folder and the filter instead. A wave folder whose files
// are all known gets that longer message too.
TEST_F(MediaLoad, AWaveOrMidiFolderWithoutAFileSaysErrorAndChangesNothing)
{
    const std::string f = folder("other", {"tune.mid", "song.mp3"});
    open(test::songs(2));
    goTo(2);
    // An edit that is not yet written makes the Load ask first. The answer No goes on without
    // writing it, and since nothing is loaded the typed text must still stand in the field
    // afterwards.
    type(&w(), "txtDesc", QStringLiteral("typed, not written"));
    script.expectMessage(QStringLiteral("Write the changes to this item?"), ui::applicationTitle, ui::Answer::No,
                         ui::Buttons::YesNoCancel);
    script.expectOpen(QStringLiteral("Wave Collection"), QString::fromStdString(f + "/tune.mid"));
    script.expectMessage(QStringLiteral("Error!"));
    trigger(&w(), "LoadMenu");
    EXPECT_EQ(file(), test::mediaFile(test::songs(2)));
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record #: 2 of 2"));
    EXPECT_EQ(w().txtDesc->text(), QStringLiteral("typed, not written"));
    EXPECT_EQ(programEnds, 0);

    const std::string waves = folder("waves", {"a.wav"});
    // The same collection file is opened again as sub-kind 2, so its content can be compared with
    // the two songs once more.
    openPath(2);
    script.expectOpen(QStringLiteral("MIDI Collection"), QString::fromStdString(waves + "/a.wav"));
    script.expectMessage(QStringLiteral("Error!"));
    trigger(&w(), "LoadMenu");
    EXPECT_EQ(file(), test::mediaFile(test::songs(2)));
    EXPECT_EQ(programEnds, 0);
}

TEST_F(MediaLoad, ACancelledDialogScansTheWorkingFolder)
{
    std::ofstream(dir.file("here.wav")).put('x');
    open({});
    // std::nullopt stands for a cancelled dialog. That does not end the Load: the expected item
    // shows that the files of the working folder come in.
    script.expectOpen(QStringLiteral("Wave Collection"), std::nullopt);
    trigger(&w(), "LoadMenu");
    EXPECT_EQ(file(), test::mediaFile({added("here.wav", dir.path().string())}));
}

TEST_F(MediaLoad, ALongNameIsStoredCutAndComesInAgainAFolderTooLongLeavesItsFilesOut)
{
    // The 64-character field takes the first 64 of the 66 "n", so the ending ".wav" is lost in the
    // stored name.
    const std::string longName = std::string(66, 'n') + ".wav"; // 70 characters
    const std::string shortFolder = folder("s", {longName});
    open({});
    load(shortFolder + "/" + longName);
    const MediaFile cut = added(longName.substr(0, 64), shortFolder);
    EXPECT_EQ(file(), test::mediaFile({cut}));
    load(shortFolder + "/" + longName);
    // The full name on disk is not equal to the cut one in the collection, so the file counts as
    // new each time and a second, identical item is added.
    EXPECT_EQ(file(), test::mediaFile({cut, cut}));

    // A path cut to 128 characters would name another folder, or none.
    const std::string f = folder(std::string(120, 'f'), {"a.wav", "b.wav"});
    // The temporary folder's own path comes in front of the 120 letters; the ASSERT makes sure
    // that the sum really passes the 128-character limit.
    ASSERT_GT(f.size(), 128u);
    load(f + "/a.wav", QStringLiteral("Wave Collection"),
         QStringLiteral("2 files were not added: their folders' names are longer than the 128 characters a "
                        "collection can store."));
    EXPECT_EQ(file(), test::mediaFile({cut, cut}));
}

TEST_F(MediaLoad, NamesAreStoredInTheCollectionsTextAndThoseItCannotHoldAreCounted)
{
    // Some stored texts are written as two adjacent literals because a hex escape takes in all hex
    // digits that follow: "\xEFc" would be read as one escape, not as a byte and the letter "c".
    struct
    {
        std::string onDisk; // UTF-8, as the file system names it
        std::string stored; // Windows-1252
        QString shown;
    } files[] = {
        {"\u00dcn\u00efc\u00f6d\u00e9 sound.wav",
         "\xDCn\xEF"
         "c\xF6"
         "d\xE9 sound.wav",
         QStringLiteral("\u00dcn\u00efc\u00f6d\u00e9 sound.wav")},
        {"\u0141\u00f3d\u017a.wav",
         "?\xF3"
         "d?.wav",
         QStringLiteral("?\u00f3d?.wav")},
        {"\u65e5\u672c.wav", "??.wav", QStringLiteral("??.wav")},
        {"x\x81y.wav", "x?y.wav", QStringLiteral("x?y.wav")},              // no UTF-8
        {"\u20ac 5?.wav", "\x80 5?.wav", QStringLiteral("\u20ac 5?.wav")}, // a "?" of its own is no loss
    };
    std::vector<std::string> onDisk;
    for (const auto& f : files)
        onDisk.push_back(f.onDisk);
    const std::string music = folder("M\u00fcsik", onDisk);
    const std::vector<std::string> order = listed(music, onDisk);
    // With all five names present, each find_if over `files` below has a match, and its result can
    // be used without a check.
    ASSERT_EQ(order.size(), std::size(files));
    std::vector<MediaFile> expected;
    for (const std::string& name : order) {
        const auto* f =
            std::find_if(std::begin(files), std::end(files), [&](const auto& c) { return c.onDisk == name; });
        // The folder's name is converted as well: the "ü", two bytes on disk, is the single byte
        // \xFC in the stored path.
        expected.push_back(added(f->stored, dir.path().string() + "/M\xFCsik"));
    }
    open({});
    script.expectOpen(QStringLiteral("Wave Collection"), QString::fromStdString(music + "/" + order[0]));
    // Three of the five names lose characters. The euro sign has a place in Windows-1252, at \x80,
    // and the "?" that is part of a name is stored as it is, so neither of those two counts.
    script.expectMessage(QStringLiteral("3 file names could not be stored exactly: their characters that a collection "
                                        "cannot hold were stored as \"?\"."));
    trigger(&w(), "LoadMenu");
    EXPECT_EQ(file(), test::mediaFile(expected));
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto* f =
            std::find_if(std::begin(files), std::end(files), [&](const auto& c) { return c.onDisk == order[i]; });
        goTo(static_cast<int>(i) + 1);
        EXPECT_EQ(fileName(), f->shown);
        EXPECT_EQ(w().txtPath->text(), QString::fromStdString(dir.path().string() + "/M\u00fcsik"));
    }
    // The progress window shows the converted name and not the raw bytes of the disk, so the last
    // file is looked up for its `shown` text.
    EXPECT_EQ(progressWindow().text(), std::find_if(std::begin(files), std::end(files), [&](const auto& c) {
                                           return c.onDisk == order.back();
                                       })->shown);

    // The same names again, from a folder of another name: only the new file
    // comes in, and the folder is what cannot be stored exactly.
    const std::string other = folder("\u65e5", {"\u0141\u00f3d\u017a.wav", "new.wav"});
    script.expectOpen(QStringLiteral("Wave Collection"), QString::fromStdString(other + "/new.wav"));
    script.expectMessage(QStringLiteral("The folder's name could not be stored exactly: its characters that a "
                                        "collection cannot hold were stored as \"?\"."));
    trigger(&w(), "LoadMenu");
    expected.push_back(added("new.wav", dir.path().string() + "/?"));
    EXPECT_EQ(file(), test::mediaFile(expected));
    load(music + "/" + order[0], QStringLiteral("Wave Collection"), nothingNew(music));
    EXPECT_EQ(file(), test::mediaFile(expected));
}

TEST_F(MediaLoad, AFullCollectionTakesWhatFitsAndSaysWhatWasLeftOut)
{
    const std::string f = folder("many", {"a.wav", "b.wav", "c.wav"});
    const std::vector<std::string> names = listed(f, {"a.wav", "b.wav", "c.wav"});
    // A header that claims 32765 items with no item bytes behind it. The Load goes by the count,
    // which leaves room for one more item.
    test::writeFile(path, test::headerRecord(32765, 1, "1.0.0   ", test::mediaLength));
    openPath();
    script.expectOpen(QStringLiteral("Wave Collection"), QString::fromStdString(f + "/a.wav"));
    script.expectMessage(QString::fromStdString("The collection \"" + path +
                                                "\" is full: it holds 32766 items, the most a collection can hold. 2 "
                                                "files were not added."));
    trigger(&w(), "LoadMenu");
    const ByteVector bytes = file();
    // One header and 32766 items make 32767 records. The new item has to lie at its own record
    // number, far past the old end of the file.
    ASSERT_EQ(bytes.size(), 32767 * test::mediaLength);
    EXPECT_EQ(test::slice(bytes, 0, 2), test::le16(32766));
    EXPECT_EQ(test::mediaItem(bytes, 32766), added(names[0], f).bytes);
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 of 32766"));
}

TEST_F(MediaLoad, ALoadIntoACollectionWithoutAFileCreatesIt)
{
    const std::string f = folder("pics", {"p.JPG"});
    openPath(3);
    // Opening the window must not create the file by itself; otherwise the test would not show
    // that the Load does it.
    ASSERT_FALSE(fs::exists(path));
    load(f + "/p.JPG", QStringLiteral("Graphics Collection"));
    EXPECT_EQ(file(), test::mediaFile({added("p.JPG", f)}));
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 of 1"));
}

TEST_F(MediaLoad, ACollectionThatCannotBeReadOrWrittenIsToldAndTheWindowComesBack)
{
    const std::string f = folder("sounds", {"a.wav"});
    open(test::songs(1));
    // The collection was read while it was a file, and then a folder takes its place. The Load
    // reads the file again, fails, and the label keeps the item that the window already had.
    fs::remove(path);
    fs::create_directory(path);
    script.expectOpen(QStringLiteral("Wave Collection"), QString::fromStdString(f + "/a.wav"));
    script.expectMessage(QString::fromStdString("Cannot read \"" + path + "\": it is a folder, not a file."));
    trigger(&w(), "LoadMenu");
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 of 1"));

    // A full disk: every write fails, every read gives zero bytes.
    fs::remove(path);
    // Zero bytes pass as a header with a count of 0, so the Load gets beyond reading and meets its
    // first error when it writes.
    fs::create_symlink("/dev/full", path);
    script.expectOpen(QStringLiteral("Wave Collection"), QString::fromStdString(f + "/a.wav"));
    script.expectMessage(QString::fromStdString("Cannot write \"" + path + "\": the disk is full."));
    trigger(&w(), "LoadMenu");
    EXPECT_TRUE(w().isVisible());
    // After a failed write the progress window has to be gone and the file window back, just as
    // after a successful Load.
    EXPECT_FALSE(progressWindow().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 of 1"));
}

} // namespace

namespace {

namespace m = test::media;

// A picture as Qt's writer makes it.
ByteVector picture(QImage::Format format, const char* kind)
{
    QImage image(7, 5, format);
    if (format == QImage::Format_Indexed8) {
        // An indexed image needs a colour table before it is filled, and fill() then takes an
        // index into it. The table has 16 entries, yet the bitmap is later described with 256
        // colours, so the description goes by the bits per pixel.
        image.setColorCount(16);
        image.fill(0);
    } else {
        image.fill(Qt::white);
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, kind)) << kind;
    return ByteVector(buffer.data().begin(), buffer.data().end());
}

// A text field without its pad blanks.
std::string textField(const ByteVector& item, std::size_t offset, std::size_t width)
{
    std::string text(item.begin() + static_cast<std::ptrdiff_t>(offset),
                     item.begin() + static_cast<std::ptrdiff_t>(offset + width));
    // In a field of blanks only, find_last_not_of gives npos; adding 1 wraps it to 0, and the
    // result is an empty text.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// A stored size: the double's bytes, little-endian.
ByteVector sizeBytes(std::size_t size)
{
    // The size is stored as a double, so the number is converted first and its bits are then
    // written as a 64-bit integer. A size of 1 gives the bytes in `oneByte`.
    return test::le64(static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(static_cast<double>(size))));
}

// One file with the description expected of it. `filterPair` counts the filter's pairs from 1, and
// `bytes` is a function so that the content is made when the test runs, not while the table of
// cases is being set up.
struct ContentCase
{
    const char* name;
    int subKind;
    const char* title;
    int filterPair;
    const char* file;
    std::function<ByteVector()> bytes;
    std::string description; // as stored: Windows-1252
};

// Prints the name of the case in test output, like the overload for PatternCase.
void PrintTo(const ContentCase& c, std::ostream* os)
{
    *os << c.name;
}

// Lets each content case run with the folder and script helpers of MediaLoad.
class MediaLoadContents : public MediaLoad, public ::testing::WithParamInterface<ContentCase>
{};

TEST_P(MediaLoadContents, EachNewItemGetsItsFilesSizeAndWhatItTellsOfItself)
{
    const ContentCase& c = GetParam();
    const ByteVector bytes = c.bytes();
    // The folder is made without files, since folder() would fill them with a single byte; the
    // case's own bytes are written next.
    const std::string f = folder("files", {});
    test::writeFile(f + "/" + c.file, bytes);
    open({}, -1, c.subKind);
    script.expectOpen(QString::fromLatin1(c.title), QString::fromStdString(f + "/" + c.file))
        .choosing(c.filterPair, false);
    trigger(&w(), "LoadMenu");
    const ByteVector item = test::mediaItem(file(), 1);
    EXPECT_EQ(test::slice(item, 0, 64), test::bytesOf(c.file + std::string(64 - std::strlen(c.file), ' ')));
    EXPECT_EQ(test::slice(item, 192, 8), sizeBytes(bytes.size()));
    // The description must fit its 128 characters here, or the count of pad blanks would wrap
    // around. Cutting is covered by a test of its own.
    EXPECT_EQ(test::slice(item, 200, 128), test::bytesOf(c.description + std::string(128 - c.description.size(), ' ')));
}

// Each case covers one format or one source of text. The byte \xD7 in the picture descriptions is
// the multiplication sign in Windows-1252. A file that gives nothing away still gets an item with
// its size, and its description stays blank.
INSTANTIATE_TEST_SUITE_P(
    Table, MediaLoadContents,
    ::testing::Values(
        ContentCase{
            "WaveWithRiffInfo", 1, "Wave Collection", 1, "Bell.WAV",
            [] {
                // Two seconds are 16000 bytes at 8000 bytes a second, shown as 0:02. The order of
                // artist, title, album and year in the description is fixed and does not follow
                // from the order of the chunks.
                return m::wave(2.0, {{"IART", "Carillon"}, {"INAM", "Bell"}, {"IPRD", "Ghent"}, {"ICRD", "1998"}});
            },
            "Carillon - Bell (Ghent, 1998), 0:02"},
        ContentCase{"WaveWithoutTags", 1, "Wave Collection", 1, "Hum.wav", [] { return m::wave(3.0); }, "0:03"},
        ContentCase{"Mp3WithId3v2", 4, "MPEG Layer3(MP3) Audio Collection", 1, "Song.mp3",
                    [] {
                        // 77 frames of 1152 samples are 88704 samples, which at 44100 a second is
                        // 2.01 seconds, so the length shows as 0:02.
                        return m::mp3({m::id3Frame("TPE1", "Ann"), m::id3Frame("TIT2", "Song"),
                                       m::id3Frame("TALB", "Album"), m::id3Frame("TYER", "2003")},
                                      77);
                    },
                    "Ann - Song (Album, 2003), 0:02"},
        // Past the first 64 KB: the tag at the end is read all the same.
        ContentCase{"Mp3WithId3v1AtTheEndOfALongFile", 4, "MPEG Layer3(MP3) Audio Collection", 1, "Old.MP3",
                    [] { return m::mp3({}, 160) + m::id3v1("Title", "Band", "Record", "1987"); },
                    "Band - Title (Record, 1987), 0:04"},
        // 1000 frames of 1152 samples at 44.1 kHz, whatever the bytes say.
        ContentCase{"Mp3WithAVbrHeader", 4, "MPEG Layer3(MP3) Audio Collection", 1, "Vbr.mp3",
                    [] { return m::xingFrame(1000) + m::mp3({}, 3); }, "0:26"},
        ContentCase{"Midi", 2, "MIDI Collection", 1, "Tune.MID",
                    [] {
                        // The bytes 0x83 0x00 are a variable-length number, 3 * 128 + 0 = 384
                        // ticks between note on and note off. At 96 ticks a quarter note that is
                        // four quarters, and at MIDI's default tempo of half a second each the
                        // piece lasts 2 seconds.
                        return m::midi(
                            1, 2, 96,
                            {m::midiTrack(m::trackName("Melody") + ByteVector{0x00} + m::endOfTrack),
                             m::midiTrack(ByteVector{0x00, 0x90, 0x3C, 0x40, 0x83, 0x00, 0x80, 0x3C, 0x00, 0x00} +
                                          m::endOfTrack)});
                    },
                    "Format 1, 2 tracks, 0:02, Melody"},
        ContentCase{"PngOfTheNewerTypes", 3, "Graphics Collection", 2, "grey.png",
                    [] { return picture(QImage::Format_Grayscale8, "PNG"); }, "7 \xD7 5, 256 greys"},
        ContentCase{"Jpeg", 3, "Graphics Collection", 1, "photo.jpg",
                    [] { return picture(QImage::Format_RGB32, "JPG"); }, "7 \xD7 5, 16.7 million colours"},
        ContentCase{"Gif", 3, "Graphics Collection", 1, "dots.GIF", [] { return m::gif(3, 2, 2); },
                    "3 \xD7 2, 4 colours"},
        ContentCase{"Bmp", 3, "Graphics Collection", 1, "icon.bmp",
                    [] { return picture(QImage::Format_Indexed8, "BMP"); }, "7 \xD7 5, 256 colours"},
        ContentCase{"Tiff", 3, "Graphics Collection", 1, "scan.tif",
                    [] { return picture(QImage::Format_Mono, "TIFF"); }, "7 \xD7 5, 2 colours"},
        // A run-length bitmap is a BMP file under another ending.
        ContentCase{"Rle", 3, "Graphics Collection", 1, "old.rle", [] { return picture(QImage::Format_RGB32, "BMP"); },
                    "7 \xD7 5, 16.7 million colours"},
        ContentCase{"AFileThatTellsNothing", 4, "MPEG Layer3(MP3) Audio Collection", 1, "noise.mp3",
                    [] { return test::bytesOf("not a sound"); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaLoad, ManyFilesAreReadInBatchesOnSeveralThreadsAndEachKeepsItsOwn)
{
    // More than one batch of the files that wait for their sizes and descriptions.
    const std::string f = folder("many", {});
    std::map<std::string, std::pair<std::size_t, std::string>> expected;
    // Width, kind and colours vary with the number, so a description that ends up with the wrong
    // file is likely to show. File 9, for example, is a GIF 10 wide with 2 bits a pixel: "10 × 2,
    // 4 colours".
    for (int i = 0; i < 300; ++i) {
        const int width = 1 + i % 40;
        const std::string name = "pic" + std::to_string(i) + (i % 2 ? ".gif" : ".jpg");
        // The lambda is called on the spot, so a JPEG is encoded only for even numbers.
        const ByteVector bytes = i % 2 ? m::gif(width, 2, 1 + i % 8) : [width] {
            QImage image(width, 3, QImage::Format_RGB32);
            image.fill(Qt::black);
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "JPG");
            return ByteVector(buffer.data().begin(), buffer.data().end());
        }();
        test::writeFile(f + "/" + name, bytes);
        const std::string colours = i % 2 ? std::to_string(1 << (1 + i % 8)) + " colours" : "16.7 million colours";
        expected[name] = {bytes.size(), std::to_string(width) + " \xD7 " + (i % 2 ? "2" : "3") + ", " + colours};
    }
    open({}, -1, 3);
    load(f + "/pic0.jpg", QStringLiteral("Graphics Collection"));
    const ByteVector bytes = file();
    // The header and 300 items; a batch left out or written twice would change the length.
    ASSERT_EQ(bytes.size(), 301 * test::mediaLength);
    for (int n = 1; n <= 300; ++n) {
        const ByteVector item = test::mediaItem(bytes, n);
        // The name is read from the item to find what belongs to it, because the order of the
        // items is that of the directory and not of the numbers.
        const std::string name = textField(item, 0, 64);
        // This check comes first because operator[] on the map would add an empty entry for an
        // unknown name.
        ASSERT_TRUE(expected.count(name)) << name;
        EXPECT_EQ(test::slice(item, 192, 8), sizeBytes(expected[name].first)) << name;
        EXPECT_EQ(textField(item, 200, 128), expected[name].second) << name;
    }
}

TEST_F(MediaLoad, TagsACollectionCannotHoldAreStoredAsTheNamesAreAndCutToTheField)
{
    const std::string f = folder("tags", {});
    const std::string longAlbum(200, 'a');
    // The artist's \xE9 is the same byte in ISO-8859-1 and Windows-1252. The title comes as
    // UTF-16, and its first and last letters have no place in Windows-1252, so they become "?".
    test::writeFile(f + "/Lodz.mp3",
                    m::mp3({m::id3Frame("TPE1", "Caf\xE9"), m::id3Frame("TIT2", "", u"\u0141\u00f3d\u017a")}, 77));
    test::writeFile(f + "/Long.mp3", m::mp3({m::id3Frame("TIT2", "Title"), m::id3Frame("TALB", longAlbum)}, 77));
    open({}, -1, 4);
    script.expectOpen(QStringLiteral("MPEG Layer3(MP3) Audio Collection"), QString::fromStdString(f + "/Lodz.mp3"));
    // One description, not two: the long one loses its end but no character is replaced, so it is
    // not counted.
    script.expectMessage(QStringLiteral("1 description could not be stored exactly: its characters that a collection "
                                        "cannot hold were stored as \"?\"."));
    trigger(&w(), "LoadMenu");
    // "Title (" takes 7 of the 128 characters, which leaves 121 for the album's letters; the
    // closing bracket and the length fall away.
    const std::map<std::string, std::string> expected = {
        {"Lodz.mp3", "Caf\xE9 - ?\xF3"
                     "d?, 0:02"},
        {"Long.mp3", ("Title (" + longAlbum).substr(0, 128)},
    };
    for (int n = 1; n <= 2; ++n) {
        const ByteVector item = test::mediaItem(file(), n);
        // Both file names are exactly 8 characters long, so the first 8 bytes of the name field
        // are the whole name.
        const std::string name(item.begin(), item.begin() + 8);
        ASSERT_TRUE(expected.count(name)) << name;
        const std::string& d = expected.at(name);
        EXPECT_EQ(test::slice(item, 200, 128), test::bytesOf(d + std::string(128 - d.size(), ' '))) << name;
    }
}

TEST_F(MediaLoad, SubFoldersGiveEachFileItsFolderAndTheSameNameElsewhereIsAnotherFile)
{
    const std::string top = folder("music", {"a.wav"});
    // A folder whose path passes the 128 characters once `top` stands in front; its file must be
    // counted and left out, not stored under a cut path.
    const std::string deep = top + "/" + std::string(120, 'f');
    for (const std::string& sub : {top + "/cd1", top + "/cd2/inner", top + "/.cache", deep})
        fs::create_directories(sub);
    for (const std::string& f :
         {top + "/cd1/a.wav", top + "/cd1/b.wav", top + "/cd2/inner/c.wav", top + "/.cache/x.wav", deep + "/y.wav"})
        std::ofstream(f).put('x');
    // "b.wav" is known with this very folder and is skipped. With sub-folders a file is known by
    // name and folder together, so "a.wav" can come in twice.
    open({MediaFile::written("b.wav", top + "/cd1")});
    // The folder itself is chosen, with its sub-folders.
    script.expectOpen(QStringLiteral("Wave Collection"), QString::fromStdString(top)).choosing(1, true);
    script.expectMessage(QStringLiteral("1 file was not added: its folder's name is longer than the 128 characters a "
                                        "collection can store."));
    trigger(&w(), "LoadMenu");
    EXPECT_EQ(QDir::currentPath().toStdString(), top);
    const ByteVector bytes = file();
    // The header, the item that was there and three new ones. "x.wav" in the hidden folder and
    // "y.wav" in the long one are missing.
    ASSERT_EQ(bytes.size(), 5 * test::mediaLength);
    std::set<std::pair<std::string, std::string>> items;
    // Items 2 to 4 go into a set, because which of the sub-folders comes first is up to the file
    // system.
    for (int n = 2; n <= 4; ++n) {
        const ByteVector item = test::mediaItem(bytes, n);
        EXPECT_EQ(test::slice(item, 192, 8), oneByte);
        items.emplace(textField(item, 0, 64), textField(item, 64, 128));
    }
    EXPECT_EQ(items, (std::set<std::pair<std::string, std::string>>{
                         {"a.wav", top}, {"a.wav", top + "/cd1"}, {"c.wav", top + "/cd2/inner"}}));
    EXPECT_EQ(test::mediaItem(bytes, 2), added("a.wav", top).bytes); // the folder's own files first

    // Again: nothing new, and the dialog comes up ticked as it was left.
    script.expectOpen(QStringLiteral("Wave Collection"), QString::fromStdString(top + "/a.wav"));
    script.expectMessage(QStringLiteral("1 file was not added: its folder's name is longer than the 128 characters a "
                                        "collection can store."));
    trigger(&w(), "LoadMenu");
    EXPECT_EQ(file(), bytes);
    // The tick as the dialog showed it on opening: off the first time, on the second time.
    EXPECT_EQ(script.subFoldersShown, (QList<bool>{false, true}));
}

TEST_F(MediaLoad, AFolderNeedsNoFileToBeChosenAndACancelLeavesTheSubFoldersOut)
{
    const std::string top = folder("albums", {"cover.txt"});
    fs::create_directories(top + "/one");
    std::ofstream(top + "/one/song.mp3").put('x');
    open({}, -1, 4);
    // The folder itself is the choice, without its sub-folders. The only MP3 file lies one level
    // down, so nothing is found, but the folder still becomes the working folder.
    script.expectOpen(QStringLiteral("MPEG Layer3(MP3) Audio Collection"), QString::fromStdString(top));
    script.expectMessage(nothingNew(top));
    trigger(&w(), "LoadMenu");
    EXPECT_EQ(QDir::currentPath().toStdString(), top);

    // The working folder after a cancel: without its sub-folders, whatever the tick.
    w().cdlWaves.SubFolders = true;
    // Had the tick counted, "song.mp3" would have come in here and the message would not have been
    // given.
    script.expectOpen(QStringLiteral("MPEG Layer3(MP3) Audio Collection"), std::nullopt);
    script.expectMessage(nothingNew(top));
    trigger(&w(), "LoadMenu");

    script.expectOpen(QStringLiteral("MPEG Layer3(MP3) Audio Collection"), QString::fromStdString(top))
        .choosing(1, true);
    trigger(&w(), "LoadMenu");
    // Exactly one item: the two Loads before added nothing, and this one finds the song through
    // the sub-folder.
    EXPECT_EQ(file(), test::mediaFile({added("song.mp3", top + "/one")}));
}

TEST_F(MediaLoad, TheSecondPairOfTheFilterAddsTheNewerTypes)
{
    const std::string f = folder("mixed", {"a.wav", "b.flac", "c.OGG", "d.mp3"});
    open({});
    // Without a choice by the script the first pair applies, which takes "a.wav" alone.
    load(f + "/a.wav");
    EXPECT_EQ(file(), test::mediaFile({added("a.wav", f)}));
    script.expectOpen(QStringLiteral("Wave Collection"), QString::fromStdString(f + "/a.wav")).choosing(2, false);
    trigger(&w(), "LoadMenu");
    // The second pair finds "a.wav" again and skips it as known, then adds the FLAC and Ogg files
    // in the order of the patterns. "d.mp3" matches none of them.
    EXPECT_EQ(file(), test::mediaFile({added("a.wav", f), added("b.flac", f), added("c.OGG", f)}));

    // A MIDI collection has one pair: the second, chosen last time, is not asked for.
    openPath(2);
    script.expectOpen(QStringLiteral("MIDI Collection"), std::nullopt);
    script.expectMessage(QStringLiteral("Error!"));
    trigger(&w(), "LoadMenu");
    // The index the dialog was asked to open with is back at 1; a kept 2 would point past the only
    // pair of the MIDI filter.
    EXPECT_EQ(script.fileRequests.back().filterIndex, 1);
}

} // namespace
