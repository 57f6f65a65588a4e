// The whole-map control pass: each hex that may change hands goes to the
// side whose unit or base is nearer by the cost of the way there, contested
// on equal costs; the traces keep to land of nations at war, pass only the
// tracing side's forts, bases and units, and reach 10 at the most; the trace
// file is written for the debug hex alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "model/capture.h"
#include "model/game_options.h"
#include "model/hexsearch.h"
#include "model/platform.h"
#include "tests/model/unit_fixture.h"
#include "model/program_files.h"

namespace {

constexpr int row = 20;

std::string trace_text() {
    std::ifstream in(program_files::runtime_path("Hexclist.txt"), std::ios::binary);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void remove_trace() { std::remove(program_files::runtime_path("Hexclist.txt").c_str()); }

// The map is Swedish (neutral, so no hex of it changes hands and no trace
// crosses it) but for a strip of Polish land along row 20, columns 5..35,
// which Poland holds.
class HexControl : public unit_test::UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        nation_of(GERMANY, AXIS).name = "Germany";
        nation_of(BRITAIN, ALLIED).name = "Britain";
        nation_of(ITALY, AXIS).name = "Italy";
        nation_of(POLAND, ALLIED).name = "Poland";
        nation_of(SWEDEN, NEUTRAL).name = "Sweden";
        options.set_debug_hexctrl_x(-1);
        options.set_debug_hexctrl_y(-1);
        remove_trace();
    }
    void TearDown() override {
        options.set_debug_hexctrl_x(0);
        options.set_debug_hexctrl_y(0);
        remove_trace();
        UnitTest::TearDown();
    }
    void strip(const std::function<void(model_test::test_map&)>& more = {}) {
        model_test::test_map m = unit_test::fixture_map();
        for (auto& column : m.cells)
            for (hex_cell& c : column)
                if (c.terrain != TERRAIN_SEA) c.owner = c.controller = SWEDEN;
        for (int x = 5; x <= 35; ++x) m.at(x, row).owner = m.at(x, row).controller = POLAND;
        if (more) more(m);
        load_map(m);
    }
    // A unit on a hex of the strip, which its own nation holds.
    void unit_on(int id, int nation, int x) {
        add_unit(id, CORPS, nation, ON_MAP, x, row);
        hex_grid.set_controller(x, row, nation);
    }
    static int holder(int x) { return hex_grid.controller(x, row); }
};

// A German unit on (8,20), a British one on (22,20): every step costs 1.
// The nearer side's nation takes a hex that its side does not hold, equal
// costs contest it, and a side more than 10 away counts for nothing.
TEST_F(HexControl, TheNearerSideTakesTheHexAndEqualDistancesContestIt) {
    strip([](model_test::test_map& m) {
        m.at(13, row).controller = ITALY;
        for (int x : {17, 18, 19}) m.at(x, row).controller = GERMANY;
    });
    unit_on(1, GERMANY, 8);
    unit_on(2, BRITAIN, 22);
    hex_grid.calculate_hex_control();
    struct expected {
        int x, nation;
        const char* why;
    };
    const expected hexes[] = {
        {7, POLAND, "the German unit stands in the way of the British trace"},
        {11, POLAND, "German 3, the British 11 away are beyond reach"},
        {12, GERMANY, "German 4, British 10"},
        {13, ITALY, "German 5, British 9: the Axis holds it already"},
        {14, GERMANY, "German 6, British 8"},
        {15, NO_NATION, "7 each"},
        {16, POLAND, "British 6, German 8: the Allies hold it already"},
        {17, BRITAIN, "British 5, German 9"},
        {18, BRITAIN, "British 4, German 10"},
        {19, GERMANY, "British 3, the Germans 11 away are beyond reach"},
        {8, GERMANY, "the unit's own hex"},
        {22, BRITAIN, "the unit's own hex"},
    };
    for (const expected& e : hexes) EXPECT_EQ(holder(e.x), e.nation) << e.x << ": " << e.why;
}

