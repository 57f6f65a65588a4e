/*
 * Asks for a file name, starting in the save folder, and passes it on to load or save the game.
 */
#include "play/file_dialogs.h"

#include "play/MainForm.h"
#include "sequence/game_road.h"
#include "ui/dialogs.h"

void load_game() {
    ui::OpenDialog dialog(Form1);
    dialog.title = "Varnholt Game Files";
    dialog.filter = "Varnholt files (*.vhx)|*.vhx";
    dialog.initial_dir = save_folder();
    dialog.file_must_exist = true;
    if (!dialog.execute()) return;
    load_saved_game(dialog.file_name);
}

void save_game() {
    ui::SaveDialog dialog(Form1);
    dialog.title = "Save VHX file";
    dialog.filter = "Varnholt Files (*.vhx)|*.vhx";
    dialog.default_ext = "vhx";
    dialog.initial_dir = save_folder();
    if (!dialog.execute()) return;
    save_to_file(dialog.file_name);
    // The log goes out after the game and under the same chosen name, so the two belong together.
    save_game_log(dialog.file_name);
}
