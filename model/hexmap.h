// The hex map: the 51 x 46 grid with owner, controller, terrain, weather zone
// and fort of every hex, the terrain and river tables, the planned fort sites,
// the fixed geography (ports, sea zones, capitals, regions), the geometry of
// the offset grid, and the searches over it (walking distance, nearest base,
// landing hexes). The grid is read from and written to a game file by nine
// sections.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "model/gamefile.h"
#include "model/record_fields.h"

class base;
struct file_findings;

constexpr int map_columns = 51;  // x 0..50; column 50 does not exist on odd rows
constexpr int map_rows = 46;     // y 0..45
// Within the array of cells, column 50 of the odd rows included (a hex that
// is_on_map leaves out).
constexpr bool on_grid(int x, int y) { return x >= 0 && x < map_columns && y >= 0 && y < map_rows; }
// A hex of the map: on the grid, but not column 50 of an odd row.
constexpr bool is_map_hex(int x, int y) { return on_grid(x, y) && !(x == map_columns - 1 && y % 2 != 0); }
constexpr int terrain_table_size = 12;
constexpr int terrain_rows_used = 11;
constexpr int max_rivers = 200;
constexpr int max_fort_sites = 30;
// The keywords of the five grids, in file order (no closing line: a grid is
// its map_rows rows).
inline constexpr const char* grid_keywords[] = {"HEXTERRAIN", "HEXOWNER", "HEXOCC", "HEXWZONE", "HEXFORTS"};
// The grids the checks of other sections read.
inline constexpr const char* terrain_grid_keyword = grid_keywords[0];
inline constexpr const char* controller_grid_keyword = grid_keywords[2];

// A grid section as the map's reader and the checks read it, from the line
// after its keyword: up to map_rows rows (fewer when the file ends first),
// each value at its three-character column, a value a short row lacks none.
class grid_rows {
public:
    struct row {
        std::string_view text;
        int line;  // the file's line (from 1)
        bool cut;  // the line is longer than a row is read: its rest is the next row
    };
    // The rows of the grid `keyword` of the file; none when it has no such
    // section.
    grid_rows(const std::string& file_name, const char* keyword);
    grid_rows(const grid_rows&) = delete;
    grid_rows& operator=(const grid_rows&) = delete;

    bool found() const { return found_; }
    const std::vector<row>& rows() const { return rows_; }
    // The value of the hex x,y on the grid; false when the grid holds none
    // (a row short of it, or missing).
    bool value(int x, int y, int& v) const {
        if (!on_grid(x, y) || std::size_t(y) >= rows_.size()) return false;
        return gamefile::Fields::integer_at(rows_[std::size_t(y)].text, std::size_t(3 * x), v);
    }

private:
    gamefile::LineReader in_;  // the text the rows view
    bool found_ = false;
    std::vector<row> rows_;
};

// Terrain codes the rules name.
constexpr int TERRAIN_CITY = 0;
constexpr int TERRAIN_FORTIFIED = 3;  // its defence is that of every fortified hex
constexpr int TERRAIN_RESOURCE = 6;
constexpr int TERRAIN_WATER = 7;  // inland water, not open sea
constexpr int TERRAIN_SEA = 8;
// The sea codes held in a sea hex's owner byte: 23..29 are sea zones 0..6.
constexpr int first_sea_code = 23;
constexpr int last_sea_code = 29;
constexpr int NO_ZONE = 30;

// Location ids of ships, ports and units at sea.
enum location_id : int {
    BALTIC_SEA = 0,
    NORTH_SEA = 1,
    NORTH_ATLANTIC = 2,
    SOUTH_ATLANTIC = 3,
    W_MEDITERRANEAN = 4,
    E_MEDITERRANEAN = 5,
    BLACK_SEA = 6,
    FIRST_PORT = 7,
    PORT_LENINGRAD = 7,
    PORT_KIEL = 10,
    PORT_BORDEAUX = 15,
    PORT_GIBRALTAR = 16,
    PORT_ISTANBUL = 20,
    PORT_MALTA = 26,
    LAST_PORT = 27,
    MOVE_STACK = 28,
    SARATOV = 29,
    NO_LOC = 30,
    MAX_SHIP_LOC = 31,
};

// Directions around a hex.
enum hex_direction : int { DIR_NE = 0, DIR_E = 1, DIR_SE = 2, DIR_SW = 3, DIR_W = 4, DIR_NW = 5, NO_DIRECTION = -1 };

