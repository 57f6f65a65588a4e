// The main window's commands that place a new unit and take a move back.
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "model/unit.h"
#include "play/Ginfo.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "play/UnitOpts.h"
#include "warfare/movement.h"
#include "warfare/placement.h"

void TForm1::update_new_button(int x, int y) {
    enable_wired(NewBtn, new_unit_offered(x, y, map_window().selected_unit() != nullptr, NewBtn.enabled()));
}

std::vector<std::string> TForm1::placement_notes() const {
    std::vector<std::string> notes;
    // A click on the map moves the selected unit instead of choosing the hex.
    const unit* u = map_window().selected_unit();
    if (u && u->is_on_side(game_data.side()) && !is_computer_nation(u->nation()))
        notes.push_back(
            gamefile::format("New is off while %s is selected; a right click on the map ends it.", u->name().c_str()));
    for (const cities_for_nation& c : cities_taking_new_units()) notes.push_back(waiting_units_line(c));
    return notes;
}

// "New": the unit the player picks is placed on the clicked hex.
void TForm1::NewBtnClick() {
    const TMapForm& map = map_window();
    if (!place_new_unit(map.hex_x(), map.hex_y())) return;
    info_panel_window().refresh_unit_strips();
    NewBtn.set_enabled(false);
}

// "OOPS": the unit that made the last move takes it back.
void TForm1::OOPSBtnClick() {
    take_back_last_move();
    OOPSBtn.set_enabled(false);
    if (UnitOptionsForm && UnitOptionsForm->setup_for_selected_unit()) UnitOptionsForm->show_form();
}
