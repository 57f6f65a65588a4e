#include "model/hexmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "map_fixture.h"
#include "model/file_check.h"
#include "model/nations.h"
#include "model_fixture.h"

using model_test::test_map;

namespace {

std::string written_map() {
    std::ostringstream out;
    hex_grid.write_map(out);
    return out.str();
}

class HexMap : public model_test::ModelTest {
protected:
    void SetUp() override { clear_nations(); }
    void TearDown() override {
        clear_nations();
        load(test_map());
    }
    bool load(const test_map& m) {
        std::string f = file(m.text());
        return hex_grid.read_map(f);
    }
    static void nation_of(int id, int alliance, int attitude = 0) { model_test::add_nation(id, alliance, attitude); }
};

TEST_F(HexMap, WriteReadWriteIsByteIdentical) {
    test_map m;
    m.sea(0, 0, 2);
    m.at(7, 3) = hex_cell{22, 30, 10, 3, 1};
    m.at(50, 45) = hex_cell{5, 6, 6, 1, 0};
    m.rivers = {"3 4 1 0 1", "12 30 0 1 0"};
    m.axis_forts = {"21 14"};
    m.russian_forts = {"30 10", "31 11"};
    ASSERT_TRUE(load(m));
    std::string first = written_map();
    EXPECT_EQ(first, m.text());  // the fixture writes the file's own layout
    std::string again = file(first);
    ASSERT_TRUE(hex_grid.read_map(again));
    EXPECT_EQ(written_map(), first);
    EXPECT_EQ(hex_grid.owner(7, 3), 22);
    EXPECT_EQ(hex_grid.controller(7, 3), 30);
    EXPECT_EQ(hex_grid.terrain(7, 3), 10);
    EXPECT_EQ(hex_grid.weather_zone(7, 3), 3);
    EXPECT_TRUE(hex_grid.has_fort(7, 3));
    EXPECT_EQ(hex_grid.terrain_name(3), "Fortified");
    EXPECT_EQ(hex_grid.terrain_move_cost(5), 3);
    EXPECT_EQ(shown(), 0);
}

TEST_F(HexMap, AFileWithoutHexownerKeepsTheOldOwners) {
    test_map first;
    first.at(10, 10).owner = 5;
    first.sea(11, 10, 3);
    ASSERT_TRUE(load(first));
    test_map second;
    for (auto& column : second.cells)
        for (hex_cell& c : column) c = hex_cell{6, 6, 2, 1, 0};
    second.with_owner = false;
    ASSERT_TRUE(load(second));
    EXPECT_EQ(hex_grid.owner(10, 10), 5);
    EXPECT_EQ(hex_grid.owner(11, 10), 26);  // the sea code stays, not the new terrain
    EXPECT_EQ(hex_grid.owner(0, 0), 1);
    EXPECT_EQ(hex_grid.terrain(10, 10), 2);
    EXPECT_EQ(hex_grid.controller(10, 10), 6);
}

TEST_F(HexMap, OnlyTheRiversAndFortSitesOfTheLastFileCount) {
    test_map first;
    first.rivers = {"5 6 0 1 0"};
    first.axis_forts = {"1 2", "3 4"};
    ASSERT_TRUE(load(first));
    EXPECT_TRUE(hex_grid.has_river_between(5, 6, 6, 6));
    EXPECT_EQ(hex_grid.fort_site_count(GERMANY), 2);

    std::string no_lists = file("HEXTERRAIN\n");
    ASSERT_TRUE(hex_grid.read_map(no_lists));
    EXPECT_EQ(hex_grid.river_count(), 0);
    EXPECT_FALSE(hex_grid.has_river_between(5, 6, 6, 6));
    EXPECT_EQ(hex_grid.fort_site_count(GERMANY), 0);
    EXPECT_EQ(hex_grid.terrain_name(0), "City");  // no TERRAIN: the table stays
}

TEST_F(HexMap, FortSites) {
    test_map m;
    m.axis_forts = {"21 14", "22 15"};
    m.russian_forts = {"30 10"};
    ASSERT_TRUE(load(m));
    int x = -1, y = -1;
    EXPECT_TRUE(hex_grid.fort_site(GERMANY, 1, x, y));
    EXPECT_EQ(x, 22);
    EXPECT_EQ(y, 15);
    EXPECT_TRUE(hex_grid.fort_site(RUSSIA, 0, x, y));
    EXPECT_EQ(x, 30);
    x = y = -1;
    EXPECT_FALSE(hex_grid.fort_site(GERMANY, 2, x, y));  // at the count
    EXPECT_FALSE(hex_grid.fort_site(RUSSIA, -1, x, y));
    EXPECT_FALSE(hex_grid.fort_site(ITALY, 0, x, y));
    EXPECT_EQ(x, -1);
    EXPECT_EQ(hex_grid.fort_site_count(ITALY), 0);
}

TEST_F(HexMap, ListSectionsStopAtTheirLimits) {
    test_map m;
    m.terrain.push_back("Extra 7 7");  // a twelfth row is not read
    m.terrain[1] = "Averyveryverylongname 1 0";
    for (int i = 0; i < 205; ++i) m.rivers.push_back(std::to_string(i % 50) + " 1 1 0 0");
    for (int i = 0; i < 33; ++i) m.axis_forts.push_back(std::to_string(i) + " 3");
    ASSERT_TRUE(load(m));
    EXPECT_EQ(hex_grid.terrain_name(11), "");
    EXPECT_EQ(hex_grid.terrain_name(1), "Averyveryverylo");  // cut to 15 characters
    EXPECT_EQ(hex_grid.river_count(), 200);
    EXPECT_EQ(hex_grid.fort_site_count(GERMANY), 30);
}

// The reader takes a byte's low eight bits and sets a fort for any number
// but 0; a value that is none of its grid's keeps what the hex had, and the
// reader says nothing (the check before a load refuses such a file).
TEST_F(HexMap, GridValuesAreBytesAndAValueOfNoneOfTheGridKeepsTheHex) {
    test_map good;
    ASSERT_TRUE(load(good));
    test_map bad;
    bad.at(1, 1).terrain = 12;
    bad.at(2, 2).weather_zone = 4;
    bad.at(3, 3).owner = 31;
    bad.at(4, 4).controller = 23;  // a sea code is no controller
    bad.at(5, 5).fort = 7;         // any non-zero is a fort
    std::string text = bad.text();
    // 256 is the byte 0: put one at the end of row 0 by hand, after a blank.
    std::size_t row0 = text.find("HEXTERRAIN\r\n") + 12;
    text.replace(row0 + 3 * 50, 3, " 256");
    std::string f = file(text);
    ASSERT_TRUE(hex_grid.read_map(f));
    EXPECT_EQ(hex_grid.terrain(1, 1), 1);
    EXPECT_EQ(hex_grid.terrain(50, 0), 0);
    EXPECT_EQ(hex_grid.weather_zone(2, 2), 2);
    EXPECT_EQ(hex_grid.owner(3, 3), 1);
    EXPECT_EQ(hex_grid.controller(4, 4), 1);
    EXPECT_TRUE(hex_grid.has_fort(5, 5));
    EXPECT_TRUE(model_test::popup_lines().empty());
    EXPECT_EQ(shown(), 0);
}

// Every byte of the map's grids written as 256 + k, every flag as 2 (and
// as 256, which is no 0), read as the readers read them and taken by the
// check; a value that is none of its kind refused, with the hex.
TEST_F(HexMap, TheCheckReadsEveryGridAndFlagAsTheReaderDoes) {
    // The text of the map with the value of hex 0,0 of a grid written `as`
    // (the first of its row: a value that fills its three columns would
    // run on from the one before it).
    auto with = [](const char* keyword, const char* as) {
        std::string text = test_map().text();
        text.replace(text.find(std::string(keyword) + "\r\n") + std::string(keyword).size() + 2, 3, as);
        return text;
    };
    struct read_case {
        const char* name;
        std::string text;
        std::string refusal;
        int (*got)();
        int expected;
    };
    // "<keyword> line <n>: the hex 0,0 holds the <what>", n the line of the grid's row 0.
    auto at = [](const char* keyword, const std::string& what) {
        const std::string text = test_map().text();
        const std::size_t to = text.find(std::string(keyword) + "\r\n");
        const int line = int(std::count(text.begin(), text.begin() + std::ptrdiff_t(to), '\n')) + 2;
        return std::string(keyword) + " line " + std::to_string(line) + ": the hex 0,0 holds the " + what;
    };
    test_map river;
    river.rivers = {"3 4 2 2 2"};
    // clang-format off
    const read_case cases[] = {
        {"TerrainByte",  with("HEXTERRAIN", "266"), "", [] { return hex_grid.terrain(0, 0); }, 10},
        {"OwnerByte",    with("HEXOWNER", "285"),   "", [] { return hex_grid.owner(0, 0); }, 29},
        {"ControlByte",  with("HEXOCC", "286"),     "", [] { return hex_grid.controller(0, 0); }, 30},
        {"ZoneByte",     with("HEXWZONE", "259"),   "", [] { return hex_grid.weather_zone(0, 0); }, 3},
        {"FortOf2",      with("HEXFORTS", "  2"),   "", [] { return int(hex_grid.has_fort(0, 0)); }, 1},
        {"FortOf256",    with("HEXFORTS", "256"),   "", [] { return int(hex_grid.has_fort(0, 0)); }, 1},
        {"FortBelow0",   with("HEXFORTS", " -1"),   "", [] { return int(hex_grid.has_fort(0, 0)); }, 1},
        {"RiverFlagsOf2", river.text(),             "", [] { return int(hex_grid.has_river_between(3, 4, 3, 3)) +
                                                                    int(hex_grid.has_river_between(3, 4, 4, 4)) +
                                                                    int(hex_grid.has_river_between(3, 4, 3, 5)); }, 3},
        {"NoTerrainRow", with("HEXTERRAIN", " 11"), at("HEXTERRAIN", "terrain 11, outside 0..10"), nullptr, 0},
        {"TerrainWraps", with("HEXTERRAIN", "267"), at("HEXTERRAIN", "terrain 267 (read as 11), outside 0..10"), nullptr, 0},
        {"SeaCodeHeld",  with("HEXOCC", " 23"),     at("HEXOCC", "controller 23, outside 0..22 and 30"), nullptr, 0},
        {"NoZone",       with("HEXWZONE", " -1"),   at("HEXWZONE", "weather zone -1 (read as 255), outside 0..3"), nullptr, 0},
    };
    // clang-format on
    for (const read_case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file(c.text);
        file_findings found;
        hex_grid.check_file(path, found);
        EXPECT_EQ(found.refusal, c.refusal);
        EXPECT_TRUE(found.notes.empty()) << found.notes.front();
        if (!c.got) continue;
        ASSERT_TRUE(hex_grid.read_map(path));
        EXPECT_EQ(c.got(), c.expected);
        EXPECT_EQ(shown(), 0);
    }
}

// A step that cost nothing would let a unit walk on with its APs whole: a
// move cost below 1 is read as 1, and the check says so.
TEST_F(HexMap, AMoveCostBelowOneIsReadAsOneAndSaid) {
    for (const char* cost : {"0", "-7"}) {
        SCOPED_TRACE(cost);
        test_map m;
        m.terrain[10] = std::string("Desert ") + cost + " 0";
        const std::string text = m.text();
        const int line = int(std::count(text.begin(), text.begin() + std::ptrdiff_t(text.find("Desert")), '\n')) + 1;
        const std::string path = file(text);
        file_findings found;
        hex_grid.check_file(path, found);
        EXPECT_EQ(found.refusal, "");
        EXPECT_EQ(found.notes,
                  std::vector<std::string>{"Information: TERRAIN line " + std::to_string(line) + ": the move cost " +
                                           cost + " is held at 1, so that every step of a walk costs an AP."});
        ASSERT_TRUE(hex_grid.read_map(path));
        EXPECT_EQ(hex_grid.terrain_move_cost(10), 1);
    }
    // Above what any unit's APs pay a cost only keeps the units out, as
    // water's 99 does, up to what the writer's three columns carry.
    for (const char* cost : {"100", "999", "1000"}) {
        SCOPED_TRACE(cost);
        test_map m;
        m.terrain[10] = std::string("Desert ") + cost + " 0";
        const std::string text = m.text();
        const int line = int(std::count(text.begin(), text.begin() + std::ptrdiff_t(text.find("Desert")), '\n')) + 1;
        file_findings found;
        hex_grid.check_file(file(text), found);
        EXPECT_EQ(found.refusal, std::string(cost) == "1000"
                                     ? "TERRAIN line " + std::to_string(line) + ": move cost 1000 is outside 1..999"
                                     : "");
    }
}

TEST_F(HexMap, ATruncatedGridKeepsWhatItDoesNotHold) {
    test_map first;
    ASSERT_TRUE(load(first));
    std::string text = "HEXTERRAIN\r\n  2  2  2\r\n  4";  // row 0 has three values, row 1 one, no more rows
    std::string f = file(text);
    ASSERT_TRUE(hex_grid.read_map(f));
    EXPECT_EQ(hex_grid.terrain(2, 0), 2);
    EXPECT_EQ(hex_grid.terrain(3, 0), 1);
    EXPECT_EQ(hex_grid.terrain(0, 1), 4);
    EXPECT_EQ(hex_grid.terrain(1, 1), 1);
    EXPECT_EQ(hex_grid.terrain(0, 45), 1);
}

TEST_F(HexMap, AMissingFileIsReportedByEveryReaderAndChangesNothing) {
    test_map m;
    m.rivers = {"5 6 0 1 0"};
    ASSERT_TRUE(load(m));
    EXPECT_FALSE(hex_grid.read_map(missing()));
    auto lines = model_test::popup_lines();
    ASSERT_EQ(lines.size(), 5u);
    for (const std::string& l : lines) EXPECT_EQ(l, "could not open " + missing());
    EXPECT_EQ(shown(), 5);
    EXPECT_EQ(hex_grid.river_count(), 1);
}

TEST_F(HexMap, GettersOffTheGridAnswerSeaAndNobody) {
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{51, 3}, std::pair{0, 46}, std::pair{-100, -100}}) {
        EXPECT_EQ(hex_grid.owner(x, y), NO_NATION);
        EXPECT_EQ(hex_grid.controller(x, y), NO_NATION);
        EXPECT_EQ(hex_grid.terrain(x, y), TERRAIN_SEA);
        EXPECT_EQ(hex_grid.weather_zone(x, y), 0);
        EXPECT_FALSE(hex_grid.has_fort(x, y));
        hex_grid.set_owner(x, y, 3);  // ignored
        hex_grid.set_fort(x, y, true);
    }
    EXPECT_EQ(hex_grid.terrain_row(12).name, "");
    EXPECT_EQ(hex_grid.terrain_row(-1).move_cost, 0);
}

