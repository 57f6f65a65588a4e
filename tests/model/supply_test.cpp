#include "model/supply.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>

#include "model/file_check.h"
#include "model/general_data.h"

#include "supply_fixture.h"
#include "model/program_files.h"

using namespace model_test;

namespace {

// A corridor along row 20, columns 5..25, held by Germany in a map held by
// Russia; a base "Depot" of supply value 10 at its west end (5,20).
constexpr int row = 20;

test_map corridor() {
    test_map m;
    m.controlled_by(RUSSIA);
    for (int x = 5; x <= 25; ++x) m.at(x, row).controller = GERMANY;
    return m;
}

std::string depot(int state = HOME_SUPPLY, int x = 5, int value = 10) {
    return gamefile::format("Depot %i %i %i 0 0 1 0 %i 1 0 0", x, row, value, state);
}

class Supply : public SupplyWorld {
protected:
    void set_year(int year) {
        ASSERT_TRUE(
            game_data.read(file(test_files::sections(gamefile::format(" 1 4 %i  3 1 0 2 1 1 0 5 6 50", year)))));
    }
};

// ---------------------------------------------------------------------------
// The unit trace.

struct trace_case {
    const char* what;
    int unit_x;
    std::function<void(test_map&)> map;
    std::function<void()> units;
    int expected;
};

TEST_F(Supply, AUnitTraceFollowsFriendlyHexesWithinTheLimit) {
    const trace_case cases[] = {
        {"on the base: its value, no search", 5, nullptr, nullptr, 10},
        {"three hexes away", 8, nullptr, nullptr, 7},
        {"at the limit", 9, nullptr, nullptr, 6},
        {"beyond the limit", 10, nullptr, nullptr, 0},
        {"forest costs two", 8, [](test_map& m) { m.at(7, row).terrain = 2; }, nullptr, 6},
        {"a source on a hex the file gives no cost, read as one, beyond the limit", 11,
         [](test_map& m) {
             m.terrain[10] = "Desert 0 0";
             m.at(6, row).terrain = 10;
         },
         [] { add_unit(1, ARMY_GROUP, GERMANY, 6, row, 9); }, 0},
        {"an enemy hex blocks", 8, [](test_map& m) { m.at(6, row).controller = RUSSIA; }, nullptr, 0},
        {"an AXIS_FRIENDLY hex blocks the Axis", 8, [](test_map& m) { m.at(6, row).controller = SPAIN; }, nullptr, 0},
        {"an AXIS ally's hex carries it", 8, [](test_map& m) { m.at(6, row).controller = ITALY; }, nullptr, 7},
        {"a sea hex blocks", 8, [](test_map& m) { m.sea(6, row, 1); }, nullptr, 0},
        {"an enemy next to the path blocks", 8, nullptr, [] { add_unit(1, CORPS, RUSSIA, 6, 19, 0); }, 0},
        {"own units on the path hold it", 8, nullptr,
         [] {
             add_unit(1, CORPS, RUSSIA, 6, 19, 0);
             add_unit(2, CORPS, GERMANY, 6, row, 0);
             add_unit(3, CORPS, GERMANY, 7, row, 0);
         },
         7},
        {"an enemy plane exerts no zone of control", 8, nullptr, [] { add_unit(1, PLANE, RUSSIA, 6, 19, 0); }, 7},
    };
    for (const trace_case& c : cases) {
        SCOPED_TRACE(c.what);
        units.clear();
        test_map m = corridor();
        if (c.map) c.map(m);
        load(m, {depot()});
        if (c.units) c.units();
        EXPECT_EQ(supply_net.unit_supply_trace(c.unit_x, row, AXIS, supply_net.trace_limit()), c.expected);
    }
}

TEST_F(Supply, TheHex13By17TakesPathCostsUpToTheLimitLessOne) {
    test_map m;
    m.controlled_by(RUSSIA);
    for (int x = 5; x <= 20; ++x) m.at(x, 17).controller = GERMANY;
    load(m, {"Spot 13 17 10 0 0 1 0 0 1 0 0"});
    EXPECT_EQ(supply_net.unit_supply_trace(10, 17, AXIS, 4), 7);  // cost 3
    EXPECT_EQ(supply_net.unit_supply_trace(9, 17, AXIS, 4), 0);   // cost 4 is one too many there
    EXPECT_EQ(supply_net.unit_supply_trace(17, 17, AXIS, 4), 0);
    EXPECT_EQ(supply_net.unit_supply_trace(16, 17, AXIS, 4), 7);
}

TEST_F(Supply, SupplyUnitsAndHarbors) {
    struct source_case {
        const char* what;
        std::function<void()> units;
        int base_value;
        int expected;
    };
    // clang-format off
    const source_case cases[] = {
        {"an army group next to the unit gives its supply less the cost", [] { add_unit(1, ARMY_GROUP, GERMANY, 7, row, 9); },
         10, 8},
        {"a HARBOR gives 10 less the cost", [] { add_unit(1, HARBOR, GERMANY, 7, row, 3); }, 10, 9},
        {"a HARBOR on a richer base gives 10 less the cost", [] { add_unit(1, HARBOR, GERMANY, 7, row, 3); }, 12, 9},
        {"a plane listed first does not hide the army group",
         [] {
             add_unit(1, ARMY_GROUP, GERMANY, 7, row, 9);
             add_unit(2, PLANE, GERMANY, 7, row, 0);
         },
         10, 8},
        {"a supply unit does not supply itself", [] { add_unit(1, ARMY_GROUP, GERMANY, 8, row, 9); }, 10, 7},
    };
    // clang-format on
    for (const source_case& c : cases) {
        SCOPED_TRACE(c.what);
        units.clear();
        // The richer base stands on the HARBOR's hex; Depot three hexes away.
        std::vector<std::string> lines = {depot()};
        if (c.base_value != 10) lines.push_back(gamefile::format("Rich 7 %i %i 0 0 1 0 0 1 0 0", row, c.base_value));
        load(corridor(), lines);
        c.units();
        EXPECT_EQ(supply_net.unit_supply_trace(8, row, AXIS, supply_net.trace_limit()), c.expected);
    }
}

TEST_F(Supply, UnitSupplyDebugLinesNameEverySource) {
    load(corridor(), {depot()});
    add_unit(1, HARBOR, GERMANY, 7, row, 3);
    options.set_debug_unit_supply(1);
    supply_net.unit_supply_trace(8, row, AXIS, supply_net.trace_limit());
    EXPECT_EQ(popup_lines(), (std::vector<std::string>{"src:U1, supply:2", "HARBOR:src:U1, supply:9"}));
}

// ---------------------------------------------------------------------------
// Unit supply by type, floors and the Norway case.

TEST_F(Supply, ArmyGroupsTakeFixedSupplyUnlessCutOffAndNeverFallBelowTheFloor) {
    struct type_case {
        const char* what;
        int type;
        int depot_state;
        int unit_x;
        int expected;
    };
    const type_case cases[] = {
        {"army group in home supply", ARMY_GROUP, HOME_SUPPLY, 8, 9},
        {"HARBOR in home supply", HARBOR, HOME_SUPPLY, 8, 7},
        {"LIMITED AG in home supply", LIMITED_AG, LIMITED_SEA, 8, 7},
        {"cut-off army group traces", ARMY_GROUP, LIMITED_NOSEA, 8, 7},
        {"cut-off army group out of reach gets the floor", ARMY_GROUP, LIMITED_NOSEA, 20, 2},
        {"army group with no usable base is cut off", ARMY_GROUP, ISO_HOME_NOSEA, 8, 7},
        {"a corps traces", CORPS, HOME_SUPPLY, 8, 7},
        {"a corps out of reach has none", CORPS, HOME_SUPPLY, 20, 0},
    };
    for (const type_case& c : cases) {
        SCOPED_TRACE(c.what);
        units.clear();
        load(corridor(), {depot(c.depot_state)});
        unit& u = add_unit(1, c.type, GERMANY, c.unit_x, row, 0);
        EXPECT_EQ(supply_net.unit_supply(c.unit_x, row, AXIS, supply_net.trace_limit(), u), c.expected);
    }
}

TEST_F(Supply, NorwegianCoastIn1940) {
    set_year(1);
    test_map m;
    m.sea(10, 11, 1);
    m.at(10, 10).owner = NORWAY;  // next to the sea
    m.at(20, 20).owner = NORWAY;  // inland
    load(m);
    unit& corps = add_unit(1, CORPS, GERMANY, 10, 10, 0);
    EXPECT_EQ(supply_net.unit_supply(10, 10, AXIS, 4, corps), 1);
    add_ship(GERMANY, NORTH_SEA, SUB, 2);
    EXPECT_EQ(supply_net.unit_supply(10, 10, AXIS, 4, corps), 1);
    add_ship(GERMANY, NORTH_SEA, ESCORT, 3);
    EXPECT_EQ(supply_net.unit_supply(10, 10, AXIS, 4, corps), 6);
    EXPECT_TRUE(popup_lines().empty());  // Norway is not at war
    nations.set_alliance(NORWAY, ALLIED);
    EXPECT_EQ(supply_net.unit_supply(10, 10, AXIS, 4, corps), 6);
    EXPECT_EQ(messages().caption(), "Special Norway supply.");
    EXPECT_EQ(popup_lines(), (std::vector<std::string>{"Supply for U1 set to 6."}));

    // Inland, a Norwegian unit, or another year: the plain trace.
    unit& inland = add_unit(4, CORPS, GERMANY, 20, 20, 0);
    EXPECT_EQ(supply_net.unit_supply(20, 20, AXIS, 4, inland), 0);
    unit& norwegian = add_unit(5, CORPS, NORWAY, 10, 10, 0);
    EXPECT_EQ(supply_net.unit_supply(10, 10, ALLIED, 4, norwegian), 0);
    set_year(2);
    EXPECT_EQ(supply_net.unit_supply(10, 10, AXIS, 4, corps), 0);
    set_year(0);
}

// ---------------------------------------------------------------------------
// Traces to a base.

TEST_F(Supply, TraceToBaseByPartitionType) {
    struct cut_case {
        int state;
        bool cut_off, path;
    };
    const cut_case cases[] = {{HOME_SUPPLY, false, true},     {LIMITED_SEA, false, true},
                              {LIMITED_NOSEA, true, true},    {ISO_HOME_SEA, false, true},
                              {ISO_HOME_NOSEA, true, false},  {ISO_NOHOME_SEA, false, true},
                              {ISO_NOHOME_NOSEA, true, false}};
    for (const cut_case& c : cases) {
        SCOPED_TRACE(partition_type_name(c.state));
        load(corridor(), {depot(c.state)});
        EXPECT_EQ(supply_net.is_cut_off(12, row, AXIS), c.cut_off);
        EXPECT_EQ(supply_net.has_supply_path(12, row, AXIS), c.path);
    }
}

TEST_F(Supply, TraceToBaseReachesTwiceTheLimitAndOneStepMore) {
    // The corridor ends at column 16: the search runs west only (at equal
    // costs the node that came first is taken first, east before west).
    test_map m = corridor();
    for (int x = 17; x <= 25; ++x) m.at(x, row).controller = RUSSIA;
    load(m, {depot()});
    int id = 0, type = 0;
    // Limit 4: the search expands nodes up to cost 9, which sees cost 10.
    EXPECT_TRUE(supply_net.trace_to_base(15, row, AXIS, id, type));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(type, HOME_SUPPLY);
    EXPECT_FALSE(supply_net.trace_to_base(16, row, AXIS, id, type));
    EXPECT_EQ(id, -1);
    EXPECT_TRUE(supply_net.is_cut_off(16, row, AXIS));
}

TEST_F(Supply, TraceToBaseIsLooseAboutZonesOfControlAndTheUnitTraceStrict) {
    // A base of no use for supply holds (9,20) whatever stands next to it.
    load(corridor(), {depot(), gamefile::format("Blocker 9 %i 0 0 0 1 0 4 2 0 0", row)});
    int id = 0, type = 0;
    // The enemy on (8,19) is north-west of (9,20) and north-east of (8,20),
    // the hex of the path it stops.
    add_unit(1, CORPS, RUSSIA, 8, 19, 0);
    EXPECT_FALSE(supply_net.trace_to_base(12, row, AXIS, id, type));
    EXPECT_TRUE(supply_net.is_cut_off(12, row, AXIS));
    // An own unit met after the enemy around (8,20) opens it for the loose
    // trace, not for the strict one.
    add_unit(3, CORPS, GERMANY, 8, 21, 0);
    EXPECT_TRUE(supply_net.trace_to_base(12, row, AXIS, id, type));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(supply_net.unit_supply_trace(9, row, AXIS, 4), 0);
    EXPECT_EQ(supply_net.unit_supply_trace(8, row, AXIS, 4), 7);
}

// The trace to a base goes to Hextlist.txt for the debug trace hex alone;
// the scenario's 0,0 names no hex, not even the hex 0,0.
TEST_F(Supply, TheTraceToABaseIsWrittenForTheDebugHexAlone) {
    load(corridor(), {depot()});
    const std::string path = program_files::runtime_path("Hextlist.txt");
    struct debug_case {
        int setting_x, setting_y, x, y;
        bool written;
    };
    const debug_case cases[] = {
        {0, 0, 0, 0, false}, {15, row, 15, row, true}, {15, row, 14, row, false}, {0, row, 0, row, false}};
    for (debug_case c : cases) {
        options.set_debug_trace_x(short(c.setting_x));
        options.set_debug_trace_y(short(c.setting_y));
        std::remove(path.c_str());
        int id = 0, type = 0;
        supply_net.trace_to_base(c.x, c.y, AXIS, id, type);
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(bool(in), c.written) << c.x << "," << c.y;
        std::string first;
        if (in) std::getline(in, first);
        if (c.written) {
            EXPECT_EQ(first, gamefile::format("Trace to base: %i %i alliance:0", c.x, c.y));
        }
    }
    options.set_debug_trace_x(-1);
    options.set_debug_trace_y(0);
    std::remove(path.c_str());
}

TEST_F(Supply, ABaseOnTheHexAnswersTheTraceAtOnce) {
    load(corridor(), {depot(LIMITED_SEA)});
    int id = 0, type = 0;
    EXPECT_TRUE(supply_net.trace_to_base(5, row, AXIS, id, type));
    EXPECT_EQ(type, LIMITED_SEA);
    // Held by the other side: the search from the hex finds nothing.
    EXPECT_FALSE(supply_net.trace_to_base(5, row, ALLIED, id, type));
}

TEST_F(Supply, TraceToTheNearestBase) {
    load(corridor(), {depot(ISO_NOHOME_NOSEA)});
    int x = 12, y = row;
    EXPECT_TRUE(supply_net.trace_to_nearest_base(x, y, AXIS));
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, row);
    // The search ends after the first hex past a cost of 15: from (22,20)
    // that hex, (6,20) at 16, still sees the base; from (23,20) it does not.
    x = 22;
    EXPECT_TRUE(supply_net.trace_to_nearest_base(x, y, AXIS));
    EXPECT_EQ(x, 5);
    x = 23;
    EXPECT_FALSE(supply_net.trace_to_nearest_base(x, y, AXIS));
    EXPECT_EQ(x, 23);
    x = 25;
    EXPECT_FALSE(supply_net.trace_to_nearest_base(x, y, AXIS));
    EXPECT_EQ(x, 25);
    x = 5;
    EXPECT_TRUE(supply_net.trace_to_nearest_base(x, y, ALLIED));  // a base on the hex answers at once
}

