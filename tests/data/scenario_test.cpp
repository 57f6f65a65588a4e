// The shipped scenario data/Poland.sce: every section present and in the
// layout its writer produces, every value in the range its field carries, and
// the start of 1939 consistent with the map and with the ids the rules take
// by number. The file is read with a small parser of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/data/tool_layouts.h"

namespace {

using data_test::tool_line;

// The attribute lets the compiler check each call's arguments against its format text. It stands
// on a separate declaration because GCC rejects such an attribute on a function definition.
// Argument 1 is the format and the values begin at argument 2.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
    // The result is cut at 511 characters plus the closing zero, far above the 159 characters
    // allowed for the longest scenario line. A cut text would show up as a failed comparison and
    // not as a write past the buffer.
    char buf[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    return buf;
}

// Separated integers of a line from a character position on.
std::vector<int> ints_from(const std::string& line, std::size_t from = 0) {
    std::vector<int> out;
    // substr throws when it starts past the end of the line, so a line shorter than from gives an
    // empty stream and an empty result. Reading stops at the first word that is no number: "12 5 x
    // 7" gives 12 and 5.
    std::istringstream in(from < line.size() ? line.substr(from) : std::string());
    int v = 0;
    while (in >> v) out.push_back(v);
    return out;
}

// Width-limited integers: leading blanks skipped, then at most w characters.
std::vector<int> ints_by_width(const std::string& line, const std::vector<int>& widths) {
    // Unlike ints_from this splits numbers that touch: "100100" with widths 3 and 3 gives 100 and
    // 100. Blanks do not count towards a width: " 1 0 1" with widths 2, 2, 2 gives 1, 0, 1. The
    // result is shorter than widths when a field holds no number, since nothing after it could be
    // placed.
    std::vector<int> out;
    std::size_t pos = 0;
    for (int w : widths) {
        while (pos < line.size() && line[pos] == ' ') ++pos;
        // Base detection as formatted scanning does it ("09" reads as 0 and stops at the 9).
        std::string digits = line.substr(pos, static_cast<std::size_t>(w));
        char* end = nullptr;
        long v = std::strtol(digits.c_str(), &end, 0);
        if (end == digits.c_str()) break;
        out.push_back(static_cast<int>(v));
        // The position moves by the characters the number used and not by the full width. A number
        // shorter than its field leaves its trailing blanks to the skipping loop of the next
        // field. The position cannot pass the end of the line, so substr stays legal and an
        // exhausted line ends the loop at the break.
        pos += static_cast<std::size_t>(end - digits.c_str());
    }
    return out;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Only blanks are removed, and a name of blanks alone becomes empty. The argument is a copy, so
// the caller's text stays as it was.
std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Columns run 0..50 and rows 0..45. The grid arrays and the 46 lines read per map section take
// their size from these two numbers.
constexpr int kWidth = 51;
constexpr int kHeight = 46;
constexpr int kNoNation = 30;

// Odd rows are one hex shorter: (50, 2) is on the map and (50, 1) is not. The grids still hold a
// cell for the missing hex, so a test that walks all columns has to ask here first.
bool on_map(int x, int y) { return x >= 0 && x <= 50 && y >= 0 && y <= 45 && !(x == 50 && y % 2 == 1); }

// Directions go clockwise from the upper right: 0 upper right, 1 right, 2 lower right, 3 lower
// left, 4 left, anything else upper left. Odd rows lie half a hex to the right, so a diagonal step
// changes x or not by the row it starts from. Direction 0 leads from (10, 5) to (11, 4), but from
// (10, 4) to (10, 3). The result may lie off the map, which the caller must check.
std::pair<int, int> neighbour(int d, int x, int y) {
    bool odd = y % 2 == 1;
    switch (d) {
    case 0: return odd ? std::make_pair(x + 1, y - 1) : std::make_pair(x, y - 1);
    case 1: return {x + 1, y};
    case 2: return odd ? std::make_pair(x + 1, y + 1) : std::make_pair(x, y + 1);
    case 3: return odd ? std::make_pair(x, y + 1) : std::make_pair(x - 1, y + 1);
    case 4: return {x - 1, y};
    default: return odd ? std::make_pair(x, y - 1) : std::make_pair(x - 1, y - 1);
    }
}

// Hexes of the ports (location ids 7..27) and of Saratov (29).
const std::map<int, std::pair<int, int>> kPorts = {
    {7, {33, 4}},   {8, {27, 8}},   {9, {24, 10}},  {10, {15, 12}}, {11, {6, 12}},  {12, {5, 5}},
    {13, {8, 15}},  {14, {4, 19}},  {15, {7, 24}},  {16, {3, 37}},  {17, {12, 26}}, {18, {17, 35}},
    {19, {19, 24}}, {20, {30, 30}}, {21, {36, 25}}, {22, {41, 22}}, {23, {32, 44}}, {24, {26, 44}},
    {25, {17, 42}}, {26, {18, 38}}, {27, {14, 38}}, {29, {45, 15}}};

// These texts are compared with whole lines, so a trailing blank in the file would already make a
// keyword unknown. The list is also used to notice a list section that runs into the next one.
const std::vector<std::string> kKeywords = {
    "OPTIONS",      "HANDICAP",     "BALANCE",    "GAMESETTINGS", "DEBUG",        "NATIONS",     "TERRAIN",
    "RIVER",        "AXISFORTS",    "RUSSFORTS",  "HEXTERRAIN",   "HEXOWNER",     "HEXOCC",      "HEXWZONE",
    "HEXFORTS",     "BASES",        "GDATA",      "ADATA",        "ORDATA",       "NAVYSEARCH",  "PRODUCTION",
    "ACIRCLE",      "ARCTIC",       "TEMPERATE",  "MED",          "IMPULSE",      "INITIATIVE",  "UNITS",
    "PANZERBATTLE", "ATBARRIER",    "COMBATDATA", "STRIKEDATA",   "AMORALEDATA",  "SMORALEDATA", "SUPPLY",
    "TECHS",        "EFFECTS",      "SKILLS",     "RESEARCH",     "RESEARCHMISC", "EVENTS",      "BOMBER",
    "POLITICS",     "MOREPOLITICS", "RUSSIA_PREP"};
// The order fixes the first index of Scenario::grid: 0 terrain, 1 owner, 2 controller, 3 weather
// zone, 4 forts. The accessors use these numbers directly, so a reordering here would silently
// swap the maps.
const std::vector<std::string> kGrids = {"HEXTERRAIN", "HEXOWNER", "HEXOCC", "HEXWZONE", "HEXFORTS"};

// One record is 14 words separated by blanks. Both names have to be single words, because a blank
// inside a name would push every number after it into the wrong field.
struct Nation {
    std::string adjective, name;
    int id, alliance, colour, purse, upgrade_level, upgrade_cost, break_value, politic_value, attitude, balkan,
        counter_index, text_index;
};

// The record does not say who owns the base. The tests take the owner from the HEXOWNER grid at x,
// y, so moving a base can change its nation.
struct Base {
    std::string name;
    int x, y, supply, port, critical, bmod, value, state, partition, priority, enemies;
};

// Several fields change meaning with the unit. For ships x is a location id, y a fleet role,
// supply the damage and eff a movement mark; for other units x and y are a hex. A recruitable unit
// keeps a country id in x. The value full is in tenths, so 85 counts as 8 strength points.
struct Unit {
    std::string name;
    int id, type, nation, full, strength, ap_max, aps, eff, morale, cost, build, status, x, y, supply, used, order,
        countdown;
};

// The name keeps its trailing blanks as read from the first 15 characters. A prerequisite of 0
// means none. For category 9 the effect field holds a skill kind and not the id of an effect
// record.
struct Tech {
    std::string name;
    int id, category, owner, prereq1, prereq2, researched, effect;
};

// These are the status numbers stored in the file, so they cannot be renumbered freely. A
// buildable unit with x above 0 is already placed, while one with x equal to 0 waits to be bought.
enum { kOnMap = 0, kBuildable = 1, kInProduction = 2, kRecruitable = 11, kNoLoc = 12 };
enum { kArmy = 3, kHarbor = 4, kPlane = 8, kEscort = 9, kTransport = 10, kCarrier = 11, kSub = 12 };

// The check relies on the ship types being the unbroken range 9..12. A new type number inside that
// range would be treated as a ship by every test that splits fleets from land and air units.
bool is_naval(int type) { return type >= kEscort && type <= kSub; }

// The scenario as read once for all the tests.
struct Scenario {
    // The raw bytes keep their line ends, which the CR LF test and the write-back tests need. The
    // entries of lines have lost theirs.
    std::string raw;
    std::vector<std::string> lines;
    bool loaded = false;
    // Keyed by id, so a second record with the same id replaces the first. The nations test
    // therefore walks the section's own lines to find duplicates.
    std::map<int, Nation> nations;
    std::vector<Base> bases;
    std::vector<Unit> units;
    std::vector<Tech> techs;
    std::vector<std::vector<int>> effects, events, skills;
    // Indexed by grid, then row, then column, so y comes before x. A cell beyond the end of its
    // row is stored as -1, which is how an incomplete row is recognised.
    int grid[5][kHeight][kWidth] = {};

    // The whole line must match, so "RESEARCH" does not stop at "RESEARCHMISC". The first match is
    // returned as an index from 0, and -1 when there is none.
    int find(const std::string& keyword) const {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == keyword) return static_cast<int>(i);
        return -1;
    }
    // The n lines after a keyword (fewer at the end of the file).
    std::vector<std::string> block(const std::string& keyword, int n) const {
        std::vector<std::string> out;
        int k = find(keyword);
        for (int i = k + 1; k >= 0 && i <= k + n && i < static_cast<int>(lines.size()); ++i) out.push_back(lines[i]);
        return out;
    }
    // The records of a list section up to its closing line.
    std::vector<std::string> list(const std::string& keyword, const std::string& closing) const {
        std::vector<std::string> out;
        int k = find(keyword);
        // Without its closing line the list runs on to the end of the file. The keyword test
        // checks separately that each list is closed before another keyword comes.
        for (int i = k + 1; k >= 0 && i < static_cast<int>(lines.size()) && lines[i] != closing; ++i)
            out.push_back(lines[i]);
        return out;
    }
    // This and the next three accessors do no range check. Coordinates taken from a record must
    // pass on_map before they are used here.
    int terrain(int x, int y) const { return grid[0][y][x]; }
    int owner(int x, int y) const { return grid[1][y][x]; }
    int controller(int x, int y) const { return grid[2][y][x]; }
    int zone(int x, int y) const { return grid[3][y][x]; }
    // Codes 7 and 8 are both water, but only 8 counts as open sea in is_sea. A hex of code 7 is
    // thus neither land nor sea. The on_map test comes first because it guards the array access
    // behind it.
    bool is_land(int x, int y) const { return on_map(x, y) && terrain(x, y) != 7 && terrain(x, y) != 8; }
    bool is_sea(int x, int y) const { return on_map(x, y) && terrain(x, y) == 8; }
    // A land hex is coastal when at least one of its six neighbours is open sea. Neighbours off
    // the map do not count, nor does water of code 7, so a town with nothing but code 7 beside it
    // is inland.
    bool is_coastal(int x, int y) const {
        if (!is_land(x, y)) return false;
        for (int d = 0; d < 6; ++d) {
            auto [nx, ny] = neighbour(d, x, y);
            if (is_sea(nx, ny)) return true;
        }
        return false;
    }
    // An owner number that belongs to no nation gives 2, the neutral code. Tests can pass a value
    // straight from the owner grid without a lookup that throws.
    int alliance(int n) const {
        auto it = nations.find(n);
        return it == nations.end() ? 2 : it->second.alliance;
    }
    // The pointer refers into bases and stays valid because the scenario is constant once loaded.
    // Null means no base. With two bases on one hex the first would win, which is why the base
    // test demands distinct hexes.
    const Base* base_at(int x, int y) const {
        for (const auto& b : bases)
            if (b.x == x && b.y == y) return &b;
        return nullptr;
    }
};

// A French hex that passes to Vichy when it is installed: weather zone 3 or
// one of the four rectangles of central France.
bool becomes_vichy(const Scenario& s, int x, int y) {
    // Each rectangle is a strip of four hexes in one of the rows 23 to 26, and the strips shift by
    // a column from row to row. Owner 5 is required in both cases, so a hex of another nation in
    // zone 3 does not pass.
    bool rect = (y == 23 && x >= 9 && x <= 12) || (y == 24 && x >= 10 && x <= 13) || (y == 25 && x >= 9 && x <= 12) ||
                (y == 26 && x >= 10 && x <= 13);
    return s.owner(x, y) == 5 && (s.zone(x, y) == 3 || rect);
}

// Maps an alliance code to a side: 0 and 3 give side 0, 1 and 4 give side 1, and 2, 5 or anything
// else gives 2 for no side. Codes 3 and 4 only lean to a side, which is why at_war leaves them
// out.
int side_of(int code) { return code == 0 || code == 3 ? 0 : code == 1 || code == 4 ? 1 : 2; }
// Equal codes match even for two neutrals. The limit below 2 stops different codes without a side
// from matching: 2 and 5 both map to 2, but they are no partners. Codes 0 and 3 do match.
bool same_side(int a, int b) { return a == b || (side_of(a) < 2 && side_of(a) == side_of(b)); }
bool at_war(int code) { return code == 0 || code == 1; }

Scenario load() {
    Scenario s;
    // Binary mode keeps the CR bytes on platforms that would otherwise convert line ends. If the
    // file cannot be opened, loaded stays false and the fixture fails each test with a clear
    // message.
    std::ifstream in(std::string(VARNHOLT_SOURCE_DIR) + "/data/Poland.sce", std::ios::binary);
    if (!in) return s;
    std::ostringstream text;
    text << in.rdbuf();
    s.raw = text.str();
    std::size_t start = 0;
    while (start < s.raw.size()) {
        std::size_t end = s.raw.find('\n', start);
        // A last line without a line feed is still taken. A file that ends in a line feed gives no
        // extra empty line, because start then equals the size and the loop ends.
        if (end == std::string::npos) end = s.raw.size();
        std::string line = s.raw.substr(start, end - start);
        // Just one CR is removed. A second one stays in the line, where the frame test reports it
        // as stray.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        s.lines.push_back(line);
        start = end + 1;
    }
    s.loaded = true;

    for (const auto& l : s.list("NATIONS", "ENDNATIONS")) {
        std::istringstream in2(l);
        Nation n{};
        in2 >> n.adjective >> n.name >> n.id >> n.alliance >> n.colour >> n.purse >> n.upgrade_level >>
            n.upgrade_cost >> n.break_value >> n.politic_value >> n.attitude >> n.balkan >> n.counter_index >>
            n.text_index;
        s.nations[n.id] = n;
    }
    for (const auto& l : s.list("BASES", "ENDBASES")) {
        std::istringstream in2(l);
        Base b{};
        in2 >> b.name >> b.x >> b.y >> b.supply >> b.port >> b.critical >> b.bmod >> b.value >> b.state >>
            b.partition >> b.priority >> b.enemies;
        s.bases.push_back(b);
    }
    for (const auto& l : s.list("UNITS", "ENDUNITS")) {
        Unit u{};
        u.name = rtrim(l.substr(0, 12));
        auto v = ints_from(l, 12);
        // A short record is filled with -999, a value outside the ranges the tests allow, so a
        // missing number fails a check instead of passing as 0. Numbers beyond the eighteenth are
        // dropped here and show up when the line is rebuilt.
        v.resize(18, -999);
        // The pointers follow the order of the numbers in the file, and position i of the record
        // goes to entry i. The order in this table matters; the order of the members in Unit does
        // not.
        int* f[] = {&u.id,   &u.type,  &u.nation, &u.full, &u.strength, &u.ap_max, &u.aps,  &u.eff,   &u.morale,
                    &u.cost, &u.build, &u.status, &u.x,    &u.y,        &u.supply, &u.used, &u.order, &u.countdown};
        for (int i = 0; i < 18; ++i) *f[i] = v[static_cast<std::size_t>(i)];
        s.units.push_back(u);
    }
    for (const auto& l : s.list("TECHS", "ENDTECHS")) {
        Tech t{};
        t.name = l.substr(0, 15);
        auto v = ints_from(l, 15);
        v.resize(7, -999);
        // The seven numbers after the name in file order. As with the units, missing ones arrive
        // as -999.
        t.id = v[0], t.category = v[1], t.owner = v[2], t.prereq1 = v[3], t.prereq2 = v[4], t.researched = v[5],
        t.effect = v[6];
        s.techs.push_back(t);
    }
    // Effects, events and skills stay plain number lists. The tests address their columns by
    // index, so e[0] is the record's id in effects and events.
    for (const auto& l : s.list("EFFECTS", "ENDEFFECTS")) s.effects.push_back(ints_from(l));
    for (const auto& l : s.list("EVENTS", "ENDEVENTS")) s.events.push_back(ints_from(l));
    for (const auto& l : s.list("SKILLS", "ENDSKILLS")) s.skills.push_back(ints_from(l));
    for (int g = 0; g < 5; ++g) {
        // block returns at most 46 rows, so y cannot leave the array however long the section is.
        auto rows = s.block(kGrids[static_cast<std::size_t>(g)], kHeight);
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Each cell takes three characters: column 10 is read from characters 30 to 32.
                // atoi skips the leading blanks, and the third character may be a blank too.
                std::size_t at = static_cast<std::size_t>(3 * x);
                const std::string& row = rows[static_cast<std::size_t>(y)];
                s.grid[g][y][x] = at < row.size() ? std::atoi(row.substr(at, 3).c_str()) : -1;
            }
    }
    return s;
}

