// The map of the shipped scenario honours the geography the rules fix by hex:
// ports on the coast of their sea zone, capitals and named cities held by
// their nations, the rectangles handed over whole free of open sea, the
// British Isles apart from the continent, North Africa at row 38 and below,
// the sea zones the computer's searches look for, inland waters that are not
// open sea. The map sections are read here by a small reader of their own
// layout, the nine sections TERRAIN ... HEXFORTS of the hex map.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every row is stored 51 wide, though an odd row has only 50 hexes on the map. on_map spells out
// the last column and row as 50 and 45, so a change of size here must be made there too.
constexpr int kWidth = 51;
constexpr int kHeight = 46;
// Terrain codes as the HEXTERRAIN grid holds them. They are also row numbers in terrain_table,
// which is how layout_faults finds the move costs of inland water and open sea.
constexpr int kCity = 0;
constexpr int kResource = 6;
constexpr int kWater = 7;
constexpr int kSea = 8;
// Marks a hex nobody holds in the owner and controller grids. It has the same value as kNoZone,
// but the one is compared with grid entries and the other with results of sea_code_to_zone.
constexpr int kNoNation = 30;
// An open sea hex keeps its zone in the owner grid as 23 plus the zone. Zones 0 to 6 so take the
// codes 23 to 29, which lie between the highest nation number, 22, and kNoNation.
constexpr int kSeaCode0 = 23;
constexpr int kNoZone = 30;

// The values are the nation numbers found in the owner and controller grids, and the enum is
// unscoped so that they compare directly with the grids' ints. Not each number up to 22 has a name
// here, yet value_faults accepts the whole range.
enum Nation {
    kRussia = 0, kGermany = 1, kBritain = 2, kItaly = 4, kFrance = 5, kPoland = 6,
    kFinland = 7, kGreece = 8, kRumania = 9, kBenelux = 10, kNorway = 11, kSpain = 13,
    kSweden = 14, kTurkey = 18, kIreland = 20, kBalticStates = 22
};

using Hex = std::pair<int, int>;  // column, row
using Grid = std::array<std::array<int, kWidth>, kHeight>;
using Faults = std::vector<std::string>;

// The name is read as one word, so it cannot hold a space, and layout_faults keeps it to 12
// characters because the writer pads it to a column of that width.
struct TerrainRow {
    std::string name;
    int move_cost = 0;
    int defence = 0;
};

// The grids are indexed row first, terrain[y][x], the reverse of the (x, y) order used by Hex and
// by the functions' arguments. They start as zeros, and a zero is a valid entry (a city, held by
// Russia), so a section that was not found is told apart by its line in read_faults.
struct HexMapSections {
    std::vector<TerrainRow> terrain_table;
    std::vector<std::array<int, 5>> rivers;  // x, y, north-east, east, south-east
    std::vector<Hex> axis_forts;
    std::vector<Hex> russ_forts;
    Grid terrain{}, owner{}, controller{}, weather_zone{}, fort{};
    Faults read_faults;

    int t(int x, int y) const { return terrain[y][x]; }
    bool is_sea(int x, int y) const { return terrain[y][x] == kSea; }
    // Inland water is neither sea nor land: both tests are false for it. "Not sea" and "land" are
    // therefore not interchangeable; landmass walks over the first, while coasts, rivers and forts
    // ask for the second.
    bool is_land(int x, int y) const { return terrain[y][x] != kSea && terrain[y][x] != kWater; }
};

std::string hex_text(int x, int y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// ---------------------------------------------------------------- geometry

bool is_odd(int y) { return y % 2 != 0; }

// Odd rows are set half a hex to the right and are one hex shorter, so (50,4) is on the map and
// (50,5) is not, although the grids have a cell for both.
bool on_map(int x, int y) {
    return x >= 0 && x <= 50 && y >= 0 && y <= 45 && !(x == 50 && is_odd(y));
}

// Directions run clockwise from north-east (0) to north-west (5), and d and d + 3 are opposite.
// The half-hex shift makes the column depend on the row: north-east of (5,4) is (5,3), but
// north-east of (5,3) is (6,2). The result may lie off the map, so test on_map before using it as
// a grid index.
Hex neighbour(int d, int x, int y) {
    const bool odd = is_odd(y);
    switch (d) {
    case 0: return odd ? Hex{x + 1, y - 1} : Hex{x, y - 1};
    case 1: return {x + 1, y};
    case 2: return odd ? Hex{x + 1, y + 1} : Hex{x, y + 1};
    case 3: return odd ? Hex{x, y + 1} : Hex{x - 1, y + 1};
    case 4: return {x - 1, y};
    case 5: return odd ? Hex{x, y - 1} : Hex{x - 1, y - 1};
    default: return {x, y};
    }
}

// Off-map neighbours are dropped and the rest keep their direction order, on which
// adjacent_sea_zone depends. The corner (0,0) yields just (1,0) and (0,1).
std::vector<Hex> neighbours(int x, int y) {
    std::vector<Hex> out;
    for (int d = 0; d < 6; ++d) {
        const Hex n = neighbour(d, x, y);
        if (on_map(n.first, n.second)) out.push_back(n);
    }
    return out;
}

// Goes row by row over the 2323 hexes of the map: 23 even rows of 51 and 23 odd rows of 50. The
// spare cell at the end of an odd row is never passed to fn, so a check on that cell needs its own
// loop.
void for_each_hex(const std::function<void(int, int)>& fn) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (on_map(x, y)) fn(x, y);
}

// 23 gives 0 and 29 gives 6; a nation number or kNoNation gives kNoZone, so an owner that is no
// sea code can be passed in without a test beforehand.
int sea_code_to_zone(int v) { return v >= kSeaCode0 && v <= kSeaCode0 + 6 ? v - kSeaCode0 : kNoZone; }

