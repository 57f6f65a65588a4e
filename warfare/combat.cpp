/*
 * Keeps the combat tables, loads, checks and writes them as sections of a text file, and turns
 * odds and die rolls into results and morale losses. One list in combat_tables describes each
 * section's keyword, shape and cells, and the reader, the writer, the checker and the keyword list
 * all walk it. Loading first puts the start values back, so a section that is not found leaves
 * known numbers. In a fight, the ratio of attack to defence becomes a column, and column and roll
 * together pick a cell; the lookups clamp both, so an index outside the table reads its nearest
 * edge.
 */
#include "warfare/combat.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "model/cell_sections.h"
#include "model/field_ranges.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/section_check.h"
#include "model/unit.h"

combat current_combat;

// Wraps the combat's questions as callables. The assault question passes false for planes_only, so
// a target that only planes can reach does not count as one to assault.
attack_rules game_attack_rules() {
    attack_rules r;
    r.can_assault = [](const unit* target) { return combat::can_attack(target, false); };
    r.best_strike_value = [](const unit& target) { return combat::best_strike_value(target); };
    r.count_bombard_ships = [](const unit& target) {
        return combat::count_bombard_ships(target.x(), target.y(), false);
    };
    return r;
}

// The table is built on the first call and lives until the program ends. It is returned by
// reference, so an entry replaced by one caller stays replaced for the others.
attack_rules& rules_of_attack() {
    static attack_rules table = game_attack_rules();
    return table;
}

namespace {

// The thresholds the odds ratio reaches, column by column.
constexpr float odds_thresholds[] = {0.5f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 10.0f};

}  // namespace

// The cells of the six tables: one declaration for each kind, bound to the
// table's element, and each section's shape.
struct combat_tables {
    // clang-format off
    // A chance in percent, applied on a d100 at most it: any number counts.
    // "%3i" with no separator carries -99..99.
    static field_slot chance(int& c) { return {c, 3, {"chance", -99, 99}}; }
    // A signed byte: a result code. One outside the named codes is shown "Not
    // Found" and does nothing. "%2i" with no separator carries -9..9: a code
    // of two digits would run into its neighbour's.
    static field_slot result(signed char& c) { return field_slot(c, 2, {"result", -9, 9}).as_code(); }
    // The percent of morale an attacker loses, the defender 100 less: below
    // 0 it would raise the attacker's morale past what it had with each
    // combat. Written " %2i", which carries 99.
    static field_slot morale(int& c) { return {c, 3, {"morale percent", 0, 99}}; }

    // A section and what the game has without it.
    struct table {
        // Ties the section's keyword and size to a function that gives the field for a line and
        // cell, both counted from 0.
        cell_section cells;
        // The text check_file hands on to say what holds when the section is absent; it must agree
        // with reset_tables.
        const char* when_missing;
    };
    // The fields refer straight into the tables of c, so c must outlive the list, and reading
    // through a field changes c. File lines count from 0 but rolls from 1: the first cell of
    // STRIKEDATA lands in row 1, column 1, while the first of COMBATDATA lands in row 1, column 0,
    // because odds columns start at 0.
    static std::vector<table> tables(combat& c) {
        constexpr cell_layout three{3, line_form::separated, " "}, two{2, line_form::separated, " "};
        // Row 0 of the tables of a roll, and column 0 of the strike tables, are no roll and no strike value.
        return {
            {{"PANZERBATTLE", combat::armour_classes, combat::armour_classes, three,
              [&c](int line, int k) { return chance(c.panzer_battle_[std::size_t(line)][std::size_t(k)]); }},
             "the chances keep their start values (11 12 13, 22 23 24, 33 34 35)."},
            {{"ATBARRIER", 1, combat::armour_classes, three,
              [&c](int, int k) { return chance(c.at_barrier_[0][std::size_t(k)]); }},
             "the chances keep their start values (1, 22, 33)."},
            {{"COMBATDATA", combat::assault_rolls, combat::odds_columns, two,
              [&c](int line, int k) { return result(c.combat_data_[std::size_t(line + 1)][std::size_t(k)]); }},
             "every result of an assault or an overrun is its start value 0, \"Atk -2\"."},
            {{"STRIKEDATA", combat::strike_rolls, combat::strike_values, two,
              [&c](int line, int k) { return result(c.strike_data_[std::size_t(line + 1)][std::size_t(k + 1)]); }},
             "every result of a strike is its start value 0, \"Atk -2\"."},
            {{"AMORALEDATA", combat::assault_rolls, combat::odds_columns, three,
              [&c](int line, int k) { return morale(c.assault_morale_[std::size_t(line + 1)][std::size_t(k)]); }},
             "every share is its start value 0: attackers lose no morale, defenders all of it."},
            {{"SMORALEDATA", combat::strike_rolls, combat::strike_values, three,
              [&c](int line, int k) { return morale(c.strike_morale_[std::size_t(line + 1)][std::size_t(k + 1)]); }},
             "every share is its start value 0: strikers lose no morale, their targets all of it."},
        };
    }
    // clang-format on

