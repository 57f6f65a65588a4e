// The File menu's and the game menu's "Load" and "Save": the file dialogs in
// the program folder's "save/", then the game road (sequence/game_road.h).
#pragma once

// "Load": the load dialog; a cancel does nothing. Then `load_saved_game`
// with the chosen file.
void load_game();
// "Save": the save dialog; a cancel does nothing. Then `save_to_file` and
// `save_game_log` with the chosen name.
void save_game();
