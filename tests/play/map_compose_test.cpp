// The map picture composed from flat-colour layer strips: which layer ends up
// where, the border rules, the partial redraws, the temporary marks and the
// files the composition reads and writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "economy/politics.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/nations.h"
#include "play/Map.h"
#include "play/Menu.h"
#include "tests/model/map_fixture.h"
#include "tests/model/model_fixture.h"
#include "tests/play/map_fixture.h"
#include "ui/application.h"

namespace {

using map_test::MapTest;
using namespace map_test::probe;

// Hex (20, 20) with its east neighbour sea, its west neighbour owned by
// another nation and a river on its north-east side, plus a fort.
class Composition : public MapTest {
protected:
    static constexpr int hx = 20, hy = 20;

    void SetUp() override {
        // Dry in zone 0, mud in zone 1, snow in zone 2.
        ASSERT_TRUE(game_data.read(dir.write("gdata.sce", test_files::sections(" 0 4 1  3 0 1 2 0 0 0 5 6 50"))));
        for (auto& column : m.cells)
            for (hex_cell& c : column) c = hex_cell{6, 6, 1, 0, 0};
        const hex_pos e = hex_grid.neighbour(DIR_E, hx, hy), w = hex_grid.neighbour(DIR_W, hx, hy);
        m.sea(e.x, e.y, 2);
        m.at(w.x, w.y).owner = 7;
        m.at(hx, hy).fort = 1;
        m.rivers = {"20 20 1 0 0"};
        read();
        install(map);
        game_menu().set_show_hex_grid(0);
    }
    void TearDown() override { game_menu().set_show_hex_grid(0); }
    void read() { ASSERT_TRUE(hex_grid.read_map(dir.write("map.sce", m.text()))); }

