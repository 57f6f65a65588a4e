// The computer's attacks on the small map: the overrun, assault and
// surrounded target picks, the overrun pass that makes progress only when it
// fought, the softening of a target, the jump into a freed hex, and an
// invasion planned from a source base, loaded and landed.
#include "ai/ai_assault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ai/ai_air.h"
#include "ai/ai_loops.h"
#include "ai/ai_player.h"
#include "model/limits.h"
#include "tests/ai/assault_world.h"
#include "warfare/combat.h"
#include "model/dice.h"

namespace {

using ai_test::AiWorld;
using ai_test::AssaultWorld;

// Two defenders the computer beats, each with an attacker of its own.
// The list takes new units at its head: the one added last comes first.
TEST_F(AssaultWorld, TheOverrunTargetIsTheFirstInListOrderAndTheAssaultTargetTheLast) {
    unit& last = defender(1, 10, 10);
    attacker(2, 9, 10, 30.0);
    unit& first = defender(3, 20, 20);
    unit& a3 = attacker(4, 19, 20, 30.0);
    ASSERT_EQ(&*units.begin(), &a3);
    unit* by = nullptr;
    EXPECT_EQ(ai_find_overrun_target(by), &first);
    EXPECT_EQ(by, &a3);
    EXPECT_EQ(ai_find_assault_target(false, false), &last);
    // Bases only: the first one stands on a base.
    one_base(20, 20);
    EXPECT_EQ(ai_find_assault_target(false, true), &first);
}

// A defender is an assault target from odds column 3 and an overrun target
// from column 4 of one attacker alone; the columns are worked out again with
// the same dice.
TEST_F(AssaultWorld, TheColumnThresholdsOfAssaultAndOverrun) {
    bool seen_below = false, seen_from = false;
    for (double strength : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0, 15.0, 20.0, 30.0}) {
        units.clear();
        unit& d = defender(1, 10, 10, strength);
        attacker(2, 9, 10, 10.0);
        dice::seed(3);
        combat_report unseen;
        const attack_group group = combat::collect_attackers(false, false, 10, 10, false, false);
        ASSERT_EQ(group.size(), 1);
        const int column = current_combat.compute_odds(group, d, false, unseen).column;
        dice::seed(3);
        EXPECT_EQ(ai_find_assault_target(false, false) == &d, column >= 3) << strength << " column " << column;
        (column >= 3 ? seen_from : seen_below) = true;
    }
    EXPECT_TRUE(seen_below);
    EXPECT_TRUE(seen_from);
}

// Hex (10,10) keeps 4 land neighbours: the other two are sea.
TEST_F(AssaultWorld, ASurroundedTargetNeedsAnAttackerForEveryLandNeighbour) {
    repaint({{11, 10, TERRAIN_SEA, 1}, {10, 9, TERRAIN_SEA, 1}});
    struct surround_case {
        const char* name;
        int attackers;
        bool neutral_hex;
        bool picked;
        double attacker_strength = 20.0, defender_strength = 1.0;
    };
    // Surrounded, a target is taken at any odds but the lowest column.
    const surround_case cases[] = {
        {"3 attackers, 4 land neighbours", 3, false, false},
        {"4 attackers, 4 land neighbours", 4, false, true},
        {"1 attacker, hex of a nation not at war", 1, true, true},
        {"4 attackers at the lowest odds", 4, false, false, 0.1, 50.0},
    };
    const hex_pos around[] = {{9, 10}, {10, 11}, {9, 11}, {9, 9}};
    for (const surround_case& c : cases) {
        units.clear();
        unit& d = defender(1, 10, 10, c.defender_strength);
        if (c.neutral_hex) hex_grid.set_controller(10, 10, SWEDEN);
        ASSERT_EQ(hex_grid.count_land_neighbours(10, 10), c.neutral_hex ? 0 : 4) << c.name;
        for (int i = 0; i < c.attackers; ++i) attacker(10 + i, around[i].x, around[i].y, c.attacker_strength);
        EXPECT_EQ(ai_find_surrounded_target(false) == &d, c.picked) << c.name;
    }
}

