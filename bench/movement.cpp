// The computer's step choice over a long walk across Russia on the
// scenario's map: every step runs a walking search from the unit's hex and
// one from each neighbour it may enter.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "model/game_options.h"
#include "model/gamefile.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "warfare/movement.h"

namespace {

constexpr hex_pos start{49, 14};
constexpr hex_pos target{30, 14};

// The map with Russia at war and played by the computer.
void build_world() {
    const std::string map = std::string(VARNHOLT_SOURCE_DIR) + "/tests/model/data/poland_map.sce";
    if (!hex_grid.read_map(map)) std::abort();
    for (int n = NATION_COUNT - 1; n >= 0; --n) {
        nation* r = new nation;
        r->id = static_cast<unsigned char>(n);
        r->alliance = static_cast<unsigned char>(n == RUSSIA ? ALLIED : NEUTRAL);
        r->name = gamefile::format("N%i", n);
        nations.push(r);
    }
    options.set_russia_computer(true);
}

// One walk from the start to the target, a step at a time, never back onto
// the hex just left; the number of steps it took.
int walk() {
    int x = start.x, y = start.y, previous_x = -1, previous_y = -1, steps = 0;
    while (!(x == target.x && y == target.y) && steps < 100) {
        const int from_x = x, from_y = y;
        if (!best_next_step(x, y, target.x, target.y, 99, RUSSIA, false, previous_x, previous_y, true, false)) break;
        previous_x = from_x;
        previous_y = from_y;
        ++steps;
    }
    return x == target.x && y == target.y ? steps : -1;
}

void BM_ComputerWalk(benchmark::State& state) {
    build_world();
    const int steps = walk();
    if (steps < 19) std::abort();  // the walk must reach the target
    for (auto _ : state) benchmark::DoNotOptimize(walk());
    state.SetItemsProcessed(state.iterations() * steps);
    state.counters["steps"] = steps;
}
BENCHMARK(BM_ComputerWalk)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
