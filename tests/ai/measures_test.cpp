// The computer's measures on the small map: the APs a walk costs, the
// strength near a hex (its 0.5 offsets, its land mass), the trace to the
// nearest enemy with its range and its direction order, and the cap that
// ends a walk on a map whose terrain costs nothing.
#include "ai/ai_measures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ai/ai_loops.h"
#include "model/bases.h"
#include "model/game_options.h"
#include "model/general_data.h"
#include "tests/ai/ai_fixture.h"
#include "model/program_files.h"

namespace {

using ai_test::AiWorld;

class Measures : public AiWorld {};

struct walk_case {
    const char* name;
    hex_pos start, target;
    int aps;
    bool need_aps_left, use_full_aps;
    int spent_aps;  // APs spent before the walk (the maximum stays 4)
    int expected;
};

const walk_case walks[] = {
    {"reached in three steps", {10, 10}, {13, 10}, 4, false, false, 0, 3},
    {"reached with its last AP", {10, 10}, {14, 10}, 4, false, false, 0, 4},
    {"with APs left needed, the last AP is not enough", {10, 10}, {14, 10}, 4, true, false, 0, 0},
    {"out of reach", {10, 10}, {16, 10}, 4, false, false, 0, 0},
    {"beyond the straight cut", {10, 10}, {17, 10}, 4, false, false, 0, 0},
    {"standing on the hex", {10, 10}, {10, 10}, 4, false, false, 0, 0},
    {"with 1 AP left, 3 steps are too far", {10, 10}, {13, 10}, 4, false, false, 3, 0},
    {"full APs count, not those left", {10, 10}, {13, 10}, 4, false, true, 3, 3},
};

TEST_F(Measures, WalkCostIsTheAPsOfTheStepsToTheHex) {
    for (const walk_case& c : walks) {
        units.clear();
        unit& u = unit_at(1, ARMY, GERMANY, c.start.x, c.start.y, 10.0, c.aps);
        u.set_ap(c.aps - c.spent_aps);
        EXPECT_EQ(ai_walk_cost(c.target.x, c.target.y, u, false, false, c.need_aps_left, c.use_full_aps), c.expected)
            << c.name;
    }
}

struct strength_case {
    const char* name;
    std::function<void()> units_of_the_case;
    hex_pos hex;
    int strength, count;
};

TEST_F(Measures, StrengthNearAHexCountsTheUnitsOfItsLandMassThatCanReachIt) {
    // clang-format off
    const strength_case cases[] = {
        {"no unit", [] {}, {12, 10}, 0, 0},
        {"one unit of 3.0", [] { unit_at(1, ARMY, BRITAIN, 10, 10, 3.0); }, {12, 10}, 4, 1},
        {"two units of 3.0",
         [] {
             unit_at(1, ARMY, BRITAIN, 10, 10, 3.0);
             unit_at(2, ARMY, BRITAIN, 14, 10, 3.0);
         },
         {12, 10}, 7, 2},
        {"a unit of strength 0 still adds 0.5", [] { unit_at(1, ARMY, BRITAIN, 10, 10, 0.0); }, {12, 10}, 1, 1},
        {"a unit on the hex counts", [] { unit_at(1, ARMY, BRITAIN, 12, 10, 3.0); }, {12, 10}, 4, 1},
        {"a unit out of reach does not", [] { unit_at(1, ARMY, BRITAIN, 20, 10, 3.0); }, {12, 10}, 0, 0},
        {"a unit of the other side does not", [] { unit_at(1, ARMY, GERMANY, 10, 10, 3.0); }, {12, 10}, 0, 0},
        {"a unit in the British Isles does not count on the continent",
         [] { unit_at(1, ARMY, BRITAIN, 9, 12, 3.0); }, {11, 12}, 0, 0},
        {"nor a continental unit in the British Isles", [] { unit_at(1, ARMY, BRITAIN, 11, 12, 3.0); }, {9, 12}, 0,
         0},
        {"a unit on Malta never counts", [] { unit_at(1, ARMY, BRITAIN, 18, 38, 3.0); }, {19, 38}, 0, 0},
        {"not even for Malta", [] { unit_at(1, ARMY, BRITAIN, 18, 38, 3.0); }, {18, 38}, 0, 0},
        {"a unit next to Malta counts for Malta", [] { unit_at(1, ARMY, BRITAIN, 19, 38, 3.0); }, {18, 38}, 4, 1},
    };
    // clang-format on
    for (const strength_case& c : cases) {
        units.clear();
        c.units_of_the_case();
        EXPECT_EQ(ai_strength_near_hex(c.hex.x, c.hex.y, ALLIED, true, false, false, false), c.strength) << c.name;
        EXPECT_EQ(ai_strength_near_hex(c.hex.x, c.hex.y, ALLIED, false, false, false, false), c.count) << c.name;
    }
}

TEST_F(Measures, StrengthSkipsUnitsOnBasesWhenAsked) {
    unit_at(1, ARMY, BRITAIN, 10, 10, 3.0);
    one_base(10, 10);
    EXPECT_EQ(ai_strength_near_hex(12, 10, ALLIED, true, false, false, false), 4);
    EXPECT_EQ(ai_strength_near_hex(12, 10, ALLIED, true, false, true, false), 0);
}

// The trace from (10,10) to hexes held by Britain for the Axis.
struct trace_case {
    const char* name;
    std::vector<hex_pos> british;  // hexes controlled by Britain
    std::vector<hex_pos> british_units;
    std::vector<hex_pos> own_units;
    int range;
    bool want_unit, skip_own;
    int cost;
    hex_pos goal;
};

const trace_case traces[] = {
    {"the nearest enemy hex", {{13, 10}, {15, 10}}, {}, {}, 20, false, false, 3, {13, 10}},
    {"at the edge of the range", {{13, 10}}, {}, {}, 3, false, false, 3, {13, 10}},
    {"beyond the range", {{13, 10}}, {}, {}, 2, false, false, 0, {10, 10}},
    // East (1) comes before west (4) among the start's neighbours, and the
    // node east of the start is expanded first at the next cost.
    {"a tie goes by direction order", {{12, 10}, {8, 10}}, {}, {}, 20, false, false, 2, {12, 10}},
    {"a tie next to the start", {{9, 10}, {11, 10}}, {}, {}, 20, false, false, 1, {11, 10}},
    {"want unit: an empty enemy hex is no goal", {{11, 10}, {14, 10}}, {{14, 10}}, {}, 20, true, false, 4, {14, 10}},
    {"want unit: none at all", {{11, 10}}, {}, {}, 20, true, false, 0, {10, 10}},
    // An own unit stands on the straight way: the way round costs one more.
    {"skipping own units", {{12, 10}}, {}, {{11, 10}}, 20, false, true, 3, {12, 10}},
    {"not skipping them", {{12, 10}}, {}, {{11, 10}}, 20, false, false, 2, {12, 10}},
};

TEST_F(Measures, TraceFindsTheNearestEnemyInRangeFirstInDirectionOrder) {
    for (const trace_case& c : traces) {
        units.clear();
        control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
        for (hex_pos p : c.british) hex_grid.set_controller(p.x, p.y, BRITAIN);
        int id = 10;
        for (hex_pos p : c.british_units) unit_at(id++, ARMY, BRITAIN, p.x, p.y);
        for (hex_pos p : c.own_units) unit_at(id++, ARMY, GERMANY, p.x, p.y);
        int x = 10, y = 10;
        EXPECT_EQ(ai_trace_to_enemy(x, y, c.range, AXIS, c.want_unit, 1, c.skip_own, false), c.cost) << c.name;
        EXPECT_EQ((hex_pos{x, y}), c.goal) << c.name;
    }
}

TEST_F(Measures, TraceWithTerrainCostsPaysTheMoveCost) {
    // Every way east crosses the forest (cost 2) of columns 11 and 12.
    std::vector<paint> forest;
    for (int y = 0; y < map_rows; ++y)
        for (int x : {11, 12}) forest.push_back({x, y, 2, 0});
    repaint(forest);
    hex_grid.set_controller(13, 10, BRITAIN);
    int x = 10, y = 10;
    EXPECT_EQ(ai_trace_to_enemy(x, y, 20, AXIS, false, 1, false, true), 5);
    EXPECT_EQ(ai_trace_to_enemy(x = 10, y = 10, 20, AXIS, false, 1, false, false), 3);
}

// The trace of "AI Unit to log": the search of that unit writes every line
// into Hexalist.txt; a search of another unit, or of no unit (id 0, as the
// air-hex search asks) while the setting names none, writes no file.
TEST_F(Measures, TheTraceOfTheDebugUnitIsWrittenAndNoOther) {
    const std::string path = program_files::runtime_path("Hexalist.txt");
    auto trace_file = [&] {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::string("(no file)");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    control(GERMANY, 0, 0, map_columns - 1, map_rows - 1);
    hex_grid.set_controller(12, 10, BRITAIN);
    unit_at(7, ARMY, GERMANY, 10, 10);

    options.set_debug_ai_unit(7);
    std::remove(path.c_str());
    int x = 10, y = 10;
    EXPECT_EQ(ai_trace_to_enemy(x, y, 20, AXIS, false, 7, false, false), 2);
    const std::string t = trace_file();
    EXPECT_EQ(t.rfind("AUTOM:Start-trace to enemy hex from: 10 10 \nAUTOM:Max Range allowed: 20 \n"
                      "AUTOM:Unit logged: U7 (#:7)\nAdded: 10 10 0\ninserting at front! \n"
                      "AUTOM:add neighbors for: 10 10 \nAdded: 10 9 1\nAdded: 11 10 1\n",
                      0),
              0u)
        << t;
    EXPECT_NE(t.find("10 10  0 \n10  9  1 \n11 10  1 \n"), std::string::npos) << t;
    EXPECT_NE(t.find("End of queue. \nNode Skipped: 10 10 0\nAUTOM:add neighbors for: 10 9 \n"), std::string::npos)
        << t;
    const std::string end =
        "AUTOM:add neighbors for: 11 10 \nAUTOM:enemy hex found 12/10. AP cost:2\n"
        "AUTOM:move to 12/10 AP cost is:2.\nDeleting all nodes.\nAll nodes removed.\n";
    ASSERT_GE(t.size(), end.size()) << t;
    EXPECT_EQ(t.substr(t.size() - end.size()), end) << t;

    struct quiet_case {
        int setting, unit_id;
    };
    for (quiet_case c : {quiet_case{7, 8}, {0, 0}, {0, 7}}) {
        options.set_debug_ai_unit(short(c.setting));
        std::remove(path.c_str());
        x = 10, y = 10;
        EXPECT_EQ(ai_trace_to_enemy(x, y, 20, AXIS, false, c.unit_id, false, false), 2);
        EXPECT_EQ(trace_file(), "(no file)") << c.setting << " " << c.unit_id;
    }
}

// A map whose clear terrain the file gives no cost is read with a cost of 1
// a step: a walk toward a hex it cannot enter spends its APs and ends by
// itself, where a step of no cost let it step back and forth until its cap.
TEST_F(Measures, AWalkOverTerrainTheFileGivesNoCostSpendsAndEndsByItself) {
    repaint({{12, 10, TERRAIN_SEA, 2}}, "Clear 0 0");
    ASSERT_EQ(hex_grid.terrain_move_cost(1), 1);
    unit& u = unit_at(1, ARMY, GERMANY, 10, 10);
    const int caps = tripped_loop_caps();
    EXPECT_EQ(ai_walk_cost(12, 10, u, false, false, false, false), 0);
    EXPECT_EQ(tripped_loop_caps(), caps) << last_tripped_loop();
}

// The picks of a unit to send to (14,10), over German units of 4 APs in
// list order (a unit added is put at the head): the type, the hex it stands
// on. A unit in the way makes the walk of the unit behind it go round.
struct pick_unit {
    int type;
    hex_pos at;
};
struct pick_case {
    const char* name;
    std::vector<pick_unit> units_in_order;
    int fill, heaviest, nearest_army;  // the ids picked (1 on), 0 for none
};

const pick_case pick_cases[] = {
    {"equal costs: the last one", {{ARMY, {12, 10}}, {ARMY, {16, 10}}}, 2, 2, 2},
    {"a cheaper walk after a dearer one", {{ARMY, {11, 10}}, {ARMY, {13, 10}}}, 2, 2, 2},
    {"a dearer walk after a cheaper one", {{ARMY, {13, 10}}, {ARMY, {11, 10}}}, 1, 1, 1},
    {"a corps after an army at the same cost", {{ARMY, {12, 10}}, {CORPS, {16, 10}}}, 2, 1, 1},
    {"an army after a corps at the same cost", {{CORPS, {12, 10}}, {ARMY, {16, 10}}}, 1, 2, 2},
    {"a corps alone", {{CORPS, {12, 10}}}, 1, 1, 0},
    // Four steps take every AP: the heavy and nearest picks need one left.
    {"a walk of all the APs", {{ARMY, {10, 10}}}, 1, 0, 0},
    {"out of reach", {{ARMY, {9, 10}}}, 0, 0, 0},
};

TEST_F(Measures, TheUnitPicksForAHexWeighTypeAndWalkCost) {
    for (const pick_case& c : pick_cases) {
        SCOPED_TRACE(c.name);
        units.clear();
        for (int i = int(c.units_in_order.size()) - 1; i >= 0; --i) {
            const pick_unit& p = c.units_in_order[std::size_t(i)];
            unit_at(i + 1, p.type, GERMANY, p.at.x, p.at.y);
        }
        const auto id_of = [](const unit* u) { return u ? u->id() : 0; };
        EXPECT_EQ(id_of(ai_find_unit_to_fill_hex(14, 10, false)), c.fill);
        EXPECT_EQ(id_of(ai_find_heaviest_unit_for_hex(14, 10)), c.heaviest);
        EXPECT_EQ(id_of(ai_find_nearest_unit_of_type(14, 10, ARMY, true)), c.nearest_army);
    }
}

// The nearest army is one of a computer nation: a Russian army at war on the
// Axis side but played by a person is passed over for the German army
// farther away; an Italian one in its place is picked.
TEST_F(Measures, TheNearestArmyIsOneTheComputerPlays) {
    for (const auto& [nation, picked] : {std::pair{RUSSIA, 1}, std::pair{ITALY, 2}}) {
        SCOPED_TRACE(nation);
        units.clear();
        nation_of(nation, AXIS);
        unit_at(1, ARMY, GERMANY, 12, 10);
        const unit& near = unit_at(2, ARMY, nation, 15, 10);
        EXPECT_GT(ai_walk_cost(14, 10, near, true, false, true, false), 0);
        const unit* u = ai_find_nearest_unit_of_type(14, 10, ARMY, true);
        EXPECT_EQ(u ? u->id() : 0, picked);
    }
    nation_of(RUSSIA, ALLIED);
}

// Whether a computer unit on a base may leave it: a base without threat and
// no enemy next to it lets anything but a corps go; an army group or armour
// may go in the first two impulses when no enemy is next to the base and a
// new or reserve land unit of its side can take its place.
struct leave_case {
    const char* name;
    int type;
    int priority;
    int impulse;
    bool enemy_next;  // a British army next to the base
    bool waiting;     // a German corps NEW
    bool on_base;
    bool free;
};

const leave_case leave_cases[] = {
    {"no base", ARMY, 10, 3, false, false, false, true},
    {"no threat", ARMY, AI_NO_THREAT, 3, false, false, true, true},
    {"no threat, a corps", CORPS, AI_NO_THREAT, 3, false, false, true, false},
    {"no threat, an enemy next to it", ARMY, AI_NO_THREAT, 3, true, false, true, false},
    {"an amphibious threat is a threat", ARMY, AI_AMPHIB_THREAT, 3, false, false, true, false},
    {"threatened", ARMY, 10, 1, false, true, true, false},
    {"an army group replaced", ARMY_GROUP, 10, 1, false, true, true, true},
    {"armour replaced in impulse 2", AFV, 10, 2, false, true, true, true},
    {"armour not in impulse 3", AFV, 10, 3, false, true, true, false},
    {"an army group with nothing to replace it", ARMY_GROUP, 10, 1, false, false, true, false},
    {"an army group next to an enemy", ARMY_GROUP, 10, 1, true, true, true, false},
    {"no threat, an army group with an enemy next and a replacement", ARMY_GROUP, AI_NO_THREAT, 1, true, true, true,
     false},
};

TEST_F(Measures, AUnitLeavesItsBaseOnlyWhenTheBaseCanSpareIt) {
    for (const leave_case& c : leave_cases) {
        SCOPED_TRACE(c.name);
        units.clear();
        bases_here.clear();
        game_data.set_impulse(c.impulse);
        one_base(20, 20).set_priority(c.priority);
        unit& u = unit_at(1, c.type, GERMANY, c.on_base ? 20 : 22, c.on_base ? 20 : 22);
        if (c.enemy_next) {
            hex_grid.set_controller(21, 20, BRITAIN);
            unit_at(2, ARMY, BRITAIN, 21, 20);
        }
        if (c.waiting) add_unit(3, CORPS, GERMANY, NEW, 0, 0);
        EXPECT_EQ(ai_unit_free_to_move(u), c.free);
    }
}

// The far north base: its threatened defender may go while Germany has no
// transport (on the map or in production), or while three Allied units can
// reach the base.
struct far_north_case {
    const char* name;
    int transports_on_map, transports_building;
    int allies;
    bool free;
    int priority = 10;
};

TEST_F(Measures, TheFarNorthDefenderGoesWithoutATransportOrWithThreeAlliesNear) {
    const far_north_case cases[] = {
        {"no transport", 0, 0, 0, true},
        {"one transport, two allies", 1, 0, 2, false},
        {"one transport, three allies", 1, 0, 3, true},
        {"one building, two allies", 0, 1, 2, false},
        {"two transports, two allies", 2, 0, 2, false},
        {"two transports, three allies", 1, 1, 3, true},
        {"a base without threat lets it go whatever the rule says", 1, 0, 2, true, AI_NO_THREAT},
    };
    constexpr hex_pos far_north{33, 4};
    const hex_pos allies_at[] = {{30, 4}, {31, 4}, {36, 4}};
    for (const far_north_case& c : cases) {
        SCOPED_TRACE(c.name);
        units.clear();
        bases_here.clear();
        one_base(far_north.x, far_north.y, "North").set_priority(c.priority);
        unit& u = unit_at(1, ARMY, GERMANY, far_north.x, far_north.y);
        int id = 10;
        for (int i = 0; i < c.transports_on_map; ++i)
            add_unit(id++, TRANSPORT, GERMANY, ON_MAP, NORTH_SEA, TRANSPORTER);
        for (int i = 0; i < c.transports_building; ++i) add_unit(id++, TRANSPORT, GERMANY, IN_PRODUCTION, 0, 0);
        // A British transport counts for nobody.
        add_unit(id++, TRANSPORT, BRITAIN, ON_MAP, NORTH_SEA, TRANSPORTER);
        for (int i = 0; i < c.allies; ++i) unit_at(id++, ARMY, BRITAIN, allies_at[i].x, allies_at[i].y);
        ASSERT_EQ(ai_strength_near_hex(far_north.x, far_north.y, ALLIED, false, false, false, true), c.allies);
        EXPECT_EQ(ai_unit_free_to_move(u), c.free);
        // Elsewhere the same base rule keeps it.
        units.clear();
        bases_here.clear();
        one_base(20, 20).set_priority(10);
        EXPECT_FALSE(ai_unit_free_to_move(unit_at(1, ARMY, GERMANY, 20, 20)));
    }
}

}  // namespace