// A prepared paratroop three hexes off is named as the overrun attacker but
// cannot overrun from there: the pass reports no progress and the driver's
// loop of overruns ends at once.
TEST_F(AssaultWorld, AnOverrunPassIsProgressOnlyWhenAnOverrunWasFought) {
    game_data.set_impulse(1);
    unit& d = defender(1, 10, 10);
    unit& para = unit_at(2, PARATROOP, GERMANY, 13, 10, 30.0);
    para.set_morale(50);
    para.set_prepared(true);
    unit* by = nullptr;
    ASSERT_EQ(ai_find_overrun_target(by), &d);
    ASSERT_EQ(by, &para);
    EXPECT_FALSE(computer_assault.overrun_pass());
    const int trips = tripped_loop_caps();
    EXPECT_FALSE(computer_player.do_overruns());
    EXPECT_EQ(tripped_loop_caps(), trips);
    EXPECT_EQ(para.x(), 13);

    // Next to the defender the paratroop overruns it as the attacker, lit in
    // the attacker's colour.
    para.place_at_hex(11, 10);
    spy.calls.clear();
    EXPECT_TRUE(computer_assault.overrun_pass());
    EXPECT_EQ(std::count(spy.calls.begin(), spy.calls.end(), "highlight U2 ffffff"), 1);
    EXPECT_LT(para.aps(), 4);
}

// Four attackers at the strength and APs a file may give them (999.9
// points, 99 APs), each before a row of weak defenders: every overrun spends
// at least an AP of its attacker, so the overruns go on past the driver's
// hundred passes while the attackers have APs to spend, and end by
// themselves with no guard stopped.
TEST_F(AssaultWorld, OverrunsGoOnWhileTheirAttackersHaveAPsToSpendAndEndByThemselves) {
    constexpr int rows = 4, line = 40;
    for (int r = 0; r < rows; ++r) {
        const int y = 4 + 4 * r;
        unit& a = unit_at(100 + r, ARMY, GERMANY, 2, y, strength_ceiling_tenths / 10.0, ap_max_ceiling);
        a.set_morale(50);
        for (int x = 3; x < 3 + line; ++x) defender(1000 + 100 * r + x, x, y, 0.1);
    }
    const int trips = tripped_loop_caps();
    EXPECT_TRUE(computer_player.do_overruns());
    EXPECT_EQ(tripped_loop_caps(), trips) << last_tripped_loop();
    int fought = 0;
    for (const std::string& l : ai_lines()) fought += l.rfind("Overrun!", 0) == 0 ? 1 : 0;
    EXPECT_GT(fought, ai_pass_cap);
    // What is left: no attacker can overrun another defender.
    unit* by = nullptr;
    EXPECT_EQ(ai_find_overrun_target(by), nullptr);
}

// More pairs of an attacker and a weak defender than the driver's hundred
// passes, each pair apart from the others: each assault marks its attacker
// used, so the assaults go on until every pair has fought, with no guard
// stopped.
TEST_F(AssaultWorld, AssaultsGoOnWhileUnusedAttackersAreLeft) {
    int pairs = 0;
    for (int x = 1; x + 1 < map_columns - 1; x += 4)
        for (int y = 2; y < map_rows - 1; y += 3) {
            attacker(2000 + pairs, x, y, 20.0);
            defender(4000 + pairs, x + 1, y, 0.1);
            ++pairs;
        }
    ASSERT_GT(pairs, ai_pass_cap);
    const int trips = tripped_loop_caps();
    EXPECT_TRUE(computer_assault.assault_pass(false, false));
    EXPECT_EQ(tripped_loop_caps(), trips) << last_tripped_loop();
    int fought = 0;
    for (const std::string& l : ai_lines()) fought += l.find("Assaulted by") != std::string::npos ? 1 : 0;
    EXPECT_EQ(fought, pairs);
}

