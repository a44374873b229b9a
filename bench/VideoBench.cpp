// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions.h"
#include "kinds/video/VideoExport.h"
#include "kinds/video/VideoList.h"
#include "kinds/video/VideoRecord.h"
#include "kinds/video/VideoSearch.h"
#include "kinds/video/VideoSortKeys.h"

namespace {

namespace v = zov::video;

// Tapes with varied labels, publishers, prices, dates and up to ten movies,
// a deleted tape now and then, and no label "No such tape" (22 MB).
const bench::Collection& videoCollection()
{
    // Each record is filled by the callback from its number and the values `next` yields. The
    // calls are separate statements, so the order of the draws is fixed and the fields do not
    // depend on how a compiler orders arguments.
    return bench::collection("Bench.VKX", zov::VideoRecord::length, v::revision,
                             [](int n, zov::Bytes rec, const std::function<std::uint32_t()>& next) {
                                 // Every 97th tape holds the deleted marker in its label and no
                                 // other field set here, and uses up no drawn values.
                                 if (n % 97 == 0) {
                                     zov::setText(rec, v::LabelText, v::deletedMarker);
                                     return;
                                 }
                                 // At most 20000 different labels, "Tape 0" to "Tape 19999", so
                                 // several tapes can share one, but none reads "No such tape".
                                 zov::setText(rec, v::LabelText, "Tape " + std::to_string(next() % 20000));
                                 zov::setInteger(rec, v::Commercial, static_cast<std::int16_t>(next() % 2));
                                 // From 0 to 10 movies. The tape's number is part of each title,
                                 // as in "Movie 1 on tape 5", so titles differ between tapes even
                                 // where the labels are the same.
                                 const int movies = static_cast<int>(next() % 11);
                                 for (int i = 0; i < movies; ++i)
                                     zov::setText(rec, v::movie(i),
                                                  "Movie " + std::to_string(i + 1) + " on tape " + std::to_string(n));
                                 zov::setText(rec, v::Publisher, "Studio " + std::to_string(next() % 300));
                                 zov::setInteger(rec, v::MediaType, static_cast<std::int16_t>(next() % 8));
                                 // Prices are passed as 64-bit integers from 0 to 499999, unlike
                                 // the software prices, which are 16-bit and stay below 1000.
                                 zov::setCurrency(rec, v::PurchasePrice, static_cast<std::int64_t>(next() % 500000));
                                 zov::setCurrency(rec, v::CurrentPrice, static_cast<std::int64_t>(next() % 500000));
                                 // Gives whole numbers from 29221 to 37220, stored as a double
                                 // without a fraction.
                                 zov::setDouble(rec, v::AquisitionDate, 29221.0 + next() % 8000);
                                 zov::setText(rec, v::Notes, "Notes");
                             });
}

void VideoSortAllKeys(benchmark::State& state)
{
    // The job has to name the file that the helper hands over, so it is made for each path and not
    // once for the collection.
    bench::sortCollection(state, videoCollection(), [](const std::string& path) {
        return v::sortJob(path, {true, true, true, true});
    });
}
BENCHMARK(VideoSortAllKeys)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void VideoSearchFindsNothing(benchmark::State& state)
{
    zov::search::VideoCriteria criteria;
    criteria.labelText = "No such tape";
    // The result of videoPredicate is dereferenced at once, so the criteria set here must be ones
    // that yield a predicate.
    bench::searchFindingNothing(state, videoCollection(), *zov::search::videoPredicate(criteria, v::DateStyle{}));
}
BENCHMARK(VideoSearchFindsNothing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A search by date formats every item's date as the window shows it.
void VideoSearchByDateFindsNothing(benchmark::State& state)
{
    zov::search::VideoCriteria criteria;
    // The date is given as text and is the one criterion set, so the comparison rests on the
    // formatted dates alone and not on the labels.
    criteria.aquireDate = "1/1/1900";
    bench::searchFindingNothing(state, videoCollection(), *zov::search::videoPredicate(criteria, v::DateStyle{}));
}
BENCHMARK(VideoSearchByDateFindsNothing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void VideoAddNoFreeSlot(benchmark::State& state)
{
    zov::VideoRecord added;
    zov::setText(added.span(), v::LabelText, "New tape");
    // isDeleted is the test that tells the helper which slots an addition could reuse.
    bench::addWithoutFreeSlot(state, videoCollection(), v::isDeleted, added.span(), false);
}
BENCHMARK(VideoAddNoFreeSlot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void VideoListToFile(benchmark::State& state)
{
    // Uses the same default DateStyle as the searches above, so that dates are formatted alike in
    // both.
    bench::listFile(state, videoCollection(), v::listKind(v::DateStyle{}));
}
BENCHMARK(VideoListToFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void VideoExport(benchmark::State& state)
{
    bench::exportAll(state, videoCollection(), v::exportKind());
}
BENCHMARK(VideoExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// zovaria-tool's exports for other programs: a header row and UTF-8, and JSON Lines.
void VideoToolExportCsvHeader(benchmark::State& state)
{
    // Goes through the tool's export, where VideoExport above uses the video kind's own export
    // description.
    bench::exportWithTool(state, videoCollection(), "csv-header");
}
BENCHMARK(VideoToolExportCsvHeader)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void VideoToolExportJson(benchmark::State& state)
{
    bench::exportWithTool(state, videoCollection(), "json");
}
BENCHMARK(VideoToolExportJson)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