// ---------------------------------------------------------------------------
// Partition values and sea links.

TEST_F(Supply, PartitionSupplyValues) {
    struct value_case {
        int type;
        bool port, captured;
        int expected;
    };
    // clang-format off
    const value_case cases[] = {{HOME_SUPPLY, false, false, 10}, {HOME_SUPPLY, true, true, 6},
                                {LIMITED_SEA, true, false, 10},  {LIMITED_NOSEA, true, false, 8},
                                {LIMITED_NOSEA, false, true, 6}, {ISO_HOME_SEA, true, false, 7},
                                {ISO_NOHOME_NOSEA, false, false, 3}, {ISOLATED, false, false, 0},
                                {-1, false, false, 0}};
    // clang-format on
    for (const value_case& c : cases)
        EXPECT_EQ(supply_net.partition_supply_value(c.type, c.port, c.captured), c.expected) << c.type;
}

TEST_F(Supply, ASeaLinkNeedsShipsInEveryZoneUpToASuppliedBase) {
    // Coastal bases: Here next to zone 4, There next to zone 5, Yonder next
    // to zone 3, Poor next to zone 4 with too little supply.
    test_map m;
    m.sea(10, 11, 4);
    m.sea(20, 11, 5);
    m.sea(30, 11, 3);
    m.sea(40, 11, 4);
    struct link_case {
        const char* what;
        std::vector<std::string> others;
        std::vector<int> ships;
        bool expected;
    };
    const link_case cases[] = {
        {"a supplied base in the same zone", {"Same 40 10 10 0 0 1 0 0 1 0 0"}, {4}, true},
        {"up one zone", {"There 20 10 10 0 0 1 0 0 1 0 0"}, {4, 5}, true},
        {"the start zone needs a ship", {"There 20 10 10 0 0 1 0 0 1 0 0"}, {5}, false},
        {"a zone without ships ends the walk", {"There 20 10 10 0 0 1 0 0 1 0 0"}, {4}, false},
        {"down one zone", {"Yonder 30 10 10 0 0 1 0 0 1 0 0"}, {4, 3}, true},
        {"too little supply", {"Poor 40 10 9 0 0 1 0 0 1 0 0"}, {4}, false},
    };
    for (const link_case& c : cases) {
        SCOPED_TRACE(c.what);
        units.clear();
        std::vector<std::string> lines = c.others;
        lines.push_back("Here 10 10 0 0 0 1 0 0 1 0 0");
        load(m, lines);
        int id = 500;
        for (int zone : c.ships) add_ship(GERMANY, zone, ESCORT, id++);
        EXPECT_EQ(supply_net.has_sea_link(10, 10, AXIS), c.expected);
    }
    load(m, {"Inland 25 25 10 0 0 1 0 0 1 0 0"});
    EXPECT_FALSE(supply_net.has_sea_link(25, 25, AXIS));  // no sea zone next to it
}

