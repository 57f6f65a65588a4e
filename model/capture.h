// Who holds the hexes of the map: the capture of a hex by a nation, the
// transfer of a nation's territory or of a rectangle of hexes, the test of
// which hexes may change hands without combat, the whole-map control pass
// that gives each of them to the nearer side, and the lines of the hex
// information. The operations are members of `hex_map` (model/hexmap.h);
// what they need of the map window is below.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/hooks.h"

// What a change of control asks of the map window; an empty member draws
// nothing.
struct capture_links {
    // TMapForm::draw_hex_base_layers: the hex drawn again once its fort is
    // gone.
    hook<void(int x, int y)> redraw_hex{"capture.redraw_hex"};
};
capture_links& links_of_capture();

// The hex's lines of the information panel and their text colour (the map
// colour of its controller, 0x00BBGGRR). Off the map: no lines.
struct hex_info {
    std::uint32_t colour = 0;
    std::vector<std::string> lines;
};
hex_info hex_info_lines(int x, int y);
