// The computer's planes on the small map: the box search for a safe hex
// near the enemy, strikes by the distance of the traced target, the rebase
// of a threatened plane, the guard near Berlin and its release when the
// plane is needed, for each side.
#include "ai/ai_air.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/places.h"
#include "model/supply.h"
#include "tests/ai/ai_fixture.h"
#include "warfare/movement.h"

namespace {

using ai_test::AiWorld;

constexpr hex_pos plane_hex{10, 10};

class AirUnits : public AiWorld {
protected:
    void SetUp() override {
        AiWorld::SetUp();
        // A German base keeps the hexes around in supply.
        one_base(8, 8, "Home");
    }
    // An enemy unit on a British hex.
    unit& enemy_at(int id, int type, hex_pos at, int aps) {
        hex_grid.set_controller(at.x, at.y, BRITAIN);
        return unit_at(id, type, BRITAIN, at.x, at.y, 10.0, aps);
    }
    static int steps(hex_pos a, hex_pos b) { return hex_grid.walkpath_distance(a.x, a.y, b.x, b.y, 20, false); }
};

struct box_case {
    const char* name;
    hex_pos enemy;
    int enemy_aps;
    bool prefer_contact;
    bool found;
    hex_pos hex;
};

// The box around the plane's hex is scanned column by column: with an
// enemy to the east the first hex 3 or 4 steps from it lies in column 12
// (row 9 before the hexes of column 13, whatever their rows).
TEST_F(AirUnits, TheBoxSearchTakesTheFirstSafeHexNearTheEnemy) {
    const box_case cases[] = {
        {"an enemy of 1 AP east", {16, 10}, 1, false, true, {12, 9}},
        {"in contact: the first hex the enemy could walk to in 8 steps", {16, 10}, 1, true, true, {13, 10}},
        {"an enemy that reaches every hex 3 or 4 steps away", {16, 10}, 4, false, false, plane_hex},
        {"no enemy within 4 steps of the box", {25, 10}, 1, false, false, plane_hex},
    };
    for (const box_case& c : cases) {
        units.clear();
        control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
        enemy_at(2, ARMY, c.enemy, c.enemy_aps);
        int x = plane_hex.x, y = plane_hex.y;
        EXPECT_EQ(ai_find_air_hex(x, y, AXIS, c.prefer_contact), c.found) << c.name;
        EXPECT_EQ((hex_pos{x, y}), c.hex) << c.name;
    }
}

// An enemy land unit is in contact with a hex it can walk to in fewer than
// 8 steps; one whose AP maximum falls more than 2 short of its rough
// distance is not asked.
TEST_F(AirUnits, AnEnemyInContactWalksToTheHexInFewerThanEightSteps) {
    struct contact_case {
        int hexes_away, ap_max;
        int count;
    };
    for (const contact_case& c : {contact_case{7, 10, 1}, contact_case{8, 10, 0}, contact_case{12, 10, 0},
                                  contact_case{7, 5, 1}, contact_case{7, 4, 0}}) {
        SCOPED_TRACE(testing::Message() << c.hexes_away << " hexes, " << c.ap_max << " APs");
        units.clear();
        control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
        enemy_at(2, ARMY, {plane_hex.x + c.hexes_away, plane_hex.y}, c.ap_max);
        ASSERT_EQ(steps(plane_hex, {plane_hex.x + c.hexes_away, plane_hex.y}), c.hexes_away);
        EXPECT_EQ(ai_count_units_within_walk(plane_hex.x, plane_hex.y, ALLIED), c.count);
    }
}

// No hex 1 or 2 steps from the enemy is taken, even the plane's nearest,
// nor the first one scanned when the enemy stands west of the plane.
TEST_F(AirUnits, TheBoxSearchRefusesHexesNextToTheEnemy) {
    for (hex_pos enemy : {hex_pos{12, 10}, hex_pos{8, 10}}) {
        SCOPED_TRACE(enemy.x);
        units.clear();
        control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
        enemy_at(2, ARMY, enemy, 1);
        int x = plane_hex.x, y = plane_hex.y;
        ASSERT_TRUE(ai_find_air_hex(x, y, AXIS, false));
        const int d = steps({x, y}, enemy);
        EXPECT_GE(d, 3);
        EXPECT_LE(d, 4);
    }
}

struct strike_case {
    hex_pos target;
    int strikes;
};

TEST_F(AirUnits, APlaneStrikesTheTracedTargetSevenHexesAwayButNotEight) {
    const strike_case cases[] = {{{17, 10}, 1}, {{18, 10}, 0}};
    for (const strike_case& c : cases) {
        units.clear();
        control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
        unit& plane = unit_at(1, PLANE, GERMANY, plane_hex.x, plane_hex.y);
        enemy_at(2, ARMY, c.target, 4);
        EXPECT_EQ(ai_strike_targets(GERMANY), c.strikes) << c.target.x;
        EXPECT_EQ(plane.aps(), 4 - c.strikes) << c.target.x;
    }
    const std::vector<std::string> lines = log_lines(ai_log);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Striking U2 with U1."), lines.end());
}

// The map follows the computer's strike: it is centred on the target first.
TEST_F(AirUnits, TheMapIsCentredOnTheTargetOfAStrike) {
    std::vector<hex_pos> centred;
    links_of_movement().scroll_to_hex = [&centred](int x, int y) { centred.push_back({x, y}); };
    control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
    unit_at(1, PLANE, GERMANY, plane_hex.x, plane_hex.y);
    enemy_at(2, ARMY, {17, 10}, 4);
    EXPECT_EQ(ai_strike_targets(GERMANY), 1);
    links_of_movement().scroll_to_hex = nullptr;
    ASSERT_FALSE(centred.empty());
    EXPECT_TRUE(centred.front() == (hex_pos{17, 10})) << centred.front().x << "," << centred.front().y;
}

// A unit of a nation not at war on an enemy hex is traced but not struck.
TEST_F(AirUnits, NoStrikeOnAUnitOfANationNotAtWar) {
    nation_of(USA, ALLIED_FRIENDLY);
    control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
    unit& plane = unit_at(1, PLANE, GERMANY, plane_hex.x, plane_hex.y);
    hex_grid.set_controller(15, 10, BRITAIN);
    unit& american = unit_at(2, ARMY, USA, 15, 10);
    EXPECT_EQ(ai_strike_targets(GERMANY), 0);
    EXPECT_EQ(plane.aps(), 4);
    EXPECT_EQ(american.strength_tenths(), 100);
}

// A plane that an enemy land unit can reach flies to a safe hex near the
// enemy; one the computer had put on guard leaves guard duty first.
TEST_F(AirUnits, AThreatenedPlaneIsRebased) {
    for (bool guarded : {false, true}) {
        units.clear();
        control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
        unit& plane = unit_at(1, PLANE, GERMANY, plane_hex.x, plane_hex.y);
        plane.set_used(guarded);
        enemy_at(2, ARMY, {12, 10}, 2);
        ai_rebase_threatened_planes(GERMANY);
        EXPECT_NE((hex_pos{plane.x(), plane.y()}), plane_hex) << guarded;
        EXPECT_EQ(plane.aps(), 0) << guarded;
        EXPECT_FALSE(plane.is_on_guard()) << guarded;
        const int d = steps({plane.x(), plane.y()}, {12, 10});
        EXPECT_TRUE(d == 3 || d == 4) << guarded;
    }
    const std::vector<std::string> lines = log_lines(ai_log);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "U1 Rebasing due to 1 enemy unit threat."), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "AIR:U1 leaves guard duty."), lines.end());
}

