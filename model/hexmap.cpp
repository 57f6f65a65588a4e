#include "model/hexmap.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <functional>
#include <vector>

#include "model/bases.h"
#include "model/field_ranges.h"
#include "model/record_fields.h"
#include "model/file_check.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/list_section.h"
#include "model/nations.h"
#include "model/messages.h"
#include "model/places.h"
#include "model/section_check.h"

hex_map hex_grid;

namespace {

struct location_entry {
    const char* name;
    hex_pos hex;
};

// The locations by id: the seven sea zones, the ports with their hexes, and
// the locations of no hex ("nowhere", 0,0).
// clang-format off
const location_entry location_table[MAX_SHIP_LOC + 1] = {
    {"Baltic Sea",       {0, 0}},                  // 0
    {"North Sea",        {0, 0}},                  // 1
    {"North Atlantic",   {0, 0}},                  // 2
    {"South Atlantic",   {0, 0}},                  // 3
    {"W.Mediterranean",  {0, 0}},                  // 4
    {"E.Mediterranean",  {0, 0}},                  // 5
    {"Black Sea",        {0, 0}},                  // 6
    {"Lenningrad Port",  places::leningrad_port},  // 7
    {"Riga Port",        places::riga},            // 8
    {"Königsburg Port",  places::konigsberg},      // 9
    {"Kiel Port",        places::kiel},            // 10
    {"Liverpool Port",   places::liverpool},       // 11
    {"ScapaFlow Port",   places::scapa_flow},      // 12
    {"London Port",      places::london},          // 13
    {"Brest Port",       places::brest},           // 14
    {"Bordeaux Port",    places::bordeaux},        // 15
    {"Port Gibraltar",   places::gibraltar},       // 16
    {"Marselle Port",    places::marseille},       // 17
    {"Palermo Port",     places::palermo},         // 18
    {"Triesta Port",     places::trieste},         // 19
    {"Istanbul Port",    places::istanbul},        // 20
    {"Sevestapol Port",  places::sevastopol},      // 21
    {"Rostove Port",     places::rostov},          // 22
    {"Alexandria Port",  places::alexandria},      // 23
    {"Tobruk Port",      places::tobruk},          // 24
    {"Tripoli Port",     places::tripoli},         // 25
    {"Malta Port",       places::malta},           // 26
    {"Tunis Port",       places::tunis},           // 27
    {"MOVE STACK",       {0, 0}},                  // 28
    {"SARATOV",          places::saratov},         // 29
    {"NO LOC",           {0, 0}},                  // 30
    {"MAX Ship Loc",     {0, 0}},                  // 31
};
// clang-format on

const terrain_record no_terrain{};

int at_least_one(int v) { return std::max(v, 1); }

// clang-format off
// The numbers of a terrain row after its name.
constexpr std::size_t terrain_values = 2;
std::array<field_slot, terrain_values> terrain_fields(terrain_record& t) {
    return {{
        // The cost of a walk's or a supply trace's step into the hex; 99
        // (water, sea) is more than any unit's APs pay, and so is any cost
        // the writer's three columns carry past it: a walk or a trace only
        // adds the costs up and compares them. A cost below 1 is read as 1: a
        // step that cost nothing would let a unit walk on with its APs whole
        // until the walks' guards stopped it.
        field_slot(t.move_cost, 3, {"move cost", 1, 999})
            .held_by(at_least_one, "so that every step of a walk costs an AP"),
        // Points a defender adds to its strength in land combat (below 0 one
        // would take strength away); the writer gives three columns.
        {t.defence, 3, {"defence", 0, 999}},
    }};
}

// The numbers of a river's line: its hex, and a flag for each of the three
// sides a river may run along.
std::array<field_slot, 5> river_fields(river_record& r) {
    return {{
        {r.x, 2, {"x", 0, map_columns - 1}},
        {r.y, 2, {"y", 0, map_rows - 1}},
        field_slot(r.side[0], 1, {"north-east side", 0, 1}).as_flag(),
        field_slot(r.side[1], 1, {"east side", 0, 1}).as_flag(),
        field_slot(r.side[2], 1, {"south-east side", 0, 1}).as_flag(),
    }};
}

// A planned fort site: a hex of the grid, where the computer's engineers go.
std::array<field_slot, 2> fort_fields(hex_pos& site) {
    return {{
        {site.x, 2, {"x", 0, map_columns - 1}},
        {site.y, 2, {"y", 0, map_rows - 1}},
    }};
}

// A grid: one value of its kind for each hex, 51 a row in columns of three
// characters ("%3i"), 46 rows, and no closing line.
struct grid_section {
    const char* keyword;
    unsigned char hex_cell::*field;
    // The slot of a hex's value: its name, read rule and range.
    field_slot (*slot)(unsigned char& v);
    // Values of the range that are none of the kind (a sea code as a
    // controller), 0 and 0 when none.
    int gap_low, gap_high;
    // The values a hex may hold, as the check says them.
    const char* allowed;
    // What a hex keeps of the map before when the grid is missing, and what
    // every hex holds of a grid no file has filled yet.
    const char* kept;
    const char* fresh;