const Scenario& scenario() {
    // The file is read on the first call only, and the result is shared by all tests, including
    // those of the game's readers. It is constant, so no test can change what a later one sees.
    static const Scenario s = load();
    return s;
}

class ScenarioFile : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes the framework skip the test body. The bodies can thus rely on
    // a loaded scenario.
    void SetUp() override { ASSERT_TRUE(scenario().loaded) << "data/Poland.sce cannot be read"; }
    const Scenario& s = scenario();
};

// ---------------------------------------------------------------------------
// The frame.

TEST_F(ScenarioFile, EveryLineEndsWithCrLfAndFitsTheReaders) {
    std::size_t bare = 0;
    // A line feed at the very start of the file also counts as bare, and testing i first keeps the
    // look at the previous byte in range.
    for (std::size_t i = 0; i < s.raw.size(); ++i)
        if (s.raw[i] == '\n' && (i == 0 || s.raw[i - 1] != '\r')) ++bare;
    EXPECT_EQ(bare, 0u) << "lines ending in a bare LF";
    ASSERT_FALSE(s.raw.empty());
    EXPECT_EQ(s.raw.back(), '\n');
    // Collects the line indexes of the 46 rows under each map keyword, because these alone may use
    // the longer limit. A row holds 51 cells of 3 characters, 153 in all, which would not fit into
    // 119.
    std::set<int> grid_rows;
    for (const auto& g : kGrids)
        for (int i = s.find(g) + 1; s.find(g) >= 0 && i <= s.find(g) + kHeight; ++i) grid_rows.insert(i);
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
        std::size_t limit = grid_rows.count(static_cast<int>(i)) ? 159 : 119;
        EXPECT_LE(s.lines[i].size(), limit) << "line " << i + 1;
        EXPECT_EQ(s.lines[i].find('\r'), std::string::npos) << "stray CR in line " << i + 1;
        EXPECT_EQ(s.lines[i].find('\t'), std::string::npos) << "tab in line " << i + 1;
    }
}

TEST_F(ScenarioFile, AllFortyFiveKeywordsStandOnceOnTheirOwnLine) {
    ASSERT_EQ(kKeywords.size(), 45u);
    for (const auto& k : kKeywords) {
        int count = 0;
        // The comparison adds 1 for a match and 0 otherwise. A keyword repeated later in the file
        // would be hidden by find, which stops at the first, so all lines are counted.
        for (const auto& l : s.lines) count += l == k;
        EXPECT_EQ(count, 1) << k;
    }
    // Each list section is closed before the next keyword.
    // clang-format off
    const std::vector<std::pair<std::string, std::string>> lists = {
        {"NATIONS", "ENDNATIONS"}, {"BASES", "ENDBASES"},   {"UNITS", "ENDUNITS"},   {"TECHS", "ENDTECHS"},
        {"EFFECTS", "ENDEFFECTS"}, {"SKILLS", "ENDSKILLS"}, {"EVENTS", "ENDEVENTS"}, {"TERRAIN", "ENDTERRAIN"},
        {"RIVER", "ENDRIVER"},     {"AXISFORTS", "ENDFORTS"}, {"RUSSFORTS", "ENDFORTS"}};
    // clang-format on
    std::set<std::string> keywords(kKeywords.begin(), kKeywords.end());
    // The search starts behind each section's own keyword. That lets AXISFORTS and RUSSFORTS share
    // the closing line ENDFORTS: a missing end of the first is noticed when the search meets a
    // keyword, before it could reach the end of the second.
    for (const auto& [key, closing] : lists) {
        int k = s.find(key);
        ASSERT_GE(k, 0) << key;
        bool closed = false;
        for (std::size_t i = static_cast<std::size_t>(k) + 1; i < s.lines.size() && !closed; ++i) {
            ASSERT_EQ(keywords.count(s.lines[i]), 0u) << key << " runs into " << s.lines[i];
            closed = s.lines[i] == closing;
        }
        EXPECT_TRUE(closed) << key;
    }
}

