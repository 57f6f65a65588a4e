// Hexes to pixels and back through the mask.
#include <gtest/gtest.h>

#include <climits>

#include <string>
#include <vector>

#include "model/hexmap.h"
#include "play/Map.h"
#include "play/mousemap.h"
#include "tests/play/map_fixture.h"

namespace {

using map_test::MapTest;

// Checks the arithmetic between hexes and picture pixels in both directions, and the colour mask
// that settles which hex a pixel belongs to. A pixel is split into a 40 x 80 tile and a place
// inside it; the mask's colour at that place gives a column and row offset from the tile's own
// hex, and the result is clamped to the map. pixel_to_hex leaves its answer in hex_x() and hex_y()
// and a line in the mask's trace list, so the tests read them right after the call.
class MapGeometry : public MapTest {
protected:
    TMapForm& map = map_window();
    TMouseMapForm& mask = mouse_map();
};

TEST_F(MapGeometry, HexToPixelWithCentreAndWindowOrigin) {
    int x, y;
    // A column is 40 pixels wide, a row 40 high, and an odd row is shifted right by 20: hex (3, 5)
    // starts at 3 * 40 + 20 = 140 and 5 * 40 = 200.
    map.hex_to_pixel(3, 5, x, y, false, false);
    EXPECT_EQ(x, 140);
    EXPECT_EQ(y, 200);
    // The first flag adds (6, 12), the point where counters stand.
    map.hex_to_pixel(3, 5, x, y, true, false);
    EXPECT_EQ(x, 146);
    EXPECT_EQ(y, 212);
    map.hex_to_pixel(3, 4, x, y, false, false);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 160);
    map.hex_to_pixel(50, 45, x, y, false, false);
    EXPECT_EQ(x, 2020);  // column 50 of an odd row lies half outside the picture
    EXPECT_EQ(y, 1800);
    // A hex far off the map (a unit of a damaged file) lies just outside the
    // picture, without overflowing.
    map.hex_to_pixel(INT_MAX, INT_MIN, x, y, false, false);
    EXPECT_EQ(x, 2060);  // column 51 of row -1, an odd row
    EXPECT_EQ(y, -40);

    map.MapBox.set_bounds(0, 0, 300, 200);
    map.MapBox.set_scroll(100, 60);
    ASSERT_EQ(map.MapBox.scroll_x(), 100);
    ASSERT_EQ(map.MapBox.scroll_y(), 60);
    // The second flag takes off the scroll position: 146 - 100 = 46 and 212 - 60 = 152.
    map.hex_to_pixel(3, 5, x, y, true, true);
    EXPECT_EQ(x, 46);
    EXPECT_EQ(y, 152);
    map.MapBox.set_scroll(0, 0);
}

struct PixelCase {
    int x, y;
    int column, row;
    const char* trace;
};

TEST_F(MapGeometry, PixelToHexThroughTheMask) {
    // clang-format off
    const std::vector<PixelCase> cases = {
        {0, 0, 0, 0, "Red X:0 Y:0"},             // (-1, -1) clamped
        {59, 100, 1, 2, "White X:19 Y:20"},
        {42, 150, 0, 3, "Black, X:2 Y:70"},
        {70, 150, 1, 3, "Blue X:30 Y:70"},
        {110, 85, 2, 1, "Yellow X:30 Y:5"},        // tile (2, 1), upper right
        {81, 85, 1, 1, "Red X:1 Y:5"},             // tile (2, 1), upper left
        {2039, 1839, 50, 45, "Blue X:39 Y:79"},    // the clamp may give column 50 of an odd row
        {5000, 5000, 50, 45, "Black, X:0 Y:40"},   // far outside: clamped after the offsets
        {20, 1839, 0, 45, "Blue X:20 Y:79"},
        {5, 1839, 0, 45, "Black, X:5 Y:79"},       // (-1, 47) clamped
    };
    // clang-format on
    for (const PixelCase& c : cases) {
        // Pixel (42, 150) lies in tile (1, 1), whose own hex is (1, 2), at place (2, 70). Black
        // there means one column left and one row down, which gives (0, 3).
        map.pixel_to_hex(c.x, c.y);
        EXPECT_EQ(map.hex_x(), c.column) << c.x << "," << c.y;
        EXPECT_EQ(map.hex_y(), c.row) << c.x << "," << c.y;
        ASSERT_GT(mask.ListBox1.count(), 0);
        EXPECT_EQ(mask.ListBox1.item(mask.ListBox1.count() - 1), c.trace);
    }
}

