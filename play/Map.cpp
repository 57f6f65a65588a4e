/*
 * Composes the hex map as one large picture from image strips, scrolls it in a window, and turns
 * points on it back into hexes. Terrain, weather and ownership come from the shared grid; the
 * lasting layers are painted into the picture held by MapImage, terrain first because it covers
 * what lies beneath. Temporary marks go straight onto the window canvas of MapBox instead, so a
 * repaint removes them and a saved picture never holds them. A full redraw starts from a cached
 * background, adds the layers and then saves the result for the strategic map, skipping the write
 * when nothing has changed. Repainting the picture also ends the Hex Control view in the command
 * window.
 */
#include "play/Map.h"

#include "model/program_files.h"
#include "model/messages.h"
#include "model/upkeep.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "model/bases.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/info_panel.h"
#include "model/log_file.h"
#include "model/nations.h"
#include "play/MainForm.h"
#include "play/Menu.h"
#include "play/counters.h"
#include "play/mousemap.h"
#include "ui/application.h"
#include "ui/dialogs.h"

TMapForm* MapForm = nullptr;

// The window must already exist: the pointer is used without a test, and the constructor does not
// set it. Code that may run without a map window should test MapForm first, as repaint_map_picture
// does.
TMapForm& map_window() { return *MapForm; }

namespace {

constexpr ui::TColor transparent = ui::clLime;
// The picture's ground when the background picture cannot be read.
constexpr ui::TColor plain_background = ui::clGray;
constexpr const char* background_file = "blankmap.bmp";
// A sea hex with an odd sea code takes this terrain image, so that
// neighbouring sea areas alternate two shades.
constexpr int odd_sea_image = 7;

// A strip that cannot be read throws, and since the constructor does the loading, no map window
// comes into being without its full set of layers. The background is treated more mildly: its
// absence leads to a message.
void load_layer(ui::ImageList& list, const char* file) {
    const std::string path = general_data::bmp_path(file);
    if (!list.load_strip(path)) throw std::runtime_error(gamefile::format("Cannot read the picture %s.", path.c_str()));
}

bool is_conquered(int nation) { return nations.alliance(nation) == CONQUERED; }

// The hourglass for the length of a long drawing, the normal cursor after it
// (also when the drawing is left by an exception).
TMapForm::file_stamp stamp_of(const std::string& path) {
    // A default stamp goes back for a path that is missing or is no regular file. The error_code
    // overloads keep the file system calls from throwing.
    TMapForm::file_stamp stamp;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::is_regular_file(status)) return stamp;
    stamp.size = std::filesystem::file_size(path, error);
    if (!error) stamp.time = std::filesystem::last_write_time(path, error);
    // Set last, so that a failure in reading either the size or the time leaves the stamp marked
    // as not existing.
    stamp.exists = !error;
    return stamp;
}

