// The start-up installs every hook between the layers; the only empty ones
// are those that parts of the game still to be built fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "model/hooks.h"
#include "play/startup.h"
#include "play/turns.h"
#include "tests/model/game_files.h"

namespace {

// The hooks that the parts of the game still to be built fill; this list
// shrinks as they land.
const std::set<std::string> filled_later = {
    // the information panel
    "counters.minimap_mark", "counters.show_hex_info", "counters.show_unit_info", "road.draw_minimap",
    "road.panel_setup",
    "road.refresh_unit_strips", "road.update_panel", "turn.update_research_buttons", "turn.update_title_and_purses",
    "units.refresh_unit_strips",
    // the option dialogs
    "menu.open_balance_dialog", "menu.open_debug_dialog", "menu.open_handicap_dialog", "menu.open_settings_dialog",
    // the convoy window
    "turn.convoy_window",
};

// The hooks that are empty and should not be.
std::vector<std::string> missing_hooks() {
    std::vector<std::string> missing;
    for (const std::string& name : unset_hooks())
        if (!filled_later.count(name)) missing.push_back(name);
    return missing;
}

TEST(StartUp, InstallsEveryHookButThoseOfPartsToCome) {
    EXPECT_EQ(missing_hooks(), std::vector<std::string>{});
}

// A hook the start-up should have set and did not is named.
TEST(StartUp, AHookLeftEmptyIsNamed) {
    turn_phase_hooks().finish_unit_action = nullptr;
    EXPECT_EQ(missing_hooks(), std::vector<std::string>{"turn.finish_unit_action"});
    install_hooks();
    EXPECT_EQ(missing_hooks(), std::vector<std::string>{});
}

// Every name on the list belongs to a hook that exists, so that the list
// shrinks as the parts land instead of keeping names of hooks long set.
TEST(StartUp, EveryHookFilledLaterExistsAndIsEmpty) {
    std::set<std::string> unset;
    for (const std::string& name : unset_hooks()) unset.insert(name);
    for (const std::string& name : filled_later) EXPECT_TRUE(unset.count(name)) << name;
}

}  // namespace
