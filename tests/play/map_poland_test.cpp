// The map of the 1939 scenario after "New (Poland)", composed from the game's
// own pictures: each layer lies where the rules put it, and every counter
// stands at its hex's counter point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/bases.h"
#include "model/hexmap.h"
#include "model/unit_list.h"
#include "play/Map.h"
#include "play/counters.h"
#include "tests/play/poland_fixture.h"
#include "ui/graphics.h"

namespace {

using map_test::NewPoland;

// Compares the map picture composed by a new Poland game with the image lists it is built from.
// SetUp starts a game for each test; the tests then walk the hexes, bases or units and look up
// pixels where a layer's image should lie. Rivers, borders and city marks are judged by the share
// of matching pixels, which leaves room for what is drawn over them, while sea shades must match
// exactly at four points. The tests also check how many things they examined, so a loop that found
// nothing cannot pass.
class PolandMap : public NewPoland {
protected:
    void SetUp() override {
        start(1280, 900);
        // A fatal failure in SetUp keeps the test body from running, so a start that raised a
        // popup or left no units is reported here and not as missing pixels.
        ASSERT_TRUE(popups.shown.empty()) << popups.shown.front();
        ASSERT_FALSE(units.is_empty());
    }
    // Weather is asked for hex by hex: 1 takes the mud pictures, 2 the snow ones and any other
    // value the clear ones.
    const ui::ImageList& terrain_list(int c, int r) const {
        const int w = hex_grid.weather_at_hex(c, r);
        return w == 1 ? map.MudHexImageList : w == 2 ? map.SnowHexImageList : map.ClearHexImageList;
    }
    // The share of the image's own pixels (not lime) that the picture shows
    // with the image's top-left corner at (dx, dy) from the hex's reference
    // pixel; pixels in `skip` (image coordinates) are not counted.
    double shown_share(const ui::Bitmap& image, int c, int r, int dx, int dy, ui::Rect skip = {}) const {
        int x0, y0;
        map.hex_to_pixel(c, r, x0, y0, false, false);
        const ui::Bitmap& picture = map.MapImage.picture();
        int own = 0, shown = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const ui::TColor p = image.pixel(x, y) & 0xFFFFFF;
                if (p == ui::clLime) continue;
                if (x >= skip.left && x < skip.right && y >= skip.top && y < skip.bottom) continue;
                const int px = x0 + dx + x, py = y0 + dy + y;
                // Pixels past the picture's edge count neither as own nor as shown, so a hex cut
                // off by the edge is judged by the part that fits.
                if (px < 0 || py < 0 || px >= picture.width() || py >= picture.height()) continue;
                ++own;
                shown += (picture.pixel(px, py) & 0xFFFFFF) == p;
            }
        // 80 matches among 100 own pixels give 0.8. An image with nothing to compare gives 0,
        // which fails a lower bound.
        return own ? double(shown) / own : 0.0;
    }
    // The mean share over the sides that have the layer, and over land sides
    // that do not.
    template <typename Has>
    void side_shares(const ui::ImageList& list, int images, int dx, int dy, Has has, double& with, double& without,
                     int& sides) const {
        double sum_with = 0, sum_without = 0;
        int n_with = 0, n_without = 0;
        for (int r = 0; r < map_rows; ++r)
            for (int c = 0; c < map_columns; ++c) {
                if (!hex_grid.is_on_map(c, r) || hex_grid.is_sea(c, r)) continue;
                for (int d = 0; d < images; ++d) {
                    const hex_pos n = hex_grid.neighbour(d, c, r);
                    if (!hex_grid.is_on_map(n.x, n.y) || hex_grid.is_sea(n.x, n.y)) continue;
                    const double share = shown_share(list.image(d), c, r, dx, dy);
                    if (has(c, r, d, n)) {
                        sum_with += share;
                        // Takes about one side in eleven. Within a hex the sum grows by 1 with d,
                        // so six images or fewer yield at most one sampled side: hex (1, 1)
                        // reaches 7 + 3 + 1 = 11 at d = 1.
                        ++n_with;
                    } else if ((c * 7 + r * 3 + d) % 11 == 0) {  // a sample of the others
                        sum_without += share;
                        ++n_without;
                    }
                }
            }
        // With nothing measured the means become 0 and 1, the values that fail the callers'
        // bounds.
        with = n_with ? sum_with / n_with : 0;
        without = n_without ? sum_without / n_without : 1;
        sides = n_with;
    }
    TMapForm& map = map_window();
};

