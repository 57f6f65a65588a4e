#include "play/mousemap.h"

#include <algorithm>
#include <array>

#include "model/gamefile.h"

TMouseMapForm* MouseMapForm = nullptr;

TMouseMapForm& mouse_map() {
    return *MouseMapForm;
}

namespace {

constexpr ui::TColor mask_white = 0xFFFFFF;   // the tile's own hex (c, 2t)
constexpr ui::TColor mask_yellow = 0x00FFFF;  // upper right (c, 2t-1)
constexpr ui::TColor mask_red = 0x0000FF;     // upper left (c-1, 2t-1)
constexpr ui::TColor mask_blue = 0xFF0000;    // lower right (c, 2t+1)
constexpr ui::TColor mask_black = 0x000000;   // lower left (c-1, 2t+1)

// Where the black part of rows 40..59 ends: the lower half is not the mirror
// of the upper half.
constexpr std::array<int, 20> lower_black_end = {1, 2, 3, 3, 4, 5, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};

ui::TColor rule_colour(int x, int y) {
    if (y < 20) {
        if (x < 18 - y) return mask_red;
        if (x >= 20 + y) return mask_yellow;
        return mask_white;
    }
    if (y < 40) return mask_white;
    if (y < 60) {
        if (x < lower_black_end[std::size_t(y - 40)]) return mask_black;
        if (x >= 39 - (y - 40)) return mask_blue;
        return mask_white;
    }
    return x <= 18 ? mask_black : mask_blue;
}

}  // namespace

ui::Bitmap TMouseMapForm::mask_picture() {
    ui::Bitmap b(tile_width, tile_height);
    for (int y = 0; y < tile_height; ++y)
        for (int x = 0; x < tile_width; ++x) b.set_pixel(x, y, rule_colour(x, y));
    return b;
}

TMouseMapForm::TMouseMapForm() : ui::Form("MouseMapForm"), MouseMapImage(this), ListBox1(this) {
    set_caption("Mouse Map");
    set_border_style(ui::BorderStyle::Single);
    set_client_size(200, 100);
    // Below the main window's column, clear of its menu bar; Escape closes it
    // also where no window manager gives it a close box.
    set_left(1);
    set_top(540);
    set_close_on_escape(true);
    MouseMapImage.set_bounds(8, 8, tile_width, tile_height);
    MouseMapImage.set_picture(mask_picture());
    MouseMapImage.on_mouse_down = [this](ui::MouseButton b, int x, int y) { MouseMapImageMouseDown(b, x, y); };
    ListBox1.set_bounds(56, 8, 136, 84);
}

ui::TColor TMouseMapForm::colour_at(int x, int y) {
    x = std::clamp(x, 0, tile_width - 1);
    y = std::clamp(y, 0, tile_height - 1);
    ui::TColor c = MouseMapImage.picture().pixel(x, y) & 0xFFFFFF;
    trace(c, x, y);
    return c;
}

int TMouseMapForm::column_offset(ui::TColor colour) {
    return colour == mask_red || colour == mask_black ? -1 : 0;
}

int TMouseMapForm::row_offset(ui::TColor colour) {
    if (colour == mask_yellow || colour == mask_red) return -1;
    if (colour == mask_blue || colour == mask_black) return 1;
    return 0;
}

std::string TMouseMapForm::colour_name(ui::TColor colour) {
    switch (colour) {
    case mask_white: return "White";
    case mask_yellow: return "Yellow";
    case mask_red: return "Red";
    case mask_blue: return "Blue";
    case mask_black: return "Black,";
    default: return "Unknown";
    }
}

void TMouseMapForm::trace(ui::TColor colour, int x, int y) {
    if (ListBox1.count() > trace_lines) ListBox1.clear();
    ListBox1.add(gamefile::format("%s X:%i Y:%i", colour_name(colour).c_str(), x, y));
}

void TMouseMapForm::MouseMapImageMouseDown(ui::MouseButton, int x, int y) {
    trace(MouseMapImage.picture().pixel(x, y) & 0xFFFFFF, x, y);
}
