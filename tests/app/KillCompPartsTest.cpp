// SPDX-License-Identifier: GPL-3.0-or-later
#include "KillActions.h"
#include "kinds/compparts/CompPartsList.h"
#include "kinds/compparts/CompPartsRecord.h"
#include "kinds/compparts/Part.h"

using namespace zov;
using test::ByteVector;
using test::KillCase;
using test::KilledAtEveryChange;
using test::Part;
using test::PowerCutAtEveryCall;
namespace act = test::actions;

namespace {

// Supplies the write paths of the computer parts kind to the two kill suites. The cases start from
// three parts or from a missing file; none of them deletes, reuses a slot, sorts or exports.
constexpr std::size_t L = CompPartsRecord::length;

// Actions capture their bytes by value, so the cases can share this one and write the same file
// for each run.
const act::Action parts = act::collectionOf(test::partsFile(test::parts(3)));

// This kind's Write carries the header with every item.
std::vector<KillCase> cases()
{
    const ByteVector fresh = Part::written("New").bytes;
    // The count is 3 to match the prepared file; cases that start without a file pass a header
    // with count 0 instead.
    const Header header{3, 1, "1.0.0   "};
    return {
        {"Append", L, parts, act::add(L, header, nullptr, false, fresh), ""},
        {"AppendToAMissingFile", L, act::nothing, act::add(L, Header{0, 1, "1.0.0   "}, nullptr, false, fresh), ""},
        {"Update", L, parts, act::update(L, 2, Header{3, 1, "2.0.0   "}, fresh), ""},
        {"FarItemAndHeader", L, parts, act::farItem(L, header, fresh), ""},
        {"Header", L, parts, act::header(L, Header{3, 1, "2.0.0   "}), "", true},
        {"NewCollection", L, act::nothing, act::header(L, Header{0, 1, "1.0.0   "}), ""},
        {"ListFile", L, parts, act::listTo(compparts::listKind({}), 3), "list.txt"},
    };
}

// Both suites call cases() for themselves, so a case added to the table runs in each.
INSTANTIATE_TEST_SUITE_P(CompParts, KilledAtEveryChange, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(CompParts, PowerCutAtEveryCall, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