// A plane within reach strikes a target with morale above 10 before the
// assault; a target with morale 10 is assaulted at once.
TEST_F(AssaultWorld, OnlyATargetWithMoraleAbove10IsSoftened) {
    for (int morale : {10, 11}) {
        units.clear();
        unit& d = defender(1, 10, 10);
        d.set_morale(morale);
        attacker(2, 9, 10, 30.0);
        unit& plane = unit_at(3, PLANE, GERMANY, 6, 10, 10.0);
        plane.set_morale(50);
        EXPECT_TRUE(computer_assault.assault_pass(false, false)) << morale;
        EXPECT_EQ(plane.is_used() || plane.aps() < 4, morale > 10) << morale;
    }
}

// A target on a city gets a second air strike before the assault; one in
// the open gets one. The plane strikes with its APs, one for each strike.
TEST_F(AssaultWorld, ATargetOnACityIsStruckTwiceBeforeTheAssault) {
    for (bool city : {false, true}) {
        SCOPED_TRACE(city ? "on a city" : "in the open");
        units.clear();
        repaint(city ? std::vector<paint>{{10, 10, TERRAIN_CITY, 0}} : std::vector<paint>{});
        unit& d = defender(1, 10, 10);
        d.set_morale(60);
        attacker(2, 9, 10, 30.0);
        unit& plane = unit_at(3, PLANE, GERMANY, 6, 10, 10.0);
        plane.set_morale(100);
        EXPECT_TRUE(computer_assault.assault_pass(false, false));
        EXPECT_EQ(plane.aps(), city ? 2 : 3);
    }
}

// The computer does not assault a target that only the player's units can
// reach: the Allies' British units are the player's, the Russian ones the
// computer's.
TEST_F(AssaultWorld, NoAssaultOnATargetOnlyThePlayersUnitsCanReach) {
    options.set_axis_computer(false);
    options.set_russia_computer(true);
    game_data.set_side(ALLIED);
    hex_grid.set_controller(10, 10, GERMANY);
    unit& d = unit_at(1, CORPS, GERMANY, 10, 10, 1.0);
    d.set_morale(50);
    unit_at(2, ARMY, BRITAIN, 9, 10, 30.0).set_morale(50);
    EXPECT_EQ(ai_find_assault_target(false, false), nullptr);
    unit_at(3, ARMY, RUSSIA, 11, 10, 30.0).set_morale(50);
    EXPECT_EQ(ai_find_assault_target(false, false), &d);
    options.set_russia_computer(false);
}

struct jump_case {
    const char* name;
    bool enemy_next_to_hex;
    bool jumps;
};

TEST_F(AssaultWorld, AUnitJumpsIntoAFreedHexOnlyWithAnEnemyNextToIt) {
    const jump_case cases[] = {
        {"an enemy next to the hex", true, true},
        {"no enemy next to the hex", false, false},
    };
    for (const jump_case& c : cases) {
        units.clear();
        ai_log.open_new(ai_log_name);
        unit& u = attacker(1, 9, 10);
        if (c.enemy_next_to_hex) defender(2, 11, 10);
        computer_assault.jump_into_hex(10, 10);
        EXPECT_EQ((hex_pos{u.x(), u.y()}) == (hex_pos{10, 10}), c.jumps) << c.name;
        EXPECT_EQ(logged("Jump assault unit found: U1. "), c.jumps) << c.name;
        if (c.jumps) {
            EXPECT_EQ(u.aps(), 3) << c.name;
        }
    }
}