TEST_F(HexMap, LocationsAndPorts) {
    EXPECT_EQ(location_name(0), "Baltic Sea");
    EXPECT_EQ(location_name(9), "Königsburg Port");
    EXPECT_EQ(location_name(27), "Tunis Port");
    EXPECT_EQ(location_name(31), "MAX Ship Loc");
    EXPECT_EQ(location_name(32), "NO LOC");
    EXPECT_EQ(location_name(-1), "NO LOC");
    EXPECT_EQ(hex_grid.port_hex(7), (hex_pos{33, 4}));
    EXPECT_EQ(hex_grid.port_hex(26), (hex_pos{18, 38}));
    EXPECT_EQ(hex_grid.port_hex(29), (hex_pos{45, 15}));
    EXPECT_EQ(hex_grid.port_hex(28), (hex_pos{0, 0}));
    EXPECT_EQ(hex_grid.port_hex(3), (hex_pos{0, 0}));
    EXPECT_EQ(hex_grid.port_at_hex(15, 12), 10);
    EXPECT_EQ(hex_grid.port_at_hex(45, 15), NO_LOC);  // the reverse lookup covers 7..27
    EXPECT_EQ(hex_grid.port_at_hex(0, 0), NO_LOC);
    EXPECT_FALSE(is_port_location(6));
    EXPECT_TRUE(is_port_location(7));
    EXPECT_EQ(sea_code_to_zone(23), 0);
    EXPECT_EQ(sea_code_to_zone(29), 6);
    EXPECT_EQ(sea_code_to_zone(30), NO_ZONE);
    EXPECT_EQ(sea_code_to_zone(22), NO_ZONE);
}

