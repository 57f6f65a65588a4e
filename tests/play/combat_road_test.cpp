// The combat tables on the load road: every game begins from the start
// values, so a scenario without the Panzer battle and anti-tank barrier
// sections plays with them, whatever game ran before it.
#include <gtest/gtest.h>

#include <string>

#include "game_road_fixture.h"
#include "sequence/game_road.h"
#include "warfare/combat.h"

using namespace road_test;

namespace {

class CombatRoad : public GameRoadTest {};

TEST_F(CombatRoad, AScenarioWithoutTheChanceTablesPlaysWithTheStartValues) {
    ASSERT_TRUE(start_game(scenario()));
    EXPECT_EQ(current_combat.panzer_battle_chance(1, 1), 50);  // Poland's table
    EXPECT_EQ(current_combat.at_barrier_chance(2), 40);

    std::string text = read_file(scenario());
    for (const char* keyword : {"PANZERBATTLE\r\n", "ATBARRIER\r\n"}) {
        std::size_t at = text.find(keyword);
        ASSERT_NE(at, std::string::npos) << keyword;
        text.erase(at, std::string(keyword).size());
    }
    ASSERT_TRUE(start_game(dir.write("without.sce", text)));
    EXPECT_EQ(current_combat.panzer_battle_chance(1, 1), 23);
    EXPECT_EQ(current_combat.panzer_battle_chance(2, 2), 35);
    EXPECT_EQ(current_combat.at_barrier_chance(0), 1);
    EXPECT_EQ(current_combat.at_barrier_chance(2), 33);
    EXPECT_EQ(current_combat.combat_result(10, 7), 6);  // the other tables as the file gives them
    // The check's notes come first, in one window (its last line kept here),
    // then the readers' own words.
    EXPECT_EQ(popups.shown, (std::vector<std::string>{"Information: ATBARRIER: the file holds no such section; the "
                                                      "chances keep their start values (1, 22, 33).",
                                                      "PANZERBATTLE not found!", "ATBARRIER not found!"}));
}

}  // namespace
