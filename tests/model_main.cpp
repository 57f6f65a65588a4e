// The test programs of the rules, with no window system: the model alone and
// the layers above it up to the turn sequence. The messages go to the headless
// message window. The model's parts call each other directly, so there are no
// links to install; the turn sequence's tests run the game without windows,
// with the hooks between the rules installed as the headless game has them.
#include <gtest/gtest.h>

#include "model/general_data.h"
#include "tests/model/game_files.h"
#include "tests/sanitizer_options.h"
#ifdef VARNHOLT_RULE_HOOKS
#include "sequence/wiring.h"
#include "model/dice.h"
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    dice::set_clock_seed(test_files::fixed_clock_seed);
#ifdef VARNHOLT_RULE_HOOKS
    install_rule_hooks();
    test_files::install_links() = install_rule_hooks;
#endif
    return RUN_ALL_TESTS();
}
