// The computer's movement pass on the small map: a free unit walks toward
// the nearest enemy hex, a corps on a base stays, an assault-only pass moves
// only units that reach an enemy unit with their APs, and with no enemy in
// range a unit in Africa walks toward its target hex.
#include "ai/ai_movement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/ai/ai_fixture.h"

namespace {

using ai_test::AiWorld;

class MovementPass : public AiWorld {};

TEST_F(MovementPass, AFreeUnitWalksTowardTheNearestEnemyHex) {
    unit& u = unit_at(1, ARMY, GERMANY, 10, 10);
    control(BRITAIN, 16, 0, map_columns - 1, map_rows - 1);
    EXPECT_GE(ai_move_units_by_type(GERMANY, false, false), 1);
    EXPECT_EQ((hex_pos{u.x(), u.y()}), (hex_pos{14, 10}));
    EXPECT_EQ(u.aps(), 0);
}

// The trace-and-move steps toward Britain's hexes (columns 16 on): a unit
// takes a step whose trace costs 1, and stops only when a step of 1 AP
// is followed by another trace of 1. From (16,10) the first British
// neighbour in direction order is (16,9).
TEST_F(MovementPass, AUnitStopsWhenAOneApStepIsFollowedByAnotherTraceOfOne) {
    struct step_case {
        const char* name;
        int x, aps;
        hex_pos end;
        int aps_after;
    };
    const step_case cases[] = {
        {"next to the enemy: one step of 1, then a trace of 1", 15, 2, {16, 10}, 1},
        {"a step of 2, then one of 1, then a trace of 1", 14, 4, {16, 9}, 1},
    };
    for (const step_case& c : cases) {
        SCOPED_TRACE(c.name);
        units.clear();
        control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
        control(BRITAIN, 16, 0, map_columns - 1, map_rows - 1);
        unit& u = unit_at(1, ARMY, GERMANY, c.x, 10, 10.0, c.aps);
        ai_move_units_by_type(GERMANY, false, false);
        EXPECT_EQ((hex_pos{u.x(), u.y()}), c.end);
        EXPECT_EQ(u.aps(), c.aps_after);
    }
}

// A step of 1 AP followed by a trace of 2 goes on: British hexes at
// (16,10) and (18,10) only.
TEST_F(MovementPass, AOneApStepFollowedByATraceOfTwoGoesOn) {
    control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
    control(BRITAIN, 16, 10, 16, 10);
    control(BRITAIN, 18, 10, 18, 10);
    unit& u = unit_at(1, ARMY, GERMANY, 15, 10, 10.0, 4);
    ai_move_units_by_type(GERMANY, false, false);
    EXPECT_EQ((hex_pos{u.x(), u.y()}), (hex_pos{18, 10}));
    EXPECT_EQ(u.aps(), 1);
}

// The pass by type moves armies before corps: of the two equally near the
// one British hex, the army takes it.
TEST_F(MovementPass, ThePassByTypeMovesArmiesBeforeCorps) {
    control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
    control(BRITAIN, 16, 10, 16, 10);
    unit& corps = unit_at(1, CORPS, GERMANY, 14, 9);
    unit& army = unit_at(2, ARMY, GERMANY, 14, 11);
    ai_move_units_by_type(GERMANY, false, true);
    EXPECT_EQ((hex_pos{army.x(), army.y()}), (hex_pos{16, 10}));
    EXPECT_NE((hex_pos{corps.x(), corps.y()}), (hex_pos{16, 10}));
}

// A unit on a fort with an enemy unit able to reach it stays there; an
// engineer and a unit with no enemy near walk on toward Britain's hexes.
TEST_F(MovementPass, AUnitOnAFortStaysWhileOneEnemyUnitCanReachIt) {
    struct fort_case {
        const char* name;
        int type;
        bool enemy_near;
        bool moves;
    };
    const fort_case cases[] = {
        {"an army, one enemy near", ARMY, true, false},
        {"an army, no enemy near", ARMY, false, true},
        {"an engineer, one enemy near", ENGINEER, true, true},
    };
    for (const fort_case& c : cases) {
        SCOPED_TRACE(c.name);
        units.clear();
        control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
        control(BRITAIN, 16, 0, map_columns - 1, map_rows - 1);
        hex_grid.set_fort(10, 10, true);
        unit& u = unit_at(1, c.type, GERMANY, 10, 10);
        if (c.enemy_near) {
            hex_grid.set_controller(13, 10, BRITAIN);
            unit_at(2, ARMY, BRITAIN, 13, 10);
        }
        ai_move_units_by_type(GERMANY, false, false);
        EXPECT_EQ(u.x() != 10 || u.y() != 10, c.moves);
    }
    hex_grid.set_fort(10, 10, false);
}

// A unit on a hex Britain owns in the British Isles stays while no Axis land
// unit stands in Britain; one Axis unit there sets it moving.
TEST_F(MovementPass, BritainsHomeUnitsMoveOnlyOnceTheAxisHasLandedInBritain) {
    options.set_allied_computer(true);
    game_data.set_side(ALLIED);
    for (int axis_units : {0, 1}) {
        SCOPED_TRACE(axis_units);
        units.clear();
        control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
        for (int x = 0; x <= 9; ++x)
            for (int y = 10; y <= 17; ++y) {
                hex_grid.set_owner(x, y, BRITAIN);
                hex_grid.set_controller(x, y, BRITAIN);
            }
        unit& u = unit_at(1, ARMY, BRITAIN, 6, 12);
        ASSERT_TRUE(u.is_on_british_home_hex());
        if (axis_units > 0) unit_at(2, CORPS, GERMANY, 2, 16);
        ASSERT_EQ(units.count_land_units_in_britain(AXIS), axis_units);
        ai_move_units_by_type(BRITAIN, false, false);
        EXPECT_EQ(u.x() != 6 || u.y() != 12, axis_units > 0);
    }
    game_data.set_side(AXIS);
    options.set_allied_computer(false);
}

TEST_F(MovementPass, ACorpsOnAThreatenedBaseStays) {
    base& b = one_base(10, 10);
    b.set_priority(5);
    unit& u = unit_at(1, CORPS, GERMANY, 10, 10);
    control(BRITAIN, 16, 0, map_columns - 1, map_rows - 1);
    EXPECT_EQ(ai_move_units_by_type(GERMANY, false, true), 0);
    EXPECT_EQ((hex_pos{u.x(), u.y()}), (hex_pos{10, 10}));
}

TEST_F(MovementPass, NothingMovesForAPowerTheComputerDoesNotPlay) {
    options.set_axis_computer(false);
    unit& u = unit_at(1, ARMY, GERMANY, 10, 10);
    control(BRITAIN, 16, 0, map_columns - 1, map_rows - 1);
    EXPECT_EQ(ai_move_units_by_type(GERMANY, false, false), 0);
    EXPECT_EQ(u.x(), 10);
}

struct assault_case {
    const char* name;
    int aps;
    hex_pos enemy;
    bool moves;
};

// The enemy unit stands on a British hex three steps away.
TEST_F(MovementPass, AssaultOnlyMovesUnitsThatReachAnEnemyUnit) {
    const assault_case cases[] = {
        {"2 APs, enemy 3 steps away", 2, {13, 10}, false},
        {"4 APs, enemy 3 steps away", 4, {13, 10}, true},
    };
    for (const assault_case& c : cases) {
        units.clear();
        control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
        unit& u = unit_at(1, ARMY, GERMANY, 10, 10, 10.0, c.aps);
        hex_grid.set_controller(c.enemy.x, c.enemy.y, BRITAIN);
        unit_at(2, ARMY, BRITAIN, c.enemy.x, c.enemy.y);
        ai_move_units_by_type(GERMANY, true, false);
        EXPECT_EQ(u.x() != 10, c.moves) << c.name;
    }
}

TEST_F(MovementPass, WithNoEnemyInRangeAUnitInAfricaWalksTowardItsTarget) {
    unit& u = unit_at(1, ARMY, GERMANY, 32, 40);
    EXPECT_EQ(ai_move_units_by_type(GERMANY, false, false), 0);  // a fallback walk is no counted move
    EXPECT_GT(u.y(), 40);
    const std::vector<std::string> lines = log_lines(ai_log);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("AFRICA:Moving U1 toward ", 0), 0u) << lines[0];
}

