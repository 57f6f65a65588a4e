// The check before a load: what it refuses, with a reason that names the
// cause (the running game goes on), and what it lets load with a note of what
// the file lacks and what the game keeps instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ai/ai_loops.h"
#include "model/bases.h"
#include "model/file_check.h"
#include "model/game_options.h"
#include "model/general_data.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/supply.h"
#include "model/unit_list.h"
#include "sequence/game_road.h"
#include "sequence/turns.h"
#include "tests/model/damaged_text.h"
#include "tests/model/model_fixture.h"

namespace {

using model_test::ModelTest;
using namespace damaged_text;

struct Damage {
    const char* name;
    std::function<std::string(const std::string&)> damage;
    // What follows "<file> is damaged: "; the Poland text makes the numbers.
    std::function<std::string(const std::string&)> reason;
};

class DamagedFile : public ModelTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, IsRefusedWithItsReason) {
    const std::string poland = read_text(poland_scenario);
    const std::string path = file(GetParam().damage(poland));
    std::string reason;
    EXPECT_FALSE(check_game_file(path, reason));
    EXPECT_EQ(reason, path + " is damaged: " + GetParam().reason(poland) + ".");
}

std::string line_after(const std::string& t, const std::string& keyword) {
    return std::to_string(line_of(t, keyword) + 1);
}

