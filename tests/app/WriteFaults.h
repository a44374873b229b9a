// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Forms.h"
#include "app/Kinds.h"
#include "app/frmBegin2.h"
#include "app/frmNewCollection.h"
#include "kinds/SharedState.h"
#include "print/IO.h"
#include "print/frmRecDisp.h"
#include "support/Faults.h"
#include "support/GuiTest.h"

#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

namespace test {

using namespace zov;
using zov::sys::Op;

// A file that takes its name once it is whole is done by then: the folder is
// synced last so that the name survives a power cut, and a failure there
// changes nothing the user could be told.
inline bool folderSyncedLast(Op op, int nth, std::map<Op, int>& counts)
{
    return op == Op::Sync && nth == counts[Op::Sync];
}

// Every path by which a window writes a file, made to fail at each of its
// writes in turn: the user is told what failed and where, nothing claims
// success, and the folder holds exactly what it held before the action.
class WriteFaults : public GuiTest
{
public:
    using Snapshot = std::map<std::string, ByteVector>;

    Snapshot snapshot() const
    {
        Snapshot s;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            s[e.path().filename().string()] = e.is_regular_file() ? readFile(e.path().string()) : ByteVector{};
        return s;
    }

    // The program as after a fresh start, over an empty folder.
    void fresh()
    {
        Forms::get().reset();
        resetProgressWindow();
        shared() = SharedState{};
        shared().versionStamp = "1.0.0 ";
        shared().collectionFolder = dir.path().string();
        IO::get().cdlMain = ui::CommonDialog{};
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(e.path());
    }

    void openCollection(const std::string& name, const ByteVector& bytes)
    {
        if (!bytes.empty())
            writeFile(dir.file(name), bytes);
        shared().currentPath = dir.file(name);
        shared().newCollection = false;
        Forms::get().showManager(kindForPath(name)->kind);
    }
    void clickIn(QWidget* window, const char* button) { click(window, button); }
    void typeIn(QWidget* window, const char* box, const QString& text) { type(window, box, text); }
    void triggerIn(QWidget* window, const char* action) { trigger(window, action); }
    ui::ScriptedUi& ui() { return script; }
    std::string file(const std::string& name) const { return dir.file(name); }

    struct Path
    {
        std::string name;
        std::function<void(WriteFaults&)> prepare; // the files written and the window opened
        std::function<void(WriteFaults&)> prompts; // what the action asks before it writes anything
        std::function<void(WriteFaults&)> act;
        std::vector<std::pair<QString, QString>> done; // what a successful action says afterwards, and its title
        // A failure the action may pass over because its work is complete by then; unless a path
        // says otherwise, the sync of the folder that ends a file's creation.
        std::function<bool(Op op, int nth, std::map<Op, int>& counts)> harmless = folderSyncedLast;
    };

    void runEveryFault(const Path& path)
    {
        SCOPED_TRACE(path.name);
        // A dry run counts the calls the action makes.
        fresh();
        path.prepare(*this);
        std::map<Op, int> counts;
        {
            FileFaults counting;
            path.prompts(*this);
            for (const auto& [text, title] : path.done)
                script.expectMessage(text, title);
            path.act(*this);
            for (Op op : {Op::OpenToWrite, Op::Write, Op::Sync, Op::Rename})
                counts[op] = counting.count(op);
        }
        const Snapshot after = snapshot();
        ASSERT_TRUE(script.leftOver().isEmpty()) << script.leftOver().join(", ").toStdString();
        ASSERT_GT(counts[Op::Write], 0);

        const std::vector<std::pair<Op, std::vector<Fault>>> plan = {
            {Op::Write, {Fault::NoSpace, Fault::IoError, Fault::ShortThenFull}},
            {Op::OpenToWrite, {Fault::ReadOnly, Fault::Denied}},
            {Op::Sync, {Fault::IoError}},
            {Op::Rename, {Fault::IoError}},
        };
        for (const auto& [op, faults] : plan) {
            for (int k = 1; k <= counts[op]; ++k) {
                for (Fault fault : faults) {
                    SCOPED_TRACE(std::string(faultName(fault)) + " at call " + std::to_string(k) + " of op " +
                                 std::to_string(static_cast<int>(op)));
                    fresh();
                    path.prepare(*this);
                    const Snapshot before = snapshot();
                    FileFaults faulty;
                    faulty.failAt(op, k, fault);
                    path.prompts(*this);
                    if (path.harmless && path.harmless(op, k, counts)) {
                        for (const auto& [text, title] : path.done)
                            script.expectMessage(text, title);
                        path.act(*this);
                        EXPECT_EQ(snapshot(), after);
                        continue;
                    }
                    const QString reason = QString::fromStdString(faultReason(fault));
                    script.expectMessageWhere(
                        [reason](const QString& text) {
                            return text.contains(reason) && text.contains(QStringLiteral("\"/"));
                        },
                        QStringLiteral("a message naming the file and \"%1\"").arg(reason));
                    path.act(*this);
                    EXPECT_TRUE(faulty.fired());
                    for (const QString& left : script.leftOver())
                        ADD_FAILURE() << "never shown: " << left.toStdString();
                    script.clear();
                    EXPECT_EQ(snapshot(), before);
                    ++cases;
                }
            }
        }
    }

