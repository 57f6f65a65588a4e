// The bounds of what a game file may hold for the rules to play it in time,
// and the notes of the records the game never writes.
#include "model/load_limits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/file_check.h"
#include "model/nations.h"
#include "model/unit.h"

namespace {

unit_record corps(int id, int nation, int x, int y, int status = ON_MAP, int order = -1) {
    return {id + 100, "Korps" + std::to_string(id), id, CORPS, nation, status, x, y, order};
}
unit_record ship(int id, int type, int nation, int status, int location, int order = -1) {
    return {id + 100, "Ship" + std::to_string(id), id, type, nation, status, location, 0, order};
}

load_world world_at_war() {
    load_world w;
    w.alliance_of = {{GERMANY, AXIS}, {BRITAIN, ALLIED}, {SWEDEN, NEUTRAL}, {ITALY, CONQUERED}};
    w.set_controller(19, 14, GERMANY);
    w.set_controller(8, 15, BRITAIN);
    w.set_controller(23, 4, SWEDEN);
    w.set_controller(24, 30, ITALY);
    return w;
}

file_findings checked(const std::vector<unit_record>& units, const std::vector<base_record>& bases = {},
                      const load_world& world = world_at_war()) {
    file_findings f;
    check_load_limits(units, bases, world, f);
    return f;
}

// Each bound takes its most and refuses one more, naming the hex, the
// transport or the two bases.
TEST(LoadLimits, EachBoundTakesItsMostAndRefusesOneMore) {
    std::vector<unit_record> stack;
    for (int i = 0; i < most_units_on_a_hex; ++i) stack.push_back(corps(i + 1, GERMANY, 12, 7));
    EXPECT_FALSE(checked(stack).refused());
    stack.push_back(corps(99, GERMANY, 12, 7));
    EXPECT_EQ(checked(stack).refusal, "UNITS line 199: " + std::to_string(most_units_on_a_hex + 1) +
                                          " units stand on the hex 12,7 or come onto it when their nation enters "
                                          "the war; the most a hex holds is " +
                                          std::to_string(most_units_on_a_hex));
    // Ships stand at their locations, not on hexes; units off the map and
    // empty records stand nowhere.
    std::vector<unit_record> elsewhere = {ship(1, ESCORT, GERMANY, ON_MAP, 12), ship(2, ESCORT, GERMANY, ON_MAP, 12),
                                          corps(3, GERMANY, 12, 7, IN_RESERVE), corps(4, GERMANY, 12, 7, IN_RESERVE)};
    for (int i = 0; i < most_units_on_a_hex; ++i) elsewhere.push_back(corps(10 + i, GERMANY, 12, 7));
    elsewhere.push_back({900, "NO INIT", 0, NOUNIT, NO_NATION, NO_LOCATION, 12, 7, -1});
    EXPECT_FALSE(checked(elsewhere).refused()) << checked(elsewhere).refusal;
    // Hexes off the grid are counted each as its own.
    std::vector<unit_record> off_grid;
    for (int i = 0; i <= most_units_on_a_hex; ++i) off_grid.push_back(corps(i + 1, GERMANY, 60 + i, -1 - i));
    EXPECT_FALSE(checked(off_grid).refused()) << checked(off_grid).refusal;

    std::vector<unit_record> cargo = {ship(1, TRANSPORT, GERMANY, ON_MAP, 0)};
    for (int i = 0; i < most_units_on_a_transport; ++i) cargo.push_back(corps(10 + i, GERMANY, 0, 0, SEA_TRANS, 1));
    EXPECT_FALSE(checked(cargo).refused());
    cargo.push_back(corps(5, GERMANY, 0, 0, EVAC, 1));
    EXPECT_EQ(checked(cargo).refusal, "UNITS line 105: " + std::to_string(most_units_on_a_transport + 1) +
                                          " units are at sea on the transport id 1; the most a transport carries is " +
                                          std::to_string(most_units_on_a_transport));

    std::vector<unit_record> map;
    for (int i = 0; i < most_units_on_the_map; ++i) map.push_back(corps(i + 1, GERMANY, i % 51, i / 51 % 46));
    EXPECT_FALSE(checked(map, {}, {}).refused()) << checked(map, {}, {}).refusal;
    map.push_back(corps(most_units_on_the_map + 1, GERMANY, 50, 44));
    EXPECT_EQ(checked(map, {}, {}).refusal, "UNITS: " + std::to_string(most_units_on_the_map + 1) +
                                                " land and air units stand on the map or may come onto it; the most "
                                                "the map holds is " +
                                                std::to_string(most_units_on_the_map));
    // A unit bought, recruited or waiting comes onto the map too; one gone
    // from the game does not.
    map.back().status = BUILDABLE;
    EXPECT_TRUE(checked(map, {}, {}).refused());
    map.back().status = GONE;
    EXPECT_FALSE(checked(map, {}, {}).refused()) << checked(map, {}, {}).refusal;

    const std::vector<base_record> bases = {{3, "Berlin", 19, 14}, {4, "Kiel", 17, 12}, {9, "Berlin2", 19, 14}};
    EXPECT_FALSE(checked({}, {bases[0], bases[1]}).refused());
    EXPECT_EQ(checked({}, bases).refusal,
              "BASES lines 3 and 9: Berlin and Berlin2 stand on the hex 19,14; the most a hex holds is 1 base");
}

// The units the rules stand on a hex without choosing it count with those
// that stand there: a nation entering the war deploys its BUILDABLE units at
// their hexes, and its eliminated, dissolved, reserve and waiting ones become
// BUILDABLE where they are. A nation at war or conquered deploys no more; a
// recruit is set off the map first, a unit at sea lands where its transport
// takes it; Vichy's units come back from any status.
TEST(LoadLimits, UnitsThatComeOntoTheirHexWhenTheirNationEntersTheWarCount) {
    struct Case {
        const char* name;
        int nation, status, x;
        bool counts;
    };
    // clang-format off
    const Case cases[] = {
        {"a neutral's waiting army",         SWEDEN,  BUILDABLE,     4,  true},
        {"a neutral's eliminated army",      SWEDEN,  ELIMINATED,    4,  true},
        {"a neutral's dissolved army",       SWEDEN,  DISSOLVED,     4,  true},
        {"a neutral's army in reserve",      SWEDEN,  IN_RESERVE,    4,  true},
        {"a neutral's new army",             SWEDEN,  NEW,           4,  true},
        {"a neutral's army at column 0",     SWEDEN,  BUILDABLE,     0,  false},
        {"a neutral's recruit",              SWEDEN,  RECRUITABLE,   4,  false},
        {"a neutral's army at sea",          SWEDEN,  SEA_TRANS,     4,  false},
        {"a neutral's army gone",            SWEDEN,  GONE,          4,  false},
        {"a warring nation's waiting army",  GERMANY, BUILDABLE,     4,  false},
        {"a conquered nation's waiting army", ITALY,  BUILDABLE,     4,  false},
        {"Vichy's army gone",                VICHY,   GONE,          4,  true},
        {"an army of no nation in the file", FINLAND, BUILDABLE,     4,  false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Four waiting Swedish armies on the hex 4,28, and one more.
        std::vector<unit_record> units;
        for (int i = 0; i < most_units_on_a_hex; ++i) units.push_back(corps(i + 1, SWEDEN, 4, 28, BUILDABLE));
        units.push_back(corps(50, c.nation, c.x, 28, c.status));
        EXPECT_FALSE(checked(std::vector<unit_record>(units.begin(), units.end() - 1)).refused());
        EXPECT_EQ(checked(units).refused(), c.counts) << checked(units).refusal;
    }
}

// What the game never writes but plays on from is noted, once a record; what
// it does write (cargo on a transport in port, a ship in a port it has lost
// before the lost ports are seen to, a unit on the hex of a nation it has
// conquered) is not.
TEST(LoadLimits, RecordsTheGameNeverWritesAreNoted) {
    struct Case {
        const char* name;
        std::vector<unit_record> units;
        std::vector<std::string> notes;
    };
    const std::string at = "Information: UNITS: line ";
    // clang-format off
    const Case cases[] = {
        {"a transport at sea on itself", {ship(1, TRANSPORT, GERMANY, SEA_TRANS, 0, 1)},
         {at + "101: Ship1 (id 1) is at sea on itself; it stays at sea, out of play."}},
        {"two transports on each other", {ship(1, TRANSPORT, GERMANY, SEA_TRANS, 0, 2), ship(2, TRANSPORT, GERMANY, SEA_TRANS, 0, 1)},
         {at + "101: Ship1 (id 1) and Ship2 (id 2) are at sea, each on the other; they stay at sea, out of play."}},
        {"cargo on an eliminated transport", {ship(1, TRANSPORT, GERMANY, ELIMINATED, 0), corps(2, GERMANY, 0, 0, SEA_TRANS, 1)},
         {at + "102: Korps2 (id 2) is at sea on Ship1 (id 1), which is ELIMINATED; it stays at sea until the transport is back on the map."}},
        {"cargo on a transport in production", {ship(1, TRANSPORT, GERMANY, IN_PRODUCTION, 0), corps(2, GERMANY, 0, 0, EVAC, 1)},
         {at + "102: Korps2 (id 2) is at sea on Ship1 (id 1), which is IN PRODUCTION; it stays at sea until the transport is back on the map."}},
        {"cargo on a transport in port", {ship(1, TRANSPORT, GERMANY, ON_MAP, 10), corps(2, GERMANY, 0, 0, SEA_TRANS, 1)}, {}},
        {"a British ship in Kiel", {ship(1, ESCORT, BRITAIN, ON_MAP, 10)}, {}},
        {"a Swedish corps in Stockholm", {corps(1, SWEDEN, 23, 4)}, {}},
        {"a German corps in conquered Rome", {corps(1, GERMANY, 24, 30)}, {}},
        {"a German corps in Berlin", {corps(1, GERMANY, 19, 14)}, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const file_findings f = checked(c.units);
        EXPECT_FALSE(f.refused()) << c.name;
        EXPECT_EQ(f.notes, c.notes) << c.name;
    }
}

// A unit on a hex of a nation not of its side takes the hex when the load
// makes its counter: where one of the two is at peace, or the unit has no
// nation, the file would not load back the same, and it is refused.
TEST(LoadLimits, AUnitWhoseHexTheLoadWouldHandOverIsRefused) {
    struct Case {
        const char* name;
        unit_record unit;
        std::string refusal;
    };
    const std::string taken = "; the load would hand it the hex";
    // clang-format off
    const Case cases[] = {
        {"a German corps in Stockholm", corps(1, GERMANY, 23, 4),
         "UNITS line 101: Korps1 (id 1) stands on the hex 23,4 of a nation at peace" + taken},
        {"a Swedish corps in Berlin", corps(1, SWEDEN, 19, 14),
         "UNITS line 101: Korps1 (id 1), of a nation at peace, stands on the hex 19,14 of a nation of another side" + taken},
        {"a corps of no nation in London", corps(1, NO_NATION, 8, 15),
         "UNITS line 101: Korps1 (id 1), of no nation, stands on the hex 8,15 of a nation of another side" + taken},
        {"a Swedish plane on a hex no nation holds", {101, "Korps1", 1, PLANE, SWEDEN, ON_MAP, 30, 30, -1}, ""},
        {"a Swedish corps off the map", corps(1, SWEDEN, 19, 14, IN_RESERVE), ""},
        {"a Swedish ship in Kiel", ship(1, ESCORT, SWEDEN, ON_MAP, 10), ""},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(checked({c.unit}).refusal, c.refusal) << c.name;
}

}  // namespace
