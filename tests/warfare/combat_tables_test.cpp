// The six combat tables: their sections read and written in their columns,
// the start values every game begins with, the odds columns at their
// thresholds, the result codes and the lookups with their bounds.
#include "warfare/combat.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/file_check.h"
#include "model/unit.h"
#include "tests/model/model_fixture.h"

namespace {

// The tables as the writers lay them out, with values that tell every row
// and column apart.
const std::string tables_text =
    "\r\nPANZERBATTLE\r\n 20 25 15 \r\n 30 50 25 \r\n 10 15 10 \r\n"
    "\r\nATBARRIER\r\n 30 20 40 \r\n"
    "\r\nCOMBATDATA\r\n"
    " 0 0 0 1 1 4 2 2 \r\n 0 0 1 1 4 2 2 5 \r\n 0 1 1 4 2 2 5 5 \r\n 0 1 1 4 2 5 5 6 \r\n 1 1 4 2 5 5 5 6 \r\n"
    " 1 1 4 2 5 5 6 6 \r\n 1 4 2 5 5 6 6 6 \r\n 4 4 2 5 6 6 6 6 \r\n 4 2 5 6 6 6 6 6 \r\n 2 5 6 6 6 6 6 9 \r\n"
    "\r\nSTRIKEDATA\r\n 0 1 1 4 4 \r\n 1 1 4 4 4 \r\n 1 4 4 4 4 \r\n 4 4 4 4 4 \r\n 4 4 4 4 5 \r\n 4 4 4 5 6 \r\n"
    "\r\nAMORALEDATA\r\n"
    " 80 70 60 50 45 40 35 25 \r\n 78 68 58 48 43 38 33 23 \r\n 76 66 56 46 41 36 31 21 \r\n"
    " 73 63 53 43 38 33 28 18 \r\n 71 61 51 41 36 31 26 16 \r\n 69 59 49 39 34 29 24 14 \r\n"
    " 67 57 47 37 32 27 22 12 \r\n 64 54 44 34 29 24 19  9 \r\n 62 52 42 32 27 22 17  7 \r\n"
    " 60 50 40 30 25 20 15  5 \r\n"
    "\r\nSMORALEDATA\r\n 70 60 50 40 30 \r\n 66 56 46 36 26 \r\n 62 52 42 32 22 \r\n 58 48 38 28 18 \r\n"
    " 54 44 34 24 14 \r\n 50 40 30 20 11 \r\n";

std::string written_tables() {
    std::ostringstream out;
    current_combat.write_tables(out);
    return out.str();
}

class CombatTables : public model_test::ModelTest {
protected:
    void SetUp() override { current_combat.reset_tables(); }
    void TearDown() override { current_combat.reset_tables(); }
};

TEST_F(CombatTables, TheSixSectionsReadAndWriteBackInTheirColumns) {
    current_combat.read_tables(file(tables_text));
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(written_tables(), tables_text);
    EXPECT_EQ(current_combat.panzer_battle_chance(1, 2), 25);
    EXPECT_EQ(current_combat.panzer_battle_chance(2, 0), 10);
    EXPECT_EQ(current_combat.at_barrier_chance(2), 40);
    EXPECT_EQ(current_combat.combat_result(1, 5), 4);  // row 1 is the roll of 1
    EXPECT_EQ(current_combat.combat_result(10, 7), 9);
    EXPECT_EQ(current_combat.strike_result(1, 1), 0);  // column 1 is the strike value 1
    EXPECT_EQ(current_combat.strike_result(6, 5), 6);
    EXPECT_FLOAT_EQ(current_combat.assault_morale_pct(7, 8, true), 0.09f);
    EXPECT_FLOAT_EQ(current_combat.assault_morale_pct(7, 8, false), 0.91f);
    EXPECT_FLOAT_EQ(current_combat.strike_morale_pct(5, 6, true), 0.11f);
    EXPECT_FLOAT_EQ(current_combat.strike_morale_pct(1, 1, false), 0.30f);
}

// Poland's tables come back from a save as the scenario gives them.
TEST_F(CombatTables, ThePolandTablesTravelUnchanged) {
    const std::string poland = VARNHOLT_SOURCE_DIR "/data/Poland.sce";
    current_combat.read_tables(poland);
    EXPECT_EQ(shown(), 0);
    std::string save = written_tables();
    current_combat.reset_tables();
    current_combat.read_tables(file(save));
    EXPECT_EQ(written_tables(), save);
    EXPECT_EQ(current_combat.panzer_battle_chance(1, 1), 50);
    EXPECT_EQ(current_combat.at_barrier_chance(0), 30);
}

// Every game starts from the start values: a file without the Panzer battle
// and anti-tank barrier sections plays with them, not with the game before.
TEST_F(CombatTables, AMissingSectionIsReportedAndKeepsTheStartValues) {
    current_combat.read_tables(file(tables_text));
    const std::string without = tables_text.substr(tables_text.find("\r\nCOMBATDATA"));
    current_combat.read_tables(file(without));
    EXPECT_EQ(popups.shown, (std::vector<std::string>{"PANZERBATTLE not found!", "ATBARRIER not found!"}));
    const int start[3][3] = {{11, 12, 13}, {22, 23, 24}, {33, 34, 35}};
    for (int a = 0; a < 3; ++a)
        for (int d = 0; d < 3; ++d) EXPECT_EQ(current_combat.panzer_battle_chance(a, d), start[a][d]);
    EXPECT_EQ(current_combat.at_barrier_chance(0), 1);
    EXPECT_EQ(current_combat.at_barrier_chance(1), 22);
    EXPECT_EQ(current_combat.at_barrier_chance(2), 33);
    EXPECT_EQ(current_combat.combat_result(10, 7), 9);

    // A file that cannot be opened is passed over without a word.
    popups.shown.clear();
    current_combat.read_tables(missing());
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(current_combat.combat_result(10, 7), 0);
}

// A value its field cannot carry (it would run into its neighbour or move the
// columns after it in the save) keeps the table's value, so that what is
// saved reads back the same.
TEST_F(CombatTables, AValueBeyondItsFieldKeepsTheStartValue) {
    current_combat.read_tables(
        file("PANZERBATTLE\r\n100 25 -5 \r\n-99 99\r\n\r\nCOMBATDATA\r\n 0 110 2 \r\n-1 x 3 \r\n"
             "\r\nAMORALEDATA\r\n 80100 60 \r\n"));
    EXPECT_EQ(current_combat.panzer_battle_chance(0, 0), 11);
    EXPECT_EQ(current_combat.panzer_battle_chance(0, 1), 25);
    EXPECT_EQ(current_combat.panzer_battle_chance(0, 2), -5);
    EXPECT_EQ(current_combat.panzer_battle_chance(1, 0), -99);  // the ends of the field are taken
    EXPECT_EQ(current_combat.panzer_battle_chance(1, 1), 99);
    EXPECT_EQ(current_combat.combat_result(1, 0), 0);
    EXPECT_EQ(current_combat.combat_result(1, 1), 0);  // "110"
    EXPECT_EQ(current_combat.combat_result(1, 2), 0);  // "10" from the middle of "110"
    EXPECT_EQ(current_combat.combat_result(1, 3), 2);
    EXPECT_EQ(current_combat.combat_result(2, 0), -1);
    EXPECT_EQ(current_combat.combat_result(2, 1), 0);  // no number
    EXPECT_EQ(current_combat.combat_result(2, 2), 3);
    EXPECT_FLOAT_EQ(current_combat.assault_morale_pct(0, 1, true), 0.0f);
    EXPECT_FLOAT_EQ(current_combat.assault_morale_pct(1, 1, true), 0.0f);
    EXPECT_FLOAT_EQ(current_combat.assault_morale_pct(2, 1, true), 0.60f);
    std::string save = written_tables();
    current_combat.read_tables(file(save));
    EXPECT_EQ(written_tables(), save);
}

// The check before a load reads each value as the readers do (a result a
// signed byte, a code other than the named ones taken), holds it to what its
// column carries and the rules count with, and notes what a load reads on
// from.
TEST_F(CombatTables, TheCheckRefusesAValueOutsideItsRangeAndNotesWhatIsMissing) {
    // The line `n` (from 1) of the tables replaced.
    auto with_line = [](int n, const std::string& line) {
        std::size_t from = 0;
        for (int i = 1; i < n; ++i) from = tables_text.find("\r\n", from) + 2;
        return tables_text.substr(0, from) + line + tables_text.substr(tables_text.find("\r\n", from));
    };
    const std::string kept = "; the others keep their start values.";
    struct check_case {
        const char* name;
        std::string text;
        std::vector<std::string> expected;  // the refusal (empty when none), then the notes
        // What the tables read of a file the check takes, and what it should be.
        int (*got)() = nullptr;
        int read = 0;
    };
    // clang-format off
    const check_case cases[] = {
        {"AsWritten",       tables_text,                              {""}},
        {"AChanceOf100",    with_line(3, "100 25 15 "),               {"PANZERBATTLE line 3: chance 100 is outside -99..99"}},
        {"ANegativeChance", with_line(3, "-99 25 15 "),               {""}, [] { return current_combat.panzer_battle_chance(0, 0); }, -99},
        // A result code other than the named ones is "Not Found" and does nothing.
        {"AnyOtherResult",  with_line(11, " 0 0 0 1 1 4 2-2 "),       {""}, [] { return current_combat.combat_result(1, 7); }, -2},
        // A result is a signed byte: 256 + k is k.
        {"AByteResult",     with_line(20, " 2 5 6 6 6 6 6 261 "),     {""}, [] { return current_combat.combat_result(10, 7); }, 5},
        {"AByteStrike",     with_line(28, " 4 4 4 5 262 "),           {""}, [] { return current_combat.strike_result(6, 5); }, 6},
        {"AResultOf110",    with_line(20, " 2 110 6 6 6 6 6 9 "),     {"COMBATDATA line 20: result 110 is outside -9..9"}},
        {"AStrikeResult",   with_line(28, " 4 4 4 5 61"),             {"STRIKEDATA line 28: result 61 is outside -9..9"}},
        {"ANegativeShare",  with_line(31, " 80 70 60 50 45 40 35-25 "), {"AMORALEDATA line 31: morale percent -25 is outside 0..99"}},
        {"AShortRow",       with_line(23, " 0 1 1 4 "),               {"", "Information: STRIKEDATA: line 23 holds 4 of its 5 values" + kept}},
        {"AnEmptyRow",      with_line(25, ""),                        {"", "Information: STRIKEDATA: line 25 holds 0 of its 5 values" + kept}},
        {"CutInTheLast",    tables_text.substr(0, tables_text.find(" 58 48", tables_text.find("SMORALEDATA"))),
                            {"", "Information: SMORALEDATA: the section (line 42) ends with the file after 3 of its 6 "
                                 "lines; the values of the others keep their start values."}},
        {"NoCombatTable",   tables_text.substr(0, tables_text.find("\r\nCOMBATDATA")) +
                                tables_text.substr(tables_text.find("\r\nSTRIKEDATA")),
                            {"", "Information: COMBATDATA: the file holds no such section; every result of an assault or "
                                 "an overrun is its start value 0, \"Atk -2\"."}},
    };
    // clang-format on
    for (const check_case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file(c.text);
        file_findings found;
        combat::check_file(path, found);
        std::vector<std::string> got{found.refusal};
        got.insert(got.end(), found.notes.begin(), found.notes.end());
        EXPECT_EQ(got, c.expected);
        if (!c.got) continue;
        current_combat.read_tables(path);
        EXPECT_EQ(c.got(), c.read);
        EXPECT_EQ(shown(), 0);
    }
    EXPECT_EQ(combat_result_name(-2, false), "Not Found");
    file_findings poland;
    combat::check_file(VARNHOLT_SOURCE_DIR "/data/Poland.sce", poland);
    EXPECT_EQ(poland.refusal, "");
    EXPECT_TRUE(poland.notes.empty());
}

TEST(CombatOdds, RatiosAndColumnsAtTheirThresholds) {
    struct Case {
        float attack, defence, ratio;
        int column;
        const char* label;
    };
    // clang-format off
    for (const Case& c : {Case{0, 0, 0.1f, 0, "<1:2"}, Case{0, 5, 0.1f, 0, "<1:2"}, Case{5, 0, 100, 7, "10:1"},
                          Case{4.9f, 10, 0.49f, 0, "<1:2"}, Case{5, 10, 0.5f, 1, "1:2"},
                          Case{9.99f, 10, 0.999f, 1, "1:2"}, Case{10, 10, 1, 2, "1:1"}, Case{20, 10, 2, 3, "2:1"},
                          Case{30, 10, 3, 4, "3:1"}, Case{40, 10, 4, 5, "4:1"}, Case{50, 10, 5, 6, "5:1"},
                          Case{99.9f, 10, 9.99f, 6, "5:1"}, Case{100, 10, 10, 7, "10:1"}}) {
        const float ratio = combat::odds_ratio(c.attack, c.defence);
        EXPECT_FLOAT_EQ(ratio, c.ratio) << c.attack << "/" << c.defence;
        EXPECT_EQ(combat::odds_column(ratio), c.column) << c.attack << "/" << c.defence;
        EXPECT_EQ(combat::odds_label(combat::odds_column(ratio)), c.label) << c.attack << "/" << c.defence;
    }
    // clang-format on
    EXPECT_EQ(combat::odds_label(8), "??");
}

TEST(CombatResults, EveryCodeWithItsNameAndItsLosses) {
    struct Case {
        int code;
        const char* name;
        int attacker, defender;
    };
    for (const Case& c : {Case{0, "Atk -2", 2, 0}, Case{1, "Atk -1", 1, 0}, Case{2, "Atk -1/Def -1", 1, 1},
                          Case{3, "Atk Dissolved", 0, 0}, Case{4, "No Change", 0, 0}, Case{5, "Def -1", 0, 1},
                          Case{6, "Retreat", 0, 0}, Case{7, "Dissolved", 0, 0}, Case{8, "Chk Failed", 0, 0},
                          Case{9, "Eliminated", 0, 0}, Case{10, "Not Found", 0, 0}, Case{-1, "Not Found", 0, 0}}) {
        EXPECT_EQ(combat_result_name(c.code, false), c.name) << c.code;
        EXPECT_EQ(combat::point_loss(c.code, true), c.attacker) << c.code;
        EXPECT_EQ(combat::point_loss(c.code, false), c.defender) << c.code;
    }
    EXPECT_EQ(combat_result_name(4, true), "Def. Morale Loss");
    EXPECT_EQ(combat_result_name(5, true), "Def -1");
}

TEST_F(CombatTables, LookupsStayInTheirTablesAndMoraleLossesTruncate) {
    current_combat.read_tables(file(tables_text));
    // A strike value above 5 reads column 5, a d6 above 6 row 6.
    EXPECT_EQ(current_combat.strike_result(6, 7), current_combat.strike_result(6, 5));
    EXPECT_EQ(current_combat.strike_result(9, 7), 6);
    EXPECT_EQ(current_combat.combat_result(0, -1), current_combat.combat_result(1, 0));
    EXPECT_EQ(current_combat.combat_result(11, 8), 9);
    // AMORALEDATA roll 5, column 3 holds 41: 41 % of 50 is 20.5, the defender's
    // 59 % is 29.5.
    EXPECT_EQ(current_combat.morale_loss(3, 5, 50, true, true), 20);
    EXPECT_EQ(current_combat.morale_loss(3, 5, 50, false, true), 29);
    // SMORALEDATA roll 6, value 5 holds 11.
    EXPECT_EQ(current_combat.morale_loss(5, 6, 90, true, false), 9);
    EXPECT_EQ(current_combat.morale_loss(5, 6, 90, false, false), 80);
}

TEST(CombatArmour, ClassesOfTheUnitTypes) {
    for (int type = 0; type < UNIT_TYPE_COUNT; ++type) {
        int expected = type == AFV ? 1 : type == ARMY_GROUP || type == LIMITED_AG ? 0 : 2;
        EXPECT_EQ(combat::panzer_class(type), expected) << type;
    }
}

}  // namespace