// The type of a partition by the weights of its bases (a base held by its
// owner adds its weight to home, a taken one 1 to occupied) and its ports:
// below 2 in all isolated, with or without home; else limited without home.
// Inland: no port, no sea partition.
TEST_F(Supply, APartitionsTypeFollowsTheWeightOfItsHomeAndTakenBases) {
    struct partition_case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<hex_pos> taken;  // owned by Russia, held by Germany
        int type;
    };
    // "Name x y supply port critical weight value state partition priority enemies".
    const auto at = [](const char* name, int x, int weight) {
        return gamefile::format("%s %i 20 10 0 0 %i 0 0 1 0 0", name, x, weight);
    };
    // clang-format off
    const partition_case cases[] = {
        {"one home base of weight 1", {at("A", 20, 1)}, {}, ISO_HOME_NOSEA},
        {"one home base of weight 2", {at("A", 20, 2)}, {}, HOME_SUPPLY},
        {"one home base of weight 0", {at("A", 20, 0)}, {}, ISO_NOHOME_NOSEA},
        {"two home bases", {at("A", 20, 1), at("B", 24, 1)}, {}, HOME_SUPPLY},
        {"one taken base", {at("A", 20, 1)}, {{20, 20}}, ISO_NOHOME_NOSEA},
        {"one taken base of weight 2", {at("A", 20, 2)}, {{20, 20}}, ISO_NOHOME_NOSEA},
        {"two taken bases", {at("A", 20, 1), at("B", 24, 1)}, {{20, 20}, {24, 20}}, LIMITED_NOSEA},
        {"a taken and a home base", {at("A", 20, 1), at("B", 24, 1)}, {{20, 20}}, HOME_SUPPLY},
        {"a home base of weight 0 beside a taken one", {at("A", 20, 0), at("B", 24, 1)}, {{24, 20}},
         ISO_NOHOME_NOSEA},
    };
    // clang-format on
    for (const partition_case& c : cases) {
        SCOPED_TRACE(c.what);
        test_map m;
        for (hex_pos p : c.taken) m.at(p.x, p.y).owner = RUSSIA;
        load(m, c.lines);
        bases.compute_supply_partitions();
        for (const base& b : bases) EXPECT_EQ(b.supply_state(), c.type) << b.name();
    }
}

