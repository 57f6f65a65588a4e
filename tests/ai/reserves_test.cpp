// The computer's reserve and operational moves and its engineers on the
// small map: the reserve pass's candidates and the moves burned after the
// army groups, an operational move toward a far enemy, an engineer that
// builds a fort on the first valid site, and the ways of bringing a unit
// to a hex that must not move what cannot be moved.
#include "ai/ai_reserves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ai/ai_measures.h"
#include "model/gamefile.h"
#include "tests/ai/ai_fixture.h"

namespace {

using ai_test::AiWorld;

class Reserves : public AiWorld {
protected:
    void SetUp() override {
        AiWorld::SetUp();
        game_data.set_impulse(1);
        // A German base keeps the hexes around in supply and gives the
        // reserve its partition.
        one_base(4, 20, "Home");
        nation_of(GERMANY, AXIS).adjective = "German";
        nation_of(BRITAIN, ALLIED).adjective = "British";
    }
    static unit& enemy_at(int id, int type, hex_pos at, int aps = 4) {
        hex_grid.set_controller(at.x, at.y, BRITAIN);
        return unit_at(id, type, BRITAIN, at.x, at.y, 10.0, aps);
    }
};

struct candidate_case {
    const char* name;
    std::function<unit&(Reserves&)> make;
    bool in_reserve;
};

// One unit at a time faces the army-group pass of Germany.
TEST_F(Reserves, TheArmyGroupPassTakesOnlyFreeComputerArmyGroupsOfThePowerFarFromTheEnemy) {
    const candidate_case cases[] = {
        {"a free army group", [](Reserves&) -> unit& { return unit_at(1, ARMY_GROUP, GERMANY, 10, 20); }, true},
        {"an army of another type", [](Reserves&) -> unit& { return unit_at(1, ARMY, GERMANY, 10, 20); }, false},
        {"an army group with an enemy 6 hexes away",
         [](Reserves&) -> unit& {
             enemy_at(9, ARMY, {16, 20});
             return unit_at(1, ARMY_GROUP, GERMANY, 10, 20);
         },
         false},
        {"an army group with an enemy 7 hexes away",
         [](Reserves&) -> unit& {
             enemy_at(9, ARMY, {17, 20});
             return unit_at(1, ARMY_GROUP, GERMANY, 10, 20);
         },
         true},
        {"an Italian army group",
         [](Reserves&) -> unit& {
             nation_of(ITALY, AXIS);
             return unit_at(1, ARMY_GROUP, ITALY, 10, 20);
         },
         false},
        {"an army group that has moved",
         [](Reserves&) -> unit& {
             unit& u = unit_at(1, ARMY_GROUP, GERMANY, 10, 20);
             u.set_used(true);
             return u;
         },
         false},
        // Finland's units wait for Russia's war.
        {"a Finnish army group, Russia at war",
         [](Reserves&) -> unit& {
             nation_of(FINLAND, AXIS);
             return unit_at(1, ARMY_GROUP, FINLAND, 10, 20);
         },
         true},
        {"a Finnish army group, Russia not at war",
         [](Reserves&) -> unit& {
             nation_of(FINLAND, AXIS);
             nation_of(RUSSIA, ALLIED_FRIENDLY);
             return unit_at(1, ARMY_GROUP, FINLAND, 10, 20);
         },
         false},
        {"a German army group, Russia not at war",
         [](Reserves&) -> unit& {
             nation_of(RUSSIA, ALLIED_FRIENDLY);
             return unit_at(1, ARMY_GROUP, GERMANY, 10, 20);
         },
         true},
    };
    for (const candidate_case& c : cases) {
        units.clear();
        nation_of(RUSSIA, ALLIED);
        control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
        general_data::reset_turn_allowances();
        unit& u = c.make(*this);
        EXPECT_FALSE(ai_reserve_pass(GERMANY, ARMY_GROUP)) << c.name;
        EXPECT_EQ(u.status() == IN_RESERVE, c.in_reserve) << c.name;
        EXPECT_EQ(general_data::reserve_moves(GERMANY), c.in_reserve ? 2 : 3) << c.name;
    }
}

// An enemy unit is in range of an army group or limited army group within 6
// hexes, of any other unit within 8.
TEST_F(Reserves, TheEnemyIsInRangeWithinSixHexesOfArmyGroupsAndEightOfOthers) {
    struct range_case {
        int type;
        int hexes_to_enemy;
        bool in_range;
    };
    const range_case cases[] = {
        {ARMY_GROUP, 6, true}, {ARMY_GROUP, 7, false}, {LIMITED_AG, 6, true}, {LIMITED_AG, 7, false},
        {ARMY, 8, true},       {ARMY, 9, false},       {AFV, 8, true},        {CORPS, 9, false},
    };
    for (const range_case& c : cases) {
        SCOPED_TRACE(testing::Message() << unit_type_name(c.type) << " " << c.hexes_to_enemy);
        units.clear();
        control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
        enemy_at(9, ARMY, {10 + c.hexes_to_enemy, 20});
        EXPECT_EQ(ai_enemy_in_range(unit_at(1, c.type, GERMANY, 10, 20)), c.in_range);
    }
}

// A corps on a base under a landing threat stays out of the reserve even
// where the base would let it go: the far north base without a German
// transport frees its defender. Another type goes.
TEST_F(Reserves, ACorpsOnABaseUnderALandingThreatStaysOutOfTheReserve) {
    struct held_case {
        int type, priority;
        bool goes;
    };
    for (const held_case& c : {held_case{CORPS, AI_AMPHIB_THREAT, false}, held_case{CORPS, 10, true},
                               held_case{CORPS, AI_NO_THREAT, true}, held_case{ARMY, AI_AMPHIB_THREAT, true}}) {
        SCOPED_TRACE(c.type * 1000 + c.priority);
        units.clear();
        bases_here.clear();
        one_base(4, 20, "Home");
        one_base(33, 4, "North").set_priority(c.priority);
        general_data::reset_turn_allowances();
        unit& u = unit_at(1, c.type, GERMANY, 33, 4);
        ASSERT_TRUE(ai_unit_free_to_move(u));
        ai_reserve_pass(GERMANY, c.type);
        EXPECT_EQ(u.status() == IN_RESERVE, c.goes);
    }
}

TEST_F(Reserves, AHumanNationsUnitsStay) {
    options.set_axis_computer(false);
    unit& u = unit_at(1, ARMY_GROUP, GERMANY, 10, 20);
    ai_reserve_moves(GERMANY);
    EXPECT_TRUE(u.is_on_map());
    EXPECT_EQ(general_data::reserve_moves(GERMANY), 3);
}

struct burn_case {
    const char* name;
    int power;
    bool army_group;
};

// After the army groups three moves are burned: with the allowance of 3
// (Italy: 1) nothing is left for the other types.
TEST_F(Reserves, ThreeMovesAreBurnedAfterTheArmyGroups) {
    const burn_case cases[] = {
        {"Germany with an army group", GERMANY, true},
        {"Germany without one", GERMANY, false},
        {"Italy with an army group", ITALY, true},
    };
    for (const burn_case& c : cases) {
        units.clear();
        nation_of(ITALY, AXIS);
        general_data::reset_turn_allowances();
        unit* group = c.army_group ? &unit_at(1, ARMY_GROUP, c.power, 10, 20) : nullptr;
        unit& army = unit_at(2, ARMY, c.power, 10, 24);
        unit& corps = unit_at(3, CORPS, c.power, 12, 24);
        ai_reserve_moves(c.power);
        if (group) {
            EXPECT_EQ(group->status(), IN_RESERVE) << c.name;
        }
        EXPECT_TRUE(army.is_on_map()) << c.name;
        EXPECT_TRUE(corps.is_on_map()) << c.name;
        EXPECT_EQ(general_data::reserve_moves(c.power), 0) << c.name;
    }
    const std::vector<std::string> lines = log_lines(ai_log);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Placing German units in reserve."), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "U1 placed in reserve."), lines.end());
}

TEST_F(Reserves, AnOperationalMoveGoesTenStepsTowardAFarEnemy) {
    one_base(20, 24, "Far");  // the reached hex's supply
    unit& army = unit_at(1, ARMY, GERMANY, 10, 20);
    unit& afv = unit_at(2, AFV, GERMANY, 10, 24);
    control(BRITAIN, 30, 0, map_columns - 1, map_rows - 1);
    enemy_at(9, ARMY, {30, 20});
    general_data::reset_impulse_allowances();
    ai_operational_moves(GERMANY);
    EXPECT_EQ((hex_pos{army.x(), army.y()}), (hex_pos{20, 20}));
    EXPECT_EQ(army.aps(), 0);
    // The first type that moved ends the pass: the armour stays.
    EXPECT_EQ((hex_pos{afv.x(), afv.y()}), (hex_pos{10, 24}));
    EXPECT_EQ(general_data::operational_moves(GERMANY), 0);
    const std::vector<std::string> lines = log_lines(ai_log);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "U1 OPS MOVE from 10/20 to hex 20/20."), lines.end());
}