    // A value of the range that is none of the kind.
    bool in_gap(int v) const { return gap_high > 0 && v >= gap_low && v <= gap_high; }
};

const grid_section grids[] = {
    // A byte: a row of the terrain table (a code past it has no move cost,
    // and a walk over it would never end).
    {grid_keywords[0], &hex_cell::terrain,
     [](unsigned char& v) { return field_slot(v, 3, {"terrain", 0, terrain_rows_used - 1}); },
     0, 0, nullptr, "the terrain", "the terrain CITY"},
    // A byte: the nation whose territory it is (0..22), a sea zone's code
    // (23..29) or none (30); the rules look the nation up in its list.
    {grid_keywords[1], &hex_cell::owner, [](unsigned char& v) { return field_slot(v, 3, {"owner", 0, NO_NATION}); },
     0, 0, "0..22, the sea codes 23..29 and 30", "the owner", "the owner Russia"},
    // A byte: the nation that holds the hex, or contested (30).
    {grid_keywords[2], &hex_cell::controller, [](unsigned char& v) { return field_slot(v, 3, {"controller", 0, NO_NATION}); },
     first_sea_code, last_sea_code, "0..22 and 30", "the controlling nation", "the controlling nation Russia"},
    // A byte: a zone of the weather tables.
    {grid_keywords[3], &hex_cell::weather_zone,
     [](unsigned char& v) { return field_slot(v, 3, {"weather zone", 0, general_data::weather_zones - 1}); },
     0, 0, nullptr, "the weather zone", "the weather zone ARCTIC CIRCLE"},
    // A fort is set by any number but 0.
    {grid_keywords[4], &hex_cell::fort, [](unsigned char& v) { return field_slot(v, 3, {"fort", 0, 1}).as_flag(); },
     0, 0, nullptr, "the fort", "no fort"},
};
// clang-format on

// Reads the records of a list of the map after its keyword, up to its
// closing line, the end of the file or `max` records: `record` reads each
// line into the record of its index. The number of records.
int read_records(gamefile::LineReader& in, const list_frame& list, int max,
                 const std::function<void(int, const std::string&)>& record) {
    int n = 0;
    while (!in.at_end() && n < max) {
        std::string line = in.read_line();
        if (line == list.closing || (in.at_end() && line.empty())) break;
        record(n++, line);
    }
    return n;
}

}  // namespace

// ---------------------------------------------------------------------------
// Cells.

const hex_cell* hex_map::cell(int x, int y) const { return on_grid(x, y) ? &cells_[x][y] : nullptr; }

hex_cell* hex_map::cell(int x, int y) { return const_cast<hex_cell*>(static_cast<const hex_map*>(this)->cell(x, y)); }

