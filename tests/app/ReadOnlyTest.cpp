// SPDX-License-Identifier: GPL-3.0-or-later
#include "KindWindows.h"
#include "support/Faults.h"

#include <QLineEdit>
#include <cstring>

using namespace zov;

namespace {

using test::Fault;
using test::KindWindow;
using Op = zov::sys::Op;

// A collection that may not be written: a read-only file (EACCES) or a
// read-only disk (EROFS). Permissions do not hold for root, so the refusal
// comes through the file layer, for the collection's path alone: the list
// and export files beside it can still be written.
struct ReadOnlyCase
{
    // A copy of the whole entry, so the parameter does not depend on the list it was taken from.
    KindWindow kind;
    // Chooses both the error number the hook returns and the reason the message must give.
    Fault fault;
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter; without
// it a failure would show the raw bytes.
void PrintTo(const ReadOnlyCase& c, std::ostream* os)
{
    *os << c.kind.name << " " << test::faultName(c.fault);
}

// SetUp puts a hook on the file layer that refuses changes to the collection for the whole test.
// refused() widens that to every write for the length of one action and compares the files before
// and after.
class ReadOnly : public test::WindowActions, public ::testing::WithParamInterface<ReadOnlyCase>
{
protected:
    const KindWindow& k() const { return GetParam().kind; }
    // The hook compares this with the name given to the file layer, character by character.
    std::string path() const { return dir.file(k().file); }
    QWidget* w() const { return k().window(); }
    // Trimmed, so blanks around a value do not count in the comparisons.
    QString firstBox() const { return w()->findChild<QLineEdit*>(QString::fromLatin1(k().firstBox))->text().trimmed(); }

    void SetUp() override
    {
        WindowActions::SetUp();
        const int error = GetParam().fault == Fault::Denied ? EACCES : EROFS;
        // Every write as well, while an action that only writes the collection runs.
        zov::sys::setHook([this, error](Op op, const char* file) -> zov::sys::Outcome {
            // Some calls may come without a name, and comparing a string with a null pointer is
            // undefined, so the pointer is tested first.
            const bool collection = file && path() == file;
            // Rename and remove are refused too, since a collection can also be changed by putting
            // another file in its place. Reading still goes through, so it can be opened.
            if ((op == Op::OpenToWrite || op == Op::Rename || op == Op::Remove) && collection)
                return {error, false};
            // Catches temporary and other files beside the collection. Reading and closing stay
            // allowed, so the action can still get at what it needs.
            if (writesRefused && op != Op::OpenToRead && op != Op::Read && op != Op::Close)
                return {error, false};
            // An empty outcome lets the call go ahead as usual.
            return {};
        });
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it has to go before the fixture does.
        zov::sys::setHook({});
        WindowActions::TearDown();
    }

    // A fresh program on the read-only collection, its first item shown.
    void openReadOnly()
    {
        fresh();
        // The hook is in place by now and refuses this path, so the helper has to write past the
        // file layer.
        test::writeFile(path(), k().valid);
        open(k());
        // Opening alone must bring no message: the refusal is told when something is written.
        ASSERT_EQ(answers.all(), QString());
        ASSERT_EQ(firstBox(), k().firstText);
    }

    // An action that writes the collection: it is told, naming the file and
    // why, nothing claims success and no file changes.
    void refused(const std::string& what, const std::function<void()>& prepare, const std::function<void()>& action)
    {
        SCOPED_TRACE(what);
        // Every action starts from a fresh program and file, so what one refusal leaves on the
        // screen cannot affect the next.
        openReadOnly();
        // Runs before the snapshot and with the flag still off, so files it makes are part of the
        // state that must not change.
        prepare();
        const Snapshot before = snapshot(k().recordLength);
        answers.messages.clear();
        // A question such as whether to delete is answered with yes; otherwise the action could
        // end there without trying to write.
        answers.question = ui::Answer::Yes;
        writesRefused = true;
        action();
        writesRefused = false;
        EXPECT_EQ(snapshot(k().recordLength), before);
        const std::string reason = test::faultReason(GetParam().fault);
        bool named = false;
        // One message has to hold both the quoted path and the reason; two messages with half each
        // do not count.
        for (const test::AnsweringUi::Message& m : answers.messages)
            named = named || (m.text.contains(QString::fromStdString("\"" + path() + "\"")) &&
                              m.text.contains(QString::fromStdString(reason)));
        EXPECT_TRUE(named) << "no message names the file and \"" << reason << "\": " << answers.all().toStdString();
        for (const char* success : {"Deleted.", "Sorting complete.", "Data Cleared."})
            EXPECT_FALSE(answers.told(QString::fromLatin1(success))) << success;
        // Counts the actions tried, for the test report.
        ++writes;
    }