// ---------------------------------------------------------------------------
// Game menu and general data: each line exactly as its writer formats it.

TEST_F(ScenarioFile, GameMenuSectionsHoldTheirFields) {
    auto opt = ints_by_width(s.block("OPTIONS", 1).at(0), {2, 2, 2});
    for (int v : opt) EXPECT_TRUE(v == 0 || v == 1);
    // The pattern of most tests here: values are read leniently, printed with the writer's format
    // and compared with the line. The values 1, 0, 1 must stand as " 1 0 1", so a wrong width, a
    // missing pad or an extra trailing blank fails even when the numbers are right.
    EXPECT_EQ(format("%2i%2i%2i", opt[0], opt[1], opt[2]), s.block("OPTIONS", 1)[0]);

    auto hc = ints_by_width(s.block("HANDICAP", 1).at(0), std::vector<int>(9, 2));
    std::string line;
    for (int v : hc) {
        EXPECT_TRUE(v == 0 || v == 1);
        line += format("%2i", v);
    }
    EXPECT_EQ(line, s.block("HANDICAP", 1)[0]);

    auto bal = ints_by_width(s.block("BALANCE", 1).at(0), {2, 2, 2, 2});
    EXPECT_TRUE(bal[2] >= 0 && bal[2] <= 4) << "strength level";
    EXPECT_EQ(format("%2i%2i%2i%2i", bal[0], bal[1], bal[2], bal[3]), s.block("BALANCE", 1)[0]);

    // Eleven switches of two characters, then fields of 3, 3 and 4: 32 characters in all. The last
    // field can touch the one before it, so the line is split by width and not at blanks.
    std::vector<int> widths(11, 2);
    widths.insert(widths.end(), {3, 3, 4});
    auto gs = ints_by_width(s.block("GAMESETTINGS", 1).at(0), widths);
    line.clear();
    for (int i = 0; i < 11; ++i) {
        EXPECT_TRUE(gs[i] == 0 || gs[i] == 1);
        line += format("%2i", gs[i]);
    }
    line += format("%3i%3i%4i", gs[11], gs[12], gs[13]);
    EXPECT_EQ(line, s.block("GAMESETTINGS", 1)[0]);
    EXPECT_TRUE(gs[11] >= 0 && gs[11] <= 10 && gs[12] >= 0 && gs[12] <= 10 && gs[13] >= 0 && gs[13] <= 900);

    // Nineteen values are demanded before the loop, so a shortened line cannot pass merely because
    // the values it still has are 0.
    auto dbg = ints_from(s.block("DEBUG", 1).at(0));
    ASSERT_EQ(dbg.size(), 19u);
    for (int v : dbg) EXPECT_EQ(v, 0) << "debug settings are off in a scenario";
}

TEST_F(ScenarioFile, GeneralDataStartsInJulyAugust1939WithTheAxisToMove) {
    const std::string l = s.block("GDATA", 1).at(0);
    // The last field is printed three wide but read with width 2, which works because blanks are
    // skipped before the width counts. A value of 100 would be read as 10, printed as " 10" and
    // fail the comparison, in line with the limit of 99 below.
    auto g = ints_by_width(l, {2, 2, 2, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2});
    EXPECT_EQ(format("%2i%2i%2i%3i%2i%2i%2i%2i%2i%2i%2i%2i%3i", g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], g[8],
                     g[9], g[10], g[11], g[12]),
              l);
    EXPECT_EQ(g[0], 0) << "Axis to move";
    EXPECT_EQ(g[1], 3) << "Jul/Aug";
    EXPECT_EQ(g[2], 0) << "1939";
    EXPECT_EQ(g[3], 1) << "impulse 1";
    // Values 4 to 7 hold the weather of the four zones, and 0 is dry in each.
    for (int z = 4; z < 8; ++z) EXPECT_EQ(g[z], 0) << "dry weather";
    EXPECT_TRUE(g[10] >= 0 && g[10] <= 5 && g[11] >= 1 && g[11] <= 7) << "end date";
    EXPECT_TRUE(g[12] >= 1 && g[12] <= 99) << "dice delay";

    auto adata = s.block("ADATA", 2);
    ASSERT_EQ(adata.size(), 2u);
    for (int side = 0; side < 2; ++side) {
        auto a = ints_by_width(adata[side], {3, 3, 3, 4, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2});
        EXPECT_EQ(format("%3i%3i%3i%4i%3i%3i%3i%2i%2i%2i%2i%2i%2i%2i", a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7],
                         a[8], a[9], a[10], a[11], a[12], a[13]),
                  adata[side]);
        EXPECT_GE(a[2], 1) << "ROCKETS must be at least 1 for bombers to attack";
        EXPECT_GT(a[3], 0) << "AA-Radar hit factor";
        EXPECT_TRUE(a[4] > 0 && a[4] <= 100) << "invasion chance";
        for (int f = 7; f < 14; ++f) EXPECT_EQ(a[f], 0) << "invasion flags";
    }
}

TEST_F(ScenarioFile, RuleTablesFitTheirColumns) {
    auto ordata = s.block("ORDATA", 2);
    for (const auto& l : ordata) {
        auto v = ints_from(l);
        ASSERT_EQ(v.size(), 5u);
        // The two blanks at the end belong to the layout. They are compared like any other
        // character, so an editor that trims trailing blanks would break this line.
        EXPECT_EQ(format("%2i %2i %2i %2i %2i  ", v[0], v[1], v[2], v[3], v[4]), l);
    }
    for (const auto& l : s.block("NAVYSEARCH", 8)) {
        auto v = ints_by_width(l, {3, 3, 3, 3});
        for (int c : v) EXPECT_TRUE(c >= 0 && c <= 100);
        EXPECT_EQ(format("%3i%3i%3i%3i", v[0], v[1], v[2], v[3]), l);
    }
    for (const auto& l : s.block("PRODUCTION", 5)) {
        std::string re;
        for (int c = 0; c < 8; ++c) {
            // Cells are cut at fixed places, three characters each, so column 2 starts at
            // character 6. Each is rebuilt as two digits and a blank, and one more blank closes
            // the row.
            int v = std::atoi(l.substr(static_cast<std::size_t>(3 * c), 3).c_str());
            EXPECT_TRUE(v >= -9 && v <= 99);
            EXPECT_GT(v, 0) << "a power with no production";
            re += format("%2i ", v);
        }
        EXPECT_EQ(re + " ", l);
    }
    // Weather (6 x 6), impulse (3 x 10) and initiative (6 x 8): one digit per column.
    // clang-format off
    const std::vector<std::tuple<std::string, int, int, int>> tables = {
        {"ACIRCLE", 6, 6, 2}, {"ARCTIC", 6, 6, 2},  {"TEMPERATE", 6, 6, 2},
        {"MED", 6, 6, 2},     {"IMPULSE", 3, 10, 9}, {"INITIATIVE", 6, 8, 6}};
    // clang-format on
    for (const auto& [key, rows, cols, max] : tables) {
        // One line more than the table has rows is fetched, because each of these tables ends with
        // an empty line that belongs to its layout.
        auto b = s.block(key, rows + 1);
        ASSERT_EQ(static_cast<int>(b.size()), rows + 1) << key;
        for (int r = 0; r < rows; ++r) {
            std::string re;
            for (int c = 0; c < cols; ++c) {
                // The digit of column c stands at character 2 * c: in "3 4 " column 1 is the '4'
                // at character 2. A character that is no digit gives a number outside 0..9 and
                // fails the range check.
                int v = b[static_cast<std::size_t>(r)][static_cast<std::size_t>(2 * c)] - '0';
                EXPECT_TRUE(v >= 0 && v <= max) << key << " row " << r;
                re += format("%i ", v);
            }
            EXPECT_EQ(re + " ", b[static_cast<std::size_t>(r)]) << key;
        }
        EXPECT_EQ(b.back(), "") << key << " ends with an empty line";
    }
    // The Russian winter needs snow in the ARCTIC zone in Nov/Dec.
    bool snow = false;
    // Character 10 is column 5, the last of six two-month columns. Counting starts at Jan/Feb with
    // 0, so 3 is Jul/Aug and 5 is Nov/Dec. The digit 2 stands for snow, and one row that has it is
    // enough.
    for (const auto& l : s.block("ARCTIC", 6)) snow = snow || l[10] == '2';
    EXPECT_TRUE(snow);
}

