// What the two ship lists of the navy window share: their fonts, the width
// of a row and the drawing of a row with the ship's counter icon, framed in
// its nation's colour (on red for a damaged ship).
#pragma once

#include <string>

#include "ui/graphics.h"

class unit;

constexpr int ship_row_height = 19;
constexpr int ship_text_left = 28;

ui::Font ship_row_font();
ui::Font ship_heading_font();
ui::Font ship_info_font();
// The list's width for the widest row.
int ship_row_width(const ui::Font& f);
void draw_ship_row(ui::Canvas& c, ui::Rect rect, const std::string& text, const unit* ship, bool damaged,
                   bool selected, ui::TColor background);