// No unit next to the freed hex may take it (its neighbour stands on a base):
// the nearest unit free to move walks in instead.
TEST_F(AssaultWorld, WithNoUnitToJumpInTheNearestFreeUnitWalksIn) {
    base& b = one_base(9, 10);
    b.set_priority(5);
    unit& on_base = attacker(1, 9, 10);
    defender(2, 11, 10);
    unit& walker = attacker(3, 8, 12);
    computer_assault.jump_into_hex(10, 10);
    EXPECT_EQ((hex_pos{on_base.x(), on_base.y()}), (hex_pos{9, 10}));
    EXPECT_EQ((hex_pos{walker.x(), walker.y()}), (hex_pos{10, 10}));
    EXPECT_TRUE(logged("No jump assault unit found. "));
    EXPECT_TRUE(logged("Jump moving unit found: U3. "));
}

// The German invaders: refused while France is at war, Russia never; the
// western Allies need the minimum, the others none.
TEST_F(AssaultWorld, WhoMayInvadeWithHowManyUnits) {
    struct invaders_case {
        const char* name;
        int power, minimum, count;
        bool france_at_war, enough;
    };
    const invaders_case cases[] = {
        {"Britain, a base, 2 units", BRITAIN, 2, 2, false, true},
        {"Britain, a coastal hex, 3 units", BRITAIN, 4, 3, false, false},
        {"Britain, a coastal hex, 4 units", BRITAIN, 4, 4, false, true},
        {"the USA, a coastal hex, 3 units", USA, 4, 3, false, false},
        {"the USA, a coastal hex, 4 units", USA, 4, 4, false, true},
        {"Germany, France at war", GERMANY, 2, 9, true, false},
        {"Germany, France at peace", GERMANY, 2, 9, false, true},
        {"Russia", RUSSIA, 0, 9, false, false},
        {"Italy, no unit", ITALY, 2, 0, false, true},
    };
    nations.set_alliance(RUSSIA, NEUTRAL);
    for (const invaders_case& c : cases) {
        nation_of(FRANCE, c.france_at_war ? ALLIED : NEUTRAL);
        EXPECT_EQ(computer_assault.enough_invaders(c.power, c.minimum, c.count), c.enough) << c.name;
    }
}

// London (8,15) on the North Sea, column 9 the sea; the German base of
// Bremen at (10,15) across it, open, with a German unit two hexes inland.
class InvasionWorld : public AssaultWorld {
protected:
    void SetUp() override {
        AssaultWorld::SetUp();
        std::vector<paint> sea;
        for (int y = 5; y <= 25; ++y) sea.push_back({9, y, TERRAIN_SEA, NORTH_SEA});
        repaint(sea);
        for (int x = 0; x <= 8; ++x)
            for (int y = 0; y < map_rows; ++y)
                if (!hex_grid.is_sea(x, y)) {
                    hex_grid.set_owner(x, y, BRITAIN);
                    hex_grid.set_controller(x, y, BRITAIN);
                }
        ASSERT_TRUE(
            game_data.read_adata(file("ADATA\r\n"
                                      "  0  0  0   0 100  0  0 0 0 0 0 0 0 0\r\n"
                                      "  0  0  0   0 100  0  0 0 0 0 0 0 0 0\r\n")));
        one_base(8, 15, "London");
        one_base(10, 15, "Bremen");
        options.set_allied_computer(true);
        options.set_axis_computer(false);
        game_data.set_side(ALLIED);
        game_data.set_impulse(1);
        unit_at(50, ARMY, GERMANY, 12, 15);
        ai_phase_rules r = game_ai_phase_rules();
        r.ai_move_transports = [this](int nation, int zone) { transports_sent.push_back({nation, zone}); };
        r.ai_move_fleet = [this](int, int zone, const std::string& label) {
            fleets_sent.push_back(label + " " + std::to_string(zone));
        };
        rules_of_ai_phase() = r;
    }
    void TearDown() override {
        options.set_allied_computer(false);
        AssaultWorld::TearDown();
    }
    std::vector<hex_pos> transports_sent;
    std::vector<std::string> fleets_sent;
};