TEST_F(ScenarioFile, CombatTablesHoldResultCodesAndPercentages) {
    // Checks a table of two-character cells and the blank that closes each row. The code 3 is
    // missing from the accepted values because it is no result in either table.
    auto codes = [&](const std::string& key, int rows, int cols) {
        for (const auto& l : s.block(key, rows)) {
            std::string re;
            for (int c = 0; c < cols; ++c) {
                int v = std::atoi(l.substr(static_cast<std::size_t>(2 * c), 2).c_str());
                EXPECT_TRUE(v == 0 || v == 1 || v == 2 || v == 4 || v == 5 || v == 6) << key << ": " << v;
                re += format("%2i", v);
            }
            EXPECT_EQ(re + " ", l) << key;
        }
    };
    codes("COMBATDATA", 10, 8);
    codes("STRIKEDATA", 6, 5);
    // The caller passes the format of one cell. Both formats used, " %2i" and "%3i", fill three
    // characters for 0..99, so the same cutting at 3 * c suits all four tables.
    auto percent = [&](const std::string& key, int rows, int cols, const char* one) {
        for (const auto& l : s.block(key, rows)) {
            std::string re;
            for (int c = 0; c < cols; ++c) {
                int v = std::atoi(l.substr(static_cast<std::size_t>(3 * c), 3).c_str());
                EXPECT_TRUE(v >= 0 && v <= 99) << key;
                re += format(one, v);
            }
            EXPECT_EQ(re + " ", l) << key;
        }
    };
    percent("AMORALEDATA", 10, 8, " %2i");
    percent("SMORALEDATA", 6, 5, " %2i");
    percent("PANZERBATTLE", 3, 3, "%3i");
    percent("ATBARRIER", 1, 3, "%3i");
    // Better odds never give the attacker a worse result on the same die.
    // Attacker's view: Atk -2, Atk -1, no change, exchange, Def -1, retreat.
    auto rank = [](char code) { return std::string("014256").find(code); };
    // Codes cannot be compared as numbers. rank gives the place in the order from worst to best
    // for the attacker: 4 ranks 2 and 2 ranks 3, so a 2 to the right of a 4 is an improvement.
    auto table = s.block("COMBATDATA", 10);
    for (std::size_t r = 0; r < table.size(); ++r)
        for (std::size_t c = 0; c < 8; ++c) {
            // A code is right-aligned in two characters, so its digit is the second one: column 3
            // stands at character 7. Two characters to the left is the same roll at the next lower
            // odds.
            std::size_t at = 2 * c + 1;
            if (c > 0) {
                EXPECT_GE(rank(table[r][at]), rank(table[r][at - 2])) << "roll " << r + 1 << " column " << c;
            }
            // The same rule down the table: with equal odds a higher roll must not be worse for
            // the attacker than the roll above it.
            if (r > 0) {
                EXPECT_GE(rank(table[r][at]), rank(table[r - 1][at])) << "roll " << r + 1 << " column " << c;
            }
        }
}

// ---------------------------------------------------------------------------
// Nations.

TEST_F(ScenarioFile, NationsAreThe23Of1939InTheirColumns) {
    auto recs = s.list("NATIONS", "ENDNATIONS");
    // Ids are gathered from the section's lines and not from s.nations, where a repeated id has
    // already replaced the earlier record. Together with the limit 0..22 and the count further
    // down this proves that each of the 23 ids occurs exactly once.
    std::set<int> ids;
    for (const auto& l : recs) {
        auto w = words(l);
        ASSERT_EQ(w.size(), 14u) << l;
        const Nation& n = s.nations.at(std::atoi(w[2].c_str()));
        EXPECT_TRUE(ids.insert(n.id).second) << "id " << n.id << " twice";
        EXPECT_LE(n.adjective.size(), 14u);
        EXPECT_LE(n.name.size(), 14u);
        // The names are padded to 14 and the colour is left-aligned in 8 characters, unlike the
        // right-aligned numbers around it.
        EXPECT_EQ(format("%-14s %-14s %2i %2i %-8i %3i %3i %3i %3i %3i %4i %2i %2i %2i", n.adjective.c_str(),
                         n.name.c_str(), n.id, n.alliance, n.colour, n.purse, n.upgrade_level, n.upgrade_cost,
                         n.break_value, n.politic_value, n.attitude, n.balkan, n.counter_index, n.text_index),
                  l);
        EXPECT_TRUE(n.id >= 0 && n.id <= 22) << "the nation reader takes ids 0..22 only";
        EXPECT_TRUE(n.alliance >= 0 && n.alliance <= 5);
        EXPECT_TRUE(n.colour >= 0 && n.colour <= 0xFFFFFF);
        EXPECT_TRUE(n.attitude >= -100 && n.attitude <= 100);
        EXPECT_TRUE(n.balkan == 0 || n.balkan == 1);
        EXPECT_TRUE(n.counter_index >= 0 && n.counter_index <= 17 && n.counter_index != 7) << "lime is transparent";
        EXPECT_TRUE(n.text_index >= 0 && n.text_index <= 17 && n.text_index != 7);
        EXPECT_TRUE(n.break_value >= 0 && n.break_value <= 100);
        // Only nations at war may start at -100 or +100: any other joins at once.
        if (!at_war(n.alliance) && n.alliance != 5) {
            EXPECT_LT(std::abs(n.attitude), 100) << n.name;
        }
    }
    for (int id = 0; id <= 22; ++id) EXPECT_EQ(ids.count(id), 1u) << "nation " << id;
    // Germany, Poland, France and Britain at war; Russia and the USA lean to the
    // Allies, Italy to the Axis; Vichy waits; every other nation is neutral.
    const std::map<int, int> codes = {{0, 4}, {1, 0}, {2, 1}, {3, 4}, {4, 3}, {5, 1}, {6, 1}, {21, 5}};
    // Nations missing from the table are expected to have code 2, so a country that should start
    // otherwise needs an entry there.
    for (int id = 0; id <= 22; ++id) {
        auto it = codes.find(id);
        EXPECT_EQ(s.nations.at(id).alliance, it == codes.end() ? 2 : it->second) << s.nations.at(id).name;
    }
    EXPECT_EQ(s.nations.at(0).name, "Russia");
    EXPECT_EQ(s.nations.at(1).name, "Germany");
    EXPECT_EQ(s.nations.at(2).name, "Britain");
    for (int p = 0; p <= 4; ++p) EXPECT_GT(s.nations.at(p).upgrade_cost, 0) << "power " << p;
}

// ---------------------------------------------------------------------------
// The map as far as bases and units need it.

TEST_F(ScenarioFile, MapGridsAreComplete) {
    for (int g = 0; g < 5; ++g)
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (on_map(x, y)) {
                    // A negative cell means that the row ended too early. Column 50 of the odd
                    // rows is left out because no hex exists there.
                    ASSERT_GE(s.grid[g][y][x], 0) << kGrids[static_cast<std::size_t>(g)] << " " << x << "," << y;
                }
}

// ---------------------------------------------------------------------------
// Bases.

TEST_F(ScenarioFile, BasesStandOnLandOfTheirNation) {
    auto recs = s.list("BASES", "ENDBASES");
    // The equal count lets index i name the same record in the raw lines and in the parsed bases.
    ASSERT_EQ(recs.size(), s.bases.size());
    std::set<std::pair<int, int>> hexes;
    std::set<std::string> names;
    for (std::size_t i = 0; i < recs.size(); ++i) {
        const Base& b = s.bases[i];
        EXPECT_EQ(words(recs[i]).size(), 12u) << recs[i];
        EXPECT_LE(b.name.size(), 12u);
        EXPECT_EQ(format("%-12s %3i %3i %3i %3i %3i %3i %3i %3i %3i %3i %3i", b.name.c_str(), b.x, b.y, b.supply,
                         b.port, b.critical, b.bmod, b.value, b.state, b.partition, b.priority, b.enemies),
                  recs[i]);
        // The port test finds bases by name and base_at finds them by hex, both taking the first
        // hit. A repeated name or hex would let them look at the wrong base without notice.
        EXPECT_TRUE(names.insert(b.name).second) << b.name << " twice";
        EXPECT_TRUE(hexes.insert({b.x, b.y}).second) << b.name << ": a second base on " << b.x << "," << b.y;
        // Fatal, unlike the checks around it, because the owner and controller lookups below index
        // the grids without a range check.
        ASSERT_TRUE(on_map(b.x, b.y)) << b.name;
        EXPECT_TRUE(s.is_land(b.x, b.y)) << b.name << " on water";
        EXPECT_LE(s.owner(b.x, b.y), 22) << b.name << " owned by no nation";
        EXPECT_EQ(s.controller(b.x, b.y), s.owner(b.x, b.y)) << b.name << " is held by another nation in 1939";
        EXPECT_TRUE(b.port == 0 || b.port == 1);
        EXPECT_TRUE(b.critical == 0 || b.critical == 1);
        EXPECT_TRUE(b.bmod >= 0 && b.bmod <= 2);
        EXPECT_TRUE(b.state >= 0 && b.state <= 10);
        EXPECT_TRUE(b.supply >= 0 && b.supply <= 10);
        EXPECT_GE(b.value, 0);
    }
}

TEST_F(ScenarioFile, BasesStandWhereTheRulesLookForThem) {
    // Capitals, collapse cities, Vichy, North Africa, amphibious sources, the
    // Russian override bases and the bump hexes of the computer opponent.
    // clang-format off
    const std::vector<std::tuple<int, int, int>> fixed = {
        {39, 9, 0},  {19, 14, 1}, {8, 15, 2},  {17, 29, 4}, {33, 3, 0},  {36, 25, 0}, {49, 31, 0}, {43, 9, 0},
        {45, 15, 0}, {10, 20, 5}, {26, 44, 4}, {32, 44, 2}, {12, 26, 5}, {14, 38, 5}, {36, 40, 5}, {33, 4, 0},
        {24, 10, 1}, {15, 12, 1}, {6, 12, 2},  {17, 35, 4}, {17, 4, 11}, {27, 8, 22}, {30, 11, 0}, {33, 17, 0},
        {33, 22, 0}, {34, 10, 0}, {45, 29, 0}, {44, 26, 0}, {5, 5, 2},   {4, 39, -1}, {29, 3, 7},  {3, 37, 2},
        {18, 38, 2}, {44, 19, 0}};
    // clang-format on
    for (const auto& [x, y, nation] : fixed) {
        // A missing base ends the test at once, since the owner message below uses its name.
        const Base* b = s.base_at(x, y);
        ASSERT_NE(b, nullptr) << "no base on " << x << "," << y;
        // A nation of -1 in the table asks for a base on the hex but leaves its owner open, as for
        // (4, 39).
        if (nation >= 0) {
            EXPECT_EQ(s.owner(x, y), nation) << b->name;
        }
    }
    // Every port that a power uses for its ships holds a base on a coast.
    for (const auto& [id, hex] : kPorts) {
        // Location 29 is Saratov, which needs no coast. Its base on (45, 15) is already demanded
        // by the table above.
        if (id == 29) continue;
        const Base* b = s.base_at(hex.first, hex.second);
        ASSERT_NE(b, nullptr) << "port " << id;
        EXPECT_TRUE(s.is_coastal(hex.first, hex.second)) << b->name << " is no port";
    }
    // Russia's critical cities are exactly Moscow, Leningrad and Stalingrad.
    std::set<std::pair<int, int>> russian;
    // The set is compared as a whole, so a fourth critical city in Russian hands fails just as a
    // missing one does.
    for (const auto& b : s.bases)
        if (b.critical && s.owner(b.x, b.y) == 0) russian.insert({b.x, b.y});
    EXPECT_EQ(russian, (std::set<std::pair<int, int>>{{39, 9}, {33, 3}, {44, 19}}));
    // The pointer needs no null check: (17, 4) is in the table above, and a missing base there
    // would have ended the test.
    EXPECT_TRUE(s.base_at(17, 4)->critical) << "Oslo";
}

