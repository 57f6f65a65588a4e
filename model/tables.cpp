// The rule tables and the weather of the general data: moves allowances,
// production, naval search, weather, impulse and initiative tables, the weather
// roll, and the fixed name and colour tables.
#include <algorithm>
#include <sstream>
#include <string_view>
#include <vector>

#include "model/cell_sections.h"
#include "model/field_ranges.h"
#include "model/file_check.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/messages.h"
#include "model/program_files.h"
#include "model/save_file.h"

std::array<int, general_data::powers> general_data::operational_moves_left_{};
std::array<int, general_data::powers> general_data::reserve_moves_left_{};
std::array<std::array<int, general_data::years>, general_data::powers> general_data::production_table_{};
std::array<int, general_data::weather_zones> general_data::zone_weather_{};
std::array<std::array<std::array<unsigned char, general_data::dates>, 7>, general_data::weather_zones>
    general_data::weather_table_{};
std::array<std::array<int, general_data::impulse_columns + 1>, general_data::weather_codes>
    general_data::impulse_table_{};
std::array<std::array<int, general_data::years>, general_data::dates> general_data::initiative_table_{};

namespace {

bool is_power(int n) { return n >= 0 && n < general_data::powers; }

// A threshold of the last impulse column that a roll of a d6 could never
// pass (6..9) is held at 5, the highest one a 6 passes; the others stand as
// read, for the range to take or refuse.
int below_six(int v) { return v >= 6 && v <= 9 ? 5 : v; }

}  // namespace

// --- Moves allowances ------------------------------------------------------------

int general_data::operational_moves(int n) { return is_power(n) ? operational_moves_left_[std::size_t(n)] : 0; }

void general_data::use_operational_move(int n) {
    if (is_power(n) && operational_moves_left_[std::size_t(n)] > 0) --operational_moves_left_[std::size_t(n)];
}

int general_data::reserve_moves(int n) { return is_power(n) ? reserve_moves_left_[std::size_t(n)] : 0; }

void general_data::use_reserve_move(int n) {
    if (is_power(n) && reserve_moves_left_[std::size_t(n)] > 0) --reserve_moves_left_[std::size_t(n)];
}

int general_data::default_turn_allowance(int n) {
    if (n == 4) return 1;
    if ((n >= 0 && n <= 3) || n == 5) return 3;
    return 0;
}

void general_data::reset_turn_allowances() {
    for (int n = 0; n < powers; ++n) reserve_moves_left_[std::size_t(n)] = default_turn_allowance(n);
}

void general_data::reset_impulse_allowances() {
    // Italy (power 4) keeps what it has.
    for (int n = 0; n <= 3; ++n) operational_moves_left_[std::size_t(n)] = 1;
}

// --- Lookups -----------------------------------------------------------------------

int general_data::production_multiplier(int power, int year) {
    return production_table_[std::size_t(std::clamp(power, 0, powers - 1))]
                            [std::size_t(std::clamp(year, 0, years - 1))];
}

int general_data::initiative_value(int date, int year) {
    return initiative_table_[std::size_t(std::clamp(date, 0, dates - 1))][std::size_t(std::clamp(year, 0, years - 1))];
}

int general_data::impulse_value() const {
    int weather = std::clamp(zone_weather(zone_temperate), 0, weather_codes - 1);
    return impulse_table_[std::size_t(weather)][std::size_t(std::clamp(impulse_, 0, impulse_columns))];
}

int general_data::navy_search(int side, int searcher_class, int target_class) const {
    return navy_search_[std::size_t(side == allied_side ? 1 : 0)][std::size_t(std::clamp(searcher_class, 0, 3))]
                       [std::size_t(std::clamp(target_class, 0, 3))];
}

int general_data::weather_entry(int zone, int die, int date) {
    return weather_table_[std::size_t(std::clamp(zone, 0, weather_zones - 1))][std::size_t(std::clamp(die, 0, 6))]
                         [std::size_t(std::clamp(date, 0, dates - 1))];
}

// --- Weather -------------------------------------------------------------------------

int general_data::zone_weather(int zone) {
    return zone >= 0 && zone < weather_zones ? zone_weather_[std::size_t(zone)] : 0;
}

bool general_data::roll_weather(int date) {
    int die = roll_d6();
    message_window& window = messages();
    window.set_caption("Calculating Weather.");
    window.clear_lines();
    window.add_line(gamefile::format("Weather Die: %i", die));
    bool changed = false;
    for (int zone = 0; zone < weather_zones; ++zone) {
        int weather = weather_entry(zone, die, date);
        if (year_ == 0 && date == 4) weather = weather_dry;  // Sep/Oct 1939 is always dry
        if (weather != zone_weather_[std::size_t(zone)]) changed = true;
        zone_weather_[std::size_t(zone)] = weather;
        if (weather != 0)
            window.add_line(
                gamefile::format("%15s  Weather:%5s", zone_name(zone).c_str(), weather_name(weather).c_str()));
    }
    return changed;
}

