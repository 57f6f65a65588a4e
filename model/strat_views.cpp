/*
 * Turns the state of the map into coloured cells for one chosen view. view_cells() picks a rule by
 * view; most rules give each hex a yes or no and a colour, and hex_cell() turns the accepted hexes
 * into rectangles on the picture. The units view walks the unit list instead of the grid. Nothing
 * is kept between calls, so a new call shows the current owners, weather and units.
 */
#include "model/strat_views.h"

#include <array>

#include "model/bases.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"

namespace strat_map {

namespace {

// Red sits in the lowest byte of these colours: 0x00FFFF is yellow and 0x000080 a dark red.
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t city_colour = 0x000080;
constexpr std::uint32_t no_sea_nation = 0x00FFFF;

// The map colour of the nation record bearing this id; yellow when none
// does (the sea codes).
std::uint32_t record_colour(int id) {
    const nation* n = nations.find_by_id(id);
    return n ? std::uint32_t(n->colour) : no_sea_nation;
}

// The control view paints just the three codes named here, so the default colour is not seen. A
// new code needs a case here and a place in that view's test.
std::uint32_t control_colour(int code) {
    switch (code) {
        case ALLIED: return white;
        case AXIS: return 0x0000FF;
        case 6: return 0xFF00FF;
        default: return 0;
    }
}

}  // namespace

cell hex_cell(int column, int row, std::uint32_t colour) {
    cell c{cell_size * column, cell_size * row, cell_size, cell_size, colour};
    // Column 2 of row 1 starts at x 20, not 16. Column 50 of row 1 starts at 404 and is 4 wide,
    // ending at 408, the picture's width.
    if (row % 2 == 1) {
        c.x += cell_size / 2;
        if (column == map_columns - 1) c.w = cell_size / 2;
    }
    return c;
}

std::vector<cell> view_cells(view v) {
    std::vector<cell> out;
    // Goes row by row. colour_of returns a pair: whether to paint the hex, and its colour. Both
    // halves are worked out even for a hex that is then left out.
    auto every_hex = [&](auto colour_of) {
        for (int row = 0; row < map_rows; ++row)
            for (int column = 0; column < map_columns; ++column)
                if (auto c = colour_of(column, row); c.first) out.push_back(hex_cell(column, row, c.second));
    };
    using answer = std::pair<bool, std::uint32_t>;
    auto land_hex = [](int x, int y) { return !hex_grid.is_water(x, y); };
    auto city = [](int x, int y) { return hex_grid.terrain(x, y) == TERRAIN_CITY; };
    switch (v) {
        case country:
            every_hex([&](int x, int y) {
                return answer{land_hex(x, y), std::uint32_t(nations.colour(hex_grid.owner(x, y)))};
            });
            break;
        case sea:
            every_hex([](int x, int y) {
                return answer{hex_grid.is_sea(x, y), record_colour(hex_grid.owner(x, y))};
            });
            break;
        case control:
            every_hex([](int x, int y) {
                const int code = hex_grid.controller_alliance(x, y);
                return answer{code == ALLIED || code == AXIS || code == 6, control_colour(code)};
            });
            break;
        case weather_zone:
            every_hex([&](int x, int y) {
                return answer{land_hex(x, y), city(x, y) ? city_colour
                                                         : general_data::zone_colour(hex_grid.weather_zone(x, y))};
            });
            break;
        case weather:
            every_hex([&](int x, int y) {
                const int w = general_data::zone_weather(hex_grid.weather_zone(x, y));
                return answer{land_hex(x, y), city(x, y) ? city_colour : general_data::weather_colour(w)};
            });
            break;
        case partitions: {
            std::array<std::uint32_t, general_data::powers> power_colours{};
            // Fetched once before the grid is walked, since partition_colour() takes the whole
            // table for each base hex.
            for (int n = 0; n < general_data::powers; ++n) power_colours[std::size_t(n)] = std::uint32_t(nations.colour(n));
            every_hex([&](int x, int y) {
                const base* b = bases.find_at_hex(x, y);
                if (!b) return answer{false, 0};
                // Neutral control is tested before the partition, so a neutral base is white
                // whatever partition it carries.
                if (hex_grid.controller_alliance(x, y) == NEUTRAL) return answer{true, white};
                return answer{true, general_data::partition_colour(b->partition(), power_colours)};
            });
            break;
        }
        case units_view:
            // Units sharing a hex each add a cell, and the one latest in the list ends up on top.
            for (const unit& u : units)
                if (u.is_on_map() && !u.is_naval() && on_grid(u.x(), u.y()))
                    out.push_back(hex_cell(u.x(), u.y(), std::uint32_t(nations.counter_colour(u.nation()))));
            break;
        case ggr:
            every_hex([&](int x, int y) {
                if (!hex_grid.is_in_ggr_area(x, y)) return answer{false, 0};
                // A unit hides the city colour; city or white shows only on hexes where no unit is
                // found.
                if (const unit* u = units.find_at_hex(x, y))
                    return answer{true, std::uint32_t(nations.counter_colour(u->nation()))};
                return answer{true, city(x, y) ? city_colour : white};
            });
            break;
    }
    return out;
}

// Plain division by the cell size: point (20, 9) gives column 2, row 1. The result is not limited
// to the map, so the point should lie on the picture.
hex picked_hex(int x, int y) { return {x / cell_size, y / cell_size}; }

}  // namespace strat_map