TEST_F(ScenarioFile, EverySeaPortTouchesTheSea) {
    // The sea ports of the scenario besides the port locations (checked above):
    // a base gets a sea link only beside an open-sea hex. Ports a river or an
    // estuary inland (Stettin, Antwerp, Glasgow, Bristol, Burgas) are plain cities.
    const std::vector<std::string> ports = {
        "Odessa",    "Batumi",    "Nikolaev",     "Kerch",      "Hamburg",    "Bremen",      "Danzig",    "Memel",
        "Edinburgh", "Newcastle", "Plymouth",     "Belfast",    "Portsmouth", "MersaMatruh", "PortSaid",  "Haifa",
        "Toulon",    "Cherbourg", "LeHavre",      "Nantes",     "Ajaccio",    "Algiers",     "Oran",      "Casablanca",
        "Sfax",      "Beirut",    "Gdynia",       "Genoa",      "Venice",     "Naples",      "Bari",      "Taranto",
        "Messina",   "Cagliari",  "Benghazi",     "Bardia",     "Rhodes",     "Amsterdam",   "Rotterdam", "Oslo",
        "Bergen",    "Stavanger", "Kristiansand", "Copenhagen", "Aarhus",     "Stockholm",   "Goteborg",  "Malmo",
        "Gavle",     "Helsinki",  "Turku",        "Viipuri",    "Tallinn",    "Constanta",   "Split",     "Varna",
        "Athens",    "Salonika",  "Heraklion",    "Patras",     "Izmir",      "Samsun",      "Trabzon",   "Barcelona",
        "Valencia",  "Cadiz",     "Cartagena",    "Lisbon",     "Oporto",     "Palma",       "Bilbao",    "Malaga",
        "LaCoruna",  "Tangier",   "Dublin",       "Cork"};
    for (const auto& name : ports) {
        // The search by name depends on the names being unique and spelled exactly as here. A
        // renamed base fails as missing even if its hex is right.
        auto b = std::find_if(s.bases.begin(), s.bases.end(), [&](const Base& x) { return x.name == name; });
        ASSERT_NE(b, s.bases.end()) << name;
        EXPECT_TRUE(s.is_coastal(b->x, b->y)) << name << " at " << b->x << "," << b->y << " has no sea beside it";
    }
}

TEST_F(ScenarioFile, EveryNationThatCanSurrenderHasACriticalCityAndAHome) {
    // Indexing a map creates a 0 for an unknown nation. A nation without bases therefore fails the
    // minimum checks below and causes no exception.
    std::map<int, int> critical, weight, cities;
    for (const auto& b : s.bases) {
        int o = s.owner(b.x, b.y);
        critical[o] += b.critical;
        // The weight of 2 can come from one base with bmod 2 or from two bases with bmod 1.
        weight[o] += b.bmod;
        cities[o] += b.value > 0;
    }
    for (int n = 0; n <= 22; ++n) {
        if (n == 3 || n == 21) continue;  // the USA falls with Britain; Vichy owns no land yet
        EXPECT_GE(critical[n], 1) << s.nations.at(n).name;
        EXPECT_GE(weight[n], 2) << s.nations.at(n).name << ": a home partition needs a base weight of 2";
        EXPECT_GE(cities[n], 1) << s.nations.at(n).name;
    }
    // Vichy: the bases that become critical must pass to it.
    for (auto [x, y] : {std::pair{12, 26}, {14, 38}, {36, 40}}) {
        // The hexes must belong to nation 5 at the start, and lie in weather zone 3 or in one of
        // the four strips.
        EXPECT_TRUE(becomes_vichy(s, x, y)) << x << "," << y;
    }
}

// ---------------------------------------------------------------------------
// Units.

TEST_F(ScenarioFile, UnitRecordsAreInTheirColumns) {
    auto recs = s.list("UNITS", "ENDUNITS");
    ASSERT_EQ(recs.size(), s.units.size());
    // The line the scenario tool writes of the record's name and numbers.
    const std::string unit_line = data_test::tool_layouts().at("UNIT_LINE");
    std::set<int> ids;
    for (std::size_t i = 0; i < recs.size(); ++i) {
        const Unit& u = s.units[i];
        // The numbers are taken straight from the line and not from the parsed unit, so surplus
        // numbers are not lost before the layout is compared. The name must be given trimmed and
        // come back padded.
        EXPECT_EQ(tool_line(unit_line, u.name, ints_from(recs[i], 12)), recs[i])
            << "names are read from the first 12 characters";
        EXPECT_FALSE(u.name.empty());
        EXPECT_TRUE(ids.insert(u.id).second) << "unit id " << u.id << " twice";
        EXPECT_TRUE(u.id >= 1 && u.id <= 999);
        EXPECT_TRUE(u.type >= 0 && u.type <= 12) << u.name;
        EXPECT_TRUE(u.nation >= 0 && u.nation <= 22) << u.name;
        EXPECT_TRUE(u.morale >= 1 && u.morale <= 150) << u.name;
        EXPECT_TRUE(u.cost >= 1 && u.cost <= 99) << u.name;
        EXPECT_TRUE(u.build >= 1 && u.build <= 99) << u.name;
        EXPECT_TRUE(u.status == kOnMap || u.status == kBuildable || u.status == kInProduction ||
                    u.status == kRecruitable || u.status == kNoLoc)
            << u.name;
        EXPECT_EQ(u.aps, u.ap_max) << u.name << " starts ready";
        EXPECT_GE(u.ap_max, 1) << u.name;
        EXPECT_EQ(u.used, 0) << u.name;
        EXPECT_LE(u.strength, u.full) << u.name;
        // The field order means a destination for a transport, where 30 is none. All other types
        // carry -1.
        if (u.type == kTransport) {
            EXPECT_GE(u.full, 10) << u.name << ": capacity in tenths";
            EXPECT_EQ(u.order, 30) << u.name << ": no destination";
        } else {
            EXPECT_EQ(u.order, -1) << u.name;
            // With values in tenths the range 10..999 means a combat value of 1 to 99 after the
            // division by 10.
            EXPECT_TRUE(u.full >= 10 && u.full < 1000) << u.name << ": combat values below 100";
        }
        if (u.type == kHarbor) {
            EXPECT_NE(u.status, kOnMap) << u.name;
        }
        // The countdown has a meaning only in production, where at least one turn must remain. A
        // number left over in another status would be misleading data, so 0 is required there.
        if (u.status == kInProduction) {
            EXPECT_TRUE(u.countdown >= 1 && u.countdown <= 97) << u.name;
        } else {
            EXPECT_EQ(u.countdown, 0) << u.name;
        }
        // Ships are left out because they use eff and supply for other things. The ship test
        // requires both to be 0.
        if (!is_naval(u.type)) {
            EXPECT_TRUE(u.eff >= 1 && u.eff <= 150 && u.supply >= 0 && u.supply <= 10) << u.name;
        }
    }
}

TEST_F(ScenarioFile, LandAndAirUnitsStandOnLegalHexes) {
    std::set<std::pair<int, int>> occupied;
    for (const auto& u : s.units) {
        if (is_naval(u.type)) continue;
        // A buildable land or air unit with x equal to 0 is one to be bought and has no hex yet.
        // With x above 0 it is the placed force of a neutral.
        bool placed = u.status == kOnMap || (u.status == kBuildable && u.x > 0);
        if (!placed) continue;
        ASSERT_TRUE(on_map(u.x, u.y)) << u.name;
        // The corner (0, 0) passes on_map but is the mark for no position. This catches a unit
        // that was given the status on the map and no hex.
        EXPECT_FALSE(u.x == 0 && u.y == 0) << u.name;
        EXPECT_TRUE(s.is_land(u.x, u.y)) << u.name << " on water at " << u.x << "," << u.y;
        // Stacking is not allowed: land and air units share one set, so an air unit may not stand
        // on an army's hex either.
        EXPECT_TRUE(occupied.insert({u.x, u.y}).second) << u.name << " shares " << u.x << "," << u.y;
        int code = s.alliance(u.nation), owner = s.owner(u.x, u.y), held = s.controller(u.x, u.y);
        if (u.status == kBuildable || !at_war(code)) {
            // A neutral deploys, and a nation at peace stands, on its own land only.
            EXPECT_EQ(owner, u.nation) << u.name << " at " << u.x << "," << u.y;
            EXPECT_EQ(held, u.nation) << u.name;
        } else {
            // A unit at war may stand abroad if the hex belongs to a nation at war and its own
            // side controls it. A German unit on a Polish hex is legal once Germany holds it:
            // owner 6 has code 1, and the controller has code 0 like the unit.
            EXPECT_TRUE(owner <= 22 && at_war(s.alliance(owner)) && same_side(s.alliance(held), code))
                << u.name << " at " << u.x << "," << u.y;
        }
        // The supply its place traces (the play test FirstRefresh holds it to
        // the trace): full, or less far from the bases.
        EXPECT_TRUE(u.supply >= 1 && u.supply <= 10) << u.name << " starts with supply " << u.supply;
    }
}

TEST_F(ScenarioFile, EveryCriticalCityOfANationAtWarHoldsItsOwnUnit) {
    // A critical city left empty falls to the first enemy unit that walks in.
    std::map<std::pair<int, int>, const Unit*> at;
    // Maps each hex to the unit on it. One entry is enough because the hex test allows only one
    // land or air unit there. The pointers refer to the constant scenario and stay valid.
    for (const auto& u : s.units)
        if (u.status == kOnMap && !is_naval(u.type)) at[{u.x, u.y}] = &u;
    int cities = 0;
    for (const auto& b : s.bases) {
        int n = s.owner(b.x, b.y);
        if (!b.critical || n > 22 || !at_war(s.alliance(n))) continue;
        ++cities;
        auto it = at.find({b.x, b.y});
        if (it == at.end()) {
            // Recorded without ending the test, so one run lists all the empty cities.
            ADD_FAILURE() << b.name << " stands empty";
            continue;
        }
        EXPECT_EQ(it->second->nation, n) << b.name << " is held by " << it->second->name;
    }
    // A lower bound on the cities visited. Without it the test would pass if no base were marked
    // critical or no nation were at war.
    EXPECT_GE(cities, 15) << "Germany, Britain, France and Poland";
}

