// One strategic bombing raid of the Allies on the German factories in the
// game of New (Poland), with 99 bomber points, no plane on guard and the
// ROCKETS and AA-Radar levels at the given level (the ceiling of both is
// what the raid at the highest levels takes): points x ROCKETS attacks, each
// scoring up to 15 x AA-Radar / 100 hits, each hit one round of damage.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/program_folder.h"
#include "economy/bomber.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "model/unit_list.h"
#include "sequence/game_road.h"
#include "tests/tools/headless.h"
#include "model/dice.h"

namespace {

void BM_BombingRaid(benchmark::State& state) {
    const int level = int(state.range(0));
    const int allies = general_data::allied_side, axis = general_data::axis_side;
    long long hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!start_game(general_data::exe_dir() + general_data::default_scenario())) std::abort();
        dice::seed(3);
        nations.set_alliance(GERMANY, AXIS);
        for (unit& u : units) u.set_used(false);  // no plane on guard
        bombers.add_bomber_points(allies, bomber_state::point_limit);
        bombers.set_target_type(allies, BOMB_FACTORIES);
        bombers.set_target_owner(allies, GERMANY);
        game_data.add_rockets(allies, level - game_data.rockets_level(allies));
        game_data.add_aa_radar(axis, level - game_data.aa_radar_level(axis));
        state.ResumeTiming();
        const std::optional<bomber_raid> raid = bombers.strategic_bombing(allies);
        if (raid) hits = raid->hits;
        benchmark::DoNotOptimize(raid);
    }
    state.counters["hits"] = double(hits);
}
BENCHMARK(BM_BombingRaid)->Arg(9)->Arg(99)->Arg(999)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    headless::start(false);
    bench::temporary_program_folder();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    close_game();
    return 0;
}
