// gamefile-roundtrip IN OUT: loads IN through the game's load road and saves
// OUT through its save road, headless. Exit 0 when IN was loaded and OUT
// written; otherwise 1 with a one-line reason. What the Load command shows
// (the check's notes, then the message window's lines) goes to standard
// error.
#include <cstdio>
#include <string>

#include "model/general_data.h"
#include "model/file_check.h"
#include "model/gamefile.h"
#include "sequence/game_road.h"
#include "tests/tools/headless.h"

#ifdef VARNHOLT_LSAN_SUPPRESSIONS
extern "C" const char* __lsan_default_options() {
    return "suppressions=" VARNHOLT_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
#endif

int main(int argc, char** argv) {
    headless::start(true);
    if (argc != 3) {
        std::fprintf(stderr, "usage: gamefile-roundtrip IN OUT\n");
        return 2;
    }
    const std::string in = argv[1], out = argv[2];
    // What the Load command shows: the check's refusal, or its notes and
    // then what the readers show.
    gamefile::HeldFile hold(in);
    const file_findings found = check_game_file(in);
    if (found.refused()) {
        std::fprintf(stderr, "gamefile-roundtrip: %s\n", found.refusal.c_str());
        return 1;
    }
    for (const std::string& note : found.notes) std::fprintf(stderr, "Load Game: %s\n", note.c_str());
    close_game();
    load_game_file(in);
    if (!save_to_file(out)) {
        std::fprintf(stderr, "gamefile-roundtrip: %s\n", headless::last_message().c_str());
        return 1;
    }
    close_game();
    return 0;
}