TEST_F(ScenarioFile, ShipsLieInLegalLocationsAndIntact) {
    int transports_at_war[2] = {0, 0};
    for (const auto& u : s.units) {
        if (!is_naval(u.type)) continue;
        EXPECT_EQ(u.supply, 0) << u.name << ": damage";
        EXPECT_EQ(u.eff, 0) << u.name << ": movement mark";
        if (u.type != kTransport) {
            // With the raid value one below the AP maximum, 2 is the least that leaves a ship a
            // value of 1.
            EXPECT_GE(u.ap_max, 2) << u.name << ": raid value is AP max - 1";
        }
        // Ships that are neither on the map nor placed by a neutral have no location. They must
        // carry 0 there, except the buildable ones, which reach this point only without a location
        // above 0. The checks of place and role below do not apply to them.
        if (u.status != kOnMap && !(u.status == kBuildable && u.x > 0)) {
            if (u.status != kBuildable) {
                EXPECT_EQ(u.x, 0) << u.name;
            }
            continue;
        }
        // Locations 0 to 6 are sea zones, 7 to 27 are ports and 29 is Saratov. The number 28 is
        // not accepted.
        int loc = u.x;
        EXPECT_TRUE((loc >= 0 && loc <= 27) || loc == 29) << u.name << " at location " << loc;
        EXPECT_TRUE(u.y >= 0 && u.y <= 3) << u.name << ": fleet role";
        if (u.type == kTransport) {
            EXPECT_EQ(u.y, 2) << u.name << " is a transporter";
        }
        // Role 3 is the raider. A surface raider needs an AP maximum of 3 and so has a raid value
        // of at least 2, while submarines get by with the general minimum.
        if (u.type != kSub && u.type != kTransport && u.y == 3) {
            EXPECT_GE(u.ap_max, 3) << u.name;
        }
        if (loc > 6) {
            // Turns the port id into its hex to find the owner. Ships may lie in their own
            // nation's ports only; nation 3 may use those of nation 2 as well.
            auto [x, y] = kPorts.at(loc);
            int owner = s.owner(x, y);
            EXPECT_TRUE(owner == u.nation || (u.nation == 3 && owner == 2)) << u.name << " in a foreign port";
        }
        // The at_war test also protects the array: codes 0 and 1 give side 0 or 1, while a neutral
        // would give index 2.
        if (u.status == kOnMap && u.type == kTransport && at_war(s.alliance(u.nation)))
            ++transports_at_war[side_of(s.alliance(u.nation))];
    }
    EXPECT_GE(transports_at_war[0], 1);
    EXPECT_GE(transports_at_war[1], 1);
    // At most four raiders of a side in a sea zone.
    std::map<std::pair<int, int>, int> raiders;
    for (const auto& u : s.units)
        if (is_naval(u.type) && u.status == kOnMap && u.x <= 6 && u.y == 3) {
            // Counted per side and sea zone. The counter is raised before the comparison, so the
            // fourth raider passes and the fifth fails, with that ship named.
            int& n = raiders[std::make_pair(side_of(s.alliance(u.nation)), u.x)];
            EXPECT_LE(++n, 4) << u.name;
        }
}

TEST_F(ScenarioFile, TheFleetsOf1939KeepTheirBalance) {
    // Strength points of a nation's battle ships and carriers on the map (at the
    // given locations, all when empty) or arriving by the given countdown.
    auto warships = [&](int nation, std::set<int> where, int by = -1) {
        // Two ways of counting: without by the ships on the map, limited to the given locations if
        // there are any; with by the ships in production that arrive within that countdown, where
        // the locations play no part. The sum drops the remainder of each ship, so 85 adds 8.
        int sum = 0;
        for (const auto& u : s.units) {
            if (u.nation != nation || (u.type != kEscort && u.type != kCarrier)) continue;
            bool counted = by < 0 ? u.status == kOnMap && (where.empty() || where.count(u.x))
                                  : u.status == kInProduction && u.countdown <= by;
            if (counted) sum += u.full / 10;
        }
        return sum;
    };
    // The Home Fleet at Scapa Flow outweighs the ships at Kiel, and the Allies
    // go to sea with about three times the German strength.
    EXPECT_GT(warships(2, {12}), warships(1, {10}) * 3 / 2);
    // Integer form of two and a half times: a German total of 21 asks for 105 / 2 = 52 Allied
    // points.
    EXPECT_GE(warships(2, {}) + warships(5, {}), 5 * warships(1, {}) / 2);
    // No German ship alone matches the French battle squadron at Toulon.
    int squadron = 0;
    for (const auto& u : s.units)
        if (u.status == kOnMap && u.type == kEscort && u.nation == 5 && u.x == 17)
            squadron = std::max(squadron, u.full);
    for (const auto& u : s.units)
        if (u.status == kOnMap && u.type == kEscort && u.nation == 1) {
            EXPECT_LT(u.full, squadron) << u.name;
        }
    // Italy's fleet of Jul/Aug 1940 (countdown 6) meets about its match in the
    // British ships of the Mediterranean and those Britain gets by then.
    const std::set<int> med = {4, 5, 16, 23, 24, 25, 26, 27};
    int italy = warships(4, {}) + warships(4, {}, 6), british = warships(2, med) + warships(2, {}, 6);
    // Italy may have at most five quarters of the British total, written without fractions: 40
    // British points allow 50 Italian ones. Both totals include arrivals up to countdown 6.
    EXPECT_LE(4 * italy, 5 * british) << "Italy " << italy << ", Britain " << british;
}

TEST_F(ScenarioFile, UnitsOutOfPlayWaitForTheirRule) {
    int siberians = 0, vichy = 0;
    for (const auto& u : s.units) {
        // Every Russian ARMY becomes NEW when the Russian winter starts.
        if (u.nation == 0 && u.type == kArmy) {
            // An ordinary Russian army in play from the start would also be caught by the winter
            // rule, so other Russian formations must use another type.
            EXPECT_EQ(u.status, kNoLoc) << u.name << ": Russian armies are the Siberians";
            ++siberians;
        }
        // Nation 21 has no land at the start. Its units wait out of play but already carry the hex
        // they will be deployed on, and that hex must be among those that pass to it.
        if (u.nation == 21) {
            EXPECT_EQ(u.status, kNoLoc) << u.name;
            ASSERT_TRUE(on_map(u.x, u.y) && !(u.x == 0 && u.y == 0)) << u.name << " needs a deployment hex";
            EXPECT_TRUE(s.is_land(u.x, u.y)) << u.name;
            EXPECT_TRUE(becomes_vichy(s, u.x, u.y)) << u.name << " outside Vichy France";
            ++vichy;
        } else if (u.status == kNoLoc) {
            // Outside nation 21 a waiting unit must hold no leftover hex.
            EXPECT_TRUE(u.x == 0 && u.y == 0) << u.name;
        }
        if (u.status == kRecruitable) {
            // Here x is the id of the country through which the unit is recruited and y has no
            // use. Its own nation is excluded, as the unit fights for another power.
            EXPECT_TRUE(u.x >= 0 && u.x <= 22 && u.x != u.nation && u.y == 0) << u.name;
            EXPECT_FALSE(is_naval(u.type)) << u.name;
            EXPECT_TRUE(u.nation <= 4) << u.name << " must belong to a power that outlives the country";
        }
    }
    // The two minimums keep the checks above from passing on an order of battle that has no such
    // units.
    EXPECT_GE(siberians, 1);
    EXPECT_GE(vichy, 1);
}

// Commands that carried two names in the war (the first and the later name,
// by nation). Neither a name nor a command may stand twice in the order of
// battle: no unit can leave play at a date, so a renamed command keeps one of
// its names for the whole game.
// clang-format off
const std::vector<std::tuple<int, std::string, std::string>> kRenamedCommands = {
    {1, "HGr Nord", "HGr B"},        {1, "HGr Nord", "HGr Mitte"},   {1, "HGr Sud", "HGr A"},
    {1, "3.Armee", "16.Armee"},      {1, "8.Armee", "2.Armee"},      {1, "10.Armee", "6.Armee"},
    {1, "14.Armee", "12.Armee"},     {1, "14.Armee", "HGr E"},       {1, "XXII Pz.K.", "PzGr Kleist"},
    {1, "XXI Korps", "A. Norwegen"}, {1, "11.Armee", "HGr Don"},     {1, "A. Lappland", "20.Armee"},
    {2, "BEF I Corps", "I Corps"},   {2, "BEF II Corps", "II Corps"}, {2, "W.Desert F.", "XIII Corps"},
    {2, "Palestine", "Br. 9th Army"}, {4, "CSIR", "XXXV Corpo"},     {0, "Ukrainian Fr", "Don Front"},
    {0, "1st Tank A.", "1st Gds Tank"}, {0, "2nd Tank A.", "2nd Gds Tank"}, {0, "62nd Army", "8th Gds Army"}};
// clang-format on

TEST_F(ScenarioFile, EveryCommandIsOneUnit) {
    // The key includes the nation, so two nations may both have an "I Corps".
    std::map<std::pair<int, std::string>, int> count;
    for (const auto& u : s.units) ++count[{u.nation, u.name}];
    for (const auto& [key, n] : count) EXPECT_EQ(n, 1) << key.second << " of nation " << key.first;
    int first_names = 0;
    for (const auto& [nation, first, later] : kRenamedCommands) {
        // Asked with count and not by index, since indexing would add the missing name to the map.
        bool has_first = count.count({nation, first}) > 0, has_later = count.count({nation, later}) > 0;
        EXPECT_FALSE(has_first && has_later) << first << " and " << later << " are one command";
        first_names += has_first;
    }
    // Guards the table itself. If unit names were respelled, no pair would match any more and the
    // check above would pass without testing anything.
    EXPECT_GT(first_names, 10) << "the table names the commands of the scenario";
    // By May/Jun 1940 (countdown 5) Germany fields at most the three army groups
    // and ten armies of the western campaign, not a second set under later names.
    int groups = 0, armies = 0;
    for (const auto& u : s.units)
        if (u.nation == 1 && (u.status == kOnMap || (u.status == kInProduction && u.countdown <= 5))) {
            // Type 0 is the army group. The limits cover units on the map and those arriving by
            // countdown 5, so a later arrival does not count.
            groups += u.type == 0;
            armies += u.type == kArmy;
        }
    EXPECT_LE(groups, 3);
    EXPECT_LE(armies, 10);
}

