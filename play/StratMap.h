// The strategic map: the map picture at one fifth of its size, over which
// its buttons paint one coloured cell per hex for countries, sea areas,
// control, weather zones, weather, supply partitions, units or the
// German-Russian border area (model/strat_views works them out). A click
// picks a point; "Get" scrolls the main map to its hex and closes. The cells
// lie on the window's surface only: the next repaint removes them.
#pragma once

#include <string>

#include "model/strat_views.h"
#include "ui/controls.h"

class TStratMapForm : public ui::Form {
public:
    TStratMapForm(ui::Form* owner = nullptr);

    bool load_picture(const std::string& file_name);
    void paint_cell(const strat_map::cell& c);
    void clear_cells();
    void StratMapImageMouseDown(int x, int y);
    // Clears the cells, then paints the view's.
    void show_view(strat_map::view v);
    void GetBtnClick();
    void ClearBtnClick();
    void FormClose();

    ui::Image StratMapImage;
    ui::Button GetBtn, CountryBtn, ControlBtn, SeaZoneBtn, WeatherZoneBtn, WeatherBtn, PartBtn, UnitBtn, GGRBtn,
        ClearBtn;

private:
    int x_ = 0, y_ = 0;
};

// The main window's command: the window at its remembered place, modal.
void show_strategic_map(ui::Form* owner);
