// SPDX-License-Identifier: GPL-3.0-or-later
#include "KindWindows.h"
#include "app/frmBegin2.h"
#include "app/frmNewCollection.h"
#include "collection/Fields.h"

#include <QLineEdit>
#include <random>

using namespace zov;

namespace {

using test::ByteVector;
using test::KindWindow;

// A collection file as it may reach the program: cut short, with a header
// that no window wrote, or something else altogether.
struct Damage
{
    std::string name;
    std::function<void(const std::string& path)> make;
};

ByteVector withHeaderBytes(ByteVector file, std::size_t at, std::initializer_list<std::uint8_t> bytes)
{
    for (std::uint8_t b : bytes)
        file[at++] = b;
    return file;
}

// A cut reads as the bytes up to it followed by zero bytes, so cuts where
// the stored bytes do not change read alike. These are the others: every
// length within the header's fields, around each record boundary, and at
// and around each byte that differs from the one before it (the ends of
// texts, the bytes of numbers).
std::vector<std::size_t> cuts(const KindWindow& k)
{
    const ByteVector& v = k.valid;
    std::set<std::size_t> lengths;
    for (std::size_t n = 0; n <= 16; ++n)
        lengths.insert(n);
    for (std::size_t boundary = k.recordLength; boundary <= v.size(); boundary += k.recordLength) {
        for (std::size_t n = boundary - 2; n <= boundary + 2; ++n)
            lengths.insert(n);
    }
    for (std::size_t n = 1; n < v.size(); ++n) {
        if (v[n] != v[n - 1]) {
            lengths.insert(n);
            lengths.insert(n + 1);
        }
    }
    std::vector<std::size_t> out;
    for (std::size_t n : lengths)
        if (n <= v.size())
            out.push_back(n);
    return out;
}

std::vector<Damage> damages(const KindWindow& k)
{
    std::vector<Damage> out;
    for (std::size_t n : cuts(k)) {
        out.push_back({"cut to " + std::to_string(n) + " bytes",
                       [&k, n](const std::string& path) { test::writeFile(path, test::slice(k.valid, 0, n)); }});
    }
    for (int count : {-32768, -1, 0, 32767}) {
        const auto le = test::le16(count);
        out.push_back({"count " + std::to_string(count), [&k, le](const std::string& path) {
                           test::writeFile(path, withHeaderBytes(k.valid, 0, {le[0], le[1]}));
                       }});
    }
    out.push_back({"count 32767 in a header alone", [](const std::string& path) {
                       test::writeFile(path, test::headerRecord(32767, 1, "1.0.0   ", zov::headerBytes));
                   }});
    for (std::uint8_t low : {0x00, 0xFF}) {
        for (std::uint8_t high : {0x00, 0xFF}) {
            out.push_back({"revision bytes " + test::hex({low, high}), [&k, low, high](const std::string& path) {
                               test::writeFile(path, withHeaderBytes(k.valid, 2, {low, high}));
                           }});
        }
    }
    out.push_back({"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }});
    out.push_back({"a text file", [](const std::string& path) {
                       test::writeText(path, "Shopping list\r\n\r\nmilk\r\nbread\r\n"
                                             "Call the plumber about the kitchen tap before Friday.\r\n");
                   }});
    out.push_back({"random bytes", [&k](const std::string& path) {
                       std::mt19937 random(k.recordLength);
                       ByteVector bytes(k.recordLength * 2 + 77);
                       for (std::uint8_t& b : bytes)
                           b = static_cast<std::uint8_t>(random());
                       test::writeFile(path, bytes);
                   }});
    return out;
}

// The most one action may take. A header that counts 32 767 items of 20 KB
// each has the parts list write close to a gigabyte, which takes a sanitized
// build several times as long.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::chrono::seconds actionLimit{40};
#else
constexpr std::chrono::seconds actionLimit{10};
#endif

// What an action may change in the folder.
enum class May
{
    Nothing,
    ListFile,
    ExportFile,
    OneItem,  // the header record and one item record of the collection
    Appended, // the header record and items after those the header counted
    Sort,     // the collection as a whole
    Header,   // the header record alone
};

class DamagedFile : public test::WindowActions, public ::testing::WithParamInterface<KindWindow>
{
protected:
    // Runs one action of the case and checks what it left: nothing beyond
    // what it may change, a message where it could not be done, and no more
    // than a few seconds, however large the header's count.
    void act(const std::string& what, May may, const std::function<void()>& action)
    {
        SCOPED_TRACE(what);
        const KindWindow& k = GetParam();
        watchdog.doing(k.name + ", " + damage + ": " + what);
        Snapshot before = snapshot(k.recordLength);
        answers.messages.clear();
        const auto start = std::chrono::steady_clock::now();
        action();
        EXPECT_LT(std::chrono::steady_clock::now() - start, actionLimit);
        watchdog.doing({});

        const std::string list = dir.file("list.txt"), exported = dir.file("out.csv");
        const bool listWritten = std::filesystem::exists(list);
        const bool exportWritten = std::filesystem::exists(exported);
        EXPECT_TRUE(may == May::ListFile || !listWritten);
        EXPECT_TRUE(may == May::ExportFile || !exportWritten);
        // Gone again before the next action: a list of 32 767 items is large.
        std::filesystem::remove(list);
        std::filesystem::remove(exported);
        Snapshot after = snapshot(k.recordLength);
        const test::FileState was = before[k.file];
        const test::FileState is = after[k.file];
        const bool changed = was != is;
        before.erase(k.file);
        after.erase(k.file);
        EXPECT_EQ(before, after) << "files besides the collection changed";

        const QString told = answers.all();
        if (readOnly && what != "open") {
            EXPECT_FALSE(changed) << "a file opened to be read only changed";
            for (const char* success : {"Deleted.", "Sorting complete."})
                EXPECT_FALSE(answers.told(QString::fromLatin1(success))) << success;
        }
        switch (may) {
        case May::Nothing:
        case May::ListFile:
        case May::ExportFile:
            EXPECT_FALSE(changed) << "the collection changed";
            break;
        case May::OneItem: {
            std::set<std::size_t> records = test::changedRecords(was, is, k.recordLength);
            records.erase(0);
            EXPECT_LE(records.size(), 1u) << "more than one item written";
            EXPECT_GE(is.size, was.size) << "the collection was cut short";
            break;
        }
        case May::Appended:
            for (std::size_t r : test::changedRecords(was, is, k.recordLength)) {
                EXPECT_TRUE(r == 0 || static_cast<int>(r) > was.count()) << "item " << r << " of " << was.count();
            }
            EXPECT_GE(is.size, was.size) << "the collection was cut short";
            break;
        case May::Header:
            for (std::size_t r : test::changedRecords(was, is, k.recordLength)) {
                EXPECT_EQ(r, 0u) << "an item written with the header";
            }
            EXPECT_GE(is.size, was.size) << "the collection was cut short";
            break;
        case May::Sort:
            if (changed) {
                const int kept = is.count();
                EXPECT_GE(kept, 0);
                EXPECT_EQ(is.size, (static_cast<std::uint64_t>(std::max(kept, 0)) + 1) * k.recordLength)
                    << "a sorted file of " << kept << " items";
            }
            if (answers.told(QStringLiteral("Sorting complete."))) {
                EXPECT_EQ(answers.messages.size(), 1u) << told.toStdString();
            }
            break;
        }
        if (what == "open") {
            // A window that refuses the file as it opens it says so, and then
            // its commands do nothing; nor does it show an item of the
            // collection it showed before.
            // A file that looks like no collection of its kind opens to be
            // read only, with one message: then nothing may change it.
            readOnly = answers.messages.size() == 1 &&
                       answers.messages.front().text.contains(QStringLiteral("It is opened to be read only"));
            refused = !answers.messages.empty() && !readOnly;
            if (refused) {
                EXPECT_EQ(k.window()->findChild<QLineEdit*>(QString::fromLatin1(k.firstBox))->text(), QString())
                    << "the screen still shows another collection";
            }
        }
        if (!refused) {
            if (may == May::ListFile && !listWritten) {
                EXPECT_FALSE(answers.messages.empty()) << "no list file and no message";
            }
            if (may == May::ExportFile && !exportWritten) {
                EXPECT_FALSE(answers.messages.empty()) << "no export and no message";
            }
            if (required && !changed) {
                EXPECT_FALSE(answers.messages.empty()) << "nothing written and no message";
            }
        }
        // A header with a negative count says nothing of the items: they
        // are neither listed nor exported, and the message names the file.
        if ((may == May::ListFile || may == May::ExportFile) && was.count() < 0 && !refused) {
            EXPECT_FALSE(listWritten || exportWritten);
            EXPECT_TRUE(told.contains(QString::fromStdString("\"" + dir.file(k.file) + "\""))) << told.toStdString();
        }
        if (answers.told(QStringLiteral("Data Exported..."))) {
            EXPECT_TRUE(exportWritten) << "success told without an export: " << told.toStdString();
        }
        required = false;
        // The manager is back on the screen, whatever happened, unless it was left.
        EXPECT_EQ(k.window()->isVisible(), may != May::Header);
        ++actions;
    }

    // Every action the window has, in one opening of the damaged file.
    void runActions()
    {
        const KindWindow& k = GetParam();
        const test::FileState file = test::fileState(dir.file(k.file), k.recordLength);
        act("open", May::Nothing, [&] { open(k); });
        QWidget* w = k.window();
        act("Next", May::Nothing, [&] {
            press(w, k.next);
            press(w, k.next);
        });
        act("Previous", May::Nothing, [&] {
            press(w, k.previous);
            press(w, k.previous);
            press(w, k.previous);
        });
        if (k.goTo) {
            act("Go To the count", May::Nothing, [&] {
                answers.replies = {QString::number(file.count())};
                press(w, k.goTo);
            });
        }
        act("Write Data of the item shown", May::OneItem, [&] { press(w, k.write); });
        if (k.goTo) {
            act("Go To 1", May::Nothing, [&] {
                answers.replies = {QStringLiteral("1")};
                press(w, k.goTo);
            });
        }
        act("search", May::Nothing, [&] {
            choose(w, k.searchMenu);
            if (k.searchWindow)
                search(k);
        });
        act("Print List", May::ListFile, [&] { choose(w, "PrintList"); });
        act("Print Preview", May::Nothing, [&] { choose(w, "PrintPreview"); });
        if (k.exports)
            act("Export", May::ExportFile, [&] { choose(w, "ExportData"); });
        act("Clear", May::Nothing, [&] { press(w, k.clear); });
        required = true;
        act("Write Data of a new item", May::OneItem, [&] {
            typeInto(w, k.firstBox, QStringLiteral("Typed"));
            press(w, k.write);
        });
        if (k.loadFile) {
            required = true;
            act("Load", May::Appended, [&] { choose(w, "LoadMenu"); });
        }
        act("sort", k.sortWindow ? May::Sort : May::Nothing, [&] {
            choose(w, k.sortMenu);
            if (!k.sortWindow)
                return;
            QWidget* s = k.sortWindow();
            press(s, k.beginSort);
            if (s->isVisible())
                press(s, k.exitSort);
        });
        // Leaving writes the header where the window does so.
        if (!k.headerWrites.empty()) {
            act("leaving", May::Header, [&] {
                if (std::string(k.headerWrites.front()) == "close box")
                    w->close();
                else
                    choose(w, k.headerWrites.front());
            });
            Forms::get().launcher().hide();
            Forms::get().newCollection().hide();
        }
    }

    test::Watchdog watchdog{std::chrono::seconds(120)};
    std::string damage;
    bool required = false; // the action must change the collection or say why not
    bool refused = false;  // the window told as it opened the file that it cannot use it
    bool readOnly = false; // the file looked like no collection and was opened to be read only
    int actions = 0;
};

// The same windows open one damaged file after another, as a user would.
TEST_P(DamagedFile, NeverCrashesHangsOrWritesWhatWasNotAskedFor)
{
    int cases = 0;
    for (const Damage& d : damages(GetParam())) {
        SCOPED_TRACE(d.name);
        damage = d.name;
        fresh(true);
        if (GetParam().loadFile)
            test::writeText(dir.file(GetParam().loadFile), "RIFF");
        d.make(dir.file(GetParam().file));
        runActions();
        ++cases;
    }
    RecordProperty("cases", cases);
    RecordProperty("actions", actions);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DamagedFile, ::testing::ValuesIn(test::kindWindows()), test::kindWindowName);

} // namespace
