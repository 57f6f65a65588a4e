// The walking-distance search on the 51 x 46 map: a full search to a far
// target and a search capped by a small maximum, each from many start hexes;
// and the same questions asked of the walking distance, which answers from
// the hex steps, or from the memory of earlier searches for a target two
// steps past the maximum.
#include <benchmark/benchmark.h>

#include <vector>

#include "model/hexmap.h"

namespace {

std::vector<hex_pos> start_hexes() {
    std::vector<hex_pos> starts;
    for (int y = 0; y < map_rows; y += 5)
        for (int x = 0; x < map_columns - 1; x += 7) starts.push_back({x, y});
    return starts;
}

// From each start to the hex that mirrors it through the map's centre: the
// search walks most of the map.
void BM_WalkpathFull(benchmark::State& state) {
    const std::vector<hex_pos> starts = start_hexes();
    for (auto _ : state) {
        for (const hex_pos& s : starts) {
            int d = hex_grid.search_walkpath(s.x, s.y, 49 - s.x, 45 - s.y, 99, false);
            benchmark::DoNotOptimize(d);
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(starts.size()));
}
BENCHMARK(BM_WalkpathFull)->Unit(benchmark::kMicrosecond);

// The same targets with the maximum of a placement or rebase check (4): the
// search stops soon after the maximum.
void BM_WalkpathCapped(benchmark::State& state) {
    const int maximum = int(state.range(0));
    const std::vector<hex_pos> starts = start_hexes();
    for (auto _ : state) {
        for (const hex_pos& s : starts) {
            int d = hex_grid.search_walkpath(s.x, s.y, 49 - s.x, 45 - s.y, maximum, false);
            benchmark::DoNotOptimize(d);
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(starts.size()));
}
BENCHMARK(BM_WalkpathCapped)->Arg(4)->Arg(10)->Unit(benchmark::kMicrosecond);

// The full searches asked of the walking distance: the answers come from the
// hex steps.
void BM_WalkpathAskedAgain(benchmark::State& state) {
    const std::vector<hex_pos> starts = start_hexes();
    for (auto _ : state) {
        for (const hex_pos& s : starts) {
            int d = hex_grid.walkpath_distance(s.x, s.y, 49 - s.x, 45 - s.y, 99, false);
            benchmark::DoNotOptimize(d);
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(starts.size()));
}
BENCHMARK(BM_WalkpathAskedAgain)->Unit(benchmark::kMicrosecond);

// Targets two steps past the maximum, asked again: the answers come from the
// memory of the searches.
void BM_WalkpathPastTheMaximumAskedAgain(benchmark::State& state) {
    const std::vector<hex_pos> starts = start_hexes();
    for (auto _ : state) {
        for (const hex_pos& s : starts) {
            const int tx = s.x + 6 <= map_columns - 2 ? s.x + 6 : s.x - 6;
            int d = hex_grid.walkpath_distance(s.x, s.y, tx, s.y, 4, false);
            benchmark::DoNotOptimize(d);
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(starts.size()));
}
BENCHMARK(BM_WalkpathPastTheMaximumAskedAgain)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