TEST_F(Supply, PortsMakeSeaPartitionsAndRaiseLimitedValues) {
    test_map m;
    m.sea(10, 11, 4);
    m.sea(20, 11, 4);
    for (int x = 10; x <= 20; ++x) m.at(x, 10).controller = RUSSIA;  // captured German coast
    load(m, {"Supplier 20 10 10 0 0 1 0 0 1 0 0", "Harbor 10 10 0 0 0 1 0 0 1 0 0"});
    add_ship(RUSSIA, 4);
    bases.compute_supply_partitions();
    // Both captured (weight 1 each: occupied 2, home 0); only Harbor has a
    // sea link, through Supplier's supply of the impulse before.
    const base* harbor = bases.find_at_hex(10, 10);
    const base* supplier = bases.find_at_hex(20, 10);
    EXPECT_TRUE(harbor->is_port());
    EXPECT_FALSE(supplier->is_port());
    EXPECT_EQ(harbor->supply_state(), LIMITED_SEA);
    EXPECT_EQ(harbor->partition(), supplier->partition());
    EXPECT_EQ(harbor->supply_value(), 10);  // 8 and 2 for the port
    EXPECT_EQ(supplier->supply_value(), 8);
}

// ---------------------------------------------------------------------------
// Convoys.

class Convoys : public Supply {
protected:
    void SetUp() override {
        Supply::SetUp();
        // 0 German, war only, North Sea and Kiel; 1 Italian through the
        // W. Mediterranean; 2 German with an empty route; 3 British through
        // the Atlantic; 4 Polish (conquered); 5 American, war only.
        ASSERT_TRUE(read_supply(supply_text({
            convoy_line({NORTH_SEA, PORT_KIEL}, 12, 0, GERMANY, 1, "Ore"),
            convoy_line({W_MEDITERRANEAN}, 8, 0, ITALY, 0, "Libya"),
            convoy_line({}, 6, 0, GERMANY, 0, "Baltic"),
            convoy_line({NORTH_ATLANTIC, SOUTH_ATLANTIC}, 20, 0, BRITAIN, 0, "Empire"),
            convoy_line({}, 4, 0, POLAND, 0, "Danzig"),
            convoy_line({NORTH_ATLANTIC}, 15, 0, USA, 1, "LendLease"),
        })));
        model_test::add_nation(POLAND, CONQUERED);
        load(test_map());
        add_ship(GERMANY, NORTH_SEA, ESCORT, 501);
        add_ship(ITALY, W_MEDITERRANEAN, ESCORT, 502);
        add_ship(BRITAIN, NORTH_ATLANTIC, ESCORT, 503);
        add_ship(BRITAIN, SOUTH_ATLANTIC, CARRIER, 504);
    }
};