// A shore on inland water does not count: a land hex that touches a lake but no open sea is not
// coastal.
bool is_coastal_land(const HexMapSections& m, int x, int y) {
    if (!m.is_land(x, y)) return false;
    for (auto [nx, ny] : neighbours(x, y))
        if (m.is_sea(nx, ny)) return true;
    return false;
}

// Sea zone of the first open-sea neighbour in direction order 0..5.
int adjacent_sea_zone(const HexMapSections& m, int x, int y) {
    // The order matters where a hex touches two zones. Kiel at (15,12) touches zones 0 and 1, and
    // its answer is 0 only because (15,11), its north-east neighbour, is the first sea hex met.
    for (auto [nx, ny] : neighbours(x, y))
        if (m.is_sea(nx, ny)) return sea_code_to_zone(m.owner[ny][nx]);
    return kNoZone;
}

// Hexes reachable from start over hexes that are not open sea (inland water
// joins: supply traces cross it); `keep` may bound the search.
std::set<Hex> landmass(const HexMapSections& m, Hex start,
                       const std::function<bool(int, int)>& keep = nullptr) {
    std::set<Hex> seen;
    // A start on open sea gives an empty set, which callers use as a sign: landmass_faults reports
    // such an island as sea.
    if (m.is_sea(start.first, start.second)) return seen;
    std::vector<Hex> todo{start};
    seen.insert(start);
    while (!todo.empty()) {
        const Hex h = todo.back();
        todo.pop_back();
        for (auto n : neighbours(h.first, h.second)) {
            if (seen.count(n) || m.is_sea(n.first, n.second)) continue;
            // An empty keep means no bound, hence the test before the call. The start hex itself
            // is not put to keep.
            if (keep && !keep(n.first, n.second)) continue;
            // A hex is marked when it is pushed, not when it is taken off, so it enters the list
            // once however many neighbours lead to it, and the search ends.
            seen.insert(n);
            todo.push_back(n);
        }
    }
    return seen;
}

// The counterpart of landmass for open sea, with two differences to mind. The start is taken in
// without any test, so the caller must know that it is sea, and keep is called unconditionally, so
// an empty function would throw.
std::set<Hex> sea_area(const HexMapSections& m, Hex start, const std::function<bool(int, int)>& keep) {
    std::set<Hex> seen{start};
    std::vector<Hex> todo{start};
    while (!todo.empty()) {
        const Hex h = todo.back();
        todo.pop_back();
        for (auto n : neighbours(h.first, h.second)) {
            if (seen.count(n) || !m.is_sea(n.first, n.second) || !keep(n.first, n.second)) continue;
            seen.insert(n);
            todo.push_back(n);
        }
    }
    return seen;
}

// ------------------------------------------------------------ the reader

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        if (c == '\n') {
            // Just the CR directly before the LF is dropped. Line lengths measured on the result
            // therefore leave out the line end.
            if (!cur.empty() && cur.back() == '\r') cur.pop_back();
            // Blank lines are kept, so an index into the result plus one is the line number in the
            // file.
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // A last line without a line end still counts, but nothing is added when the text ends in LF.
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

// The whole line must equal the key, so TERRAIN is not found inside HEXTERRAIN, and a trailing
// blank would hide a keyword. The result is the index of the line after the keyword, where the
// section's data begin; it can equal lines.size() when the keyword is the last line.
int find_keyword(const std::vector<std::string>& lines, const std::string& key) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == key) return static_cast<int>(i) + 1;
    return -1;
}

// Fields are three characters wide with no separator, so column 17 is read from characters 51 to
// 53 and " 30" gives 30. A line too short for the column gives 0, the same as a written zero; the
// grid test on row length tells the two apart.
int field_at(const std::string& line, int x) {
    const size_t at = static_cast<size_t>(3 * x);
    if (at >= line.size()) return 0;
    return static_cast<int>(std::strtol(line.substr(at, 3).c_str(), nullptr, 10));
}

// Never stops at a fault: it notes it in read_faults and reads on, so one run can report several.
// Each section is looked up by its own keyword, so their order in the text does not matter here;
// the round-trip test is what fixes the order.
HexMapSections read_sections(const std::string& text) {
    HexMapSections m;
    const auto lines = split_lines(text);
    auto find = [&](const std::string& key) {
        const int at = find_keyword(lines, key);
        if (at < 0) m.read_faults.push_back(key + " not found");
        return at;
    };
    if (int i = find("TERRAIN"); i >= 0) {
        // The limit on rows ends the loop even without an end keyword. A twelfth row would be left
        // unread here, but then the written text differs from the file at that point, and the
        // round-trip test fails.
        for (; i < static_cast<int>(lines.size()) && lines[i] != "ENDTERRAIN" && m.terrain_table.size() < 11; ++i) {
            std::istringstream in(lines[i]);
            TerrainRow row;
            if (!(in >> row.name >> row.move_cost >> row.defence))
                m.read_faults.push_back("bad terrain row: " + lines[i]);
            // A row that could not be read is still added, so that the rows after it keep their
            // places, which are their terrain codes.
            m.terrain_table.push_back(row);
        }
    }
    if (int i = find("RIVER"); i >= 0) {
        for (; i < static_cast<int>(lines.size()) && lines[i] != "ENDRIVER" && m.rivers.size() < 200; ++i) {
            std::array<int, 5> r{};
            if (std::sscanf(lines[i].c_str(), "%i %i %i %i %i", &r[0], &r[1], &r[2], &r[3], &r[4]) != 5)
                m.read_faults.push_back("bad river line: " + lines[i]);
            // The three side flags become 0 or 1. Any other nonzero value in the file is accepted
            // as a river, but would be written back as 1 and so fail the round-trip test.
            for (int k = 2; k < 5; ++k) r[k] = r[k] != 0;
            m.rivers.push_back(r);
        }
    }
    // Both fort lists close with the same word, ENDFORTS. That works because each search starts
    // behind its own keyword and stops at the first ENDFORTS after it.
    for (auto [key, list] : {std::pair{"AXISFORTS", &m.axis_forts}, std::pair{"RUSSFORTS", &m.russ_forts}}) {
        if (int i = find(key); i >= 0) {
            for (; i < static_cast<int>(lines.size()) && lines[i] != "ENDFORTS" && list->size() < 30; ++i) {
                int x = 0, y = 0;
                if (std::sscanf(lines[i].c_str(), "%i %i", &x, &y) != 2)
                    m.read_faults.push_back(std::string("bad fort site in ") + key);
                list->push_back({x, y});
            }
        }
    }
    // clang-format off
    const std::pair<const char*, Grid*> grids[] = {{"HEXTERRAIN", &m.terrain}, {"HEXOWNER", &m.owner},
                                                   {"HEXOCC", &m.controller}, {"HEXWZONE", &m.weather_zone},
                                                   {"HEXFORTS", &m.fort}};
    // clang-format on
    for (auto [key, grid] : grids) {
        // Grid sections have no end keyword: exactly 46 lines after the keyword are taken,
        // whatever they hold. Lines past the end of the text are read as empty and give rows of
        // zeros.
        const int i = find(key);
        if (i < 0) continue;
        for (int y = 0; y < kHeight; ++y) {
            const std::string row = i + y < static_cast<int>(lines.size()) ? lines[i + y] : "";
            for (int x = 0; x < kWidth; ++x) (*grid)[y][x] = field_at(row, x);
        }
    }
    return m;
}

