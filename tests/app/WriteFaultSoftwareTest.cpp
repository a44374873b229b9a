// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteFaults.h"
#include "kinds/software/Package.h"
#include "kinds/software/frmSoftware.h"
#include "kinds/software/frmSoftwareSort.h"

using namespace zov;
using test::ByteVector;
using test::WriteFaults;

namespace {

// Runs the software window through the common write paths and a few of its own, with the fixture
// failing the file operations one by one. Creating a missing file is tested through the first
// Write Data instead of the opening of the window, and leaving the collection is covered as well
// because it writes the header.
const std::string name = "Games.SKX";

ByteVector softwareFile(std::vector<int> deleted)
{
    return test::softwareFile(test::packages(3, deleted));
}

QWidget* software()
{
    return &Forms::get().software();
}

TEST_F(WriteFaults, SoftwareWindow)
{
    // A missing file is created by the first Write Data, not by the load.
    std::vector<WriteFaults::Path> paths =
        test::without(test::commonPaths(
                          "software", name, softwareFile, software, "cmdUpdate", "cmdClear", "txtSftWare(0)", {},
                          [] { return static_cast<QWidget*>(&Forms::get().softwareSort()); }, "cmbBeginSort"),
                      {"a missing file created"});
    paths.push_back({"software append to a missing file",
                     [](WriteFaults& t) { t.openCollection(name, {}); },
                     test::nothingAsked,
                     [](WriteFaults& t) {
                         t.typeIn(software(), "txtSftWare(0)", QStringLiteral("Typed"));
                         t.clickIn(software(), "cmdUpdate");
                     },
                     {}});
    paths.push_back(test::leaving("software", name, softwareFile, software, "ExitCollection"));
    // The null entry selects the window's close box instead of a menu entry.
    paths.push_back(test::leaving("software", name, softwareFile, software, nullptr));
    // The number picks the optZOV button that is clicked in the New Collection dialog; the music
    // test uses 0 and the video test 1.
    paths.push_back(test::newCollection("software", 3));
    for (const WriteFaults::Path& p : paths)
        runEveryFault(p);
    RecordProperty("cases", cases);
}

} // namespace
