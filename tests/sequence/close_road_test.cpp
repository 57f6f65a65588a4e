// The close road resets what no section of the game file holds: a game
// started or loaded after a game played begins from the state a program
// started anew has.
#include <gtest/gtest.h>

#include <set>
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

namespace {

// Every state the list names stands in the code as the row says, as the
// fault tables' rows must: a row whose member is renamed or gone fails here
// until the row follows.
TEST(StatesBeyondTheFile, EveryRowNamesCodeThatStands) {
    std::set<std::string> states;
    for (const state_beyond_the_file& row : states_beyond_the_file()) {
        SCOPED_TRACE(row.state);
        EXPECT_TRUE(states.insert(row.state).second) << "a row twice";
        EXPECT_NE(std::string(row.kept_true_by), "");
        ASSERT_FALSE(row.held_in.empty()) << "the row names no code";
        for (const std::string where : row.held_in) {
            const std::size_t colon = where.find(": ");
            ASSERT_NE(colon, std::string::npos) << where;
            const std::string text = read_file(VARNHOLT_SOURCE_DIR "/" + where.substr(0, colon));
            EXPECT_FALSE(text.empty()) << where << ": no such file";
            EXPECT_NE(text.find(where.substr(colon + 2)), std::string::npos) << where << ": no such text";
        }
    }
}

}  // namespace