TEST_F(ScenarioFile, EveryNationAtWarOrAbleToEnterItHasForces) {
    std::map<int, int> forces;
    // Counts units that can act at the start: those on the map and the placed ones of neutrals.
    // Units in production or for sale do not help a nation attacked at once.
    for (const auto& u : s.units)
        if (u.status == kOnMap || (u.status == kBuildable && u.x > 0)) ++forces[u.nation];
    for (int n = 0; n <= 22; ++n)
        if (n != 21) {
            EXPECT_GE(forces[n], 1) << s.nations.at(n).name;
        }
    // The belligerents of 1939 and the powers field real armies.
    for (int n : {0, 1, 2, 4, 5, 6}) EXPECT_GE(forces[n], 10) << s.nations.at(n).name;
    // Russia, the USA and Italy may buy: each has units to buy.
    std::map<int, int> buyable;
    // The reverse of the placed units above: buildable with x equal to 0 means for sale. Nations
    // left out of the list below need not have any.
    for (const auto& u : s.units)
        if (u.status == kBuildable && u.x == 0) ++buyable[u.nation];
    for (int n : {0, 1, 2, 3, 4}) EXPECT_GE(buyable[n], 5) << s.nations.at(n).name;
}

// ---------------------------------------------------------------------------
// Supply and convoys.

TEST_F(ScenarioFile, SupplyHoldsTheSixConvoysAndTheValues) {
    auto b = s.block("SUPPLY", 7);
    ASSERT_EQ(b.size(), 7u);
    for (int c = 0; c < 6; ++c) {
        const std::string& l = b[static_cast<std::size_t>(c)];
        std::vector<int> route;
        std::string re;
        for (int k = 0; k < 7; ++k) {
            int v = std::atoi(l.substr(static_cast<std::size_t>(3 * k), 3).c_str());
            EXPECT_TRUE((v >= 0 && v <= 27) || v == 29 || v == 30) << "convoy " << c;
            // The value 30 marks an unused stop. It stays in the rebuilt line but not in the
            // route, which must keep at least one real location.
            if (v != 30) route.push_back(v);
            re += format("%2i ", v);
        }
        // Seven stops of 3 characters end at 21, and four numbers of 3 characters end at 33, where
        // the name begins.
        auto v = ints_from(l.substr(21, 12));
        ASSERT_EQ(v.size(), 4u);
        std::string name = l.size() > 33 ? rtrim(l.substr(33)) : "";
        EXPECT_FALSE(name.empty());
        EXPECT_LE(name.size(), 17u);
        // The name has to be one word, so that a reader splitting at blanks gets all of it.
        EXPECT_EQ(name.find(' '), std::string::npos);
        EXPECT_EQ(re + format("%2i %2i %2i %2i %s ", v[0], v[1], v[2], v[3], name.c_str()), l);
        EXPECT_TRUE(v[0] >= 0 && v[0] <= 99 && v[1] == v[0]) << "points";
        EXPECT_TRUE(v[2] >= 0 && v[2] <= 4) << "owner with a convoy flag";
        EXPECT_TRUE(v[3] == 0 || v[3] == 1);
        EXPECT_FALSE(route.empty());
        if (c == 1) {
            EXPECT_NE(std::find(route.begin(), route.end(), 25), route.end()) << "the Tripoli convoy";
        }
        if (c == 2) {
            EXPECT_EQ(v[2], 1) << "the Swedish ore convoy is German";
        }
        if (c == 5) {
            EXPECT_EQ(v[2], 3) << "the American convoy";
        }
    }
    auto v = ints_by_width(b[6], std::vector<int>(12, 3));
    std::string re;
    // The first seven of the twelve values are limited to 0..10 as supply levels; the other five
    // follow in the same width of two digits and a blank.
    for (int k = 0; k < 7; ++k) re += format("%2i ", v[static_cast<std::size_t>(k)]);
    EXPECT_EQ(re + format("%2i %2i %2i %2i %2i ", v[7], v[8], v[9], v[10], v[11]), b[6]);
    for (int k = 0; k < 7; ++k)
        EXPECT_TRUE(v[static_cast<std::size_t>(k)] >= 0 && v[static_cast<std::size_t>(k)] <= 10);
    EXPECT_EQ(v[0], 10) << "home supply";
    EXPECT_EQ(v[11], 9) << "Norway: \"receive 9 supply\"";
    EXPECT_GE(v[10], 1) << "trace limit";
}

// ---------------------------------------------------------------------------
// Research.

TEST_F(ScenarioFile, TechsEffectsAndSkillsHoldTheIdsTheRulesUse) {
    auto recs = s.list("TECHS", "ENDTECHS");
    std::map<int, Tech> by_id;
    const std::string tech_line = data_test::tool_layouts().at("TECH_LINE");
    for (std::size_t i = 0; i < recs.size(); ++i) {
        const Tech& t = s.techs[i];
        EXPECT_EQ(tool_line(tech_line, t.name, ints_from(recs[i], 15)), recs[i]);
        // emplace keeps the first record of an id and reports the second, so the lookups below
        // work on one record per id.
        EXPECT_TRUE(by_id.emplace(t.id, t).second) << "tech " << t.id << " twice";
        EXPECT_TRUE(t.category >= 1 && t.category <= 9) << t.name;
        EXPECT_TRUE(t.owner >= 0 && t.owner <= 2) << t.name;
        EXPECT_TRUE(t.researched == 0 || t.researched == 1);
        EXPECT_NE(rtrim(t.name), "");
    }
    for (const auto& [id, t] : by_id) {
        // A prerequisite of 0 is skipped. Any other must exist and have the same owner, because a
        // side could not research a technology of another one.
        for (int p : {t.prereq1, t.prereq2})
            if (p) {
                EXPECT_TRUE(by_id.count(p) && by_id.at(p).owner == t.owner) << t.name << " needs " << p;
            }
        // Category 9 is left out because its effect field names a skill kind, which would be
        // looked up in the wrong table.
        if (t.category <= 8 && t.effect) {
            bool found = false;
            for (const auto& e : s.effects) found = found || e[0] == t.effect;
            EXPECT_TRUE(found) << t.name << ": effect " << t.effect;
        }
    }
    // First pages of the three technology views.
    for (auto [id, owner] : {std::pair{1, 1}, {501, 2}, {701, 0}}) {
        ASSERT_TRUE(by_id.count(id)) << id;
        EXPECT_EQ(by_id.at(id).category, 1);
        EXPECT_EQ(by_id.at(id).owner, owner);
    }
    // The dated skill developments carry their skill kind.
    const std::vector<std::tuple<int, int, int, int>> skill_techs = {
        {50, 1, 1, 0}, {51, 1, 2, 0}, {52, 0, 3, 1}, {750, 0, 4, 0}};
    for (const auto& [id, owner, kind, researched] : skill_techs) {
        ASSERT_TRUE(by_id.count(id)) << id;
        EXPECT_EQ(by_id.at(id).category, 9);
        EXPECT_EQ(by_id.at(id).owner, owner);
        EXPECT_EQ(by_id.at(id).effect, kind);
        EXPECT_EQ(by_id.at(id).researched, researched);
    }
    // Anti-tank guns and tanks: something to research for each side.
    for (int owner = 0; owner <= 2; ++owner)
        for (int cat : {7, 8}) {
            int n = 0;
            for (const auto& [id, t] : by_id) n += t.owner == owner && t.category == cat;
            EXPECT_GE(n, 4) << "owner " << owner << " area " << cat;
        }

    std::set<int> effect_ids;
    for (const auto& e : s.effects) {
        ASSERT_EQ(e.size(), 10u);
        effect_ids.insert(e[0]);
        EXPECT_TRUE(e[0] >= 1 && e[0] <= 99);
        EXPECT_TRUE(e[1] >= 1 && e[1] <= 9);
        EXPECT_TRUE(e[2] == 0 || e[2] == 1);
        EXPECT_TRUE(e[3] <= 22 || e[3] == 30);
        EXPECT_TRUE(e[4] >= -99 && e[4] <= 999);
        EXPECT_TRUE(e[5] >= 0 && e[5] <= 2 && e[6] >= 0 && e[6] <= 13 && e[7] >= 0 && e[7] <= 2);
        EXPECT_TRUE(e[8] == 0 || e[8] == 1);
        EXPECT_TRUE(e[9] >= -9 && e[9] <= 99);
        // For kinds 1 to 5 the change lies in e[4] or e[9]. With neither set, the record would be
        // applied and have no result.
        if (e[1] <= 5) {
            EXPECT_TRUE(e[4] > 0 || e[9] != 0) << "effect " << e[0] << " changes nothing";
        }
    }
    for (const auto& l : s.list("EFFECTS", "ENDEFFECTS")) {
        auto e = ints_from(l);
        EXPECT_EQ(format("%2i %2i %2i %2i %3i %2i %2i %2i %2i %2i", e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7],
                         e[8], e[9]),
                  l);
    }
    for (int id : {17, 20, 21, 22, 23, 24}) EXPECT_EQ(effect_ids.count(id), 1u) << "effect " << id;
    // Records of one id are applied one after the other: a record twice applies its change twice.
    std::set<std::vector<int>> records;
    // The whole record is compared and not just the id: several different records may share an id,
    // but identical ones may not.
    for (const auto& e : s.effects) EXPECT_TRUE(records.insert(e).second) << "effect " << e[0] << " twice";

    // The four skills as the research window describes them.
    const std::map<int, std::vector<int>> skills = {
        {1, {50, 1, 1, 4}}, {2, {30, 1, 0, 3}}, {3, {-1, 0, 0, 5}}, {4, {15, 0, 3, 3}}};
    std::set<int> kinds;
    for (const auto& l : s.list("SKILLS", "ENDSKILLS")) {
        auto k = ints_from(l);
        ASSERT_EQ(k.size(), 7u);
        EXPECT_EQ(format("%2i %3i %2i %2i %2i %2i %2i", k[0], k[1], k[2], k[3], k[4], k[5], k[6]), l);
        ASSERT_TRUE(skills.count(k[0]));
        EXPECT_TRUE(kinds.insert(k[0]).second);
        const auto& want = skills.at(k[0]);
        // A wanted value of -1 leaves this number open, as for kind 3. The range check below still
        // applies to it.
        if (want[0] >= 0) {
            EXPECT_EQ(k[1], want[0]) << "kind " << k[0];
        }
        EXPECT_TRUE(k[1] >= 1 && k[1] <= 100);
        EXPECT_EQ(k[2], want[1]);
        EXPECT_EQ(k[3], want[2]);
        EXPECT_EQ(k[4], want[3]);
    }
    // With unknown and repeated kinds already refused, a count of four means that each kind is
    // present once.
    EXPECT_EQ(kinds.size(), 4u);
}