struct hex_pos {
    int x = 0;
    int y = 0;
    friend bool operator==(const hex_pos&, const hex_pos&) = default;
};

// Offsets of the six neighbours of a hex, [odd row][direction]: odd rows are
// shifted half a hex to the right.
inline constexpr hex_pos neighbour_offsets[2][6] = {
    {{0, -1}, {1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}},
    {{1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 0}, {0, -1}},
};

struct hex_cell {
    unsigned char owner = 0;
    unsigned char controller = 0;
    unsigned char terrain = 0;
    unsigned char weather_zone = 0;
    unsigned char fort = 0;
};

struct terrain_record {
    std::string name;  // one word, up to 15 characters
    int move_cost = 0;
    int defence = 0;
};

struct river_record {
    int x = 0;
    int y = 0;
    unsigned char side[3] = {0, 0, 0};  // north-east, east, south-east
};

struct fort_site_list {
    int count = 0;
    hex_pos site[max_fort_sites];
};

class hex_map {
public:
    // --- cells; off the grid: owner and controller 30, terrain 8 (sea), the rest 0
    int owner(int x, int y) const;
    void set_owner(int x, int y, int v);
    int controller(int x, int y) const;
    void set_controller(int x, int y, int v);
    int terrain(int x, int y) const;
    void set_terrain(int x, int y, int v);
    int weather_zone(int x, int y) const;
    void set_weather_zone(int x, int y, int v);
    bool has_fort(int x, int y) const;
    void set_fort(int x, int y, bool on);

    // --- the terrain table (rows outside the table give an empty row)
    const terrain_record& terrain_row(int code) const;
    std::string terrain_name(int code) const { return terrain_row(code).name; }
    int terrain_move_cost(int code) const { return terrain_row(code).move_cost; }
    int terrain_defence(int code) const { return terrain_row(code).defence; }

    // --- rivers and fort sites as read
    int river_count() const { return river_count_; }
    const river_record& river(int i) const { return rivers_[i]; }
    // The i-th planned fort site of Germany (1) or Russia (0); false for any
    // other nation or an index at or above the count.
    bool fort_site(int nation, int i, int& x, int& y) const;
    int fort_site_count(int nation) const;

    // --- derived tests
    int controller_alliance(int x, int y) const;
    bool is_water(int x, int y) const;
    bool is_sea(int x, int y) const { return terrain(x, y) == TERRAIN_SEA; }
    bool is_coastal_land(int x, int y) const;
    int coast_type(int x, int y) const;
    int terrain_defense_mod(int x, int y) const;
    int weather_at_hex(int x, int y) const;
    bool is_in_british_isles(int x, int y) const;
    bool is_in_africa(int x, int y) const;
    bool is_in_ggr_area(int x, int y) const;
    bool is_same_landmass(int x1, int y1, int x2, int y2) const;

    // --- ports
    hex_pos port_hex(int location) const;
    int port_at_hex(int x, int y) const;
    int port_controller(int location) const;
    int port_owner(int location) const;
    int port_sea_zone(int port) const;

    // --- geometry
    hex_pos neighbour(int d, int x, int y) const;
    bool is_on_map(int x, int y) const;
    void clamp_to_map(int& x, int& y) const;
    int rough_distance(int x1, int y1, int x2, int y2) const;
    bool has_river_between(int x1, int y1, int x2, int y2) const;
    int count_land_neighbours(int x, int y) const;
    int adjacent_sea_code(int x, int y) const;
    int adjacent_sea_zone(int x, int y) const;

    // --- zones of control and searches (they look at the unit and base lists)
    int zoc_state(int x, int y, int alliance) const;
    int move_cost(int x1, int y1, int x2, int y2, int alliance) const;
    bool find_adjacent_friendly_hex(int& x, int& y, int alliance) const;
    bool find_adjacent_hex_off_base(int& x, int& y, int alliance) const;
    bool find_adjacent_empty_hex(int& x, int& y, int nation, bool coast_allowed) const;
    int walkpath_distance(int x1, int y1, int x2, int y2, int maximum, bool log) const;
    // The search itself, without the answers kept from earlier searches
    // (walkpath_distance gives the same).
    int search_walkpath(int x1, int y1, int x2, int y2, int maximum, bool log) const;
    base* nearest_friendly_base(int x, int y, int limit, int& distance) const;
    bool is_landing_hex(int x, int y, int alliance) const;
    bool find_landing_hex(int nation, int& x, int& y, int from_location, bool control) const;
    bool find_nearest_landing_hex(int nation, int& x, int& y, int zone) const;

