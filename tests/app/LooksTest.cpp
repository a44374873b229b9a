// SPDX-License-Identifier: GPL-3.0-or-later
// Every window as it is laid out: captions that fit with their padding, no
// control over another, text that stands out from what it is drawn on, and a
// font that has a glyph for every character a collection can hold. CTest runs
// these at scale 1 and 2 and with a dark palette (see GuiMain.cpp).
#include "app/Forms.h"
#include "app/frmBegin2.h"
#include "app/frmNewCollection.h"
#include "browse/frmHelp.h"
#include "browse/frmItemList.h"
#include "browse/frmSummary.h"
#include "collection/Cp1252.h"
#include "import/frmImport.h"
#include "kinds/SharedState.h"
#include "kinds/books/frmBookSearch.h"
#include "kinds/books/frmBookSort.h"
#include "kinds/books/frmBooks.h"
#include "kinds/comics/frmComicSearch.h"
#include "kinds/comics/frmComicSort.h"
#include "kinds/comics/frmComicTitles.h"
#include "kinds/comics/frmComics.h"
#include "kinds/compparts/frmCompParts.h"
#include "kinds/compparts/frmCompPartsSearch.h"
#include "kinds/compparts/frmCompPartsSort.h"
#include "kinds/mediafiles/MediaBytes.h"
#include "kinds/mediafiles/MediaFile.h"
#include "kinds/mediafiles/frmWave.h"
#include "kinds/mediafiles/frmWaveSearch.h"
#include "kinds/mediafiles/frmWaveSort.h"
#include "kinds/music/Album.h"
#include "kinds/music/MusicRecord.h"
#include "kinds/music/frmLoans.h"
#include "kinds/music/frmMusSearch.h"
#include "kinds/music/frmMusic.h"
#include "kinds/music/frmMusicSort.h"
#include "kinds/music/frmSongEdit.h"
#include "kinds/software/frmSoftware.h"
#include "kinds/software/frmSoftwareSearch.h"
#include "kinds/software/frmSoftwareSort.h"
#include "kinds/software/frmSoftwareTitles.h"
#include "kinds/video/frmVideo.h"
#include "kinds/video/frmVideoSearch.h"
#include "kinds/video/frmVideoSort.h"
#include "kinds/video/frmVideoTitles.h"
#include "print/frmRecDisp.h"
#include "support/GuiTest.h"
#include "ui/Controls.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace test {
namespace {

using namespace zov;

// The media window on an item whose file is there, its details filled in:
// a wave file with tags and a collection in the working folder.
QWidget* mediaFileShown()
{
    // The wave file and the collection both go in the current folder, and the record is written
    // with that same folder. The wave file comes first, so the item's file is on disk by the time
    // the window shows the item.
    const std::string folder = QDir::currentPath().toStdString();
    test::writeFile(folder + "/Bell.wav", test::media::wave(2.0, {{"IART", "Carillon Ensemble"},
                                                                  {"INAM", "Bell Tower"},
                                                                  {"IPRD", "Sounds of Ghent"},
                                                                  {"ICRD", "1998"}}));
    test::writeFile(folder + "/Look.WKX",
                    test::mediaFile({test::MediaFile::written("Bell.wav", folder, "Tower bells")}));
    // showCollection() is given no path, so the collection's path and sub-kind go into the shared
    // state before the call. Both stay set afterwards, for whatever window is opened next.
    shared().currentPath = folder + "/Look.WKX";
    shared().subKind = 1;
    Forms::get().wave().showCollection();
    return &Forms::get().wave();
}

// One entry of the table the tests loop over. The name labels failures and becomes the
// screenshot's file name. The window is reached through a function, so nothing is built or filled
// in until a test opens that entry.
struct Window
{
    const char* name;
    std::function<QWidget*()> open;
};

// The order of the entries matters. The font test picks its windows by index, 0 for the launcher
// and 7 for the item list, so an entry added before those shifts what it checks. Some entries also
// share a window: "media files" comes before "media file details", which loads a collection into
// the same form, and plain "progress" comes before the entry that calls offerCancel() on it.
std::vector<Window> everyWindow()
{
    // This is a reference, so the lambdas that capture it refer to the Forms object itself and not
    // to a local. They can therefore run after this function has returned.
    Forms& f = Forms::get();
    return {
        {"launcher", [&f] { return &f.launcher(); }},
        {"New Collection", [&f] { return &f.newCollection(); }},
        {"music", [&f] { return &f.music(); }},
        {"music page 1", [&f] { return &f.music().songPage(1); }},
        {"music page 2", [&f] { return &f.music().songPage(2); }},
        {"music sort", [&f] { return &f.musicSort(); }},
        {"music search", [&f] { return &f.musicSearch(); }},
        {"item list", [&f] { return &f.music().itemList(); }},
        {"loans", [&f] { return &f.music().loans(); }},
        {"video", [&f] { return &f.video(); }},
        {"video titles", [&f] { return &f.video().titles(); }},
        {"video sort", [&f] { return &f.videoSort(); }},
        {"video search", [&f] { return &f.videoSearch(); }},
        {"comics", [&f] { return &f.comics(); }},
        {"comic titles", [&f] { return &f.comics().titles(); }},
        {"comic sort", [&f] { return &f.comicSort(); }},
        {"comic search", [&f] { return &f.comicSearch(); }},
        {"software", [&f] { return &f.software(); }},
        {"software titles", [&f] { return &f.software().titles(); }},
        {"software sort", [&f] { return &f.softwareSort(); }},
        {"software search", [&f] { return &f.softwareSearch(); }},
        {"books", [&f] { return &f.books(); }},
        {"book sort", [&f] { return &f.bookSort(); }},
        {"book search", [&f] { return &f.bookSearch(); }},
        {"computer parts", [&f] { return &f.compParts(); }},
        {"computer parts sort", [&f] { return &f.compPartsSort(); }},
        {"computer parts search", [&f] { return &f.compPartsSearch(); }},
        {"media files", [&f] { return &f.wave(); }},
        {"media file details", [] { return mediaFileShown(); }},
        {"media file sort", [&f] { return &f.waveSort(); }},
        {"media file search", [&f] { return &f.waveSearch(); }},
        {"import",
         [] {
             // A file with a column for each kind of field, a row left out, a long text.
             static const std::string csv = "Artist,Album Title,Song,Current Price,Genre,Media,Notes,Year\r\n"
                                            "The Band,Stage,Stage Fright,12.5,Rock,Vinyl,Signed,1970\r\n"
                                            "The Band,Stage,Daniel,,,,,\r\n"
                                            "Bj\xC3\xB6rk,D\xC3\xA9"
                                            "but,Human Behaviour,abc,Alternative,CD,,1993\r\n";
             // The literal above is broken after \xA9 because a hex escape takes in every hex
             // digit that follows: the b of "but" would otherwise become part of the escape.
             imports::Source source;
             source.path = "/home/ann/Albums.csv";
             (void)imports::readCsv(csv, source);
             frmImport& w = importWindow();
             w.showFor({&music::importKind, {}, nullptr, {}}, source, {});
             return &w;
         }},
        {"help",
         [] {
             // A page with tables, and a search with its hits listed.
             frmHelp::showPageFrom(Manual::folderFor(QCoreApplication::applicationDirPath()),
                                   QStringLiteral("formats.html#music"));
             frmHelp::window()->txtSearch->setText(QStringLiteral("tellico"));
             return frmHelp::window();
         }},
        {"summary",
         [&f] {
             // Albums of two genres, a few years, a loan, money.
             const std::string path = QDir::currentPath().toStdString() + "/Looks.MKX";
             // The remainders spread 24 albums over the groups: i % 3 gives 8 to Miles Davis and
             // 16 to Rush, i % 5 gives 5 albums genre 4 and 19 genre 13, and i % 7 runs through
             // the years 1980 to 1986. Only album 5 is on loan, and album 0 has a cost and price
             // of zero.
             std::vector<ByteVector> albums;
             for (int i = 0; i < 24; ++i)
                 albums.push_back(Album{.artist = i % 3 ? "Rush" : "Miles Davis",
                                        .album = "Album " + std::to_string(i),
                                        .date = "6/1/" + std::to_string(1980 + i % 7),
                                        .cost = 10000 * i,
                                        .price = 15000 * i,
                                        .media = i % 4 ? 0 : 3,
                                        .loaned = i == 5,
                                        .genre = i % 5 ? 13 : 4}
                                      .bytes());
             test::writeFile(path, musicFile(albums));
             shared().currentPath = path;
             // The summary is looked up as a child of the music window, not through a getter of
             // its own. The file has to be written and the shared path set before open() is
             // called.
             frmSummary* s = f.music().findChild<frmSummary*>();
             s->open();
             return s;
         }},
        {"progress",
         [] {
             // The same progress window serves the next entry too. Here it is measured before
             // offerCancel() has been called on it from this table.
             frmRecDisp& w = progressWindow();
             w.writeLine(QStringLiteral("Printing Page 999"));
             return &w;
         }},
        {"progress of a printout",
         [] {
             frmRecDisp& w = progressWindow();
             w.offerCancel();
             w.writeLine(QStringLiteral("Printing Page 9999 of 9999..."));
             return &w;
         }},
    };
}

// What a user sees as one control; the parts inside it are its own business.
bool isControl(const QWidget* w)
{
    // The base classes take in whole families: QAbstractButton covers push buttons, check boxes
    // and tool buttons, and QAbstractScrollArea covers lists, tables and text editors. Frames and
    // plain container widgets match none of these, so they never count as overlapping what they
    // hold.
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
}

// Looks only at the ancestors between the widget and the window, never at the widget itself. The
// line edit within a spin box or an editable combo box is left out this way, as is anything placed
// in a scroll area or a menu bar.
bool insideAControl(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (isControl(p) || qobject_cast<const QMenuBar*>(p))
            return true;
    return false;
}

std::vector<QWidget*> controls(QWidget* window)
{
    std::vector<QWidget*> out;
    // findChildren also goes down into child windows such as dialogs, so the window() test drops
    // controls that belong to another top-level window. isVisibleTo leaves out controls that are
    // hidden even while their window is shown.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (isControl(w) && w->isVisibleTo(window) && w->window() == window && !insideAControl(w, window))
            out.push_back(w);
    return out;
}

// The name a failure message gives a control: its object name or, when it has none, its class
// name.
QString shown(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Brings controls with different parents into one coordinate system so that their rectangles can
// be compared. mapTo needs the window to be an ancestor of the widget, which holds for everything
// controls() returns.
QRect inWindow(const QWidget* w, const QWidget* window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// Relative luminance, as the web's contrast rules count it.
double luminance(const QColor& c)
{
    // Undoes the gamma curve of one channel, given as 0 to 1. The three weights below add up to 1,
    // so black comes out as 0 and white as 1.
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    // The lighter colour goes on top of the fraction, so the order of the arguments does not
    // matter and the result is at least 1. Black and white give (1 + 0.05) / (0 + 0.05) = 21, the
    // largest value; two equal colours give 1.
    double la = luminance(a), lb = luminance(b);
    if (la < lb)
        std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

// The colour a widget without a background of its own is drawn on.
QColor groundUnder(const QWidget* w)
{
    // The search starts at the widget itself, since one that fills its own background is its own
    // ground. Otherwise the nearest ancestor that fills counts, or the window. Only palette
    // colours are considered.
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(p->backgroundRole());
    return w->palette().color(QPalette::Window);
}

// Each test opens every window it checks through opened(), measures its controls and hides it
// again, so that one window's leftovers on screen do not pile up under the next.
class Looks : public GuiTest
{
protected:
    // ZOVARIA_TEST_SHOTS=folder: each window is also saved there as a PNG,
    // to look at by eye.
    QWidget* opened(const Window& entry)
    {
        QWidget* w = entry.open();
        w->show();
        // Showing a window only queues part of the layout work. Without handling those events
        // here, the tests would measure sizes and positions that are not final.
        QApplication::processEvents();
        // "music page 1" is saved as music-page-1.png. The result of save() is not checked, so a
        // folder that cannot be written to leaves no picture and fails no test.
        if (const QString shots = qEnvironmentVariable("ZOVARIA_TEST_SHOTS"); !shots.isEmpty())
            w->grab().save(shots + QLatin1Char('/') + QString::fromLatin1(entry.name).replace(' ', '-') + ".png");
        return w;
    }
};

TEST_F(Looks, EveryCaptionFitsWithItsPadding)
{
    for (const Window& entry : everyWindow()) {
        QWidget* window = opened(entry);
        for (QWidget* w : controls(window)) {
            const std::string where = std::string(entry.name) + ": " + shown(w).toStdString();
            if (qobject_cast<QPushButton*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QToolButton*>(w)) {
                EXPECT_GE(w->width(), w->sizeHint().width()) << where;
                EXPECT_GE(w->height(), w->sizeHint().height()) << where;
                if (auto* b = qobject_cast<QPushButton*>(w)) {
                    // Room around the caption, not just the style's frame: half a
                    // line's height on either side.
                    const QFontMetrics fm(b->font());
                    // With a line height of 16 pixels, a caption 60 pixels wide needs a button at
                    // least 76 wide, which leaves 8 on either side when it is centred.
                    const int free = b->width() - fm.horizontalAdvance(ui::plainCaption(b->text()));
                    EXPECT_GE(free, fm.height()) << where << " \"" << b->text().toStdString() << "\"";
                }
            } else if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && !l->text().isEmpty()) {
                // Labels that wrap are passed over, because their text may take more lines instead
                // of more width.
                const QFontMetrics fm(l->font());
                QString text = l->text();
                // The caption is measured without its markup characters, and a closing colon is
                // added back so that its width counts. Plain text labels are measured exactly as
                // they stand.
                if (l->textFormat() != Qt::PlainText)
                    text = ui::plainCaption(text) + (text.trimmed().endsWith(QLatin1Char(':')) ? ":" : "");
                int widest = 0;
                for (const QString& line : text.split(QLatin1Char('\n')))
                    widest = std::max(widest, fm.horizontalAdvance(line));
                // The margin takes room on both sides, the indent on one. An indent that was never
                // set is -1, hence the max: contents 100 wide with a margin of 2 and no indent
                // leave 96.
                const int room = l->contentsRect().width() - 2 * l->margin() - std::max(0, l->indent());
                EXPECT_LE(widest, room) << where << " \"" << text.toStdString() << "\"";
            }
        }
        window->hide();
    }
}

TEST_F(Looks, NoControlLiesOverAnother)
{
    for (const Window& entry : everyWindow()) {
        QWidget* window = opened(entry);
        const std::vector<QWidget*> all = controls(window);
        // Starting j after i compares each pair once. The check against the window's edge sits in
        // the outer loop, so the last control, which has no partner left, is checked as well.
        for (std::size_t i = 0; i < all.size(); ++i) {
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                QWidget* a = all[i];
                QWidget* b = all[j];
                if (a->isAncestorOf(b) || b->isAncestorOf(a))
                    continue;
                auto* la = qobject_cast<QLabel*>(a);
                auto* lb = qobject_cast<QLabel*>(b);
                // A label and the control it is the buddy of may share space. Either of the two
                // can come first in the list, so both directions are tried.
                if ((la && la->buddy() == b) || (lb && lb->buddy() == a))
                    continue;
                // Rectangles that merely touch do not intersect: one covering x 0 to 9 and its
                // neighbour starting at x 10 pass, while a shared column or row of pixels fails.
                EXPECT_FALSE(inWindow(a, window).intersects(inWindow(b, window)))
                    << entry.name << ": " << shown(a).toStdString() << " over " << shown(b).toStdString();
            }
            EXPECT_TRUE(window->rect().contains(inWindow(all[i], window)))
                << entry.name << ": " << shown(all[i]).toStdString() << " reaches past the window";
        }
        window->hide();
    }
}

TEST_F(Looks, EveryTextStandsOutFromWhatItIsDrawnOn)
{
    for (const Window& entry : everyWindow()) {
        QWidget* window = opened(entry);
        for (QWidget* w : controls(window)) {
            if (!qobject_cast<QLabel*>(w) && !qobject_cast<QCheckBox*>(w))
                continue; // buttons and boxes draw their own ground from the palette
            // palette() answers for the widget's current state, so a disabled control gives its
            // greyed colour here, and that is the colour held to the lower limit below.
            const QColor text = w->palette().color(w->foregroundRole());
            // On a white ground, grey #767676 has a contrast of about 4.54 and passes for an
            // enabled control; #777777 has about 4.48 and fails.
            const QColor ground = groundUnder(w);
            // Greyed text is meant to recede, not to vanish.
            EXPECT_GE(contrast(text, ground), w->isEnabled() ? 4.5 : 3.0)
                << entry.name << ": " << shown(w).toStdString() << " " << text.name().toStdString() << " on "
                << ground.name().toStdString();
        }
        window->hide();
    }
}

TEST_F(Looks, TheWindowsFontHasEveryWindows1252Character)
{
    // These are the launcher and the item list. The braces copy both entries, so they outlive the
    // temporary vectors they are taken from.
    for (const Window& entry : {everyWindow()[0], everyWindow()[7]}) {
        QWidget* window = opened(entry);
        for (QWidget* w : controls(window)) {
            const QFontMetrics fm(w->font());
            std::string missing;
            // The counter is an int because an 8-bit one could never exceed 0xFF, and the loop
            // would not end. Byte 0x7F is the delete control character and has no glyph to look
            // for.
            for (int byte = 0x20; byte <= 0xFF; ++byte) {
                if (byte == 0x7F)
                    continue;
                const std::string one(1, static_cast<char>(byte));
                const QString ch = QString::fromStdString(cp1252::toUtf8(one));
                // The font is asked about the Unicode character, not the byte: 0x80 becomes the
                // euro sign, U+20AC, and is checked, while 0x81 stays in the C1 range and is
                // skipped below.
                const char32_t cp = ch.toUcs4().front();
                if (cp >= 0x80 && cp < 0xA0)
                    continue; // one of the five bytes Windows-1252 leaves undefined, kept as a C1 control
                if (!fm.inFontUcs4(cp))
                    missing += " " + ch.toStdString();
            }
            // The missing characters are gathered first, so one failure lists them all for a
            // control. QFontInfo names the family really in use, which can differ from the one
            // asked for.
            EXPECT_EQ(missing, "") << entry.name << ": " << shown(w).toStdString() << " in "
                                   << QFontInfo(w->font()).family().toStdString();
        }
        window->hide();
    }
}

} // namespace
} // namespace test
