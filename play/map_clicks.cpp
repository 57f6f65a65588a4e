// The presses on the map picture and the map window's two pop-up menus: a
// left press moves the selected unit (or overruns the enemy on the hex) or
// describes the hex; any other press describes it and cancels the selection,
// or offers to declare war on the nation that controls the hex.
#include <string>

#include "economy/politics.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "model/unit.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "play/Politics.h"
#include "play/UnitOpts.h"
#include "play/counters.h"
#include "warfare/movement.h"

namespace {

// The player may give the unit orders: on the side to move, not played by
// the computer.
bool player_moves(const unit& u) { return u.is_on_side(game_data.side()) && !is_computer_nation(u.nation()); }

void show_hex_info(int x, int y) { call_hook(links_of_counters().show_hex_info, x, y); }

}  // namespace

void TMapForm::wire_clicks() {
    MapImage.on_mouse_down = [this](ui::MouseButton b, int x, int y) { MapImageMouseDown(b, x, y); };
    DeclareWarPopup.on_popup = [this] { DeclareWarPopupPopup(); };
    Overrun1->on_click = [this] { Overrun1Click(*Overrun1); };
    on_close = [this](ui::CloseAction&) { FormClose(); };
}

void TMapForm::MapImageMouseDown(ui::MouseButton button, int x, int y) {
    // The clicked hex changes before anything else is decided.
    pixel_to_hex(x, y);
    const int hx = hex_x(), hy = hex_y();
    if (button == ui::MouseButton::Left) {
        if (unit* u = selected_unit()) {
            if (player_moves(*u))
                move_unit_or_overrun(hx, hy, *u, false, true);
            else
                cancel_selection(*u);
        } else {
            show_hex_info(hx, hy);
        }
        if (Form1) {
            Form1->reset_attack_buttons();
            Form1->update_new_button(hx, hy);
            Form1->update_evac_button(hx, hy);
            Form1->update_amphib_button(hx, hy);
        }
        if (UnitOptionsForm) {
            UnitOptionsForm->update_plane_move_button();
            UnitOptionsForm->update_operational_move_button();
        }
        return;
    }
    show_hex_info(hx, hy);
    if (unit* u = selected_unit()) {
        cancel_selection(*u);
        return;
    }
    if (!politic_state::update_war_button(hex_grid.controller(hx, hy))) return;
    int px, py;
    hex_to_pixel(hx, hy, px, py, true, false);
    const ui::Point at = MapImage.client_to_screen({px, py});
    DeclareWarPopup.popup(at.x, at.y);
}

void TMapForm::DeclareWarPopupPopup() {
    while (DeclareWarPopup.count() > 1) DeclareWarPopup.remove(1);
    const int n = hex_grid.controller(hex_x(), hex_y());
    ui::MenuItem* item = DeclareWarPopup.insert(1, gamefile::format("Declare WAR on %s?", nations.name(n).c_str()),
                                                [this] { DeclareWar1Click(); });
    item->set_name("DeclareWar1");
    item->set_tag(1);
}

void TMapForm::DeclareWar1Click() {
    const int n = hex_grid.controller(hex_x(), hex_y());
    politics_window().nation_joins_war(n, enemy_side(game_data.side()), true, true, "Popup War Delcaration!");
}

void TMapForm::Overrun1Click(const ui::MenuItem& item) {
    unit* u = selected_unit();
    if (item.tag() != 1 || !u || is_computer_nation(u->nation())) return;
    move_unit_or_overrun(hex_x(), hex_y(), *u, false, true);
}

void TMapForm::FormClose() {
    if (Form1) Form1->ShowSeaZones1->set_enabled(false);
}
