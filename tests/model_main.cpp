// The test programs of the rules, with no window system: the model alone and
// the layers above it up to the turn sequence. The messages go to the headless
// message window. The model's parts call each other directly, so there are no
// links to install; the turn sequence's tests run the game without windows,
// with the hooks between the rules installed as the headless game has them.
#include <gtest/gtest.h>

#include "model/general_data.h"
#include "tests/model/game_files.h"
#ifdef VARNHOLT_RULE_HOOKS
#include "sequence/wiring.h"
#endif

// The sanitizers' settings, also when a test program is run by hand
// (gtest_discover_tests passes only the first variable of a list to CTest).
extern "C" const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=0"; }
extern "C" const char* __lsan_default_options() {
    return "suppressions=" VARNHOLT_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0";
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    general_data::set_clock_seed(test_files::fixed_clock_seed);
#ifdef VARNHOLT_RULE_HOOKS
    install_rule_hooks();
    test_files::install_links() = install_rule_hooks;
#endif
    return RUN_ALL_TESTS();
}
