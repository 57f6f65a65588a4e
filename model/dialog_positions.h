// The remembered positions of six dialogs ("Assault?", the combat results,
// the impulse dialog, the strategic map, a power's statistics and "New
// Units"), which the program keeps while it runs: a load or a new game keeps
// them. The general data answers the rules' names of them
// (model/general_data.h).
#pragma once

enum class dialog_place : int {
    ass_select_top,
    ass_select_left,
    results_top,
    results_left,
    impulse_top,
    impulse_left,
    strat_map_top,
    strat_map_left,
    status_top,
    status_left,
    new_units_top,
    new_units_left,
    new_units_height,
    new_units_width,
};

// The remembered value; each starts where the dialog first stands.
int dialog_position(dialog_place place);
void set_dialog_position(dialog_place place, int v);
