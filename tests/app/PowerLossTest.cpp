// SPDX-License-Identifier: GPL-3.0-or-later
// A power cut after any call of a write path: whatever of the unsynced
// writes and names reached the disk, the collection opens as it was before
// the action or as it is after it, and a file written beside it is missing,
// the old one or the whole new one.
#include "KillCases.h"
#include "collection/CollectionFile.h"
#include "support/PowerCut.h"

#include <set>

using namespace zov;
using test::ByteVector;

namespace {

using test::contents;
using test::FileSet;
using test::KillCase;
using test::PowerCut;
using test::PowerCutAtEveryCall;
using test::whole;

TEST_P(PowerCutAtEveryCall, OpensAsBeforeOrAfter)
{
    const KillCase& c = GetParam();
    const std::string f = folder("run");
    c.prepare(f);
    const std::string path = collection(f);
    const ByteVector before = contents(path, c.recordLength, c.stampMatters);
    const ByteVector outputBefore = c.output.empty() ? ByteVector{} : whole(f + "/" + c.output);
    PowerCut cut(f);
    c.act(f);
    cut.stop();
    const ByteVector after = contents(path, c.recordLength, c.stampMatters);
    const ByteVector outputAfter = c.output.empty() ? ByteVector{} : whole(f + "/" + c.output);
    ASSERT_GT(cut.calls(), 0);

    std::set<FileSet> seen;
    int states = 0;
    for (int k = 0; k <= cut.calls(); ++k) {
        for (const FileSet& state : cut.statesAfter(k)) {
            if (!seen.insert(state).second)
                continue;
            ++states;
            PowerCut::write(f, state);
            collection::Recovery recovery; // as the next opening does
            const Status opened = collection::recover(path, c.recordLength, recovery);
            ASSERT_TRUE(opened) << opened.message() << "\n" << cut.describe(k);
            // The journal a cut leaves is always the collection's own.
            EXPECT_TRUE(recovery.setAside.empty()) << collection::recoveryMessage(path, recovery) << "\n"
                                                   << cut.describe(k);
            const ByteVector now = contents(path, c.recordLength, c.stampMatters);
            EXPECT_TRUE(now == before || now == after)
                << "a power cut after call " << k << " of " << cut.calls() << " leaves a third state:\n"
                << cut.describe(k);
            if (!c.output.empty()) {
                const ByteVector out = whole(f + "/" + c.output);
                EXPECT_TRUE(out == outputBefore || out == outputAfter)
                    << "a power cut after call " << k << " leaves a part of " << c.output << ":\n"
                    << cut.describe(k);
            }
            if (HasFailure())
                return;
        }
    }
    RecordProperty("states", states);
}

} // namespace