// The nine sections as the game's writer lays them out (LF line ends).
std::string write_sections(const HexMapSections& m) {
    std::string out;
    char buf[64];
    auto line = [&](const std::string& s) { out += s + "\n"; };
    line("TERRAIN");
    for (const auto& r : m.terrain_table) {
        std::snprintf(buf, sizeof buf, "%12s %3i %3i ", r.name.c_str(), r.move_cost, r.defence);
        line(buf);
    }
    line("ENDTERRAIN");
    line("");
    line("RIVER");
    for (const auto& r : m.rivers) {
        std::snprintf(buf, sizeof buf, "%2i %2i %1i %1i %1i ", r[0], r[1], r[2], r[3], r[4]);
        line(buf);
    }
    line("ENDRIVER");
    line("");
    for (auto [key, list] : {std::pair{"AXISFORTS", &m.axis_forts}, std::pair{"RUSSFORTS", &m.russ_forts}}) {
        line(key);
        for (auto [x, y] : *list) {
            std::snprintf(buf, sizeof buf, "%2i %2i ", x, y);
            line(buf);
        }
        line("ENDFORTS");
        line("");
    }
    // clang-format off
    const std::pair<const char*, const Grid*> grids[] = {{"HEXTERRAIN", &m.terrain}, {"HEXOWNER", &m.owner},
                                                         {"HEXOCC", &m.controller}, {"HEXWZONE", &m.weather_zone},
                                                         {"HEXFORTS", &m.fort}};
    // clang-format on
    for (auto [key, grid] : grids) {
        line(key);
        for (int y = 0; y < kHeight; ++y) {
            std::string row;
            for (int x = 0; x < kWidth; ++x) {
                // Three characters for each of 51 columns make the 153 the grid test expects. The
                // spare column 50 of the odd rows is written like the others.
                std::snprintf(buf, sizeof buf, "%3i", (*grid)[y][x]);
                row += buf;
            }
            line(row);
        }
    }
    return out;
}

// Binary mode keeps the CR LF line ends, which the frame test examines. A file that cannot be
// opened gives an empty string, and that test reports it as missing.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string& scenario_text() {
    static const std::string text = read_file(std::string(VARNHOLT_SOURCE_DIR) + "/data/Poland.sce");
    return text;
}

// The text and the map are each read once, on first use, and shared by the tests as constants. A
// test that wants to alter the map has to take a copy.
const HexMapSections& scenario_map() {
    static const HexMapSections m = read_sections(scenario_text());
    return m;
}

// ------------------------------------------------------ the fixed places

struct Port {
    // The zones are the accepted answers of adjacent_sea_zone, that is, of the first sea
    // neighbour, and not a list of all the zones the port touches.
    int id;
    const char* name;
    Hex hex;
    std::set<int> zones;
    int owner;
};

const std::vector<Port>& ports() {
    // clang-format off
    static const std::vector<Port> list = {
        {7, "Lenningrad Port", {33, 4}, {0}, kRussia},   {8, "Riga Port", {27, 8}, {0}, kBalticStates},
        {9, "Konigsburg Port", {24, 10}, {0}, kGermany}, {10, "Kiel Port", {15, 12}, {0}, kGermany},
        {11, "Liverpool Port", {6, 12}, {2}, kBritain},  {12, "ScapaFlow Port", {5, 5}, {1, 2}, kBritain},
        {13, "London Port", {8, 15}, {1}, kBritain},     {14, "Brest Port", {4, 19}, {2, 3}, kFrance},
        {15, "Bordeaux Port", {7, 24}, {3}, kFrance},    {16, "Port Gibraltar", {3, 37}, {3, 4}, kBritain},
        {17, "Marselle Port", {12, 26}, {4}, kFrance},   {18, "Palermo Port", {17, 35}, {4, 5}, kItaly},
        {19, "Triesta Port", {19, 24}, {5}, kItaly},     {20, "Istanbul Port", {30, 30}, {5, 6}, kTurkey},
        {21, "Sevestapol Port", {36, 25}, {6}, kRussia}, {22, "Rostove Port", {41, 22}, {6}, kRussia},
        {23, "Alexandria Port", {32, 44}, {5}, kBritain}, {24, "Tobruk Port", {26, 44}, {5}, kItaly},
        {25, "Tripoli Port", {17, 42}, {4, 5}, kItaly},  {26, "Malta Port", {18, 38}, {4, 5}, kBritain},
        {27, "Tunis Port", {14, 38}, {4}, kFrance},
    };
    // clang-format on
    return list;
}