TEST_F(HexMap, CapitalsAndHomeWaters) {
    nation_of(FRANCE, ALLIED);
    nation_of(HUNGARY, AXIS_FRIENDLY);
    nation_of(SPAIN, NEUTRAL);
    EXPECT_EQ(capital_hex(RUSSIA), (hex_pos{39, 9}));
    EXPECT_EQ(capital_hex(USA), (hex_pos{8, 15}));
    EXPECT_EQ(capital_hex(ITALY), (hex_pos{17, 29}));
    EXPECT_EQ(capital_hex(FRANCE), (hex_pos{8, 15}));
    EXPECT_EQ(capital_hex(HUNGARY), (hex_pos{19, 14}));
    EXPECT_EQ(capital_hex(SPAIN), (hex_pos{0, 0}));
    EXPECT_EQ(home_sea_zone(RUSSIA), 6);
    EXPECT_EQ(home_sea_zone(GERMANY), 1);
    EXPECT_EQ(home_sea_zone(USA), 2);
    EXPECT_EQ(home_sea_zone(ITALY), 5);
    EXPECT_EQ(home_sea_zone(FRANCE), NO_ZONE);
}

TEST_F(HexMap, Regions) {
    test_map m;
    m.sea(9, 17, 2);
    m.sea(20, 40, 5);
    ASSERT_TRUE(load(m));
    struct Case {
        int x, y;
        bool isles, africa, ggr;
    };
    // clang-format off
    for (Case c : {Case{9, 17, false, false, false}, Case{8, 17, true, false, false}, Case{9, 18, false, false, false},
                   Case{10, 5, false, false, false}, Case{18, 38, false, false, false},
                   Case{17, 38, false, true, false}, Case{20, 40, false, false, false},
                   Case{21, 10, false, false, true}, Case{26, 18, false, false, true},
                   Case{27, 18, false, false, false}, Case{21, 9, false, false, false}}) {
        EXPECT_EQ(hex_grid.is_in_british_isles(c.x, c.y), c.isles) << c.x << "," << c.y;
        EXPECT_EQ(hex_grid.is_in_africa(c.x, c.y), c.africa) << c.x << "," << c.y;
        EXPECT_EQ(hex_grid.is_in_ggr_area(c.x, c.y), c.ggr) << c.x << "," << c.y;
    }
    // clang-format on
    EXPECT_TRUE(hex_grid.is_same_landmass(20, 20, 30, 30));
    EXPECT_TRUE(hex_grid.is_same_landmass(3, 3, 5, 5));
    EXPECT_FALSE(hex_grid.is_same_landmass(3, 3, 20, 20));
    EXPECT_FALSE(hex_grid.is_same_landmass(20, 20, 3, 3));
    EXPECT_FALSE(hex_grid.is_same_landmass(20, 37, 18, 38));
    EXPECT_TRUE(hex_grid.is_same_landmass(18, 38, 20, 37));  // only as the second hex
}

