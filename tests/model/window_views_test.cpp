// What the information panel, the strategic map, the order of battle, the
// convoy window and the unit editor work out from the game state.
#include <gtest/gtest.h>

#include <filesystem>

#include <array>
#include <iterator>
#include <optional>
#include <fstream>
#include <string>
#include <vector>

#include "model/convoy_view.h"
#include "model/file_check.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/info_panel.h"
#include "model/nations.h"
#include "model/order_of_battle.h"
#include "model/strat_views.h"
#include "model/supply.h"
#include "model/unit_editor.h"
#include "model/unit_list.h"
#include "model/gamefile.h"
#include "tests/model/game_files.h"
#include "tests/model/supply_fixture.h"
#include "tests/model/unit_fixture.h"

namespace {

using unit_test::UnitTest;
using namespace model_test;

// Five nations start every test: Germany and Italy on the Axis side, the rest from RUSSIA to ITALY
// Allied. The loop needs those codes to be consecutive. Tests that want another nation, such as
// FRANCE or SPAIN, add it themselves with nation_of.
class WindowViews : public UnitTest {
protected:
    // The five purses all differ, so a figure printed beside the wrong nation shows up in the
    // title line.
    void SetUp() override {
        for (int n = RUSSIA; n <= ITALY; ++n) nation_of(n, n == GERMANY || n == ITALY ? AXIS : ALLIED);
        nations.find_by_id(GERMANY)->purse = 30;
        nations.find_by_id(ITALY)->purse = 8;
        nations.find_by_id(BRITAIN)->purse = 21;
        nations.find_by_id(RUSSIA)->purse = 12;
        nations.find_by_id(USA)->purse = 5;
    }
    // The side, date, year, impulse and the four zones' weather, as a file gives them.
    void set_state(int side, int date, int year, int impulse, std::array<int, 4> weather = {0, 0, 0, 0}) {
        // The state goes in through a scenario file and the real reader, not by setters. The
        // assertion returns from this helper only, so a test whose file was refused still runs on
        // with the earlier state.
        ASSERT_TRUE(game_data.read(dir.write(
            "g.sce", test_files::sections(gamefile::format(" %i %i %i  %i %i %i %i %i 1 0 5 6 50", side, date, year,
                                                           impulse, weather[0], weather[1], weather[2], weather[3])))));
    }
    // game_data outlives a single test, so the side, date, impulse and weather are put back here.
    // This comes before the base class's teardown because set_state still writes a file into dir.
    void TearDown() override {
        set_state(AXIS, 0, 0, 1);
        UnitTest::TearDown();
    }
};

// The side to move comes first in the line with its own nations, and the other side follows. The
// same purses are therefore checked twice, in both orders.
TEST_F(WindowViews, PurseLineAndDateCaptionFollowTheSideToMove) {
    // Date 4 of year 0 reads as Sep/Oct 1939, and impulse 2 is printed as ".2".
    set_state(AXIS, 4, 0, 2);
    EXPECT_EQ(info_panel::title_line(),
              "   AXIS(30)  ITALY(8)      ALLIED(21)  RUSSIA(12)  US(5)      Sep/Oct 1939    Impulse .2");
    EXPECT_EQ(info_panel::date_caption(), "AXIS  Sep/Oct 1939  Impulse .2");
    set_state(ALLIED, 4, 0, 2);
    EXPECT_EQ(info_panel::title_line(),
              "   ALLIED(21)  RUSSIA(12)  US(5)       AXIS(30)  ITALY(8)      Sep/Oct 1939    Impulse .2");
    EXPECT_EQ(info_panel::date_caption(), "ALLIED  Sep/Oct 1939  Impulse .2");
    EXPECT_EQ(info_panel::power_caption(GERMANY), "  30");
}

// A button shows only for a nation that belongs to the side asked about: NEUTRAL and CONQUERED
// nations get none, and the USA goes with whichever alliance it has joined. Germany's alliance is
// not in the table; it stays AXIS from SetUp.
TEST_F(WindowViews, ResearchButtonsBySideWarAndAlliance) {
    // The flags in expected run russia, british, usa, germany, italy, which is not the order of
    // the alliance fields before them. In the second case Russia is CONQUERED, so its flag, the
    // first, is false although it is the third value of the row.
    struct Case {
        int side, britain, russia, usa, italy;
        info_panel::research_buttons expected;
    };
    // russia, british, usa, germany, italy
    const Case cases[] = {
        {ALLIED, ALLIED, ALLIED, NEUTRAL, NEUTRAL, {true, true, false, false, false}},
        {ALLIED, ALLIED, CONQUERED, ALLIED, NEUTRAL, {false, true, true, false, false}},
        {ALLIED, NEUTRAL, NEUTRAL, ALLIED, AXIS, {true, false, true, false, false}},
        {AXIS, ALLIED, ALLIED, NEUTRAL, NEUTRAL, {false, false, false, true, false}},
        {AXIS, ALLIED, ALLIED, AXIS, AXIS, {false, false, true, true, true}},
        {AXIS, ALLIED, ALLIED, ALLIED, AXIS, {false, false, false, true, true}},
    };
    for (const Case& c : cases) {
        nations.set_alliance(BRITAIN, c.britain);
        nations.set_alliance(RUSSIA, c.russia);
        nations.set_alliance(USA, c.usa);
        nations.set_alliance(ITALY, c.italy);
        EXPECT_EQ(info_panel::research_buttons_for_side(c.side), c.expected) << c.side << c.usa << c.italy;
    }
    // The USA's button follows its alliance: research goes to Germany's account while it is AXIS
    // and to Britain's while it is ALLIED. Italy is still AXIS from the last case and maps to
    // Germany too.
    nations.set_alliance(USA, AXIS);
    EXPECT_TRUE(info_panel::usa_in_axis_column());
    EXPECT_EQ(info_panel::research_nation_of_button(USA), GERMANY);
    EXPECT_EQ(info_panel::research_nation_of_button(ITALY), GERMANY);
    nations.set_alliance(USA, ALLIED);
    EXPECT_EQ(info_panel::research_nation_of_button(USA), BRITAIN);
}

TEST_F(WindowViews, MinimapCellsColoursAndClicks) {
    using c = info_panel::cell_rect;
    // A cell is 3 wide and 2 high, and odd rows are shifted right by 2. Hex (4,2) starts at 4*3 =
    // 12 and (4,3) at 12 + 2 = 14. In column 0 of an odd row the cell is widened to 3 + 2 = 5
    // instead, so no gap is left at the edge.
    EXPECT_EQ(info_panel::minimap_cell(4, 2), (c{12, 4, 3, 2}));
    EXPECT_EQ(info_panel::minimap_cell(4, 3), (c{14, 6, 3, 2}));
    EXPECT_EQ(info_panel::minimap_cell(0, 3), (c{0, 6, 5, 2}));  // covers x 0 to 4
    // Picking is plain division, 100/3 = 33 and 50/2 = 25, and leaves out the odd row's shift:
    // taking off 2 first would give 98/3 = 32.
    EXPECT_EQ(info_panel::minimap_hex(100, 50), (info_panel::hex{33, 25}));
    // City, sea and lake colours do not depend on the weather, as the sea hex with weather 1
    // shows. On terrain 1, weather 1 and 2 each give one colour, while weather 0 gives a different
    // shade for each of the four zones.
    struct Case {
        int terrain, zone, weather;
        std::uint32_t colour;
    };
    // clang-format off
    const Case cases[] = {{TERRAIN_CITY, 2, 0, 0x000080}, {4, 2, 2, 0x404819}, {TERRAIN_SEA, 0, 1, 0x800000},
                          {TERRAIN_WATER, 0, 0, 0x800000}, {1, 1, 1, 0x008080},  {1, 3, 2, 0x808080},
                          {1, 0, 0, 0x4FA880},             {1, 1, 0, 0x40A07F},  {1, 2, 0, 0x3F9870},
                          {1, 3, 0, 0x30906F}};
    // clang-format on
    for (const Case& k : cases) {
        hex_grid.set_terrain(5, 5, k.terrain);
        hex_grid.set_weather_zone(5, 5, k.zone);
        std::array<int, 4> weather{};
        // Only the hex's own zone gets the weather under test and the other three stay 0, so a
        // lookup in the wrong zone would give the wrong colour in the cases with weather 1 or 2.
        weather[std::size_t(k.zone)] = k.weather;
        set_state(AXIS, 0, 0, 1, weather);
        EXPECT_EQ(info_panel::minimap_colour(5, 5), k.colour) << k.terrain << " " << k.zone;
    }
    // Marks: silver for the Axis, teal for others, none for a ship.
    hex_grid.set_terrain(5, 5, 1);
    unit& german = add_unit(1, CORPS, GERMANY, ON_MAP, 5, 5);
    // Colours hold blue in the high byte and red in the low one, so 0x808000 below is teal and
    // 0x0000FF elsewhere is red.
    EXPECT_EQ(info_panel::unit_mark(german).colour, 0xC0C0C0u);
    german.set_nation(BRITAIN);
    EXPECT_EQ(info_panel::unit_mark(german).colour, 0x808000u);
    EXPECT_FALSE(info_panel::unit_mark(add_unit(2, ESCORT, BRITAIN, ON_MAP, 5, 5)).paint);
    // A unit read off the grid from a broken file gets no mark.
    EXPECT_FALSE(info_panel::unit_mark(add_unit(3, CORPS, BRITAIN, ON_MAP, 2147483647, 5)).paint);
}

// The first argument picks the strip: 1 for new units, 2 for sea transport, 3 for the reserve.
// Unit 30 is British and unit 31 is in reserve, so strip 1 for the Axis must leave both out.
TEST_F(WindowViews, StripOfTwentyUnitsHintsSixteenNamesAndWrapsAtTheEighth) {
    for (int id = 1; id <= 20; ++id) add_unit(id, CORPS, GERMANY, NEW);
    add_unit(30, CORPS, BRITAIN, NEW);
    add_unit(31, CORPS, GERMANY, IN_RESERVE);
    const std::vector<const unit*> shown = info_panel::strip_units(1, AXIS);
    ASSERT_EQ(shown.size(), 20u);
    // The strip itself holds all 20 units; only the hint is cut. It names sixteen, U20 down to U5,
    // and then ends in "...". A shorter list ends in a space with no dots.
    const std::string hint = info_panel::strip_hint(1, shown);
    EXPECT_EQ(hint.rfind("New: U20 U19 ", 0), 0u) << hint;
    EXPECT_EQ(hint, "New: U20 U19 U18 U17 U16 U15 U14 U13 U12 U11 U10 U9 U8 U7 U6 U5 ...");
    EXPECT_EQ(info_panel::strip_hint(3, info_panel::strip_units(3, AXIS)), "In Reserve: U31 ");
    // The sea strip holds the units at sea and those being evacuated.
    add_unit(32, CORPS, GERMANY, SEA_TRANS);
    add_unit(33, CORPS, GERMANY, EVAC);
    EXPECT_EQ(info_panel::strip_hint(2, info_panel::strip_units(2, AXIS)), "Sea Transport: U33 U32 ");
    using p = info_panel::point;
    // Icons stand 26 apart, so index 6 is at 6*26 = 156. With a width of 183 the first row holds
    // seven, as 7*26 = 182. Index 7 opens the second row, 14 lower and moved in by half a step to
    // 13, and index 8 follows at 13 + 26 = 39.
    EXPECT_EQ(info_panel::strip_icon_place(6, 183), (p{156, 0}));
    EXPECT_EQ(info_panel::strip_icon_place(7, 183), (p{13, 14}));
    EXPECT_EQ(info_panel::strip_icon_place(8, 183), (p{39, 14}));
    // The frame: nation colour, black for a German AFV, grey on the strip's colour, blue for France.
    nations.find_by_id(GERMANY)->colour = 0x123456;
    unit& afv = add_unit(40, AFV, GERMANY, NEW);
    unit& corps = add_unit(41, CORPS, GERMANY, NEW);
    EXPECT_EQ(info_panel::strip_frame_colour(corps, 0xC0C0C0), 0x123456u);
    // A frame in the strip's own colour would be invisible, so grey replaces the nation's colour
    // when the two are equal.
    EXPECT_EQ(info_panel::strip_frame_colour(corps, 0x123456), 0x808080u);
    // The expected colour asks is_german_afv itself, so this checks that the frame agrees with
    // that predicate, not which units the predicate picks.
    EXPECT_EQ(info_panel::strip_frame_colour(afv, 0xC0C0C0), afv.is_german_afv() ? 0u : 0x123456u);
    nation_of(FRANCE, ALLIED);
    corps.set_nation(FRANCE);
    EXPECT_EQ(info_panel::strip_frame_colour(corps, 0xC0C0C0), 0xFF0000u);
}

TEST_F(WindowViews, WeatherReportHoldsEightLines) {
    set_state(AXIS, 0, 0, 1, {0, 2, 0, 0});
    const std::vector<std::string> lines = info_panel::weather_report_lines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "The weather in the ARCTIC CIRCLE zone is DRY");
    EXPECT_EQ(lines[2], "The weather in the ARCTIC zone is SNOW");
    EXPECT_EQ(lines[7], "");
}

