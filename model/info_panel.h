// What the game information panel shows, worked out from the game state: the
// purse line of its caption, the date button, the research buttons open to
// the side to move, the minimap's cells and colours and the layout and hints
// of its three unit strips. The panel window (play/Ginfo) paints them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class unit;

namespace info_panel {

// "   AXIS(%i)  ITALY(%i)      ALLIED(%i)  RUSSIA(%i)  US(%i)" on an Axis
// impulse (the Allied order on an Allied one), then the date and impulse.
std::string title_line();
// "%s  %s %s  Impulse .%i": the side to move, date, year, impulse.
std::string date_caption();
// "  %i" with the power's money.
std::string power_caption(int power);

// The five small research buttons, for the side to move.
struct research_buttons {
    bool russia = false, british = false, usa = false, germany = false, italy = false;
    bool operator==(const research_buttons&) const = default;
};
research_buttons research_buttons_for_side(int side);
// The research side a small button opens for its power (0 Russia, 1
// Germany, 2 Britain, 3 the USA, 4 Italy): the USA goes with the leader of
// its alliance and Italy with Germany.
int research_nation_of_button(int power);
// The USA's buttons stand in the Axis column while it is AXIS.
bool usa_in_axis_column();

// --- the minimap: 3 x 2 pixels per hex -------------------------------------------
constexpr int cell_width = 3;
constexpr int cell_height = 2;
constexpr int width = 153;  // 51 columns
constexpr int height = 92;  // 46 rows
struct cell_rect {
    int x, y, w, h;
    bool operator==(const cell_rect&) const = default;
};
cell_rect minimap_cell(int column, int row);
// The terrain colour of a hex (0x00BBGGRR).
std::uint32_t minimap_colour(int column, int row);
// The mark of a unit: none for a ship or a unit on a sea hex; a unit not
// visible erases its cell (its terrain colour).
struct mark {
    bool paint = false;
    std::uint32_t colour = 0;
};
mark unit_mark(const unit& u);
// The hex a click on the minimap picks.
struct hex {
    int x, y;
    bool operator==(const hex&) const = default;
};
hex minimap_hex(int x, int y);

// --- the unit strips (tag 1 new units, 2 at sea, 3 in reserve) -------------------
constexpr int icon_step = 26;
constexpr int second_row_y = 14;
constexpr int second_row_shift = 13;
constexpr int hint_names = 16;
bool in_strip(int tag, const unit& u, int side);
// Where icon k (from 0) of a strip of this width goes.
struct point {
    int x, y;
    bool operator==(const point&) const = default;
};
point strip_icon_place(int k, int strip_width);
// The frame colour: the nation's map colour, black for a German AFV, grey
// when it is the strip's own colour, blue for France; the later rule wins.
std::uint32_t strip_frame_colour(const unit& u, std::uint32_t strip_colour);
// The units of a strip in list order, and its hint: the prefix and up to 16
// names, "..." when there are more.
std::vector<const unit*> strip_units(int tag, int side);
std::string strip_hint(int tag, const std::vector<const unit*>& shown);

}  // namespace info_panel

namespace info_panel {
// The weather report: for each zone 0..3 "The weather in the %s zone is %s",
// then an empty line.
std::vector<std::string> weather_report_lines();
}  // namespace info_panel