int hex_map::owner(int x, int y) const {
    const hex_cell* c = cell(x, y);
    return c ? int(c->owner) : int(NO_NATION);
}
void hex_map::set_owner(int x, int y, int v) {
    if (hex_cell* c = cell(x, y)) c->owner = static_cast<unsigned char>(v);
}
int hex_map::controller(int x, int y) const {
    const hex_cell* c = cell(x, y);
    return c ? int(c->controller) : int(NO_NATION);
}
void hex_map::set_controller(int x, int y, int v) {
    if (hex_cell* c = cell(x, y)) c->controller = static_cast<unsigned char>(v);
}
int hex_map::terrain(int x, int y) const {
    const hex_cell* c = cell(x, y);
    return c ? c->terrain : TERRAIN_SEA;
}
void hex_map::set_terrain(int x, int y, int v) {
    if (hex_cell* c = cell(x, y)) c->terrain = static_cast<unsigned char>(v);
}
int hex_map::weather_zone(int x, int y) const {
    const hex_cell* c = cell(x, y);
    return c ? c->weather_zone : 0;
}
void hex_map::set_weather_zone(int x, int y, int v) {
    if (hex_cell* c = cell(x, y)) c->weather_zone = static_cast<unsigned char>(v);
}
bool hex_map::has_fort(int x, int y) const {
    const hex_cell* c = cell(x, y);
    return c && c->fort != 0;
}
void hex_map::set_fort(int x, int y, bool on) {
    if (hex_cell* c = cell(x, y)) c->fort = on ? 1 : 0;
}

const terrain_record& hex_map::terrain_row(int code) const {
    if (code < 0 || code >= terrain_table_size) return no_terrain;
    return terrain_[code];
}

bool hex_map::fort_site(int nation, int i, int& x, int& y) const {
    const fort_site_list* list = nation == GERMANY ? &axis_forts_ : nation == RUSSIA ? &russian_forts_ : nullptr;
    if (!list || i < 0 || i >= list->count) return false;
    x = list->site[i].x;
    y = list->site[i].y;
    return true;
}

int hex_map::fort_site_count(int nation) const {
    if (nation == GERMANY) return axis_forts_.count;
    if (nation == RUSSIA) return russian_forts_.count;
    return 0;
}

// ---------------------------------------------------------------------------
// Derived tests.

int hex_map::controller_alliance(int x, int y) const { return nations.alliance(controller(x, y)); }

bool hex_map::is_water(int x, int y) const {
    int t = terrain(x, y);
    return t == TERRAIN_WATER || t == TERRAIN_SEA;
}

bool hex_map::is_coastal_land(int x, int y) const {
    if (is_water(x, y)) return false;
    for (int d = 0; d < 6; ++d) {
        hex_pos n = neighbour(d, x, y);
        if (is_on_map(n.x, n.y) && is_sea(n.x, n.y)) return true;
    }
    return false;
}

int hex_map::coast_type(int x, int y) const {
    if (is_sea(x, y)) return 1;
    return is_coastal_land(x, y) ? 2 : 0;
}

int hex_map::terrain_defense_mod(int x, int y) const {
    if (has_fort(x, y)) return terrain_[TERRAIN_FORTIFIED].defence;
    return terrain_row(terrain(x, y)).defence;
}

// A zone outside the weather table is DRY, as general_data::zone_weather answers.
int hex_map::weather_at_hex(int x, int y) const { return general_data::zone_weather(weather_zone(x, y)); }

bool hex_map::is_in_british_isles(int x, int y) const { return x <= 9 && y <= 17 && !is_sea(x, y); }

bool hex_map::is_in_africa(int x, int y) const { return y >= 38 && !(hex_pos{x, y} == places::malta) && !is_sea(x, y); }

bool hex_map::is_in_ggr_area(int x, int y) const { return x >= 21 && x <= 26 && y >= 10 && y <= 18; }

bool hex_map::is_same_landmass(int x1, int y1, int x2, int y2) const {
    if (is_in_british_isles(x1, y1) != is_in_british_isles(x2, y2)) return false;
    return !(hex_pos{x2, y2} == places::malta);
}

// ---------------------------------------------------------------------------
// Ports and locations.

std::string location_name(int location) {
    if (location < 0 || location > MAX_SHIP_LOC) return "NO LOC";
    return location_table[location].name;
}

bool is_port_location(int location) { return location > BLACK_SEA; }

int sea_code_to_zone(int owner) {
    if (owner >= first_sea_code && owner <= last_sea_code) return owner - first_sea_code;
    return NO_ZONE;
}

hex_pos hex_map::port_hex(int location) const {
    if ((location >= FIRST_PORT && location <= LAST_PORT) || location == SARATOV) return location_table[location].hex;
    return {0, 0};
}

int hex_map::port_at_hex(int x, int y) const {
    for (int id = FIRST_PORT; id <= LAST_PORT; ++id)
        if (location_table[id].hex == hex_pos{x, y}) return id;
    return NO_LOC;
}