// An enemy of 4 APs reaches every hex the box search offers: the plane it
// threatens stays where it is.
TEST_F(AirUnits, AThreatenedPlaneWithNoSafeHexStays) {
    control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
    unit& plane = unit_at(1, PLANE, GERMANY, plane_hex.x, plane_hex.y);
    enemy_at(2, ARMY, {13, 10}, 4);
    ai_rebase_threatened_planes(GERMANY);
    EXPECT_EQ((hex_pos{plane.x(), plane.y()}), plane_hex);
    EXPECT_EQ(plane.aps(), 4);
    const std::vector<std::string> lines = log_lines(ai_log);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "U1 threatened, no good hex found."), lines.end());
}

// A plane that no enemy land unit can reach stays, though a safe hex near
// the enemy lies within the box: an enemy of 1 AP six hexes off.
TEST_F(AirUnits, APlaneNoEnemyCanReachStays) {
    control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
    unit& plane = unit_at(1, PLANE, GERMANY, plane_hex.x, plane_hex.y);
    enemy_at(2, ARMY, {16, 10}, 1);
    int x = plane_hex.x, y = plane_hex.y;
    ASSERT_TRUE(ai_find_air_hex(x, y, AXIS, true));  // the hex it would take if threatened
    ai_rebase_threatened_planes(GERMANY);
    EXPECT_EQ((hex_pos{plane.x(), plane.y()}), plane_hex);
    EXPECT_EQ(plane.aps(), 4);
    EXPECT_TRUE(log_lines(ai_log).empty());
}