// The owner is compared with the owner grid alone; the controller is covered by value_faults,
// which demands that the two agree on land.
struct NamedHex {
    Hex hex;
    int owner;
    const char* what;
};

const std::vector<NamedHex>& named_hexes() {
    // clang-format off
    static const std::vector<NamedHex> list = {
        {{39, 9}, kRussia, "Moscow"},        {{19, 14}, kGermany, "Berlin"},    {{8, 15}, kBritain, "London"},
        {{17, 29}, kItaly, "Rome"},          {{10, 20}, kFrance, "Paris"},      {{33, 3}, kRussia, "Leningrad"},
        {{36, 25}, kRussia, "Sevastopol"},   {{49, 31}, kRussia, "Baku"},       {{43, 9}, kRussia, "Gorki"},
        {{45, 15}, kRussia, "Saratov"},      {{44, 19}, kRussia, "Stalingrad"}, {{30, 11}, kRussia, "Minsk"},
        {{34, 10}, kRussia, "Smolensk"},     {{33, 17}, kRussia, "Kiev"},       {{33, 22}, kRussia, "Odessa"},
        {{45, 29}, kRussia, "Tiflis"},       {{44, 26}, kRussia, "Grozny"},     {{29, 3}, kFinland, "Helsinki"},
        {{17, 4}, kNorway, "Oslo"},          {{15, 5}, kNorway, "Norway's Skagerrak coast"},
        {{23, 4}, kSweden, "Stockholm"},     {{25, 14}, kPoland, "Warsaw"},     {{26, 13}, kPoland, "Bialystok"},
        {{21, 11}, kGermany, "Pomerania"},   {{29, 26}, kRumania, "Bucharest"}, {{4, 39}, kSpain, "Tangier"},
        {{36, 40}, kFrance, "the Levant"},   {{13, 18}, kFrance, "Maginot"},    {{13, 19}, kFrance, "Maginot"},
        {{13, 20}, kFrance, "Maginot"},      {{13, 21}, kFrance, "Maginot"},
    };
    // clang-format on
    return list;
}

// Hexes where a rule looks for a base.
const std::vector<Hex> kBaseHexes = {
    {39, 9},  {19, 14}, {8, 15},  {17, 29}, {33, 3},  {36, 25}, {49, 31}, {43, 9},  {45, 15}, {44, 19},
    {10, 20}, {26, 44}, {32, 44}, {12, 26}, {14, 38}, {36, 40}, {33, 4},  {24, 10}, {15, 12}, {6, 12},
    {17, 35}, {17, 4},  {27, 8},  {30, 11}, {33, 17}, {33, 22}, {34, 10}, {45, 29}, {44, 26}, {5, 5},
    {4, 39},  {29, 3},  {3, 37},  {18, 38}, {17, 42}, {19, 24}, {30, 30}, {41, 22}, {4, 19},  {7, 24},
};

// These are the same eight hexes as the three "Norway to Germany" rectangles below, and they must
// be Norwegian on the map. A change to one list needs the same change in the other.
const std::vector<Hex> kJutland = {{15, 7}, {16, 7}, {15, 8}, {16, 8}, {14, 9}, {15, 9}, {15, 10}, {16, 10}};

// Both corners belong to the rectangle, and owners lists the nations that may hold its land before
// the transfer. The name is more than a label: rectangle_faults picks the partition of Poland by
// names that begin with "Poland". An area with slanting columns is given row by row, as Vichy is:
// columns 9 to 12 in odd rows and 10 to 13 in even ones.
struct Rectangle {
    const char* name;
    int x1, y1, x2, y2;
    std::set<int> owners;
};

const std::vector<Rectangle>& handed_over_rectangles() {
    // clang-format off
    static const std::vector<Rectangle> list = {
        {"Poland to Russia", 29, 9, 29, 10, {kPoland, kRussia}},  {"Poland to Russia", 30, 9, 30, 9, {kPoland, kRussia}},
        {"Poland to Russia", 27, 11, 29, 19, {kPoland, kRussia}}, {"Poland to Germany", 21, 11, 26, 18, {kPoland, kGermany}},
        {"Norway to Germany", 15, 7, 16, 8, {kNorway}},           {"Norway to Germany", 14, 9, 15, 9, {kNorway}},
        {"Norway to Germany", 15, 10, 16, 10, {kNorway}},         {"Vichy", 9, 23, 12, 23, {kFrance}},
        {"Vichy", 10, 24, 13, 24, {kFrance}},                     {"Vichy", 9, 25, 12, 25, {kFrance}},
        {"Vichy", 10, 26, 13, 26, {kFrance}},
    };
    // clang-format on
    return list;
}

// ------------------------------------------------------------- the checks

Faults layout_faults(const HexMapSections& m) {
    // Starts from the reader's own faults, so a missing section or an unreadable row fails here
    // even if the sizes happen to be right.
    Faults f = m.read_faults;
    if (m.terrain_table.size() != 11) f.push_back("terrain table rows: " + std::to_string(m.terrain_table.size()));
    for (const auto& r : m.terrain_table)
        if (r.name.empty() || r.name.size() > 12) f.push_back("terrain name " + r.name);
    // The table must reach past row 8 before rows 7 and 8 are looked at; a shorter one has already
    // been reported above.
    if (m.terrain_table.size() > kSea &&
        (m.terrain_table[kWater].move_cost < 50 || m.terrain_table[kSea].move_cost < 50))
        f.push_back("water can be walked on");
    if (m.rivers.size() > 200) f.push_back("more than 200 river entries");
    return f;
}