int hex_map::port_controller(int location) const {
    hex_pos p = port_hex(location);
    return controller(p.x, p.y);
}

int hex_map::port_owner(int location) const {
    hex_pos p = port_hex(location);
    return owner(p.x, p.y);
}

// A location without a port hex (28, 30, 31 and the sea zones) has no port
// sea zone: the "nowhere" hex (0,0) is not a port.
int hex_map::port_sea_zone(int port) const {
    if (!((port >= FIRST_PORT && port <= LAST_PORT) || port == SARATOV)) return NO_ZONE;
    hex_pos p = port_hex(port);
    return adjacent_sea_zone(p.x, p.y);
}

int location_sea_zone(int location) {
    if (location >= 0 && location <= BLACK_SEA) return location;
    if (!is_port_location(location)) return NO_ZONE;
    int z = hex_grid.port_sea_zone(location);
    return z >= 0 && z <= BLACK_SEA ? z : NO_ZONE;
}

bool is_port_held_by_side(int location, int side) {
    return is_port_location(location) && nations.is_on_side(hex_grid.port_controller(location), side);
}

bool is_port_in_sea_zone(int zone, int port) { return hex_grid.port_sea_zone(port) == zone; }

int count_held_ports_in_zone(int zone, int side) {
    int n = 0;
    for (int id = FIRST_PORT; id <= LAST_PORT; ++id)
        if (is_port_in_sea_zone(zone, id) && is_port_held_by_side(id, side)) ++n;
    return n;
}

int first_held_port_in_zone(int zone, int side) {
    for (int id = FIRST_PORT; id <= LAST_PORT; ++id)
        if (is_port_in_sea_zone(zone, id) && is_port_held_by_side(id, side)) return id;
    return NO_LOC;
}

int first_reachable_port(int nation, int from_location) {
    for (int id = FIRST_PORT; id <= LAST_PORT; ++id)
        if (hex_grid.port_controller(id) == nation && !is_sea_passage_blocked(from_location, id)) return id;
    return NO_LOC;
}

// Ports count by the side of their sea zone, so that a port's id never puts
// it on the wrong side (Bordeaux lies on the Atlantic).
bool is_atlantic_side(int location) {
    int z = location_sea_zone(location);
    return z >= BALTIC_SEA && z <= SOUTH_ATLANTIC;
}

bool is_med_side(int location) {
    int z = location_sea_zone(location);
    return (z >= W_MEDITERRANEAN && z <= BLACK_SEA) || z == NO_ZONE;
}

bool is_adjacent_sea_zone(int a, int b) { return std::abs(a - b) == 1; }

bool is_sea_passage_blocked(int a, int b) {
    int s = int(game_data.side());
    if (is_port_location(b) && !is_port_held_by_side(b, s)) return true;
    if (is_port_location(a)) a = location_sea_zone(a);
    if (is_port_location(b)) b = location_sea_zone(b);
    if (!is_port_held_by_side(PORT_ISTANBUL, s) && ((a == BLACK_SEA) != (b == BLACK_SEA))) return true;
    if (!is_port_held_by_side(PORT_KIEL, s) && ((a == BALTIC_SEA) != (b == BALTIC_SEA))) return true;
    if (!is_port_held_by_side(PORT_GIBRALTAR, s) &&
        ((is_atlantic_side(a) && is_med_side(b)) || (is_med_side(a) && is_atlantic_side(b))))
        return true;
    return false;
}

hex_pos power_capital_hex(int power) {
    switch (power) {
    case RUSSIA: return places::moscow;
    case GERMANY: return places::berlin;
    case BRITAIN:
    case USA: return places::london;
    case ITALY: return places::rome;
    default: return {0, 0};
    }
}

hex_pos capital_hex(int nation) { return power_capital_hex(nations.major_power(nation)); }

int home_sea_zone(int nation) {
    switch (nation) {
    case RUSSIA: return BLACK_SEA;
    case GERMANY: return NORTH_SEA;
    case BRITAIN:
    case USA: return NORTH_ATLANTIC;
    case ITALY: return E_MEDITERRANEAN;
    default: return NO_ZONE;
    }
}

// ---------------------------------------------------------------------------
// Resource and city counts.