TEST_F(WindowViews, StrategicMapCellsAndViews) {
    using strat_map::cell;
    // Cells are 8 by 8, and odd rows are shifted right by 4. Column 50 in row 1 starts at 50*8 + 4
    // = 404 and is cut to a width of 4, so it ends at 408, level with the even row below it (400 +
    // 8).
    EXPECT_EQ(strat_map::hex_cell(50, 1, 7), (cell{404, 8, 4, 8, 7}));
    EXPECT_EQ(strat_map::hex_cell(50, 2, 7), (cell{400, 16, 8, 8, 7}));
    // 205/8 = 25 and 95/8 = 11. Row 11 is odd, but taking off its shift of 4 gives 201/8 = 25 as
    // well, so this point does not tell whether picking allows for the shift.
    EXPECT_EQ(strat_map::picked_hex(205, 95), (strat_map::hex{25, 11}));
    EXPECT_EQ(strat_map::picked_hex(0, 0), (strat_map::hex{0, 0}));
    // Control: white for ALLIED, red for AXIS, nothing for the other codes.
    for (int y = 0; y < map_rows; ++y)
        for (int x = 0; x < map_columns; ++x) hex_grid.set_controller(x, y, 30);
    // Before this, every hex was given controller 30, a code this test sets up no nation for. Only
    // the three hexes set below can then yield cells, and neutral Spain's must be missing from the
    // exact list.
    nation_of(SPAIN, NEUTRAL);
    hex_grid.set_controller(3, 4, GERMANY);
    hex_grid.set_controller(5, 6, BRITAIN);
    hex_grid.set_controller(7, 8, SPAIN);
    EXPECT_EQ(strat_map::view_cells(strat_map::control),
              (std::vector<cell>{strat_map::hex_cell(3, 4, 0x0000FF), strat_map::hex_cell(5, 6, 0xFFFFFF)}));
    // Units: the later unit on a hex paints over; ships none.
    nations.find_by_id(GERMANY)->counter_colour_index = 3;
    add_unit(1, CORPS, GERMANY, ON_MAP, 9, 9);
    add_unit(2, ESCORT, GERMANY, ON_MAP, 2, 2);
    add_unit(3, CORPS, GERMANY, ON_MAP, -4, 99);  // off the grid: no cell
    const std::vector<cell> shown = strat_map::view_cells(strat_map::units_view);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].x, 72 + 4);  // odd row 9: shifted by 4
    EXPECT_EQ(shown[0].y, 72);
    // GGR: the area's 6 x 9 hexes.
    EXPECT_EQ(strat_map::view_cells(strat_map::ggr).size(), 54u);
}

