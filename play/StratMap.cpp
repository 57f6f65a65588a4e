/*
 * Shows the small strategic map, paints coloured hex cells over it and turns a clicked point into
 * a scroll of the main map. Each view button runs show_view, which wipes the old cells and paints
 * those of strat_map::view_cells straight onto the window. A click on the picture only stores its
 * point in x_ and y_; GetBtnClick later converts that point to a hex.
 */
#include "play/StratMap.h"

#include "model/general_data.h"
#include "model/platform.h"
#include "play/Map.h"
#include "ui/application.h"

TStratMapForm::TStratMapForm(ui::Form* owner)
    : ui::Form("StratMapForm", owner), StratMapImage(this), GetBtn(this), CountryBtn(this), ControlBtn(this),
      SeaZoneBtn(this), WeatherZoneBtn(this), WeatherBtn(this), PartBtn(this), UnitBtn(this), GGRBtn(this),
      ClearBtn(this) {
    set_caption("Strategic Map");
    set_border_style(ui::BorderStyle::Dialog);
    set_stay_on_top(true);
    set_client_size(509, 385);
    StratMapImage.set_name("StratMapImage");
    // The picture is stretched to a fixed size whatever the file holds, so cells and clicks can
    // share one scale.
    StratMapImage.set_stretch(true);
    StratMapImage.set_bounds(0, 0, strat_map::picture_width, strat_map::picture_height);
    StratMapImage.on_mouse_down = [this](ui::MouseButton, int x, int y) { StratMapImageMouseDown(x, y); };
    ui::Font bold;
    bold.bold = true;
    struct Row {
        ui::Button* button;
        const char* name;
        const char* caption;
        int view;  // -1 none
    };
    const Row rows[] = {
        {&GetBtn, "GetBtn", "Get", -1},
        {&CountryBtn, "CountryBtn", "Country", strat_map::country},
        {&ControlBtn, "ControlBtn", "Control", strat_map::control},
        {&SeaZoneBtn, "SeaZoneBtn", "Sea", strat_map::sea},
        {&WeatherZoneBtn, "WeatherZoneBtn", "WZone", strat_map::weather_zone},
        {&WeatherBtn, "WeatherBtn", "Weather", strat_map::weather},
        {&PartBtn, "PartBtn", "Partitions", strat_map::partitions},
        {&UnitBtn, "UnitBtn", "Units", strat_map::units_view},
        {&GGRBtn, "GGRBtn", "GGR", strat_map::ggr},
    };
    int top = 7;
    for (const Row& r : rows) {
        r.button->set_name(r.name);
        r.button->set_caption(r.caption);
        r.button->set_font(bold);
        r.button->set_bounds(424, top, 75, 25);
        top += 31;
        if (r.view >= 0) {
            // The view is copied into the handler, because the table of rows is gone by the time a
            // button is clicked. "Get" has view -1 and receives its own handler after the loop.
            const auto v = strat_map::view(r.view);
            r.button->on_click = [this, v] { show_view(v); };
        }
    }
    GetBtn.on_click = [this] { GetBtnClick(); };
    ClearBtn.set_name("ClearBtn");
    ClearBtn.set_caption("Clear");
    ClearBtn.set_font(bold);
    ClearBtn.set_bounds(424, 351, 75, 25);
    ClearBtn.on_click = [this] { ClearBtnClick(); };
    set_close_on_escape(true);
    on_close = [this](ui::CloseAction&) { FormClose(); };
}

bool TStratMapForm::load_picture(const std::string& file_name) {
    ui::Bitmap b;
    // On failure the picture already shown stays in place.
    if (!b.load(file_name)) return false;
    StratMapImage.set_picture(b);
    StratMapImage.set_bounds(0, 0, strat_map::picture_width, strat_map::picture_height);
    return true;
}

void TStratMapForm::paint_cell(const strat_map::cell& cell) {
    ui::Canvas c = canvas();
    c.set_pen_color(ui::clBlack);
    c.set_pen_width(1);
    c.set_brush_color(cell.colour);
    c.rectangle(cell.x, cell.y, cell.x + cell.w, cell.y + cell.h);
}

void TStratMapForm::clear_cells() {
    repaint();
    // The pending repaint is carried out now. Left in the queue, it would run after show_view had
    // painted its cells and wipe them out.
    ui::process_messages();
}

void TStratMapForm::StratMapImageMouseDown(int x, int y) {
    x_ = x;
    y_ = y;
}

void TStratMapForm::show_view(strat_map::view v) {
    clear_cells();
    for (const strat_map::cell& c : strat_map::view_cells(v)) paint_cell(c);
}

void TStratMapForm::GetBtnClick() {
    // Before the first click the point is 0, 0, so the hex at the picture's top left corner is
    // used.
    const strat_map::hex h = strat_map::picked_hex(x_, y_);
    map_window().scroll_to_hex(h.x, h.y, true);
    close();
}

void TStratMapForm::ClearBtnClick() { clear_cells(); }

void TStratMapForm::FormClose() {
    general_data::set_strat_map_form_top(top());
    general_data::set_strat_map_form_left(left());
}

void show_strategic_map(ui::Form* owner) {
    TStratMapForm form(owner);
    {
        // The inner block ends the busy cursor before show_modal, which would otherwise keep it up
        // for as long as the window is open.
        busy_cursor hourglass;
        form.load_picture(general_data::stratmap_path());
        form.set_top(general_data::strat_map_form_top());
        form.set_left(general_data::strat_map_form_left());
    }
    form.show_modal();
}
