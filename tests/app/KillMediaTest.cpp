// SPDX-License-Identifier: GPL-3.0-or-later
#include "KillActions.h"
#include "kinds/mediafiles/MediaFile.h"
#include "kinds/mediafiles/MediaFileExport.h"
#include "kinds/mediafiles/MediaFileList.h"
#include "kinds/mediafiles/MediaFileLoad.h"
#include "kinds/mediafiles/MediaFileRecord.h"
#include "kinds/mediafiles/MediaFileSortKeys.h"

#include <fstream>

using namespace zov;
using test::ByteVector;
using test::KillCase;
using test::KilledAtEveryChange;
using test::MediaFile;
using test::PowerCutAtEveryCall;
namespace act = test::actions;
namespace mf = zov::mediafiles;

namespace {

// Supplies the write paths of the media file kind to the two kill suites. Besides the shared
// actions it has a load, which reads a folder of sound files into the collection and so needs that
// folder prepared next to it. The cases start from three songs, with or without a deleted one, or
// from no file.
constexpr std::size_t L = MediaFileRecord::length;

// An empty list leaves all three songs in place; {2} gives the Reuse, Load, Sort, Export and
// ListFile cases a deleted entry to deal with.
act::Action songs(std::vector<int> deleted)
{
    return act::collectionOf(test::mediaFile(test::songs(3, deleted)));
}

// A folder of wave files beside the collection: one of them it lists already.
act::Action withFolder(act::Action prepare)
{
    // Wraps another preparation, so the same folder serves a load into an existing collection and,
    // with act::nothing, into a missing one.
    return [=](const std::string& f) {
        prepare(f);
        std::filesystem::create_directory(f + "/sounds");
        // Two of the names are new wave files, one repeats a song and one has another extension,
        // so the load has entries to tell apart.
        for (const char* name : {"Song 1.WAV", "New.WAV", "Other.WAV", "notes.txt"})
            std::ofstream(f + "/sounds/" + name).put('x');
    };
}

void load(const std::string& f)
{
    mf::LoadOutcome outcome;
    EXPECT_TRUE(mf::loadFolder(f + "/C", {f + "/sounds"}, mf::subKind(1), "1.0.0 ", {}, outcome));
    // At least one item must be added, or the case would pass on a load that found nothing new.
    EXPECT_GT(outcome.added, 0);
}

// The four file kinds share these paths; the wave collection stands for them.
std::vector<KillCase> cases()
{
    const MediaFileRecord gone = mf::deletedRecord();
    const ByteVector fresh = MediaFile::written("New.WAV", "/music").bytes;
    const Header header{3, 1, "1.0.0   "};
    // Differs from header in the stamp alone. The cases using it leave stampMatters off, so a stop
    // that leaves the new item under the old stamp still compares equal to the finished state.
    const Header stamped{3, 1, "2.0.0   "};
    return {
        {"Append", L, songs({}), act::add(L, header, mf::isReusableSlot, true, fresh), ""},
        {"FarItemAndHeader", L, songs({}), act::farItem(L, header, fresh), ""},
        {"AppendToAMissingFile", L, act::nothing,
         act::add(L, Header{0, 1, "1.0.0   "}, mf::isReusableSlot, true, fresh), ""},
        {"Reuse", L, songs({2}), act::add(L, stamped, mf::isReusableSlot, true, fresh), ""},
        {"Update", L, songs({}), act::update(L, 2, stamped, fresh), ""},
        {"Delete", L, songs({}), act::update(L, 2, stamped, ByteVector(gone.bytes.begin(), gone.bytes.end())), ""},
        {"Load", L, withFolder(songs({2})), load, ""},
        {"LoadIntoAMissingFile", L, withFolder(act::nothing), load, ""},
        {"Sort", L, songs({2}), act::sort([](const std::string& p) { return mf::sortJob(p); }, header), ""},
        {"Export", L, act::withOldExport(songs({2})), act::exportTo(mf::exportKind(), 3), "out.csv"},
        {"ListFile", L, songs({2}), act::listTo(mf::listKind(mf::subKind(1)), 3), "list.txt"},
    };
}

INSTANTIATE_TEST_SUITE_P(MediaFiles, KilledAtEveryChange, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(MediaFiles, PowerCutAtEveryCall, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