// The colour a view paints a hex with last; none when it leaves the hex.
std::optional<std::uint32_t> painted(const std::vector<strat_map::cell>& cells, int x, int y) {
    // The hex is turned into its cell by the same function the views use, so the match is on the
    // cell's corner. The colour 0 passed here is ignored.
    const strat_map::cell at = strat_map::hex_cell(x, y, 0);
    std::optional<std::uint32_t> colour;
    // The loop does not stop at the first match: a later cell covers an earlier one, so the last
    // colour is the one seen.
    for (const strat_map::cell& c : cells)
        if (c.x == at.x && c.y == at.y) colour = c.colour;
    return colour;
}

// The views on the fixture's map (land but for the sea corner (0,0)..(1,1))
// with a lake at (5,5), a city at (7,7) and weather zones 0 and 2 beside
// the dry zone 1.
TEST_F(WindowViews, EveryStrategicViewPaintsItsOwnHexesInItsOwnColours) {
    model_test::test_map m = unit_test::fixture_map();
    m.at(5, 5).terrain = TERRAIN_WATER;
    m.at(7, 7).terrain = TERRAIN_CITY;
    m.at(8, 8).weather_zone = 0;
    m.at(9, 9).weather_zone = 2;
    m.at(7, 7).weather_zone = 2;
    load_map(m);
    set_state(AXIS, 0, 1, 1, {0, 1, 2, 0});
    // Three distinct colours let each check below tell whose colour was painted. The land of the
    // fixture's map is Germany's, apart from (3,3), which is handed to Britain.
    nations.find_by_id(GERMANY)->colour = 0x112233;
    nations.find_by_id(BRITAIN)->colour = 0x445566;
    nations.find_by_id(RUSSIA)->colour = 0x778899;
    hex_grid.set_owner(3, 3, BRITAIN);
    // The sea corner takes 4 hexes off the whole map and the lake at (5,5) one more. The city
    // still counts as land.
    const int land = map_rows * map_columns - 4 - 1;

    const auto country = strat_map::view_cells(strat_map::country);
    EXPECT_EQ(int(country.size()), land);
    EXPECT_EQ(painted(country, 2, 2), 0x112233u);
    EXPECT_EQ(painted(country, 3, 3), 0x445566u);
    EXPECT_EQ(painted(country, 0, 0), std::nullopt);
    EXPECT_EQ(painted(country, 5, 5), std::nullopt);

    // The sea: the owner's colour where a nation record bears the code, else
    // yellow; lakes are no sea.
    hex_grid.set_owner(1, 1, GERMANY);
    const auto sea = strat_map::view_cells(strat_map::sea);
    EXPECT_EQ(sea.size(), 4u);
    EXPECT_EQ(painted(sea, 0, 0), 0x00FFFFu);
    EXPECT_EQ(painted(sea, 1, 1), 0x112233u);
    EXPECT_EQ(painted(sea, 5, 5), std::nullopt);

    // Weather zones and weather: land only, a city in dark blue.
    const auto zones = strat_map::view_cells(strat_map::weather_zone);
    EXPECT_EQ(int(zones.size()), land);
    EXPECT_EQ(painted(zones, 8, 8), 0xFFFFFFu);
    EXPECT_EQ(painted(zones, 2, 2), 0xFFFF00u);
    EXPECT_EQ(painted(zones, 9, 9), 0xFF0000u);
    // The city hex was put in zone 2 on purpose: its own colour must win over the zone's 0xFF0000
    // here and over the weather's 0xFFFFFF further down.
    EXPECT_EQ(painted(zones, 7, 7), 0x000080u);
    EXPECT_EQ(painted(zones, 5, 5), std::nullopt);
    const auto weather = strat_map::view_cells(strat_map::weather);
    EXPECT_EQ(int(weather.size()), land);
    // The state gives zones 0, 1 and 2 the weather 0, 1 and 2, so these three hexes show one
    // colour for each weather code.
    EXPECT_EQ(painted(weather, 8, 8), 0x008000u);
    EXPECT_EQ(painted(weather, 2, 2), 0x008080u);
    EXPECT_EQ(painted(weather, 9, 9), 0xFFFFFFu);
    EXPECT_EQ(painted(weather, 7, 7), 0x000080u);
    EXPECT_EQ(painted(weather, 0, 0), std::nullopt);

    // Control: the code 6 in magenta.
    nation_of(SWEDEN, 6);
    hex_grid.set_controller(4, 4, SWEDEN);
    EXPECT_EQ(painted(strat_map::view_cells(strat_map::control), 4, 4), 0xFF00FFu);

    // Partitions: the base hexes only, white where a neutral holds the base.
    read_bases({unit_test::base_line("Berlin", 20, 20, 1), unit_test::base_line("Paris", 12, 20, 3),
                unit_test::base_line("Oslo", 17, 4, 5)});
    nation_of(NORWAY, NEUTRAL);
    hex_grid.set_controller(17, 4, NORWAY);
    const auto parts = strat_map::view_cells(strat_map::partitions);
    EXPECT_EQ(parts.size(), 3u);
    // The last number in a base line decides its colour: Berlin's 1 comes out in Russia's colour
    // and Paris's 3 in Britain's. Oslo is white because neutral Norway controls its hex.
    EXPECT_EQ(painted(parts, 20, 20), 0x778899u);
    EXPECT_EQ(painted(parts, 12, 20), 0x445566u);
    EXPECT_EQ(painted(parts, 17, 4), 0xFFFFFFu);
    EXPECT_EQ(painted(parts, 21, 20), std::nullopt);

    // The border area: a unit in its counter colour, a city dark blue, the
    // rest white; nothing outside it.
    m.at(22, 12).terrain = TERRAIN_CITY;
    // Changing m alters only the test's own description of the map; the grid sees the new city
    // after a second load.
    load_map(m);
    nations.find_by_id(GERMANY)->counter_colour_index = 3;
    // If both colours were equal, the check on the unit's hex could not tell the counter colour
    // from the nation's.
    ASSERT_NE(nations.counter_colour(GERMANY), nations.colour(GERMANY));
    add_unit(1, CORPS, GERMANY, ON_MAP, 21, 10);
    add_unit(2, CORPS, GERMANY, ON_MAP, 27, 10);
    const auto border = strat_map::view_cells(strat_map::ggr);
    // The area runs from column 21 to 26 and from row 10 to 18, which gives the 6 x 9 hexes. The
    // checks take hexes on its edge and one step beyond each side; the unit at (27,10) shows that
    // units outside add no cell.
    EXPECT_EQ(painted(border, 21, 10), std::uint32_t(nations.counter_colour(GERMANY)));
    EXPECT_EQ(painted(border, 22, 12), 0x000080u);
    EXPECT_EQ(painted(border, 26, 18), 0xFFFFFFu);
    EXPECT_EQ(painted(border, 27, 10), std::nullopt);
    EXPECT_EQ(painted(border, 20, 18), std::nullopt);
    EXPECT_EQ(painted(border, 26, 19), std::nullopt);
    EXPECT_EQ(painted(border, 21, 9), std::nullopt);
}

