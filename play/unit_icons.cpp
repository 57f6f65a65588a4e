/*
 * Keeps one image list that loading fills, freeing empties and drawing reads, and picks and draws
 * the frame around an icon.
 */
#include "play/unit_icons.h"

#include "model/general_data.h"
#include "model/nations.h"
#include "model/unit.h"

namespace {

// Built on the first call, then the same list for every caller.
ui::ImageList& icons() {
    static ui::ImageList list(unit_icon_width, unit_icon_height, ui::clLime);
    return list;
}

}  // namespace

const ui::ImageList& unit_icons() { return icons(); }

void load_unit_icons() { icons().load_strip(general_data::bmp_path("miniicon.bmp")); }

void free_unit_icons() { icons().clear(); }

ui::TColor unit_frame_colour(int nation, bool german_afv, ui::TColor background) {
    // Returns before the background comparison, so black stays even on black.
    if (german_afv) return ui::clBlack;
    const ui::TColor colour = ui::TColor(nations.colour(nation));
    return colour == background ? ui::clGray : colour;
}

void draw_framed_icon(ui::Canvas& c, int x, int y, int type, const ui::Rect& frame, ui::TColor colour) {
    unit_icons().draw(c, x, y, type);
    const bool was_clear = c.brush_clear();
    // A clear brush keeps the rectangle from filling over the icon just drawn.
    c.set_brush_clear(true);
    c.set_pen_color(colour);
    c.set_pen_width(2);
    c.rectangle(frame);
    c.set_brush_clear(was_clear);
}