// With no enemy hex within reach, a unit low on supply walks toward its
// nearest base: below 4, not at 4.
TEST_F(MovementPass, WithNoEnemyInRangeAUnitBelowSupply4WalksTowardItsNearestBase) {
    one_base(16, 10, "Depot");
    for (const auto& [supply, walks] : {std::pair{3, true}, std::pair{4, false}}) {
        SCOPED_TRACE(supply);
        units.clear();
        ASSERT_TRUE(ai_log.open_new(ai_log_name));
        unit& u = unit_at(1, ARMY, GERMANY, 10, 10);
        u.set_supply(supply);
        EXPECT_EQ(ai_move_units_by_type(GERMANY, false, false), 0);  // a fallback walk is no counted move
        EXPECT_EQ(u.x() > 10, walks);
        const std::vector<std::string> lines = log_lines(ai_log);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "BASE:Moving U1 toward Depot. "), walks ? 1 : 0);
    }
}

// The last step of the pass: a unit with 3 APs or more next to an enemy
// steps into the first empty hex around it that an enemy touches too, when
// the step (one AP more from one zone of control into another) leaves it an
// AP. The enemy stands east of (10,10); (10,9) and (10,11) touch it.
TEST_F(MovementPass, AUnitNextToTheEnemyStepsAroundItWhenTheStepLeavesItAnAp) {
    constexpr int clear = 1, forest = 2;  // costing 1 and 2
    struct surround_case {
        const char* name;
        int aps, terrain;
        hex_pos to;
        int aps_after;
        bool first_taken = false;  // a German unit on (10,9)
    };
    const surround_case cases[] = {
        {"3 APs, into clear for 2", 3, clear, {10, 9}, 1},
        {"3 APs, into forest for 3", 3, forest, {10, 10}, 3},
        {"4 APs, into forest for 3", 4, forest, {10, 9}, 1},
        {"2 APs", 2, clear, {10, 10}, 2},
        {"the first hex taken: the next one", 3, clear, {10, 11}, 1, true},
    };
    for (const surround_case& c : cases) {
        SCOPED_TRACE(c.name);
        units.clear();
        repaint({{10, 9, c.terrain, 0}, {10, 11, c.terrain, 0}});
        hex_grid.set_controller(11, 10, BRITAIN);
        unit& u = unit_at(1, ARMY, GERMANY, 10, 10, 10.0, c.aps);
        unit_at(2, ARMY, BRITAIN, 11, 10);
        if (c.first_taken) unit_at(3, CORPS, GERMANY, 10, 9, 10.0, 0);
        ai_attempt_surround(u, AXIS);
        EXPECT_EQ((hex_pos{u.x(), u.y()}), c.to);
        EXPECT_EQ(u.aps(), c.aps_after);
    }
}

// The GONE status the border test gives a unit for a moment is its own
// status again afterwards.
TEST_F(MovementPass, TheBorderTestGivesTheUnitItsStatusBack) {
    unit& u = unit_at(1, ARMY, GERMANY, 23, 12);
    nations.set_alliance(RUSSIA, NEUTRAL);
    // No strength is required on the border: the unit is free without it.
    EXPECT_TRUE(ai_free_from_ggr(u));
    EXPECT_EQ(u.status(), ON_MAP);
}

}  // namespace