// The order of battle of the nations of a side, the details of a unit in
// each place it may be, and the colours of the letters and icons.
TEST_F(WindowViews, TheOrderOfBattleByNationAndTheDetailsOfEveryPlace) {
    nation_of(FRANCE, ALLIED);
    nation_of(22, ALLIED);
    // The units are added out of order, so the expected list can come only from sorting by nation
    // and then status. Germany's unit 4 must not appear for the Allied side.
    add_unit(5, CORPS, 22, ON_MAP);
    add_unit(1, CORPS, FRANCE, IN_RESERVE);
    add_unit(2, CORPS, BRITAIN, NEW);
    add_unit(3, ARMY, BRITAIN, ON_MAP);
    add_unit(4, CORPS, GERMANY, ON_MAP);
    std::vector<int> ids;
    for (const auto& r : order_of_battle::rows(ALLIED, order_of_battle::by_nation)) ids.push_back(r.id);
    // Britain (2) before France (6) before the last nation (22), each by
    // status: ON MAP first.
    ASSERT_LT(BRITAIN, FRANCE);
    EXPECT_EQ(ids, (std::vector<int>{3, 2, 1, 5}));
    EXPECT_TRUE(order_of_battle::rows(ALLIED, 7).empty());

    // One unit is taken through the statuses, as each reads other fields: BUILDABLE shows the
    // build time, while IN_PRODUCTION and ELIMINATED show the countdown, which stays 2 between
    // them.
    unit& u = add_unit(10, ARMY, BRITAIN, BUILDABLE);
    u.set_name("Eighth");
    u.set_build_time(3);
    EXPECT_EQ(order_of_battle::details_of(u).location, unit_status_name(BUILDABLE) + " Bld Turns:3.");
    u.set_status(IN_PRODUCTION);
    u.set_countdown(2);
    EXPECT_EQ(order_of_battle::details_of(u).location, unit_status_name(IN_PRODUCTION) + " Turns:2.");
    u.set_status(ELIMINATED);
    EXPECT_EQ(order_of_battle::details_of(u).location, unit_status_name(ELIMINATED) + " Turns:2.");
    u.set_status(RECRUITABLE);
    // For a recruitable unit the x coordinate holds a nation's code, not a map column, and that
    // nation's name is printed.
    u.set_position(FRANCE, 0);
    EXPECT_EQ(order_of_battle::details_of(u).location,
              unit_status_name(RECRUITABLE) + " in " + nations.name(FRANCE) + ".");
    u.set_status(NEW);
    EXPECT_EQ(order_of_battle::details_of(u).location, unit_status_name(NEW));
    EXPECT_EQ(order_of_battle::details_of(u).where1, "");

    u.set_status(ON_MAP);
    u.set_position(20, 20);
    // The place is named after the hex's owner, not the unit's nation: a British army on a French
    // hex is "in" France.
    hex_grid.set_owner(20, 20, FRANCE);
    order_of_battle::details d = order_of_battle::details_of(u);
    EXPECT_EQ(d.name, "Eighth - " + unit_type_name(ARMY));
    EXPECT_EQ(d.where1, "Eighth is located");
    EXPECT_EQ(d.where2, "in " + nations.name(FRANCE));
    // A ship's x holds its sea zone, so the text names the zone and no hex owner is looked up.
    unit& ship = add_unit(11, ESCORT, BRITAIN, ON_MAP, NORTH_SEA, 0);
    d = order_of_battle::details_of(ship);
    EXPECT_EQ(d.where1, "U11 is in the");
    EXPECT_EQ(d.where2, sea_zone_name(NORTH_SEA));
    ship.set_status(SEA_TRANS);
    unit& cargo = add_unit(12, CORPS, BRITAIN, EVAC);
    // A carried unit's order holds the id of its transport, so order 11 leads to U11. An id that
    // no unit has gives "(no transport)".
    cargo.set_order(11);
    EXPECT_EQ(order_of_battle::details_of(cargo).where2, "U11");
    unit& harbour = add_unit(13, HARBOR, BRITAIN, SEA_TRANS, BALTIC_SEA, 0);
    // A harbour in transit is described by its own sea zone and not through a transport, so the
    // zone goes into the first line and the second stays empty.
    harbour.set_sea_zone(BALTIC_SEA);
    d = order_of_battle::details_of(harbour);
    EXPECT_EQ(d.where1, "U13 szone: " + sea_zone_name(BALTIC_SEA));
    EXPECT_EQ(d.where2, "");

    unit& fresh = add_unit(14, CORPS, BRITAIN, NEW);
    // The row is the number of turns until the unit arrives: 0 for new and reserve units, the
    // countdown for one in production, and -1 for a unit on the map, which has no row. Longer
    // countdowns share the last row, so 12 turns gives row 7.
    EXPECT_EQ(order_of_battle::timeline_row(fresh), 0);
    fresh.set_status(IN_RESERVE);
    EXPECT_EQ(order_of_battle::timeline_row(fresh), 0);
    fresh.set_status(ON_MAP);
    EXPECT_EQ(order_of_battle::timeline_row(fresh), -1);
    fresh.set_status(IN_PRODUCTION);
    fresh.set_countdown(7);
    EXPECT_EQ(order_of_battle::timeline_row(fresh), 7);
    fresh.set_countdown(0);
    EXPECT_EQ(order_of_battle::timeline_row(fresh), 0);

    // The last letter stands for one with no colour of its own, which falls back to magenta.
    const std::pair<char, std::uint32_t> colours[] = {{'P', 0xFFFFFF}, {'R', 0x808000}, {'E', 0x808080},
                                                      {'S', 0x800000}, {'G', 0x000000}, {'?', 0xFF00FF}};
    for (auto [letter, colour] : colours) EXPECT_EQ(order_of_battle::text_colour(letter), colour) << letter;
    EXPECT_EQ(order_of_battle::icon_background(' '), 0xC0C0C0u);
    // The arguments are the selected row, the step and the number of rows. An empty list gives -1
    // whatever was selected; otherwise the result is held between 0 and the last row, so 4 + 1 in
    // a list of 5 stays at 4.
    EXPECT_EQ(order_of_battle::moved_selection(0, 1, 0), -1);
    EXPECT_EQ(order_of_battle::moved_selection(-3, 1, 0), -1);
    EXPECT_EQ(order_of_battle::moved_selection(0, 0, 1), 0);
    EXPECT_EQ(order_of_battle::moved_selection(3, 1, 5), 4);
    EXPECT_EQ(order_of_battle::moved_selection(4, 1, 5), 4);

    // A damaged ship's row shows D, a sound one a blank.
    ship.set_status(ON_MAP);
    ship.set_damage(3);
    EXPECT_EQ(order_of_battle::row_of(ship).ship_mark, 'D');
    ship.set_damage(0);
    EXPECT_EQ(order_of_battle::row_of(ship).ship_mark, ' ');
}

