// The hex inside a 40 x 60 map tile. Rows of hexes overlap by 20 pixels and
// odd rows are shifted 20 pixels right, so the shape below tiles the map
// without gaps or overlaps: the top apex is pixels 19..20 of row 0, the sides
// are vertical from row 19 to row 39, the bottom apex is pixels 19..20 of row
// 58 (row 59 belongs to the hexes of the next row).
#pragma once

#include <QPointF>

namespace art {

constexpr int kTileW = 40;
constexpr int kTileH = 60;

// First and last pixel of the hex on row y of its tile; first > last when the
// row holds none of it.
inline int hex_row_first(int y) {
    if (y < 0 || y > 58) return 1;
    if (y < 19) return 19 - y;
    if (y < 40) return 0;
    return y - 39;
}
inline int hex_row_last(int y) {
    if (y < 0 || y > 58) return 0;
    if (y < 19) return 20 + y;
    if (y < 40) return 39;
    return 78 - y;
}
inline bool in_hex(int x, int y) { return x >= hex_row_first(y) && x <= hex_row_last(y); }

// Directions of the map window: 0 upper right, 1 right, 2 lower right,
// 3 lower left, 4 left, 5 upper left.
constexpr int kSides = 6;

// The corners of the hex outline (continuous coordinates, pixel edges), going
// clockwise from the top apex; side d runs from corner d to corner d + 1.
inline QPointF hex_corner(int i) {
    static const QPointF corners[6] = {{20, 0}, {40, 19.5}, {40, 40}, {20, 59}, {0, 40}, {0, 19.5}};
    return corners[((i % 6) + 6) % 6];
}

// The rows that side d's edge occupies, and the pixel of depth k (0 = the edge
// pixel itself, growing inward) on row y of that side.
inline int side_first_row(int d) { return (d == 0 || d == 5) ? 0 : (d == 1 || d == 4) ? 19 : 40; }
inline int side_last_row(int d) { return (d == 0 || d == 5) ? 18 : (d == 1 || d == 4) ? 39 : 58; }
inline int side_pixel(int d, int y, int k) {
    switch (d) {
        case 0: case 1: case 2: return hex_row_last(y) - k;
        default: return hex_row_first(y) + k;
    }
}

// Where the hex's tile lies on the map picture.
inline int hex_pixel_x(int column, int row) { return 40 * column + (row % 2 ? 20 : 0); }
inline int hex_pixel_y(int row) { return 40 * row; }

}  // namespace art
