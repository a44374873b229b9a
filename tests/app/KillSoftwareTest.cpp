// SPDX-License-Identifier: GPL-3.0-or-later
#include "KillActions.h"
#include "kinds/software/Package.h"
#include "kinds/software/SoftwareExport.h"
#include "kinds/software/SoftwareList.h"
#include "kinds/software/SoftwareRecord.h"
#include "kinds/software/SoftwareSortKeys.h"

using namespace zov;
using test::ByteVector;
using test::KillCase;
using test::KilledAtEveryChange;
using test::PowerCutAtEveryCall;
namespace act = test::actions;

namespace {

// Supplies the write paths of the software kind to the two kill suites. Adding goes through the
// kind's own software::addItem, while the other cases use the shared actions. The cases start from
// three packages, with or without a deleted one, or from no file, and the test compares the
// collection and any named output file after each stop.
constexpr std::size_t L = SoftwareRecord::length;

act::Action software(std::vector<int> deleted)
{
    return act::collectionOf(test::softwareFile(test::packages(3, deleted)));
}

// One action serves Append, AppendToAMissingFile and Reuse; what it meets depends on the
// preparation alone. It takes a stamp rather than a finished header.
act::Action add(const std::string& stamp)
{
    return [stamp](const std::string& f) {
        // The header, item number and flag are made anew in each run, so no run sees values left
        // by another.
        Header h;
        int item = 0;
        bool appended = false;
        EXPECT_TRUE(software::addItem(f + "/C", test::Package::written("New").bytes, stamp, h, item, appended));
    };
}

// Header and NewCollection build their headers with software::headerToWrite, from a count of 3 for
// the prepared file and 0 where there is none yet.
std::vector<KillCase> cases()
{
    // The Delete case writes these bytes over item 2.
    const SoftwareRecord gone = software::deletedRecord();
    const Header header{3, 1, "1.0.0   "};
    return {
        {"Append", L, software({}), add("1.0.0 "), ""},
        {"AppendToAMissingFile", L, act::nothing, add("1.0.0 "), ""},
        {"Reuse", L, software({2}), add("1.0.0 "), ""},
        {"Update", L, software({}), act::update(L, 2, std::nullopt, test::Package::written("New").bytes), ""},
        {"FarItemAndHeader", L, software({}), act::farItem(L, header, test::Package::written("New").bytes), ""},
        {"Delete", L, software({}), act::update(L, 2, std::nullopt, ByteVector(gone.bytes.begin(), gone.bytes.end())),
         ""},
        {"Header", L, software({}), act::header(L, software::headerToWrite(3, "2.0.0 ")), "", true},
        {"NewCollection", L, act::nothing, act::header(L, software::headerToWrite(0, "1.0.0 ")), ""},
        {"Sort", L, software({2}),
         act::sort(
             [](const std::string& p) {
                 return software::sortJob(p, {true, false, false, false});
             },
             header),
         ""},
        {"Export", L, act::withOldExport(software({2})), act::exportTo(software::exportKind(), 3), "out.csv"},
        {"ListFile", L, software({2}), act::listTo(software::listKind(), 3), "list.txt"},
    };
}

// Case names end up in the test names, so two cases in this table must not share one.
INSTANTIATE_TEST_SUITE_P(Software, KilledAtEveryChange, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Software, PowerCutAtEveryCall, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
