// One whole computer impulse on a game of 1941: the end-of-impulse checks and
// the next impulse with every phase of the computer, both sides played by the
// computer and the configured pauses off. The game of 1941 is made once, by
// the computer playing Poland.sce from a fixed seed until the first impulse
// of 1941, and saved; each run starts from that save.
//
// A game keeps its heap from impulse to impulse (a whole game faults in some
// forty pages an impulse). Here the save is loaded before every timed
// impulse, and the load's check frees much memory at the top of the heap,
// which the allocator would hand back to the system for the timed impulse to
// fault in again. So the allocator is told to keep freed memory, and big
// blocks come from the heap as they do in a game whose allocator has seen
// them; the counter "page_faults" shows what an impulse still faults in.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "bench/program_folder.h"
#include "model/game_options.h"
#include "model/general_data.h"
#include "model/messages.h"
#include "sequence/game_road.h"
#include "sequence/turns.h"
#include "tests/tools/headless.h"
#include "model/dice.h"

namespace {

constexpr int year_1941 = 2;  // years count from 1939
std::string save_1941;

void all_computer() {
    options.set_axis_computer(true);
    options.set_allied_computer(true);
    options.set_russia_computer(true);
    options.set_comp_move_delay(0);
}

// Lets the headless message window forget what it showed.
void forget_showings() { headless_message_window().shown.clear(); }

void make_save_of_1941() {
    if (!start_game(general_data::exe_dir() + general_data::default_scenario())) std::abort();
    dice::seed(1);
    all_computer();
    for (int impulses = 0; game_data.year() < year_1941; ++impulses) {
        if (impulses > 400 || !end_of_impulse_checks() || end_one_impulse()) {
            std::fprintf(stderr, "computer_impulse: the game did not reach 1941\n");
            std::abort();
        }
        forget_showings();
    }
    save_1941 = save_folder() + "bench1941.vhx";
    if (!save_to_file(save_1941)) std::abort();
}

long page_faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

void BM_ComputerImpulse1941(benchmark::State& state) {
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!load_saved_game(save_1941)) std::abort();
        dice::seed(2);
        all_computer();
        forget_showings();
        const long before = page_faults();
        state.ResumeTiming();
        if (!end_of_impulse_checks()) std::abort();
        benchmark::DoNotOptimize(end_one_impulse());
        state.PauseTiming();
        faults += page_faults() - before;
        state.ResumeTiming();
    }
    state.counters["page_faults"] = benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ComputerImpulse1941)->Iterations(5)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    headless::start(false);
    bench::temporary_program_folder();
    make_save_of_1941();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    close_game();
    return 0;
}