// The first unit record's id and the line of its copy when the records are
// written twice.
std::string units_twice_reason(const std::string& poland) {
    const int first = line_of(poland, "UNITS") + 1;
    const int records = line_of(poland, "ENDUNITS") - first;
    const std::string first_record = lines_from(poland, first, 1);
    return "UNITS: lines " + std::to_string(first) + " and " + std::to_string(first + records) +
           " both hold the unit id " + std::to_string(std::stoi(first_record.substr(12)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Poland, DamagedFile,
    ::testing::Values(
        Damage{"NulsInTheMiddle",
               [](const std::string& t) { return t.substr(0, t.size() / 2) + std::string(4096, '\0') + t.substr(t.size() / 2); },
               [](const std::string& t) {
                   return "line " + std::to_string(line_of_offset(t, t.size() / 2)) + " holds NUL bytes";
               }},
        Damage{"GdataOfHugeNumbers",
               [](const std::string& t) {
                   return replace_line_after(t, "GDATA", " 99999 99999 99999 99999 99999 99999 99999 99999 99999");
               },
               [](const std::string& t) { return "GDATA line " + line_after(t, "GDATA") + ": side to move 99 is outside 0..1"; }},
        Damage{"GdataAfterTheCalendar",
               [](const std::string& t) { return replace_line_after(t, "GDATA", " 0 3 9  1 0 0 0 0 1 0 5 6 30"); },
               [](const std::string& t) { return "GDATA line " + line_after(t, "GDATA") + ": year 9 is outside 0..8"; }},
        Damage{"GridCutShort",
               [](const std::string& t) { return lines_from(t, 1, line_of(t, "HEXFORTS") + 20); },
               [](const std::string& t) {
                   return "HEXFORTS (line " + std::to_string(line_of(t, "HEXFORTS")) +
                          ") ends with the file after 20 of its 46 rows";
               }},
        Damage{"UnitsWrittenTwice",
               [](const std::string& t) {
                   const int first = line_of(t, "UNITS") + 1, end = line_of(t, "ENDUNITS");
                   return lines_from(t, 1, end - 1) + lines_from(t, first, end - first) + lines_from(t, end, 1 << 20);
               },
               units_twice_reason}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(ModelTest, TheScenarioAndAFileWithoutSectionsTheReadersReportAreNotDamaged) {
    const std::string poland = read_text(poland_scenario);
    std::string reason;
    EXPECT_TRUE(check_game_file(file(poland), reason)) << reason;
    // A missing "UNITS" loads with its own message; a missing river list
    // leaves a map without rivers.
    EXPECT_TRUE(check_game_file(file(without_line(without_line(poland, "UNITS"), "RIVER")), reason)) << reason;
    EXPECT_FALSE(check_game_file(missing(), reason));
    EXPECT_EQ(reason, "could not open " + missing());
}

// A game whose every number stands at an edge of its range, as far as the
// game can hold it: the check takes its save, the computer plays two
// impulses of it with no number running over and no loop cut short, and the
// check takes the save of the game played on.
class EdgesOfTheRanges : public ::testing::TestWithParam<bool> {
protected:
    void TearDown() override {
        set_message_watch(nullptr);
        close_game();
        options.set_axis_computer(false);
        options.set_allied_computer(false);
        options.set_russia_computer(false);
        headless_message_window().reset();
    }
    test_files::ScratchDir dir;
};

// The tables that have no setters, read through their own readers.
std::string edge_tables(bool top) {
    const int supply = top ? 99 : 0;
    std::string t = "\r\nSUPPLY\r\n";
    // clang-format off
    // The scenario's convoys, with their points at the edge.
    const char* const convoys[] = {
        " 2 11 30 30 30 30 30 %2i %2i  2  1 Canada ", " 4 25 30 30 30 30 30 %2i %2i  4  1 Italy ",
        " 0 10 30 30 30 30 30 %2i %2i  1  0 Sweden ", " 3  2 13 30 30 30 30 %2i %2i  2  0 Asia ",
        "29 30 30 30 30 30 30 %2i %2i  0  0 Ural ",   " 2 11 30 30 30 30 30 %2i %2i  3  0 America ",
    };
    // clang-format on
    for (const char* c : convoys) t += gamefile::format(c, supply, supply) + "\r\n";
    for (int i = 0; i < 12; ++i) t += gamefile::format("%2i ", supply);
    t += "\r\n\r\nADATA\r\n";
    gamefile::FieldLine adata;
    if (top)
        adata.add(999, 3).add(999, 3).add(9, 3).add(999, 4).add(100, 3).add(100, 3).add(999, 3);
    else
        adata.add(-99, 3).add(-99, 3).add(-99, 3).add(-999, 4).add(0, 3).add(0, 3).add(0, 3);
    for (int z = 0; z < 7; ++z) adata.add(top ? 1 : 0, 2);
    t += adata.str() + "\r\n" + adata.str() + "\r\n\r\nORDATA\r\n";
    for (int line = 0; line < 2; ++line) t += top ? "99 99 99 99 99  \r\n" : " 0  0  0  0  0  \r\n";
    t += "\r\nNAVYSEARCH\r\n";
    for (int line = 0; line < 8; ++line) t += top ? "100100100100\r\n" : "  0  0  0  0\r\n";
    t += "\r\nPRODUCTION\r\n";
    for (int line = 0; line < 5; ++line) t += top ? "99 99 99 99 99 99 99 99  \r\n" : "-9 -9 -9 -9 -9 -9 -9 -9  \r\n";
    t += "\r\nINITIATIVE\r\n";
    for (int line = 0; line < 6; ++line) t += top ? "9 9 9 9 9 9 9 9  \r\n" : "0 0 0 0 0 0 0 0  \r\n";
    return t;
}

TEST_P(EdgesOfTheRanges, AreTakenByTheCheckAndPlayTwoImpulses) {
    const bool top = GetParam();
    std::filesystem::copy_file(poland_scenario, dir.file("Poland.sce"));
    set_message_watch([](const message_window& window, bool modal) {
        if (modal && window.question_mode()) headless_message_window().answers.push_back(true);
    });
    ASSERT_TRUE(start_game(dir.file("Poland.sce")));
    for (unit& u : units) {
        u.set_full_strength_tenths(top ? 999 : 0);
        u.set_strength_tenths(top ? 999 : 0);
        u.set_ap_max(top ? (u.is_naval() ? 10 : 8) : 0);
        u.set_ap(u.ap_max());
        u.set_cost(top ? 99999 : 0);
        u.set_build_time(top ? 99 : 0);
        if (u.is_naval()) continue;
        u.set_efficiency(top ? 100 : 0);
        u.set_morale(top ? 150 : 0);
        u.set_supply(top ? 999 : 0);
    }
    for (nation* n = nations.first(); n; n = n->next) {
        n->purse = top ? 99999 : 0;
        n->upgrade_level = top ? 99 : 0;
        n->upgrade_cost = top ? 999 : 0;
        n->break_value = n->politic_value = top ? 999 : -999;
    }
    for (base& b : bases) {
        b.set_supply_value(top ? 999 : 0);
        b.set_priority(top ? 99999 : -99999);
        b.set_enemy_count(top ? 9999 : 0);
    }
    const std::string tables = dir.write("tables.sce", edge_tables(top));
    ASSERT_TRUE(supply_net.read_supply(tables));
    ASSERT_TRUE(game_data.read_adata(tables));
    ASSERT_TRUE(general_data::read_ordata(tables));
    ASSERT_TRUE(game_data.read_navysearch(tables));
    ASSERT_TRUE(general_data::read_production(tables));
    ASSERT_TRUE(general_data::read_initiative_table(tables));
    ASSERT_EQ(game_data.rockets_level(general_data::axis_side), top ? 9 : -99);
    ASSERT_TRUE(save_to_file(dir.file("edges.vhx")));

    std::string reason;
    ASSERT_TRUE(check_game_file(dir.file("edges.vhx"), reason)) << reason;
    ASSERT_TRUE(start_game(dir.file("edges.vhx")));
    options.set_axis_computer(true);
    options.set_allied_computer(true);
    options.set_russia_computer(true);
    const int tripped = tripped_loop_caps();
    for (int impulse = 0; impulse < 2; ++impulse) {
        ASSERT_TRUE(end_of_impulse_checks());
        ASSERT_FALSE(end_one_impulse());
        headless_message_window().shown.clear();
    }
    EXPECT_EQ(tripped_loop_caps(), tripped) << last_tripped_loop();
    ASSERT_TRUE(save_to_file(dir.file("played.vhx")));
    EXPECT_TRUE(check_game_file(dir.file("played.vhx"), reason)) << reason;
}

INSTANTIATE_TEST_SUITE_P(Poland, EdgesOfTheRanges, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Top" : "Bottom"); });

}  // namespace
