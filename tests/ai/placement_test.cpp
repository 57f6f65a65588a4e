// The computer's placement of new and reserve units on the small map: the
// hexes each pass fills, the base priorities before and after a pass (the
// mark of 100 and its restore), the picks for a computer-played nation,
// and loops that end when nothing can be placed.
#include "ai/ai_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ai/ai_bases.h"
#include "ai/ai_loops.h"
#include "ai/ai_player.h"
#include "economy/politics.h"
#include "model/limits.h"
#include "model/messages.h"
#include "tests/ai/ai_fixture.h"
#include "warfare/naval_moves.h"

namespace {

using ai_test::AiWorld;
using hexes = std::set<std::pair<int, int>>;

class Placement : public AiWorld {
protected:
    void SetUp() override {
        AiWorld::SetUp();
        game_data.set_impulse(1);
        caps_before = tripped_loop_caps();
    }
    void TearDown() override {
        computer_player.set_placing_type(0);
        politics.values().russia_prep = {};
        computer_bases.restore_priorities();
        EXPECT_EQ(tripped_loop_caps(), caps_before) << last_tripped_loop();
        AiWorld::TearDown();
    }
    // A unit waiting off the map, of the strength in points.
    static unit& waiting(int id, int type, int nation, int status = NEW, double strength = 10.0) {
        unit& u = add_unit(id, type, nation, status, 0, 0);
        u.set_strength_tenths(static_cast<int>(strength * 10 + 0.5));
        u.set_full_strength_tenths(static_cast<int>(strength * 10 + 0.5));
        return u;
    }
    // The hexes where the units now stand on the map.
    static hexes placed() {
        hexes h;
        for (const unit& u : units)
            if (u.is_on_map() && !u.is_naval() && u.aps() == 0) h.insert({u.x(), u.y()});
        return h;
    }
    static int still_waiting() {
        int n = 0;
        for (const unit& u : units) n += u.is_new_or_reserve() ? 1 : 0;
        return n;
    }
    base& base_with(int x, int y, int priority) {
        base& b = one_base(x, y, "B" + std::to_string(x) + "_" + std::to_string(y));
        b.set_priority(priority);
        return b;
    }
    int caps_before = 0;
};

// The six neighbours of (20,20) (an even row) in direction order.
const std::pair<int, int> around_20_20[] = {{20, 19}, {21, 20}, {20, 21}, {19, 21}, {19, 20}, {19, 19}};
// The target priority of the front and capital placements.
constexpr int front_target_priority = -99;

// PLACE: corps go on the most threatened base and its free neighbours until
// its priority is 0 or below; then the base carries the mark until the
// restore.
TEST_F(Placement, PlaceFillsTheMostThreatenedBaseUntilItsTargetThenMarksIt) {
    struct place_case {
        int priority;
        double strength;
        int value;  // the strength rounded
        int corps;
    };
    // 25 - 10 - 10 - 10 = -5: three corps; 20 - 10 - 10 = 0 meets the target
    // with two; corps of 2.5 count 3 each: 6 - 3 - 3 = 0.
    for (const place_case& c : {place_case{25, 10.0, 10, 3}, place_case{20, 10.0, 10, 2}, place_case{6, 2.5, 3, 2}}) {
        SCOPED_TRACE(c.priority);
        units.clear();
        bases_here.clear();
        base_with(20, 20, c.priority);
        for (int id = 1; id <= 4; ++id) waiting(id, CORPS, GERMANY, NEW, c.strength);
        computer_player.set_placing_type(CORPS);
        place_at_threatened_bases(GERMANY);
        hexes expected{{20, 20}};
        for (int i = 0; i + 1 < c.corps; ++i) expected.insert(around_20_20[i]);
        EXPECT_EQ(placed(), expected);
        EXPECT_EQ(still_waiting(), 4 - c.corps);
        const int after = c.priority - c.value * c.corps;
        EXPECT_EQ(bases.find_at_hex(20, 20)->priority(), after - 100);
        computer_bases.restore_priorities();
        EXPECT_EQ(bases.find_at_hex(20, 20)->priority(), after);
    }
}

// A base threatened far more than a pass marks, with a corps waiting that
// it cannot take (in reserve from another partition): each round marks the
// base 100 lower until no threat is left, and the round that finds none
// ends the placement within the rounds the marks take.
TEST_F(Placement, PlaceRoundsAtAHighPriorityEndWithinTheirMarks) {
    base_with(20, 20, 20000);
    waiting(1, CORPS, GERMANY, IN_RESERVE).set_countdown(max_partition_id);
    computer_player.set_placing_type(CORPS);
    place_at_threatened_bases(GERMANY);
    EXPECT_EQ(placed(), hexes{});
    EXPECT_EQ(bases.find_at_hex(20, 20)->priority(), 0);
}

// PORT: a threatened empty port gets one unit, on the port hex itself.
TEST_F(Placement, PortPutsOneUnitOnAThreatenedEmptyPort) {
    repaint({{4, 20, TERRAIN_SEA, 2}, {4, 21, TERRAIN_SEA, 2}});
    base_with(5, 20, 30);
    for (int id = 1; id <= 3; ++id) waiting(id, CORPS, GERMANY);
    const double value = units.find_by_id(3)->combat_value();
    computer_player.set_placing_type(CORPS);
    place_port_units(GERMANY);
    EXPECT_EQ(placed(), (hexes{{5, 20}}));
    EXPECT_EQ(bases.find_at_hex(5, 20)->priority(), 30 - int(value + 0.5) - 100);
    computer_bases.restore_priorities();
    EXPECT_EQ(bases.find_at_hex(5, 20)->priority(), 30 - int(value + 0.5));
}

// The port rounds go on while a unit waits: the last of two waiting units
// goes to the second threatened port.
TEST_F(Placement, PortRoundsGoOnWhileOneUnitWaits) {
    repaint({{4, 20, TERRAIN_SEA, 2}, {4, 21, TERRAIN_SEA, 2}, {4, 30, TERRAIN_SEA, 2}, {4, 31, TERRAIN_SEA, 2}});
    base_with(5, 20, 30);
    base_with(5, 30, 30);
    for (int id = 1; id <= 2; ++id) waiting(id, CORPS, GERMANY);
    computer_player.set_placing_type(CORPS);
    place_port_units(GERMANY);
    EXPECT_EQ(placed(), (hexes{{5, 20}, {5, 30}}));
    EXPECT_EQ(still_waiting(), 0);
}

// A port at the highest priority a base holds, where no waiting unit can be
// placed (a plane waits), is marked 100 lower a round: a thousand rounds and
// the one that finds no port left, within the rounds the marks take.
TEST_F(Placement, PortRoundsAtTheHighestPriorityEndWithinTheirMarks) {
    repaint({{4, 20, TERRAIN_SEA, 2}, {4, 21, TERRAIN_SEA, 2}});
    base_with(5, 20, base_priority_ceiling);
    waiting(1, PLANE, GERMANY);
    computer_player.set_placing_type(CORPS);
    place_port_units(GERMANY);
    EXPECT_EQ(placed(), hexes{});
    EXPECT_LT(bases.find_at_hex(5, 20)->priority(), 0);
}

// A port without a threat gets nothing.
TEST_F(Placement, APortWithoutThreatGetsNothing) {
    repaint({{4, 20, TERRAIN_SEA, 2}});
    base_with(5, 20, AI_NO_THREAT);
    waiting(1, CORPS, GERMANY);
    computer_player.set_placing_type(CORPS);
    place_at_port(5, 5, 20, AXIS);
    EXPECT_EQ(placed(), hexes{});
}

// A base marked while nothing could be placed keeps its "no threat" marker
// through the mark and the restore.
TEST_F(Placement, TheMarkAndItsRestoreKeepTheNoThreatMarker) {
    base_with(20, 20, AI_NO_THREAT);
    place_on_base(20, 20, AXIS, 0, false, false, true);
    EXPECT_EQ(bases.find_at_hex(20, 20)->priority(), AI_NO_THREAT - 100);
    computer_bases.restore_priorities();
    EXPECT_EQ(bases.find_at_hex(20, 20)->priority(), AI_NO_THREAT);
}

// A reserve unit of another type than the pass places is insertable but never
// picked: the reserve round ends after it placed nothing.
TEST_F(Placement, AReserveUnitOfAnotherTypeEndsTheReserveRound) {
    base_with(20, 20, 25);
    waiting(1, ARMY, GERMANY, IN_RESERVE).set_countdown(5);
    computer_player.set_placing_type(CORPS);
    place_on_base(20, 20, AXIS, 0, false, false, true);
    EXPECT_EQ(placed(), hexes{});
    EXPECT_EQ(still_waiting(), 1);
}

// GGR: German units go to the border base until the border strength is met;
// with only a plane left, the loop ends.
TEST_F(Placement, GgrFillsTheBorderBaseAndEndsWithOnlyAPlaneLeft) {
    while (game_data.year() < 1) game_data.advance_date();
    politics.values().russia_prep[1].required_strength = 15;
    nation_of(RUSSIA, ALLIED_FRIENDLY);
    base_with(22, 12, 0);
    for (int id = 1; id <= 3; ++id) waiting(id, CORPS, GERMANY);
    waiting(4, PLANE, GERMANY);
    computer_player.set_placing_type(CORPS);
    reinforce_ggr();
    // 10, then 20 reaches the 15 asked for.
    EXPECT_EQ(placed().size(), 2u);
    EXPECT_TRUE(placed().count({22, 12}));
    EXPECT_EQ(still_waiting(), 2);
    // Stronger requirement: the corps are all placed, the plane waits, and
    // the loop ends.
    politics.values().russia_prep[1].required_strength = 90;
    reinforce_ggr();
    EXPECT_EQ(placed().size(), 3u);
    EXPECT_EQ(still_waiting(), 1);
}

// FRONT: the base with most enemy units near gets the units of any type; a
// pass that placed nothing (the reserve unit belongs to another partition)
// ends the power's front placement.
TEST_F(Placement, FrontFillsTheBaseWithMostEnemiesNear) {
    base_with(20, 20, 0);
    control(BRITAIN, 26, 20, 26, 20);
    unit_at(50, ARMY, BRITAIN, 26, 20);
    waiting(1, CORPS, GERMANY);
    waiting(2, ARMY, GERMANY);
    computer_player.set_placing_type(NOUNIT);
    computer_bases.set_enemy_counts(AXIS);
    place_side_at_front(AXIS);
    EXPECT_EQ(placed(), (hexes{{20, 20}, around_20_20[0]}));
    EXPECT_EQ(bases.find_at_hex(20, 20)->priority(), -20);
}

TEST_F(Placement, FrontEndsWhenTheUnitsLeftLieInAnotherPartition) {
    base_with(20, 20, 0);
    control(BRITAIN, 26, 20, 26, 20);
    unit_at(50, ARMY, BRITAIN, 26, 20);
    waiting(1, CORPS, GERMANY, IN_RESERVE).set_countdown(9);
    computer_player.set_placing_type(NOUNIT);
    computer_bases.set_enemy_counts(AXIS);
    place_side_at_front(AXIS);
    EXPECT_EQ(placed(), hexes{});
    EXPECT_EQ(still_waiting(), 1);
}

// CAP: the nation's critical bases get what is left, down to -99.
TEST_F(Placement, CapPlacesOnTheCriticalBases) {
    base_with(30, 30, 0).set_critical(true);
    waiting(1, CORPS, GERMANY);
    waiting(2, CORPS, GERMANY);
    computer_player.set_placing_type(NOUNIT);
    place_side_at_capitals(AXIS);
    EXPECT_EQ(placed(), (hexes{{30, 30}, {30, 29}}));
    computer_bases.restore_priorities();
    EXPECT_EQ(bases.find_at_hex(30, 30)->priority(), -20);
}

// CAP: each of the nation's first three critical bases takes units until its
// priority reaches -99, here two corps of 50 each; a fourth takes none.
TEST_F(Placement, CapPlacesOnTheFirstThreeCriticalBases) {
    const hex_pos capitals[] = {{20, 20}, {30, 20}, {20, 30}, {30, 30}};
    for (hex_pos p : capitals) base_with(p.x, p.y, 0);
    // Read again with every base, the bases are marked only now.
    for (hex_pos p : capitals) bases.find_at_hex(p.x, p.y)->set_critical(true);
    for (int id = 1; id <= 8; ++id) waiting(id, CORPS, GERMANY, NEW, 50.0);
    computer_player.set_placing_type(NOUNIT);
    place_at_capital(GERMANY);
    EXPECT_EQ(still_waiting(), 2);
    int filled = 0;
    for (hex_pos p : capitals) filled += units.has_unit_at(p.x, p.y) ? 1 : 0;
    EXPECT_EQ(filled, 3);
}

// CAP: with fewer than four Axis land units in Russia the Russian units go
// to the fixed bases, the first of them (27,8) in place of Russia's own
// critical base.
TEST_F(Placement, CapPutsRussiaOnItsFixedBases) {
    options.set_russia_computer(true);
    game_data.set_side(ALLIED);
    control(RUSSIA, 20, 0, 45, 35);
    for (int x = 20; x <= 45; ++x)
        for (int y = 0; y <= 35; ++y) hex_grid.set_owner(x, y, RUSSIA);
    base_with(40, 30, 0).set_critical(true);
    base_with(27, 8, 0);
    waiting(1, CORPS, RUSSIA);
    computer_player.set_placing_type(NOUNIT);
    place_at_capital(RUSSIA);
    EXPECT_EQ(placed(), (hexes{{27, 8}}));
    game_data.set_side(AXIS);
    options.set_russia_computer(false);
}

// CAP: before the new units go on a capital, as many of the nation's units
// as wait to be placed step off its neighbours to a hex two or more from the
// nearest friendly base: a unit on a hex its nation owns whose first
// neighbouring base (in direction order) is the capital. For the USA the
// British units make room.
struct room_case {
    const char* name;
    int nation;       // whose capital
    int unit_nation;  // of the unit next to it
    int unit_hex_owner;
    bool other_base_first;
    bool moves;
};
const room_case room_cases[] = {
    {"a German corps next to the capital steps off", GERMANY, GERMANY, GERMANY, false, true},
    {"a corps whose first neighbouring base is another one stays", GERMANY, GERMANY, GERMANY, true, false},
    {"a corps on a hex another nation owns stays", GERMANY, GERMANY, ITALY, false, false},
    {"British units make room for the Americans", USA, BRITAIN, BRITAIN, false, true},
};

TEST_F(Placement, CapMakesRoomNextToTheCapitalFirst) {
    nation_of(USA, ALLIED);
    constexpr hex_pos capital{30, 30}, next{31, 30};
    for (const room_case& c : room_cases) {
        SCOPED_TRACE(c.name);
        units.clear();
        bases_here.clear();
        const int holder = c.nation == USA ? BRITAIN : GERMANY;
        control(holder, 26, 26, 34, 34);
        for (int x = 26; x <= 34; ++x)
            for (int y = 26; y <= 34; ++y) hex_grid.set_owner(x, y, holder);
        hex_grid.set_owner(next.x, next.y, c.unit_hex_owner);
        if (c.other_base_first) base_with(next.x + 1, next.y, 0);
        base_with(capital.x, capital.y, 0).set_critical(true);
        unit& neighbour = unit_at(40, CORPS, c.unit_nation, next.x, next.y);
        waiting(1, CORPS, c.nation);
        computer_player.set_placing_type(NOUNIT);
        ai_log.open_new(ai_log_name);
        place_at_capital(c.nation);
        const std::vector<std::string> lines = log_lines(ai_log);
        const std::string making = "Making room on B30_30 for " + nations.adjective(c.nation) + " units.";
        EXPECT_NE(std::find(lines.begin(), lines.end(), making), lines.end());
        const bool logged = std::find(lines.begin(), lines.end(), "Moving U40 away from base.") != lines.end();
        EXPECT_EQ(logged, c.moves);
        EXPECT_EQ((hex_pos{neighbour.x(), neighbour.y()}) != next, c.moves);
        if (c.moves) {
            EXPECT_GE(hex_grid.walkpath_distance(capital.x, capital.y, neighbour.x(), neighbour.y(), 9, false), 2);
        }
    }
}

// No more units step off than wait to be placed: the first in list order
// (the unit added last) moves, the other stays.
TEST_F(Placement, CapMakesRoomForAsManyUnitsAsWait) {
    base_with(30, 30, 0).set_critical(true);
    unit& stays = unit_at(41, CORPS, GERMANY, 30, 29);
    unit& steps_off = unit_at(40, CORPS, GERMANY, 31, 30);
    waiting(1, CORPS, GERMANY);
    computer_player.set_placing_type(NOUNIT);
    place_at_capital(GERMANY);
    EXPECT_EQ((hex_pos{stays.x(), stays.y()}), (hex_pos{30, 29}));
    EXPECT_NE((hex_pos{steps_off.x(), steps_off.y()}), (hex_pos{31, 30}));
    const unit* placed_unit = units.find_by_id(1);
    EXPECT_EQ((hex_pos{placed_unit->x(), placed_unit->y()}), (hex_pos{30, 30}));
}

// A new plane goes to the first hex of the box of 4 around the base, column
// by column, that lies 3 or 4 steps from an enemy unit and that no enemy land
// unit can reach with its full APs, also one standing on a base of its own.
// Asked for contact (a placement without guard duty), an enemy land unit
// must be able to walk to the hex within 8 steps with the APs it has at
// most. No such hex: the plane waits.
struct air_place_case {
    const char* name;
    bool enemy_on_base;
    int enemy_aps;
    bool no_guard;
    bool placed;
    hex_pos hex;
    int status = NEW;  // of the plane waiting
};
const air_place_case air_place_cases[] = {
    {"an enemy of 1 AP: the first hex 3 or 4 steps from it", false, 1, false, true, {12, 9}},
    {"the same enemy on its base", true, 1, false, true, {12, 9}},
    {"an enemy of 4 APs reaches every hex 3 or 4 steps from it", false, 4, false, false, {}},
    {"so it does from its base", true, 4, false, false, {}},
    {"in contact: the first hex the enemy of 1 AP could walk to", false, 1, true, true, {13, 10}},
    {"a plane in reserve goes there as a new one does", false, 1, false, true, {12, 9}, IN_RESERVE},
};

TEST_F(Placement, APlaneGoesToTheFirstSafeHexNearTheEnemy) {
    constexpr hex_pos home{10, 10}, enemy{16, 10};
    for (const air_place_case& c : air_place_cases) {
        SCOPED_TRACE(c.name);
        units.clear();
        bases_here.clear();
        control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
        control(BRITAIN, enemy.x, enemy.y, enemy.x, enemy.y);
        if (c.enemy_on_base) base_with(enemy.x, enemy.y, 0);
        base_with(home.x, home.y, 0);
        unit_at(50, ARMY, BRITAIN, enemy.x, enemy.y, 10.0, c.enemy_aps);
        unit& plane = waiting(1, PLANE, GERMANY, c.status);
        // A reserve unit enters the partition it was taken from.
        if (c.status == IN_RESERVE) plane.set_countdown(bases.find_at_hex(home.x, home.y)->partition());
        place_on_base(home.x, home.y, AXIS, front_target_priority, true, false, c.no_guard);
        EXPECT_EQ(plane.is_on_map(), c.placed);
        if (!c.placed) continue;
        EXPECT_EQ((hex_pos{plane.x(), plane.y()}), c.hex);
        EXPECT_EQ(plane.is_on_guard(), !c.no_guard);
    }
}

// Planes placed with guard duty stand guard when they are German, British
// or American; an Italian one does not.
TEST_F(Placement, PlacedPlanesOfGermanyBritainAndTheUsaGoOnGuard) {
    constexpr hex_pos home{10, 10}, enemy{16, 10};
    // The base belongs to the nation that brings the plane in: American
    // units come in through British bases.
    struct guard_case {
        int nation, side, base_owner, enemy_nation;
        bool guard;
    };
    nation_of(USA, ALLIED);
    nation_of(ITALY, AXIS);
    options.set_allied_computer(true);
    for (const guard_case& c :
         {guard_case{GERMANY, AXIS, GERMANY, BRITAIN, true}, guard_case{BRITAIN, ALLIED, BRITAIN, GERMANY, true},
          guard_case{USA, ALLIED, BRITAIN, GERMANY, true}, guard_case{ITALY, AXIS, ITALY, BRITAIN, false}}) {
        SCOPED_TRACE(c.nation);
        units.clear();
        bases_here.clear();
        game_data.set_side(c.side);
        control(c.nation, 0, 0, map_columns - 1, map_rows - 1);
        hex_grid.set_owner(home.x, home.y, c.base_owner);
        control(c.enemy_nation, enemy.x, enemy.y, enemy.x, enemy.y);
        base_with(home.x, home.y, 0);
        unit_at(50, ARMY, c.enemy_nation, enemy.x, enemy.y, 10.0, 1);
        unit& plane = waiting(1, PLANE, c.nation);
        place_on_base(home.x, home.y, c.side, front_target_priority, true, false, false);
        ASSERT_TRUE(plane.is_on_map());
        EXPECT_EQ(plane.is_on_guard(), c.guard);
    }
}

// NOR: Germany places on its Norway source base while fewer than 4 units
// can reach it; the border rule it shares with GGR stops it after the first
// unit once the border is strong enough (no requirement here).
TEST_F(Placement, NorPlacesOnTheNorwaySourceBase) {
    nation_of(POLAND, CONQUERED);
    nation_of(NORWAY, NEUTRAL);
    nation_of(RUSSIA, ALLIED_FRIENDLY);
    hex_grid.set_controller(17, 4, NORWAY);
    base_with(24, 10, 0);
    const hex_pos near[] = {{26, 10}, {26, 11}, {26, 9}, {27, 10}};
    for (int reaching : {1, 3, 4}) {
        SCOPED_TRACE(reaching);
        units.clear();
        ai_log.open_new(ai_log_name);
        for (int i = 0; i < reaching; ++i) unit_at(40 + i, CORPS, GERMANY, near[i].x, near[i].y);
        waiting(1, CORPS, GERMANY);
        waiting(2, CORPS, GERMANY);
        computer_player.set_placing_type(CORPS);
        prepare_norway();
        const bool enough = reaching >= 4;
        EXPECT_EQ(placed().count({24, 10}), enough ? 0u : 1u);
        EXPECT_EQ(still_waiting(), enough ? 2 : 1);
        const std::vector<std::string> lines = log_lines(ai_log);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "NOR:Enough units (4) around B24_10."), enough ? 1 : 0);
    }
}

