// The main window's commands that place a new unit and take a move back.
#include "model/unit.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "play/UnitOpts.h"
#include "warfare/movement.h"
#include "warfare/placement.h"

void TForm1::update_new_button(int x, int y) {
    enable_wired(NewBtn, new_unit_offered(x, y, map_window().selected_unit() != nullptr, NewBtn.enabled()));
}

// "New": the unit the player picks is placed on the clicked hex.
void TForm1::NewBtnClick() {
    const TMapForm& map = map_window();
    if (!place_new_unit(map.hex_x(), map.hex_y())) return;
    call_hook(links_of_units().refresh_unit_strips);
    NewBtn.set_enabled(false);
}

// "OOPS": the unit that made the last move takes it back.
void TForm1::OOPSBtnClick() {
    take_back_last_move();
    OOPSBtn.set_enabled(false);
    if (UnitOptionsForm && UnitOptionsForm->setup_for_selected_unit()) UnitOptionsForm->show_form();
}