TEST_F(Convoys, ActiveAndOpenByTheirRules) {
    EXPECT_TRUE(supply_net.is_convoy_active(0));
    EXPECT_TRUE(supply_net.is_route_open(0));  // Kiel is German
    EXPECT_TRUE(supply_net.is_route_open(1));
    EXPECT_TRUE(supply_net.is_route_open(2));  // an empty route is open
    EXPECT_TRUE(supply_net.is_route_open(3));
    EXPECT_FALSE(supply_net.is_convoy_active(4));  // conquered owner
    EXPECT_FALSE(supply_net.is_route_open(4));
    EXPECT_FALSE(supply_net.is_convoy_active(5));  // war only, the USA neutral
    EXPECT_FALSE(supply_net.is_route_open(5));
    EXPECT_FALSE(supply_net.is_route_open(6));

    // The USA on the Axis side opens convoy 5 whatever else holds.
    nations.set_alliance(USA, AXIS);
    EXPECT_TRUE(supply_net.is_route_open(5));
    nations.set_alliance(USA, NEUTRAL);

    // Tripoli (17,42) closes convoy 1, (23,4) closes convoy 2, when ALLIED.
    hex_grid.set_controller(17, 42, BRITAIN);
    EXPECT_FALSE(supply_net.is_route_open(1));
    hex_grid.set_controller(23, 4, RUSSIA);
    EXPECT_FALSE(supply_net.is_route_open(2));
    EXPECT_TRUE(supply_net.is_route_open(0));

    // A port on the route taken by the other side, or a sea zone with only a
    // submarine or a ship of a nation not at war, closes it.
    hex_grid.set_controller(15, 12, BRITAIN);
    EXPECT_FALSE(supply_net.is_route_open(0));
    hex_grid.set_controller(15, 12, GERMANY);
    units.clear();
    add_ship(GERMANY, NORTH_SEA, SUB, 501);
    EXPECT_FALSE(supply_net.is_route_open(0));
    add_ship(USA, NORTH_ATLANTIC, ESCORT, 505);
    add_ship(BRITAIN, SOUTH_ATLANTIC, ESCORT, 506);
    EXPECT_FALSE(supply_net.is_route_open(3));

    // A sea zone entry, the Baltic's 0 as well, is passed by a ship of the side.
    ASSERT_TRUE(read_supply(supply_text({convoy_line({BALTIC_SEA}, 6, 0, GERMANY, 0, "Baltic")})));
    EXPECT_FALSE(supply_net.is_route_open(0));
    add_ship(GERMANY, BALTIC_SEA, ESCORT, 507);
    EXPECT_TRUE(supply_net.is_route_open(0));
}