// CAP: a capital takes units until its priority reaches -99, here after two
// corps of 50; Britain and the USA then place once more for what still
// waits, other nations do not.
TEST_F(Placement, CapTakesASecondRoundForBritainAndTheUsaOnly) {
    nation_of(USA, ALLIED);
    options.set_allied_computer(true);
    constexpr hex_pos capital{30, 30};
    for (const auto& [nation, left] : {std::pair{GERMANY, 1}, std::pair{BRITAIN, 0}, std::pair{USA, 0}}) {
        SCOPED_TRACE(nation);
        units.clear();
        bases_here.clear();
        const int holder = nation == GERMANY ? GERMANY : BRITAIN;
        game_data.set_side(nation == GERMANY ? AXIS : ALLIED);
        control(holder, 0, 0, map_columns - 1, map_rows - 1);
        for (int x = 20; x <= 40; ++x)
            for (int y = 20; y <= 40; ++y) hex_grid.set_owner(x, y, holder);
        base_with(capital.x, capital.y, 0).set_critical(true);
        for (int id = 1; id <= 3; ++id) waiting(id, CORPS, nation, NEW, 50.0);
        computer_player.set_placing_type(NOUNIT);
        place_side_at_capitals(game_data.side());
        EXPECT_EQ(still_waiting(), left);
    }
    game_data.set_side(AXIS);
    options.set_allied_computer(false);
}