// Italy keeps the operational moves its game file gives it: each unit that
// moves spends one, and the pass goes on while one is left.
TEST_F(Reserves, OperationalMovesGoOnWhileOneIsLeft) {
    nation_of(ITALY, AXIS).name = "Italy";
    one_base(20, 24, "Far");
    control(BRITAIN, 30, 0, map_columns - 1, map_rows - 1);
    for (const auto& [allowance, moved] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 2}}) {
        SCOPED_TRACE(allowance);
        units.clear();
        ASSERT_TRUE(general_data::read_ordata(
            file(gamefile::format("ORDATA\r\n 1  1  1  1  %i \r\n 3  3  3  3  1 \r\n", allowance))));
        unit& first = unit_at(1, ARMY, ITALY, 10, 20);
        unit& second = unit_at(2, ARMY, ITALY, 10, 21);
        enemy_at(9, ARMY, {30, 20});
        ai_operational_moves(ITALY);
        EXPECT_EQ((first.x() > 10 ? 1 : 0) + (second.x() > 10 ? 1 : 0), moved);
        EXPECT_EQ(general_data::operational_moves(ITALY), allowance - moved);
    }
    general_data::reset_impulse_allowances();
}

// The walk to a target hex: a unit with at least the rough distance in APs
// first clears the hex of a unit on it; one with less than half of it in
// APs does not try the walk.
TEST_F(Reserves, AWalkToATargetClearsItWithEnoughApsAndIsNotTriedBeyondTwiceThem) {
    struct target_case {
        const char* name;
        int from_x, aps;  // on row 20, the target (12,20)
        bool blocker;
        bool cleared, tried;
    };
    const target_case cases[] = {
        {"4 APs, 4 hexes: cleared", 8, 4, true, true, true},
        {"3 APs, 4 hexes: not cleared", 8, 3, true, false, true},
        {"2 APs, 4 hexes: tried", 8, 2, false, false, true},
        {"2 APs, 5 hexes: too far", 7, 2, false, false, false},
    };
    for (const target_case& c : cases) {
        SCOPED_TRACE(c.name);
        units.clear();
        ai_log.open_new(ai_log_name);
        control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
        unit& u = unit_at(1, ARMY, GERMANY, c.from_x, 20, 10.0, c.aps);
        unit* blocker = c.blocker ? &unit_at(2, CORPS, GERMANY, 12, 20) : nullptr;
        const bool moved = ai_move_to_target(u, 12, 20, GERMANY, false, "ENG:");
        const std::vector<std::string> lines = log_lines(ai_log);
        const bool too_far =
            std::find(lines.begin(), lines.end(), "ENG:Target hex too far. Attempt reserve move.") != lines.end();
        EXPECT_EQ(too_far, !c.tried);
        EXPECT_EQ(moved, c.tried);
        EXPECT_EQ(u.x() > c.from_x, c.tried);
        if (blocker) {
            EXPECT_EQ(!blocker->is_on_map() || (hex_pos{blocker->x(), blocker->y()}) != (hex_pos{12, 20}), c.cleared);
        }
    }
}

