// The load road on the 1939 scenario, headless: a later start of Poland.sce
// in the same program (close the running game, every section reader, the game
// shown), as "New (Poland)" runs it a second time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/program_folder.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "sequence/game_road.h"
#include "tests/tools/headless.h"

namespace {

std::string scenario;

void BM_LaterLoadOfTheScenario(benchmark::State& state) {
    for (auto _ : state)
        if (!start_game(scenario)) std::abort();
}
BENCHMARK(BM_LaterLoadOfTheScenario)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The check before a load alone, on the file held as the load road holds it.
void BM_CheckOfTheScenario(benchmark::State& state) {
    for (auto _ : state) {
        gamefile::HeldFile hold(scenario);
        if (check_game_file(scenario).refused()) std::abort();
    }
}
BENCHMARK(BM_CheckOfTheScenario)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The section readers alone, on the file held as the load road holds it,
// each time over a closed game (the close is not measured): what the check
// before a load is held against.
void BM_ReadersOfTheScenario(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        close_game();
        state.ResumeTiming();
        gamefile::HeldFile hold(scenario);
        for (const road_section& row : road_sections())
            if (row.read && !row.keywords.empty()) row.read(scenario);
    }
}
BENCHMARK(BM_ReadersOfTheScenario)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    headless::start(false);
    bench::temporary_program_folder();
    scenario = general_data::exe_dir() + general_data::default_scenario();
    if (!start_game(scenario)) return 1;  // the first load
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    close_game();
    return 0;
}
