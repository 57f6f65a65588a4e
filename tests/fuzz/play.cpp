// Fuzz target: any bytes as a saved game through the game's Load road; a file
// the check accepts is then played on, headless, as far as the start of the
// impulse of the side to move and that side's computer impulse (the computer
// plays both sides), then saved and closed. One impulse at most, so that no
// input takes long; the dice start from the same seed for every input, so
// that an input that breaks the rules breaks them again on its own. Besides
// the sanitizers' checks, a loop of the computer stopped by its cap is a
// fault: the target aborts with the cap's line, and libFuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ai/ai_loops.h"
#include "model/game_options.h"
#include "model/general_data.h"
#include "model/log_file.h"
#include "sequence/game_road.h"
#include "sequence/turns.h"
#include "tests/fuzz/fuzz_game.h"
#include "tests/fuzz/number_mutator.h"
// The sanitizers' settings of the test programs: a report with its stack.
#include "tests/sanitizer_options.h"
#include "model/dice.h"

namespace {

constexpr std::uint32_t dice_seed = 55;
std::uint32_t fixed_seed() { return dice_seed; }

// How many inputs ran, and how many of them the check accepted and the
// computer played on: the share of the run that reached the rules.
long inputs = 0, played = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_game::start();
    // The readers reseed the dice from the clock: the same number instead.
    dice::set_clock_seed(fixed_seed);
    // At the end, the counts on standard error and, for the fuzz script,
    // added as a line "<played> <inputs>" to the file FUZZ_PLAY_STATS names
    // (the fork mode's jobs keep no output of their own).
    std::atexit([] {
        if (inputs == 0) return;
        std::fprintf(stderr, "fuzz_play: %ld of %ld inputs loaded and played\n", played, inputs);
        if (const char* stats = std::getenv("FUZZ_PLAY_STATS"))
            if (std::FILE* file = std::fopen(stats, "a")) {
                std::fprintf(file, "%ld %ld\n", played, inputs);
                std::fclose(file);
            }
    });
    return 0;
}

// A mutant is made again from the input, up to `mutant_tries` times, until
// the check accepts it: the run plays instead of testing the check, whose
// refusals are the load road target's. Half of the mutations change one
// number of the file, for the rules must live with every number the check
// lets through; the others are libFuzzer's own. (What the check runs here
// adds no coverage: libFuzzer counts only the input's own run.)
constexpr int mutant_tries = 8;

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t max_size,
                                               unsigned int seed) {
    const std::vector<std::uint8_t> input(data, data + size);
    std::minstd_rand dice(seed);
    std::size_t mutant = size;
    for (int attempt = 0; attempt < mutant_tries; ++attempt) {
        if (attempt > 0) std::memcpy(data, input.data(), input.size());
        mutant = dice() % 2 ? fuzz_game::mutate_one_number(data, size, max_size, unsigned(dice())) : 0;
        if (mutant == 0) mutant = LLVMFuzzerMutate(data, size, max_size);
        if (fuzz_game::check_accepts(data, mutant)) break;
    }
    return mutant;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in = fuzz_game::fresh_input(data, size), out = fuzz_game::folder() + "out.vhx";
    ++inputs;
    // The Load command's road: the check first, and nothing read when it
    // refuses.
    if (load_saved_game(in)) {
        ++played;
        dice::seed(dice_seed);
        options.set_axis_computer(true);
        options.set_allied_computer(true);
        options.set_russia_computer(true);
        const int caps_before = tripped_loop_caps();
        start_of_impulse();
        if (tripped_loop_caps() != caps_before) {
            std::fprintf(stderr, "fuzz_play: a loop cap tripped: %s\n", last_tripped_loop().c_str());
            std::abort();
        }
        save_to_file(out);
    }
    close_game();
    ai_log.close();
    fuzz_game::forget_messages();
    return 0;
}