Faults value_faults(const HexMapSections& m) {
    Faults f;
    for_each_hex([&](int x, int y) {
        const int t = m.terrain[y][x], o = m.owner[y][x], c = m.controller[y][x];
        const std::string at = hex_text(x, y);
        // The range 0 to 10 matches the 11 rows of the terrain table.
        if (t < 0 || t > 10) f.push_back(at + " terrain " + std::to_string(t));
        if (t == kSea) {
            // On open sea the owner must be a sea code, and the other branch refuses the same
            // codes on land or inland water: 23 is right at sea and a fault ashore.
            if (sea_code_to_zone(o) == kNoZone) f.push_back(at + " open sea without a sea code");
            if (c != kNoNation) f.push_back(at + " open sea with a controller");
        } else {
            if (!((o >= 0 && o <= 22) || o == kNoNation)) f.push_back(at + " owner " + std::to_string(o));
            // Inland water may carry a nation or none as its owner, but no controller. Land must
            // have a nation, with controller and owner equal.
            if (t == kWater && c != kNoNation) f.push_back(at + " inland water with a controller");
            if (t != kWater && c != o) f.push_back(at + " controller differs from owner");
            if (t != kWater && o == kNoNation) f.push_back(at + " land of no nation");
        }
        if (m.weather_zone[y][x] < 0 || m.weather_zone[y][x] > 3) f.push_back(at + " weather zone");
        if (m.fort[y][x] != 0 && m.fort[y][x] != 1) f.push_back(at + " fort value");
        if (m.fort[y][x] && !m.is_land(x, y)) f.push_back(at + " fort on water");
    });
    // sea_zone_faults floods the ocean from (0,0), and sea_area does not test its start, so that
    // search rests on this hex being sea.
    if (!m.is_sea(0, 0) || m.controller[0][0] != kNoNation) f.push_back("(0,0) is not open sea of no nation");
    // column 50 of the odd rows lies off the map: a pass over every column
    // must not count a city, a resource or a fort there
    for (int y = 1; y < kHeight; y += 2)
        if (m.terrain[y][50] == kCity || m.terrain[y][50] == kResource || m.fort[y][50])
            f.push_back("off-map hex " + hex_text(50, y) + " counts");
    return f;
}

Faults port_faults(const HexMapSections& m) {
    Faults f;
    for (const auto& p : ports()) {
        const auto [x, y] = p.hex;
        if (!is_coastal_land(m, x, y)) {
            f.push_back(std::string(p.name) + " is not coastal land");
            // Without a sea neighbour the zone would come out as kNoZone, and the port would be
            // reported a second time for the same cause.
            continue;
        }
        const int z = adjacent_sea_zone(m, x, y);
        if (!p.zones.count(z)) f.push_back(std::string(p.name) + " lies in sea zone " + std::to_string(z));
        if (m.owner[y][x] != p.owner) f.push_back(std::string(p.name) + " owned by " + std::to_string(m.owner[y][x]));
    }
    // the three straits touch the seas on both sides
    const std::pair<Hex, std::set<int>> straits[] = {{{15, 12}, {0, 1}}, {{30, 30}, {5, 6}}, {{3, 37}, {3, 4}}};
    // The port test above sees just the first sea neighbour, so the full set of touched zones is
    // gathered here. With (15,11) filled in, a port whose first sea neighbour is then in zone 1
    // fails above, and zone 0 is missed here unless another neighbour has it.
    for (const auto& [hex, zones] : straits) {
        std::set<int> touched;
        for (auto [nx, ny] : neighbours(hex.first, hex.second))
            if (m.is_sea(nx, ny)) touched.insert(sea_code_to_zone(m.owner[ny][nx]));
        for (int z : zones)
            if (!touched.count(z)) f.push_back("strait " + hex_text(hex.first, hex.second) + " misses zone " + std::to_string(z));
    }
    if (!m.is_land(45, 15)) f.push_back("Saratov is not land");
    return f;
}

Faults named_hex_faults(const HexMapSections& m) {
    Faults f;
    for (const auto& n : named_hexes()) {
        const auto [x, y] = n.hex;
        if (!m.is_land(x, y))
            f.push_back(std::string(n.what) + " is not land");
        else if (m.owner[y][x] != n.owner)
            f.push_back(std::string(n.what) + " owned by " + std::to_string(m.owner[y][x]));
    }
    for (auto [x, y] : kBaseHexes)
        if (!m.is_land(x, y)) f.push_back("base hex " + hex_text(x, y) + " is not land");
    for (auto [x, y] : kJutland)
        if (!m.is_land(x, y) || m.owner[y][x] != kNorway) f.push_back("Jutland hex " + hex_text(x, y));
    return f;
}

Faults rectangle_faults(const HexMapSections& m) {
    Faults f;
    for (const auto& r : handed_over_rectangles())
        for (int y = r.y1; y <= r.y2; ++y)
            for (int x = r.x1; x <= r.x2; ++x) {
                if (m.is_sea(x, y))
                    f.push_back(std::string(r.name) + " holds open sea at " + hex_text(x, y));
                else if (m.t(x, y) != kWater && !r.owners.count(m.owner[y][x]))
                    f.push_back(std::string(r.name) + " holds " + hex_text(x, y) + " of nation " + std::to_string(m.owner[y][x]));
            }
    // Poland passes whole to Russia and Germany by its rectangles
    for_each_hex([&](int x, int y) {
        // Polish land must fall in at least one partition rectangle. A Polish hex at (30,16) is
        // reported: in column 30 the rectangles cover row 9 alone.
        if (!m.is_land(x, y) || m.owner[y][x] != kPoland) return;
        for (const auto& r : handed_over_rectangles())
            if (std::string(r.name).rfind("Poland", 0) == 0 && x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2)
                return;
        f.push_back("Polish hex " + hex_text(x, y) + " outside the partition rectangles");
    });
    return f;
}