// Four corps can reach London; loading stops once fewer than three are
// left to come and none off a base can come any more.
TEST_F(InvasionWorld, AnOpenEnemyBaseIsInvadedFromTheSourceBase) {
    // A bay at (11,13) puts (11,14), the landing hex's first neighbour, on
    // the coast.
    hex_grid.set_terrain(11, 13, TERRAIN_SEA);
    hex_grid.set_owner(11, 13, first_sea_code + NORTH_SEA);
    hex_grid.set_controller(11, 13, NO_NATION);
    transport(20);
    std::vector<unit*> corps;
    for (int i = 0; i < 4; ++i) corps.push_back(&unit_at(21 + i, CORPS, BRITAIN, 7 - i % 2, 14 + i));
    computer_assault.plan_invasion(BRITAIN);
    EXPECT_TRUE(logged("AMPHIB:Bremen open base found ."));
    EXPECT_EQ(transports_sent, (std::vector<hex_pos>{{BRITAIN, NORTH_SEA}}));
    EXPECT_TRUE(logged("AMPHIB:Combat Ships *not* required."));
    int ashore = 0, moved_inland = 0;
    for (unit* u : corps) {
        if (!u->is_on_map() || u->x() < 10) continue;
        ++ashore;
        // A unit that made room on the landing hex stepped inland, off the coast.
        if (u->x() == 10 && u->y() == 15) continue;
        EXPECT_EQ(hex_grid.coast_type(u->x(), u->y()), 0) << u->name();
        ++moved_inland;
    }
    EXPECT_GE(ashore, 2);
    EXPECT_GE(moved_inland, 1);
    EXPECT_TRUE(logged(gamefile::format("AMPHIB:%i unit(s) unloaded.", ashore)));
    EXPECT_TRUE(units.find_at_hex(10, 15) && units.find_at_hex(10, 15)->nation() == BRITAIN);
    EXPECT_TRUE(logged("HARBOR:No Harbor unit found."));
    // Nobody is left at sea.
    EXPECT_EQ(units.count_side_status(ALLIED, SEA_TRANS), 0);
}

// The loading stops once fewer than three units are left to come and none
// off a base can come; a harbour is looked for after a landing of two or
// more. Corps of Britain, the transport with room for two.
TEST_F(InvasionWorld, TheLoadingAndTheHarbourFollowTheInvasionsSize) {
    struct size_case {
        const char* name;
        std::vector<hex_pos> corps;
        std::vector<hex_pos> more_bases;
        int loaded;
        const char* line;
    };
    // clang-format off
    const size_case cases[] = {
        {"one corps: it is brought but not loaded", {{7, 14}}, {}, 0, "AMPHIB:Aborting - no units loaded."},
        {"two corps: one loaded, too few for a harbour", {{7, 14}, {6, 15}}, {}, 1,
         "AMPHIB:Not enough units unloaded for Harbor. Unloaded:1"},
        {"three corps: two landed call for a harbour", {{7, 14}, {6, 15}, {7, 16}}, {}, 2,
         "HARBOR:No Harbor unit found."},
        // Three can come, but only from bases: the one on the source base
        // is loaded all the same.
        {"three corps on bases", {{8, 15}, {7, 15}, {7, 16}}, {{7, 15}, {7, 16}}, 1,
         "AMPHIB:Not enough units unloaded for Harbor. Unloaded:1"},
    };
    // clang-format on
    for (const size_case& c : cases) {
        SCOPED_TRACE(c.name);
        units.clear();
        bases_here.clear();
        one_base(8, 15, "London");
        one_base(10, 15, "Bremen");
        for (hex_pos p : c.more_bases) one_base(p.x, p.y, "More");
        ai_log.open_new(ai_log_name);
        unit_at(50, ARMY, GERMANY, 12, 15);
        transport(20);
        int id = 21;
        for (hex_pos p : c.corps) unit_at(id++, CORPS, BRITAIN, p.x, p.y);
        computer_assault.invade(10, 15, BRITAIN, bases.find_at_hex(8, 15));
        const std::vector<std::string> lines = ai_lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.rfind("AMPHIB:Loading ", 0) == 0; }),
                  c.loaded);
        EXPECT_TRUE(logged(c.line));
    }
}