TEST_F(MapGeometry, EveryHexCentreMapsBackToItsHex) {
    for (int r = 0; r < map_rows; ++r)
        for (int c = 0; c < map_columns; ++c) {
            if (!hex_grid.is_on_map(c, r)) continue;
            int x, y;
            map.hex_to_pixel(c, r, x, y, false, false);
            // (20, 30) is the middle of a 40 x 60 hex picture. For hex (3, 5) that is pixel (160,
            // 230), place (0, 70) of the tile whose own hex is (4, 4); black leads back to (3, 5).
            map.pixel_to_hex(x + 20, y + 30);
            ASSERT_EQ(map.hex_x(), c) << "hex " << c << "," << r;
            ASSERT_EQ(map.hex_y(), r) << "hex " << c << "," << r;
        }
}

TEST_F(MapGeometry, MaskFollowsItsRules) {
    struct Px {
        int x, y;
        ui::TColor colour;
    };
    constexpr ui::TColor W = 0xFFFFFF, Y = 0x00FFFF, R = 0x0000FF, B = 0xFF0000, K = 0x000000;
    // clang-format off
    const std::vector<Px> cases = {
        {17, 0, R}, {18, 0, W}, {19, 0, W}, {20, 0, Y}, {0, 17, R}, {1, 17, W}, {0, 18, W},
        {38, 19, W}, {39, 19, Y}, {0, 20, W}, {39, 39, W}, {0, 40, K}, {1, 40, W}, {38, 40, W},
        {39, 40, B}, {2, 42, K}, {3, 42, W}, {2, 43, K}, {3, 43, W},  // b(43) = 3: not the mirror
        {17, 59, K}, {18, 59, W}, {19, 59, W}, {20, 59, B}, {18, 60, K}, {19, 60, B}, {0, 79, K}, {39, 79, B},
    };
    // clang-format on
    for (const Px& p : cases) EXPECT_EQ(mask.colour_at(p.x, p.y), p.colour) << p.x << "," << p.y;
    // Five colours only.
    const ui::Bitmap b = TMouseMapForm::mask_picture();
    ASSERT_EQ(b.width(), 40);
    ASSERT_EQ(b.height(), 80);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 40; ++x) EXPECT_NE(TMouseMapForm::colour_name(b.pixel(x, y) & 0xFFFFFF), "Unknown");
    // A colour outside the five shifts nothing, so it would give the tile's own hex, as white
    // does.
    EXPECT_EQ(TMouseMapForm::colour_name(0x123456), "Unknown");
    EXPECT_EQ(TMouseMapForm::column_offset(0x123456), 0);
    EXPECT_EQ(TMouseMapForm::row_offset(0x123456), 0);
}

TEST_F(MapGeometry, TraceListKeepsTheLastFewColours) {
    mask.ListBox1.clear();
    for (int i = 0; i < 20; ++i) {
        map.pixel_to_hex(i, 30);
        // The list is trimmed as it grows and may hold one line beyond trace_lines.
        EXPECT_LE(mask.ListBox1.count(), TMouseMapForm::trace_lines + 1);
    }
    EXPECT_EQ(mask.ListBox1.item(mask.ListBox1.count() - 1), "White X:19 Y:30");
    mask.ListBox1.clear();
    mask.show_form();
    mask.MouseMapImage.press(ui::MouseButton::Left, 0, 79);
    ASSERT_EQ(mask.ListBox1.count(), 1);
    EXPECT_EQ(mask.ListBox1.item(0), "Black, X:0 Y:79");
    mask.hide();
}

TEST_F(MapGeometry, ScrollToHexIgnoresTheOddRowShiftAndShowsTheWindow) {
    map.MapBox.set_bounds(0, 0, 300, 200);
    map.scroll_to_hex(19, 15, false);
    // 19 * 40 = 760, without the 20 that hex_to_pixel adds for an odd row.
    EXPECT_EQ(map.MapBox.scroll_x(), 760);
    EXPECT_EQ(map.MapBox.scroll_y(), 600);
    EXPECT_TRUE(map.visible());
    const int vw = map.MapBox.view_width(), vh = map.MapBox.view_height();
    map.scroll_to_hex(19, 14, true);
    // With the flag set, half the view is taken off, which brings the hex's corner to the middle
    // of the box.
    EXPECT_EQ(map.MapBox.scroll_x(), 760 - vw / 2);
    EXPECT_EQ(map.MapBox.scroll_y(), 560 - vh / 2);
    // Kept inside the scroll range.
    map.scroll_to_hex(0, 0, true);
    EXPECT_EQ(map.MapBox.scroll_x(), 0);
    EXPECT_EQ(map.MapBox.scroll_y(), 0);
    map.scroll_to_hex(50, 45, false);
    // Hex (50, 45) asks for (2000, 1800), past the end of the range, so the scroll stops where the
    // view meets the picture's far edges.
    EXPECT_EQ(map.MapBox.scroll_x(), TMapForm::picture_width - vw);
    EXPECT_EQ(map.MapBox.scroll_y(), TMapForm::picture_height - vh);
    map.hide();
}

}  // namespace
