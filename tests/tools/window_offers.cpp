// window-offers: what the windows offer for a saved game in a program that has
// just started. Starts the game's windows as the program does (offscreen),
// loads the save through the Load road in the program folder given, and
// prints every offer (tests/play/fresh_offers.h) as a line "key<TAB>text".
// The tests that play a game on compare their own offers with these: a state
// the played program kept cannot stand on this side too.
//
// usage: window-offers PROGRAM_FOLDER SAVE [views]
// PROGRAM_FOLDER holds bmp/ (the game's pictures); runtime/ is made there.
// With "views" the long-lived windows' views of the game follow
// (tests/play/window_views.h).
// Exit 0 with the offers; 2 for a wrong call, 3 when the save did not load,
// 4 when a window asked what nobody answers.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "model/general_data.h"
#include "play/Popup.h"
#include "play/startup.h"
#include "sequence/game_road.h"
#include "tests/play/fresh_offers.h"
#include "tests/play/window_views.h"
#include "tests/sanitizer_options.h"
#include "ui/application.h"
#include "ui/testing.h"
#include "model/program_files.h"

int main(int argc, char** argv) {
    const bool views = argc == 4 && std::string(argv[3]) == "views";
    if (argc != 3 && !views) {
        std::fprintf(stderr, "usage: window-offers PROGRAM_FOLDER SAVE [views]\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qt_argc = 1;
    ui::init_application(qt_argc, argv);
    ui::test::set_test_mode(true);
    ui::test::use_virtual_clock(true);
    ui::test::set_failure_hook([](const std::string& why) {
        std::fprintf(stderr, "window-offers: %s\n", why.c_str());
        std::exit(4);
    });
    start_program();
    std::string folder = argv[1];
    if (folder.empty() || folder.back() != '/') folder += '/';
    program_files::set_exe_dir(folder);
    // A message the load says is closed, as the player would.
    ui::test::set_modal_handler([](ui::test::ModalRun&) {});
    Form1->show_form();
    for (int i = 0; i < 3; ++i) ui::process_messages();
    if (!load_saved_game(argv[2])) {
        std::fprintf(stderr, "window-offers: %s did not load\n", argv[2]);
        return 3;
    }
    for (int i = 0; i < 3; ++i) ui::process_messages();
    play_test::offers offers = play_test::window_offers();
    if (views) offers.merge(play_test::window_view_offers());
    const std::string lines = play_test::offer_lines(offers);
    std::fwrite(lines.data(), 1, lines.size(), stdout);
    std::fflush(stdout);
    close_game();
    // The windows go with the process: ending it here spares their teardown.
    std::_Exit(0);
}