bool general_data::update_weather() {
    if (!is_odd(impulse_)) return false;
    return roll_weather(date_);
}

void general_data::dump_weather_table() {
    program_files::make_runtime_dir();
    std::ostringstream out;
    gamefile::Writer w(out);
    w.line("Zone  DIE  Date  Weather Value");
    for (int zone = 0; zone < weather_zones; ++zone)
        for (int die = 1; die <= 6; ++die)
            for (int date = 0; date < dates; ++date)
                w.line(gamefile::format("%13s D:%i %s  %s", zone_name(zone).c_str(), die, date_name(date).c_str(),
                                        weather_name(weather_entry(zone, die, date)).c_str()));
    // Written as a save is, never through what stands at the name; a table
    // that cannot be written leaves what stood there.
    (void)write_save_file(program_files::runtime_path("wzones.txt"), out.str());
    message_window& window = messages();
    window.add_line("W. table dumped to wzones.txt");
    window.show_modal();
}

// --- Sections ----------------------------------------------------------------------------

const char* general_data::weather_keyword(int zone) {
    static const char* const keywords[] = {"ACIRCLE", "ARCTIC", "TEMPERATE", "MED"};
    return keywords[std::clamp(zone, 0, weather_zones - 1)];
}

// The cells of the rule tables: one declaration for each kind, bound to the
// table's element, and each section's shape.
struct rule_tables {
    using data = general_data;

    // A section and what the game keeps without it.
    struct table {
        cell_section cells;
        const char* kept;
        bool empty_line_after;
    };

    // clang-format off
    // Moves left in the impulse (the first line) and in the turn (the
    // second), by power: the orders spend one at a time while above 0. The
    // writer gives two columns.
    static field_slot ordata(int line, int k) {
        if (line == 0) return {data::operational_moves_left_[std::size_t(k)], 2, {"operational moves", 0, 99}};
        return {data::reserve_moves_left_[std::size_t(k)], 2, {"reserve moves", 0, 99}};
    }
    // A percent chance that a search finds its target, by side, searching
    // class and target class.
    static field_slot navysearch(general_data& g, int line, int k) {
        return {g.navy_search_[std::size_t(line / 4)][std::size_t(line % 4)][std::size_t(k)], 3,
                {"search chance", 0, 100}};
    }
    // A power's income in tenths of its base, by year: the income is the
    // base x the multiplier / 10, and the purse holds it within 0 and its
    // ceiling whatever its sign. "%2i " carries -9..99.
    static field_slot production(int line, int k) {
        return {data::production_table_[std::size_t(line)][std::size_t(k)], 2, {"production multiplier", -9, 99}};
    }
    // A byte: the weather code a die gives the zone on a date, which "GDATA"
    // saves as the zone's weather.
    static field_slot weather(int zone, int line, int k) {
        return {data::weather_table_[std::size_t(zone)][std::size_t(line + 1)][std::size_t(k)], 1,
                {"weather", 0, data::weather_codes - 1}};
    }
    // The highest roll of a d6 that goes on with the turn, by the TEMPERATE
    // weather and the impulse: one column. A 6 or more goes on on every roll.
    // The last column serves every impulse from the tenth on: at 6 or more in
    // every row a turn that reached it would never end, so there a value
    // above 5 is held at 5 as it is read, and a 6 ends such a turn.
    static field_slot impulse(int line, int k) {
        field_slot cell{data::impulse_table_[std::size_t(line)][std::size_t(k + 1)], 1, {"impulse threshold", 0, 9}};
        if (k + 1 < data::impulse_columns) return cell;
        return std::move(cell).held_by(below_six, "so that a roll of 6 ends a turn past its tenth impulse");
    }
    // The highest roll that gives the Axis the first move, by date and year:
    // one column.
    static field_slot initiative(int line, int k) {
        return {data::initiative_table_[std::size_t(line)][std::size_t(k)], 1, {"initiative threshold", 0, 9}};
    }

