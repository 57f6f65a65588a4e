// The rule tables and the weather of the general data: moves allowances,
// production, naval search, weather, impulse and initiative tables, the weather
// roll, and the fixed name and colour tables.
#include <algorithm>
#include <fstream>

#include "model/field_ranges.h"
#include "model/file_check.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/messages.h"

std::array<int, general_data::powers> general_data::operational_moves_left_{};
std::array<int, general_data::powers> general_data::reserve_moves_left_{};
std::array<std::array<int, general_data::years>, general_data::powers> general_data::production_table_{};
std::array<int, general_data::weather_zones> general_data::zone_weather_{};
std::array<std::array<std::array<int, general_data::dates>, 7>, general_data::weather_zones>
    general_data::weather_table_{};
std::array<std::array<int, general_data::impulse_columns + 1>, general_data::weather_codes>
    general_data::impulse_table_{};
std::array<std::array<int, general_data::years>, general_data::dates> general_data::initiative_table_{};

namespace {

bool is_power(int n) { return n >= 0 && n < general_data::powers; }

// clang-format off
// The numbers of the rule tables, by section: what the game holds in play,
// each within the columns of its section.
constexpr field_range operational_moves_range{"operational moves", 0, 99};
constexpr field_range reserve_moves_range{"reserve moves", 0, 99};
constexpr field_range navy_search_range{"search chance", 0, 100};
constexpr field_range production_range{"production multiplier", -9, 99};
constexpr field_range weather_range{"weather", 0, general_data::weather_codes - 1};
constexpr field_range impulse_range{"impulse threshold", 0, 9};
constexpr field_range initiative_range{"initiative threshold", 0, 9};
// clang-format on

// Fields one after the other, each of at most `width` characters after its
// blanks (0: any); the first that is no number ends the scan. The number
// read.
int scan_fields(const std::string& line, int* v, int count, int width) {
    gamefile::Fields f(line);
    int n = 0;
    while (n < count && f.integer(v[n], width)) ++n;
    return n;
}

// A column field: the value within its own cell of the line, leading blanks
// skipped, so that a blank cell never takes its neighbour's digits.
bool scan_cell(const std::string& line, int column, int cell_width, int& v) {
    if (std::size_t(column) >= line.size()) return false;
    gamefile::Fields f(std::string_view(line).substr(std::size_t(column), std::size_t(cell_width)));
    return f.integer(v);
}

// A value outside its range (one the columns cannot carry) leaves the entry
// as it was.
void read_cell(const std::string& line, int column, int cell_width, const field_range& range, int& entry) {
    int v = 0;
    if (scan_cell(line, column, cell_width, v) && range.holds(v)) entry = v;
}

// A table line: each value in "%<w>i " and one more blank at the end.
template <typename Row>
std::string table_line(const Row& row, std::size_t first, std::size_t count, int width) {
    std::string line;
    for (std::size_t i = first; i < first + count; ++i) line += gamefile::field(row[i], width) + " ";
    return line + " ";
}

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
    make_runtime_dir();
    std::ofstream out(runtime_path("wzones.txt"), std::ios::binary | std::ios::trunc);
    if (out) {
        gamefile::Writer w(out);
        w.line("Zone  DIE  Date  Weather Value");
        for (int zone = 0; zone < weather_zones; ++zone)
            for (int die = 1; die <= 6; ++die)
                for (int date = 0; date < dates; ++date)
                    w.line(gamefile::format("%13s D:%i %s  %s", zone_name(zone).c_str(), die, date_name(date).c_str(),
                                            weather_name(weather_entry(zone, die, date)).c_str()));
    }
    message_window& window = messages();
    window.add_line("W. table dumped to wzones.txt");
    window.show_modal();
}

// --- Sections ----------------------------------------------------------------------------

const char* general_data::weather_keyword(int zone) {
    static const char* const keywords[] = {"ACIRCLE", "ARCTIC", "TEMPERATE", "MED"};
    return keywords[std::clamp(zone, 0, weather_zones - 1)];
}

bool general_data::read_ordata(const std::string& file_name) {
    gamefile::LineReader in;
    if (!open_section(in, file_name, "ORDATA")) return false;
    for (auto* moves : {&operational_moves_left_, &reserve_moves_left_})
        scan_fields(in.read_line(), moves->data(), powers, 0);
    return true;
}

void general_data::write_ordata(std::ostream& out) {
    gamefile::Writer w(out);
    w.keyword_b("ORDATA");
    w.line(table_line(operational_moves_left_, 0, powers, 2));
    w.line(table_line(reserve_moves_left_, 0, powers, 2));
}

bool general_data::read_navysearch(const std::string& file_name) {
    gamefile::LineReader in;
    if (!open_section(in, file_name, "NAVYSEARCH")) return false;
    for (auto& side : navy_search_)
        for (auto& row : side) scan_fields(in.read_line(), row.data(), int(row.size()), 3);
    return true;
}

void general_data::write_navysearch(std::ostream& out) const {
    gamefile::Writer w(out);
    w.keyword_b("NAVYSEARCH");
    for (const auto& side : navy_search_)
        for (const auto& row : side) {
            gamefile::FieldLine line;
            for (int v : row) line.add(v, 3);
            w.line(line.str());
        }
}