    static bool read(combat& c, const std::string& file_name, std::string_view keyword) {
        // The keyword picks the table. If its section cannot be opened, or no table has the
        // keyword, the answer is false and the cells keep what they held.
        for (const table& t : tables(c)) {
            if (keyword != t.cells.keyword) continue;
            gamefile::LineReader in;
            if (!general_data::open_section(in, file_name, keyword)) return false;
            read_cell_lines(in, t.cells);
            return true;
        }
        return false;
    }
    // Writes the one section whose keyword matches; an unknown keyword writes nothing.
    static void write(const combat& c, std::ostream& out, std::string_view keyword) {
        gamefile::Writer w(out);
        // The tables are only read.
        for (const table& t : tables(const_cast<combat&>(c)))
            if (keyword == t.cells.keyword) write_cell_section(w, t.cells);
    }
};

std::string combat_result_name(int code, bool strike) {
    switch (code) {
    case RESULT_ATTACKER_2: return "Atk -2";
    case RESULT_ATTACKER_1: return "Atk -1";
    case RESULT_BOTH_1: return "Atk -1/Def -1";
    case RESULT_ATTACKER_GONE: return "Atk Dissolved";
    // The same code reads differently by kind of combat: in a strike it tells of the target's
    // morale loss, in an assault of no change.
    case RESULT_NO_CHANGE: return strike ? "Def. Morale Loss" : "No Change";
    case RESULT_DEFENDER_1: return "Def -1";
    case RESULT_RETREAT: return "Retreat";
    case RESULT_DISSOLVED: return "Dissolved";
    case RESULT_CHECK_FAILED: return "Chk Failed";
    case RESULT_ELIMINATED: return "Eliminated";
    default: return "Not Found";
    }
}

// ---------------------------------------------------------------------------
// The tables and their sections.

std::vector<std::string> combat::keywords() {
    // The list can only be built around a combat to bind its fields to; this one serves for the
    // keywords alone and is then dropped.
    combat scratch;
    std::vector<std::string> out;
    for (const combat_tables::table& t : combat_tables::tables(scratch)) out.emplace_back(t.cells.keyword);
    return out;
}

// These values are also spelled out in the when_missing texts of combat_tables, so a change here
// needs the same change there.
void combat::reset_tables() {
    panzer_battle_ = {{{11, 12, 13}, {22, 23, 24}, {33, 34, 35}}};
    at_barrier_ = {{{1, 22, 33}}};
    combat_data_ = {};
    strike_data_ = {};
    assault_morale_ = {};
    strike_morale_ = {};
}

void combat::read_tables(const std::string& file_name) {
    // Without the reset, a section absent from this file would leave the numbers of the file read
    // before it. The answers of the readers below are not looked at, since the start values then
    // stand.
    reset_tables();
    read_panzerbattle(file_name);
    read_atbarrier(file_name);
    read_combatdata(file_name);
    read_strikedata(file_name);
    read_amoraledata(file_name);
    read_smoraledata(file_name);
}

void combat::check_file(const std::string& file_name, file_findings& findings) {
    // The check works on a combat of its own, so the tables in play are not touched by it.
    combat scratch;
    for (const combat_tables::table& t : combat_tables::tables(scratch)) {
        auto row = [&](int line, int line_number, const std::string& text, range_check& ranges) {
            return check_cells(t.cells, line, line_number, text, ranges);
        };
        check_fixed_section(file_name, t.cells.keyword, t.cells.lines, t.cells.cells,
                            {t.when_missing, "their start values."}, findings, row);
    }
}

// The sections come out in the order of the list in combat_tables. A new table needs an entry
// there and a call both here and in read_tables; with the entry alone it would be checked and
// listed, but not loaded or saved.
void combat::write_tables(std::ostream& out) const {
    write_panzerbattle(out);
    write_atbarrier(out);
    write_combatdata(out);
    write_strikedata(out);
    write_amoraledata(out);
    write_smoraledata(out);
}

// The keyword must be spelled as in combat_tables, otherwise the read answers false and the table
// is left alone.
bool combat::read_panzerbattle(const std::string& f) { return combat_tables::read(*this, f, "PANZERBATTLE"); }
bool combat::read_atbarrier(const std::string& f) { return combat_tables::read(*this, f, "ATBARRIER"); }
bool combat::read_combatdata(const std::string& f) { return combat_tables::read(*this, f, "COMBATDATA"); }
bool combat::read_strikedata(const std::string& f) { return combat_tables::read(*this, f, "STRIKEDATA"); }
bool combat::read_amoraledata(const std::string& f) { return combat_tables::read(*this, f, "AMORALEDATA"); }
bool combat::read_smoraledata(const std::string& f) { return combat_tables::read(*this, f, "SMORALEDATA"); }