    // Read by the hook on each call, so setting it takes effect at once.
    bool writesRefused = false;
    int writes = 0;
};

TEST_P(ReadOnly, BrowsingSearchListAndExportWork)
{
    openReadOnly();
    const Snapshot before = snapshot(k().recordLength);
    EXPECT_TRUE(press(w(), k().next));
    EXPECT_NE(firstBox(), k().firstText);
    EXPECT_TRUE(press(w(), k().previous));
    EXPECT_EQ(firstBox(), k().firstText);
    // Kinds without this button leave it null, and the step is skipped.
    if (k().goTo) {
        answers.replies = {QStringLiteral("3")};
        press(w(), k().goTo);
        // The third item is the one whose first box holds the criterion, which the search below
        // has to find as well.
        EXPECT_EQ(firstBox(), k().criterion);
        answers.replies = {QStringLiteral("1")};
        press(w(), k().goTo);
        EXPECT_EQ(firstBox(), k().firstText);
    }
    if (k().searchWindow) {
        choose(w(), k().searchMenu);
        search(k());
        EXPECT_TRUE(w()->isVisible());
        EXPECT_EQ(firstBox(), k().criterion);
    }
    EXPECT_EQ(answers.all(), QString());

    choose(w(), "PrintList");
    const QString listWritten =
        QStringLiteral("The list was written to \"%1\".").arg(QString::fromStdString(dir.file("list.txt")));
    EXPECT_EQ(answers.all(), listWritten);
    EXPECT_NE(test::readText(dir.file("list.txt")).find(k().criterion.toStdString()), std::string::npos);
    // Taken away again, as is the export below, so the last snapshot can be compared with the one
    // from before.
    std::filesystem::remove(dir.file("list.txt"));
    if (k().exports) {
        // The message about the list is still there and would be part of all().
        answers.messages.clear();
        choose(w(), "ExportData");
        EXPECT_EQ(answers.all(), QStringLiteral("Data Exported..."));
        EXPECT_NE(test::readText(dir.file("out.csv")).find(k().criterion.toStdString()), std::string::npos);
        std::filesystem::remove(dir.file("out.csv"));
    }
    EXPECT_EQ(snapshot(k().recordLength), before);
}

TEST_P(ReadOnly, EveryWriteIsRefusedNamingTheFile)
{
    const KindWindow& kind = k();
    auto nothing = [] {};
    refused("Write Data of the item shown", nothing, [&] { press(w(), kind.write); });
    refused(
        "Write Data of a new item",
        [&] {
            press(w(), kind.clear);
            typeInto(w(), kind.firstBox, QStringLiteral("Typed"));
        },
        [&] {
            // The box is read inside the action, right after the press, before anything else can
            // change the screen.
            press(w(), kind.write);
            EXPECT_EQ(firstBox(), QStringLiteral("Typed")) << "the screen keeps what was typed";
        });
    if (kind.remove)
        refused("Delete", nothing, [&] { press(w(), kind.remove); });
    for (const char* header : kind.headerWrites) {
        refused(header, nothing, [&] {
            // Two entries are not menu names but stand for closing a window. strcmp compares the
            // text, where == would compare addresses.
            if (std::strcmp(header, "close box") == 0) {
                w()->close();
            } else if (std::strcmp(header, "search close box") == 0) {
                // The search window has to be opened from its menu before it can be closed.
                choose(w(), kind.searchMenu);
                kind.searchWindow()->close();
            } else {
                choose(w(), header);
            }
        });
    }
    if (kind.loadFile) {
        // The file to load is made in the preparation, as writing it during the action would count
        // as a change.
        refused(
            "Load", [&] { test::writeText(dir.file(kind.loadFile), "RIFF"); }, [&] { choose(w(), "LoadMenu"); });
    }
    if (kind.sortWindow) {
        refused("sort", nothing, [&] {
            choose(w(), kind.sortMenu);
            press(kind.sortWindow(), kind.beginSort);
        });
    }
    RecordProperty("writes", writes);
}

std::vector<ReadOnlyCase> cases()
{
    std::vector<ReadOnlyCase> out;
    // Each kind appears twice, once per fault, so five kinds would make ten cases.
    for (const KindWindow& k : test::kindWindows())
        for (Fault f : {Fault::Denied, Fault::ReadOnly})
            out.push_back({k, f});
    return out;
}

// Test names may hold only letters, digits and underscores, so other characters of the kind's name
// are dropped. The fault's name at the end keeps the two cases of a kind apart.
INSTANTIATE_TEST_SUITE_P(EveryKind, ReadOnly, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<ReadOnlyCase>& info) {
                             std::string name;
                             // isalnum is undefined for negative values, which a plain char can
                             // have, hence the cast.
                             for (char c : info.param.kind.name)
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name + test::faultName(info.param.fault);
                         });

} // namespace
