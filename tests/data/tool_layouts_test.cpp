// The record lines the scenario tools write (data/tools/layouts.py) are the
// lines the game writes: a number the game adds to a record, or a width it
// changes, fails here until the tools write the line the same way.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/effects.h"
#include "model/events.h"
#include "model/nations.h"
#include "model/record_fields.h"
#include "model/skills.h"
#include "model/techs.h"
#include "model/unit.h"
#include "tests/data/tool_layouts.h"

namespace {

using data_test::tool_layouts;
using data_test::tool_line;

// The numbers of a line written by the game, after the name column.
std::vector<int> numbers_of(const std::string& line, std::size_t from) {
    std::istringstream in(line.substr(from));
    std::vector<int> out;
    int v = 0;
    while (in >> v) out.push_back(v);
    return out;
}

// A record of every kind with a number in each field (in its range, so that
// each fits its width), and the game's line of it.
struct record_case {
    const char* layout;
    std::size_t name_column;  // the numbers start here (0: a line of numbers only)
    std::string game_line;
};

std::vector<record_case> game_lines() {
    unit u;
    u.set_name("Panzer AG");
    u.set_id(123);
    u.set_type(AFV);
    u.set_nation(GERMANY);
    u.set_full_strength_tenths(150);
    u.set_strength_tenths(120);
    u.set_ap(3);
    u.set_efficiency(90);
    u.set_morale(100);
    u.set_status(ON_MAP);
    u.set_position(20, 14);
    u.set_supply(5);
    tech t;
    t.set_name("Tiger");
    t.set_id(105);
    t.set_category(8);
    t.set_owner(1);
    t.set_effect_id(7);
    effect e;
    e.id = 7;
    e.points = 100;
    skill_slot s;
    s.kind = 3;
    s.chance = 40;
    s.owner = GERMANY;
    event ev;
    ev.id = 12;
    ev.chance = 100;
    return {
        {"UNIT_LINE", 15, u.format()}, {"TECH_LINE", 15, t.line()},
        {"EFFECT_LINE", 0, e.line()},  {"SKILL_LINE", 0, line_of_numbers(skill_slot::fields(s))},
        {"EVENT_LINE", 0, ev.line()},
    };
}

TEST(ToolLayouts, TheToolsWriteTheRecordLinesAsTheGameDoes) {
    const std::map<std::string, std::string> layouts = tool_layouts();
    for (const record_case& c : game_lines()) {
        SCOPED_TRACE(c.layout);
        ASSERT_EQ(layouts.count(c.layout), 1u) << "data/tools/layouts.py declares no " << c.layout;
        const std::string name = c.name_column > 0 ? c.game_line.substr(0, c.name_column) : std::string();
        const std::string trimmed = name.substr(0, name.find_last_not_of(' ') + 1);
        EXPECT_EQ(tool_line(layouts.at(c.layout), trimmed, numbers_of(c.game_line, c.name_column)), c.game_line)
            << "the layout " << layouts.at(c.layout);
    }
}

// The comparison sees a number more or less and a width changed.
TEST(ToolLayouts, ALayoutThatDiffersIsSeen) {
    EXPECT_EQ(tool_line("%-4s %2i %3i", "AB", {1, 2}), "AB    1   2");
    EXPECT_EQ(tool_line("%-4s %2i", "AB", {1, 2}), "");     // a number the layout lacks
    EXPECT_EQ(tool_line("%2i %2i %2i", "", {1, 2}), "");    // one it has too many
    EXPECT_NE(tool_line("%2i %2i", "", {1, 2}), " 1   2");  // a width changed
}

}  // namespace