namespace {

template <typename Pred>
int count_hexes(Pred pred) {
    int n = 0;
    for (int y = 0; y < map_rows; ++y)
        for (int x = 0; x < map_columns; ++x)
            if (pred(x, y)) ++n;
    return n;
}

}  // namespace

int count_resources(int nation) {
    return count_hexes([&](int x, int y) {
        return hex_grid.terrain(x, y) == TERRAIN_RESOURCE && hex_grid.controller(x, y) == nation;
    });
}

int count_alliance_resources(int alliance) {
    return count_hexes([&](int x, int y) {
        int c = hex_grid.controller(x, y);
        return hex_grid.terrain(x, y) == TERRAIN_RESOURCE && nations.alliance(c) == alliance &&
               !is_independent_major(c);
    });
}

int count_lent_resources(int power) {
    if (power != GERMANY && power != BRITAIN) return 0;
    int side = alliance_side(nations.alliance(power));
    return count_hexes([&](int x, int y) {
        int c = hex_grid.controller(x, y);
        return hex_grid.terrain(x, y) == TERRAIN_RESOURCE && !nations.is_at_war(c) && nation_leans_to_side(c, side);
    });
}

// ---------------------------------------------------------------------------
// Geometry.

bool is_odd_row(int y) { return y % 2 != 0; }

hex_pos hex_map::neighbour(int d, int x, int y) const {
    if (d < 0 || d > 5) return {x, y};
    const hex_pos& o = neighbour_offsets[is_odd_row(y) ? 1 : 0][d];
    // A position read from a file may lie at the end of the int range: its
    // neighbour stays there (off the map) instead of overflowing.
    auto step = [](int v, int by) {
        return static_cast<int>(std::clamp<long long>(static_cast<long long>(v) + by, INT_MIN, INT_MAX));
    };
    return {step(x, o.x), step(y, o.y)};
}

int direction_between(int x1, int y1, int x2, int y2) {
    for (int d = 0; d < 6; ++d)
        if (hex_grid.neighbour(d, x1, y1) == hex_pos{x2, y2}) return d;
    return NO_DIRECTION;
}

// Column 50 exists on even rows only.
bool hex_map::is_on_map(int x, int y) const { return is_map_hex(x, y); }

// Column 50 is left out on every row.
void hex_map::clamp_to_map(int& x, int& y) const {
    x = std::clamp(x, 0, map_columns - 2);
    y = std::clamp(y, 0, map_rows - 1);
}

int hex_map::rough_distance(int x1, int y1, int x2, int y2) const { return std::abs(x1 - x2) + std::abs(y1 - y2); }

const river_record* hex_map::river_at(int x, int y) const {
    if (!on_grid(x, y)) {
        // A record off the grid (a damaged file) is found as the list holds it.
        for (int i = 0; i < river_count_; ++i)
            if (rivers_[i].x == x && rivers_[i].y == y) return &rivers_[i];
        return nullptr;
    }
    const int i = river_of_[x][y];
    return i > 0 ? &rivers_[i - 1] : nullptr;
}

void hex_map::index_rivers() {
    static_assert(max_rivers < 256, "a river's index + 1 fits in a byte");
    for (auto& column : river_of_)
        for (unsigned char& i : column) i = 0;
    // The first record of a hex is its river.
    for (int i = river_count_ - 1; i >= 0; --i)
        if (on_grid(rivers_[i].x, rivers_[i].y))
            river_of_[rivers_[i].x][rivers_[i].y] = static_cast<unsigned char>(i + 1);
}

bool hex_map::has_river_between(int x1, int y1, int x2, int y2) const {
    int d = direction_between(x1, y1, x2, y2);
    if (d == NO_DIRECTION) return false;
    int hx = x1, hy = y1;
    if (d >= 3) {
        d = direction_between(x2, y2, x1, y1);
        hx = x2;
        hy = y2;
    }
    const river_record* r = river_at(hx, hy);
    if (!r || d < 0 || d >= 3) return false;
    return r->side[d] == 1;
}

int hex_map::count_land_neighbours(int x, int y) const {
    if (!nations.is_at_war(controller(x, y))) return 0;
    int n = 0;
    for (int d = 0; d < 6; ++d) {
        hex_pos p = neighbour(d, x, y);
        if (is_on_map(p.x, p.y) && !is_water(p.x, p.y)) ++n;
    }
    return n;
}

