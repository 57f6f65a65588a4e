#include "warfare/combat.h"

#include <algorithm>

#include "model/field_ranges.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/section_check.h"
#include "model/unit.h"
#include "warfare/combat_report.h"

combat current_combat;

attack_rules game_attack_rules() {
    attack_rules r;
    r.can_assault = [](const unit* target) { return current_combat.can_attack(target, false, false); };
    r.best_strike_value = [](const unit& target) { return current_combat.best_strike_value(target); };
    r.count_bombard_ships = [](const unit& target) {
        return current_combat.count_bombard_ships(target.x(), target.y(), false);
    };
    return r;
}

attack_rules& rules_of_attack() {
    static attack_rules table = game_attack_rules();
    return table;
}

namespace {

// The thresholds the odds ratio reaches, column by column.
constexpr float odds_thresholds[] = {0.5f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 10.0f};

// What a field of the tables carries so that the value reads back from its
// column: one that filled its field with digits would run into the value
// before it, a longer one would move every value after it.
struct carried_range {
    int low, high;
};
constexpr carried_range result_field{-9, 9};    // "%2i"
constexpr carried_range morale_field{-9, 99};   // " %2i"
constexpr carried_range chance_field{-99, 99};  // "%3i"

// Value k of a table's row: a whole number from character `width` * k of
// its line. False when none scans there.
bool table_value(const std::string& line, std::size_t k, std::size_t width, int& v) {
    gamefile::Fields f(line);
    f.seek(width * k);
    return f.integer(v);
}

// Reads the rows of a table section. A value that does not scan, or that its
// field cannot carry, leaves the element as it was.
template <typename T, std::size_t R, std::size_t C>
bool read_table(const std::string& file_name, const char* keyword, std::array<std::array<T, C>, R>& table,
                std::size_t first_row, std::size_t first_column, std::size_t width, carried_range range) {
    gamefile::LineReader in;
    if (!general_data::open_section(in, file_name, keyword)) return false;
    for (std::size_t r = first_row; r < R; ++r) {
        const std::string line = in.read_line();
        for (std::size_t c = first_column; c < C; ++c) {
            int v = 0;
            if (table_value(line, c - first_column, width, v) && v >= range.low && v <= range.high)
                table[r][c] = static_cast<T>(v);
        }
    }
    return true;
}

// clang-format off
// The numbers of each table's rows, in the order of a row: what the game
// holds in play. Results are the single-digit codes 0..9 (10, not fought,
// stands in no table); the morale shares and the chances are percents of
// at most two digits, what their fields carry.
constexpr field_range odds_results[combat::odds_columns] = {
    {"<1:2 result", 0, 9}, {"1:2 result", 0, 9}, {"1:1 result", 0, 9}, {"2:1 result", 0, 9},
    {"3:1 result", 0, 9},  {"4:1 result", 0, 9}, {"5:1 result", 0, 9}, {"10:1 result", 0, 9},
};
constexpr field_range strike_results[combat::strike_values] = {
    {"strike value 1 result", 0, 9}, {"strike value 2 result", 0, 9}, {"strike value 3 result", 0, 9},
    {"strike value 4 result", 0, 9}, {"strike value 5 result", 0, 9},
};
constexpr field_range odds_morale[combat::odds_columns] = {
    {"<1:2 morale percent", 0, 99}, {"1:2 morale percent", 0, 99}, {"1:1 morale percent", 0, 99},
    {"2:1 morale percent", 0, 99},  {"3:1 morale percent", 0, 99}, {"4:1 morale percent", 0, 99},
    {"5:1 morale percent", 0, 99},  {"10:1 morale percent", 0, 99},
};
constexpr field_range strike_morale[combat::strike_values] = {
    {"strike value 1 morale percent", 0, 99}, {"strike value 2 morale percent", 0, 99},
    {"strike value 3 morale percent", 0, 99}, {"strike value 4 morale percent", 0, 99},
    {"strike value 5 morale percent", 0, 99},
};
constexpr field_range class_chances[combat::armour_classes] = {
    {"chance against ARMY GROUP", 0, 99}, {"chance against AFV", 0, 99}, {"chance against CORPS", 0, 99},
};

// Each table's section: its rows, the width of a value's columns, the
// ranges of a row, and what the game has without the section.
struct table_section {
    const char* keyword;
    int rows;
    std::size_t width;
    std::span<const field_range> row;
    const char* when_missing;
};
const table_section table_sections[] = {
    {"PANZERBATTLE", combat::armour_classes, 3, class_chances,
     "the chances keep their start values (11 12 13, 22 23 24, 33 34 35)."},
    {"ATBARRIER",    1,                      3, class_chances, "the chances keep their start values (1, 22, 33)."},
    {"COMBATDATA",   combat::assault_rolls,  2, odds_results,
     "every result of an assault or an overrun is its start value 0, \"Atk -2\"."},
    {"STRIKEDATA",   combat::strike_rolls,   2, strike_results,
     "every result of a strike is its start value 0, \"Atk -2\"."},
    {"AMORALEDATA",  combat::assault_rolls,  3, odds_morale,
     "every share is its start value 0: attackers lose no morale, defenders all of it."},
    {"SMORALEDATA",  combat::strike_rolls,   3, strike_morale,
     "every share is its start value 0: strikers lose no morale, their targets all of it."},
};
// clang-format on

// Writes a table section after one empty line: each row its values right
// aligned in `width` characters, each led by `lead`, then one blank.
template <typename T, std::size_t R, std::size_t C>
void write_table(std::ostream& out, const char* keyword, const std::array<std::array<T, C>, R>& table,
                 std::size_t first_row, std::size_t first_column, int width, const char* lead) {
    gamefile::Writer w(out);
    w.keyword_b(keyword);
    for (std::size_t r = first_row; r < R; ++r) {
        std::string line;
        for (std::size_t c = first_column; c < C; ++c) {
            line += lead;
            line += gamefile::field(table[r][c], width);
        }
        w.line(line + " ");
    }
}

}  // namespace

