/*
 * Gives a fuzz target its own temporary folder and feeds it raw bytes through files there. start()
 * must run first, since the other functions build their paths from the folder name it stores. Each
 * input then goes through fresh_input(), which also replaces the global game state, while
 * check_accepts() only asks the file check and resets nothing.
 */
#include "tests/fuzz/fuzz_game.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ai/ai_player.h"
#include "economy/bomber.h"
#include "economy/politics.h"
#include "economy/research.h"
#include "model/game_options.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/messages.h"
#include "model/politics_flags.h"
#include "model/supply.h"
#include "sequence/game_road.h"
#include "tests/tools/headless.h"
#include "warfare/combat.h"
#include "model/program_files.h"

namespace fuzz_game {
namespace {

std::string program_folder;

}  // namespace

void start() {
    headless::start(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "varnholt-fuzz-XXXXXX").string();
    // mkdtemp writes the unique name over the six X's, so it needs a writable buffer; null means
    // no folder was made.
    const char* made = mkdtemp(tmpl.data());
    if (!made) std::abort();
    program_folder = std::string(made) + "/";
    program_files::set_exe_dir(program_folder);
    // A fuzz run needs no save on the disk for good: no sync after each.
    set_save_sync([](int) { return 0; });
    // Registered after program_folder was constructed, so it runs before that string is destroyed.
    // The error code keeps a failed removal from throwing during exit.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(program_folder, ignored);
    });
}

const std::string& folder() { return program_folder; }

std::string fresh_input(const std::uint8_t* data, std::size_t size) {
    const std::string in = program_folder + "in.vhx";
    {
        // The inner scope closes the stream, so the bytes are flushed before the path is handed
        // on.
        std::ofstream file(in, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The close road empties the lists; what a section that is not a list
    // holds would stay for the next file that lacks the section.
    options.reset();
    game_data = general_data();
    hex_grid = hex_map();
    supply_net = supply_data();
    current_combat = combat();
    research = research_state();
    bombers = bomber_state();
    politics = politic_state();
    politics_flags = politics_flag_record();
    computer_player = ai_player();
    return in;
}

bool check_accepts(const std::uint8_t* data, std::size_t size) {
    // A separate name leaves the current "in.vhx" untouched.
    const std::string path = program_folder + "mutant.vhx";
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string reason;
    return check_game_file(path, reason);
}

void forget_messages() {
    messages().clear_lines();
    headless_message_window().shown.clear();
}

}  // namespace fuzz_game