// An army makes its operational move only with the nearest enemy unit more
// than its range of 8 away. The enemy is a plane, whose hex has no zone of
// control: the move may end next to it.
TEST_F(Reserves, AnOperationalMoveNeedsTheEnemyBeyondTheRange) {
    one_base(20, 24, "Far");
    for (const auto& [enemy_x, moves] : {std::pair{18, false}, std::pair{19, true}}) {
        SCOPED_TRACE(enemy_x);
        units.clear();
        control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
        general_data::reset_impulse_allowances();
        unit& army = unit_at(1, ARMY, GERMANY, 10, 20);
        enemy_at(9, PLANE, {enemy_x, 20});
        ai_operational_moves(GERMANY);
        EXPECT_EQ(army.x() != 10, moves);
        EXPECT_EQ(general_data::operational_moves(GERMANY), moves ? 0 : 1);
    }
}

TEST_F(Reserves, NoOperationalMoveWithTheEnemyWithinRange) {
    unit& army = unit_at(1, ARMY, GERMANY, 10, 20);
    enemy_at(9, ARMY, {18, 20});
    general_data::reset_impulse_allowances();
    ai_operational_moves(GERMANY);
    EXPECT_EQ(army.x(), 10);
    EXPECT_EQ(general_data::operational_moves(GERMANY), 1);
}