// A keyword that differs from the one in combat_tables would leave its section out of the file
// without a sign.
void combat::write_panzerbattle(std::ostream& out) const { combat_tables::write(*this, out, "PANZERBATTLE"); }
void combat::write_atbarrier(std::ostream& out) const { combat_tables::write(*this, out, "ATBARRIER"); }
void combat::write_combatdata(std::ostream& out) const { combat_tables::write(*this, out, "COMBATDATA"); }
void combat::write_strikedata(std::ostream& out) const { combat_tables::write(*this, out, "STRIKEDATA"); }
void combat::write_amoraledata(std::ostream& out) const { combat_tables::write(*this, out, "AMORALEDATA"); }
void combat::write_smoraledata(std::ostream& out) const { combat_tables::write(*this, out, "SMORALEDATA"); }

// ---------------------------------------------------------------------------
// Reading the tables.

namespace {

// Clamps while the number is still signed; a negative index converted first would become a huge
// one.
std::size_t within(int v, int low, int high) { return std::size_t(std::clamp(v, low, high)); }

}  // namespace

// Rolls count from 1 and columns from 0: a roll of 0 reads row 1, and a column of -1 reads column
// 0.
int combat::combat_result(int roll, int column) const {
    return combat_data_[within(roll, 1, assault_rolls)][within(column, 0, odds_columns - 1)];
}

int combat::strike_result(int roll, int value) const {
    return strike_data_[within(roll, 1, strike_rolls)][within(value, 1, strike_values)];
}

// The table holds the attacker's percent, and the defender takes the rest of the hundred: a cell
// of 30 gives 0.3 for the attacker and 0.7 for the defender.
float combat::assault_morale_pct(int column, int roll, bool attacker) const {
    const int element = assault_morale_[within(roll, 1, assault_rolls)][within(column, 0, odds_columns - 1)];
    return float(attacker ? element : 100 - element) * 0.01f;
}

// Here the column is a strike value, counted from 1, not an odds column.
float combat::strike_morale_pct(int column, int roll, bool striker) const {
    const int element = strike_morale_[within(roll, 1, strike_rolls)][within(column, 1, strike_values)];
    return float(striker ? element : 100 - element) * 0.01f;
}

// The fraction is cut off: with a cell of 30 and morale 75, an attacker loses 22 (from 22.5) and a
// defender 52 (from 52.5). A cell of 0 costs the defender its whole morale, which the assault then
// holds at 1.
int combat::morale_loss(int column, int roll, int morale, bool attacker, bool assault_table) const {
    const float pct =
        assault_table ? assault_morale_pct(column, roll, attacker) : strike_morale_pct(column, roll, attacker);
    return static_cast<int>(float(morale) * pct);
}

// The attacker's class picks the row: with the start values, class 1 against class 2 has a chance
// of 24, and class 2 against class 1 has 34.
int combat::panzer_battle_chance(int attacker_class, int defender_class) const {
    return panzer_battle_[within(attacker_class, 0, armour_classes - 1)][within(defender_class, 0, armour_classes - 1)];
}

int combat::at_barrier_chance(int defender_class) const {
    return at_barrier_[0][within(defender_class, 0, armour_classes - 1)];
}

// ---------------------------------------------------------------------------
// Odds and result codes.

float combat::odds_ratio(float attack, float defence) {
    // A zero attack is tested first, so 0 against 0 counts as 0.1 and falls in the lowest column.
    // A zero defence gives 100, which is past the last threshold, and the division is not reached.
    if (attack == 0.0f) return 0.1f;
    if (defence == 0.0f) return 100.0f;
    return attack / defence;
}

int combat::odds_column(float ratio) {
    int column = 0;
    for (float t : odds_thresholds)
        if (ratio >= t) ++column;
    return column;
}

// Labels and thresholds must stay in step: label 0 stands for no threshold reached, and each later
// one for the threshold just passed.
std::string combat::odds_label(int column) {
    static const char* const labels[odds_columns] = {"<1:2", "1:2", "1:1", "2:1", "3:1", "4:1", "5:1", "10:1"};
    return column >= 0 && column < odds_columns ? labels[column] : "??";
}

// Gives the points one side loses, so it is asked once for each side. Codes that are not about
// points, such as a retreat or a dissolved unit, give 0 for both.
int combat::point_loss(int code, bool attacker) {
    switch (code) {
    case RESULT_ATTACKER_2: return attacker ? 2 : 0;
    case RESULT_ATTACKER_1: return attacker ? 1 : 0;
    case RESULT_BOTH_1: return 1;
    case RESULT_DEFENDER_1: return attacker ? 0 : 1;
    default: return 0;
    }
}

// Types not named here share class 2, so a new unit type falls there unless it is added. The three
// values fit the class index of panzer_battle_chance and at_barrier_chance.
int combat::panzer_class(int type) {
    if (type == AFV) return 1;
    if (type == ARMY_GROUP || type == LIMITED_AG) return 0;
    return 2;
}