// The pass reaches the map's first row as well.
TEST_F(HexControl, TheFirstRowChangesHandsToo) {
    strip([](model_test::test_map& m) {
        for (int x = 5; x <= 12; ++x) {
            m.at(x, 0).terrain = m.at(x, row).terrain;
            m.at(x, 0).owner = m.at(x, 0).controller = POLAND;
        }
    });
    add_unit(1, CORPS, GERMANY, ON_MAP, 6, 0);
    hex_grid.set_controller(6, 0, GERMANY);
    add_unit(2, CORPS, BRITAIN, ON_MAP, 12, 0);
    hex_grid.set_controller(12, 0, BRITAIN);
    hex_grid.calculate_hex_control();
    EXPECT_EQ(hex_grid.controller(7, 0), GERMANY);
    EXPECT_EQ(hex_grid.controller(8, 0), GERMANY);
    EXPECT_EQ(hex_grid.controller(11, 0), POLAND);  // the Allies hold it already
}

// The nation that takes the hex is the one holding the hex of the unit or
// base found, and a base of the side is found as a unit is.
TEST_F(HexControl, TheHolderOfTheHexFoundTakesIt) {
    strip();
    read_bases({unit_test::base_line("Posen", 10, row, 5)});
    hex_grid.set_controller(10, row, ITALY);
    unit_on(2, BRITAIN, 16);
    hex_grid.set_controller(12, row, NO_NATION);
    hex_grid.calculate_hex_control();
    EXPECT_EQ(holder(12), ITALY);
    EXPECT_EQ(holder(13), NO_NATION);
}

// What lies between the hex (14,20) and the German unit on (10,20), with a
// British unit on (20,20): German 4 against British 6 gives Germany the
// hex; anything that stops the German trace leaves it as it was.
TEST_F(HexControl, TheTraceKeepsToLandAtWarAndPassesOnlyItsOwnSide) {
    struct between_case {
        const char* name;
        std::function<void(model_test::test_map&)> paint;
        bool british_base, british_unit;
        int nation;  // of (14,20) afterwards
    };
    const between_case cases[] = {
        {"nothing", {}, false, false, GERMANY},
        {"a Polish fort", [](model_test::test_map& m) { m.at(12, row).fort = 1; }, false, false, POLAND},
        {"a German fort",
         [](model_test::test_map& m) {
             m.at(12, row).fort = 1;
             m.at(12, row).owner = GERMANY;
         },
         false, false, GERMANY},
        {"a sea hex", [](model_test::test_map& m) { m.sea(12, row, 2); }, false, false, POLAND},
        {"a cheap sea hex with a nation's owner byte",
         [](model_test::test_map& m) {
             m.terrain[TERRAIN_SEA] = "Sea 1 0";
             m.at(12, row).terrain = TERRAIN_SEA;
         },
         false, false, POLAND},
        {"a neutral's hex", [](model_test::test_map& m) { m.at(12, row).owner = SWEDEN; }, false, false, POLAND},
        {"a British base", {}, true, false, POLAND},
        {"a British unit", {}, false, true, POLAND},
        // Dearer ground: 1 + 3 + 1 + 1 = 6 against British 6, a tie.
        {"a swamp", [](model_test::test_map& m) { m.at(12, row).terrain = 9; }, false, false, NO_NATION},
    };
    for (const between_case& c : cases) {
        SCOPED_TRACE(c.name);
        units.clear();
        bases.clear();
        strip(c.paint);
        if (c.british_base) {
            read_bases({unit_test::base_line("Lodz", 12, row, 5)});
            hex_grid.set_controller(12, row, BRITAIN);
        }
        if (c.british_unit) unit_on(3, BRITAIN, 12);
        unit_on(1, GERMANY, 10);
        unit_on(2, BRITAIN, 20);
        hex_grid.calculate_hex_control();
        EXPECT_EQ(holder(14), c.nation);
    }
}