TEST_F(ScenarioFile, ResearchStateFitsItsColumns) {
    const char* areas[] = {"MRLS", "ANTI-TANK WEAPONS", "AA - RADAR",      "AWS - SONAR", "ROCKETS",
                           "JETS", "ANTI-TANK GUNS",    "TANK DEVELOPMENT"};
    auto rows = s.block("RESEARCH", 24);
    ASSERT_EQ(rows.size(), 24u);
    auto misc = ints_by_width(s.block("RESEARCHMISC", 1).at(0), {3, 3, 3, 3, 3, 3});
    EXPECT_EQ(format("%3i%3i%3i%3i%3i%3i", misc[0], misc[1], misc[2], misc[3], misc[4], misc[5]),
              s.block("RESEARCHMISC", 1)[0]);
    for (int side = 0; side < 3; ++side) {
        // The total starts with the side's entry in RESEARCHMISC and grows by the first number of
        // each of its eight areas. A start of 4 and 2 in each area gives 20, the most allowed.
        int total = misc[static_cast<std::size_t>(side)];
        EXPECT_GE(misc[static_cast<std::size_t>(side)], 0);
        EXPECT_TRUE(misc[static_cast<std::size_t>(3 + side)] >= 0 && misc[static_cast<std::size_t>(3 + side)] < 900);
        for (int a = 0; a < 8; ++a) {
            // The 24 rows are three sides of eight areas each: side 1, area 2 is row 10.
            const std::string& l = rows[static_cast<std::size_t>(8 * side + a)];
            auto v = ints_by_width(l, {2, 2, 2, 2});
            // The area name after the two slashes is compared too, although ints_by_width takes
            // only the four numbers before it. The order of the names in areas must therefore be
            // that of the rows.
            EXPECT_EQ(format("%2i%2i%2i%2i   //%s ", v[0], v[1], v[2], v[3], areas[a]), l);
            EXPECT_TRUE(v[0] >= 0 && v[0] <= 10 && v[1] >= 0 && v[1] <= 1 && v[2] >= 0 && v[2] <= 1 && v[3] >= 0 &&
                        v[3] < 100);
            total += v[0];
        }
        EXPECT_LE(total, 20) << "research side " << side;
    }
}

// ---------------------------------------------------------------------------
// Events, bombers and politics.

TEST_F(ScenarioFile, EventsAreScriptedWithinTheirFields) {
    std::set<int> ids;
    auto recs = s.list("EVENTS", "ENDEVENTS");
    for (std::size_t i = 0; i < recs.size(); ++i) {
        const auto& e = s.events[i];
        ASSERT_EQ(e.size(), 11u);
        EXPECT_EQ(format("%2i %2i %2i %2i %2i %2i %3i %2i %3i %3i %2i", e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7],
                         e[8], e[9], e[10]),
                  recs[i]);
        EXPECT_TRUE(ids.insert(e[0]).second) << "event " << e[0] << " twice";
        EXPECT_TRUE(e[1] >= 0 && e[1] <= 6) << "event " << e[0];
        EXPECT_TRUE(e[5] >= 0 && e[5] <= 2) << "event " << e[0];
        EXPECT_TRUE(e[6] >= 1 && e[6] <= 100);
        EXPECT_TRUE(e[7] >= 0 && e[7] <= 22);
        EXPECT_EQ(e[10], 0) << "not fired yet";
        // For kind 6 the field e[2] is not held to the range of nation ids.
        if (e[1] != 6) {
            EXPECT_TRUE(e[2] >= 0 && e[2] <= 22);
        }
        // Kinds 4 and 5 refer to a hex in e[3] and e[4], so these must lie on the map. For other
        // kinds the two fields are not taken as a hex.
        if (e[1] == 4 || e[1] == 5) {
            EXPECT_TRUE(on_map(e[3], e[4]));
        }
        // The meaning of e[8] depends on e[5]: with 0 it is a side, 0 or 1, and with 1 the id of
        // the winning nation. The same number 5 would be wrong in the first case and right in the
        // second.
        if (e[5] == 0) {
            EXPECT_TRUE(e[8] == 0 || e[8] == 1) << "side of a war entry";
        }
        if (e[5] == 1) {
            EXPECT_TRUE(e[8] >= 0 && e[8] <= 22) << "winner of a surrender";
        }
    }
    EXPECT_EQ(ids.count(7), 1u) << "Greece's entry fires event 7";
}

TEST_F(ScenarioFile, BomberAndPoliticsFitTheirColumns) {
    auto bomber = s.block("BOMBER", 3);
    ASSERT_EQ(bomber.size(), 3u);
    for (int side = 0; side < 2; ++side) {
        auto v = ints_by_width(bomber[static_cast<std::size_t>(side)], {2, 2, 2, 3});
        EXPECT_EQ(format("%2i%2i%2i%3i ", v[0], v[1], v[2], v[3]), bomber[static_cast<std::size_t>(side)]);
        EXPECT_TRUE(v[1] >= 0 && v[1] <= 2);
        EXPECT_TRUE(v[2] >= 0 && v[2] <= 22);
        // The line's index is the bombing side. The target only has to be outside it, so a nation
        // without a side passes as well.
        EXPECT_NE(side_of(s.alliance(v[2])), side) << "a side bombs its enemy";
        EXPECT_GT(v[3], 0);
    }
    EXPECT_EQ(bomber[2], "");

    // Twelve fields of 4 characters and fifteen of 3 make 93. The rebuilding loop switches format
    // at the same index 12.
    std::vector<int> w(12, 4);
    w.insert(w.end(), 15, 3);
    const std::string pl = s.block("POLITICS", 1).at(0);
    auto p = ints_by_width(pl, w);
    std::string re;
    for (int i = 0; i < 27; ++i) re += format(i < 12 ? "%4i" : "%3i", p[static_cast<std::size_t>(i)]);
    EXPECT_EQ(re, pl);
    // One set of accepted values per column, the same for both sides. The six fields start at
    // index 12 with three per side, so side 1, column 2 is p[17].
    const std::set<int> allowed[3] = {{0, 9, 30}, {15, 19, 30}, {15, 9, 30}};
    for (int side = 0; side < 2; ++side)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(allowed[c].count(p[static_cast<std::size_t>(12 + 3 * side + c)]), 1u);
    for (int i = 20; i < 27; ++i) EXPECT_EQ(p[static_cast<std::size_t>(i)], 0) << "state flags start clear";
    EXPECT_GT(p[7], 0) << "Russian collapse threshold";

    const std::string ml = s.block("MOREPOLITICS", 1).at(0);
    auto m = ints_by_width(ml, std::vector<int>(13, 3));
    re.clear();
    for (int v : m) re += format("%3i", v);
    EXPECT_EQ(re, ml);
    EXPECT_GT(m[8], 0) << "war entry delay";
    EXPECT_EQ(m[9], 0);
    EXPECT_EQ(m[10], 0);

    auto prep = s.block("RUSSIA_PREP", 8);
    // Seven lines of numbers and the empty line that ends the section.
    ASSERT_EQ(prep.size(), 8u);
    for (int y = 0; y < 7; ++y) {
        auto v = ints_by_width(prep[static_cast<std::size_t>(y)], {3, 3, 3});
        EXPECT_EQ(format("%3i%3i%3i", v[0], v[1], v[2]), prep[static_cast<std::size_t>(y)]);
        EXPECT_TRUE(v[1] >= 0 && v[1] <= 100 && v[2] >= 0 && v[2] <= 100);
        EXPECT_LE(v[1], v[2]) << "a strong garrison deters more";
    }
    EXPECT_EQ(prep[7], "");
}

}  // namespace

// ---------------------------------------------------------------------------
// The game's own readers, as far as they exist: each reads its sections without
// a message, and its writer gives the scenario's lines back.

#include "model/general_data.h"
#include "model/nations.h"
#include "model/messages.h"
#include "tests/model/game_files.h"

namespace {

// The readers fill objects shared by the whole program, so each test starts with an empty message
// list and cleans up after itself. Nations or messages left behind would change the outcome of the
// tests that follow.
class ScenarioReaders : public ::testing::Test {
protected:
    void SetUp() override {
        messages().clear_lines();
        text = scenario().raw;
        ASSERT_FALSE(text.empty());
    }
    void TearDown() override {
        clear_nations();
        messages().clear_lines();
    }
    void expect_quiet() {
        // The message text is evaluated only when the check fails, so front() is not called on an
        // empty list. The same holds for line(0) below.
        EXPECT_TRUE(watch.shown.empty()) << watch.shown.front();
        EXPECT_EQ(messages().line_count(), 0) << messages().line(0);
    }
    const std::string path = std::string(VARNHOLT_SOURCE_DIR) + "/data/Poland.sce";
    std::string text;
    test_files::ScratchDir dir;
    test_files::PopupWatch watch;
};

TEST_F(ScenarioReaders, NationsReadAndWriteBackAfterTwoLoads) {
    clear_nations();
    ASSERT_TRUE(nations.read(path));
    expect_quiet();
    EXPECT_EQ(nations.name(6), "Poland");
    EXPECT_TRUE(nations.is_at_war(1) && nations.is_at_war(2) && nations.is_at_war(5) && nations.is_at_war(6));
    EXPECT_FALSE(nations.is_at_war(0) || nations.is_at_war(3) || nations.is_at_war(4));
    std::ostringstream first;
    nations.write(first);
    // The list holds the file's lines reversed; a second load restores the order.
    std::string saved = dir.write("first.vhx", first.str());
    clear_nations();
    ASSERT_TRUE(nations.read(saved));
    std::ostringstream second;
    nations.write(second);
    // The output must stand in the raw file as one unbroken piece, so record order, padding and
    // line ends all count. One load would not do here, as its output has the lines reversed.
    EXPECT_NE(text.find(second.str()), std::string::npos) << second.str();
    expect_quiet();
}

TEST_F(ScenarioReaders, GeneralDataAndRuleTablesWriteBackAsTheyStand) {
    ASSERT_TRUE(game_data.read(path));
    expect_quiet();
    EXPECT_EQ(game_data.side(), 0);
    EXPECT_EQ(game_data.impulse(), 1);
    EXPECT_TRUE(game_data.is_jul_aug_1939());
    std::ostringstream out;
    game_data.write(out);
    // The comparison needs no second load: what is written must be found directly in the raw text,
    // line ends included.
    EXPECT_NE(text.find(out.str()), std::string::npos) << out.str();
}

}  // namespace