// Army groups are brought to the source base first; once one is loaded the
// heaviest unit comes next, not the next of the army groups' kind.
TEST_F(InvasionWorld, AfterAnArmyGroupIsLoadedTheHeaviestUnitIsBroughtNext) {
    transport(20);
    transport(19);
    unit_at(21, ARMY_GROUP, BRITAIN, 7, 14);
    unit_at(22, LIMITED_AG, BRITAIN, 7, 16);
    unit_at(23, AFV, BRITAIN, 6, 15);
    unit_at(24, CORPS, BRITAIN, 6, 14);
    computer_assault.invade(10, 15, BRITAIN, bases.find_at_hex(8, 15));
    std::vector<std::string> brought;
    for (const std::string& l : ai_lines())
        if (l.rfind("AMPHIB:", 0) == 0 && l.find(" moved to London for loading.") != std::string::npos)
            brought.push_back(l.substr(7, l.find(' ') - 7));
    ASSERT_GE(brought.size(), 2u);
    EXPECT_EQ(brought[0], "U21");
    EXPECT_EQ(brought[1], "U23");
}

// Enemy warships in the target's zone call the fleet to support the landing.
TEST_F(InvasionWorld, EnemyShipsInTheZoneCallTheFleetToSupportTheLanding) {
    transport(20);
    for (int i = 0; i < 4; ++i) unit_at(21 + i, CORPS, BRITAIN, 7 - i % 2, 14 + i);
    add_unit(30, ESCORT, GERMANY, ON_MAP, NORTH_SEA, FIRST_FLEET);
    EXPECT_TRUE(computer_assault.invade(10, 15, BRITAIN, bases.find_at_hex(8, 15)));
    EXPECT_EQ(fleets_sent, std::vector<std::string>{"AMPHIxxx " + std::to_string(NORTH_SEA)});
    EXPECT_FALSE(logged("AMPHIB:Combat Ships *not* required."));
}

TEST_F(InvasionWorld, WithoutAUnitLoadedTheInvasionIsAborted) {
    transport(20);
    base* london = bases.find_at_hex(8, 15);
    EXPECT_FALSE(computer_assault.invade(10, 15, BRITAIN, london));
    EXPECT_TRUE(logged("AMPHIB:Aborting - no units loaded."));
    EXPECT_TRUE(fleets_sent.empty());
}

// Every open sea carries an invasion, the Black Sea (the last of them) too.
TEST_F(InvasionWorld, AnInvasionAcrossTheBlackSeaSendsItsTransports) {
    std::vector<paint> sea;
    for (int y = 5; y <= 25; ++y) sea.push_back({9, y, TERRAIN_SEA, BLACK_SEA});
    repaint(sea);
    transport(20, BRITAIN, BLACK_SEA);
    for (int i = 0; i < 4; ++i) unit_at(21 + i, CORPS, BRITAIN, 7 - i % 2, 14 + i);
    computer_assault.invade(10, 15, BRITAIN, bases.find_at_hex(8, 15));
    EXPECT_FALSE(logged("AMPHIB:Aborting - no sea zone."));
    EXPECT_EQ(transports_sent, (std::vector<hex_pos>{{BRITAIN, BLACK_SEA}}));
}

// A base that touches no sea has no zone: no transport is sent anywhere.
TEST_F(InvasionWorld, AnInvasionFromOrToAHexOffTheSeaSendsNoTransport) {
    transport(20);
    unit_at(21, CORPS, BRITAIN, 7, 15);
    base& inland = one_base(4, 15, "Oxford");
    EXPECT_FALSE(computer_assault.invade(10, 15, BRITAIN, &inland));
    EXPECT_FALSE(computer_assault.invade(14, 15, BRITAIN, bases.find_at_hex(8, 15)));
    EXPECT_TRUE(transports_sent.empty());
}

}  // namespace

