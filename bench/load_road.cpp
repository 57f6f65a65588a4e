// The load road on the 1939 scenario, headless: a later start of Poland.sce
// in the same program (close the running game, every section reader, the game
// shown), as "New (Poland)" runs it a second time; and the Load of a saved
// game of 1944 with its log copy, wall time and CPU, the copy into the game
// log included.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// The Load of a save of Jul/Aug 1944 (106 KB) with a log copy of the size a
// game's log reaches by then (some 700 KB): the check, the close, every
// reader, the log copy into the game log and its reopening. Wall time too:
// what the disk adds to a Load is the player's wait.
std::string save_1944;

void BM_LoadOfThe1944Save(benchmark::State& state) {
    for (auto _ : state)
        if (!load_saved_game(save_1944)) std::abort();
}
BENCHMARK(BM_LoadOfThe1944Save)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void put_the_1944_save(const std::string& folder) {
    namespace fs = std::filesystem;
    fs::create_directories(folder + "save");
    fs::create_directories(folder + "runtime");
    save_1944 = folder + "save/julaug1944-axis.vhx";
    fs::copy_file(VARNHOLT_SOURCE_DIR "/tests/fuzz/corpus/julaug1944-axis.vhx", save_1944,
                  fs::copy_options::overwrite_existing);
    std::ofstream log(folder + "runtime/julaug1944-axis.log", std::ios::binary);
    for (int line = 0; line < 8000; ++line)
        log << "Jul/Aug 1944 Imp1:Overrun! 3.Panzer attacked by 1st Guards Tank Army (line " << line << ").\r\n";
}

}  // namespace

int main(int argc, char** argv) {
    headless::start(false);
    bench::temporary_program_folder();
    scenario = general_data::exe_dir() + general_data::default_scenario();
    if (!start_game(scenario)) return 1;  // the first load
    put_the_1944_save(general_data::exe_dir());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    close_game();
    return 0;
}
