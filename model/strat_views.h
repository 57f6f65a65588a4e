// The strategic map's views: one coloured cell of 8 x 8 pixels per hex
// (odd rows shifted 4 pixels) over the map picture scaled to one fifth, for
// countries, sea areas, control, weather zones, weather, supply partitions,
// units and the German-Russian border area. The window (play/StratMap) paints
// the cells this works out.
#pragma once

#include <cstdint>
#include <vector>

namespace strat_map {

constexpr int cell_size = 8;
constexpr int picture_width = 408;
constexpr int picture_height = 368;

enum view : int { country, sea, control, weather_zone, weather, partitions, units_view, ggr };

struct cell {
    int x, y, w, h;  // on the picture
    std::uint32_t colour;
    bool operator==(const cell&) const = default;
};
// The cell of a hex: 8 x 8 at (8 column, 8 row); on an odd row 4 pixels to
// the right, and half as wide in column 50, so that it ends at the edge.
cell hex_cell(int column, int row, std::uint32_t colour);
// The cells a view paints, in painting order (a later cell paints over an
// earlier one on the same hex).
std::vector<cell> view_cells(view v);
// The hex "Get" scrolls to for the point clicked.
struct hex {
    int x, y;
    bool operator==(const hex&) const = default;
};
hex picked_hex(int x, int y);

}  // namespace strat_map