TEST_F(HexMap, CoastsAndDefence) {
    test_map m;
    m.sea(10, 10, 1);
    m.sea(0, 0, 2);
    m.at(12, 12).terrain = TERRAIN_WATER;
    m.at(20, 20).fort = 1;
    m.at(20, 20).terrain = 5;
    ASSERT_TRUE(load(m));
    EXPECT_EQ(hex_grid.coast_type(10, 10), 1);
    EXPECT_EQ(hex_grid.coast_type(11, 10), 2);
    EXPECT_EQ(hex_grid.coast_type(12, 12), 0);  // inland water is no coast
    EXPECT_EQ(hex_grid.coast_type(11, 12), 0);
    EXPECT_EQ(hex_grid.coast_type(5, 5), 0);
    EXPECT_EQ(hex_grid.coast_type(0, 1), 2);  // (0,0) is its north-west neighbour
    EXPECT_EQ(hex_grid.coast_type(1, 1), 0);
    EXPECT_EQ(hex_grid.coast_type(1, 0), 2);  // the edge of the map is no sea
    EXPECT_EQ(hex_grid.coast_type(50, 20), 0);
    EXPECT_TRUE(hex_grid.is_water(12, 12));
    EXPECT_FALSE(hex_grid.is_sea(12, 12));
    EXPECT_EQ(hex_grid.terrain_defense_mod(20, 20), 5);  // row 3, not row 5's 3
    EXPECT_EQ(hex_grid.terrain_defense_mod(21, 20), 0);
    EXPECT_EQ(hex_grid.terrain_defense_mod(0, 10 + 0), 0);
}