TEST_F(WindowViews, OrderOfBattleRowsGroupingsAndColours) {
    unit& sunk = add_unit(1, ESCORT, BRITAIN, ON_MAP);
    // Damage of 20 marks the ship S, where damage of 3 gives only D.
    sunk.set_damage(20);
    unit& strong = add_unit(2, ARMY, BRITAIN, IN_RESERVE);
    strong.set_full_strength_tenths(1200);  // 120 points: the text's columns move
    add_unit(3, CORPS, BRITAIN, NO_LOCATION);
    add_unit(4, CORPS, GERMANY, ON_MAP);
    const std::vector<order_of_battle::row> rows = order_of_battle::rows(ALLIED, order_of_battle::by_location);
    ASSERT_EQ(rows.size(), 2u);  // no NO_LOC unit, no German one
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[0].ship_mark, 'S');
    // The whole text is compared, so a change in the column spacing fails here. It closes with the
    // same ship mark as the field checked above.
    EXPECT_EQ(rows[0].text, "U1            10 (100) 4               M 2 S");
    EXPECT_EQ(rows[1].status_letter, 'R');
    EXPECT_EQ(rows[1].nation, BRITAIN);
    // TYPE lists every status, CORPS before ARMY before ESCORT.
    std::vector<int> ids;
    for (const auto& r : order_of_battle::rows(ALLIED, order_of_battle::by_type)) ids.push_back(r.id);
    EXPECT_EQ(ids, (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(order_of_battle::rows(order_of_battle::no_alliance, 0).empty());
    EXPECT_EQ(order_of_battle::title(order_of_battle::no_alliance), "MAX_ALLIANCE OB");
    EXPECT_EQ(order_of_battle::icon_background('S'), 0x000000u);
    EXPECT_EQ(order_of_battle::icon_background('D'), 0x0000FFu);
    const std::pair<char, std::uint32_t> colours[] = {{'M', 0x008000}, {'B', 0xFF0000}, {'I', 0xFFFFFF},
                                                      {'N', 0x808000}, {'D', 0x000080}, {'V', 0xFFFF00},
                                                      {'T', 0x000000}, {'X', 0xFF00FF}};
    for (auto [letter, colour] : colours) EXPECT_EQ(order_of_battle::text_colour(letter), colour) << letter;
    // Steps larger than one are held at the ends too: 8 + 6 = 14 becomes 9 in a list of 10, and 2
    // - 6 = -4 becomes 0.
    EXPECT_EQ(order_of_battle::moved_selection(8, 6, 10), 9);
    EXPECT_EQ(order_of_battle::moved_selection(2, -6, 10), 0);
    // Cargo whose transport is gone.
    unit& cargo = add_unit(5, CORPS, BRITAIN, SEA_TRANS);
    cargo.set_order(77);
    EXPECT_EQ(order_of_battle::details_of(cargo).where2, "(no transport)");
    unit& late = add_unit(6, CORPS, BRITAIN, IN_PRODUCTION);
    late.set_countdown(12);
    EXPECT_EQ(order_of_battle::timeline_row(late), 7);
    late.set_countdown(1);
    EXPECT_EQ(order_of_battle::timeline_row(late), 1);
}

// Each crate is a code. With base 4 and current 1 the three missing come first as 1 and the one
// left is 0. A convoy of 15 shows ten crates and a closing 3. A conquered owner's crates are all
// 2, and its flag is 5 instead of the owner's own code.
TEST_F(WindowViews, ConvoyCratesAndFlags) {
    struct Case {
        int base, current, owner, alliance;
        std::vector<int> crates;
        int flag;
    };
    const Case cases[] = {
        {4, 1, BRITAIN, ALLIED, {1, 1, 1, 0}, BRITAIN},
        {15, 15, BRITAIN, ALLIED, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}, BRITAIN},
        {0, 0, BRITAIN, ALLIED, {}, BRITAIN},
        {3, 3, FRANCE, CONQUERED, {2, 2, 2}, 5},
    };
    for (const Case& c : cases) {
        nation_of(c.owner, c.alliance);
        // Each case starts from a fresh quiet list and replaces only entry 0, the convoy that
        // crates and flag are asked about.
        std::vector<std::string> convoys = quiet_convoys();
        convoys[0] = convoy_line({}, c.base, c.current, c.owner, 0, "Test");
        ASSERT_TRUE(supply_net.read_supply(dir.write("supply.sce", supply_text(convoys))));
        EXPECT_EQ(convoy_view::crates(0), c.crates) << c.base;
        EXPECT_EQ(convoy_view::flag(0), c.flag);
    }
}

