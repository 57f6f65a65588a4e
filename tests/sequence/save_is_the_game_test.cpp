// A save is the game: the saves of played games load into the state that was
// saved (a hex's controller and a base's supply state as the file has them,
// whoever stands there), and loaded and saved again they come back byte for
// byte, and so again from that save.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/bases.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "sequence/game_road.h"
#include "tests/sequence/road_fixture.h"

using namespace road_test;

namespace {

class SavedGames : public HeadlessRoadTest {};

const unit* unit_named(const std::string& name) {
    for (const unit& u : units)
        if (u.name() == name) return &u;
    return nullptr;
}

// Saves of whole computer games and of a player's games. In the first two a
// nation was conquered while an ally's unit stood on a hex it held: the hex
// stays the conquered nation's, and the base there keeps its supply state.
TEST_F(SavedGames, LoadIntoTheStateSavedAndComeBackByteForByte) {
    struct Case {
        const char* file;
        std::function<void()> as_saved;
    };
    // clang-format off
    const Case cases[] = {
        {"reload-takes-burgas.vhx", [] {
            EXPECT_EQ(hex_grid.controller(29, 27), RUMANIA);
            ASSERT_NE(bases.find_at_hex(29, 27), nullptr);
            EXPECT_EQ(bases.find_at_hex(29, 27)->supply_state(), 6);
            ASSERT_NE(unit_named("10th Armourd"), nullptr);
            EXPECT_EQ(unit_named("10th Armourd")->x(), 29);
        }},
        {"reload-takes-gyor.vhx", [] {
            EXPECT_EQ(hex_grid.controller(22, 21), ITALY);
            ASSERT_NE(bases.find_at_hex(22, 21), nullptr);
            EXPECT_EQ(bases.find_at_hex(22, 21)->supply_state(), 4);
        }},
        {"efficiency-300-one-unit.vhx", [] {
            ASSERT_NE(unit_named("SS Handschar"), nullptr);
            EXPECT_EQ(unit_named("SS Handschar")->efficiency(), 300);
        }},
        {"vichy-recruitable-one-hex-1940.vhx", [] {}},
        {"played-novdec1939-allied.vhx", [] {}},
        {"assault-off-after-new-julaug1939-axis.vhx", [] {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = VARNHOLT_SOURCE_DIR "/tests/play/data/" + std::string(c.file);
        ASSERT_TRUE(load_saved_game(path)) << popup_lines().back();
        EXPECT_EQ(popup_lines(), std::vector<std::string>{});  // the check notes nothing
        c.as_saved();
        const std::vector<std::string> saves = save_rounds(path, 2);
        EXPECT_TRUE(saves[0] == read_file(path));
        EXPECT_TRUE(saves[1] == saves[0]);
    }
}

}  // namespace