TEST_F(Convoys, RaidingNeverDrivesPointsBelowZero) {
    // clang-format off
    std::map<std::pair<int, int>, int> raids = {{{NORTH_ATLANTIC, 0}, 15}, {{SOUTH_ATLANTIC, 0}, 30},
                                                {{W_MEDITERRANEAN, 1}, 3}};
    // clang-format on
    supply_links raiders;
    raiders.total_raid_points = [&](int zone, int side) {
        auto it = raids.find({zone, side});
        return it == raids.end() ? 0 : it->second;
    };
    links_of_supply() = raiders;
    hex_grid.set_controller(15, 12, BRITAIN);  // Kiel lost: convoy 0 closed
    supply_net.apply_convoy_raiding();
    EXPECT_EQ(supply_net.convoy_current_points(0), 0);
    EXPECT_EQ(supply_net.convoy_current_points(1), 5);
    EXPECT_EQ(supply_net.convoy_current_points(2), 6);
    EXPECT_EQ(supply_net.convoy_current_points(3), 0);  // 20 - 15 - 30
    EXPECT_EQ(supply_net.convoy_current_points(4), 4);  // not at war: kept
    EXPECT_EQ(supply_net.convoy_current_points(5), 15);
    EXPECT_EQ(messages().caption(), "All Convoy Raiding Info.");
    const std::vector<std::string> lines = popup_lines();
    ASSERT_GE(lines.size(), 15u);
    const std::vector<std::string> first(lines.begin(), lines.begin() + 11);
    // clang-format off
    EXPECT_EQ(first, (std::vector<std::string>{
                         "--------------------", "Ore owner:N1   Pts:12", "Convoy is closed.",
                         "--------------------", "Libya owner:N4   Pts:8", "W.Mediterranean: Total Szone Pts Lost:3",
                         "--------------------", "Baltic owner:N1   Pts:6", "--------------------",
                         "Empire owner:N2   Pts:20", "North Atlantic: Total Szone Pts Lost:15"}));
    // clang-format on
    EXPECT_EQ(lines[11], "South Atlantic: Total Szone Pts Lost:30");
    EXPECT_EQ(lines[14], "N6 not at war. No Interdiction.");
    EXPECT_EQ(shown(), 0);  // without the debug box the lines only reach the log

    EXPECT_EQ(supply_net.convoy_points_delivered(GERMANY), 6);
    EXPECT_EQ(supply_net.convoy_points_delivered(ITALY), 5);
    EXPECT_EQ(supply_net.convoy_points_lost(POLAND), 4);
    EXPECT_EQ(supply_net.convoy_points_lost(USA), 15);
    EXPECT_EQ(supply_net.convoy_points_lost(GERMANY), 0);

    // Each zone's raid takes from what the zones before it left: 20 - 15 - 3.
    raids[{SOUTH_ATLANTIC, 0}] = 3;
    supply_net.apply_convoy_raiding();
    EXPECT_EQ(supply_net.convoy_current_points(3), 2);
    raids[{SOUTH_ATLANTIC, 0}] = 30;

    options.set_debug_convoy_info(1);
    supply_net.apply_convoy_raiding();
    EXPECT_EQ(shown(), 1);

    // A convoy raided down to nothing and then lost counts its base points.
    ASSERT_EQ(supply_net.convoy_current_points(3), 0);
    nations.set_alliance(BRITAIN, CONQUERED);
    EXPECT_EQ(supply_net.convoy_points_lost(BRITAIN), 20);
}

