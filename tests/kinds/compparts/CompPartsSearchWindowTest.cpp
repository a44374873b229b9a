// SPDX-License-Identifier: GPL-3.0-or-later
#include "CompPartsFixture.h"
#include "kinds/compparts/frmCompPartsSearch.h"
#include "print/frmRecDisp.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <optional>

using namespace zov;
using test::ByteVector;
using test::Part;

namespace {

// What the search should know of a part: its keys as plain values, and the
// day each date names, written out here (days since 30 December 1899).
struct ModelPart
{
    std::string name;
    // An index into the list of part types.
    int type;
    std::string maker;
    std::int64_t purchase; // Currency: amount x 10 000
    std::int64_t current;
    std::string bought;
    // Empty where the text names no full date, as with "?" or "12/24", which lacks a year. A year
    // or a month alone stands for its first day: "1985" and "Jan 1985" are both 31048.
    std::optional<long long> boughtDay;
    std::string made;
    std::optional<long long> madeDay;
    std::string description;

    // The days stay behind: the file gets the date texts alone, so the search has to work out the
    // days by itself and can be held against the ones written in the model.
    Part part() const
    {
        return Part::written(name)
            .type(type)
            .maker(maker)
            .purchase(purchase)
            .current(current)
            .boughtOn(bought)
            .madeOn(made)
            .description(description);
    }
};

// Dates that read the same whether the day or the month comes first.
const std::vector<ModelPart> model = {
    {"Disk II Controller", 0, "Apple Computers", 1255000, 800000, "6/13/84", 30846, "1978", 28491,
     "Floppy disk controller for two drives."},
    {"80 Column Card", 0, "Apple Computers", 600000, 450000, "12/24/1998", 36153, "1982", 29952,
     "Soft switch.\r\nV\xC9RSION 2"},
    {"Mouse", 2, "Apple Computers", 200000, 0, "Jan 1985", 31048, "5/16/1984", 30818, "One button, DB-9 plug."},
    {"1541 Disk Drive", 2, "Commodore (CBM)", 2000000, 500000, "1985", 31048, "?", std::nullopt,
     "Serial bus floppy drive, slow."},
    {"16K RAM Pack", 3, "Radio Shack (RS)", 300000, 0, "?", std::nullopt, "", std::nullopt, "Wobbly edge connector."},
    {"Speech Synthesizer", 1, "Texas Instruments (TI)", 1500000, 900000, "12/24", std::nullopt, "3/1981", 29646,
     "Words from cartridges; version 2."},
};

// The boxes of one search, and the days its date boxes name where they read
// as dates.
struct Query
{
    // An empty box sets no condition, so a query names just the keys it is about.
    std::string name{}, maker{}, purchase{}, current{}, bought{}, made{}, words{};
    // -1 is also the index of a combo box with nothing selected, so fill() can pass it on
    // unchanged.
    int type = -1;
    // First and last day, both included: 1985 runs from 31048 to 31412, which is 365 days. Left
    // empty where the box is to be compared as text.
    std::optional<std::pair<long long, long long>> boughtSpan{}, madeSpan{};
};

// Takes blanks off the end only. A leading blank counts, so " Mouse" does not find "Mouse".
std::string trimmed(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Turns Latin-1 small letters into capitals, 0xE9 into 0xC9 for example. 0xF7 is the division sign
// and has no capital. The unsigned copy is needed because a plain char may be negative from 0x80
// up and would then fail the range tests.
char fold(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
        return static_cast<char>(u - 0x20);
    return c;
}

// Finds the word anywhere in the text, inside longer words too: "drive" is found in "drives".
bool hasWord(const std::string& text, const std::string& word)
{
    auto folded = [](std::string s) {
        for (char& c : s)
            c = fold(c);
        return s;
    };
    return folded(text).find(folded(word)) != std::string::npos;
}

// strtod() reads the number at the front and ignores the rest, so "125.50 dollars" gives 1255000.
// Text without a number gives 0, so "abc" finds a part whose value is 0.
std::int64_t amount(const std::string& box)
{
    return std::llround(std::strtod(box.c_str(), nullptr) * 10000);
}

bool dateMatches(const std::string& box, const std::optional<std::pair<long long, long long>>& span,
                 const std::string& stored, const std::optional<long long>& day)
{
    if (box.empty())
        return true;
    // With a span the stored day decides, and a part without a day cannot match. Without one the
    // texts must be equal, which is how "?" and "12/24" find their parts.
    if (span)
        return day && *day >= span->first && *day <= span->second;
    return trimmed(box) == stored;
}

bool matches(const Query& q, const ModelPart& p)
{
    bool words = true;
    std::size_t at = 0;
    // Splits the box at blanks. The last word has no blank behind it, so the end is held to the
    // length of the text, and an empty stretch between two blanks is passed over. Each word must
    // be found, in any order.
    while (at < q.words.size()) {
        const std::size_t end = std::min(q.words.find(' ', at), q.words.size());
        if (end > at)
            words = words && hasWord(p.description, q.words.substr(at, end - at));
        at = end + 1;
    }
    return (q.name.empty() || trimmed(q.name) == p.name) && (q.type < 0 || q.type == p.type) &&
           (q.maker.empty() || trimmed(q.maker) == p.maker) &&
           (q.purchase.empty() || amount(q.purchase) == p.purchase) &&
           (q.current.empty() || amount(q.current) == p.current) &&
           dateMatches(q.bought, q.boughtSpan, p.bought, p.boughtDay) &&
           dateMatches(q.made, q.madeSpan, p.made, p.madeDay) && words;
}

// The item a search by `q` should show: the first that matches, 0 for none.
int expectedHit(const Query& q)
{
    // Items are numbered from 1 in file order, which leaves 0 free to mean no hit.
    for (std::size_t i = 0; i < model.size(); ++i) {
        if (matches(q, model[i]))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// Adds the search window to the fixture. A test opens the collection, calls up the window from the
// menu, fills its boxes and starts the search; the outcome is then read from the main window, or
// from the message if nothing was found.
class CompPartsSearchWindow : public test::CompPartsFixture
{
protected:
    frmCompPartsSearch& s() { return Forms::get().compPartsSearch(); }
    void openModel()
    {
        std::vector<Part> parts;
        for (const ModelPart& p : model)
            parts.push_back(p.part());
        open(parts);
    }
    // Sets every box, also those the query leaves empty, because the window keeps its criteria
    // from one search to the next. The bytes are read as Latin-1, so that \xE9 arrives as the
    // accented letter.
    void fill(const Query& q)
    {
        auto put = [](QLineEdit* box, const std::string& text) { box->setText(QString::fromLatin1(text)); };
        put(s().txtName, q.name);
        s().cmbType->setCurrentIndex(q.type);
        s().cmbManu->setEditText(QString::fromLatin1(q.maker));
        put(s().txtPurVal, q.purchase);
        put(s().txtCurVal, q.current);
        put(s().txtPurDate, q.bought);
        put(s().txtManDate, q.made);
        put(s().txtDesc, q.words);
    }
};

TEST_F(CompPartsSearchWindow, StartsEmptyWithTheWindowsLists)
{
    open(test::parts(2));
    trigger(&w(), "SearchColl");
    EXPECT_FALSE(w().isVisible());
    ASSERT_TRUE(s().isVisible());
    EXPECT_EQ(s().windowTitle(), QStringLiteral("Computer Parts Search"));
    for (QLineEdit* box : {s().txtName, s().txtPurVal, s().txtCurVal, s().txtPurDate, s().txtManDate, s().txtDesc})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    EXPECT_EQ(s().cmbType->currentIndex(), -1);
    EXPECT_FALSE(s().cmbType->isEditable());
    ASSERT_EQ(s().cmbType->count(), 4);
    EXPECT_EQ(s().cmbType->itemText(3), QStringLiteral("RAM Add-On"));
    EXPECT_TRUE(s().cmbManu->isEditable());
    EXPECT_TRUE(s().cmbManu->currentText().isEmpty());
    ASSERT_EQ(s().cmbManu->count(), 11);
    EXPECT_EQ(s().cmbManu->itemText(10), QStringLiteral("Texas Instruments (TI)"));
    const std::pair<const char*, const char*> captions[] = {
        {"lblHeading", "Input Data To Search For"},
        {"lblName", "Part &Name:"},
        {"lblType", "Part &Type:"},
        {"lblManu", "&Manufacturer:"},
        {"lblPurVal", "&Purchase Value:"},
        {"lblCurVal", "&Current Value:"},
        {"lblPurDate", "Purc&hase Date:"},
        {"lblManDate", "Man&ufacture Date:"},
        {"lblDesc", "&Description Words:"},
        {"cmdBeginSearch", "&Begin Search"},
        {"cmdExit", "E&xit Window"},
    };
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(text(&s(), name), QString::fromLatin1(caption)) << name;
    EXPECT_TRUE(s().cmdBeginSearch->isDefault());

    click(&s(), "cmdExit");
    EXPECT_FALSE(s().isVisible());
    EXPECT_TRUE(w().isVisible());
    // Opened a second time to try the other way out, the close box.
    trigger(&w(), "SearchColl");
    s().close(); // the close box goes back as Exit Window does
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(record(), QStringLiteral("1"));
}

TEST_F(CompPartsSearchWindow, HitsAgreeWithAModelOfTheKeys)
{
    // Six of these find nothing, each for its own reason: a name in the wrong case, a leading
    // blank, half a maker's name, 4500 where the stored 450000 means 45, a year in which no part
    // was made, and two words that no single description holds.
    const Query queries[] = {
        {},
        {.name = "80 Column Card"},
        {.name = "80 column card"},
        {.name = " Mouse"},
        {.type = 2},
        {.maker = "Commodore (CBM)"},
        {.maker = "Commodore"},
        {.maker = "Apple Computers", .type = 2},
        {.purchase = "125.5"},
        {.purchase = "125.50 dollars"},
        {.current = "abc"},
        {.current = "4500"},
        {.bought = "1985", .boughtSpan = {{31048, 31412}}},
        {.bought = "1/1/1985", .boughtSpan = {{31048, 31048}}},
        {.bought = "Dec 1998", .boughtSpan = {{36130, 36160}}},
        {.bought = "12/24", .type = 1},
        {.bought = "?"},
        {.made = "1984", .madeSpan = {{30682, 31047}}},
        {.made = "03/1981", .madeSpan = {{29646, 29676}}},
        {.made = "1979", .madeSpan = {{28856, 29220}}},
        {.words = "FLOPPY"},
        {.words = "drive floppy serial"},
        {.words = "version 2"},
        {.words = "v\xE9rsion"},
        {.words = "switch. v"},
        {.words = "floppy cartridge"},
        {.maker = "Apple Computers", .words = "plug"},
        {.name = "Mouse", .purchase = "20", .bought = "January 1985", .boughtSpan = {{31048, 31078}}},
    };
    openModel();
    // Counts the hits, so that the loop cannot pass with a search and a model that both find too
    // little: 22 of the 28 queries must lead to a part.
    int found = 0;
    for (const Query& q : queries) {
        const int hit = expectedHit(q);
        SCOPED_TRACE("query " + std::to_string(&q - queries) + ": item " + std::to_string(hit));
        trigger(&w(), "SearchColl");
        fill(q);
        if (hit == 0) {
            script.expectMessage(QStringLiteral("Data Not Found..."));
            click(&s(), "cmdBeginSearch");
            EXPECT_TRUE(s().isVisible());
            // A failed search leaves its window open, so it is closed here before the next round
            // calls it up from the main window.
            click(&s(), "cmdExit");
            continue;
        }
        ++found;
        click(&s(), "cmdBeginSearch");
        EXPECT_FALSE(s().isVisible());
        ASSERT_TRUE(w().isVisible());
        EXPECT_EQ(record(), QString::number(hit));
        EXPECT_EQ(w().currentItem(), hit);
        EXPECT_EQ(partName(), QString::fromLatin1(model[static_cast<std::size_t>(hit - 1)].name));
        // The buttons must fit the item found: none before the first, none after the last.
        EXPECT_EQ(w().cmdPrev->isEnabled(), hit > 1);
        EXPECT_EQ(w().cmdNext->isEnabled(), hit < static_cast<int>(model.size()));
    }
    // Most queries find a part, some find none.
    EXPECT_EQ(found, 22);
}

TEST_F(CompPartsSearchWindow, NothingFoundLeavesTheItemShownAndWritesNothing)
{
    openModel();
    // Moves to the second item, so that staying put can be told from falling back to the first.
    click(&w(), "cmdNext");
    const ByteVector before = file();
    std::vector<QString> lines;
    // The title is read as each line is written, since the progress window is hidden again by the
    // time the search is over.
    QObject::connect(&progressWindow(), &frmRecDisp::lineWritten, &progressWindow(),
                     [&lines](const QString& line) { lines.push_back(progressWindow().windowTitle() + ": " + line); });
    trigger(&w(), "SearchColl");
    fill({.maker = "Sinclair"});
    // Enter in the maker's box begins one search.
    script.expectMessage(QStringLiteral("Data Not Found..."));
    // The key goes to the combo box's inner line edit, where the typing takes place. Just one
    // message is queued, and the number of progress lines below shows a single pass over the six
    // parts.
    QTest::keyClick(s().cmbManu->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(s().isVisible());
    EXPECT_FALSE(progressWindow().isVisible());
    ASSERT_EQ(lines.size(), model.size());
    EXPECT_EQ(lines.front(), QStringLiteral("Searching...: Searching Record  1 of  6..."));
    EXPECT_EQ(lines.back(), QStringLiteral("Searching...: Searching Record  6 of  6..."));
    QTest::keyClick(s().txtName, Qt::Key_Escape); // Esc: Exit Window
    EXPECT_FALSE(s().isVisible());
    EXPECT_EQ(record(), QStringLiteral("2"));
    EXPECT_EQ(partName(), QStringLiteral("80 Column Card"));
    // Writing the item without a change must give back the same bytes, which shows that the search
    // left nothing of its own in the boxes or the file.
    click(&w(), "cmdWrite");
    EXPECT_EQ(file(), before);

    // The criteria stay for the next search.
    trigger(&w(), "SearchColl");
    EXPECT_EQ(s().cmbManu->currentText(), QStringLiteral("Sinclair"));
}

} // namespace
