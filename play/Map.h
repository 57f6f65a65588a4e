// The hex map window: the whole theatre as one composed 2040 x 1840 picture
// in a scrolling window. It owns the geometry between hexes and pixels, draws
// the picture from the layer bitmaps (terrain by weather, forts, grid, city
// marks, rivers, coasts, borders), redraws single hexes or territories when
// the game changes, scrolls to a hex, paints temporary marks over the picture
// and saves the picture for the strategic map. The unit counters lie over the
// picture as controls of their own (play/counters.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "model/hexmap.h"
#include "ui/controls.h"
#include "ui/graphics.h"
#include "ui/menus.h"

class base;
class unit;
class unit_counters;

class TMapForm : public ui::Form {
public:
    static constexpr int picture_width = 2040;
    static constexpr int picture_height = 1840;
    static constexpr int hex_step = 40;       // columns and rows lie 40 pixels apart
    static constexpr int odd_row_shift = 20;  // odd rows are shifted right by half a hex
    static constexpr int counter_dx = 6;      // a counter's corner from the hex's reference pixel
    static constexpr int counter_dy = 12;
    static constexpr int max_column = map_columns - 1;
    static constexpr int max_row = map_rows - 1;

    TMapForm();
    ~TMapForm() override;

    // --- geometry -----------------------------------------------------------
    // The hex's reference pixel: the top-left corner of its 40 x 60 layer
    // images. With `centre` the counter point (+6, +12); with `window_origin`
    // in window coordinates (the scroll position taken off).
    void hex_to_pixel(int column, int row, int& x, int& y, bool centre, bool window_origin) const;
    // Stores the hex under the picture pixel as the clicked hex, clamped to
    // columns 0..50 and rows 0..45.
    void pixel_to_hex(int x, int y);
    int hex_x() const { return hex_x_; }
    int hex_y() const { return hex_y_; }
    void set_clicked_hex(int column, int row);
    unit* selected_unit() const { return selected_; }
    void set_selected_unit(unit* u) { selected_ = u; }
    // Scrolls to the hex (centred in the view with `centre`), shows the
    // window and lets the window system catch up.
    void scroll_to_hex(int column, int row, bool centre);

    // --- the picture --------------------------------------------------------
    // The full composition; with `keep_background` every layer is drawn again
    // over the current picture.
    void redraw_map(bool keep_background);
    void redraw_hex(int column, int row);
    void redraw_base_at(int column, int row);
    void redraw_owner_hexes(int nation);
    // Makes the base's hex a city hex and draws it.
    void place_base(base* b);
    void draw_base(const base* b);
    void draw_hex_base_layers(int column, int row);
    void draw_terrain(int column, int row);
    void draw_fort(int column, int row);
    void remove_fort(int column, int row);
    void draw_grid(int column, int row);
    void draw_rivers(int column, int row);
    void draw_coasts(int column, int row);
    void draw_rivers_and_coasts();
    void draw_borders(int column, int row);
    void draw_all_borders();
    // The city marks of a base standing on the hex.
    void draw_city_marks(int column, int row, int controller, bool critical, int effective_bmod);
    // Whether a border is drawn between the hex and its neighbour in
    // direction d.
    bool has_border_toward(int column, int row, int d) const;

    // --- temporary marks (the next repaint of the picture removes them) -----
    // The Hex Control view: the hexes of the alliance marked until the
    // picture is repainted by `repaint_picture`; any other repaint of the
    // window (the window system's) draws them again.
    void mark_side_hexes(int alliance);
    // The alliance the Hex Control view marks; -1 while it is off.
    int marked_alliance() const { return marked_alliance_; }
    void show_sea_zones();
    void mark_hex(int column, int row, ui::TColor colour);
    void repaint_picture();

    bool save_picture(const std::string& file_name);
    // Saves the picture for the strategic map (general_data::stratmap_path)
    // unless the file holds it already; a failed save warns once.
    void save_for_strategic_map();
    void update_caption();

    // What a file was when the window last read or wrote it: a file of the
    // same size and time is taken to hold the same pixels.
    struct file_stamp {
        bool exists = false;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time{};
        bool operator==(const file_stamp&) const = default;
    };

    // The unit counters laid over the picture.
    unit_counters& counters() { return *counters_; }

    // --- clicks on the picture and the pop-up menus (play/map_clicks.cpp) ---
    void MapImageMouseDown(ui::MouseButton button, int x, int y);
    void DeclareWarPopupPopup();
    void DeclareWar1Click();
    void Overrun1Click(const ui::MenuItem& item);
    void FormClose();

    ui::ScrollBox MapBox;
    ui::Image MapImage;
    ui::ImageList ClearHexImageList, MudHexImageList, SnowHexImageList, FortImageList, BorderImageList, GridImageList,
        RiverImageList, CapitalsImageList, StarsImageList, CoastImageList;
    ui::PopupMenu OverrunPopup;
    ui::PopupMenu DeclareWarPopup;
    ui::MenuItem* Exit1 = nullptr;
    ui::MenuItem* Overrun1 = nullptr;
    ui::MenuItem* Exit2 = nullptr;

private:
    // Declared after the controls: the counters go before the area they lie on.
    std::unique_ptr<unit_counters> counters_;

    ui::Canvas picture_canvas();
    void draw_layer(const ui::ImageList& list, int column, int row, int dx, int dy, int image);
    void draw_city_marks_of_every_base();
    void warn_once(bool& warned, const std::string& text);
    void wire_clicks();
    // The background picture, read again only when its file changed.
    const ui::Bitmap& background();
    // Saves the picture for the strategic map unless the file holds it
    // already.
    bool save_strategic_picture(const std::string& file_name);

    int hex_x_ = 0;
    int hex_y_ = 0;
    unit* selected_ = nullptr;
    // The alliance whose hexes the Hex Control view marks; -1 none.
    int marked_alliance_ = -1;
    void draw_side_marks();
    bool warned_stratmap_ = false;
    ui::Bitmap background_;
    std::string background_path_;
    file_stamp background_stamp_;
    ui::Bitmap saved_picture_;  // what the strategic map's file holds
    std::string saved_path_;
    file_stamp saved_stamp_;
};

extern TMapForm* MapForm;

// The map window's picture repainted, when the window exists: its temporary
// marks are gone, as at any repaint on a desktop, and the Hex Control view
// they made has ended.
void repaint_map_picture();

// The map window made at start-up.
TMapForm& map_window();