int hex_map::adjacent_sea_code(int x, int y) const {
    for (int d = 0; d < 6; ++d) {
        hex_pos p = neighbour(d, x, y);
        if (is_on_map(p.x, p.y) && is_sea(p.x, p.y)) return owner(p.x, p.y);
    }
    return NO_ZONE;
}

int hex_map::adjacent_sea_zone(int x, int y) const { return sea_code_to_zone(adjacent_sea_code(x, y)); }

// ---------------------------------------------------------------------------
// Sections.

bool hex_map::read_terrain(const std::string& file_name) {
    gamefile::LineReader in;
    if (!open_or_report(in, file_name) || !in.find_keyword(terrain_section.keyword)) return false;
    // A row the list does not hold, and what a row's line does not, keep
    // what the table had.
    read_records(in, terrain_section, terrain_rows_used, [&](int i, const std::string& line) {
        gamefile::Fields f(line);
        terrain_record& t = terrain_[i];
        std::string name;
        if (f.word(name)) t.name = name.substr(0, 15);
        const auto fields = terrain_fields(t);
        int v[terrain_values];
        store_fields(fields, std::span(v).first(std::size_t(scan_fields(f, fields, line_form::separated, v))));
    });
    return true;
}

bool hex_map::read_rivers(const std::string& file_name) {
    gamefile::LineReader in;
    if (!open_or_report(in, file_name)) return false;
    river_count_ = 0;
    index_rivers();
    // A missing list leaves the map without rivers.
    if (!in.find_keyword(river_section.keyword)) return false;
    river_count_ = read_records(in, river_section, max_rivers, [&](int i, const std::string& line) {
        river_record& r = rivers_[i];
        r = river_record{};
        read_fields(line, river_fields(r), line_form::separated);
    });
    index_rivers();
    return true;
}

bool hex_map::read_forts(const std::string& file_name, const list_frame& section, fort_site_list& list) {
    gamefile::LineReader in;
    if (!open_or_report(in, file_name)) return false;
    list.count = 0;
    if (!in.find_keyword(section.keyword)) return false;  // no sites of its side
    list.count = read_records(in, section, max_fort_sites, [&](int i, const std::string& line) {
        hex_pos& site = list.site[i];
        site = hex_pos{};
        read_fields(line, fort_fields(site), line_form::separated);
    });
    return true;
}

grid_rows::grid_rows(const std::string& file_name, const char* keyword) : in_(file_name) {
    if (!in_.find_keyword(keyword)) return;
    found_ = true;
    rows_.reserve(std::size_t(map_rows));
    while (int(rows_.size()) < map_rows && !in_.all_read()) {
        const std::string_view text = in_.read_view(gamefile::grid_line_limit);
        rows_.push_back({text, in_.line_number(), in_.last_was_cut()});
    }
}

bool hex_map::read_map(const std::string& file_name) {
    read_terrain(file_name);
    read_rivers(file_name);
    read_forts(file_name, axis_forts_section, axis_forts_);
    read_forts(file_name, russian_forts_section, russian_forts_);
    gamefile::LineReader in;
    if (!open_or_report(in, file_name)) return false;
    for (const grid_section& g : grids) {
        const grid_rows grid(file_name, g.keyword);
        // A hex whose value a short row lacks, or whose value is none of the
        // grid's, keeps what it had.
        unsigned char scratch = 0;
        const field_slot slot = g.slot(scratch);
        const field_range& range = slot.range();
        for (int y = 0; y < int(grid.rows().size()); ++y)
            for (int x = 0; x < map_columns; ++x) {
                int read = 0;
                if (!grid.value(x, y, read)) continue;
                const int v = slot.held(read);
                if (range.holds(v) && !g.in_gap(v)) cells_[x][y].*g.field = static_cast<unsigned char>(v);
            }
    }
    return true;
}