TEST_F(Convoys, ColoursEscortsAndFriendlyRoutes) {
    EXPECT_EQ(supply_net.convoy_colour(0), 0xFFFFFF);
    EXPECT_EQ(supply_net.convoy_colour(4), 0);
    EXPECT_EQ(supply_net.zone_needing_escort(AXIS), NO_LOC);
    units.clear();
    add_ship(ITALY, W_MEDITERRANEAN, ESCORT, 502);
    EXPECT_EQ(supply_net.convoy_colour(0), 0x0000FF);  // no German ship in the North Sea
    EXPECT_EQ(supply_net.zone_needing_escort(AXIS), NORTH_SEA);
    EXPECT_EQ(supply_net.zone_needing_escort(ALLIED), NORTH_ATLANTIC);
    EXPECT_TRUE(supply_net.is_on_friendly_convoy_route(PORT_KIEL, AXIS));
    EXPECT_FALSE(supply_net.is_on_friendly_convoy_route(PORT_KIEL, ALLIED));
    EXPECT_TRUE(supply_net.is_on_friendly_convoy_route(SOUTH_ATLANTIC, ALLIED_FRIENDLY));
    EXPECT_FALSE(supply_net.is_on_friendly_convoy_route(NO_LOC, AXIS));
}

// ---------------------------------------------------------------------------
// The "SUPPLY" section.

TEST_F(Supply, WritesWhatItReadAndReadsWhatItWrote) {
    const std::string text = supply_text(
        {convoy_line({1, 10, 30, 30, 30, 30, 30}, 12, 7, 1, 1, "Ore"), convoy_line({4}, 8, 0, 4, 0, "Libya"),
         convoy_line({}, 6, 6, 1, 0, "Baltic"), convoy_line({2, 3}, 20, 0, 2, 0, "Empire"),
         convoy_line({}, 4, 0, 6, 0, "Danzig"), convoy_line({2}, 15, 15, 3, 1, "LendLease")},
        supply_values{{9, 8, 7, 6, 5, 4, 3}, 9, 7, 1, 5, 4});
    ASSERT_TRUE(read_supply(text));
    EXPECT_EQ(written_supply(), text);
    EXPECT_EQ(supply_net.convoy_name(5), "LendLease");
    EXPECT_EQ(supply_net.convoy_owner(3), BRITAIN);
    EXPECT_EQ(supply_net.convoy_route_zone(0, 1), PORT_KIEL);
    EXPECT_EQ(supply_net.convoy_route_zone(0, 7), NO_LOC);
    EXPECT_EQ(supply_net.convoy_route_zone(9, 0), NO_LOC);
    EXPECT_TRUE(supply_net.convoy_war_only(0));
    EXPECT_EQ(supply_net.fixed_supply(0), 9);
    EXPECT_EQ(supply_net.fixed_supply(2), 7);
    EXPECT_EQ(supply_net.min_traced_supply(), 1);
    EXPECT_EQ(supply_net.trace_limit(), 5);
    EXPECT_EQ(supply_net.norway_supply(), 4);
    EXPECT_EQ(supply_net.home_supply(), 9);
    EXPECT_EQ(shown(), 0);
}

TEST_F(Supply, AValueWiderThanItsColumnStillReadsBack) {
    std::vector<std::string> convoys = quiet_convoys();
    convoys[0] = convoy_line({1}, 100, 250, 1, 0, "Wide");
    convoys[1] = convoy_line({}, -12, 0, 2, 0, "Negative");
    const std::string text = supply_text(convoys, supply_values{{10, 8, 6, 7, 5, 4, 3}, 9, 7, 2, 120, 6});
    ASSERT_TRUE(read_supply(text));
    EXPECT_EQ(written_supply(), text);
    EXPECT_EQ(supply_net.convoy_base_points(0), 100);
    EXPECT_EQ(supply_net.convoy_current_points(0), 250);
    EXPECT_EQ(supply_net.convoy_owner(0), GERMANY);
    EXPECT_EQ(supply_net.convoy_name(0), "Wide");
    EXPECT_EQ(supply_net.convoy_base_points(1), -12);
    EXPECT_EQ(supply_net.convoy_name(1), "Negative");
    EXPECT_EQ(supply_net.trace_limit(), 120);
    EXPECT_EQ(supply_net.norway_supply(), 6);
}

TEST_F(Supply, ABadConvoyLineLosesOnlyItself) {
    ASSERT_TRUE(read_supply(supply_text({convoy_line({1}, 12, 12, 1, 0, "Before"), convoy_line({}, 1, 1, 1, 0, "Ok1"),
                                         convoy_line({}, 2, 2, 1, 0, "Ok2")})));
    EXPECT_EQ(shown(), 0);
    const std::string text =
        supply_text({convoy_line({31}, 99, 99, 1, 0, "Badroute"), convoy_line({}, 3, 3, 77, 0, "Badowner"),
                     convoy_line({}, 9, 9, 2, 0, "Averylongconvoyname")});
    EXPECT_TRUE(supply_net.read_supply(file(text)));
    EXPECT_EQ(supply_net.convoy_name(0), "Before");
    EXPECT_EQ(supply_net.convoy_base_points(0), 12);
    EXPECT_EQ(supply_net.convoy_name(1), "Ok1");
    EXPECT_EQ(supply_net.convoy_name(2), "Averylongconvoyna");
    EXPECT_EQ(supply_net.convoy_base_points(2), 9);
    const std::vector<std::string> lines = popup_lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "SUPPLY: convoy 0 has the unknown route entry 31 and is left as it was.");
    EXPECT_EQ(lines[2], "SUPPLY: convoy 1 has the unknown owner 77 and is left as it was.");
    EXPECT_EQ(shown(), 1);
}

