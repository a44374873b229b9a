// SPDX-License-Identifier: GPL-3.0-or-later
// The order of a UTF-8 collection's sort, checked against a model made of
// Qt's own case tables (QChar::toUpper per code point, compared as UTF-32)
// rather than the codec the engine upper-cases with.
#include "SortSupport.h"
#include "kinds/books/BookSortKeys.h"
#include "kinds/comics/ComicSortKeys.h"
#include "kinds/compparts/CompPartsSortKeys.h"
#include "kinds/mediafiles/MediaFileSortKeys.h"
#include "kinds/music/MusicSortKeys.h"
#include "kinds/software/SoftwareSortKeys.h"
#include "kinds/video/VideoSortKeys.h"

#include <QChar>
#include <QList>
#include <QString>
#include <algorithm>
#include <functional>
#include <numeric>

using namespace sorttest;
using test::ByteVector;

namespace {

// A field's upper case as code points, blank-padded to `width` code points.
std::vector<char32_t> modelKey(const std::string& field, std::size_t width)
{
    std::vector<char32_t> key;
    for (const char32_t cp : QString::fromUtf8(field.data(), static_cast<qsizetype>(field.size())).toUcs4())
        key.push_back(QChar::toUpper(cp));
    key.resize(std::max(width, key.size()), U' ');
    return key;
}

// The stable order of the upper-cased fields, compared as UTF-32.
std::vector<std::string> modelOrder(const std::vector<std::string>& fields)
{
    std::vector<std::vector<char32_t>> keys;
    for (const std::string& f : fields)
        keys.push_back(modelKey(f, 64));
    std::vector<std::size_t> order(fields.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<std::string> out;
    for (std::size_t i : order)
        out.push_back(fields[i]);
    return out;
}

std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

class UnicodeSort : public SortTest
{
protected:
    std::vector<std::string> sortedArtists(const std::vector<std::string>& artists, int revision)
    {
        std::vector<ByteVector> items;
        for (const std::string& a : artists)
            items.push_back(record(a));
        zov::Header h = writeCollection(items, revision);
        EXPECT_TRUE(sort(artistOnly, h));
        const ByteVector file = test::readFile(path);
        std::vector<std::string> got;
        for (int i = 1; i <= h.count; ++i)
            got.push_back(artistOf(file, i));
        return got;
    }
};

TEST_F(UnicodeSort, OrdersEveryScriptAndCaseAsTheModel)
{
    const std::vector<std::string> artists = {
        "\u0141\u00f3d\u017a", // Łódź
        "LODZ",
        "\u0142\u00f3d\u017a", // łódź
        "\u0141\u00d3D\u0179", // ŁÓDŹ
        "Dvo\u0159\u00e1k",    // Dvořák
        "DVO\u0158\u00c1K",
        "\u0428\u043e\u0441\u0442\u0430\u043a\u043e\u0432\u0438\u0447", // Шостакович
        "\u0428\u041e\u0421\u0422\u0410\u041a\u041e\u0412\u0418\u0427", // ШОСТАКОВИЧ
        "\u0451\u043b\u043a\u0430",                                     // ёлка: Ё is U+0401, before А to Я
        "\u044f",                                                       // я
        "\u0395\u03bb\u03b5\u03c5\u03b8\u03b5\u03c1\u03af\u03b1",       // Ελευθερία
        "\u03b1\u03c2",                                                 // ας: final sigma upper-cases to Σ
        "\u0391\u03a3",
        "\u5742\u672c\u9f8d\u4e00", // 坂本龍一
        "\u5742\u672c",             // 坂本
        "\u00e9\u20ac",             // é€
        "\u00c9",
        "\u0131stanbul", // ı: its upper case I takes one byte fewer
        "Istanbul",
        "istanbul",
        "\u017ftrand", // ſ: upper case S, one byte fewer
        "Strand",
        "\u0250bc", // ɐ: upper case Ɐ, one byte more
        "\u2c6fbc",
        "abc",
        "ABC",
        "abc\t",
        "\u01c6", // ǆ: upper case Ǆ
        "\u00df", // ß keeps itself: no one-to-one capital
        "Zebra",
        "\U0001f3b5 notes", // beyond the first plane
    };
    const std::vector<std::string> got = sortedArtists(artists, 6);
    EXPECT_EQ(got, modelOrder(artists));
    // The same collection as Windows-1252 bytes keeps its own rule: nothing
    // beyond ASCII is upper-cased as Unicode, so Ł (0xC5 0x81) stays below a.
    EXPECT_EQ(sortedArtists({"\u0142x", "\u0141y", "LZ"}, 5), (std::vector<std::string>{"LZ", "\u0141y", "\u0142x"}));
    EXPECT_EQ(sortedArtists({"\u0142x", "\u0141y", "LZ"}, 6), (std::vector<std::string>{"LZ", "\u0142x", "\u0141y"}));
}

// Fields full to their last byte, where a key cut at the field's width would
// tie what the whole upper case tells apart, and where a shorter upper case
// must compare as a blank-padded one.
TEST_F(UnicodeSort, AnUpperCaseLongerOrShorterThanItsFieldIsComparedWhole)
{
    const std::vector<std::string> artists = {
        repeat("\u0250", 25),            // 50 bytes; upper case 75
        repeat("\u0250", 24) + "b",      // differs only in the 25th character
        repeat("\u0250", 24) + "\u00e0", // à: after b
        repeat("\u0131", 25),            // 50 bytes; upper case 25
        repeat("I", 25),                 // the same key: file order stays
        repeat("I", 24) + "\u0130",      // İ: after every I and blank
        repeat("\u017f", 24) + "a",
        repeat("S", 24),
    };
    const std::vector<std::string> got = sortedArtists(artists, 6);
    EXPECT_EQ(got, modelOrder(artists));
    const std::vector<std::string> want = {
        repeat("\u0131", 25),
        repeat("I", 25),
        repeat("I", 24) + "\u0130",
        repeat("S", 24),
        repeat("\u017f", 24) + "a",
        repeat("\u0250", 24) + "b",
        repeat("\u0250", 24) + "\u00e0",
        repeat("\u0250", 25),
    };
    EXPECT_EQ(got, want);
}

// Each kind's sort of a Unicode collection orders its first key by Unicode's
// upper case; the offsets and widths are those of the kinds' files.
struct KindCase
{
    const char* name;
    const char* file;
    std::size_t recordLength;
    std::int16_t revision; // the Unicode one
    std::size_t offset, width;
    std::size_t liveOffset; // a field that an item the sort keeps holds
    std::function<zov::SortJob(const std::string&)> job;
};

class EachKindSort : public ::testing::TestWithParam<KindCase>
{};

TEST_P(EachKindSort, OrdersItsFirstKeyByUnicodeUpperCase)
{
    const KindCase& k = GetParam();
    test::TempDir dir;
    const std::string path = dir.file(k.file);
    const std::vector<std::string> names = {
        "\u0448\u043e\u0441\u0442\u0430\u043a\u043e\u0432\u0438\u0447",
        "\u0141\u00f3d\u017a",
        "\u0250",
        "\u0142\u00f3d\u017a b",
        "\u5742\u672c",
        "\u00e9\u20ac",
        "\u0131",
    };
    ByteVector file = test::headerRecord(static_cast<int>(names.size()), k.revision, "1.0.0   ", k.recordLength);
    for (const std::string& n : names) {
        ByteVector r(k.recordLength, 0);
        r[k.liveOffset] = 'x';
        put(r, k.offset, k.width, n);
        file.insert(file.end(), r.begin(), r.end());
    }
    test::writeFile(path, file);
    zov::Header h{static_cast<std::int16_t>(names.size()), k.revision, "1.0.0   "};
    ASSERT_TRUE(zov::sortCollection(k.job(path), h));
    const ByteVector sorted = test::readFile(path);
    std::vector<std::string> got;
    for (std::size_t i = 1; i <= names.size(); ++i) {
        const ByteVector field = test::slice(sorted, i * k.recordLength + k.offset, k.width);
        const std::string s(field.begin(), field.end());
        got.push_back(s.substr(0, s.find_last_not_of(' ') + 1));
    }
    const std::vector<std::string> want = {"\u0131",
                                           "\u00e9\u20ac",
                                           "\u0141\u00f3d\u017a",
                                           "\u0142\u00f3d\u017a b",
                                           "\u0448\u043e\u0441\u0442\u0430\u043a\u043e\u0432\u0438\u0447",
                                           "\u0250",
                                           "\u5742\u672c"};
    EXPECT_EQ(got, want);
    EXPECT_EQ(got, modelOrder(names));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EachKindSort,
    ::testing::Values(KindCase{"music", "A.MKX", 2372, 6, 0, 50, 50,
                               [](const std::string& p) { return zov::music::sortJob(p, artistOnly); }},
                      KindCase{"video", "A.VKX", 678, 2, 0, 50, 0,
                               [](const std::string& p) {
                                   return zov::video::sortJob(p, {true, false, false, false});
                               }},
                      KindCase{"software", "A.SKX", 662, 2, 0, 50, 0,
                               [](const std::string& p) {
                                   return zov::software::sortJob(p, {true, false, false, false});
                               }},
                      KindCase{"comics", "A.CKX", 640, 2, 0, 50, 0,
                               [](const std::string& p) {
                                   return zov::comics::sortJob(p, {true, false, false});
                               }},
                      KindCase{"books", "A.BKX", 224, 2, 0, 50, 0,
                               [](const std::string& p) {
                                   return zov::books::sortJob(p, {true, false, false, false});
                               }},
                      KindCase{"mediafiles", "A.WKX", 328, 2, 0, 64, 0,
                               [](const std::string& p) { return zov::mediafiles::sortJob(p); }},
                      KindCase{"compparts", "A.CKP", 20118, 2, 0, 40, 0,
                               [](const std::string& p) {
                                   return zov::compparts::sortJob(p, {true, false, false, false}, "M/d/yy");
                               }}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// A purchase date that is no date orders as a text, by Unicode's upper case
// in a Unicode collection, whole however much longer its upper case is.
TEST(UnicodeSortKeys, APurchaseDateThatIsNoDateOrdersByItsUnicodeUpperCase)
{
    const zov::KeyEncoding order = zov::compparts::purchaseDateOrder("M/d/yy");
    const auto key = [&](const std::string& text) {
        ByteVector r(20118, 0);
        put(r, 0, 40, "part");
        put(r, 92, 10, text);
        ByteVector out(order.width, 0xAA);
        order.encodeUtf8(r, out.data());
        return out;
    };
    EXPECT_EQ(key("\u0142\u00f3d\u017a"), key("\u0141\u00d3D\u0179"));
    EXPECT_LT(key("1/1/99"), key("\u0430"));                             // dates before texts
    EXPECT_LT(key(repeat("\u0250", 4) + "b"), key(repeat("\u0250", 5))); // upper case 15 bytes, whole
    EXPECT_LT(key("\u0131"), key("J"));
    EXPECT_EQ(key("\u0131"), key("I"));
}

} // namespace