// The box has open sides to the west and north, where the map ends. (9,17) is inside; (10,16) and
// (9,18) are outside.
bool in_british_isles(int x, int y) { return x <= 9 && y <= 17; }

Faults british_isles_faults(const HexMapSections& m) {
    Faults f;
    for_each_hex([&](int x, int y) {
        // Inland water stays in the pass, since a lake would join two shores just as land does; it
        // is merely excused from the owner test.
        if (!in_british_isles(x, y) || m.is_sea(x, y)) return;
        if (m.t(x, y) != kWater && m.owner[y][x] != kBritain && m.owner[y][x] != kIreland)
            f.push_back("British Isles box holds " + hex_text(x, y) + " of nation " + std::to_string(m.owner[y][x]));
        // Each bridge is reported once, from its side inside the box. With land at (9,16) and
        // (10,16), the pair is found as the eastern neighbour of (9,16).
        for (auto [nx, ny] : neighbours(x, y))
            if (!in_british_isles(nx, ny) && !m.is_sea(nx, ny))
                f.push_back("land bridge " + hex_text(x, y) + "-" + hex_text(nx, ny));
    });
    // and no part of Great Britain or Ireland hangs out of the box
    for_each_hex([&](int x, int y) {
        // Limited to columns up to 12 and rows up to 20 so that British holdings far away, such as
        // Gibraltar at (3,37) or Malta at (18,38), are not taken for parts of the home islands.
        if (m.is_land(x, y) && (m.owner[y][x] == kBritain || m.owner[y][x] == kIreland) && x <= 12 && y <= 20 &&
            !in_british_isles(x, y))
            f.push_back("British or Irish land outside the box at " + hex_text(x, y));
    });
    return f;
}

Faults north_africa_faults(const HexMapSections& m) {
    Faults f;
    // The bound at column 33 is needed because Africa joins the mainland through the Levant, as
    // landmass_faults demands. Without it the search would run on into Europe and report its hexes
    // as African. If the start were sea, the set would be empty and the four places below would be
    // reported.
    const auto africa = landmass(m, {14, 38}, [](int x, int) { return x <= 33; });
    for (auto [x, y] : africa)
        if (y < 38) f.push_back("North Africa reaches " + hex_text(x, y));
    for (Hex h : {Hex{4, 39}, Hex{17, 42}, Hex{26, 44}, Hex{32, 44}})
        if (!africa.count(h)) f.push_back(hex_text(h.first, h.second) + " is not on the North African coast");
    return f;
}

Faults landmass_faults(const HexMapSections& m) {
    Faults f;
    // Searched from Berlin without a bound, so the mainland takes in Africa and the Caucasus by
    // way of Turkey and the Levant.
    const auto main = landmass(m, {19, 14});
    // clang-format off
    for (Hex h : {Hex{39, 9}, Hex{10, 20}, Hex{17, 29}, Hex{14, 38}, Hex{32, 44}, Hex{30, 30}, Hex{49, 31},
                  Hex{4, 39}, Hex{17, 42}, Hex{36, 40}})
        if (!main.count(h)) f.push_back(hex_text(h.first, h.second) + " is not on the mainland");
    // clang-format on
    const std::pair<Hex, const char*> islands[] = {
        {{8, 15}, "Great Britain"}, {{2, 13}, "Ireland"}, {{18, 38}, "Malta"}, {{17, 35}, "Sicily"}};
    std::vector<std::set<Hex>> seen;
    for (const auto& [hex, name] : islands) {
        // An island that is sea yields an empty set, so it is reported once and the loops below
        // find nothing more to say about it.
        const auto island = landmass(m, hex);
        if (island.empty()) f.push_back(std::string(name) + " is sea");
        for (const auto& h : island)
            if (main.count(h)) {
                f.push_back(std::string(name) + " is joined to the mainland");
                // One shared hex proves the join; going on would repeat the fault for every hex of
                // the mainland.
                break;
            }
        for (const auto& other : seen)
            for (const auto& h : island)
                if (other.count(h)) {
                    f.push_back(std::string(name) + " is joined to another island");
                    break;
                }
        // Added after the comparison, so an island is not compared with itself and each pair is
        // looked at once.
        seen.push_back(island);
    }
    if (landmass(m, {18, 38}).size() != 1) f.push_back("Malta is not a one-hex island");
    return f;
}

