// Fuzz target: any bytes as a game file through the load road, then the save
// road with what was read, then the close road. The checks are the
// sanitizers': no crash, no out-of-bounds access, no undefined behaviour, no
// leak, no hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sequence/game_road.h"
#include "tests/fuzz/fuzz_game.h"
// The sanitizers' settings of the test programs: a report with its stack.
#include "tests/sanitizer_options.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_game::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in = fuzz_game::fresh_input(data, size), out = fuzz_game::folder() + "out.vhx";
    std::string reason;
    check_game_file(in, reason);
    // The readers run whatever the check says: each must survive any file.
    close_game();
    load_game_file(in);
    save_to_file(out);
    close_game();
    fuzz_game::forget_messages();
    return 0;
}