// The chain as the impulse runs it: nothing after impulse 2, and every loop
// ends with units the computer cannot place (a plane with no hex for it).
TEST_F(Placement, NothingIsPlacedAfterTheSecondImpulse) {
    base_with(20, 20, 25);
    waiting(1, CORPS, GERMANY);
    game_data.set_impulse(3);
    computer_player.place_new_units();
    EXPECT_EQ(still_waiting(), 1);
    // The second impulse still places.
    {
        SCOPED_TRACE("impulse 2");
        units.clear();
        waiting(1, CORPS, GERMANY);
        game_data.set_impulse(2);
        computer_player.place_new_units();
        EXPECT_EQ(still_waiting(), 0);
        EXPECT_EQ(placed(), (hexes{{20, 20}}));
        units.clear();
        bases.find_at_hex(20, 20)->set_priority(25);
        waiting(1, CORPS, GERMANY);
    }
    game_data.set_impulse(1);
    waiting(2, PLANE, GERMANY);
    computer_player.place_new_units();
    EXPECT_EQ(placed(), (hexes{{20, 20}}));
    EXPECT_EQ(still_waiting(), 1);
    EXPECT_EQ(bases.find_at_hex(20, 20)->priority(), 15);
}

// The strength pick finds the units of computer-played nations, also when
// both sides are computer-played; a human-played nation's unit on a
// computer-played side is left for its player.
struct pick_case {
    const char* name;
    bool allied_computer, russia_computer;
    int nation;            // whose base
    int expected_id;       // 0 none
    int second = BRITAIN;  // the nation of unit 2 (unit 1 is Russian)
};
const pick_case pick_cases[] = {
    {"computer against computer: the British unit", true, true, BRITAIN, 2},
    {"Russia human-played: its unit stays", true, false, RUSSIA, 0},
    {"Russia human-played: Britain takes its own", true, false, BRITAIN, 2},
    // None of Britain's own: an American unit comes through its base.
    {"a British base with only an American unit: the American one", true, false, BRITAIN, 2, USA},
};