namespace {

// The loaded transport in the North Sea is bound for the Baltic: no unit can
// leave it here. The loop ends after an attempt that neither put a unit
// ashore nor emptied a transport, instead of trying the same hex again for
// as long as the transport stays loaded.
TEST_F(InvasionWorld, AFailedLandingIsNotTriedAgainForEver) {
    unit& t = transport(20);
    t.set_order_zone(BALTIC_SEA);
    unit& carried = unit_at(21, CORPS, BRITAIN, 0, 0);
    carried.change_status(SEA_TRANS);
    carried.set_order(t.id());
    const int trips = tripped_loop_caps();
    int x = 10, y = 15;
    const int landed = computer_assault.land_invasion(NORTH_SEA, x, y, BRITAIN);
    EXPECT_EQ(landed, 0);
    EXPECT_EQ(tripped_loop_caps(), trips);
    int failures = 0;
    for (const std::string& l : ai_lines()) failures += l == "AMPHIB:Landing failed in 10/15." ? 1 : 0;
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(logged("AMPHIB:0 unit(s) unloaded."));
}

// The computer's units walk to the enemy planes on the map and overrun
// them: only planes of the enemy side, and only with units of its own side
// that may leave where they stand and can reach the plane.
struct plane_overrun_case {
    const char* name;
    int plane_nation, plane_type, plane_status;
    int walker_type;
    hex_pos walker_at;
    bool fortifying;
    bool walks;
};

TEST_F(AssaultWorld, TheComputerOverrunsTheEnemyPlanesItCanReach) {
    nation_of(USA, ALLIED_FRIENDLY);
    const plane_overrun_case cases[] = {
        {"a British plane", BRITAIN, PLANE, ON_MAP, ARMY, {15, 10}, false, true},
        {"a British corps is no plane", BRITAIN, CORPS, ON_MAP, ARMY, {15, 10}, false, false},
        {"a German plane is no enemy", GERMANY, PLANE, ON_MAP, ARMY, {15, 10}, false, false},
        {"an American plane, the USA not at war", USA, PLANE, ON_MAP, ARMY, {15, 10}, false, false},
        {"a plane off the map", BRITAIN, PLANE, IN_RESERVE, ARMY, {15, 10}, false, false},
        {"out of reach", BRITAIN, PLANE, ON_MAP, ARMY, {22, 10}, false, false},
        // The British Isles (x 9 and less, y 17 and less) are another landmass.
        {"a walker in the British Isles", BRITAIN, PLANE, ON_MAP, ARMY, {9, 10}, false, false},
        {"a walker next to them", BRITAIN, PLANE, ON_MAP, ARMY, {10, 10}, false, true},
        {"a fortifying engineer stays", BRITAIN, PLANE, ON_MAP, ENGINEER, {15, 10}, true, false},
        {"an engineer not fortifying goes", BRITAIN, PLANE, ON_MAP, ENGINEER, {15, 10}, false, true},
    };
    for (const plane_overrun_case& c : cases) {
        SCOPED_TRACE(c.name);
        units.clear();
        control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
        hex_grid.set_controller(12, 10, c.plane_nation);
        unit& plane = unit_at(1, c.plane_type, c.plane_nation, 12, 10, 1.0);
        plane.set_morale(50);
        plane.set_status(c.plane_status);
        unit& walker = unit_at(2, c.walker_type, GERMANY, c.walker_at.x, c.walker_at.y, 20.0);
        walker.set_morale(50);
        walker.set_prepared(c.fortifying);
        ai_log.open_new(ai_log_name);
        ai_overrun_enemy_planes(GERMANY);
        EXPECT_EQ(walker.x() != c.walker_at.x, c.walks);
        EXPECT_EQ(logged("U2 overrunning air unit U1."), c.walks);
        if (c.walks) {
            EXPECT_LE(hex_grid.walkpath_distance(walker.x(), walker.y(), 12, 10, 20, false), 1);
        }
    }
}

}  // namespace