bool general_data::read_production(const std::string& file_name) {
    gamefile::LineReader in;
    if (!open_section(in, file_name, "PRODUCTION")) return false;
    for (auto& row : production_table_) {
        std::string line = in.read_line();
        for (int y = 0; y < years; ++y) read_cell(line, 3 * y, 3, production_range, row[std::size_t(y)]);
    }
    return true;
}

void general_data::write_production(std::ostream& out) {
    gamefile::Writer w(out);
    w.keyword_b("PRODUCTION");
    for (const auto& row : production_table_) w.line(table_line(row, 0, years, 2));
}

bool general_data::read_weather_table(const std::string& file_name, int zone) {
    gamefile::LineReader in;
    if (zone < 0 || zone >= weather_zones || !open_section(in, file_name, weather_keyword(zone))) return false;
    auto& table = weather_table_[std::size_t(zone)];
    for (int die = 1; die <= 6; ++die) {
        std::string line = in.read_line();
        for (int d = 0; d < dates; ++d)
            read_cell(line, 2 * d, 2, weather_range, table[std::size_t(die)][std::size_t(d)]);
    }
    return true;
}

void general_data::write_weather_table(std::ostream& out, int zone) {
    gamefile::Writer w(out);
    w.keyword_b(weather_keyword(zone));
    const auto& table = weather_table_[std::size_t(zone)];
    for (int die = 1; die <= 6; ++die) w.line(table_line(table[std::size_t(die)], 0, dates, 1));
    w.empty_line();
}

bool general_data::read_impulse_table(const std::string& file_name) {
    gamefile::LineReader in;
    if (!open_section(in, file_name, "IMPULSE")) return false;
    for (auto& row : impulse_table_) {
        std::string line = in.read_line();
        for (int i = 1; i <= impulse_columns; ++i) read_cell(line, 2 * (i - 1), 2, impulse_range, row[std::size_t(i)]);
    }
    return true;
}

void general_data::write_impulse_table(std::ostream& out) {
    gamefile::Writer w(out);
    w.keyword_b("IMPULSE");
    for (const auto& row : impulse_table_) w.line(table_line(row, 1, impulse_columns, 1));
    w.empty_line();
}

bool general_data::read_initiative_table(const std::string& file_name) {
    gamefile::LineReader in;
    if (!open_section(in, file_name, "INITIATIVE")) return false;
    for (auto& row : initiative_table_) {
        std::string line = in.read_line();
        for (int y = 0; y < years; ++y) read_cell(line, 2 * y, 2, initiative_range, row[std::size_t(y)]);
    }
    return true;
}

void general_data::write_initiative_table(std::ostream& out) {
    gamefile::Writer w(out);
    w.keyword_b("INITIATIVE");
    for (const auto& row : initiative_table_) w.line(table_line(row, 0, years, 1));
    w.empty_line();
}

// --- The check before a load ----------------------------------------------------------

namespace {

// A rule-table section as its reader reads it: its lines, and on each line
// either fields one after the other (`width` characters at most, 0 any) or
// column cells of `width` characters from column `first_cell` on.
struct table_layout {
    const char* keyword;
    int lines;
    int values;  // a line's
    bool cells;
    int width;
    // The range of a value of line `line` (from 0).
    const field_range& (*range)(int line);
    const char* kept;  // what a missing section leaves as it was
    // The last cell's range when it differs from the line's.
    const field_range* last_cell = nullptr;
};

// The impulse table's last column serves every impulse from the tenth on:
// a value of 6 or more there would let a die of six faces never end the turn.
constexpr field_range last_impulse_range{"value of the tenth impulse on", 0, 5};

// clang-format off
const table_layout table_layouts[] = {
    {"ORDATA",     2, general_data::powers, false, 0,
     [](int line) -> const field_range& { return line == 0 ? operational_moves_range : reserve_moves_range; },
     "the moves allowances"},
    {"NAVYSEARCH", 8, 4, false, 3, [](int) -> const field_range& { return navy_search_range; },
     "the naval search table"},
    {"PRODUCTION", general_data::powers, general_data::years, true, 3,
     [](int) -> const field_range& { return production_range; }, "the production table"},
    {"ACIRCLE",    6, general_data::dates, true, 2, [](int) -> const field_range& { return weather_range; },
     "the weather table of the ARCTIC CIRCLE zone"},
    {"ARCTIC",     6, general_data::dates, true, 2, [](int) -> const field_range& { return weather_range; },
     "the weather table of the ARCTIC zone"},
    {"TEMPERATE",  6, general_data::dates, true, 2, [](int) -> const field_range& { return weather_range; },
     "the weather table of the TEMPERATE zone"},
    {"MED",        6, general_data::dates, true, 2, [](int) -> const field_range& { return weather_range; },
     "the weather table of the MEDITERRANEAN zone"},
    {"IMPULSE",    general_data::weather_codes, general_data::impulse_columns, true, 2,
     [](int) -> const field_range& { return impulse_range; }, "the impulse table", &last_impulse_range},
    {"INITIATIVE", general_data::dates, general_data::years, true, 2,
     [](int) -> const field_range& { return initiative_range; }, "the initiative table"},
};
// clang-format on

}  // namespace

