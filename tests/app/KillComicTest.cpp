// SPDX-License-Identifier: GPL-3.0-or-later
#include "KillActions.h"
#include "kinds/comics/Comic.h"
#include "kinds/comics/ComicExport.h"
#include "kinds/comics/ComicList.h"
#include "kinds/comics/ComicRecord.h"
#include "kinds/comics/ComicSortKeys.h"

using namespace zov;
using test::ByteVector;
using test::KillCase;
using test::KilledAtEveryChange;
using test::PowerCutAtEveryCall;
namespace act = test::actions;

namespace {

// Supplies the write paths of the comic kind to the two kill suites. The cases start from three
// comics, with or without a deleted one, or from no file, and differ in the action run on it.
// Export and list cases leave the collection as it is, so they name an output file for the test to
// compare instead.
constexpr std::size_t L = ComicRecord::length;

// Append and Reuse run the same action; only the list passed here differs, empty for the one and
// {2} for the other.
act::Action comics(std::vector<int> deleted)
{
    return act::collectionOf(test::comicFile(test::comicSet(3, deleted)));
}

std::vector<KillCase> cases()
{
    // Deleting is an ordinary update that writes this record over item 2, with no header beside
    // it.
    const ComicRecord gone = comics::deletedRecord();
    const ByteVector fresh = test::Comic::written("New").bytes;
    const Header header{3, 1, "1.0.0   "};
    return {
        {"Append", L, comics({}), act::add(L, header, comics::isDeleted, false, fresh), ""},
        {"Reuse", L, comics({2}), act::add(L, header, comics::isDeleted, false, fresh), ""},
        {"Update", L, comics({}), act::update(L, 2, std::nullopt, fresh), ""},
        {"FarItemAndHeader", L, comics({}), act::farItem(L, header, fresh), ""},
        {"Delete", L, comics({}), act::update(L, 2, std::nullopt, ByteVector(gone.bytes.begin(), gone.bytes.end())),
         ""},
        {"Header", L, comics({}), act::header(L, Header{3, 1, "2.0.0   "}), "", true},
        {"MissingFileCreated", L, act::nothing, act::create(L, comics::revision), ""},
        {"Sort", L, comics({2}),
         act::sort(
             [](const std::string& p) {
                 return comics::sortJob(p, {true, false, false});
             },
             header),
         ""},
        {"Export", L, act::withOldExport(comics({2})), act::exportTo(comics::exportKind(), 3), "out.csv"},
        {"ListFile", L, comics({2}), act::listTo(comics::listKind(), 3), "list.txt"},
    };
}

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Comics, KilledAtEveryChange, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Comics, PowerCutAtEveryCall, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
