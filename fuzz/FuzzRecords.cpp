// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/Numbers.h"
#include "collection/CollectionFile.h"
#include "collection/Cp1252.h"
#include "kinds/books/BookList.h"
#include "kinds/books/BookRecord.h"
#include "kinds/books/BookSearch.h"
#include "kinds/books/BookSortKeys.h"
#include "kinds/comics/ComicExport.h"
#include "kinds/comics/ComicList.h"
#include "kinds/comics/ComicRecord.h"
#include "kinds/comics/ComicSearch.h"
#include "kinds/comics/ComicSortKeys.h"
#include "kinds/compparts/CompPartsList.h"
#include "kinds/compparts/CompPartsRecord.h"
#include "kinds/mediafiles/MediaFileExport.h"
#include "kinds/mediafiles/MediaFileList.h"
#include "kinds/mediafiles/MediaFileRecord.h"
#include "kinds/mediafiles/MediaFileSearch.h"
#include "kinds/mediafiles/MediaFileSortKeys.h"
#include "kinds/music/MusicExport.h"
#include "kinds/music/MusicList.h"
#include "kinds/music/MusicRecord.h"
#include "kinds/music/MusicSearch.h"
#include "kinds/music/MusicSortKeys.h"
#include "kinds/software/SoftwareExport.h"
#include "kinds/software/SoftwareList.h"
#include "kinds/software/SoftwareRecord.h"
#include "kinds/software/SoftwareSearch.h"
#include "kinds/software/SoftwareSortKeys.h"
#include "kinds/video/VideoExport.h"
#include "kinds/video/VideoList.h"
#include "kinds/video/VideoRecord.h"
#include "kinds/video/VideoSearch.h"
#include "kinds/video/VideoSortKeys.h"
#include "print/ExportWriter.h"
#include "print/ListKind.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace zov;

// What one kind makes of a record: the deleted test, the fields its window
// shows, the list entries, the export lines, and the rest (the sort's drop
// test, the search).
struct Kind
{
    // Size in bytes of one record of the kind. The fuzz entry makes its buffer exactly this long
    // whatever the size of the input, so the callbacks below get a whole record even from a
    // one-byte input.
    std::size_t length;
    // Run for its reads alone: the fuzz entry drops the answer and goes on with the record either
    // way. Books and computer parts supply a lambda that answers false.
    std::function<bool(ConstBytes)> deleted;
    // Repeated fields are already spread out here, one Field for each element, so the fuzz entry
    // can walk a flat list without knowing which kinds have arrays.
    std::vector<Field> screen;
    ListKind list;
    // Books and computer parts leave this as {}, so the fuzz entry tests its lines member before
    // it calls it.
    ExportKind exported; // recordLength 0: the kind has no export
    // Gets the same record as the other callbacks, after the fields, the list entries and the
    // export lines have been made from it.
    std::function<void(ConstBytes)> rest;
};

// Aborting ends the process, which the fuzzer reports as a crash and keeps the input for. Unlike
// assert, the test stays in force when NDEBUG is defined.
void check(bool holds)
{
    if (!holds)
        std::abort();
}

// A stored text as a box shows it: up to its first NUL, from Windows-1252.
std::string shown(ConstBytes record, const Field& field)
{
    // A text with no NUL is kept whole, since find then gives npos and substr takes everything:
    // "AB", NUL, "C" becomes "AB", while "ABCD" stays as it is.
    std::string_view text = textView(record, field);
    text = text.substr(0, text.find('\0'));
    return cp1252::toUtf8(text);
}

// A value as its box shows it. Written back unchanged, a box must give the
// stored value again wherever the text carries it exactly.
void showField(ConstBytes record, const Field& field)
{
    // There is no default, so a compiler that warns of unhandled enumerators can point here when a
    // field type is added.
    switch (field.type) {
    case FieldType::Text:
        (void)shown(record, field);
        return;
    // The 16-bit value is widened for the formatter, and the text must read back as the same
    // number over the whole range from -32768 to 32767.
    case FieldType::Integer: {
        const std::int16_t v = getInteger(record, field);
        const std::string text = trimmedNumberText(std::int64_t{v});
        check(leadingWholeNumber(text) == v);
        return;
    }
    // The amount is held as a 64-bit integer, so both text forms are compared exactly, with no
    // tolerance for rounding. Extreme values, which arbitrary bytes easily produce, must survive
    // too.
    case FieldType::Currency: {
        const std::int64_t v = getCurrency(record, field);
        check(leadingCurrency(currencyText(v)) == v);
        check(leadingCurrency(trimmedCurrencyText(v)) == v);
        return;
    }
    // Formatted but not compared. Arbitrary bytes can form a NaN, which is unequal even to itself,
    // so a read-back test like the ones above would abort on good code.
    case FieldType::Double:
    case FieldType::Date: {
        const double v = getDouble(record, field);
        (void)numberText(v);
        (void)trimmedNumberText(v);
        return;
    }
    }
}