    // The sections in the order of the file.
    static std::vector<table> tables(general_data& g) {
        constexpr cell_layout moves{0, line_form::trailing, " "}, search{0, line_form::packed, ""};
        constexpr cell_layout two{3, line_form::separated, " "}, one{2, line_form::separated, " "};
        std::vector<table> t = {
            {{"ORDATA", 2, data::powers, moves, ordata}, "the moves allowances", false},
            {{"NAVYSEARCH", 8, 4, search, [&g](int line, int k) { return navysearch(g, line, k); }},
             "the naval search table", false},
            {{"PRODUCTION", data::powers, data::years, two, production}, "the production table", false},
        };
        static const char* const zones_kept[] = {
            "the weather table of the ARCTIC CIRCLE zone", "the weather table of the ARCTIC zone",
            "the weather table of the TEMPERATE zone", "the weather table of the MEDITERRANEAN zone"};
        for (int zone = 0; zone < data::weather_zones; ++zone)
            t.push_back({{data::weather_keyword(zone), 6, data::dates, one,
                          [zone](int line, int k) { return weather(zone, line, k); }},
                         zones_kept[zone], true});
        t.push_back({{"IMPULSE", data::weather_codes, data::impulse_columns, one, impulse}, "the impulse table", true});
        t.push_back({{"INITIATIVE", data::dates, data::years, one, initiative}, "the initiative table", true});
        return t;
    }
    // clang-format on

    // The section of the keyword.
    static cell_section section(general_data& g, std::string_view keyword) {
        for (const table& t : tables(g))
            if (keyword == t.cells.keyword) return t.cells;
        return {};
    }
    static bool read(general_data& g, const std::string& file_name, std::string_view keyword) {
        gamefile::LineReader in;
        if (!data::open_section(in, file_name, keyword)) return false;
        read_cell_lines(in, section(g, keyword));
        return true;
    }
    static void write(general_data& g, std::ostream& out, std::string_view keyword) {
        gamefile::Writer w(out);
        for (const table& t : tables(g)) {
            if (keyword != t.cells.keyword) continue;
            write_cell_section(w, t.cells);
            if (t.empty_line_after) w.empty_line();
        }
    }
};

std::vector<std::string> general_data::keywords() {
    std::vector<std::string> out = {gdata_keyword, adata_keyword};
    for (const rule_tables::table& t : rule_tables::tables(game_data)) out.emplace_back(t.cells.keyword);
    return out;
}

bool general_data::read_ordata(const std::string& file_name) {
    return rule_tables::read(game_data, file_name, "ORDATA");
}
void general_data::write_ordata(std::ostream& out) { rule_tables::write(game_data, out, "ORDATA"); }

bool general_data::read_navysearch(const std::string& file_name) {
    return rule_tables::read(*this, file_name, "NAVYSEARCH");
}
void general_data::write_navysearch(std::ostream& out) const {
    // The table is only read.
    rule_tables::write(const_cast<general_data&>(*this), out, "NAVYSEARCH");
}

bool general_data::read_production(const std::string& file_name) {
    return rule_tables::read(game_data, file_name, "PRODUCTION");
}
void general_data::write_production(std::ostream& out) { rule_tables::write(game_data, out, "PRODUCTION"); }

bool general_data::read_weather_table(const std::string& file_name, int zone) {
    if (zone < 0 || zone >= weather_zones) return false;
    return rule_tables::read(game_data, file_name, weather_keyword(zone));
}
void general_data::write_weather_table(std::ostream& out, int zone) {
    rule_tables::write(game_data, out, weather_keyword(zone));
}

bool general_data::read_impulse_table(const std::string& file_name) {
    return rule_tables::read(game_data, file_name, "IMPULSE");
}
void general_data::write_impulse_table(std::ostream& out) { rule_tables::write(game_data, out, "IMPULSE"); }

bool general_data::read_initiative_table(const std::string& file_name) {
    return rule_tables::read(game_data, file_name, "INITIATIVE");
}
void general_data::write_initiative_table(std::ostream& out) { rule_tables::write(game_data, out, "INITIATIVE"); }

// --- The check before a load ----------------------------------------------------------

void general_data::check_tables(gamefile::LineReader& in, file_findings& findings) {
    general_data scratch;
    for (const rule_tables::table& t : rule_tables::tables(scratch)) {
        in.rewind();
        if (!in.find_keyword(t.cells.keyword)) {
            findings.note(
                t.cells.keyword,
                gamefile::format("the file holds no such section; the game keeps %s of the game before.", t.kept));
            continue;
        }
        range_check ranges(t.cells.keyword);
        int lines = 0;
        for (; lines < t.cells.lines; ++lines) {
            const std::string line = in.read_line();
            if (in.at_end() && line.empty()) break;
            check_cells(t.cells, lines, in.line_number(), line, ranges);
        }
        findings.take(ranges);
        if (findings.refused()) return;
        note_cut_table(findings, t.cells.keyword, lines, t.cells.lines);
    }
}
