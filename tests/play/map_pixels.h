// The pixel of a hex on the map's picture, found through the map's own mask,
// for the tests that click the map as a player does.
#pragma once

#include <gtest/gtest.h>

#include "play/Map.h"
#include "ui/types.h"

namespace map_test {

// A picture pixel inside the hex; the map's clicked hex is left as it was.
inline ui::Point pixel_of(TMapForm& map, int c, int r) {
    int x, y;
    map.hex_to_pixel(c, r, x, y, false, false);
    const int keep_x = map.hex_x(), keep_y = map.hex_y();
    for (int dy = 20; dy < 60; ++dy)
        for (int dx = 10; dx < 40; ++dx) {
            map.pixel_to_hex(x + dx, y + dy);
            if (map.hex_x() == c && map.hex_y() == r) {
                map.set_clicked_hex(keep_x, keep_y);
                return {x + dx, y + dy};
            }
        }
    ADD_FAILURE() << "no pixel for hex " << c << "," << r;
    return {0, 0};
}

}  // namespace map_test
