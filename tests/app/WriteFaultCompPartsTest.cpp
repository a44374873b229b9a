// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteFaults.h"
#include "kinds/compparts/Part.h"
#include "kinds/compparts/frmCompParts.h"

using namespace zov;
using test::ByteVector;
using test::WriteFaults;
using Op = zov::sys::Op;

namespace {

// Runs the computer parts window through each way it writes to disk and has every fault tried on
// each path. A path names its setup, the dialogs to expect and the action, and the small helpers
// below supply those pieces. The last test handles a failed delete by hand, because it checks
// which collection stays open.
const std::string name = "Parts.CKP";

// The list of deleted items is ignored because this kind has no delete; the parameter is there to
// fit the shared helpers.
ByteVector partsFile(std::vector<int>)
{
    return test::partsFile(test::parts(3));
}

QWidget* parts()
{
    return &Forms::get().compParts();
}

void openParts(WriteFaults& t)
{
    t.openCollection(name, partsFile({}));
}

void clearData(WriteFaults& t)
{
    // This just queues the expected dialogs in the order they appear, the question before the
    // report. The click that raises them is made later by the action.
    t.ui().expectMessage(QStringLiteral("Do you really want to clear the data?"),
                         QStringLiteral("Clear Displayed Data"), ui::Answer::Ok, ui::Buttons::OkCancel);
    t.ui().expectMessage(QStringLiteral("Data Cleared."), QStringLiteral("Clear Displayed Data"));
}

void write(WriteFaults& t)
{
    t.typeIn(parts(), "txtName", QStringLiteral("Typed"));
    t.clickIn(parts(), "cmdWrite");
}

// This window has its own Write (the header goes with every item), no
// delete, sort or export, and New writes nothing until the first Write.
TEST_F(WriteFaults, CompPartsWindow)
{
    const std::vector<WriteFaults::Path> paths = {
        {"parts update", openParts, test::nothingAsked, write, {}},
        {"parts append",
         openParts,
         clearData,
         [](WriteFaults& t) {
             // Clearing first turns the Write that follows into an append; without it, the first
             // path's update of the shown item would be repeated.
             t.clickIn(parts(), "cmdClear");
             write(t);
         },
         {}},
        {"parts append to a missing file",
         [](WriteFaults& t) { t.openCollection(name, {}); },
         test::nothingAsked,
         write,
         {}},
        {"parts New, then Write",
         openParts,
         [](WriteFaults& t) {
             t.ui().expectInput(QStringLiteral("Enter new filename"), QStringLiteral("ZOV - Computer Parts"),
                                QStringLiteral("Fresh"), QString());
         },
         [](WriteFaults& t) {
             // New takes the file name queued above, and the Write after it is what puts the first
             // item on disk.
             t.triggerIn(parts(), "NewFile");
             write(t);
         },
         {}},
        test::leaving("parts", name, partsFile, parts, "ExitCollect"),
        test::leaving("parts", name, partsFile, parts, nullptr),
        {"parts list file", openParts,
         [](WriteFaults& t) {
             t.ui().expectPrintDialog(2 | 32);
             t.ui().expectSave(QStringLiteral("Print to FileName"), QString::fromStdString(t.file("list.txt")));
         },
         [](WriteFaults& t) { t.triggerIn(parts(), "PrintList"); }, test::listWritten()},
        test::newCollection("parts", 9),
    };
    for (const WriteFaults::Path& p : paths)
        runEveryFault(p);
    RecordProperty("cases", cases);
}

// New over a collection the user gives up: should the old file not go, it
// stays whole, the user is told why, and the window keeps the collection it had.
TEST_F(WriteFaults, CompPartsNewOverACollectionThatCannotBeDeleted)
{
    fresh();
    test::writeFile(file("Spares.CKP"), partsFile({}));
    openParts(*this);
    // The snapshot is taken once both collections are in place, so any difference afterwards comes
    // from New.
    const Snapshot before = snapshot();
    ui().expectInput(QStringLiteral("Enter new filename"), QStringLiteral("ZOV - Computer Parts"),
                     QStringLiteral("Spares"), QString());
    ui().expectQuestion(QStringLiteral("Overwrite Existing Collection?"), QStringLiteral("ZOV - File Manager"),
                        ui::Answer::Yes);
    const QString reason = QString::fromStdString(test::faultReason(test::Fault::Denied));
    const QString spares = QString::fromStdString(file("Spares.CKP"));
    ui().expectMessageWhere([=](const QString& text) { return text.contains(reason) && text.contains(spares); },
                            QStringLiteral("a message naming Spares.CKP and the reason"));
    // The fault is set up last, so the first removal it counts is the one New makes of Spares.CKP.
    test::FileFaults faulty;
    faulty.failAt(Op::Remove, 1, test::Fault::Denied);
    triggerIn(parts(), "NewFile");
    EXPECT_TRUE(faulty.fired());
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(shared().currentPath, file(name));
}

} // namespace