// A defender the base under threat still needs makes no operational move,
// while the same army off the base goes.
TEST_F(Reserves, AnOperationalMoveLeavesNoThreatenedBaseBare) {
    one_base(20, 24, "Far");
    control(BRITAIN, 30, 0, map_columns - 1, map_rows - 1);
    const std::size_t home_and_far = bases_here.size();
    for (const bool on_base : {true, false}) {
        SCOPED_TRACE(on_base);
        units.clear();
        bases_here.resize(home_and_far);
        read_bases(bases_here);
        if (on_base) one_base(10, 20, "Held").set_priority(10);
        general_data::reset_impulse_allowances();
        unit& army = unit_at(1, ARMY, GERMANY, 10, 20);
        enemy_at(9, ARMY, {30, 20});
        ai_operational_moves(GERMANY);
        EXPECT_EQ(army.x() != 10, !on_base);
        EXPECT_EQ(general_data::operational_moves(GERMANY), on_base ? 1 : 0);
    }
}

class Engineers : public Reserves {
protected:
    // The planned German sites, in their order.
    void plan_sites(const std::vector<std::string>& sites) {
        model_test::test_map m = unit_test::fixture_map();
        m.axis_forts = sites;
        load_map(m);
    }
};

TEST_F(Engineers, AnEngineerBuildsAFortOnTheFirstValidSite) {
    plan_sites({"12 20", "14 20", "12 22"});
    hex_grid.set_fort(12, 20, true);  // built already
    enemy_at(9, ARMY, {15, 20});      // next to the second site
    unit& engineer = unit_at(1, ENGINEER, GERMANY, 10, 22);
    ai_build_fort(GERMANY);
    EXPECT_EQ((hex_pos{engineer.x(), engineer.y()}), (hex_pos{12, 22}));
    EXPECT_TRUE(engineer.is_fortifying_engineer());
    const std::vector<std::string> lines = log_lines(ai_log);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ENG:German valid Fort hex found. 12/22 "), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ENG:U1 now building fort on 12/22."), lines.end());
}

// An engineer that does not get to its site this impulse builds nothing yet
// (after impulse 2 it walks, the reserve is closed).
TEST_F(Engineers, AnEngineerShortOfItsSiteBuildsNothing) {
    game_data.set_impulse(3);
    plan_sites({"30 20"});
    unit& engineer = unit_at(1, ENGINEER, GERMANY, 10, 22);
    ai_build_fort(GERMANY);
    ASSERT_TRUE(engineer.is_on_map());
    EXPECT_GT(engineer.x(), 10);
    EXPECT_LT(engineer.x(), 30);
    EXPECT_FALSE(engineer.is_fortifying_engineer());
    const std::vector<std::string> lines = log_lines(ai_log);
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "ENG:U1 now building fort on 30/20."), lines.end());
}

