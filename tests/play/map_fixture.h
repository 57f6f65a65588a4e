// Shared helpers of the map window tests: a scratch program folder whose bmp/
// is the built game's, a map of one terrain, and flat-colour layer strips
// that show which layer drew a pixel.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/hexmap.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "play/Popup.h"
#include "tests/model/game_files.h"
#include "tests/model/unit_records.h"
#include "ui/graphics.h"
#include "ui/testing.h"

namespace map_test {

inline std::string game_file(const std::string& name) { return std::string(VARNHOLT_GAME_DIR) + "/" + name; }
inline std::string scenario() { return std::string(VARNHOLT_SOURCE_DIR) + "/data/Poland.sce"; }

// Every hex land of terrain 1 owned and controlled by nation 6, dry, no
// forts, no rivers (the river table of a map with no RIVERS lines).
inline void plain_map(int terrain = 1, int owner = 6) {
    hex_grid = hex_map();
    for (int c = 0; c < map_columns; ++c)
        for (int r = 0; r < map_rows; ++r) {
            hex_grid.set_terrain(c, r, terrain);
            hex_grid.set_owner(c, r, owner);
            hex_grid.set_controller(c, r, owner);
        }
}

// The main window exists before the test's program folder is set (its
// constructor takes the executable's folder as the program folder).
struct MainWindowFirst {
    MainWindowFirst() {
        if (!Form1) Form1 = new TForm1();
    }
};

// A test whose program folder is a scratch folder with the game's pictures.
class MapTest : public ::testing::Test, protected MainWindowFirst {
protected:
    MapTest() {
        std::filesystem::create_directory_symlink(game_file("bmp"), dir.file("bmp"));
        popup().clear_lines();
        ui::test::clear_modal_log();
        ui::test::clear_answers();
    }
    ~MapTest() override {
        ui::test::clear_modal_handler();
        ui::test::clear_answers();
        units.clear();
        nations.clear();
    }
    test_files::ScratchDir dir;
};

// A land or air unit ON MAP at the hex with its counter, strength in tenths
// and morale 100.
inline unit& add_unit(int id, int type, int nation, int x, int y, int strength = 80, int aps = 4) {
    model_test::unit_spec s = model_test::ready(ON_MAP, x, y);
    s.full_tenths = s.strength_tenths = strength;
    s.ap_max = s.ap = aps;
    s.efficiency = 0;
    unit& u = model_test::push_unit(model_test::unit_name(id), id, type, nation, s);
    u.create_counter();
    return u;
}

// Flat-colour strips: every image paints the probe pixel (20, 30) of its hex,
// its own direction pixel (8 + 5 i, 22) and the tag pixel (1, 1) of the image
// itself, the rest lime; terrain images are solid. The colours tell layer and
// image apart.
namespace probe {
constexpr int qx = 20, qy = 30;
inline int dx(int i) { return 8 + 5 * i; }
constexpr int dy = 22;
inline ui::TColor colour(int layer, int image) { return ui::rgb(20 + 20 * layer, 10 + 15 * image, 77); }
enum layer : int { TERRAIN = 0, MUD, SNOW, FORT, GRID, CAPITALS, STARS, RIVERS, COASTS, BORDERS };

// A strip of n images of w x h for the layer, drawn at (ox, oy) from the
// hex's reference pixel.
inline ui::Bitmap strip(int layer, int n, int w, int h, int ox, int oy, bool solid) {
    ui::Bitmap b(w * n, h, solid ? ui::clWhite : ui::clLime);
    for (int i = 0; i < n; ++i) {
        const ui::TColor c = colour(layer, i);
        if (solid)
            for (int x = 0; x < w; ++x)
                for (int y = 0; y < h; ++y) b.set_pixel(w * i + x, y, c);
        auto put = [&](int x, int y) {
            if (x >= 0 && x < w && y >= 0 && y < h) b.set_pixel(w * i + x, y, c);
        };
        put(qx - ox, qy - oy);
        put(dx(i) - ox, dy - oy);
        put(1, 1);
    }
    return b;
}

inline void install(TMapForm& m) {
    m.ClearHexImageList.set_strip(strip(TERRAIN, 11, 40, 60, 0, 0, true));
    m.MudHexImageList.set_strip(strip(MUD, 11, 40, 60, 0, 0, true));
    m.SnowHexImageList.set_strip(strip(SNOW, 11, 40, 60, 0, 0, true));
    m.FortImageList.set_strip(strip(FORT, 1, 40, 40, 3, 10, false));
    m.GridImageList.set_strip(strip(GRID, 3, 40, 60, 0, 0, false));
    m.CapitalsImageList.set_strip(strip(CAPITALS, 7, 27, 24, 8, 16, false));
    m.StarsImageList.set_strip(strip(STARS, 2, 8, 8, 17, 25, true));
    m.RiverImageList.set_strip(strip(RIVERS, 3, 40, 60, 6, 2, false));
    m.CoastImageList.set_strip(strip(COASTS, 6, 40, 60, 0, 0, false));
    m.BorderImageList.set_strip(strip(BORDERS, 6, 40, 60, 0, 0, false));
}

// The picture pixel at (dx, dy) from the hex's reference pixel.
inline ui::TColor at(const TMapForm& m, int c, int r, int x, int y) {
    int px, py;
    m.hex_to_pixel(c, r, px, py, false, false);
    return m.MapImage.picture().pixel(px + x, py + y) & 0xFFFFFF;
}
inline ui::TColor at_probe(const TMapForm& m, int c, int r) { return at(m, c, r, qx, qy); }
inline ui::TColor at_direction(const TMapForm& m, int c, int r, int i) { return at(m, c, r, dx(i), dy); }
}  // namespace probe

}  // namespace map_test
