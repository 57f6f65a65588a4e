// Every test program of the windows runs headless: offscreen windows, a
// virtual clock, and a modal run that nobody answers fails the test instead
// of waiting. The game's tests start the game as the program does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "tests/sanitizer_options.h"
#include "ui/application.h"
#include "ui/testing.h"
#ifdef VARNHOLT_START_GAME
#include "play/startup.h"
#include "tests/model/game_files.h"
#include "model/dice.h"
#endif

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    ui::init_application(argc, argv);
    ui::test::set_test_mode(true);
    ui::test::use_virtual_clock(true);
    ui::test::set_failure_hook([](const std::string& why) {
        ADD_FAILURE() << why;
        throw std::logic_error(why);
    });
#ifdef VARNHOLT_START_GAME
    // The game's windows and hooks, as the program starts them.
    start_program();
    dice::set_clock_seed(test_files::fixed_clock_seed);
    test_files::install_links() = install_hooks;
    // A watch on the message window answers its modal runs, and those of any
    // other window, as a Close click would.
    test_files::answer_message_window() = [](bool on) {
        ui::test::clear_modal_log();
        if (on)
            ui::test::set_modal_handler([](ui::test::ModalRun&) {});
        else
            ui::test::clear_modal_handler();
    };
#endif
    return RUN_ALL_TESTS();
}