// The rebase target near the enemy: the traced hex for a plane on the map;
// a new plane is left to the placement, and no enemy in range gives none.
TEST_F(AirUnits, TheRebaseTargetNearTheEnemyIsForPlanesOnTheMapOnly) {
    control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
    unit& plane = unit_at(1, PLANE, GERMANY, plane_hex.x, plane_hex.y);
    int x = plane_hex.x, y = plane_hex.y;
    EXPECT_FALSE(ai_plane_rebase_target(plane, x, y, true));
    enemy_at(2, ARMY, {16, 10}, 1);
    x = plane_hex.x, y = plane_hex.y;
    EXPECT_TRUE(ai_plane_rebase_target(plane, x, y, true));
    EXPECT_NE((hex_pos{x, y}), plane_hex);
    EXPECT_LE(steps({x, y}, {16, 10}), 6);
    EXPECT_EQ((hex_pos{plane.x(), plane.y()}), plane_hex);
    plane.set_status(NEW);
    x = plane_hex.x, y = plane_hex.y;
    EXPECT_FALSE(ai_plane_rebase_target(plane, x, y, true));
    EXPECT_EQ(plane.status(), NEW);
    const std::vector<std::string> lines = log_lines(ai_log);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "U1 Rebasing -  did not strike."), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "U1 Inserting - new unit."), lines.end());
}

struct guard_case {
    const char* name;
    hex_pos plane;
    bool on_guard;
};

// With no enemy anywhere, planes that walk to Berlin within 3 APs guard
// it; one at 4, and one that cannot walk there at all, stay free.
TEST_F(AirUnits, PlanesNearBerlinGoOnGuard) {
    one_base(19, 14, "Berlin");
    const guard_case cases[] = {
        {"3 steps", {16, 14}, true},
        {"4 steps", {15, 14}, false},
        {"out of reach", {10, 10}, false},
    };
    for (const guard_case& c : cases) {
        units.clear();
        unit& plane = unit_at(1, PLANE, GERMANY, c.plane.x, c.plane.y);
        ai_rebase_unmoved_planes(GERMANY, true);
        EXPECT_EQ(plane.is_on_guard(), c.on_guard) << c.name;
        EXPECT_EQ((hex_pos{plane.x(), plane.y()}), c.plane) << c.name;
    }
}

// A plane with an enemy unit 1 to 3 hexes away stays where it is, and so
// does not go on guard; one 4 hexes away is rebased toward it.
TEST_F(AirUnits, APlaneWithAnEnemyUnitOneToThreeHexesAwayStays) {
    one_base(19, 14, "Berlin");
    constexpr hex_pos at{16, 14};  // 3 steps from Berlin
    struct stay_case {
        int enemy_steps;
        bool stays;
    };
    for (const stay_case& c : {stay_case{1, true}, stay_case{3, true}, stay_case{4, false}}) {
        SCOPED_TRACE(c.enemy_steps);
        units.clear();
        control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
        unit& plane = unit_at(1, PLANE, GERMANY, at.x, at.y);
        enemy_at(2, ARMY, {at.x - c.enemy_steps, at.y}, 1);
        ai_rebase_unmoved_planes(GERMANY, true);
        EXPECT_EQ((hex_pos{plane.x(), plane.y()}) == at, c.stays);
        if (c.stays) {
            EXPECT_FALSE(plane.is_on_guard());
        }
    }
}