std::string combat_result_name(int code, bool strike) {
    switch (code) {
    case RESULT_ATTACKER_2: return "Atk -2";
    case RESULT_ATTACKER_1: return "Atk -1";
    case RESULT_BOTH_1: return "Atk -1/Def -1";
    case RESULT_ATTACKER_GONE: return "Atk Dissolved";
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

void combat::reset_tables() {
    panzer_battle_ = {{{11, 12, 13}, {22, 23, 24}, {33, 34, 35}}};
    at_barrier_ = {{{1, 22, 33}}};
    combat_data_ = {};
    strike_data_ = {};
    assault_morale_ = {};
    strike_morale_ = {};
}

void combat::read_tables(const std::string& file_name) {
    reset_tables();
    read_panzerbattle(file_name);
    read_atbarrier(file_name);
    read_combatdata(file_name);
    read_strikedata(file_name);
    read_amoraledata(file_name);
    read_smoraledata(file_name);
}

void combat::check_file(const std::string& file_name, file_findings& findings) {
    for (const table_section& t : table_sections) {
        auto row = [&](int, int line, const std::string& text, range_check& ranges) {
            int read = 0;
            for (std::size_t k = 0; k < t.row.size(); ++k) {
                int v = 0;
                if (!table_value(text, k, t.width, v)) continue;
                ++read;
                ranges.value(line, t.row[k], v);
            }
            return read;
        };
        check_fixed_section(file_name, t.keyword, t.rows, int(t.row.size()), {t.when_missing, "their start values."},
                            findings, row);
    }
}

void combat::write_tables(std::ostream& out) const {
    write_panzerbattle(out);
    write_atbarrier(out);
    write_combatdata(out);
    write_strikedata(out);
    write_amoraledata(out);
    write_smoraledata(out);
}

bool combat::read_panzerbattle(const std::string& f) {
    return read_table(f, "PANZERBATTLE", panzer_battle_, 0, 0, 3, chance_field);
}
bool combat::read_atbarrier(const std::string& f) {
    return read_table(f, "ATBARRIER", at_barrier_, 0, 0, 3, chance_field);
}
bool combat::read_combatdata(const std::string& f) {
    return read_table(f, "COMBATDATA", combat_data_, 1, 0, 2, result_field);
}
bool combat::read_strikedata(const std::string& f) {
    return read_table(f, "STRIKEDATA", strike_data_, 1, 1, 2, result_field);
}
bool combat::read_amoraledata(const std::string& f) {
    return read_table(f, "AMORALEDATA", assault_morale_, 1, 0, 3, morale_field);
}
bool combat::read_smoraledata(const std::string& f) {
    return read_table(f, "SMORALEDATA", strike_morale_, 1, 1, 3, morale_field);
}

void combat::write_panzerbattle(std::ostream& out) const {
    write_table(out, "PANZERBATTLE", panzer_battle_, 0, 0, 3, "");
}
void combat::write_atbarrier(std::ostream& out) const { write_table(out, "ATBARRIER", at_barrier_, 0, 0, 3, ""); }
void combat::write_combatdata(std::ostream& out) const { write_table(out, "COMBATDATA", combat_data_, 1, 0, 2, ""); }
void combat::write_strikedata(std::ostream& out) const { write_table(out, "STRIKEDATA", strike_data_, 1, 1, 2, ""); }
void combat::write_amoraledata(std::ostream& out) const {
    write_table(out, "AMORALEDATA", assault_morale_, 1, 0, 2, " ");
}
void combat::write_smoraledata(std::ostream& out) const {
    write_table(out, "SMORALEDATA", strike_morale_, 1, 1, 2, " ");
}

// ---------------------------------------------------------------------------
// Reading the tables.

namespace {

std::size_t within(int v, int low, int high) { return std::size_t(std::clamp(v, low, high)); }

}  // namespace

int combat::combat_result(int roll, int column) const {
    return combat_data_[within(roll, 1, assault_rolls)][within(column, 0, odds_columns - 1)];
}

int combat::strike_result(int roll, int value) const {
    return strike_data_[within(roll, 1, strike_rolls)][within(value, 1, strike_values)];
}

float combat::assault_morale_pct(int column, int roll, bool attacker) const {
    const int element = assault_morale_[within(roll, 1, assault_rolls)][within(column, 0, odds_columns - 1)];
    return float(attacker ? element : 100 - element) * 0.01f;
}

float combat::strike_morale_pct(int column, int roll, bool striker) const {
    const int element = strike_morale_[within(roll, 1, strike_rolls)][within(column, 1, strike_values)];
    return float(striker ? element : 100 - element) * 0.01f;
}

int combat::morale_loss(int column, int roll, int morale, bool attacker, bool assault_table) const {
    const float pct =
        assault_table ? assault_morale_pct(column, roll, attacker) : strike_morale_pct(column, roll, attacker);
    return static_cast<int>(float(morale) * pct);
}

int combat::panzer_battle_chance(int attacker_class, int defender_class) const {
    return panzer_battle_[within(attacker_class, 0, armour_classes - 1)][within(defender_class, 0, armour_classes - 1)];
}

int combat::at_barrier_chance(int defender_class) const {
    return at_barrier_[0][within(defender_class, 0, armour_classes - 1)];
}

// ---------------------------------------------------------------------------
// Odds and result codes.

float combat::odds_ratio(float attack, float defence) {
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

std::string combat::odds_label(int column) {
    static const char* const labels[odds_columns] = {"<1:2", "1:2", "1:1", "2:1", "3:1", "4:1", "5:1", "10:1"};
    return column >= 0 && column < odds_columns ? labels[column] : "??";
}

int combat::point_loss(int code, bool attacker) {
    switch (code) {
    case RESULT_ATTACKER_2: return attacker ? 2 : 0;
    case RESULT_ATTACKER_1: return attacker ? 1 : 0;
    case RESULT_BOTH_1: return 1;
    case RESULT_DEFENDER_1: return attacker ? 0 : 1;
    default: return 0;
    }
}

int combat::panzer_class(int type) {
    if (type == AFV) return 1;
    if (type == ARMY_GROUP || type == LIMITED_AG) return 0;
    return 2;
}

void combat::narrate(const std::string& line) const { combat_results.add_line(line); }
