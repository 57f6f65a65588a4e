// gamefile-roundtrip [--folder DIR] IN OUT: loads IN through the game's load
// road and saves OUT through its save road, headless; DIR is the program
// folder for the run (its runtime/ takes the logs; default: the folder of the
// program). Exit 0 when IN was loaded and OUT written; otherwise 1 with a
// one-line reason. What the Load command shows
// (every line of the message window, with its title: the check's notes under
// "Load Game") goes to standard error.
#include <cstdio>
#include <string>
#include <vector>

#include "model/program_files.h"
#include "sequence/game_road.h"
#include "tests/tools/headless.h"

#ifdef VARNHOLT_LSAN_SUPPRESSIONS
extern "C" const char* __lsan_default_options() {
    return "suppressions=" VARNHOLT_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
#endif

int main(int argc, char** argv) {
    headless::start(true);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "--folder" && !args[1].empty()) {
        program_files::set_exe_dir(args[1] + (args[1].back() == '/' ? "" : "/"));
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: gamefile-roundtrip [--folder DIR] IN OUT\n");
        return 2;
    }
    const std::string in = args[0], out = args[1];
    // The Load command's road, which shows what it shows.
    std::vector<std::string> shown;
    std::string reason;
    if (!headless::load_as_the_load_command(in, shown, reason)) {
        std::fprintf(stderr, "gamefile-roundtrip: %s\n", reason.c_str());
        return 1;
    }
    if (!save_to_file(out)) {
        std::fprintf(stderr, "gamefile-roundtrip: %s\n", headless::last_message().c_str());
        return 1;
    }
    close_game();
    return 0;
}
