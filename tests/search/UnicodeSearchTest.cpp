// SPDX-License-Identifier: GPL-3.0-or-later
// The search windows' tests of a Unicode collection: what compares in any
// case compares by Unicode's upper case, what compares exactly compares the
// UTF-8 bytes. Records are built by their literal offsets.
#include "kinds/books/BookSearch.h"
#include "kinds/comics/ComicSearch.h"
#include "kinds/compparts/CompPartsSearch.h"
#include "kinds/mediafiles/MediaFileSearch.h"
#include "kinds/music/MusicSearch.h"
#include "kinds/software/SoftwareSearch.h"
#include "kinds/video/VideoSearch.h"
#include "support/Files.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using test::ByteVector;
using zov::TextEncoding;

ByteVector withText(std::size_t length, std::size_t offset, std::size_t width, const std::string& text)
{
    ByteVector r(length, 0);
    for (std::size_t i = 0; i < width; ++i)
        r[offset + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
    return r;
}

const std::string lodz = "\u0141\u00f3d\u017a";                                                       // Łódź
const std::string shostakovichUpper = "\u0428\u041e\u0421\u0422\u0410\u041a\u041e\u0412\u0418\u0427"; // ШОСТАКОВИЧ
const std::string shostakovichLower = "\u0448\u043e\u0441\u0442\u0430\u043a\u043e\u0432\u0438\u0447"; // шостакович
const std::string sakamoto = "\u5742\u672c\u9f8d\u4e00";                                              // 坂本龍一

TEST(UnicodeSearch, AFileNameIsFoundInAnyCaseOfAnyScript)
{
    const struct
    {
        std::string stored, typed;
        bool found;
    } cases[] = {
        {lodz + ".WAV", "\u0142\u00f3d\u017a.wav", true},
        {shostakovichUpper + ".mid", shostakovichLower + ".MID", true},
        {sakamoto + ".mp3", sakamoto + ".mp3", true},
        {"\u0130stanbul.wav", "istanbul.wav", false}, // İ upper-cases to itself, i to I
        {"ISTANBUL.WAV", "\u0131stanbul.wav", true},  // ı upper-cases to I
        {lodz + ".wav", "lodz.wav", false},           // capitals, not a fold: the accents count
        {lodz + ".wav", lodz + ".wav ", false},       // a trailing blank finds nothing, as before
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored + " by " + c.typed);
        const ByteVector record = withText(328, 0, 64, c.stored);
        EXPECT_EQ(zov::search::mediaFilePredicate(c.typed, TextEncoding::Utf8)(record), c.found);
    }
    // The same bytes in a Windows-1252 collection are Windows-1252 characters:
    // their case is Windows-1252's, and Ł (0xC5 0x81) is no ł (0xC5 0x82).
    EXPECT_FALSE(zov::search::mediaFilePredicate("\u0142.wav")(withText(328, 0, 64, "\u0141.wav")));
}

TEST(UnicodeSearch, DescriptionWordsAreFoundInAnyCaseOfAnyScript)
{
    const std::string description = "Tested with " + shostakovichUpper + " records from " + lodz + ", " + sakamoto;
    const ByteVector part = withText(20118, 118, 20000, description);
    const struct
    {
        std::string words;
        bool found;
    } cases[] = {
        {shostakovichLower, true},
        {"\u0142\u00d3D\u0179", true}, // łÓDŹ
        {"\u5742\u672c", true},        // 坂本
        {"tested " + shostakovichLower.substr(0, 6), true},
        {"records lodz", false},
        {"\u0436", false}, // ж
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        zov::search::CompPartsCriteria criteria;
        criteria.words = c.words;
        criteria.encoding = TextEncoding::Utf8;
        EXPECT_EQ(zov::search::compPartsPredicate(criteria, "M/d/yy")(part), c.found);
    }
    // A description of ASCII alone: a word whose capitals are ASCII finds it.
    zov::search::CompPartsCriteria criteria;
    criteria.words = "\u0131nd\u0131ana"; // ındıana
    criteria.encoding = TextEncoding::Utf8;
    EXPECT_TRUE(zov::search::compPartsPredicate(criteria, "M/d/yy")(withText(20118, 118, 20000, "from INDIANA")));
}

TEST(UnicodeSearch, AnExactTextFindsTheSameCharacters)
{
    const ByteVector album = withText(2372, 0, 50, sakamoto);
    zov::search::MusicCriteria criteria;
    criteria.artist = sakamoto;
    EXPECT_TRUE(zov::search::matches(criteria, album));
    criteria.artist = "\u5742\u672c";
    EXPECT_FALSE(zov::search::matches(criteria, album));
}

// A box longer than its field is cut to the field as Write Data would store
// it: whole characters, so that the item holding what fits is found. Each
// kind's first text field, at offset 0.
TEST(UnicodeSearch, ABoxLongerThanItsFieldIsCutByWholeCharacters)
{
    using Search = std::function<bool(const std::string& box, TextEncoding, const ByteVector&)>;
    const struct
    {
        const char* kind;
        std::size_t length, width;
        Search search;
    } kinds[] = {
        {"music", 2372, 50,
         [](const std::string& box, TextEncoding e, const ByteVector& r) {
             zov::search::MusicCriteria c;
             c.artist = box;
             c.encoding = e;
             return zov::search::matches(c, r);
         }},
        {"video", 678, 50,
         [](const std::string& box, TextEncoding e, const ByteVector& r) {
             zov::search::VideoCriteria c;
             c.labelText = box;
             c.encoding = e;
             return (*zov::search::videoPredicate(c, {}))(r);
         }},
        {"software", 662, 50,
         [](const std::string& box, TextEncoding e, const ByteVector& r) {
             zov::search::SoftwareCriteria c;
             c.diskLabel = box;
             c.encoding = e;
             return zov::search::softwarePredicate(c)(r);
         }},
        {"comics", 640, 50,
         [](const std::string& box, TextEncoding e, const ByteVector& r) {
             zov::search::ComicCriteria c;
             c.bookTitle = box;
             c.encoding = e;
             return zov::search::comicPredicate(c)(r);
         }},
        {"books", 224, 50,
         [](const std::string& box, TextEncoding e, const ByteVector& r) {
             zov::search::BookCriteria c;
             c.author = box;
             c.encoding = e;
             return zov::search::bookPredicate(c)(r);
         }},
        {"computer parts", 20118, 40,
         [](const std::string& box, TextEncoding e, const ByteVector& r) {
             zov::search::CompPartsCriteria c;
             c.partName = box;
             c.encoding = e;
             return zov::search::compPartsPredicate(c, "M/d/yy")(r);
         }},
    };
    // A 2-, 3- and 4-byte character that would cross the field's end.
    for (const std::string crossing : {"\u0141", "\u5742", "\U0001F3B5"}) {
        for (const auto& k : kinds) {
            SCOPED_TRACE(std::string(k.kind) + " with " + crossing);
            const std::string fits(k.width - 1, 'a');
            const ByteVector record = withText(k.length, 0, k.width, fits);
            EXPECT_TRUE(k.search(fits + crossing + "z", TextEncoding::Utf8, record));
            EXPECT_FALSE(k.search(fits + "b" + crossing, TextEncoding::Utf8, record));
            // In Windows-1252 each byte is a character: the first byte counts.
            EXPECT_FALSE(k.search(fits + crossing, TextEncoding::Windows1252, record));
        }
    }
}

} // namespace
