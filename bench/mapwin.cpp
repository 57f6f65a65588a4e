// The map window on the 1939 scenario: the full composition of the picture
// (`TMapForm::redraw_map`, background read afresh or kept) and the redraw of
// one hex, with the map window shown as after "New (Poland)".
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/program_folder.h"
#include "model/game_options.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "sequence/game_road.h"
#include "play/MainForm.h"
#include "play/startup.h"
#include "play/Map.h"
#include "ui/application.h"

namespace {

void BM_FullComposition(benchmark::State& state) {
    TMapForm& map = map_window();
    const bool keep_background = state.range(0) != 0;
    for (auto _ : state) {
        map.redraw_map(keep_background);
        ui::process_messages();
    }
    state.SetItemsProcessed(state.iterations() * map_columns * map_rows);
}
BENCHMARK(BM_FullComposition)->Arg(0)->Arg(1)->ArgNames({"keep_background"})->Unit(benchmark::kMillisecond);

// The composition over the picture when it changed since the last one, as a
// change of the "Show Hex Grid" option makes it: the grid on and off in turn,
// so that the picture for the strategic map is written each time.
void BM_FullCompositionOfAChangedPicture(benchmark::State& state) {
    TMapForm& map = map_window();
    const bool grid = options.show_hex_grid() != 0;
    for (auto _ : state) {
        options.set_show_hex_grid(options.show_hex_grid() ? 0 : 1);
        map.redraw_map(false);
        ui::process_messages();
    }
    options.set_show_hex_grid(grid ? 1 : 0);
    map.redraw_map(false);
}
BENCHMARK(BM_FullCompositionOfAChangedPicture)->Unit(benchmark::kMillisecond);

// Warsaw's neighbourhood: a land hex with rivers and borders near by.
void BM_RedrawOneHex(benchmark::State& state) {
    TMapForm& map = map_window();
    int i = 0;
    for (auto _ : state) {
        map.redraw_hex(27 + i % 3, 15 + i % 2);
        ++i;
    }
    ui::process_messages();
}
BENCHMARK(BM_RedrawOneHex)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ui::init_application(argc, argv);
    start_program();
    bench::temporary_program_folder();
    if (!start_game(general_data::exe_dir() + general_data::default_scenario())) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    close_game();
    return 0;
}