// The check before a load: every number within its two characters and what
// the game holds; a missing section, or one cut short by the end of the
// file, is noted with what the game keeps.
TEST_F(Supply, TheCheckRefusesANumberOutOfItsRangeAndNotesAMissingOrShortSection) {
    using Checked = std::vector<std::string>;
    auto check = [this](const std::string& text) {
        file_findings found;
        supply_data::check_file(file(text), found);
        Checked said{found.refusal};
        said.insert(said.end(), found.notes.begin(), found.notes.end());
        return said;
    };
    auto first_convoy = [](const std::string& line) {
        std::vector<std::string> convoys = quiet_convoys();
        convoys[0] = line;
        return supply_text(convoys);
    };
    auto values = [](supply_values v) { return supply_text(quiet_convoys(), v); };
    supply_values top;
    top.partition = {99, 99, 99, 99, 99, 99, 99};
    top.fixed0 = top.fixed1 = top.minimum = top.limit = top.norway = 99;
    supply_values wide_limit, negative_home;
    wide_limit.limit = 2147483647;
    negative_home.partition[0] = -1;
    // The convoys stand on lines 3..8, the values on line 9.
    // clang-format off
    const std::pair<std::string, Checked> cases[] = {
        {supply_text(quiet_convoys()),                         {""}},
        {values(top),                                          {""}},
        {first_convoy(convoy_line({0, 29, 30}, 99, 0, 22, 1, "Edge")), {""}},
        {first_convoy(convoy_line({31}, 5, 5, 1, 0, "Far")),   {"SUPPLY line 3: route entry 31 is outside 0..30"}},
        {first_convoy(convoy_line({}, 100, 5, 1, 0, "Rich")),  {"SUPPLY line 3: base points 100 is outside 0..99"}},
        {first_convoy(convoy_line({}, 5, -1, 1, 0, "Owed")),   {"SUPPLY line 3: current points -1 is outside 0..99"}},
        {first_convoy(convoy_line({}, 5, 5, 30, 0, "Nobody")), {"SUPPLY line 3: owner 30 is outside 0..22"}},
        // The flag is set by any number but 0; the owner is a byte, 256 + 1 is 1.
        {first_convoy(convoy_line({}, 5, 5, 1, 2, "Twice")),   {""}},
        {first_convoy(convoy_line({}, 5, 5, 257, 0, "Wrapped")), {""}},
        {values(wide_limit),     {"SUPPLY line 9: trace limit 2147483647 is outside 0..99"}},
        {values(negative_home),  {"SUPPLY line 9: HOME_SUPPLY value -1 is outside 0..99"}},
        // What a line does not hold keeps what the game had.
        {first_convoy(" 1  2"),                                {""}},
        {"\r\nSUPPLY\r\n" + convoy_line({}, 3, 3, 1, 0, "Short") + "\r\n",
         {"", "Information: SUPPLY: the section ends with the file after 1 of its 7 lines; the others keep what they "
              "had (the convoys, then the supply values)."}},
        {"BASES\r\nENDBASES\r\n",
         {"", "Information: SUPPLY: the file holds no such section; the game keeps the supply values and the "
              "convoys of the game before."}},
    };
    // clang-format on
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(check(text), expected);
    }
}

TEST_F(Supply, AMissingSectionOrFileIsReported) {
    EXPECT_FALSE(supply_net.read_supply(file("BASES\r\nENDBASES\r\n")));
    ASSERT_EQ(shown(), 1);
    EXPECT_EQ(popups.shown[0], "SUPPLY not found!");
    ASSERT_FALSE(popup_lines().empty());
    EXPECT_EQ(popup_lines().back(), "No Convoy Header");
    messages().clear_lines();
    headless_message_window().shown.clear();
    EXPECT_FALSE(supply_net.read_supply(missing()));
    // Shown without waiting, never modally.
    ASSERT_EQ(headless_message_window().shown.size(), 2u);
    for (const auto& showing : headless_message_window().shown) EXPECT_FALSE(showing.modal);
    EXPECT_EQ(popup_lines(), (std::vector<std::string>{"could not open " + missing(), "No Convoy Header"}));
    // A file that ends early keeps the rest as it was.
    EXPECT_TRUE(supply_net.read_supply(file("\r\nSUPPLY\r\n" + convoy_line({}, 3, 3, 1, 0, "Short") + "\r\n")));
    EXPECT_EQ(supply_net.convoy_name(0), "Short");
    EXPECT_EQ(supply_net.convoy_name(1), "Quiet1");
    EXPECT_EQ(supply_net.trace_limit(), 4);
}

}  // namespace