    model_test::test_map m;
    TMapForm map;
};

TEST_F(Composition, LayersLieInTheirOrder) {
    map.redraw_map(false);
    EXPECT_EQ(at_probe(map, hx, hy), colour(BORDERS, DIR_W));  // borders last
    EXPECT_EQ(at_direction(map, hx, hy, DIR_NE), colour(RIVERS, 0));  // the river over the fort
    EXPECT_EQ(at_direction(map, hx, hy, DIR_E), colour(COASTS, DIR_E));
    EXPECT_EQ(at_direction(map, hx, hy, DIR_W), colour(BORDERS, DIR_W));
    for (int d : {DIR_SE, DIR_SW, DIR_NW}) EXPECT_EQ(at_direction(map, hx, hy, d), colour(TERRAIN, 1)) << d;

    // A plain hex shows its terrain, a fort hex its fort; the grid lies over both.
    EXPECT_EQ(at_probe(map, 5, 5), colour(TERRAIN, 1));
    m.at(5, 5).fort = 1;
    read();
    map.redraw_map(true);
    EXPECT_EQ(at_probe(map, 5, 5), colour(FORT, 0));
    game_menu().set_show_hex_grid(1);
    map.redraw_map(true);
    EXPECT_EQ(at_probe(map, 5, 5), colour(GRID, 2));
    EXPECT_EQ(at_direction(map, 5, 5, 1), colour(GRID, 1));
    EXPECT_EQ(at_direction(map, hx, hy, DIR_SE), colour(GRID, 2));
    EXPECT_EQ(at_direction(map, hx, hy, DIR_NE), colour(RIVERS, 0));  // rivers over the grid
}

TEST_F(Composition, TerrainByWeatherAndSeaShadesByParity) {
    m.at(3, 3).weather_zone = 1;
    m.at(4, 3).weather_zone = 2;
    m.sea(6, 3, 2);  // code 25: odd
    m.sea(7, 3, 1);  // code 24: even
    m.at(6, 3).weather_zone = 0;
    m.at(7, 3).weather_zone = 0;
    m.at(8, 3).terrain = 7;
    read();
    map.redraw_map(false);
    EXPECT_EQ(at_probe(map, 2, 3), colour(TERRAIN, 1));
    EXPECT_EQ(at_probe(map, 3, 3), colour(MUD, 1));
    EXPECT_EQ(at_probe(map, 4, 3), colour(SNOW, 1));
    EXPECT_EQ(at_probe(map, 6, 3), colour(TERRAIN, 7));
    EXPECT_EQ(at_probe(map, 7, 3), colour(TERRAIN, 8));
    EXPECT_EQ(at_direction(map, 8, 3, DIR_E), colour(TERRAIN, 7));  // inland water
    // Sea hexes get no borders, whatever their neighbours' owners.
    for (int d = 0; d < 6; ++d) {
        EXPECT_FALSE(map.has_border_toward(6, 3, d));
        EXPECT_FALSE(map.has_border_toward(5, 3, d) && d == DIR_E);
    }
}

TEST_F(Composition, NeighboursOffTheMapGiveNoCoastNoBorderNoRiver) {
    m.rivers = {"0 10 1 1 1", "50 10 1 1 1"};
    read();
    map.redraw_map(false);
    // Column 0: west is off the grid (the grid's reader answers sea and no
    // nation there).
    EXPECT_EQ(at_direction(map, 0, 10, DIR_W), colour(TERRAIN, 1));
    EXPECT_FALSE(map.has_border_toward(0, 10, DIR_W));
    EXPECT_FALSE(map.has_border_toward(0, 10, DIR_NW));
    // Column 50 of an even row: east is off the grid, the odd rows' column 50 is off the map.
    EXPECT_EQ(at_direction(map, 50, 10, DIR_E), colour(TERRAIN, 1));
    EXPECT_FALSE(map.has_border_toward(50, 10, DIR_E));
    EXPECT_FALSE(map.has_border_toward(50, 10, DIR_NE));
    EXPECT_EQ(at_direction(map, 50, 10, DIR_NE), colour(TERRAIN, 1));  // its river leads off the map
    EXPECT_EQ(at_direction(map, 0, 10, DIR_NE), colour(RIVERS, 0));
    // Row 0: north is off the grid.
    for (int c = 0; c < map_columns; ++c) {
        EXPECT_EQ(at_direction(map, c, 0, DIR_NE), colour(TERRAIN, 1)) << c;
        EXPECT_EQ(at_direction(map, c, 0, DIR_NW), colour(TERRAIN, 1)) << c;
    }
    EXPECT_FALSE(map.has_border_toward(50, 11, DIR_W));  // a hex off the map has no borders
}

struct BorderCase {
    const char* what;
    int o, n;            // owners of the hex and its neighbour
    int ao, an;          // their alliance codes
    int italy_alliance;  // Italy's alliance code (at war: 0 or 1)
    bool border;
};

TEST_F(Composition, BorderRules) {
    const std::vector<BorderCase> cases = {
        {"same owner", 6, 6, ALLIED, ALLIED, NEUTRAL, false},
        {"two nations", 6, 9, ALLIED, NEUTRAL, NEUTRAL, true},
        {"Germany and an enemy", GERMANY, 6, AXIS, ALLIED, NEUTRAL, true},
        {"two conquered", 6, 9, CONQUERED, CONQUERED, NEUTRAL, false},
        {"conquered and Germany", 6, GERMANY, CONQUERED, AXIS, NEUTRAL, false},
        {"Germany and conquered", GERMANY, 6, AXIS, CONQUERED, NEUTRAL, false},
        {"conquered and Russia", 6, RUSSIA, CONQUERED, NEUTRAL, NEUTRAL, true},
        {"conquered and Italy at war", 6, ITALY, CONQUERED, AXIS, AXIS, false},
        {"Italy at war and conquered", ITALY, 6, AXIS, CONQUERED, AXIS, false},
        {"conquered and neutral Italy", 6, ITALY, CONQUERED, NEUTRAL, NEUTRAL, true},
        {"conquered and Italy, friendly to the Axis", 6, ITALY, CONQUERED, AXIS_FRIENDLY, AXIS_FRIENDLY, true},
        {"Germany and Italy at war", GERMANY, ITALY, AXIS, AXIS, AXIS, false},
        {"Italy at war and Germany", ITALY, GERMANY, AXIS, AXIS, AXIS, false},
        {"Germany and neutral Italy", GERMANY, ITALY, AXIS, NEUTRAL, NEUTRAL, true},
        {"Germany and Italy at war on the other side", GERMANY, ITALY, AXIS, ALLIED, ALLIED, false},
    };
    const hex_pos w = hex_grid.neighbour(DIR_W, 30, 30);
    for (const BorderCase& c : cases) {
        nations.clear();
        model_test::add_nation(c.o, c.ao);
        if (c.n != c.o) model_test::add_nation(c.n, c.an);
        if (c.o != ITALY && c.n != ITALY) model_test::add_nation(ITALY, c.italy_alliance);
        hex_grid.set_owner(30, 30, c.o);
        hex_grid.set_owner(w.x, w.y, c.n);
        EXPECT_EQ(map.has_border_toward(30, 30, DIR_W), c.border) << c.what;
        EXPECT_EQ(map.has_border_toward(w.x, w.y, DIR_E), c.border) << c.what << " (seen from the neighbour)";
    }
    // Never toward the sea.
    EXPECT_FALSE(map.has_border_toward(hx, hy, DIR_E));
}

TEST_F(Composition, CityMarks) {
    map.redraw_map(false);
    // A critical city held by a nation above 5: the seventh mark and the second star.
    map.draw_city_marks(10, 12, 9, true, 2);
    EXPECT_EQ(at_probe(map, 10, 12), colour(STARS, 1));
    EXPECT_EQ(at(map, 10, 12, 9, 17), colour(CAPITALS, 6));
    EXPECT_EQ(at(map, 10, 12, 14, 39), colour(STARS, 0));
    EXPECT_EQ(at(map, 10, 12, 22, 39), colour(STARS, 0));
    // A city of nation 3, not critical, weight 1.
    map.draw_city_marks(12, 12, 3, false, 1);
    EXPECT_EQ(at_probe(map, 12, 12), colour(CAPITALS, 3));
    EXPECT_EQ(at(map, 12, 12, 14, 39), colour(TERRAIN, 1));
    // Nation 5 keeps its own mark and the plain star.
    map.draw_city_marks(14, 12, 5, true, 0);
    EXPECT_EQ(at_probe(map, 14, 12), colour(STARS, 0));
    EXPECT_EQ(at(map, 14, 12, 9, 17), colour(CAPITALS, 5));
}

TEST_F(Composition, RedrawHexLeavesCoastsAndNeighboursAlone) {
    map.redraw_map(false);
    const hex_pos ne = hex_grid.neighbour(DIR_NE, hx, hy);
    hex_grid.set_terrain(hx, hy, 2);
    hex_grid.set_terrain(ne.x, ne.y, 3);
    map.redraw_hex(hx, hy);
    EXPECT_EQ(at_direction(map, hx, hy, DIR_SW), colour(TERRAIN, 2));
    EXPECT_EQ(at_direction(map, hx, hy, DIR_E), colour(TERRAIN, 2));  // the coast is not drawn again
    EXPECT_EQ(at_direction(map, hx, hy, DIR_NE), colour(RIVERS, 0));
    EXPECT_EQ(at_direction(map, hx, hy, DIR_W), colour(BORDERS, DIR_W));
    EXPECT_EQ(at_direction(map, ne.x, ne.y, DIR_SW), colour(TERRAIN, 1));
}

TEST_F(Composition, RedrawOwnerHexesTakesTheNeighboursOfTheTerritory) {
    map.redraw_map(false);
    const hex_pos w = hex_grid.neighbour(DIR_W, hx, hy);  // owned by 7
    const hex_pos ww = hex_grid.neighbour(DIR_W, w.x, w.y);
    const hex_pos far{40, 40};
    for (hex_pos p : {w, ww, far}) hex_grid.set_terrain(p.x, p.y, 4);
    map.redraw_owner_hexes(7);
    EXPECT_EQ(at_direction(map, w.x, w.y, DIR_SW), colour(TERRAIN, 4));
    EXPECT_EQ(at_direction(map, ww.x, ww.y, DIR_SW), colour(TERRAIN, 4));  // a neighbour of another owner
    EXPECT_EQ(at_direction(map, far.x, far.y, DIR_SW), colour(TERRAIN, 1));
    // Borders are left to the caller; rivers and coasts are drawn again.
    EXPECT_EQ(at_direction(map, hx, hy, DIR_W), colour(TERRAIN, 1));
    EXPECT_EQ(at_direction(map, hx, hy, DIR_NE), colour(RIVERS, 0));
    map.draw_all_borders();
    EXPECT_EQ(at_direction(map, hx, hy, DIR_W), colour(BORDERS, DIR_W));
}

TEST_F(Composition, RemoveFortClearsTheFlagRedrawsAndLogs) {
    ASSERT_TRUE(game_log.open_new(game_log_name));
    m.at(8, 8).fort = 1;
    read();
    map.redraw_map(false);
    EXPECT_EQ(at_probe(map, 8, 8), colour(FORT, 0));
    map.remove_fort(8, 8);
    EXPECT_FALSE(hex_grid.has_fort(8, 8));
    EXPECT_EQ(at_probe(map, 8, 8), colour(TERRAIN, 1));
    game_log.close();
    EXPECT_EQ(dir.read("runtime/templog.log"), "Sep/Oct 1940 Imp3:FORT removed from 8 8\r\n");
    hex_grid.set_fort(9, 8, true);
    map.draw_fort(9, 8);
    EXPECT_EQ(at_probe(map, 9, 8), colour(FORT, 0));
}

TEST_F(Composition, StratmapIsTheComposedPicture) {
    map.redraw_map(false);
    ui::Bitmap saved;
    ASSERT_TRUE(saved.load(general_data::stratmap_path()));
    EXPECT_EQ(saved.width(), 2040);
    EXPECT_EQ(saved.height(), 1840);
    EXPECT_TRUE(saved == map.MapImage.picture());
    EXPECT_EQ(ui::test::current_cursor(), ui::Cursor::Normal);
    EXPECT_TRUE(ui::test::modal_log().empty());
}

// A surrender's border redraw saves the strategic map's picture through the
// window's own save: a picture the file holds already is not written again,
// a file that changed is.
TEST_F(Composition, ASurrendersBorderRedrawSavesTheStrategicMapOnlyWhenItChanged) {
    map.redraw_map(false);
    const std::string stratmap = general_data::stratmap_path();
    const auto written = std::filesystem::last_write_time(stratmap);
    TMapForm* const game_map = MapForm;
    MapForm = &map;
    links_of_politics().redraw_borders();
    EXPECT_EQ(std::filesystem::last_write_time(stratmap), written) << "the same picture was written again";
    dir.write("runtime/stratmap.bmp", "not a picture");
    links_of_politics().redraw_borders();
    MapForm = game_map;
    ui::Bitmap saved;
    ASSERT_TRUE(saved.load(stratmap));
    EXPECT_TRUE(saved == map.MapImage.picture());
    EXPECT_TRUE(ui::test::modal_log().empty());
}

TEST_F(Composition, MissingBackgroundFallsBackToAPlainGround) {
    test_files::ScratchDir bare;  // no bmp/ here: the layers are already loaded
    map.redraw_map(false);
    EXPECT_TRUE(ui::test::modal_log().empty());
    // The composition went on to the end.
    EXPECT_EQ(map.MapImage.picture().width(), 2040);
    EXPECT_EQ(map.MapImage.picture().pixel(5, 1830) & 0xFFFFFF, ui::clGray);  // a corner no hex covers
    EXPECT_EQ(at_direction(map, hx, hy, DIR_W), colour(BORDERS, DIR_W));
    EXPECT_TRUE(std::filesystem::exists(general_data::stratmap_path()));
}

TEST_F(Composition, MissingBackgroundIsToldWhenTheWindowIsMade) {
    std::filesystem::create_directories(dir.file("bmp2"));
    for (const auto& e : std::filesystem::directory_iterator(map_test::game_file("bmp")))
        if (e.path().filename() != "blankmap.bmp")
            std::filesystem::create_symlink(e.path(), dir.file("bmp2/" + e.path().filename().string()));
    test_files::ScratchDir other;
    std::filesystem::create_directory_symlink(dir.file("bmp2"), other.file("bmp"));
    ui::test::push_answer([](ui::test::ModalRun&) {});
    TMapForm fresh;
    ASSERT_EQ(ui::test::modal_log().size(), 1u);
    EXPECT_EQ(ui::test::modal_log()[0].kind, ui::test::ModalKind::MessageBox);
    EXPECT_NE(ui::test::modal_log()[0].text.find("blankmap.bmp"), std::string::npos);
    // A missing layer ends the making of the window.
    std::filesystem::remove(dir.file("bmp2/coasts.bmp"));
    ui::test::push_answer([](ui::test::ModalRun&) {});
    EXPECT_THROW(TMapForm broken, std::runtime_error);
}

TEST_F(Composition, UnwritableStratmapOnlyWarns) {
    dir.write("runtime", "a file where the folder should be");
    ui::test::push_answer([](ui::test::ModalRun&) {});
    map.redraw_map(false);
    ASSERT_EQ(ui::test::modal_log().size(), 1u);
    EXPECT_NE(ui::test::modal_log()[0].text.find("stratmap.bmp"), std::string::npos);
    EXPECT_EQ(at_direction(map, hx, hy, DIR_W), colour(BORDERS, DIR_W));
    EXPECT_EQ(ui::test::current_cursor(), ui::Cursor::Normal);
    map.redraw_map(false);  // warned once
    EXPECT_EQ(ui::test::modal_log().size(), 1u);
}

TEST_F(Composition, TemporaryMarksLastUntilTheNextRepaint) {
    map.redraw_map(false);
    map.set_bounds(0, 0, 600, 400);
    map.show_form();
    for (int c = 0; c < 4; ++c) hex_grid.set_controller(c, 2, GERMANY);
    nations.clear();
    model_test::add_nation(GERMANY, AXIS);
    model_test::add_nation(6, ALLIED);
    map.MapBox.set_scroll(0, 0);
    map.mark_side_hexes(AXIS);
    auto window_pixel = [&](int c, int r, int x, int y) {
        int px, py;
        map.hex_to_pixel(c, r, px, py, true, true);
        return map.MapBox.surface_picture().pixel(px + x, py + y) & 0xFFFFFF;
    };
    EXPECT_EQ(window_pixel(2, 2, 15, 15), ui::clWhite);
    EXPECT_EQ(window_pixel(2, 2, 5, 5), ui::clBlack);
    EXPECT_EQ(window_pixel(2, 2, 24, 24), ui::clBlack);
    EXPECT_NE(window_pixel(5, 2, 15, 15), ui::clWhite);
    EXPECT_NE(window_pixel(2, 1, 15, 15), ui::clWhite);
    EXPECT_EQ(at_probe(map, 2, 2), colour(TERRAIN, 1));  // not drawn into the picture
    map.repaint_picture();
    EXPECT_NE(window_pixel(2, 2, 15, 15), ui::clWhite);

    // Sea zones: the colour of the nation record bearing the sea code, else yellow.
    m.sea(3, 4, 2);
    m.sea(1, 4, 3);
    read();
    model_test::add_nation(25, NEUTRAL).colour = 0x123456;
    map.show_sea_zones();
    EXPECT_EQ(window_pixel(4, 4, 15, 15), 0x123456u);
    EXPECT_EQ(window_pixel(0, 4, 15, 15), ui::clYellow);
    EXPECT_NE(window_pixel(3, 4, 15, 15), 0x123456u);  // the sea hex itself is not marked
    map.hide();
}

}  // namespace