TEST_F(PolandMap, EverySeaHexShowsItsZonesShade) {
    int seas = 0, odd = 0;
    const std::vector<std::pair<int, int>> probes = {{20, 30}, {14, 24}, {26, 36}, {20, 22}};
    for (int r = 0; r < map_rows; ++r)
        for (int c = 0; c < map_columns; ++c) {
            if (!hex_grid.is_on_map(c, r) || !hex_grid.is_sea(c, r)) continue;
            // For a sea hex the owner field holds the code of its zone: odd codes take image 7,
            // even ones image 8.
            const int image = hex_grid.owner(c, r) % 2 ? 7 : 8;
            odd += image == 7;
            const ui::Bitmap shade = terrain_list(c, r).image(image);
            int x, y;
            map.hex_to_pixel(c, r, x, y, false, false);
            for (auto [px, py] : probes)
                ASSERT_EQ(map.MapImage.picture().pixel(x + px, y + py) & 0xFFFFFF, shade.pixel(px, py) & 0xFFFFFF)
                    << "sea hex " << c << "," << r << " code " << hex_grid.owner(c, r);
            ++seas;
        }
    EXPECT_GT(seas, 500);
    EXPECT_GT(odd, 100);
    // Leaves more than 100 hexes with an even code, so both shades are put to the test.
    EXPECT_LT(odd, seas - 100);
    // The two shades differ.
    EXPECT_FALSE(map.ClearHexImageList.image(7) == map.ClearHexImageList.image(8));
}

TEST_F(PolandMap, RiversLieOnTheirSides) {
    double with, without;
    int sides;
    // The river list has three images, so directions 0 to 2 alone are looked at, with the image
    // placed (6, 2) from the hex's corner.
    side_shares(
        map.RiverImageList, 3, 6, 2,
        [](int c, int r, int, hex_pos n) { return hex_grid.has_river_between(c, r, n.x, n.y); }, with, without,
        sides);
    EXPECT_GT(sides, 100);
    EXPECT_GT(with, 0.6) << "river sides";
    EXPECT_LT(without, 0.1) << "sides without a river";
}

TEST_F(PolandMap, BordersLieBetweenTheNations) {
    double with, without;
    int sides;
    // Borders have an image for each of the six directions, so a side between two land hexes is
    // examined from both.
    side_shares(
        map.BorderImageList, 6, 0, 0, [&](int c, int r, int d, hex_pos) { return map.has_border_toward(c, r, d); },
        with, without, sides);
    EXPECT_GT(sides, 300);
    EXPECT_GT(with, 0.9) << "border sides";
    EXPECT_LT(without, 0.1) << "sides without a border";
    // Poland and Germany are two nations at its western border.
    bool polish_german = false;
    for (int r = 0; r < map_rows; ++r)
        for (int c = 0; c < map_columns; ++c)
            for (int d = 0; d < 6; ++d) {
                const hex_pos n = hex_grid.neighbour(d, c, r);
                // One such side with a border is enough; once found, the flag stays true.
                if (hex_grid.owner(c, r) == POLAND && hex_grid.owner(n.x, n.y) == GERMANY)
                    polish_german = polish_german || map.has_border_toward(c, r, d);
            }
    EXPECT_TRUE(polish_german);
}