Faults sea_zone_faults(const HexMapSections& m) {
    Faults f;
    // the German invasion of Norway looks for a Norwegian coast on zone 0
    // within 8 hexes of (15,5); the Allied one for zone 3 near Gibraltar
    bool skagerrak_coast = false, atlantic_coast = false;
    for_each_hex([&](int x, int y) {
        if (!is_coastal_land(m, x, y)) return;
        const int z = adjacent_sea_zone(m, x, y);
        // The row limit of 6 leaves out Jutland, which is also Norwegian but begins at row 7;
        // otherwise its coast could satisfy the search in place of Norway's. The distance is
        // counted in columns and rows, not in hex steps.
        if (std::abs(x - 15) <= 8 && std::abs(y - 5) <= 8 && y <= 6 && m.owner[y][x] == kNorway && z == 0)
            skagerrak_coast = true;
        if (std::abs(x - 3) <= 8 && std::abs(y - 37) <= 8 && (m.owner[y][x] == kSpain || m.owner[y][x] == kFrance) &&
            z == 3)
            atlantic_coast = true;
    });
    if (!skagerrak_coast) f.push_back("no Norwegian coast on the Skagerrak (zone 0)");
    if (!atlantic_coast) f.push_back("no Atlantic coast (zone 3) near Gibraltar");
    for (int y = 5; y <= 7; ++y)
        for (int x = 13; x <= 17; ++x)
            if (m.is_sea(x, y) && sea_code_to_zone(m.owner[y][x]) != 0)
                f.push_back("Skagerrak hex " + hex_text(x, y) + " is not zone 0");
    // every open sea lies in the ocean's waters; zone 6 is the Black Sea alone
    const auto ocean = sea_area(m, {0, 0}, [](int, int) { return true; });
    // The start is tested here because sea_area would accept it even as land. The search stays in
    // zone 6, so it stops where the water of the next zone begins instead of running out into the
    // ocean.
    const auto black = m.is_sea(37, 27) ? sea_area(m, {37, 27}, [&](int x, int y) {
        return sea_code_to_zone(m.owner[y][x]) == 6;
    })
                                        : std::set<Hex>{};
    if (black.empty()) f.push_back("(37,27) is not Black Sea");
    for_each_hex([&](int x, int y) {
        if (!m.is_sea(x, y)) return;
        const bool in_black = black.count({x, y}) > 0;
        // Black Sea hexes are excused from the connection to the ocean. The Caspian turned into
        // open sea at (49,26) with zone 6 lies in neither set, so it is reported here and again by
        // the zone comparison below.
        if (!in_black && !ocean.count({x, y})) f.push_back("open sea " + hex_text(x, y) + " cut off from the ocean");
        // Works in both directions: it finds a zone 6 hex away from the Black Sea, and also a
        // start hex that is sea but carries another zone.
        if ((sea_code_to_zone(m.owner[y][x]) == 6) != in_black)
            f.push_back("zone 6 and the Black Sea differ at " + hex_text(x, y));
    });
    // Caspian, Ladoga, Onega
    for (Hex h : {Hex{49, 26}, Hex{48, 30}, Hex{50, 34}, Hex{33, 1}, Hex{36, 0}})
        if (m.t(h.first, h.second) != kWater) f.push_back("inland water " + hex_text(h.first, h.second));
    // French hexes of the Mediterranean zone pass to Vichy
    for (Hex h : {Hex{14, 38}, Hex{36, 40}})
        if (m.weather_zone[h.second][h.first] != 3) f.push_back(hex_text(h.first, h.second) + " not in weather zone 3");
    return f;
}

Faults river_and_site_faults(const HexMapSections& m) {
    Faults f;
    std::set<Hex> seen;
    for (const auto& r : m.rivers) {
        const int x = r[0], y = r[1];
        if (!on_map(x, y)) {
            f.push_back("river entry off the map " + hex_text(x, y));
            // The entry must be dropped at this point, since its coordinates would be used as grid
            // indexes further down.
            continue;
        }
        if (!seen.insert({x, y}).second) f.push_back("two river entries for " + hex_text(x, y));
        // An entry holds just the north-east, east and south-east sides; the other three belong to
        // the neighbours' entries, so every side has one place. The east side of (5,4) is flagged
        // at (5,4), its west side at (4,4).
        for (int d = 0; d < 3; ++d) {
            if (!r[2 + d]) continue;
            // The neighbour is tested against the map before the grid is read, as direction 0 from
            // row 0 leads to row -1.
            const auto [nx, ny] = neighbour(d, x, y);
            if (!on_map(nx, ny) || !m.is_land(x, y) || !m.is_land(nx, ny))
                f.push_back("river side " + hex_text(x, y) + "/" + std::to_string(d) + " not between two land hexes");
        }
    }
    for (const auto* list : {&m.axis_forts, &m.russ_forts})
        for (auto [x, y] : *list)
            if (!on_map(x, y) || !m.is_land(x, y)) f.push_back("fort site " + hex_text(x, y) + " is not land");
    return f;
}

// One fault per line, and an empty string for none. Tests compare with "" instead of a count, so a
// failure prints the complete list.
std::string joined(const Faults& f) {
    std::string s;
    for (const auto& line : f) s += line + "\n";
    return s;
}

// ------------------------------------------------------------------ tests

TEST(ScenarioMap, FileHasTheSectionFrame) {
    const std::string& text = scenario_text();
    ASSERT_FALSE(text.empty()) << "data/Poland.sce is missing";
    size_t start = 0;
    int line_number = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "the last line has no line end";
        ++line_number;
        // The first half of the condition matters for an empty line: the character before its LF
        // would belong to the line before, or to nothing at the start of the text.
        ASSERT_TRUE(end > start && text[end - 1] == '\r') << "line " << line_number << " does not end in CR LF";
        // Counts neither CR nor LF: "AB\r\n" at 0 has its LF at 3, and 3 - 1 - 0 gives 2.
        const size_t length = end - 1 - start;
        EXPECT_LE(length, 159u) << "line " << line_number;
        start = end + 1;
    }
    EXPECT_EQ(joined(layout_faults(scenario_map())), "");
}

TEST(ScenarioMap, GridRowsAreFullAndOtherLinesShort) {
    const auto lines = split_lines(scenario_text());
    std::set<size_t> grid_rows;
    for (const char* key : {"HEXTERRAIN", "HEXOWNER", "HEXOCC", "HEXWZONE", "HEXFORTS"}) {
        const int at = find_keyword(lines, key);
        ASSERT_GE(at, 0) << key;
        for (int y = 0; y < kHeight; ++y) {
            // Stops the test before a row beyond the end of the text is indexed.
            ASSERT_LT(static_cast<size_t>(at + y), lines.size());
            EXPECT_EQ(lines[at + y].size(), 153u) << key << " row " << y;
            grid_rows.insert(static_cast<size_t>(at + y));
        }
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!grid_rows.count(i)) {
            EXPECT_LE(lines[i].size(), 119u) << "line " << i + 1;
        }
    }
}

