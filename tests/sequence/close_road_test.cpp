// The close road resets what no section of the game file holds: a game
// started or loaded after a game played begins from the state a program
// started anew has.
#include <gtest/gtest.h>

#include <string>

#include "ai/ai_player.h"
#include "economy/research.h"
#include "model/general_data.h"
#include "model/unit.h"
#include "sequence/game_road.h"
#include "tests/sequence/road_fixture.h"

using namespace road_test;

namespace {

class CloseRoad : public HeadlessRoadTest {};

bool any_roll() {
    for (int s = 0; s < research_state::sides; ++s)
        for (int a = research_state::first_area; a <= research_state::last_area; ++a)
            if (research.last_roll(s, a) != 0) return true;
    return false;
}

// A research phase rolled and a computer placement pass ended in the game
// played; the next game read, by New or by a load of its save, keeps none of
// it.
TEST_F(CloseRoad, TheNextGameKeepsNoRollAndNoPlacementTypeOfTheGamePlayed) {
    const int fresh_type = ai_player().placing_type();
    for (const bool load : {false, true}) {
        ASSERT_TRUE(start_game(scenario()));
        const std::string saved = dir.file("save.vhx");
        ASSERT_TRUE(save_to_file(saved));
        for (int a = research_state::first_area; a <= research_state::last_area; ++a)
            research.add_bulbs(1, AXIS_RESEARCH, a, false);
        research.research_phase(general_data::axis_side);
        ASSERT_TRUE(any_roll());
        // What a finished pass leaves.
        computer_player.set_placing_type(NOUNIT);
        ASSERT_NE(computer_player.placing_type(), fresh_type);
        ASSERT_TRUE(load ? load_saved_game(saved) : start_game(scenario()));
        EXPECT_FALSE(any_roll()) << (load ? "load" : "new");
        EXPECT_EQ(computer_player.placing_type(), fresh_type) << (load ? "load" : "new");
    }
}

}  // namespace