TEST_F(HexMap, ResourceCounts) {
    nation_of(RUSSIA, NEUTRAL);
    nation_of(GERMANY, AXIS);
    nation_of(HUNGARY, AXIS_FRIENDLY);
    nation_of(ITALY, AXIS, -100);  // leaning to the Axis, but at war: it lends nothing
    nation_of(SWEDEN, NEUTRAL, -50);
    nation_of(TURKEY, NEUTRAL, -49);
    nation_of(SPAIN, NEUTRAL, 60);
    test_map m;
    int x = 0;
    for (int owner : {GERMANY, GERMANY, HUNGARY, ITALY, RUSSIA, SWEDEN, TURKEY, SPAIN}) {
        m.at(x, 5).terrain = TERRAIN_RESOURCE;
        m.at(x++, 5).controller = static_cast<unsigned char>(owner);
    }
    ASSERT_TRUE(load(m));
    EXPECT_EQ(count_resources(GERMANY), 2);
    EXPECT_EQ(count_resources(ITALY), 1);
    EXPECT_EQ(count_alliance_resources(AXIS), 2);  // Italy's own count apart
    EXPECT_EQ(count_alliance_resources(AXIS_FRIENDLY), 1);
    EXPECT_EQ(count_lent_resources(GERMANY), 1);  // Sweden at -50
    EXPECT_EQ(count_lent_resources(RUSSIA), 0);
    EXPECT_EQ(count_lent_resources(ITALY), 0);
    nation_of(BRITAIN, ALLIED);
    EXPECT_EQ(count_lent_resources(BRITAIN), 1);  // Spain at 60
}

}  // namespace