// The trace reaches round an obstacle when the land allows it, and counts
// the dearer way.
TEST_F(HexControl, TheTraceGoesRoundASeaHex) {
    strip([](model_test::test_map& m) {
        m.sea(12, row, 2);
        for (int x = 11; x <= 13; ++x) m.at(x, row - 1).owner = m.at(x, row - 1).controller = POLAND;
    });
    unit_on(1, GERMANY, 10);
    int nation = 0;
    // (14,20) -> (13,20) -> (12,19) -> (11,19) -> (11,20) -> (10,20).
    EXPECT_EQ(hex_grid.hex_control_distance(14, row, AXIS, nation), 5);
    EXPECT_EQ(nation, GERMANY);
    EXPECT_EQ(hex_grid.hex_control_distance(14, row, ALLIED, nation), hex_map::no_hex_control);
    EXPECT_EQ(nation, NO_NATION);
}

// The pass tells the player it works, under the hourglass; the message
// window is shown without waiting.
TEST_F(HexControl, ThePassShowsItsMessageUnderTheHourglass) {
    strip();
    std::vector<bool> cursor;
    links_of_platform().set_busy_cursor = [&](bool busy) {
        cursor.push_back(busy);
        return false;
    };
    hex_grid.calculate_hex_control();
    links_of_platform().set_busy_cursor = nullptr;
    EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
    const auto& shown = headless_message_window().shown;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Calculating hex control.");
    EXPECT_EQ(shown[0].lines, std::vector<std::string>{"Working... Please wait."});
    EXPECT_FALSE(shown[0].modal);
}

// The trace file: the search of the debug hex, and only of it.
TEST_F(HexControl, TheTraceIsWrittenForTheDebugHexAlone) {
    strip();
    unit_on(1, GERMANY, 10);
    unit_on(2, BRITAIN, 16);
    int nation = 0;
    // Not the debug hex: no file.
    hex_grid.hex_control_distance(12, row, AXIS, nation);
    EXPECT_EQ(trace_text(), "");
    // The scenario's 0,0 names no hex, not even the hex 0,0.
    options.set_debug_hexctrl_x(0);
    options.set_debug_hexctrl_y(0);
    hex_grid.hex_control_distance(0, 0, AXIS, nation);
    EXPECT_EQ(trace_text(), "");

    options.set_debug_hexctrl_x(12);
    options.set_debug_hexctrl_y(row);
    EXPECT_EQ(hex_grid.hex_control_distance(12, row, AXIS, nation), 2);
    std::string t = trace_text();
    EXPECT_EQ(t.rfind("trace_to_hexctrl_and_get_distance for 12/20.\nAdded: 12 20 0\ninserting at front! \n"
                      "HEXCTRL:Start-add neighbors for: 12 20 \nAdded: 13 20 1\nAdded: 11 20 1\n",
                      0),
              0u)
        << t;
    EXPECT_NE(t.find("CTRL:add neighbors for: 13 20 \n"), std::string::npos) << t;
    EXPECT_NE(t.find("CTRL:U1 found. Dist:2\nCTRL:AXIS distance is:2.\nDeleting all nodes.\n"), std::string::npos)
        << t;
    EXPECT_EQ(t.find("Done-Null"), std::string::npos) << t;

    // Nothing within reach: the queue runs out.
    units.clear();
    EXPECT_EQ(hex_grid.hex_control_distance(12, row, ALLIED, nation), hex_map::no_hex_control);
    t = trace_text();
    EXPECT_NE(t.find("CTRL:Done-Null node found.\nCTRL:ALLIED distance is:99.\n"), std::string::npos) << t;
    EXPECT_NE(t.find("CTRL:add neighbors for: 22 20 \n"), std::string::npos) << t;  // 10 away
    EXPECT_EQ(t.find("Added: 23 20"), std::string::npos) << t;                        // 11 away

    // The whole pass writes the file for the debug hex only.
    unit_on(1, GERMANY, 10);
    unit_on(2, BRITAIN, 16);
    remove_trace();
    options.set_debug_hexctrl_x(13);
    hex_grid.calculate_hex_control();
    t = trace_text();
    EXPECT_EQ(t.rfind("trace_to_hexctrl_and_get_distance for 13/20.\n", 0), 0u) << t;
    EXPECT_EQ(t.find("for 12/20"), std::string::npos) << t;
    // A debug hex that cannot change hands is never traced.
    remove_trace();
    options.set_debug_hexctrl_x(10);
    hex_grid.calculate_hex_control();
    EXPECT_EQ(trace_text(), "");
}

}  // namespace