TEST_F(PolandMap, CityMarksOfTheBases) {
    ASSERT_FALSE(bases.is_empty());
    int count = 0, critical = 0;
    double sum = 0;
    for (const base& b : bases) {
        ASSERT_EQ(hex_grid.terrain(b.x(), b.y()), TERRAIN_CITY) << b.name();
        const int controller = hex_grid.controller(b.x(), b.y());
        // Controllers 0 to 5 have marks of their own, and higher numbers share image 6.
        const int k = controller > 5 ? 6 : controller;
        // The stars lie over the mark: left out.
        const double share = shown_share(map.CapitalsImageList.image(k), b.x(), b.y(), 8, 16, {5, 9, 21, 24});
        EXPECT_GT(share, 0.4) << b.name();
        sum += share;
        ++count;
        if (b.is_critical()) {
            ++critical;
            // Star image 1 goes with the shared mark 6, image 0 with the others. The star begins
            // at (17 - 8, 25 - 16) = (9, 9) inside the mark, within the rectangle left out above.
            EXPECT_GT(shown_share(map.StarsImageList.image(k == 6 ? 1 : 0), b.x(), b.y(), 17, 25), 0.5) << b.name();
        }
    }
    EXPECT_GT(count, 100);
    EXPECT_GT(critical, 10);
    // A single mark may be more than half covered, but the mean over the bases has to stay high.
    EXPECT_GT(sum / count, 0.8);
}

TEST_F(PolandMap, CountersStandAtTheirCounterPoints) {
    int counters = 0, seen = 0;
    // One grab serves the whole loop, since nothing in it moves the map or a counter.
    const ui::Bitmap shown = map.grab();
    for (unit& u : units) {
        if (u.is_naval()) {
            EXPECT_EQ(map.counters().view(u), nullptr) << u.name();
            continue;
        }
        counter_view* v = map.counters().view(u);
        if (!u.is_on_map()) {
            EXPECT_TRUE(!v || !v->panel.visible()) << u.name();  // made when it comes on the map
            continue;
        }
        ASSERT_NE(v, nullptr) << u.name();
        int x, y;
        // Panels are placed in picture coordinates, so the window origin is not asked for; the
        // scroll is taken off below, where window pixels are read.
        map.hex_to_pixel(u.x(), u.y(), x, y, true, false);
        EXPECT_EQ(v->panel.left(), x) << u.name();
        EXPECT_EQ(v->panel.top(), y) << u.name();
        EXPECT_EQ(v->panel.visible(), u.is_visible()) << u.name();
        ++counters;
        // What the window shows there: the counter's picture over the map.
        const int wx = x - map.MapBox.scroll_x() + 2 + 1, wy = y - map.MapBox.scroll_y() + 1 + 1;
        // The picture starts at (2, 1) inside the counter and its pixel (1, 1) is read, so an
        // unscrolled counter at (146, 212) is looked up at (149, 214). Counters outside the view
        // are passed over, and of several units on a hex only the one find_at_hex returns is
        // compared.
        if (v->panel.visible() && wx >= 0 && wy >= 0 && wx < map.MapBox.view_width() && wy < map.MapBox.view_height() &&
            units.find_at_hex(u.x(), u.y()) == &u) {
            EXPECT_EQ(shown.pixel(wx, wy) & 0xFFFFFF, v->picture.picture().pixel(1, 1) & 0xFFFFFF) << u.name();
            ++seen;
        }
    }
    EXPECT_GT(counters, 100);
    EXPECT_GT(seen, 20);
}

}  // namespace

namespace {

TEST_F(PolandMap, ASecondNewGameKeepsOneCounterPerUnit) {
    // The first game's counters are counted so that a second start which added to them, instead of
    // replacing them, would show.
    const int counters = map.counters().count();
    int bases_before = 0;
    // The list is counted by walking it; the cast to void keeps the compiler quiet about the
    // unused b.
    for (const base& b : bases) (void)b, ++bases_before;
    map.set_bounds(300, 200, 500, 400);
    ASSERT_TRUE(Form1->New1->click());
    EXPECT_TRUE(popups.shown.empty());
    EXPECT_EQ(map.counters().count(), counters);
    int bases_after = 0;
    for (const base& b : bases) (void)b, ++bases_after;
    EXPECT_EQ(bases_after, bases_before);
    EXPECT_EQ(map.left(), 300);  // the layout of the first game stays
    EXPECT_EQ(map.width(), 500);
}

}  // namespace