TEST_F(Engineers, AnEngineerOnItsSiteStaysThere) {
    plan_sites({"12 20"});
    unit& engineer = unit_at(1, ENGINEER, GERMANY, 12, 20);
    ai_build_fort(GERMANY);
    EXPECT_EQ((hex_pos{engineer.x(), engineer.y()}), (hex_pos{12, 20}));
    EXPECT_TRUE(engineer.is_fortifying_engineer());
}

TEST_F(Engineers, OnlyGermanyAndRussiaHaveSites) {
    plan_sites({"12 20"});
    unit_at(1, ENGINEER, BRITAIN, 12, 24);
    ai_build_fort(BRITAIN);
    nation_of(ITALY, AXIS).adjective = "Italian";
    ai_build_fort(ITALY);
    const std::vector<std::string> lines = log_lines(ai_log);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ENG:No British valid Fort hex found. "), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ENG:No valid Italian Eng unit found."), lines.end());
}

// A new unit cannot be inserted after impulse 2; it has no hex to walk
// from, and nothing is cleared for it.
TEST_F(Reserves, ANewUnitAfterImpulseTwoIsNotBrought) {
    game_data.set_impulse(3);
    unit& blocker = unit_at(1, ARMY, GERMANY, 12, 20);
    unit& fresh = add_unit(2, ENGINEER, GERMANY, NEW, 0, 0);
    EXPECT_FALSE(ai_bring_unit_to_hex(GERMANY, &fresh, 12, 20, "ENG:"));
    EXPECT_EQ(fresh.status(), NEW);
    EXPECT_EQ((hex_pos{blocker.x(), blocker.y()}), (hex_pos{12, 20}));
}

// A blocker that can neither walk off nor go into reserve (no partition to
// go to) still blocks the hex.
TEST_F(Reserves, ABlockerThatFindsNoWayOffStillBlocks) {
    bases.clear();
    unit& blocker = unit_at(1, ARMY, GERMANY, 12, 20);
    for (int d = 0; d < 6; ++d) {
        const hex_pos n = hex_grid.neighbour(d, 12, 20);
        unit_at(10 + d, ARMY, GERMANY, n.x, n.y);
    }
    EXPECT_TRUE(ai_clear_target_hex(GERMANY, 12, 20, "ENG:"));
    EXPECT_TRUE(blocker.is_on_map());
    EXPECT_EQ(general_data::reserve_moves(GERMANY), 3);
}

// A blocker hemmed in by its own units goes into reserve to free the hex,
// but only while units may still be inserted (impulses 1 and 2).
TEST_F(Reserves, AHemmedInBlockerGoesIntoReserveOnlyUpToImpulseTwo) {
    for (const auto& [impulse, freed] : {std::pair{2, true}, std::pair{3, false}}) {
        SCOPED_TRACE(impulse);
        units.clear();
        general_data::reset_turn_allowances();
        game_data.set_impulse(impulse);
        unit& blocker = unit_at(1, ARMY, GERMANY, 12, 20);
        for (int d = 0; d < 6; ++d) {
            const hex_pos n = hex_grid.neighbour(d, 12, 20);
            unit_at(10 + d, ARMY, GERMANY, n.x, n.y);
        }
        EXPECT_EQ(ai_clear_target_hex(GERMANY, 12, 20, "ENG:"), !freed);
        EXPECT_EQ(blocker.is_on_map(), !freed);
        EXPECT_EQ(general_data::reserve_moves(GERMANY), freed ? 2 : 3);
    }
}