// Copying is forbidden because the destructor of a copy would bring the normal cursor back while
// the drawing still runs.
struct Hourglass {
    Hourglass() { ui::set_cursor(ui::Cursor::Hourglass); }
    ~Hourglass() { ui::set_cursor(ui::Cursor::Normal); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

}  // namespace

TMapForm::TMapForm()
    : ui::Form("MapForm"),
      MapBox(this),
      MapImage(&MapBox),
      ClearHexImageList(40, 60, transparent),
      MudHexImageList(40, 60, transparent),
      SnowHexImageList(40, 60, transparent),
      FortImageList(40, 40, transparent),
      BorderImageList(40, 60, transparent),
      GridImageList(40, 60, transparent),
      RiverImageList(40, 60, transparent),
      CapitalsImageList(27, 24, transparent),
      StarsImageList(8, 8, transparent),
      CoastImageList(40, 60, transparent),
      OverrunPopup(this),
      DeclareWarPopup(this),
      counters_(std::make_unique<unit_counters>(*this)) {
    set_caption("Map");
    set_color(ui::clBtnFace);
    set_border_style(ui::BorderStyle::Sizeable);
    set_bounds(0, 0, 366, 211);
    MapBox.set_fill_parent(true);
    MapBox.set_color(ui::clBtnFace);
    // The scrollable content is as large as the whole picture, so that picture coordinates and
    // window coordinates differ by just the scroll position.
    MapBox.set_content_size(picture_width, picture_height);
    MapImage.set_bounds(0, 0, picture_width, picture_height);
    // A repaint clears the marks of the window: the Hex Control view's stay
    // while it lasts, at their hexes wherever the map is scrolled to.
    MapBox.on_paint = [this] { draw_side_marks(); };
    // The marks are painted at window coordinates, so after a scroll they would stand over the
    // wrong hexes. The repaint leads to on_paint, which draws them anew; without a marked side
    // there is nothing to move.
    MapBox.on_scroll = [this] {
        if (marked_alliance_ >= 0) MapBox.repaint();
    };

    load_layer(ClearHexImageList, "hexesclr.bmp");
    load_layer(MudHexImageList, "hexesmud.bmp");
    load_layer(SnowHexImageList, "hexesnow.bmp");
    load_layer(FortImageList, "fort.bmp");
    load_layer(BorderImageList, "borders.bmp");
    load_layer(GridImageList, "hexgrids.bmp");
    load_layer(RiverImageList, "rivers.bmp");
    load_layer(CapitalsImageList, "capitals.bmp");
    load_layer(StarsImageList, "stars.bmp");
    load_layer(CoastImageList, "coasts.bmp");

    // The background is read at every composition; a missing one is told now,
    // while nothing is under way.
    ui::Bitmap background;
    if (!background.load(general_data::bmp_path(background_file)))
        ui::message_box(gamefile::format("Cannot read the map background %s; the map is drawn without it.",
                                         general_data::bmp_path(background_file).c_str()));

    Exit1 = OverrunPopup.add("Exit");
    Exit1->set_name("Exit1");
    Overrun1 = OverrunPopup.add("Overrun!");
    Overrun1->set_name("Overrun1");
    Overrun1->set_tag(1);
    Exit2 = DeclareWarPopup.add("Exit");
    Exit2->set_name("Exit2");
    wire_clicks();
}

TMapForm::~TMapForm() {
    // The global pointer is cleared only if it still names this window, so destroying another
    // instance does not detach the current one.
    if (MapForm == this) MapForm = nullptr;
}

// --- geometry -------------------------------------------------------------

void TMapForm::hex_to_pixel(int column, int row, int& x, int& y, bool centre, bool window_origin) const {
    // A hex far off the map (a unit read from a damaged file) lies just
    // outside the picture, where no arithmetic overflows.
    column = std::clamp(column, -1, map_columns);
    row = std::clamp(row, -1, map_rows);
    // Rows lie hex_step apart and odd rows are shifted sideways by odd_row_shift. The result is
    // the corner of the hex's image cell, counted from the corner of the picture.
    x = hex_step * column + (is_odd_row(row) ? odd_row_shift : 0);
    y = hex_step * row;
    // Needed when drawing on the canvas of MapBox, as mark_hex does. Layers painted into the
    // picture leave it out, or they would land in places that depend on the scroll position.
    if (window_origin) {
        x -= MapBox.scroll_x();
        y -= MapBox.scroll_y();
    }
    if (centre) {
        x += counter_dx;
        y += counter_dy;
    }
}

// One small mask picture is laid over the map like tiles, and its colour under the point tells
// which hex of the tile was hit. The point counts from the corner of the picture, since no scroll
// offset is added. Negative values are raised to 0 first, because the remainder of a negative
// number would be negative and fall outside the mask.
void TMapForm::pixel_to_hex(int x, int y) {
    x = std::max(0, x);
    y = std::max(0, y);
    TMouseMapForm& mask = mouse_map();
    const int tile_column = x / TMouseMapForm::tile_width;
    const int tile_row = y / TMouseMapForm::tile_height;
    const ui::TColor colour = mask.colour_at(x % TMouseMapForm::tile_width, y % TMouseMapForm::tile_height);
    hex_x_ = std::clamp(tile_column + TMouseMapForm::column_offset(colour), 0, max_column);
    // A tile spans two rows of hexes: tile row 3 with a row offset of 1 gives row 7. The clamp
    // turns points beyond the edge, and offsets leading off the map, into the nearest column and
    // row.
    hex_y_ = std::clamp(2 * tile_row + TMouseMapForm::row_offset(colour), 0, max_row);
}

// Stores the hex as given, without the clamping of pixel_to_hex, so the caller has to pass a hex
// on the map.
void TMapForm::set_clicked_hex(int column, int row) {
    hex_x_ = column;
    hex_y_ = row;
}

void TMapForm::scroll_to_hex(int column, int row, bool centre) {
    int x = hex_step * column, y = hex_step * row;
    if (centre) {
        // Half the view is taken off so that the hex lands near the middle: with a view 400 wide,
        // x drops by 200. Near the left or top edge the result is negative and goes to set_scroll
        // as it is.
        x -= MapBox.view_width() / 2;
        y -= MapBox.view_height() / 2;
    }
    MapBox.set_scroll(x, y);
    show_form();
    // Clicks made meanwhile are not handled in the middle of the caller's work.
    ui::BusyGuard busy;
    ui::process_messages();
}

// --- the layers of one hex ---------------------------------------------------

ui::Canvas TMapForm::picture_canvas() { return MapImage.canvas(); }

// Paints into the picture, not the window, so the scroll position has no part in it. Nothing here
// invalidates the image; place_base and draw_all_borders do so after their last layer.
void TMapForm::draw_layer(const ui::ImageList& list, int column, int row, int dx, int dy, int image) {
    int x, y;
    hex_to_pixel(column, row, x, y, false, false);
    ui::Canvas c = picture_canvas();
    list.draw(c, x + dx, y + dy, image);
}

void TMapForm::draw_terrain(int column, int row) {
    int image = hex_grid.terrain(column, row);
    // In a sea hex the owner field holds the sea code: code 3 gives image 7, while code 4 keeps
    // the ordinary sea image.
    if (image == TERRAIN_SEA && general_data::is_odd(hex_grid.owner(column, row))) image = odd_sea_image;
    const int weather = hex_grid.weather_at_hex(column, row);
    // The terrain number is used as index in whichever strip is chosen, so the three strips must
    // keep the same order of images. Weather other than mud or snow falls back to the clear strip.
    const ui::ImageList& list = weather == general_data::weather_mud    ? MudHexImageList
                                : weather == general_data::weather_snow ? SnowHexImageList
                                                                        : ClearHexImageList;
    draw_layer(list, column, row, 0, 0, image);
}

void TMapForm::draw_fort(int column, int row) {
    if (hex_grid.has_fort(column, row)) draw_layer(FortImageList, column, row, 3, 10, 0);
}

void TMapForm::draw_grid(int column, int row) {
    if (!options.show_hex_grid()) return;
    for (int d = 0; d < 3; ++d) draw_layer(GridImageList, column, row, 0, 0, d);
}

// Terrain has to come first, as it paints over the hex. It also covers rivers, coasts, borders and
// city marks drawn there earlier, so those layers must be drawn after this call.
void TMapForm::draw_hex_base_layers(int column, int row) {
    draw_terrain(column, row);
    draw_fort(column, row);
    draw_grid(column, row);
}

void TMapForm::remove_fort(int column, int row) {
    // The flag must be cleared before the redraw, because draw_fort decides by has_fort and would
    // paint the fort again.
    hex_grid.set_fort(column, row, false);
    draw_hex_base_layers(column, row);
    game_log.log_line(gamefile::format("FORT removed from %i %i\n", column, row));
}

// A neighbour off the map counts as no river, no coast and no border: the
// grid holds nothing for it.
void TMapForm::draw_rivers(int column, int row) {
    // Directions 0 to 2 are handled here, against all six for coasts and borders. A river on one
    // of the other three sides is painted by the call for the neighbour.
    for (int d = 0; d < 3; ++d) {
        const hex_pos n = hex_grid.neighbour(d, column, row);
        if (hex_grid.is_on_map(n.x, n.y) && hex_grid.has_river_between(column, row, n.x, n.y))
            draw_layer(RiverImageList, column, row, 6, 2, d);
    }
}

// The hex itself is not tested: the caller leaves out sea hexes, which would otherwise get coast
// lines toward neighbouring sea.
void TMapForm::draw_coasts(int column, int row) {
    for (int d = 0; d < 6; ++d) {
        const hex_pos n = hex_grid.neighbour(d, column, row);
        if (hex_grid.is_on_map(n.x, n.y) && hex_grid.is_sea(n.x, n.y)) draw_layer(CoastImageList, column, row, 0, 0, d);
    }
}

void TMapForm::draw_rivers_and_coasts() {
    for (int r = 0; r < map_rows; ++r)
        for (int c = 0; c < map_columns; ++c) draw_rivers(c, r);
    // A separate pass after the rivers of the whole map, so that coast images lie on top of river
    // images, also where neighbouring cells overlap.
    for (int r = 0; r < map_rows; ++r)
        for (int c = 0; c < map_columns; ++c)
            if (!hex_grid.is_sea(c, r)) draw_coasts(c, r);
    // This also ends a running Hex Control view, since repaint_picture drops the marked side.
    repaint_picture();
    // Waiting messages are handled here, so a caller that must not be interrupted by clicks holds
    // a BusyGuard around the call, as redraw_map does.
    ui::process_messages();
}

// A border needs two land hexes on the map with different owners that are not in the same block.
// Germany beside a conquered country gives none; Germany beside Italy gives one until Italy is at
// war.
bool TMapForm::has_border_toward(int column, int row, int d) const {
    if (!hex_grid.is_on_map(column, row) || hex_grid.is_sea(column, row)) return false;
    const hex_pos n = hex_grid.neighbour(d, column, row);
    if (!hex_grid.is_on_map(n.x, n.y) || hex_grid.is_sea(n.x, n.y)) return false;
    const int o = hex_grid.owner(column, row), m = hex_grid.owner(n.x, n.y);
    if (o == m) return false;
    // Germany, a belligerent Italy and every conquered country form one block.
    const bool italy_at_war = nations.is_at_war(ITALY);
    // Tries the pair both ways round, so the answer does not depend on which of the two hexes is
    // asked. A frontier is therefore drawn from both sides, by each hex in its own cell.
    auto one_each = [&](bool (*first)(int), bool (*second)(int)) {
        return (first(o) && second(m)) || (first(m) && second(o));
    };
    auto conquered = [](int n) { return is_conquered(n); };
    auto germany = [](int n) { return n == GERMANY; };
    auto italy = [](int n) { return n == ITALY; };
    if (one_each(conquered, conquered) || one_each(conquered, germany)) return false;
    if (italy_at_war && (one_each(conquered, italy) || one_each(germany, italy))) return false;
    return true;
}

void TMapForm::draw_borders(int column, int row) {
    for (int d = 0; d < 6; ++d)
        if (has_border_toward(column, row, d)) draw_layer(BorderImageList, column, row, 0, 0, d);
}

void TMapForm::draw_all_borders() {
    for (int r = 0; r < map_rows; ++r)
        for (int c = 0; c < map_columns; ++c) draw_borders(c, r);
    MapImage.invalidate();
}

void TMapForm::draw_city_marks(int column, int row, int controller, bool critical, int effective_bmod) {
    // Controllers above 5 share image 6: controller 9 gives 6, controller 3 stays 3. The star of a
    // critical city follows this choice, with star image 1 on mark 6 and star image 0 on the
    // others.
    const int k = controller > 5 ? 6 : controller;
    draw_layer(CapitalsImageList, column, row, 8, 16, k);
    if (critical) draw_layer(StarsImageList, column, row, 17, 25, k == 6 ? 1 : 0);
    if (effective_bmod == 2) {
        draw_layer(StarsImageList, column, row, 13, 38, 0);
        draw_layer(StarsImageList, column, row, 21, 38, 0);
    }
}

// --- whole pictures ------------------------------------------------------------

void TMapForm::warn_once(bool& warned, const std::string& text) {
    // The flag belongs to the caller, who may clear it to allow a new warning.
    // save_for_strategic_map does so after a successful save, so a lasting failure is told once
    // and a later one is told again.
    if (warned) return;
    warned = true;
    ui::message_box(text);
}

void TMapForm::redraw_map(bool keep_background) {
    // Clicks are not handled in the middle of the composition.
    ui::BusyGuard busy;
    Hourglass hourglass;
    // With keep_background the new layers go over the picture as it stands; otherwise the
    // composition starts from the bare background.
    if (!keep_background) MapImage.set_picture(background());
    // Set after the background is in place, so that a background file of another size still yields
    // a picture of the size the hexes need.
    MapImage.picture().set_size(picture_width, picture_height);
    MapImage.set_bounds(0, 0, picture_width, picture_height);
    for (int r = 0; r < map_rows; ++r)
        for (int c = 0; c < map_columns; ++c) draw_hex_base_layers(c, r);
    // City marks wait until the base layers of all hexes are done, or the terrain of a hex drawn
    // later could cover them. The save comes last so that the file holds the finished picture.
    draw_city_marks_of_every_base();
    draw_rivers_and_coasts();
    draw_all_borders();
    save_for_strategic_map();
}

void TMapForm::save_for_strategic_map() {
    // The strategic map reads the saved picture; a failed save only warns.
    const std::string stratmap = general_data::stratmap_path();
    program_files::make_runtime_dir();
    if (save_strategic_picture(stratmap))
        warned_stratmap_ = false;
    else
        warn_once(warned_stratmap_,
                  gamefile::format("Cannot write %s; the strategic map shows the last picture saved.",
                                   stratmap.c_str()));
}

void TMapForm::redraw_owner_hexes(int nation) {
    for (int r = 0; r < map_rows; ++r)
        for (int c = 0; c < map_columns; ++c) {
            if (hex_grid.owner(c, r) != nation) continue;
            draw_hex_base_layers(c, r);
            for (int d = 0; d < 6; ++d) {
                const hex_pos n = hex_grid.neighbour(d, c, r);
                // Neighbours of other owners are repainted too, which wipes the border images they
                // drew toward this nation. The nation's own neighbouring hexes are reached by the
                // outer loops.
                if (on_grid(n.x, n.y) && hex_grid.owner(n.x, n.y) != nation) draw_hex_base_layers(n.x, n.y);
            }
        }
    // The base layers have covered these marks and lines, so they are put back for the whole map.
    // Borders are not drawn here; draw_all_borders does that.
    draw_city_marks_of_every_base();
    draw_rivers_and_coasts();
}

// --- temporary marks ----------------------------------------------------------

void TMapForm::mark_hex(int column, int row, ui::TColor colour) {
    int x, y;
    // Window coordinates, because the mark goes on the canvas of MapBox. The square is 20 pixels
    // wide, set 5 pixels in from the place where a counter stands.
    hex_to_pixel(column, row, x, y, true, true);
    ui::Canvas c = MapBox.canvas();
    c.set_pen_color(ui::clBlack);
    c.set_pen_width(1);
    c.set_brush_clear(false);
    c.set_brush_color(colour);
    c.rectangle(x + 5, y + 5, x + 25, y + 25);
}

void TMapForm::mark_side_hexes(int alliance) {
    // Remembering the side lets on_paint restore the marks after a repaint; -1 stands for no
    // marked side.
    marked_alliance_ = alliance;
    draw_side_marks();
}

void TMapForm::draw_side_marks() {
    if (marked_alliance_ < 0) return;
    for (int r = 0; r < map_rows; ++r)
        for (int c = 0; c < map_columns; ++c)
            if (hex_grid.is_on_map(c, r) && hex_grid.controller_alliance(c, r) == marked_alliance_)
                mark_hex(c, r, ui::clWhite);
}

// These marks are not remembered, unlike those of mark_side_hexes, so the next repaint of the
// window removes them.
void TMapForm::show_sea_zones() {
    for (int r = 0; r < map_rows; ++r)
        for (int c = 0; c < map_columns; ++c)
            if (hex_grid.is_on_map(c, r) && hex_grid.coast_type(c, r) == 2)
                mark_hex(c, r, ui::TColor(nations.colour(hex_grid.adjacent_sea_code(c, r))));
}

void TMapForm::repaint_picture() {
    // Must come before the repaint, since on_paint would otherwise draw the marks of the old side
    // again.
    marked_alliance_ = -1;
    MapBox.repaint();
    MapImage.invalidate();
    // The Hex Control view lived in the marks just removed, whoever repainted
    // the picture (a new impulse, the sea zones' display, a redrawn map).
    if (Form1) Form1->end_hex_control_view();
}

void repaint_map_picture() {
    if (MapForm) MapForm->repaint_picture();
}

// Keeps the last background and reads the file again when its path, size, time or existence has
// changed. The reference points to the kept bitmap, whose content a later call may replace.
const ui::Bitmap& TMapForm::background() {
    const std::string path = general_data::bmp_path(background_file);
    const file_stamp stamp = stamp_of(path);
    if (path != background_path_ || stamp != background_stamp_ || background_.empty()) {
        // A missing background (told at start-up) leaves a plain ground under
        // the hexes rather than stopping the load that asked for the picture.
        if (!stamp.exists || !background_.load(path))
            background_ = ui::Bitmap(picture_width, picture_height, plain_background);
        // Recorded for the plain ground as well, so a missing or unreadable file is not tried
        // again until its stamp changes.
        background_path_ = path;
        background_stamp_ = stamp;
    }
    return background_;
}

bool TMapForm::save_picture(const std::string& file_name) {
    saved_path_.clear();  // the strategic map's file may be this one
    return MapImage.save(file_name);
}

bool TMapForm::save_strategic_picture(const std::string& file_name) {
    // Writing is skipped when the same file was saved last, has not been touched since and the
    // picture is equal to the copy kept then. Comparing the stamp makes a deleted or overwritten
    // file be written again.
    if (file_name == saved_path_ && stamp_of(file_name) == saved_stamp_ && saved_picture_ == MapImage.picture())
        return true;
    if (!save_picture(file_name)) return false;
    // Recorded after save_picture, which clears saved_path_. A failed save thus leaves no record,
    // and the next call tries to write again.
    saved_path_ = file_name;
    saved_stamp_ = stamp_of(file_name);
    saved_picture_ = MapImage.picture();
    return true;
}

void TMapForm::update_caption() { set_caption(info_panel::title_line()); }

// The base layers go first because they cover the hex; the city marks end up on top of rivers and
// borders here, whereas redraw_map draws them beneath.
void TMapForm::redraw_hex(int column, int row) {
    draw_hex_base_layers(column, row);
    draw_rivers(column, row);
    draw_borders(column, row);
    redraw_base_at(column, row);
}

// A hex without a base is harmless: draw_base returns at once on a null pointer.
void TMapForm::redraw_base_at(int column, int row) { draw_base(bases.find_at_hex(column, row)); }

void TMapForm::draw_base(const base* b) {
    if (!b) return;
    // The controller is read from the grid at the base's hex, so the grid must be up to date
    // before the marks are drawn.
    draw_city_marks(b->x(), b->y(), hex_grid.controller(b->x(), b->y()), b->is_critical(), base::effective_bmod(b));
}

void TMapForm::draw_city_marks_of_every_base() { bases.draw_on_map(); }

void TMapForm::place_base(base* b) {
    if (!b) return;
    // The grid must hold the city terrain before draw_terrain runs, since that method picks its
    // image from the grid.
    hex_grid.set_terrain(b->x(), b->y(), TERRAIN_CITY);
    draw_terrain(b->x(), b->y());
    draw_base(b);
    draw_grid(b->x(), b->y());
    MapImage.invalidate();
    // Clicks are not handled in the middle of the load that reads the bases.
    ui::BusyGuard busy;
    ui::process_messages();
}