// The export sink: lines go nowhere, through the same writer as a file.
ExportWriter& sink()
{
    // Made on the first call and shared by later runs, so the device is not opened again for each
    // input. The writer is never deleted, hence no destructor of it runs at exit. A failed create
    // aborts at once, so that a missing device does not pass for an export that works.
    static ExportWriter* writer = [] {
        auto* w = new ExportWriter;
        check(static_cast<bool>(w->create("/dev/null")));
        return w;
    }();
    return *writer;
}

// The fields of a kind's screen and the n elements of its repeated field.
std::vector<Field> elements(std::vector<Field> fields, int n, Field (*at)(int))
{
    // Indexes passed to at run from 0 to n - 1, and the elements follow the single fields. Music
    // gives 16 single fields and 40 songs, 56 in all. The list is taken by value, so the caller's
    // own is not changed.
    for (int i = 0; i < n; ++i)
        fields.push_back(at(i));
    return fields;
}

// The order is part of the input format: the first fuzz byte is an index into this table.
// Inserting or moving an entry makes saved inputs exercise another kind, so a new kind is best
// added at the end.
const std::vector<Kind>& kinds()
{
    // Filled once, on the first call, and not changed afterwards, so references to its entries
    // stay valid from one fuzz run to the next.
    static const std::vector<Kind> all = [] {
        std::vector<Kind> k;
        const std::vector<std::string> media(music::builtInMediaTypes.begin(), music::builtInMediaTypes.end());
        // 0: music
        k.push_back({MusicRecord::length, music::isDeleted,
                     elements({music::Artist, music::AlbumTitle, music::RecordCompany, music::AquisitionDate,
                               music::AquisitionCost, music::CurrentPrice, music::HasBooklet, music::MediaType,
                               music::CurrentlyLoaned, music::Borrower, music::LoanedOn, music::DueBackOn,
                               music::BookLoaned, music::Notes, music::Genre, music::BarCode},
                              40, music::song),
                     music::listKind(media), music::exportKind(), [](ConstBytes r) {
                         (void)music::droppedBySort(r);
                         // The criteria are fixed and only the record varies. A text, a date and a
                         // flag are set together so that the predicate has several sorts of field
                         // to compare.
                         search::MusicCriteria c;
                         c.artist = "A";
                         c.aquireDate = "1";
                         c.currLoaned = true;
                         (void)search::musicPredicate(c)(r);
                     }});
        // 1: video
        k.push_back({VideoRecord::length, video::isDeleted,
                     elements({video::LabelText, video::Commercial, video::Publisher, video::MediaType,
                               video::PurchasePrice, video::CurrentPrice, video::AquisitionDate, video::Notes},
                              10, video::movie),
                     video::listKind({}), video::exportKind(), [](ConstBytes r) {
                         (void)video::droppedBySort(r);
                         (void)video::dateText(r, {});
                         // The result is dereferenced without a test, unlike the other searches,
                         // so these criteria must be ones for which videoPredicate gives a
                         // predicate. Keep that in mind when changing the date or the price.
                         search::VideoCriteria c;
                         c.aquireDate = "1/1/80";
                         c.purchasePrice = "1";
                         (void)(*search::videoPredicate(c, {}))(r);
                     }});
        // 2: comics
        k.push_back({ComicRecord::length, comics::isDeleted,
                     elements(std::vector<Field>(comics::boxFields.begin(), comics::boxFields.end()), comics::noteCount,
                              comics::note),
                     comics::listKind(), comics::exportKind(), [](ConstBytes r) {
                         (void)comics::droppedBySort(r);
                         // The price has a fraction here, while the video and software searches
                         // use whole numbers, so both ways of writing an amount are exercised.
                         search::ComicCriteria c;
                         c.bookTitle = "B";
                         c.purchasePrice = "1.5";
                         c.aquireDate = "1";
                         (void)search::comicPredicate(c)(r);
                     }});
        // 3: software
        k.push_back({SoftwareRecord::length, software::isDeleted,
                     elements({software::DiskLabel, software::Commercial, software::Shareware, software::MediaType,
                               software::PurchasePrice, software::CurrentPrice, software::Notes, software::Publisher,
                               software::CDRequired},
                              software::programCount, software::program),
                     software::listKind(), software::exportKind(), [](ConstBytes r) {
                         (void)software::isFreeSlot(r);
                         (void)software::droppedBySort(r);
                         (void)books::entryAt(software::mediaTypes, getInteger(r, software::MediaType));
                         // Combines a text, a price and a media type given by number, where the
                         // music search sets a flag instead.
                         search::SoftwareCriteria c;
                         c.diskLabel = "D";
                         c.purchasePrice = "12";
                         c.mediaType = 1;
                         (void)search::softwarePredicate(c)(r);
                     }});
        // 4: books
        k.push_back({BookRecord::length,
                     [](ConstBytes) { return false; },
                     {books::Author, books::Title, books::Publisher, books::Genre, books::MediaType, books::Notes},
                     books::listKind(),
                     {},
                     [](ConstBytes r) {
                         (void)books::droppedBySort(r);
                         (void)books::entryAt(books::genres, getInteger(r, books::Genre));
                         (void)books::entryAt(books::mediaTypes, getInteger(r, books::MediaType));
                         // The genre is searched by number, just as the record stores it as an
                         // integer that entryAt turns into a list entry above.
                         search::BookCriteria c;
                         c.author = "A";
                         c.genre = 1;
                         (void)search::bookPredicate(c)(r);
                     }});
        // 5 to 8: the file kinds, wave, MIDI, graphic and MP3
        for (const mediafiles::SubKind& sub : mediafiles::subKinds) {
            // The sub-kinds share the record length, the fields, the export and the search; only
            // the list kind built from sub differs. One entry is added for each sub-kind, so the
            // length of subKinds decides the index of computer parts below.
            k.push_back({MediaFileRecord::length,
                         mediafiles::isDeleted,
                         {mediafiles::FileName, mediafiles::Path, mediafiles::FileSize, mediafiles::Description},
                         mediafiles::listKind(sub),
                         mediafiles::exportKind(),
                         [](ConstBytes r) {
                             (void)mediafiles::isReusableSlot(r);
                             (void)mediafiles::droppedBySort(r);
                             (void)search::mediaFilePredicate("a.WAV")(r);
                         }});
        }
        // 9: computer parts
        k.push_back({CompPartsRecord::length,
                     [](ConstBytes) { return false; },
                     {compparts::PartName, compparts::PartType, compparts::Manufacturer, compparts::ManufactureDate,
                      compparts::PurchaseDate, compparts::PurchaseValue, compparts::CurrentValue},
                     compparts::listKind({}),
                     {},
                     [](ConstBytes r) {
                         // The description box shows line breaks of its own and stores them back as they were.
                         std::string_view d = textView(r, compparts::Description);
                         // Cut at the first NUL as in shown(), so bytes left behind the end of the
                         // text do not reach the line break conversion.
                         d = d.substr(0, d.find('\0'));
                         (void)cp1252::toUtf8(compparts::boxLineBreaks(d));
                         (void)books::entryAt(compparts::partTypes, getInteger(r, compparts::PartType));
                         // Calls the list code directly with a number style of its own, apart from
                         // the call the fuzz entry makes through the list kind.
                         PrintLines lines;
                         const int n = compparts::listEntries(r, 1, 1, compparts::NumberStyle{",", "-"}, lines);
                         // The upper bound is strict: a count equal to the size of lines already
                         // aborts, and so does an empty result.
                         check(n >= 1 && n < static_cast<int>(lines.size()));
                     }});
        return k;
    }();
    return all;
}