// A plane with no enemy unit within its trace looks for a hex near an enemy
// around Berlin when it is Axis, around its own hex when it is Allied: a
// British plane far east is not drawn to the Axis units by Berlin. The map
// is the plane's power's, the side to move its side.
TEST_F(AirUnits, OnlyAnAxisPlaneWithNoEnemyInTraceLooksAroundBerlin) {
    struct far_case {
        int power, enemy;
        bool moves;
    };
    constexpr hex_pos far{45, 14}, by_berlin{16, 14};
    for (const far_case& c : {far_case{GERMANY, BRITAIN, true}, far_case{BRITAIN, GERMANY, false}}) {
        SCOPED_TRACE(c.power);
        units.clear();
        bases_here.clear();
        for (int x = 0; x < map_columns; ++x)
            for (int y = 0; y < map_rows; ++y) {
                hex_grid.set_owner(x, y, c.power);
                hex_grid.set_controller(x, y, c.power);
            }
        one_base(44, 12, "East");
        one_base(places::berlin.x, places::berlin.y, "Berlin");
        game_data.set_side(nations.alliance(c.power));
        options.set_allied_computer(c.power == BRITAIN);
        unit& plane = unit_at(1, PLANE, c.power, far.x, far.y);
        hex_grid.set_controller(by_berlin.x, by_berlin.y, c.enemy);
        unit_at(2, ARMY, c.enemy, by_berlin.x, by_berlin.y, 10.0, 1);
        ai_rebase_unmoved_planes(c.power, true);
        EXPECT_EQ((hex_pos{plane.x(), plane.y()}) != far, c.moves);
    }
    options.set_allied_computer(false);
    game_data.set_side(AXIS);
}

struct release_case {
    const char* name;
    int power;
    int enemy_nation;
    bool enemy_near;
};

// Whatever the side, a guarding plane of the computer leaves guard duty
// once an enemy unit is within strike reach; with none near it keeps
// guarding.
TEST_F(AirUnits, GuardingPlanesOfEverySideAreFreedWhenNeeded) {
    options.set_allied_computer(true);
    options.set_russia_computer(true);
    // clang-format off
    const release_case cases[] = {
        {"German, enemy near", GERMANY, BRITAIN, true},   {"German, none near", GERMANY, BRITAIN, false},
        {"British, enemy near", BRITAIN, GERMANY, true},  {"British, none near", BRITAIN, GERMANY, false},
        {"Russian, enemy near", RUSSIA, GERMANY, true},
    };
    // clang-format on
    for (const release_case& c : cases) {
        units.clear();
        control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
        control(c.power, 5, 5, 12, 15);
        unit& plane = unit_at(1, PLANE, c.power, plane_hex.x, plane_hex.y);
        plane.set_used(true);
        const hex_pos enemy = c.enemy_near ? hex_pos{15, 10} : hex_pos{40, 40};
        hex_grid.set_controller(enemy.x, enemy.y, c.enemy_nation);
        unit_at(2, ARMY, c.enemy_nation, enemy.x, enemy.y, 10.0, 1);
        EXPECT_EQ(ai_free_needed_guards(c.power), c.enemy_near ? 1 : 0) << c.name;
        EXPECT_EQ(plane.is_on_guard(), !c.enemy_near) << c.name;
    }
}

// Each power frees its own guards: Germany's call leaves an Italian plane on
// guard with an enemy near.
TEST_F(AirUnits, APowerFreesOnlyItsOwnGuards) {
    nation_of(ITALY, AXIS);
    control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
    unit& plane = unit_at(1, PLANE, ITALY, plane_hex.x, plane_hex.y);
    plane.set_used(true);
    enemy_at(2, ARMY, {15, 10}, 1);
    EXPECT_EQ(ai_free_needed_guards(GERMANY), 0);
    EXPECT_TRUE(plane.is_on_guard());
    EXPECT_EQ(ai_free_needed_guards(ITALY), 1);
    EXPECT_FALSE(plane.is_on_guard());
}

}  // namespace
