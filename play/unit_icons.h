// The small type icons of the windows that list units: one picture of
// 21 x 15 pixels per unit type 0..13, cut from "miniicon.bmp", lime green
// transparent. They are loaded with every reading of the units and freed when
// the game is closed.
#pragma once

#include "ui/graphics.h"

class unit;

constexpr int unit_icon_width = 21;
constexpr int unit_icon_height = 15;

const ui::ImageList& unit_icons();
void load_unit_icons();
void free_unit_icons();

// The colour of the frame around a unit's icon: its nation's map colour,
// black for a German AFV, grey when the colour is the background's.
ui::TColor unit_frame_colour(int nation, bool german_afv, ui::TColor background);
// Draws the type's icon with its top-left corner at (x, y) and a frame two
// pixels wide along `frame` in the colour given.
void draw_framed_icon(ui::Canvas& c, int x, int y, int type, const ui::Rect& frame, ui::TColor colour);
