// The movement phases of one computer impulse on the scenario: the base
// priorities, the defenders' swaps, the open bases and the four movement
// passes of the side to move, both sides played by the computer. Each run
// starts from the scenario as loaded.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "ai/ai_player.h"
#include "bench/program_folder.h"
#include "model/game_options.h"
#include "model/general_data.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "sequence/game_road.h"
#include "sequence/wiring.h"

namespace {

void load_scenario() {
    if (!start_game(general_data::exe_dir() + general_data::default_scenario())) std::abort();
    options.set_axis_computer(true);
    options.set_allied_computer(true);
    options.set_russia_computer(true);
    options.set_comp_move_delay(0);
}

using positions = std::vector<std::pair<int, int>>;

positions unit_positions() {
    positions p;
    for (const unit& u : units) p.emplace_back(u.x(), u.y());
    return p;
}

// The units that stand elsewhere than before (the list keeps its order).
int units_moved(const positions& before) {
    const positions after = unit_positions();
    int moved = 0;
    for (std::size_t i = 0; i < after.size() && i < before.size(); ++i) moved += after[i] != before[i];
    return moved;
}

void movement_phases(int side) {
    ai_player& ai = computer_player;
    ai.set_base_priorities(side);
    ai.swap_defenders(side);
    ai.take_empty_bases(side);
    ai.move_units(side, false, true, true);
    ai.move_units(side, false, true, false);
    ai.move_units(side, false, false, false);
    ai.move_units(side, true, false, false);
}

void BM_ComputerMovementPhases(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    int moved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        load_scenario();
        game_data.set_side(side);
        const positions before = unit_positions();
        state.ResumeTiming();
        movement_phases(side);
        state.PauseTiming();
        moved = units_moved(before);
        state.ResumeTiming();
    }
    state.counters["units_moved"] = moved;
}
BENCHMARK(BM_ComputerMovementPhases)
    ->Arg(general_data::axis_side)
    ->Arg(general_data::allied_side)
    ->ArgNames({"side"})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    install_rule_hooks();
    bench::temporary_program_folder();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    close_game();
    return 0;
}