TEST_F(Placement, StrengthPickTakesUnitsOfComputerPlayedNations) {
    nation_of(USA, ALLIED);
    base_with(20, 20, 0);
    for (const pick_case& c : pick_cases) {
        SCOPED_TRACE(c.name);
        units.clear();
        options.set_allied_computer(c.allied_computer);
        options.set_russia_computer(c.russia_computer);
        game_data.set_side(ALLIED);
        waiting(1, CORPS, RUSSIA);
        waiting(2, CORPS, c.second);
        hex_grid.set_owner(20, 20, c.nation);
        hex_grid.set_controller(20, 20, c.nation);
        unit* u = pick_unit_to_place(false, 5, true, 99, c.nation);
        const int nation_unit = c.nation == RUSSIA ? 1 : 2;
        if (c.expected_id == 0) {
            EXPECT_TRUE(u == nullptr || u->id() != nation_unit);
        } else {
            ASSERT_NE(u, nullptr);
            EXPECT_EQ(u->id(), c.expected_id);
        }
    }
    game_data.set_side(AXIS);
}

// New ships: the computer's nation puts every new ship of a computer-played
// nation that may enter it into its first home port base, says so in its
// log and in the messages, and leaves the other ships waiting.
TEST_F(Placement, TheComputersNewShipsEnterItsHomePort) {
    // Port bases of Italy's before and after it in the list are no home
    // ports of Germany's.
    nation_of(ITALY, AXIS);
    const hex_pos bordeaux = hex_grid.port_hex(PORT_BORDEAUX), gibraltar = hex_grid.port_hex(PORT_GIBRALTAR);
    one_base(bordeaux.x, bordeaux.y, "Bordeaux");
    const hex_pos kiel = hex_grid.port_hex(PORT_KIEL);
    one_base(kiel.x, kiel.y, "Kiel");
    one_base(gibraltar.x, gibraltar.y, "Gibraltar");
    for (hex_pos p : {bordeaux, gibraltar}) hex_grid.set_owner(p.x, p.y, ITALY);
    unit& escort = waiting(1, ESCORT, GERMANY);
    unit& sub = waiting(2, SUB, GERMANY);
    sub.set_ap(0);
    unit& british = waiting(3, ESCORT, BRITAIN);
    unit& corps = waiting(4, CORPS, GERMANY);
    unit& reserve = waiting(5, ESCORT, GERMANY, IN_RESERVE);
    messages().clear_lines();
    computer_player.place_nation_ships(GERMANY);
    for (unit* u : {&escort, &sub}) {
        EXPECT_EQ(u->status(), ON_MAP) << u->name();
        EXPECT_EQ(u->sea_zone(), PORT_KIEL) << u->name();
        EXPECT_EQ(u->aps(), u->ap_max()) << u->name();
        EXPECT_FALSE(u->is_marked_to_insert()) << u->name();
    }
    EXPECT_EQ(british.status(), NEW);
    EXPECT_EQ(corps.status(), NEW);
    EXPECT_EQ(reserve.status(), IN_RESERVE);
    const std::string placed = "Placed 2 ships in " + sea_zone_name(PORT_KIEL) + ".";
    ASSERT_EQ(messages().line_count(), 1);
    EXPECT_EQ(messages().line(0), placed);
    const std::vector<std::string> lines = log_lines(ai_log);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), placed), 1);
}