namespace {

// Checks a list of the map as its reader reads it: each of the first `max`
// lines holds its numbers to the ranges of its table (`check` answers how
// many of the `values` of a record the line held). Notes a list longer than
// the map keeps, a line longer than a line may be and a line short of
// values (the file's frame notes a list that ends with the file before its
// closing line). The number of records.
int check_map_list(gamefile::LineReader& in, const list_frame& list, int max, int values, const char* kept_when_short,
                   file_findings& findings, const std::function<int(int line, const std::string& text)>& check) {
    int records = 0;
    short_lines shorter;
    in.read_list(list.closing, [&](const std::string& line) {
        if (records++ >= max) return;
        if (in.last_was_cut())
            findings.note(list.keyword, gamefile::format("line %i is longer than %i characters; the rest is read as "
                                                         "the next lines.",
                                                         in.line_number(), gamefile::line_limit));
        const int read = check(in.line_number(), line);
        if (read < values)
            shorter.add([&] {
                return gamefile::format("line %i holds %i of the %i values of a record", in.line_number(), read,
                                        values);
            });
    });
    shorter.note(findings, list.keyword, kept_when_short);
    if (records > max)
        findings.note(list.keyword,
                      gamefile::format("the list holds %i records; the map keeps the first %i.", records, max));
    return records;
}

}  // namespace

void hex_map::check_file(const std::string& file_name, file_findings& findings) const {
    gamefile::LineReader in(file_name);

    // The terrain table as the load leaves it: the file's rows over those
    // of the game before, each row's numbers within their ranges.
    in.rewind();
    {
        const char* keyword = terrain_section.keyword;
        range_check ranges(keyword);
        const bool found = in.find_keyword(keyword);
        int rows = 0, index = 0;
        terrain_record table[terrain_rows_used];
        std::copy(terrain_, terrain_ + terrain_rows_used, table);
        if (found)
            rows =
                check_map_list(in, terrain_section, terrain_rows_used, 3, "the others keep those of the game before.",
                               findings, [&](int line, const std::string& text) {
                                   gamefile::Fields f(text);
                                   terrain_record& t = table[index++];
                                   std::string name;
                                   f.word(name);
                                   const auto fields = terrain_fields(t);
                                   int v[terrain_values], as_read[terrain_values];
                                   const int read = scan_fields(f, fields, line_form::separated, v, as_read);
                                   check_fields(ranges, line, fields, v, read);
                                   note_held_values(ranges, line, fields, v, as_read, read);
                                   store_fields(fields, std::span(v).first(std::size_t(read)));
                                   return f.count();
                               });
        findings.take(ranges);
        // A row no file gave keeps the map's start: no cost at all.
        for (int i = 0; i < terrain_rows_used; ++i) {
            const field_range cost = terrain_fields(table[i])[0].range();
            if (cost.holds(table[i].move_cost) && terrain_fields(table[i])[1].range().holds(table[i].defence)) continue;
            findings.refuse(gamefile::format(
                "TERRAIN: %s, and no game before left a terrain table to keep (row %i would have the move cost %i, "
                "outside %i..%i)",
                found ? gamefile::format("the list holds %i of its %i rows", std::min(rows, terrain_rows_used),
                                         terrain_rows_used)
                            .c_str()
                      : "the file holds no such section",
                i + 1, table[i].move_cost, cost.low, cost.high));
            break;
        }
        if (!found)
            findings.note(keyword, "the file holds no such section; the terrain table of the game before stays.");
        else if (rows < terrain_rows_used)
            findings.note(keyword, gamefile::format("the list holds %i of its %i rows; the others keep those of the "
                                                    "game before.",
                                                    rows, terrain_rows_used));
    }

    in.rewind();
    {
        range_check ranges(river_section.keyword);
        if (in.find_keyword(river_section.keyword)) {
            check_map_list(in, river_section, max_rivers, 5, "the others keep their start values.", findings,
                           [&](int line, const std::string& text) {
                               river_record scratch;
                               return ::check_line(ranges, line, text, river_fields(scratch), line_form::separated);
                           });
        } else
            findings.note(river_section.keyword, "the file holds no such section; the map has no rivers.");
        findings.take(ranges);
    }
    for (const list_frame& list : {axis_forts_section, russian_forts_section}) {
        in.rewind();
        range_check ranges(list.keyword);
        if (in.find_keyword(list.keyword))
            check_map_list(in, list, max_fort_sites, 2, "the others keep their start values.", findings,
                           [&](int line, const std::string& text) {
                               hex_pos scratch;
                               return ::check_line(ranges, line, text, fort_fields(scratch), line_form::separated);
                           });
        else
            findings.note(list.keyword, "the file holds no such section; there are no fort sites of its side.");
        findings.take(ranges);
    }

    // A map no file has filled: every cell as it was made.
    bool fresh = true;
    for (const auto& column : cells_)
        for (const hex_cell& c : column)
            fresh = fresh && c.terrain == 0 && c.owner == 0 && c.controller == 0 && c.weather_zone == 0 && c.fort == 0;
    for (const grid_section& g : grids) {
        const grid_rows grid(file_name, g.keyword);
        if (!grid.found()) {
            findings.note(g.keyword,
                          fresh
                              ? gamefile::format("the file holds no such section, and no game was loaded before it: "
                                                 "every hex has %s.",
                                                 g.fresh)
                              : gamefile::format("the file holds no such section; every hex keeps %s it had.", g.kept));
            continue;
        }
        range_check ranges(g.keyword);
        unsigned char scratch = 0;
        const field_slot slot = g.slot(scratch);
        const field_range& range = slot.range();
        short_lines shorter;
        for (int y = 0; y < int(grid.rows().size()); ++y) {
            const grid_rows::row& row = grid.rows()[std::size_t(y)];
            int values = 0;
            for (int x = 0; x < map_columns; ++x) {
                int read = 0;
                if (!grid.value(x, y, read)) continue;
                ++values;
                const int v = slot.held(read);
                if (range.holds(v) && !g.in_gap(v)) {
                    ranges.value(row.line, range, v);
                    continue;
                }
                // Named as the file wrote it, and as the byte the map takes of it.
                ranges.fault(
                    row.line,
                    gamefile::format(
                        "the hex %i,%i holds the %s %s, outside %s", x, y, range.name,
                        read == v ? std::to_string(v).c_str() : gamefile::format("%i (read as %i)", read, v).c_str(),
                        g.allowed ? g.allowed : gamefile::format("%i..%i", range.low, range.high).c_str()));
            }
            if (row.cut)
                findings.note(g.keyword, gamefile::format("row %i (line %i) is longer than %i characters; the rest "
                                                          "is read as the next row.",
                                                          y, row.line, gamefile::grid_line_limit));
            if (values < map_columns)
                shorter.add([&] {
                    return gamefile::format("row %i (line %i) holds %i of its %i values", y, row.line, values,
                                            map_columns);
                });
        }
        shorter.note(findings, g.keyword, "the others keep what the hexes had.");
        findings.take(ranges);
    }
}

