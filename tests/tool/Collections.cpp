// SPDX-License-Identifier: GPL-3.0-or-later
#include "Collections.h"

#include "collection/StoredText.h"
#include "kinds/books/BookRecord.h"
#include "kinds/comics/ComicRecord.h"
#include "kinds/compparts/CompPartsRecord.h"
#include "kinds/mediafiles/MediaFileRecord.h"
#include "kinds/music/MusicRecord.h"
#include "kinds/software/SoftwareRecord.h"
#include "kinds/video/VideoRecord.h"
#include "tool/ToolKinds.h"

namespace tooltest {
namespace {

using namespace zov;
using test::ByteVector;

// Copies the whole fixed-length record, unused bytes included, so that the items can be laid end
// to end in a file.
template <typename Record> ByteVector bytesOf(const Record& r)
{
    return ByteVector(r.bytes.begin(), r.bytes.end());
}

std::vector<ByteVector> music()
{
    namespace m = zov::music;
    auto album = [](const std::string& artist, const std::string& title, std::vector<std::string> songs, int media,
                    int genre, std::int64_t cost) {
        // The listed text fields are set to the empty text first, so that Borrower, LoanedOn and
        // DueBackOn, which get no value later, have still been written by the setter.
        MusicRecord r;
        Bytes b = r.span();
        for (const Field& f : {m::Artist, m::AlbumTitle, m::RecordCompany, m::AquisitionDate, m::Borrower, m::LoanedOn,
                               m::DueBackOn, m::Notes, m::BarCode})
            setText(b, f, "");
        setText(b, m::Artist, artist);
        setText(b, m::AlbumTitle, title);
        setText(b, m::RecordCompany, "Island  ");
        // Only the given songs are written; later slots keep what a new record holds. An empty
        // string in the list, as between "Time to Kill" and "Daniel", is a written slot, which
        // differs from one never touched.
        for (std::size_t i = 0; i < songs.size(); ++i)
            setText(b, m::song(static_cast<int>(i)), songs[i]);
        setText(b, m::AquisitionDate, "12-24-1998");
        setCurrency(b, m::AquisitionCost, cost);
        // A negative price that differs from the cost, so that mixing up the two fields shows.
        // Integer division drops the fraction: 125000 gives -41666.
        setCurrency(b, m::CurrentPrice, -cost / 3);
        setInteger(b, m::HasBooklet, 1);
        setInteger(b, m::MediaType, static_cast<std::int16_t>(media));
        setInteger(b, m::Genre, static_cast<std::int16_t>(genre));
        setText(b, m::Notes, "Signed \"1st\" press");
        setText(b, m::BarCode, "0042");
        return bytesOf(r);
    };
    // The deleted item stands second, so live items lie on both sides of it and positions in the
    // file differ from a count of live ones. The title literal is split after \xE9 because the b
    // that follows is a hex digit and would be read as part of the escape; the r after \xF6 is not
    // one.
    return {album("The \"Band\"", "Stage", {"Stage Fright", "Time to Kill", "", "Daniel"}, 1, 13, 125000),
            bytesOf(m::deletedRecord()),
            album("Bj\xF6rk",
                  "D\xE9"
                  "but",
                  {"Human Behaviour"}, 8, -1, 99990),
            album("Zed", "Alpha", {}, 0, 4, 0)};
}

std::vector<ByteVector> video()
{
    namespace v = zov::video;
    auto tape = [](const std::string& label, std::vector<std::string> movies, int media, double date) {
        VideoRecord r;
        Bytes b = r.span();
        setText(b, v::LabelText, label);
        setInteger(b, v::Commercial, 1);
        // Unlike the songs of an album, every movie slot is written, with the empty text past the
        // end of the list. Names beyond movieCount would be ignored.
        for (int i = 0; i < v::movieCount; ++i)
            setText(b, v::movie(i), i < static_cast<int>(movies.size()) ? movies[static_cast<std::size_t>(i)] : "");
        setText(b, v::Publisher, "Caf\xE9 Films");
        setInteger(b, v::MediaType, static_cast<std::int16_t>(media));
        setCurrency(b, v::PurchasePrice, 199900);
        setCurrency(b, v::CurrentPrice, 5);
        setDouble(b, v::AquisitionDate, date);
        setText(b, v::Notes, "A \"good\" one");
        return bytesOf(r);
    };
    // The dates are day numbers with the time as a fraction: 29221.25 is 1980-01-01 at 06:00 and
    // 36161.0 is 1999-01-01 at midnight. The negative one lies before day zero, 1899-12-30.
    return {tape("Westerns", {"Rio Bravo", "El Dorado"}, 1, 29221.25), bytesOf(v::deletedRecord()),
            tape("Holiday 1999", {}, 0, 36161.0), tape("Old reel", {"Reel 1"}, 3, -700.5)};
}

std::vector<ByteVector> comics()
{
    namespace c = zov::comics;
    auto comic = [](const std::string& book, const std::string& title, int notes) {
        ComicRecord r;
        Bytes b = r.span();
        setText(b, c::BookTitle, book);
        setText(b, c::ComicTitle, title);
        // Writes the first `notes` slots and leaves the others as the new record has them, so the
        // three live comics have two, none and five written notes. The texts count from 1 while
        // the slots count from 0.
        for (int i = 0; i < notes; ++i)
            setText(b, c::note(i), "Note " + std::to_string(i + 1) + " \"x\"");
        setText(b, c::Artists, "Kirby");
        setInteger(b, c::Bagged, 1);
        setInteger(b, c::Boarded, 0);
        setText(b, c::Heroes, "Thing");
        setText(b, c::Villains, "Doom");
        setText(b, c::FirstAppearance, "No");
        setCurrency(b, c::PurchasePrice, 12000);
        setCurrency(b, c::CurrentPrice, 1234567);
        setText(b, c::AquisitionDate, "1/1/80");
        setText(b, c::Publisher, "Marvel");
        return bytesOf(r);
    };
    return {comic("Fantastic Four", "Issue 48", 2), bytesOf(c::deletedRecord()), comic("X-Men", "Issue 1", 0),
            comic("\xC6on", "Issue 3", 5)};
}

std::vector<ByteVector> software()
{
    namespace s = zov::software;
    auto disk = [](const std::string& label, std::vector<std::string> programs, int media, int price) {
        SoftwareRecord r;
        Bytes b = r.span();
        // The blanks are part of the text handed to the setter, so a reader meets a label with
        // trailing blanks.
        setText(b, s::DiskLabel, label + "   ");
        setInteger(b, s::Commercial, 1);
        setInteger(b, s::Shareware, 0);
        setInteger(b, s::MediaType, static_cast<std::int16_t>(media));
        // Prices are 16-bit integers in this kind, not currency values as in the music, video and
        // comics records, so they must stay within 32767 either way.
        setInteger(b, s::PurchasePrice, static_cast<std::int16_t>(price));
        setInteger(b, s::CurrentPrice, static_cast<std::int16_t>(-price));
        for (int i = 0; i < s::programCount; ++i)
            setText(b, s::program(i),
                    i < static_cast<int>(programs.size()) ? programs[static_cast<std::size_t>(i)] : "");
        setText(b, s::Notes, "Boxed");
        setText(b, s::Publisher, "Acme");
        setInteger(b, s::CDRequired, 0);
        return bytesOf(r);
    };
    return {disk("Utilities", {"Editor", "Shell \"2\""}, 0, 49), bytesOf(s::deletedRecord()),
            disk("Games", {"Pong"}, 2, 20), disk("Empty", {}, 4, 0)};
}

std::vector<ByteVector> books()
{
    namespace k = zov::books;
    // A deleted book is an ordinary record with the marker as its first text, no other texts and
    // -1 for both numbers.
    BookRecord deleted = k::record("DELETED", "", "", -1, -1, "");
    return {bytesOf(k::record("Tolkien", "The \"Hobbit\"", "Allen", 0, 2, "First")), bytesOf(deleted),
            bytesOf(k::record("Lem", "Solaris", "Faber", 5, 3, "")),
            bytesOf(k::record("Doe", "Caf\xE9", "", -1, -1, "x"))};
}

std::vector<ByteVector> mediaFiles()
{
    namespace f = zov::mediafiles;
    MediaFileRecord described = f::loadedRecord("Song \"A\".WAV", "/home/ann/Music");
    // Changes the loaded record in place. Just this first item gets a description and a fractional
    // size; the other live ones stay as loadedRecord makes them.
    setText(described.span(), f::Description, "Intro d\xE9j\xE0 vu");
    setDouble(described.span(), f::FileSize, 1234.5);
    return {bytesOf(described), bytesOf(f::deletedRecord()), bytesOf(f::loadedRecord("B.WAV", "/")),
            bytesOf(f::loadedRecord("c.wav", "/srv"))};
}

std::vector<ByteVector> compParts()
{
    namespace p = zov::compparts;
    auto part = [](const std::string& name, int type, std::int64_t purchase, const std::string& description) {
        CompPartsRecord r;
        Bytes b = r.span();
        setText(b, p::PartName, name);
        setInteger(b, p::PartType, static_cast<std::int16_t>(type));
        setText(b, p::Manufacturer, "Apple Computers");
        setText(b, p::ManufactureDate, "1979");
        setText(b, p::PurchaseDate, "1982");
        setCurrency(b, p::PurchaseValue, purchase);
        // Halved towards zero and negated: 125000 gives -62500, and 7 gives -3.
        setCurrency(b, p::CurrentValue, -purchase / 2);
        setText(b, p::Description, description);
        return bytesOf(r);
    };
    // Twelve lines with CR LF ends, 362 bytes in all, for a description of many lines beside the
    // two-line and the empty one.
    std::string longText;
    for (int i = 0; i < 12; ++i)
        longText += "Line " + std::to_string(i) + " of a long description\r\n";
    // Only the part name is set here; the other fields keep what a new record holds.
    CompPartsRecord deleted;
    setText(deleted.span(), p::PartName, p::deletedMarker);
    return {part("Disk II", 0, 125000, "Controller \"16 sector\"\r\nSecond line"), bytesOf(deleted),
            part("Language Card", 3, 7, longText), part("Mouse", -1, 0, "")};
}

} // namespace

std::vector<ByteVector> itemsOf(zov::Kind kind)
{
    // There is no default, so a compiler that warns about unhandled enumerators points here when a
    // kind is added. The empty list at the end covers a value outside the enumeration.
    switch (kind) {
    case Kind::Music:
        return music();
    case Kind::Video:
        return video();
    case Kind::Comics:
        return comics();
    case Kind::Software:
        return software();
    case Kind::Books:
        return books();
    case Kind::Wave:
    case Kind::Midi:
    case Kind::Graphic:
    case Kind::Mp3:
        return mediaFiles();
    case Kind::CompParts:
        return compParts();
    }
    return {};
}

// `count` and `revision` go into the header as given and are not checked against `items`, so a
// test can write a header that disagrees with its records. The header fills one whole record,
// which puts the first item at recordLength: with records of 2372 bytes, items start at 2372, 4744
// and so on. That holds as long as each item has the kind's full length.
std::string writeCollection(zov::Kind kind, const std::string& path, const std::vector<ByteVector>& items, int count,
                            int revision)
{
    const KindInfo& info = kindInfo(kind);
    ByteVector file = test::headerRecord(count, revision, "1.0.0   ", info.recordLength);
    for (const ByteVector& item : items)
        file.insert(file.end(), item.begin(), item.end());
    test::writeFile(path, file);
    return path;
}

// Builds the path from folder, name and the kind's ending, and gives the header the true number of
// items, deleted ones included.
std::string writeCollection(zov::Kind kind, const std::string& folder, const std::string& name)
{
    const KindInfo& info = kindInfo(kind);
    const std::vector<ByteVector> items = itemsOf(kind);
    return writeCollection(kind, folder + "/" + name + "." + std::string(info.ending), items,
                           static_cast<int>(items.size()), info.revision);
}

std::vector<ByteVector> itemsHolding(Kind kind, const std::string& utf8)
{
    // The kind is looked up by a file ending; the name "Items." is just a carrier for it, and no
    // such file is opened.
    const tool::ToolKind& tk = *tool::toolKindForPath("Items." + std::string(kindInfo(kind).ending));
    std::vector<ByteVector> items = itemsOf(kind);
    for (ByteVector& item : items) {
        // Deleted items keep their bytes: the marker is itself stored as text, as in the part name
        // of a deleted component, and filling the fields would bring the item back to life.
        if (tool::isDeleted(tk, item))
            continue;
        for (const ItemField& f : tk.fields) {
            // Fields of other types, and texts shown in some other way, keep the values from
            // itemsOf.
            if (f.field.type != FieldType::Text || (f.shown != Shown::Text && f.shown != Shown::FirstLine))
                continue;
            // A field may repeat, as a list of slots does; each element is filled, so slots that
            // were empty or never written hold the text too.
            for (int e = 0; e < f.count; ++e)
                setText(item, f.field.element(static_cast<std::size_t>(e)),
                        stored::fixedWidth(utf8, f.field.width, TextEncoding::Utf8));
        }
    }
    return items;
}

} // namespace tooltest
