// SPDX-License-Identifier: GPL-3.0-or-later
#include "KindWindows.h"
#include "collection/CollectionFile.h"
#include "support/PowerCut.h"

#include <filesystem>

namespace {

using test::KindWindow;

// Files that carry a kind's ending but are no collection of it.
struct Foreign
{
    // Label for SCOPED_TRACE, so a failure tells which of the foreign files was open.
    const char* what;
    // Takes the kind because the two count cases damage a copy of that kind's valid file, leaving
    // the rest of it right.
    std::function<test::ByteVector(const KindWindow& k)> bytes;
    // A fragment the opening message must contain. It stops before the numbers that differ from
    // kind to kind.
    const char* reason;
};

const std::vector<Foreign>& foreignFiles()
{
    static const std::vector<Foreign> files = {
        {"a picture",
         [](const KindWindow&) {
             // The revision is the little-endian word at offset 2: 'N' is 0x4E and 'G' is 0x47,
             // giving 0x474E, or 18254. The count before it reads 0x5089, or 20617, which is
             // within 0 to 32766, so the revision is what the message names.
             test::ByteVector png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
             png.resize(3000, 0x41);
             return png;
         },
         "its format revision is 18254, where this kind's is "},
        {"a negative count",
         [](const KindWindow& k) {
             test::ByteVector file = k.valid;
             // High byte of the 16-bit count. 0x80 sets the sign bit, so a low byte of 3 would
             // read as -32765.
             file[1] = 0x80;
             return file;
         },
         "items, where a collection holds 0 to 32766"},
        {"a count beyond its length",
         [](const KindWindow& k) {
             test::ByteVector file = k.valid;
             // Low byte of the count. The number must match the "40 items" in the reason below.
             file[0] = 40;
             return file;
         },
         "bytes long, where its 40 items and header take "},
    };
    return files;
}

class ForeignFile : public test::WindowActions, public ::testing::WithParamInterface<KindWindow>
{
protected:
    const KindWindow& k() const { return GetParam(); }
};

TEST_P(ForeignFile, OpensToBeReadOnlyWithOneMessageAndEveryWriteIsRefusedNamingIt)
{
    for (const Foreign& f : foreignFiles()) {
        SCOPED_TRACE(f.what);
        fresh();
        const std::string path = dir.file(k().file);
        const test::ByteVector bytes = f.bytes(k());
        test::writeFile(path, bytes);
        open(k());
        ASSERT_EQ(answers.messages.size(), 1u) << answers.all().toStdString();
        const QString opened = answers.messages.front().text;
        EXPECT_TRUE(opened.startsWith(QString::fromStdString("\"" + path + "\" does not look like ")))
            << opened.toStdString();
        EXPECT_TRUE(opened.contains(QString::fromLatin1(f.reason))) << opened.toStdString();
        EXPECT_TRUE(opened.endsWith(QStringLiteral("It is opened to be read only: nothing will be written to it.")));

        // Writing the item on screen, and leaving: refused, the file as it was.
        answers.messages.clear();
        answers.question = ui::Answer::Yes;
        QWidget* w = k().window();
        typeInto(w, k().firstBox, QStringLiteral("Something")); // a blank new item is not written anyway
        if (press(w, k().write)) {
            const QString told = answers.all();
            EXPECT_TRUE(told.contains(QString::fromStdString("\"" + path + "\"")) &&
                        told.contains(QStringLiteral("Nothing was written")))
                << told.toStdString();
        }
        if (k().sortWindow) {
            choose(w, k().sortMenu);
            press(k().sortWindow(), k().beginSort);
            if (k().sortWindow()->isVisible())
                press(k().sortWindow(), k().exitSort);
        }
        if (k().remove)
            press(w, k().remove);
        EXPECT_EQ(test::readFile(path), bytes);
        EXPECT_FALSE(answers.told(QStringLiteral("Deleted.")));
        EXPECT_FALSE(answers.told(QStringLiteral("Sorting complete.")));
        w->close();
        EXPECT_EQ(test::readFile(path), bytes);
    }
    // A true collection of that name afterwards is written as ever.
    fresh();
    test::writeFile(dir.file(k().file), k().valid);
    open(k());
    EXPECT_EQ(answers.all(), QString());
    EXPECT_TRUE(zov::collection::writesRefused(dir.file(k().file)).empty());
}

// A collection that a power cut left in the middle of a change, its journal
// beside it, opens as it was before the change, with one message saying so.
TEST_P(ForeignFile, ACutShortChangeIsUndoneAtOpeningWithOneMessage)
{
    const std::string path = dir.file(k().file);
    test::writeFile(path, k().valid);
    // Offset 2 holds the kind's own revision, which is kept; the count and the version, padded to
    // eight characters, are what the change would alter.
    const zov::Header after{5, zov::readInt16(k().valid.data() + 2), "9.9.9   "};
    ASSERT_TRUE(test::leaveTorn(dir.path().string(), k().file, [&] {
        // Two items appended and the header: more than one block for every kind.
        std::vector<std::uint8_t> items(2 * k().recordLength, 0x41);
        // With a record length of 224, 448 bytes grow to 8192, and the next line cuts them to 36
        // whole items, 8064 bytes. Without that cut the last item would be partial.
        items.resize(std::max<std::size_t>(items.size(), 8192), 0x41);
        items.resize(items.size() / k().recordLength * k().recordLength);
        EXPECT_TRUE(zov::collection::writeItems(path, k().recordLength, 4, items, &after));
    }));
    open(k());
    ASSERT_EQ(answers.messages.size(), 1u) << answers.all().toStdString();
    EXPECT_EQ(answers.messages.front().text, QString::fromStdString(zov::collection::rolledBackMessage(path)));
    EXPECT_EQ(test::readFile(path), k().valid);
    // The journal has to go once it is used, or it would still lie beside the restored collection.
    EXPECT_FALSE(std::filesystem::exists(zov::collection::journalPath(path)));
}

// A journal that does not fit the collection, here one of an older version
// of the program, is set aside at opening with one message naming both
// files, and the collection is left as it is.
TEST_P(ForeignFile, AStaleJournalIsSetAsideAtOpeningWithOneMessage)
{
    const std::string path = dir.file(k().file);
    test::writeFile(path, k().valid);
    const std::string journal = zov::collection::journalPath(path);
    test::writeFile(journal, test::bytesOf(std::string("ZOVJRNL\x01", 8) + std::string(40, '\x07')));
    open(k());
    ASSERT_EQ(answers.messages.size(), 1u) << answers.all().toStdString();
    EXPECT_EQ(answers.messages.front().text,
              QString::fromStdString("The journal \"" + journal + "\" of a change to \"" + path +
                                     "\" was not applied: it is no journal that this version of the program can "
                                     "check. The collection was left as it is, and the journal was kept as \"" +
                                     journal + ".stale\"."));
    EXPECT_EQ(test::readFile(path), k().valid);
    EXPECT_FALSE(std::filesystem::exists(journal));
    EXPECT_TRUE(std::filesystem::exists(journal + ".stale"));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ForeignFile, ::testing::ValuesIn(test::kindWindows()), test::kindWindowName);

} // namespace
