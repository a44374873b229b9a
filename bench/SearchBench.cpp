// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions.h"
#include "kinds/music/MusicRecord.h"
#include "kinds/music/MusicSearch.h"

namespace {

// Sets up two runs over the shared music collection, a search for an artist meant to match nothing
// and an addition meant to find no reusable slot, and leaves their running and timing to the
// common helpers.
void SearchFindsNothing(benchmark::State& state)
{
    zov::search::MusicCriteria criteria;
    criteria.artist = "No Such Artist";
    bench::searchFindingNothing(state, bench::musicCollection(), zov::search::musicPredicate(criteria));
}
BENCHMARK(SearchFindsNothing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void AddItemNoFreeSlot(benchmark::State& state)
{
    zov::MusicRecord added;
    zov::setText(added.span(), zov::music::Artist, "New artist");
    bench::addWithoutFreeSlot(state, bench::musicCollection(), zov::music::isReusableSlot, added.span(), true);
}
BENCHMARK(AddItemNoFreeSlot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