TEST_F(Placement, NoShipEntersWithoutAHomePortOrWhileItsNationIsPlayedByAPerson) {
    const hex_pos kiel = hex_grid.port_hex(PORT_KIEL);
    unit& escort = waiting(1, ESCORT, GERMANY);
    messages().clear_lines();
    // No base on a port.
    one_base(20, 20, "Inland");
    computer_player.place_nation_ships(GERMANY);
    EXPECT_EQ(escort.status(), NEW);
    // A port base that another nation owns.
    one_base(kiel.x, kiel.y, "Kiel");
    hex_grid.set_owner(kiel.x, kiel.y, ITALY);
    nation_of(ITALY, AXIS);
    computer_player.place_nation_ships(GERMANY);
    EXPECT_EQ(escort.status(), NEW);
    // Its own port, the Axis played by a person: the list of the computer's
    // ships is empty, and nothing is said.
    hex_grid.set_owner(kiel.x, kiel.y, GERMANY);
    options.set_axis_computer(false);
    place_ships_in_port(PORT_KIEL);
    EXPECT_EQ(escort.status(), NEW);
    EXPECT_EQ(messages().line_count(), 0);
    options.set_axis_computer(true);
    place_ships_in_port(PORT_KIEL);
    EXPECT_EQ(escort.status(), ON_MAP);
    EXPECT_EQ(messages().line_count(), 1);
}

}  // namespace
