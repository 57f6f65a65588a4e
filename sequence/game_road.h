// The roads between game files and the game state: starting a game from a
// scenario, loading a saved game, saving, closing the running game, and the
// game log that travels with every saved game. The roads own the order of the
// section readers and writers; each section belongs to its own class.
//
// The main window's commands call these: "New (Poland)" `new_game`, "Load"
// and "Save" (play/file_dialogs.h) `load_saved_game` and `save_to_file`; its
// close and the end of the game `close_game`; the end of every impulse
// `auto_save`.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "model/file_check.h"
#include "model/hooks.h"
#include "model/save_file.h"

// The windows' steps of the roads, installed at start-up; an empty member
// does nothing.
struct game_road_links {
    // The main window's commands; the game menu's game buttons follow them.
    hook<void()> disable_commands{"road.disable_commands"};
    hook<void()> enable_commands{"road.enable_commands"};
    // The first layout of the map and the panel.
    hook<void()> arrange_windows{"road.arrange_windows"};
    // Composes the map picture: false with a fresh background, true to
    // recompose it in full.
    hook<void(bool keep_background)> redraw_map{"road.redraw_map"};
    // The status text in the map window's caption.
    hook<void()> update_map_caption{"road.update_map_caption"};
    // The information panel: its first setup, the minimap, the panel and the
    // unit strips.
    hook<void()> panel_setup{"road.panel_setup"};
    hook<void()> draw_minimap{"road.draw_minimap"};
    hook<void()> update_panel{"road.update_panel"};
    hook<void()> refresh_unit_strips{"road.refresh_unit_strips"};
    // The game menu: its computer-player boxes show the options read; its
    // label names the game started, loaded or saved.
    hook<void()> show_computer_players{"road.show_computer_players"};
    hook<void(const std::string& name)> show_game_name{"road.show_game_name"};
    // The windows let go of what they keep of a closed game (its row in
    // `states_beyond_the_file`).
    hook<void()> forget_views{"road.forget_views"};
};
game_road_links& links_of_game_road();
// Composes the map picture: false with a fresh background, true to recompose
// it in full.
void redraw_map(bool keep_background);
// The status text in the map window's caption.
void update_map_caption();

// --- The sections on the roads ----------------------------------------------

// One owner of game-file sections on the roads: its keywords, its reader and
// writer, the emptying of its list when a game closes, and its places in the
// save and the close order; the rows stand in the load order. A step of the
// load road that reads no section (a window's) has no keywords and no writer.
struct road_section {
    const char* owner;
    std::vector<std::string> keywords;
    int save_order;  // 1.. the save road's writers; 0 writes nothing
    std::function<void(const std::string& path)> read;
    std::function<void(std::ostream& out)> write;
    // The check before a load: the sections' numbers within what the game
    // holds, and what a missing section leaves (`file_findings`).
    std::function<void(const std::string& path, file_findings& findings)> check = nullptr;
    int close_order = 0;  // 1.. the lists the close road empties; 0 keeps what it holds
    std::function<void()> clear = nullptr;
};
// The table of the roads, in load order.
const std::vector<road_section>& road_sections();
// Every keyword that some owner reads or carries.
const std::vector<std::string>& all_section_keywords();

// --- The commands -----------------------------------------------------------

// "New (Poland)": starts the scenario beside the program, whatever the current
// folder is.
void new_game();

// --- The roads ----------------------------------------------------------------

// Starts a game from a scenario: close, load, show, then the game log opened
// anew. The label shows `display_name` (the full path for "New (Poland)").
// A file that is missing or is no game file is reported and the running game
// goes on. True when the game was started.
bool start_game(const std::string& path, const std::string& display_name);
bool start_game(const std::string& path);
// Loads a saved game: close, load, show with the name without folder, then
// its log copy becomes the game log, reopened for appending. Checked first,
// as start_game.
bool load_saved_game(const std::string& path);

// Checks that the file is a regular file of a game file's size that can be
// read, holds the sections of a game ("GDATA" and "NATIONS"), keeps the frame
// of its sections (`check_file_frame`) and holds no number outside what the
// game holds (each row's check). On a failure `reason` tells why; the notes
// of what the file lacks, and what the game keeps instead, are `findings`'.
file_findings check_game_file(const std::string& path);
bool check_game_file(const std::string& path, std::string& reason);

// One state that outlives a call and is no section of the game file, where
// it lives, and what keeps it true across Load and New: the close road's
// reset, or why none is needed (it is made anew, or kept on purpose).
struct state_beyond_the_file {
    const char* state;
    const char* kept_true_by;
    // The code that holds it, each "file: text" (the text stands in the file),
    // which the suite holds to the source as it holds the fault tables.
    std::vector<const char*> held_in;
    std::function<void()> reset = nullptr;  // run by close_game; none: nothing to reset
};
// Every such state the rules or the windows read, in one list
// (sequence/game_road.cpp).
const std::vector<state_beyond_the_file>& states_beyond_the_file();

// Closes the running game: commands disabled, the game log closed, the lists
// emptied in the table's close order, the resets of `states_beyond_the_file`,
// the strategic map's picture deleted. The options keep their values.
void close_game();
// Runs every section reader in its fixed order, with the window steps between
// them. A reader that fails reports it itself; the road goes on.
void load_game_file(const std::string& path);
// Shows the loaded game: commands enabled, the map caption, the panel, and
// the game menu's label with the name.
void show_game_ui(const std::string& display_name);

// Writes every section in its fixed order into a temporary file beside the
// target, then puts it in the target's place (model/save_file.h), so that a
// failed save never leaves a truncated file where a good save stood and never
// writes through what stands at the name. A save that cannot be written is
// reported with its cause ("could not create %s: ...", "could not write %s:
// ..."). On success the game menu's label shows the name without folder.
bool save_to_file(const std::string& path);
// The automatic save at the end of an impulse: "save/Imp<impulse>.vhx" in the
// program folder (no log copy). The path written, empty when it failed.
std::string auto_save(int impulse);

// Keeps the game log with a save: "Saving game log file.\n", the log copied
// to `log_name_for_save`, then reopened for appending. Runs after every
// save_to_file of the Save command, also a failed one.
void save_game_log(const std::string& saved_name);
// The log copy of a saved game: "runtime/" in the program folder, the saved
// name without folder and extension, ".log" ("save/game1.vhx" -> game1.log).
std::string log_name_for_save(const std::string& saved_name);
// Copies a text file byte for byte, written as a save is (never through what
// stands at the destination's name), synced to the disk or as written;
// nothing when both name the same file. A missing source leaves the
// destination empty. False when the copy failed.
bool copy_text_file(const std::string& source, const std::string& destination, durability how = durability::synced);

// The program folder's "save/" (with a trailing '/'), created when missing.
std::string save_folder();
// The name without its folder.
std::string file_name_only(const std::string& path);
