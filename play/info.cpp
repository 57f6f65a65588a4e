/*
 * Builds a small button panel and sends each click to the overview it stands for. Some overviews
 * are free functions that take this panel as owner; others are shared windows that are positioned,
 * filled for the side to move and then run modally. The sea zone button is a toggle that changes
 * the map window itself, so closing the panel has to undo it.
 */
#include "play/info.h"

#include "model/general_data.h"
#include "model/nations.h"
#include "model/unit_list.h"
#include "play/Ginfo.h"
#include "play/Map.h"
#include "play/Politics.h"
#include "play/UnitList.h"
#include "play/Weather.h"
#include "play/Bomber.h"
#include "play/Product.h"
#include "play/Research.h"

namespace {

constexpr int button_width = 75, button_height = 25;
// Each column is 75 wide: the left one spans 12 to 87, the right one 101 to 176, leaving 12 pixels
// at the edge of the 188 wide client area.
constexpr int left_column = 12, right_column = 101;
constexpr int first_row = 8, row_step = 32;

// The purses shown in the information panel after a window that may have
// spent them.
void refresh_purses() { info_panel_window().update_title_and_purses(); }

}  // namespace

TInfoForm::TInfoForm(ui::Form* owner)
    : ui::Form("InfoForm", owner), StatusBtn(this), SeaZoneBtn(this), HistoryBtn(this), OBBtn(this),
      PoliticsBtn(this), BomberBtn(this), WeatherBtn(this), ResearchBtn(this), CloseBtn(this) {
    set_caption("Information");
    set_border_style(ui::BorderStyle::Dialog);
    set_stay_on_top(true);
    set_color(ui::clBtnFace);
    set_client_size(client_width, client_height);
    struct Place {
        ui::Button* button;
        const char* name;
        const char* caption;
        int left;
        int row;
    };
    // clang-format off
    const Place places[] = {
        {&StatusBtn, "StatusBtn", "Status", left_column, 0},   {&SeaZoneBtn, "SeaZoneBtn", "SeaZone", left_column, 1},
        {&HistoryBtn, "HistoryBtn", "History", left_column, 2}, {&OBBtn, "OBBtn", "OB", left_column, 3},
        {&PoliticsBtn, "PoliticsBtn", "Politics", right_column, 0},
        {&BomberBtn, "BomberBtn", "Bomber", right_column, 1},
        {&WeatherBtn, "WeatherBtn", "Weather", right_column, 2},
        {&ResearchBtn, "ResearchBtn", "Research", right_column, 3},
    };
    // clang-format on
    for (const Place& p : places) {
        p.button->set_name(p.name);
        p.button->set_caption(p.caption);
        p.button->set_bounds(p.left, first_row + p.row * row_step, button_width, button_height);
    }
    CloseBtn.set_name("CloseBtn");
    CloseBtn.set_caption("Close");
    // Close sits centred below the four rows: left (188 - 75) / 2 = 56, top 8 + 4 * 32 + 4 = 140.
    CloseBtn.set_bounds((client_width - button_width) / 2, first_row + 4 * row_step + 4, button_width, button_height);
    set_cancel_button(&CloseBtn);

    StatusBtn.on_click = [this] { StatusBtnClick(); };
    SeaZoneBtn.on_click = [this] { SeaZoneBtnClick(); };
    OBBtn.on_click = [this] { OBBtnClick(); };
    PoliticsBtn.on_click = [this] { PoliticsBtnClick(); };
    WeatherBtn.on_click = [this] { WeatherBtnClick(); };
    BomberBtn.on_click = [this] { BomberBtnClick(); };
    ResearchBtn.on_click = [this] { ResearchBtnClick(); };
    CloseBtn.on_click = [this] { CloseBtnClick(); };
    // "History" has no window at all.
    HistoryBtn.set_enabled(false);
    on_close = [this](ui::CloseAction&) { FormClose(); };
}

void TInfoForm::SeaZoneBtnClick() {
    // The caption is the toggle's only state: "SeaZone" means the zones are off, "Clear" that they
    // are on. Changing either text means changing every comparison with it.
    if (SeaZoneBtn.caption() != "SeaZone") {
        clear_sea_zones();
        return;
    }
    units.show_counters(2, false);
    map_window().show_sea_zones();
    SeaZoneBtn.set_caption("Clear");
}

void TInfoForm::clear_sea_zones() {
    map_window().repaint_picture();
    units.show_counters(2, true);
    SeaZoneBtn.set_caption("SeaZone");
}

void TInfoForm::FormClose() {
    // Without this the zones would stay on the map and the counters switched off after the panel,
    // and its button, are gone.
    if (SeaZoneBtn.caption() == "Clear") clear_sea_zones();
}

void TInfoForm::OBBtnClick() { show_order_of_battle(this); }

void TInfoForm::PoliticsBtnClick() {
    TPoliticForm& politics = politics_window();
    politics.set_left(100);
    politics.set_top(50);
    // The window is reused, so it is filled for the current side before each showing.
    politics.setup(game_data.side());
    politics.show_modal();
}

void TInfoForm::WeatherBtnClick() { show_weather_report(this); }

void TInfoForm::StatusBtnClick() { show_production_overview(this); }

void TInfoForm::BomberBtnClick() {
    TBomberForm& bomber = bomber_window();
    bomber.set_left(160);
    bomber.set_top(100);
    bomber.show_side(game_data.side());
    bomber.show_modal();
    // show_modal returns only once the window is closed, so the purses are read after any spending
    // there.
    refresh_purses();
}

void TInfoForm::ResearchBtnClick() {
    TResearchForm& form = research_window();
    form.set_left(100);
    form.set_top(20);
    // Research is shown for one nation, so the side is first turned into its leading nation.
    form.show_research(alliance_leader(game_data.side()));
    form.show_modal();
    refresh_purses();
}

void TInfoForm::CloseBtnClick() { close(); }

void show_info_panel(ui::Form* owner) {
    TInfoForm panel(owner);
    panel.set_left(140);
    panel.set_top(80);
    panel.show_modal();
}
