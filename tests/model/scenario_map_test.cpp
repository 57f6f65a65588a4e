// The scenario's map read by the map's own readers: it loads without a
// message, writes back as it was, and its ports and capitals are where the
// rules expect them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "model/hexmap.h"
#include "model/nations.h"
#include "model_fixture.h"

namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The map sections of the scenario (a copy kept with the tests) and the
// scenario itself once it carries them.
class ScenarioMap : public model_test::ModelTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        path = std::string(VARNHOLT_SOURCE_DIR) + "/" + GetParam();
        text = contents(path);
        if (text.find("\nHEXTERRAIN\r\n") == std::string::npos) GTEST_SKIP() << path << " holds no map yet";
        ASSERT_TRUE(hex_grid.read_map(path));
    }
    std::string path, text;
};

TEST_P(ScenarioMap, LoadsWithoutAMessageAndWritesBackAsItWas) {
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(messages().line_count(), 0);
    std::ostringstream out;
    hex_grid.write_map(out);
    std::string written = out.str();
    std::size_t start = text.find("TERRAIN\r\n");
    ASSERT_NE(start, std::string::npos);
    EXPECT_NE(text.find(written, start), std::string::npos) << "the map sections do not write back byte for byte";
    EXPECT_GT(hex_grid.river_count(), 0);
    EXPECT_GT(hex_grid.fort_site_count(GERMANY), 0);
    EXPECT_GT(hex_grid.fort_site_count(RUSSIA), 0);
}

TEST_P(ScenarioMap, PortsLieOnTheCoastOfTheirSeaZone) {
    EXPECT_TRUE(hex_grid.is_sea(0, 0));  // the "nowhere" hex
    for (int port = FIRST_PORT; port <= LAST_PORT; ++port) {
        hex_pos p = hex_grid.port_hex(port);
        EXPECT_EQ(hex_grid.coast_type(p.x, p.y), 2) << location_name(port);
        int zone = hex_grid.port_sea_zone(port);
        EXPECT_TRUE(zone >= BALTIC_SEA && zone <= BLACK_SEA) << location_name(port) << " zone " << zone;
    }
    EXPECT_EQ(hex_grid.port_sea_zone(PORT_ISTANBUL), BLACK_SEA);
    EXPECT_EQ(hex_grid.port_sea_zone(PORT_LENINGRAD), BALTIC_SEA);
    EXPECT_TRUE(is_atlantic_side(PORT_BORDEAUX));
    EXPECT_TRUE(is_med_side(PORT_MALTA));
}

TEST_P(ScenarioMap, CapitalsAreCitiesOnLand) {
    for (hex_pos c : {hex_pos{39, 9}, hex_pos{19, 14}, hex_pos{8, 15}, hex_pos{17, 29}}) {
        EXPECT_FALSE(hex_grid.is_water(c.x, c.y)) << c.x << "," << c.y;
        EXPECT_EQ(hex_grid.terrain(c.x, c.y), TERRAIN_CITY) << c.x << "," << c.y;
    }
    EXPECT_TRUE(hex_grid.is_in_british_isles(8, 15));
    EXPECT_FALSE(hex_grid.is_in_british_isles(19, 14));
}

INSTANTIATE_TEST_SUITE_P(Scenario, ScenarioMap, ::testing::Values("tests/model/data/poland_map.sce", "data/Poland.sce"),
                         [](const auto& info) { return info.index == 0 ? std::string("MapSections") : std::string("PolandSce"); });

}  // namespace
