/*
 * Turns the current game state into texts, flags, rectangles and colours that a window can paint.
 * No result is kept between calls, so each answer holds for the moment of the call and must be
 * asked for again after a change. A unit's mark falls back on the terrain colour to erase its
 * cell, and the strip's list, picked by in_strip, is what strip_hint takes its names from.
 */
#include "model/info_panel.h"

#include <array>

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"

namespace info_panel {

std::string title_line() {
    std::array<int, general_data::powers> purse{};
    for (int p = 0; p < general_data::powers; ++p) purse[std::size_t(p)] = nations.purse(p);
    return game_data.status_text(purse);
}

std::string date_caption() {
    return gamefile::format("%s  %s %s  Impulse .%i", general_data::alliance_name(game_data.side(), true).c_str(),
                            general_data::date_name(game_data.date()).c_str(),
                            general_data::year_name(game_data.year()).c_str(), game_data.impulse());
}

std::string power_caption(int power) { return gamefile::format("  %i", nations.purse(power)); }

research_buttons research_buttons_for_side(int side) {
    // All five flags start out false, so the branch not taken leaves the other side's buttons
    // closed.
    research_buttons b;
    if (side == ALLIED) {
        b.british = nations.is_at_war(BRITAIN);
        b.russia = nations.alliance(RUSSIA) != CONQUERED;
    } else {
        b.germany = true;
        b.italy = nations.is_at_war(ITALY);
    }
    b.usa = nations.alliance(USA) == side;
    return b;
}

// The USA is replaced before the test for Italy, so a leader that came out as Italy would also end
// at Germany.
int research_nation_of_button(int power) {
    if (power == USA) power = alliance_leader(nations.alliance(USA));
    return power == ITALY ? GERMANY : power;
}

bool usa_in_axis_column() { return nations.alliance(USA) == AXIS; }

// Odd rows stand 2 pixels to the right. Column 0 is widened to 5 pixels instead of moved, so no
// gap is left at the edge: in row 1 it covers x 0..4 and column 1 starts at 5. Column 50 of an odd
// row starts at 152, with one pixel inside the width of 153.
cell_rect minimap_cell(int column, int row) {
    cell_rect r{cell_width * column, cell_height * row, cell_width, cell_height};
    if (row % 2 == 1) {
        if (column == 0) r.w = cell_width + 2;
        else r.x += 2;
    }
    return r;
}

std::uint32_t minimap_colour(int column, int row) {
    static constexpr std::uint32_t dry[general_data::weather_zones] = {0x4FA880, 0x40A07F, 0x3F9870, 0x30906F};
    const int terrain = hex_grid.terrain(column, row);
    // City, type 4 and water are settled before the weather is asked for, so their colours stay
    // the same in every weather.
    if (terrain == TERRAIN_CITY) return 0x000080;
    if (terrain == 4) return 0x404819;
    if (terrain == TERRAIN_WATER || terrain == TERRAIN_SEA) return 0x800000;
    const int zone = hex_grid.weather_zone(column, row);
    switch (general_data::zone_weather(zone)) {
        case 1: return 0x008080;
        case 2: return 0x808080;
        // The range test guards the index into the table; a zone outside it is black.
        case 0: return zone >= 0 && zone < general_data::weather_zones ? dry[zone] : 0x000000;
        default: return 0x000000;
    }
}

mark unit_mark(const unit& u) {
    mark m;
    // A unit read from a broken file may stand off the grid: it has no cell.
    if (u.is_naval() || !on_grid(u.x(), u.y()) || hex_grid.is_sea(u.x(), u.y())) return m;
    m.paint = true;
    if (!u.is_visible()) {
        m.colour = minimap_colour(u.x(), u.y());
        return m;
    }
    // Russia is tested before the alliance, so its units keep their own counter colour on either
    // side.
    if (u.nation() == RUSSIA) m.colour = std::uint32_t(nations.counter_colour(RUSSIA));
    else m.colour = u.alliance() == AXIS ? 0xC0C0C0 : 0x808000;
    return m;
}

// Pixel 7,5 gives hex 2,2; pixels 0,0 to 152,91 give columns 0..50 and rows 0..45.
hex minimap_hex(int x, int y) { return {x / cell_width, y / cell_height}; }

bool in_strip(int tag, const unit& u, int side) {
    if (!u.is_on_side(side)) return false;
    switch (tag) {
        case 1: return u.status() == NEW;
        case 2: return u.status() == SEA_TRANS || u.status() == EVAC;
        case 3: return u.status() == IN_RESERVE;
        // An unknown tag holds no unit, so strip_units answers an empty list for it.
        default: return false;
    }
}

// A strip 100 wide takes 3 icons in its first row; icon 3 then goes to 13,14 and icon 4 to 39,14.
// There is no third row: later icons run on to the right, even past the strip's width.
point strip_icon_place(int k, int strip_width) {
    const int per_row = strip_width / icon_step;
    if (k < per_row) return {icon_step * k, 0};
    return {icon_step * (k - per_row) + second_row_shift, second_row_y};
}

std::uint32_t strip_frame_colour(const unit& u, std::uint32_t strip_colour) {
    std::uint32_t colour = std::uint32_t(nations.colour(u.nation()));
    if (u.is_german_afv()) colour = 0x000000;
    // Compared after the black of a German AFV is set, so that one turns grey on a black strip.
    // France comes later and stays blue even on a blue strip.
    if (colour == strip_colour) colour = 0x808080;
    if (u.nation() == FRANCE) colour = 0xFF0000;
    return colour;
}

// The pointers lead into the units list itself, so the result must not outlive the units in it.
std::vector<const unit*> strip_units(int tag, int side) {
    std::vector<const unit*> out;
    for (const unit& u : units)
        if (in_strip(tag, u, side)) out.push_back(&u);
    return out;
}

std::string strip_hint(int tag, const std::vector<const unit*>& shown) {
    static const char* const prefix[] = {"", "New: ", "Sea Transport: ", "In Reserve: "};
    std::string hint = tag >= 1 && tag <= 3 ? prefix[tag] : "";
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The 17th unit brings the dots and ends the loop; exactly 16 units give 16 names and no
        // dots.
        if (i == hint_names) {
            hint += "...";
            break;
        }
        hint += shown[i]->name() + " ";
    }
    return hint;
}

}  // namespace info_panel

namespace info_panel {

std::vector<std::string> weather_report_lines() {
    std::vector<std::string> lines;
    for (int zone = 0; zone < general_data::weather_zones; ++zone) {
        lines.push_back(gamefile::format("The weather in the %s zone is %s", general_data::zone_name(zone).c_str(),
                                         general_data::weather_name(general_data::zone_weather(zone)).c_str()));
        lines.emplace_back();
    }
    return lines;
}

}  // namespace info_panel
