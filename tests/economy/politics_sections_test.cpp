// The politics sections: every value through a save and a load, flags and
// bytes as they are read, sections missing or unreadable, and the
// scenario's own lines written back as they stand.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "model/file_check.h"
#include "tests/economy/politics_fixture.h"

namespace politics_test {
namespace {

// Every value the sections keep, in their order: 27, 13 and 21.
std::vector<int> saved_values(const politic_values& v) {
    std::vector<int> out = {v.points[0],        v.points[1],          v.balkan_pact_value,   v.points_drift_range,
                            v.press_gain_range, v.press_cost_range,   v.backfire_chance,     v.collapse_threshold,
                            v.reserved_value,   v.balkan_join_chance, v.balkan_growth_range, v.us_reaction_range};
    for (const auto& side : v.conflict_choice)
        for (unsigned char c : side) out.push_back(c);
    for (int x : {v.conflict_swing_range, v.italy_russian_bases, int(v.blitzkrieg), int(politics_flags.russian_winter),
                  int(v.vichy_installed), int(v.french_forces_dispersed), v.french_cities_lost,
                  int(politics_flags.first_russian_war_turn), int(v.norway_state), v.us_turn_range, v.greece_chance})
        out.push_back(x);
    out.insert(out.end(), v.reserved.begin(), v.reserved.end());
    for (int x : {v.baltic_reaction_chance, v.war_entry_delay, v.russian_collapse_value, int(v.russia_preparing),
                  v.russian_entry_date, v.russian_entry_year})
        out.push_back(x);
    for (int year = 1; year < 8; ++year) {
        const russia_prep_year& y = v.russia_prep[std::size_t(year)];
        out.insert(out.end(), {y.required_strength, y.strong_garrison_chance, y.weak_garrison_chance});
    }
    return out;
}

std::string written() {
    std::ostringstream out;
    politics.write_politics(out);
    return out.str();
}

class PoliticsSections : public PoliticsTest {};

TEST_F(PoliticsSections, ASaveAndALoadKeepEveryValueBesideNeighboursThatFillTheirColumns) {
    politic_values& v = politics.values();
    // Small values beside values that fill their columns, and the extremes.
    v.points = {5, 9999};
    v.balkan_pact_value = -999;
    v.points_drift_range = 7;
    v.press_gain_range = 1234;
    v.press_cost_range = 3;
    v.backfire_chance = 100;
    v.collapse_threshold = 2;
    v.reserved_value = 4321;
    v.balkan_join_chance = 1;
    v.balkan_growth_range = -12;
    v.us_reaction_range = 8;
    v.conflict_choice = {{{0, 15, 30}, {9, 19, 255}}};
    v.conflict_swing_range = 999;
    v.italy_russian_bases = 4;
    v.blitzkrieg = v.vichy_installed = politics_flags.first_russian_war_turn = true;
    v.french_cities_lost = 100;
    v.norway_state = 3;
    v.us_turn_range = 100;
    v.greece_chance = 5;
    v.reserved = {999, 1, -99, 2, 100};
    v.baltic_reaction_chance = 80;
    v.war_entry_delay = 3;
    v.russian_collapse_value = 100;
    v.russia_preparing = true;
    v.russian_entry_date = 4;
    v.russian_entry_year = 7;
    for (int year = 1; year < 8; ++year)
        v.russia_prep[std::size_t(year)] = {year % 2 ? 120 : 6, year * 11, year % 2 ? 9 : 100};
    const std::vector<int> before = saved_values(v);
    ASSERT_EQ(before.size(), 61u);

    const std::string path = file(written());
    reset_politics();
    EXPECT_TRUE(politics.read_politics(path));
    EXPECT_EQ(saved_values(politics.values()), before);
    EXPECT_EQ(politics.values().russia_prep[0].required_strength, 0);
    EXPECT_EQ(shown(), 0);
}

TEST_F(PoliticsSections, FlagsReadAsOneBytesKeepTheirLowBitsAndAreWrittenSo) {
    const std::string path = file(
        "\r\nPOLITICS\r\n"
        "  15  10  10   5  10   8  25  20   0  20   5   5 286 15 15 30 19 30  3  4  2  7  0  0  0 -1 259\r\n"
        "\r\nMOREPOLITICS\r\n 10 10 70 70  5 50 20 80  3  0  2  5  6\r\n"
        "\r\nRUSSIA_PREP\r\n 60  5 20\r\n 80  5 25\r\n100 10 30\r\n120 15 40\r\n120 20 50\r\n120 25 50\r\n120 30 "
        "60\r\n");
    ASSERT_TRUE(politics.read_politics(path));
    const politic_values& v = politics.values();
    EXPECT_EQ(v.conflict_choice[0][0], 30);  // 286
    EXPECT_TRUE(v.blitzkrieg);
    EXPECT_TRUE(politics_flags.russian_winter);
    EXPECT_TRUE(politics_flags.first_russian_war_turn);  // -1
    EXPECT_EQ(v.norway_state, 3);                        // 259
    EXPECT_TRUE(v.russia_preparing);                     // 2
    EXPECT_EQ(politics.weak_garrison_chance(7), 60);
    const std::string text = written();
    EXPECT_NE(text.find(" 30 15 15 30 19 30  3  4  1  1  0  0  0  1  3\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" 10 10 70 70  5 50 20 80  3  0  1  5  6\r\n"), std::string::npos) << text;
}

TEST_F(PoliticsSections, AMissingSectionIsReportedAndKeepsWhatTheLastGameLeft) {
    politics.values().russia_prep[3] = {77, 8, 9};
    politics.values().greece_chance = 44;
    const std::string path = file("\r\nPOLITICS\r\n  15  10\r\n");
    EXPECT_TRUE(politics.read_politics(path));
    EXPECT_EQ(politics.political_points(0), 15);
    EXPECT_EQ(politics.political_points(1), 10);
    EXPECT_EQ(politics.russia_prep_required_strength(3), 77);
    EXPECT_EQ(politics.values().greece_chance, 44);
    EXPECT_EQ(popups.shown, (strings{"MOREPOLITICS not found!", "RUSSIA_PREP not found!"}));

    // Without "POLITICS" the reader answers false and still reads the others.
    reset_politics();
    EXPECT_FALSE(politics.read_politics(file("\r\nMOREPOLITICS\r\n  7\r\n")));
    EXPECT_EQ(politics.values().us_turn_range, 7);
    EXPECT_EQ(politics.values().greece_chance, 10);
}

// The check before a load: each number within what the game holds (a flag
// set by any number but 0, a byte as it is written), each conflict choice a
// nation of its conflict or none; a missing section or a short line noted.
TEST_F(PoliticsSections, TheCheckHoldsEachNumberToItsRangeAndNotesWhatALoadKeeps) {
    const std::string politics_line =
        "  15  10  10   5  10   8  25  20   0  20   5   3 30 15 15 30 19 30  3  4  0  0  0  0  0  0  0";
    const std::string more_line = "  6 10 70 70  5 50 20 80  3  0  0  5  6";
    const std::string prep =
        "\r\nRUSSIA_PREP\r\n 60  2  5\r\n 80 20 35\r\n100 25 40\r\n120 25 45\r\n"
        "120 25 50\r\n120 25 50\r\n120 30 60\r\n";
    // The politics line on line 3, the one of "MOREPOLITICS" on line 6.
    auto sections = [&](const std::string& first, const std::string& second) {
        return "\r\nPOLITICS\r\n" + first + "\r\n\r\nMOREPOLITICS\r\n" + second + "\r\n" + prep;
    };
    auto politics_with = [&](std::size_t at, const std::string& field) {
        std::string line = politics_line;
        return sections(line.replace(at, field.size(), field), more_line);
    };
    const std::string kept = " keep what the game before left (or their start values).";
    // clang-format off
    const std::pair<std::string, strings> cases[] = {
        {sections(politics_line, more_line),                        {""}},
        {politics_with(78, " -1"),                                  {""}},  // a flag of any number but 0
        {politics_with(48, "  9"),                                  {""}},  // the Axis backs Rumania in Bessarabia
        {politics_with(48, " 15"),
         {"POLITICS line 3: Axis Bessarabia choice 15 is neither nation of Bessarabia (0, 9) nor 30"}},
        // A choice is a byte, read as its low eight bits as the reader
        // stores it: 286 is 30, none.
        {politics_with(44, "  3 286"),                                  {""}},
        {politics_with(24, " 101"),                                 {"POLITICS line 3: backfire chance 101 is outside 0..100"}},
        // The collapse points count up to 999: a threshold above is held
        // there, so that it can be reached.
        {politics_with(28, " 999"),                                 {""}},
        {politics_with(28, " 1000"),
         {"", "Information: POLITICS line 3: the collapse threshold 1000 is held at 999, the most collapse points the "
              "game counts."}},
        {politics_with(28, " 9999"),
         {"", "Information: POLITICS line 3: the collapse threshold 9999 is held at 999, the most collapse points the "
              "game counts."}},
        {politics_with(90, "  4"),                                  {"POLITICS line 3: Norway state 4 is outside 0..3"}},
        {sections(politics_line, "  6 10 70 70  5 50 20 80  3 -1  0  5  6"),
         {"MOREPOLITICS line 6: Russian collapse value -1 is outside 0..999"}},
        {sections(politics_line, "  6 10 70 70  5 50 20 80  3  0  0  6  6"),
         {"MOREPOLITICS line 6: Russian entry date 6 is outside 0..5"}},
        {sections("  15  10", "  6 10 70 70  5 50 20 80  3  0  0  5  6"),
         {"", "Information: POLITICS: line 3 holds 2 of its 27 values; the others" + kept}},
        {"\r\nPOLITICS\r\n" + politics_line + "\r\n",
         {"", "Information: MOREPOLITICS: the file holds no such section; the reaction chances, Russia's war "
              "preparation and its collapse count" + kept,
          "Information: RUSSIA_PREP: the file holds no such section; the German garrison table keeps what the game "
              "before left (or its start values)."}},
    };
    // clang-format on
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.substr(0, 110));
        file_findings found;
        politic_state::check_file(file(text), found);
        strings got{found.refusal};
        got.insert(got.end(), found.notes.begin(), found.notes.end());
        EXPECT_EQ(got, expected);
    }
    ASSERT_TRUE(politics.read_politics(file(politics_with(28, " 9999"))));
    EXPECT_EQ(politics.values().collapse_threshold, collapse_points_ceiling);
}

TEST_F(PoliticsSections, AFileThatCannotBeOpenedChangesNothingAndSaysNothing) {
    politics.add_political_points(1, 12);
    EXPECT_FALSE(politics.read_politics(missing()));
    EXPECT_EQ(politics.political_points(1), 12);
    EXPECT_EQ(shown(), 0);
}

// The side that acted last is no value of the file: a game is saved within
// an impulse, whose start set it to the side to move, so a game read acts
// for the side to move, whatever the game before left (a war declared from
// the map then reacts as in the game played on).
TEST_F(PoliticsSections, AGameReadActsForTheSideToMove) {
    for (int side : {general_data::axis_side, general_data::allied_side}) {
        game_data.set_side(side);
        politics.set_last_side(1 - side);
        ASSERT_TRUE(politics.read_politics(VARNHOLT_SOURCE_DIR "/data/Poland.sce"));
        EXPECT_EQ(politics.last_side(), side);
    }
    game_data.set_side(general_data::axis_side);
}

TEST_F(PoliticsSections, TheScenarioSectionsAreWrittenBackLineForLine) {
    const std::string scenario = VARNHOLT_SOURCE_DIR "/data/Poland.sce";
    ASSERT_TRUE(politics.read_politics(scenario));
    std::ifstream in(scenario, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string ours = written();
    // The sections stand in the scenario as the writer lays them out.
    EXPECT_NE(text.find(ours.substr(2)), std::string::npos) << ours;
    EXPECT_EQ(politics.values().italy_russian_bases, 4);
    EXPECT_EQ(politics.values().collapse_threshold, 20);
}

}  // namespace
}  // namespace politics_test