void general_data::check_tables(gamefile::LineReader& in, file_findings& findings) {
    for (const table_layout& t : table_layouts) {
        in.rewind();
        if (!in.find_keyword(t.keyword)) {
            findings.note(
                t.keyword,
                gamefile::format("the file holds no such section; the game keeps %s of the game before.", t.kept));
            continue;
        }
        range_check ranges(t.keyword);
        int lines = 0;
        for (; lines < t.lines; ++lines) {
            const std::string line = in.read_line();
            if (in.at_end() && line.empty()) break;
            const field_range& range = t.range(lines);
            if (t.cells) {
                for (int i = 0; i < t.values; ++i) {
                    int v = 0;
                    const field_range& cell = t.last_cell && i == t.values - 1 ? *t.last_cell : range;
                    if (scan_cell(line, t.width * i, t.width, v)) ranges.value(in.line_number(), cell, v);
                }
            } else {
                int v[general_data::powers] = {};  // the longest such line
                const int read = scan_fields(line, v, t.values, t.width);
                for (int i = 0; i < read; ++i) ranges.value(in.line_number(), range, v[i]);
            }
        }
        findings.refuse(ranges);
        if (findings.refused()) return;
        note_cut_table(findings, t.keyword, lines, t.lines);
    }
}

// --- Names and colours -----------------------------------------------------------------

std::string general_data::alliance_name(int code, bool allied_form) {
    // clang-format off
    static const char* const names[] = {"AXIS", "ALLIES", "NEUTRAL", "AXIS_FRIENDLY", "ALLIED_FRIENDLY", "CONQUERED",
                                        "MAX_ALLIANCE"};
    // clang-format on
    if (code == 1 && allied_form) return "ALLIED";
    return code >= 0 && code <= 6 ? names[code] : "??";
}

std::string general_data::weather_name(int code) {
    static const char* const names[] = {"DRY", "MUD", "SNOW"};
    return code >= 0 && code < weather_codes ? names[code] : "??";
}

std::string general_data::zone_name(int zone) {
    static const char* const names[] = {"ARCTIC CIRCLE", "ARCTIC", "TEMPERATE", "MEDITERRANEAN"};
    return zone >= 0 && zone < weather_zones ? names[zone] : "??";
}

std::string general_data::date_name(int date) {
    static const char* const names[] = {"Jan/Feb", "Mar/Apr", "May/Jun", "Jul/Aug", "Sep/Oct", "Nov/Dec", "MAX_DATE"};
    return date >= 0 && date <= 6 ? names[date] : "Date??";
}

std::string general_data::year_name(int year) {
    static const char* const names[] = {"1939", "1940", "1941", "1942", "1943", "1944", "1945", "1946", "MAX_YEAR"};
    return year >= 0 && year <= 8 ? names[year] : "Year??";
}

std::uint32_t general_data::weather_colour(int code) {
    switch (code) {
    case 0: return 0x008000;
    case 1: return 0x008080;
    case 2: return 0xFFFFFF;
    default: return 0x800080;
    }
}

std::uint32_t general_data::zone_colour(int zone) {
    static const std::uint32_t colours[] = {0xFFFFFF, 0xFFFF00, 0xFF0000, 0x008000, 0xFF00FF, 0x00FFFF};
    return zone >= 0 && zone <= 5 ? colours[zone] : 0;
}

std::uint32_t general_data::partition_colour(int id, const std::array<std::uint32_t, powers>& nation_map_colour) {
    switch (id) {
    case 0: return 0;
    case 1: return nation_map_colour[0];
    case 2: return 0x808080;
    case 3: return nation_map_colour[2];
    case 4: return nation_map_colour[4];
    case 5: return 0x008080;
    case 6: return 0x808000;
    case 7: return 0xFF0000;
    case 8: return 0xFC6142;
    case 9: return 0x0000FF;
    case 10: return 0xFFFF00;
    case 11: return 0x00FFFF;
    case 12: return 0x008000;
    case 13: return 0x804818;
    case 14: return 0x800080;
    case 15: return nation_map_colour[1];
    case 16: return 0x00FF00;
    case 17: return 0xFF00FF;
    case 18: return 0x000080;
    case 19: return 0x800000;
    case 20:
    case 21:
    case 22: return 0xC0C0C0;
    default: return 0xFFFFFF;
    }
}

std::uint32_t general_data::palette_colour(int index) {
    // clang-format off
    static const std::uint32_t colours[] = {0xFFFF00, 0,        0xFF0000, 0x808080, 0xFF00FF, 0x808080,
                                         0x008000, 0x00FF00, 0xC0C0C0, 0x000080, 0x800000, 0x008080,
                                         0x800080, 0x0000FF, 0xC0C0C0, 0x808000, 0xFFFFFF, 0x00FFFF};
    // clang-format on
    return index >= 0 && index <= 17 ? colours[index] : 0x808000;
}
