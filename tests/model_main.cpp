// The model's test programs: the model alone, with no window system. The
// messages go to the headless message window; the links between the parts
// of the model are installed as the start-up installs them.
#include <gtest/gtest.h>

#include "model/bases.h"
#include "tests/model/game_files.h"

// The sanitizers' settings, also when a test program is run by hand
// (gtest_discover_tests passes only the first variable of a list to CTest).
extern "C" const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=0"; }
extern "C" const char* __lsan_default_options() {
    return "suppressions=" VARNHOLT_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0";
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    test_files::install_links() = install_model_links;
    install_model_links();
    return RUN_ALL_TESTS();
}
