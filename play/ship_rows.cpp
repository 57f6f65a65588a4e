/*
 * Gives the ship lists their fonts, measures how wide a row must be, and paints one row in layers:
 * background, nation frame, icon, then text.
 */
#include "play/ship_rows.h"

#include "model/nations.h"
#include "model/unit.h"
#include "play/navycomb.h"
#include "play/paged_unit_list.h"
#include "play/unit_icons.h"

namespace {

constexpr ui::TColor damaged_background = 0x0000FF;

ui::Font font(int height, bool bold, const char* name) {
    ui::Font f;
    f.name = name;
    f.height = height;
    f.bold = bold;
    return f;
}

}  // namespace

ui::Font ship_row_font() { return font(12, true, "Courier New"); }
ui::Font ship_heading_font() { return font(14, true, "Arial"); }
ui::Font ship_info_font() { return font(12, true, "Courier New"); }

// With characters 7 pixels wide this gives 28 + 42 * 7 + 12 = 334.
int ship_row_width(const ui::Font& f) {
    // A row is 42 characters; room for the icon before it and a margin after.
    return ship_text_left + row_text_width(f, 42) + 12;
}

void draw_ship_row(ui::Canvas& c, ui::Rect rect, const std::string& text, const unit* ship, bool damaged,
                   bool selected, ui::TColor background) {
    // Selection wins over damage, so a selected damaged ship is navy and not red.
    const ui::TColor under = selected ? ui::clNavy : damaged ? damaged_background : background;
    c.set_brush_clear(false);
    c.set_brush_color(under);
    c.fill_rect(rect);
    // Without a ship the row ends as plain background and the text is not drawn.
    if (!ship) return;
    // The row is framed in the colour of the ship's nation.
    c.set_brush_clear(true);
    c.set_pen_width(1);
    c.set_pen_color(naval_frame_colour(*ship));
    c.rectangle(rect.left, rect.top, rect.right, rect.bottom);
    draw_naval_icon(c, unit_icons(), *ship, rect.left + 3, rect.top + 2, under);
    // The caller's font is kept and just its colour changes, so set the row font on the canvas
    // beforehand.
    ui::Font f = c.font();
    f.color = selected || damaged ? ui::clWhite : ui::clBlack;
    c.set_font(f);
    c.set_brush_clear(true);
    c.text_out(rect.left + ship_text_left, rect.top + 2, text);
    c.set_brush_clear(false);
}