    int cases = 0;
};

inline void nothingAsked(WriteFaults&) {}

// What Print List says once it has written list.txt of the working folder,
// where the list file of these paths goes.
inline std::vector<std::pair<QString, QString>> listWritten()
{
    const std::string list = (std::filesystem::current_path() / "list.txt").string();
    return {
        {QStringLiteral("The list was written to \"%1\".").arg(QString::fromStdString(list)), ui::applicationTitle}};
}

// The paths every manager window shares, for one kind.
inline std::vector<WriteFaults::Path>
commonPaths(const std::string& kind, const std::string& name, std::function<ByteVector(std::vector<int>)> file,
            std::function<QWidget*()> window, const char* write, const char* clear, const char* firstBox,
            std::vector<std::pair<QString, QString>> deleted, QWidget* (*sort)(), const char* beginSort)
{
    auto open = [=](std::vector<int> gone) { return [=](WriteFaults& t) { t.openCollection(name, file(gone)); }; };
    auto typed = [=](const char* clearFirst) {
        return [=](WriteFaults& t) {
            if (clearFirst)
                t.clickIn(window(), clearFirst);
            t.typeIn(window(), firstBox, QStringLiteral("Typed"));
            t.clickIn(window(), write);
        };
    };
    return {
        {kind + " append", open({}), nothingAsked, typed(clear), {}},
        {kind + " update", open({}), nothingAsked, typed(nullptr), {}},
        {kind + " reuse of a deleted slot", open({2}), nothingAsked, typed(clear), {}},
        {kind + " delete", open({}),
         [=](WriteFaults& t) {
             t.ui().expectQuestion(QStringLiteral("Do you really want to delete this?!"),
                                   QStringLiteral("ZOV - Music Manager"), ui::Answer::Yes);
         },
         [=](WriteFaults& t) { t.clickIn(window(), "cmdDelete"); }, deleted},
        {kind + " New File", open({}), nothingAsked, [=](WriteFaults& t) { t.triggerIn(window(), "NewFile"); }, {}},
        {kind + " a missing file created",
         [](WriteFaults&) {},
         nothingAsked,
         [=](WriteFaults& t) { t.openCollection(name, {}); },
         {}},
        {kind + " sort",
         open({2}),
         nothingAsked,
         [=](WriteFaults& t) {
             t.triggerIn(window(), "SortRecords");
             t.clickIn(sort(), beginSort);
         },
         {{QStringLiteral("Sorting complete."), ui::applicationTitle}},
         // Once the sorted file is synced and has the collection's name, the folder is synced for good
         // measure, then again once the backup is gone.
         [](Op op, int nth, std::map<Op, int>&) { return op == Op::Sync && nth > 1; }},
        {kind + " list file", open({2}),
         [](WriteFaults& t) {
             t.ui().expectPrintDialog(2 | 32);
             t.ui().expectSave(QStringLiteral("Print to FileName"), QString::fromStdString(t.file("list.txt")));
         },
         [=](WriteFaults& t) { t.triggerIn(window(), "PrintList"); }, listWritten()},
        {kind + " export",
         open({2}),
         [](WriteFaults& t) {
             t.ui().expectSave(QStringLiteral("File Save As"), QString::fromStdString(t.file("out.csv")));
         },
         [=](WriteFaults& t) { t.triggerIn(window(), "ExportData"); },
         {{QStringLiteral("Data Exported..."), ui::applicationTitle}}},
    };
}

// The paths of `all` whose names end with none of `left`: a window that
// writes nothing on one of the common paths leaves it out.
inline std::vector<WriteFaults::Path> without(std::vector<WriteFaults::Path> all, std::vector<std::string> left)
{
    std::erase_if(all, [&](const WriteFaults::Path& p) {
        return std::any_of(left.begin(), left.end(), [&](const std::string& end) { return p.name.ends_with(end); });
    });
    return all;
}

// Leaving the collection by a menu entry, or by the close box when `entry`
// is null: the header written as the window holds it.
inline WriteFaults::Path leaving(const std::string& kind, const std::string& name,
                                 std::function<ByteVector(std::vector<int>)> file, std::function<QWidget*()> window,
                                 const char* entry)
{
    return {kind + (entry ? " " + std::string(entry) : std::string(" close box")),
            [=](WriteFaults& t) { t.openCollection(name, file({})); },
            nothingAsked,
            [=](WriteFaults& t) {
                if (entry)
                    t.triggerIn(window(), entry);
                else
                    window()->close();
            },
            {}};
}

// A name given in the New Collection dialog: the new file's header.
inline WriteFaults::Path newCollection(const std::string& kind, int option)
{
    return {kind + " New Collection",
            [](WriteFaults&) {
                Forms::get().launcher().show();
                Forms::get().showNewCollection(true);
            },
            nothingAsked,
            [option](WriteFaults& t) {
                frmNewCollection& d = Forms::get().newCollection();
                d.optZOV[static_cast<std::size_t>(option)]->click();
                t.typeIn(&d, "txtColName", QStringLiteral("Fresh"));
                t.clickIn(&d, "cmdNew");
            },
            {}};
}

} // namespace test