TEST(ScenarioMap, WritingTheReadSectionsGivesBackTheSameText) {
    const std::string& text = scenario_text();
    // The line break in front keeps the search from matching the end of HEXTERRAIN; begin + 2
    // later steps over it to the T.
    const size_t begin = text.find("\r\nTERRAIN\r\n");
    ASSERT_NE(begin, std::string::npos);
    std::string written = write_sections(scenario_map());
    std::string crlf;
    for (char c : written) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    // The comparison runs from TERRAIN to the end of the last grid and ignores what follows. It so
    // demands that the nine sections stand together in the writer's order, with nothing between
    // them.
    EXPECT_EQ(text.substr(begin + 2, crlf.size()), crlf);
}

// Each rule of the fixed geography, on the shipped map.
struct GeographyRule {
    // Also becomes part of the test's name through the generator at the instantiation, so
    // googletest requires it to be unique and made of letters, digits and underscores.
    const char* name;
    Faults (*check)(const HexMapSections&);
    // Lets googletest print the rule's name for a parameter in place of its raw bytes.
    friend void PrintTo(const GeographyRule& r, std::ostream* out) { *out << r.name; }
};

class ShippedMap : public ::testing::TestWithParam<GeographyRule> {};

TEST_P(ShippedMap, Honours) {
    EXPECT_EQ(joined(GetParam().check(scenario_map())), "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Geography, ShippedMap,
    ::testing::Values(GeographyRule{"HexValuesAreInRangeAndSeaHexesCarryTheirZone", value_faults},
                      GeographyRule{"PortsAreCoastalLandOnTheirSeaZone", port_faults},
                      GeographyRule{"CapitalsAndNamedHexesAreLandOfTheirNation", named_hex_faults},
                      GeographyRule{"HandedOverRectanglesHoldNoOpenSea", rectangle_faults},
                      GeographyRule{"BritishIslesHaveNoLandBridge", british_isles_faults},
                      GeographyRule{"NorthAfricaLiesAtRow38AndBelow", north_africa_faults},
                      GeographyRule{"LandmassesJoinWhereTheRulesExpect", landmass_faults},
                      GeographyRule{"SeaZonesServeTheInvasionSearches", sea_zone_faults},
                      GeographyRule{"RiversAndFortSitesLieOnLand", river_and_site_faults}),
    [](const ::testing::TestParamInfo<GeographyRule>& info) { return std::string(info.param.name); });
// clang-format on

// The checks themselves: a map broken in one place fails exactly there.
struct Breakage {
    const char* what;
    // A std::function and not a plain pointer, because most of the edits capture the helpers
    // set_land and set_sea.
    std::function<void(HexMapSections&)> apply;
    Faults (*check)(const HexMapSections&);
};

TEST(ScenarioMap, ChecksFindABrokenMap) {
    auto set_land = [](HexMapSections& m, int x, int y, int nation) {
        // Terrain 1 is plain land to these checks: neither water nor sea, and no city or resource.
        // Owner and controller are set together, as value_faults wants them on land.
        m.terrain[y][x] = 1;
        m.owner[y][x] = m.controller[y][x] = nation;
    };
    auto set_sea = [](HexMapSections& m, int x, int y, int zone) {
        m.terrain[y][x] = kSea;
        m.owner[y][x] = kSeaCode0 + zone;
        m.controller[y][x] = kNoNation;
    };
    // clang-format off
    const std::vector<Breakage> cases = {
        {"Calais in the British Isles box", [&](HexMapSections& m) { set_land(m, 9, 17, kFrance); }, british_isles_faults},
        {"Kent joined to Calais", [&](HexMapSections& m) { set_land(m, 9, 16, kBritain); set_land(m, 10, 16, kFrance); },
         british_isles_faults},
        {"Kiel's Baltic side filled in", [&](HexMapSections& m) { set_land(m, 15, 11, kGermany); }, port_faults},
        {"a bay inside the Vichy rectangle", [&](HexMapSections& m) { set_sea(m, 11, 25, 4); }, rectangle_faults},
        {"the Algerian coast at row 37", [&](HexMapSections& m) { set_land(m, 12, 37, kFrance); }, north_africa_faults},
        {"open sea of no zone", [](HexMapSections& m) { m.owner[20][3] = kFrance; }, value_faults},
        {"the Caspian as open sea", [&](HexMapSections& m) { set_sea(m, 49, 26, 6); }, sea_zone_faults},
        {"the Skagerrak in the North Sea", [&](HexMapSections& m) { set_sea(m, 15, 6, 1); }, sea_zone_faults},
        {"Sicily joined to Calabria",
         [&](HexMapSections& m) { set_land(m, 20, 33, kItaly); set_land(m, 20, 34, kItaly); }, landmass_faults},
        {"Berlin held by Poland", [](HexMapSections& m) { m.owner[14][19] = m.controller[14][19] = kPoland; },
         named_hex_faults},
        {"a river along the coast", [](HexMapSections& m) { m.rivers.push_back({0, 0, 1, 0, 0}); }, river_and_site_faults},
        {"a Polish hex left out of the partition", [&](HexMapSections& m) { set_land(m, 30, 16, kPoland); },
         rectangle_faults},
        {"a resource off the map", [](HexMapSections& m) { m.terrain[5][50] = kResource; }, value_faults},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A fresh copy for each case, so that edits do not add up and the shared map stays as it
        // was read.
        HexMapSections broken = scenario_map();
        // The check has to pass before the edit; otherwise a fault found afterwards would not show
        // that the edit caused it.
        ASSERT_EQ(joined(c.check(broken)), "") << c.what << ": the shipped map already fails";
        c.apply(broken);
        EXPECT_NE(joined(c.check(broken)), "") << c.what << " was not found";
    }
}

}  // namespace