// A unit in reserve of another partition is not inserted at the base
// nearest the target.
TEST_F(Reserves, AReserveUnitComesBackOnlyInItsPartition) {
    unit& u = add_unit(1, ARMY, GERMANY, IN_RESERVE, 0, 0);
    u.set_countdown(7);  // its partition; the base's is 5
    EXPECT_FALSE(ai_insert_near_target(u, 6, 20, GERMANY, "NOR:"));
    EXPECT_EQ(u.status(), IN_RESERVE);
    u.set_countdown(5);
    EXPECT_TRUE(ai_insert_near_target(u, 6, 20, GERMANY, "NOR:"));
    EXPECT_TRUE(u.is_on_map());
    EXPECT_EQ(u.aps(), 0);
}

// The computer places every unit at 60 % of its efficiency, whatever morale
// it held: a rebuilt unit comes up from the few percent it was destroyed
// with, a reserve unit comes down from its own.
TEST_F(Reserves, AComputerPlacedUnitStartsAtThePlacementMorale) {
    struct morale_case {
        const char* name;
        int status, efficiency, morale, placed_morale;
    };
    const morale_case cases[] = {
        {"rebuilt army", NEW, 62, 2, 37},
        {"fresh army", NEW, 75, 75, 45},
        {"reserve unit", IN_RESERVE, 80, 90, 48},
    };
    for (const morale_case& c : cases) {
        SCOPED_TRACE(c.name);
        units.clear();
        unit& u = add_unit(1, ARMY, GERMANY, c.status, 0, 0);
        u.set_efficiency(c.efficiency);
        u.set_morale(c.morale);
        ai_place_unit(6, 20, u, 0);
        EXPECT_TRUE(u.is_on_map());
        EXPECT_EQ(u.morale(), c.placed_morale);
    }
}

// A unit on the map too far from the hex goes into reserve and comes back
// at the base nearest the hex, while the impulse and its power's reserve
// moves allow; else it walks toward the hex.
TEST_F(Reserves, AFarUnitIsBroughtThroughTheReserveWhileAReserveMoveIsLeft) {
    struct bring_case {
        const char* name;
        int impulse;
        int moves_used;
        int from_x;  // on row 20, 2 APs
        const char* line;
        bool in_reserve;
    };
    const char* const placed = "ENG:U1 placed in reserve.";
    const char* const refused = "ENG:Either impulse > 2 or No reserve moved left.";
    const bring_case cases[] = {
        {"three moves left", 1, 0, 12, placed, true},
        {"the last move", 2, 2, 12, placed, true},
        {"no move left", 1, 3, 12, refused, false},
        {"after impulse 2", 3, 0, 12, refused, false},
        {"too far from its base for the reserve", 1, 0, 20, "ENG:U1 reserve move failed.", false},
    };
    for (const bring_case& c : cases) {
        SCOPED_TRACE(c.name);
        units.clear();
        general_data::reset_turn_allowances();
        for (int i = 0; i < c.moves_used; ++i) general_data::use_reserve_move(GERMANY);
        game_data.set_impulse(c.impulse);
        ai_log.open_new(ai_log_name);
        unit& engineer = unit_at(1, ENGINEER, GERMANY, c.from_x, 20, 10.0, 2);
        ai_bring_unit_to_hex(GERMANY, &engineer, 6, 20, "ENG:");
        const std::vector<std::string> lines = log_lines(ai_log);
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end());
        for (const char* other : {placed, refused}) {
            if (other != c.line) {
                EXPECT_EQ(std::find(lines.begin(), lines.end(), other), lines.end()) << other;
            }
        }
        EXPECT_TRUE(engineer.is_on_map());
        EXPECT_EQ(general_data::reserve_moves(GERMANY), 3 - c.moves_used - (c.in_reserve ? 1 : 0));
        if (c.in_reserve) {
            EXPECT_LE(hex_grid.walkpath_distance(engineer.x(), engineer.y(), 4, 20, 10, false), 1);
        } else {
            EXPECT_LT(engineer.x(), c.from_x);
            EXPECT_GT(engineer.x(), 6);
        }
    }
}

}  // namespace