// The header record of any kind, as a window and a printout take it.
void showHeader(ConstBytes record, const ListKind& list)
{
    // The header is read at fixed places: a 16-bit number at byte 0, another at byte 2 and the
    // stamp in bytes 4 to 11. Every kind's record must therefore be at least 12 bytes long. The
    // count can be zero or negative here.
    const std::int16_t count = readInt16(record.data());
    (void)readInt16(record.data() + 2);
    // A view into the record and not a copy, so it must not outlive it. It may hold NULs, as its
    // length is given and not searched for.
    const std::string_view stamp(reinterpret_cast<const char*>(record.data()) + 4, 8);
    // Labels are made for position 1 and for the position equal to the count. With a count of 0 or
    // -5 the second call gets that same number, and the label must still not be empty.
    for (LabelForm form : {LabelForm::ColonOf, LabelForm::Plain, LabelForm::Colon}) {
        check(!recordLabel(1, count, form).empty());
        check(!recordLabel(count, count, form).empty());
    }
    (void)pageHeaderText(list, stamp);
    (void)listTitle(list, stamp);
}

} // namespace

// The first byte picks the kind; the rest, padded with zero bytes or cut, is
// one record of it, as a damaged or foreign file would hand it over, read
// both as an item and as the header record.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Without a first byte there is nothing to choose a kind by, and size - 1 below would wrap
    // round to a huge number.
    if (size == 0)
        return 0;
    // The remainder keeps the index inside the table: with ten kinds, a first byte of 23 gives 3,
    // software.
    const Kind& kind = kinds()[data[0] % kinds().size()];
    // Filled with zeros first, so a short input leaves a zero tail. For a length of 100, an input
    // of 41 bytes sets the first 40 and one of 500 bytes sets all 100.
    std::vector<std::uint8_t> record(kind.length, 0);
    std::copy_n(data + 1, std::min(size - 1, kind.length), record.begin());
    (void)kind.deleted(record);
    for (const Field& f : kind.screen)
        showField(record, f);
    PrintLines lines;
    const int n = itemEntries(kind.list, record, 1, 1, lines);
    // The same strict bound as for the computer parts: at least one entry, and fewer than lines
    // has places.
    check(n >= 1 && n < static_cast<int>(lines.size()));
    if (kind.exported.lines)
        check(static_cast<bool>(kind.exported.lines(record, sink())));
    kind.rest(record);
    showHeader(record, kind.list);
    return 0;
}