    // --- capture and control (model/capture.cpp)
    // Nation n takes the hex, with the special consequences at Gibraltar,
    // Tunis and Alexandria; nothing when n holds it or is on the side of its
    // controller.
    void capture_hex(int x, int y, int n);
    // Every land hex of the rectangle gets controller n.
    void set_controller_rect(int n, int x1, int y1, int x2, int y2);
    // Nation a's hexes (of weather zone z; 4: every zone) pass to nation b.
    void transfer_nation_hexes(int a, int b, int zone, bool owner_too);
    // The rectangle's land hexes pass to nation n, owner and controller.
    void transfer_rectangle(int n, int x1, int y1, int x2, int y2);
    // The hex may change hands without combat.
    bool can_change_control(int x, int y) const;
    // The whole-map control pass: every hex that may change hands goes to
    // the side whose base or unit is nearer, contested on equal distances.
    void calculate_hex_control();
    // The cost of the way from (x, y) to the nearest base or unit of the
    // alliance code's side, at most `hex_control_reach`; `no_hex_control`
    // when none is that near. `nation` gets the controller of the hex it
    // stands on (NO_NATION when none).
    int hex_control_distance(int x, int y, int alliance, int& nation) const;
    static constexpr int hex_control_reach = 10;
    static constexpr int no_hex_control = 99;
    // Clears the fort, redraws the hex and logs it.
    void remove_fort(int x, int y);

    // --- sections
    bool read_map(const std::string& file_name);
    // The check before a load, with this map as the one the load starts
    // from: every number of the map's sections within what the game holds,
    // and a terrain table with a move cost in every row once the file's rows
    // are read over this one's. A missing section is noted with what the map
    // keeps instead, a list longer than its table with what is kept of it.
    void check_file(const std::string& file_name, file_findings& findings) const;
    // The keywords of its sections, in the order of the file.
    static std::vector<std::string> keywords();
    void write_map(std::ostream& out) const;

    // The map's list sections.
    static constexpr list_frame terrain_section{"TERRAIN", "ENDTERRAIN"};
    static constexpr list_frame river_section{"RIVER", "ENDRIVER"};
    static constexpr list_frame axis_forts_section{"AXISFORTS", "ENDFORTS"};
    static constexpr list_frame russian_forts_section{"RUSSFORTS", "ENDFORTS"};

private:
    hex_cell cells_[map_columns][map_rows] = {};
    terrain_record terrain_[terrain_table_size];
    river_record rivers_[max_rivers];
    int river_count_ = 0;
    // The first river record of each hex, as its index + 1 (0: none).
    unsigned char river_of_[map_columns][map_rows] = {};
    fort_site_list axis_forts_;
    fort_site_list russian_forts_;

    const hex_cell* cell(int x, int y) const;
    hex_cell* cell(int x, int y);
    const river_record* river_at(int x, int y) const;
    void index_rivers();

    bool read_terrain(const std::string& file_name);
    bool read_rivers(const std::string& file_name);
    bool read_forts(const std::string& file_name, const list_frame& section, fort_site_list& list);
};

extern hex_map hex_grid;

bool is_odd_row(int y);
// The direction in which (x2, y2) neighbours (x1, y1); NO_DIRECTION when they
// are not neighbours.
int direction_between(int x1, int y1, int x2, int y2);

// Locations.
std::string location_name(int location);
bool is_port_location(int location);
int sea_code_to_zone(int owner);
int location_sea_zone(int location);
bool is_port_held_by_side(int location, int side);
bool is_port_in_sea_zone(int zone, int port);
int count_held_ports_in_zone(int zone, int side);
int first_held_port_in_zone(int zone, int side);
int first_reachable_port(int nation, int from_location);
bool is_atlantic_side(int location);
bool is_med_side(int location);
bool is_adjacent_sea_zone(int a, int b);
bool is_sea_passage_blocked(int from_location, int to_location);

// Capitals and home waters: the capital of a power (0..4; the USA's is
// London; none "nowhere", 0,0), and of a nation's major power.
hex_pos power_capital_hex(int power);
hex_pos capital_hex(int nation);
int home_sea_zone(int nation);

// Resource counts for income.
int count_resources(int nation);
int count_alliance_resources(int alliance);
int count_lent_resources(int power);

// Landing rules of the computer's invasions.
bool invader_may_land_on_owner(int invader, int owner);