std::vector<std::string> hex_map::keywords() {
    std::vector<std::string> out;
    for (const list_frame& list : {terrain_section, river_section, axis_forts_section, russian_forts_section})
        out.emplace_back(list.keyword);
    out.insert(out.end(), std::begin(grid_keywords), std::end(grid_keywords));
    return out;
}

void hex_map::write_map(std::ostream& out) const {
    gamefile::Writer w(out);
    w.keyword_a(terrain_section.keyword);
    // A row's name is read back as a word: a row without one writes "_", so
    // that its numbers are not read as its name.
    for (int i = 0; i < terrain_rows_used; ++i) {
        terrain_record t = terrain_[i];
        w.line(gamefile::format("%12s ", gamefile::as_word(t.name).c_str()) +
               line_of(terrain_fields(t), line_form::trailing));
    }
    w.closing_a(terrain_section.closing);
    w.keyword_a(river_section.keyword);
    for (int i = 0; i < river_count_; ++i) {
        river_record r = rivers_[i];
        w.line(line_of(river_fields(r), line_form::trailing));
    }
    w.closing_a(river_section.closing);
    for (const auto& [section, list] :
         {std::pair{axis_forts_section, &axis_forts_}, std::pair{russian_forts_section, &russian_forts_}}) {
        w.keyword_a(section.keyword);
        for (int i = 0; i < list->count; ++i) {
            hex_pos site = list->site[i];
            w.line(line_of(fort_fields(site), line_form::trailing));
        }
        w.closing_a(section.closing);
    }
    for (const grid_section& g : grids) {
        w.line(g.keyword);
        for (int y = 0; y < map_rows; ++y) {
            std::string row;
            row.reserve(3 * map_columns);
            for (int x = 0; x < map_columns; ++x) gamefile::append_field(row, int(cells_[x][y].*g.field), 3);
            w.line(row);
        }
    }
}
