// The pixel-to-hex mask: one 40 x 80 tile of the map picture in five flat
// colours, telling which hex a pixel of the tile belongs to. The mask is drawn
// from its rules when the window is made; the window is normally never shown.
#pragma once

#include <string>

#include "ui/controls.h"

class TMouseMapForm : public ui::Form {
public:
    static constexpr int tile_width = 40;
    static constexpr int tile_height = 80;
    // The trace list is emptied before a line is added once it holds more.
    static constexpr int trace_lines = 5;

    TMouseMapForm();

    // The mask colour at (x, y) of the tile (0..39, 0..79), also traced in
    // the list; outside the tile the colour of the nearest mask pixel.
    ui::TColor colour_at(int x, int y);
    // The offsets a colour gives to the tile's column and to twice its row.
    static int column_offset(ui::TColor colour);
    static int row_offset(ui::TColor colour);
    // "White", "Yellow", "Red", "Blue", "Black," or "Unknown".
    static std::string colour_name(ui::TColor colour);
    // The mask drawn from its rules.
    static ui::Bitmap mask_picture();

    void MouseMapImageMouseDown(ui::MouseButton button, int x, int y);

    ui::Image MouseMapImage;
    ui::ListBox ListBox1;

private:
    void trace(ui::TColor colour, int x, int y);
};

extern TMouseMapForm* MouseMapForm;

// The mask made at start-up.
TMouseMapForm& mouse_map();
