// Fuzz target: any bytes as a game file through the load road, then the save
// road with what was read, then the close road. The checks are the
// sanitizers': no crash, no out-of-bounds access, no undefined behaviour, no
// leak, no hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/supply.h"
#include "model/game_options.h"
#include "model/messages.h"
#include "sequence/game_road.h"
#include "tests/tools/headless.h"

#ifdef VARNHOLT_LSAN_SUPPRESSIONS
extern "C" const char* __lsan_default_options() { return "suppressions=" VARNHOLT_LSAN_SUPPRESSIONS ":print_suppressions=0"; }
#endif

namespace {

std::string folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    headless::start(false);
    // A program folder of its own, removed at the end of the run.
    std::string tmpl = (std::filesystem::temp_directory_path() / "varnholt-fuzz-XXXXXX").string();
    const char* made = mkdtemp(tmpl.data());
    if (!made) std::abort();
    folder = std::string(made) + "/";
    general_data::set_exe_dir(folder);
    // A fuzz run needs no save on the disk for good: no sync after each.
    set_save_sync([](int) { return 0; });
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in = folder + "in.vhx", out = folder + "out.vhx";
    {
        std::ofstream file(in, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Every input starts from the state of a program just started, so that
    // an input that breaks the road breaks it again on its own.
    options.reset();
    game_data = general_data();
    hex_grid = hex_map();
    supply_net = supply_data();

    std::string reason;
    check_game_file(in, reason);
    // The readers run whatever the check says: each must survive any file.
    close_game();
    load_game_file(in);
    save_to_file(out);
    close_game();
    messages().clear_lines();
    headless_message_window().shown.clear();
    return 0;
}