TEST_F(WindowViews, UnitEditorLineReadsBackThroughTheUnitsReader) {
    nation_of(FRANCE, ALLIED);
    unit& model = add_unit(7, CORPS, FRANCE, ON_MAP, 12, 20);
    model.set_name("7e Armee");
    // The fields are text, as typed into the editor's boxes; strength is in points with one
    // decimal, while the unit counts in tenths.
    unit_editor::fields f = unit_editor::from_template(model);
    EXPECT_EQ(f.strength, "10.0");
    EXPECT_EQ(f.x, "12");
    f.name = "A very long unit name";  // longer than the reader's name column
    f.strength = "12";
    // Boxes are read by their leading digits, so "345abc" becomes 345 and "oops" becomes 0, which
    // comes back as the unit's order.
    f.id = "345abc";
    f.carrier = "oops";
    const std::string line = unit_editor::line_of(f);
    // An empty string means success. The first call has to create the file and the second has to
    // add to it, so the text must hold the line twice.
    ASSERT_EQ(unit_editor::append_line(dir.file("UNITS.txt"), line), "");
    ASSERT_EQ(unit_editor::append_line(dir.file("UNITS.txt"), line), "");
    // Emptying the list makes sure that the unit checked below was read from the file and is not
    // the template.
    units.clear();
    // Binary mode keeps the "\r\n" line ends as written on every platform.
    std::ifstream in(dir.file("UNITS.txt"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, line + "\r\n" + line + "\r\n");
    const std::string scenario = dir.write("units.sce", "UNITS\r\n" + line + "\r\nENDUNITS\r\n");
    ASSERT_TRUE(units.read(scenario));
    ASSERT_EQ(std::distance(units.begin(), units.end()), 1);
    const unit& back = *units.begin();
    EXPECT_EQ(back.name(), "A very long");  // the reader's 12 characters, trimmed
    EXPECT_EQ(back.id(), 345);
    // The single strength box sets both the full and the current strength: "12" points become 120
    // tenths in each.
    EXPECT_EQ(back.full_strength_tenths(), 120);
    EXPECT_EQ(back.strength_tenths(), 120);
    EXPECT_EQ(back.nation(), FRANCE);
    EXPECT_EQ(back.x(), 12);
    EXPECT_EQ(back.y(), 20);
    EXPECT_EQ(back.order(), 0);
    EXPECT_EQ(unit_editor::leading_number("12.0"), 12);
    EXPECT_EQ(unit_editor::leading_number("x"), 0);
}

// UNITS.txt is appended to as a save is written: a link planted at its name
// is refused with its kind, and the file it names keeps its text.
TEST_F(WindowViews, UnitEditorNeverAppendsThroughALink) {
    const std::string victim = dir.write("victim.txt", "keep me\r\n");
    const std::string path = dir.file("UNITS.txt");
    // This overload throws if the link cannot be made, so the test fails here instead of passing
    // without a link.
    std::filesystem::create_symlink(victim, path);
    EXPECT_EQ(unit_editor::append_line(path, "a line"),
              "could not create " + path + ": it names a link to another file, not a file");
    EXPECT_EQ(dir.read("victim.txt"), "keep me\r\n");
}

// The editor's boxes at the most their digits take (a strength of 999
// points, AP 99, efficiency and morale 999, two digits of cost, build time,
// turns left and supply, an id of three) make lines that the check before a
// load takes, for a land unit on the map and a ship in a sea zone alike.
TEST_F(WindowViews, UnitEditorLinesAtTheirBoxesLimitsLoad) {
    nation_of(FRANCE, ALLIED);
    struct Case {
        const char* name;
        int type, x, y;
    };
    for (const Case& c : {Case{"land", CORPS, 12, 20}, Case{"ship", ESCORT, NORTH_SEA, 0}}) {
        // Both cases use id 7, so the first unit is removed before the second is added.
        units.clear();
        unit_editor::fields f = unit_editor::from_template(add_unit(7, c.type, FRANCE, ON_MAP, c.x, c.y));
        f.id = "999";
        f.strength = "999";
        f.ap = "99";
        f.efficiency = f.morale = "999";
        f.cost = f.build_turns = f.turns_left = f.supply = "99";
        const std::string line = unit_editor::line_of(f);
        file_findings found;
        // The line goes through the check alone, without loading any unit; an empty refusal means
        // the file is accepted.
        u_list::check_file(dir.write("edited.sce", "UNITS\r\n" + line + "\r\nENDUNITS\r\n"), found);
        EXPECT_EQ(found.refusal, "") << c.name << ": " << line;
    }
}

// A status chosen in the editor fills the boxes that status holds from the
// unit, and resets the others.
TEST_F(WindowViews, UnitEditorStatusFieldsShowWhatTheStatusHolds) {
    // The expected boxes. A box the status does not hold goes back to "0", or to "10" for supply.
    // The order 3 is a destination for a transport on the map and a carrier for a unit in
    // SEA_TRANS, and is dropped for a corps on the map. RECRUITABLE keeps x alone, as its y has no
    // use.
    struct status_case {
        int type, status;
        const char *x, *y, *supply, *turns_left, *carrier, *amphib_dest;
    };
    // clang-format off
    const status_case cases[] = {
        {TRANSPORT, ON_MAP,        "12", "20", "7",  "0", "0",  "3"},
        {CORPS,     ON_MAP,        "12", "20", "7",  "0", "0",  "0"},
        {CORPS,     RECRUITABLE,   "12", "0",  "10", "0", "0",  "0"},
        {CORPS,     IN_PRODUCTION, "0",  "0",  "10", "4", "0",  "0"},
        {CORPS,     IN_RESERVE,    "0",  "0",  "10", "4", "0",  "0"},
        {CORPS,     ELIMINATED,    "0",  "0",  "10", "4", "0",  "0"},
        {CORPS,     SEA_TRANS,     "0",  "0",  "10", "0", "3",  "0"},
        {CORPS,     NEW,           "0",  "0",  "10", "0", "0",  "0"},
    };
    // clang-format on
    for (const status_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.status);
        units.clear();
        unit& u = add_unit(7, c.type, FRANCE, ON_MAP, 12, 20);
        u.set_supply(7);
        u.set_morale(80);
        u.set_countdown(4);
        u.set_order(3);  // a transport's zone bound for, a carried unit's transport
        unit_editor::fields f;
        f.morale = "50";
        // No expected value is "99", so a box that the call leaves untouched fails its check.
        f.x = f.y = f.supply = f.turns_left = f.carrier = f.amphib_dest = "99";
        // The unit itself stays ON_MAP throughout; the status passed in alone decides which of its
        // values are copied.
        unit_editor::set_status_fields(f, u, c.status);
        EXPECT_EQ(f.status, c.status);
        EXPECT_EQ(f.x, c.x);
        EXPECT_EQ(f.y, c.y);
        EXPECT_EQ(f.supply, c.supply);
        EXPECT_EQ(f.turns_left, c.turns_left);
        EXPECT_EQ(f.carrier, c.carrier);
        EXPECT_EQ(f.amphib_dest, c.amphib_dest);
        // Morale is the exception: it is taken from the unit only for ON_MAP, and for other
        // statuses the box keeps what was typed instead of being reset.
        EXPECT_EQ(f.morale, c.status == ON_MAP ? "80" : "50");
    }
}

}  // namespace
