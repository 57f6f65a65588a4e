#include "sequence/game_road.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "economy/bomber.h"
#include "economy/politics.h"
#include "economy/research.h"
#include "model/program_files.h"
#include "model/bases.h"
#include "model/effects.h"
#include "model/events.h"
#include "model/file_frame.h"
#include "model/gamefile.h"
#include "model/game_options.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/skills.h"
#include "model/supply.h"
#include "model/techs.h"
#include "model/unit_list.h"
#include "model/platform.h"
#include "model/save_file.h"
#include "warfare/combat.h"
#include "ai/ai_assault.h"
#include "ai/ai_bases.h"
#include "ai/ai_player.h"

namespace {

game_road_links road_links;

void report(const std::string& title, const std::string& text) {
    messages().set_caption(title);
    show_message(text);
}

}  // namespace

game_road_links& links_of_game_road() { return road_links; }

void redraw_map(bool keep_background) { call_hook(road_links.redraw_map, keep_background); }

void update_map_caption() { call_hook(road_links.update_map_caption); }

std::string file_name_only(const std::string& path) { return std::filesystem::path(path).filename().string(); }

std::string save_folder() {
    std::string folder = general_data::exe_dir() + "save/";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

// ---------------------------------------------------------------------------
// The table of the roads.

namespace {

// A member of an owner of sections (its reader, writer or check), as a step
// of the roads.
template <typename Owner, typename Member>
auto of(Owner& owner, Member member) {
    return std::bind_front(member, &owner);
}

// A step of the load road that reads no section: a window's.
road_section window_step(const char* name, std::function<void()> step) {
    return {name, {}, 0, [step = std::move(step)](const std::string&) { step(); }, nullptr};
}

// The rows, in load order: the owner, its keywords, its place in the save
// order (0 writes nothing), its reader, writer and check, and for a list its
// place in the close order and its clearing.
std::vector<road_section> make_road() {
    // clang-format off
    return {
        {"game menu", game_options::keywords(), 11, of(options, &game_options::read_settings),
         of(options, &game_options::write_settings), game_options::check_file},
        window_step("computer players", [] { call_hook(road_links.show_computer_players); }),
        {"nations", {n_list::section.keyword}, 1, of(nations, &n_list::read), of(nations, &n_list::write),
         n_list::check_file, 2, clear_nations},
        {"hex map", hex_map::keywords(), 15, of(hex_grid, &hex_map::read_map), of(hex_grid, &hex_map::write_map),
         of(hex_grid, &hex_map::check_file)},
        // After the map: reading a base makes its hex a city hex.
        {"bases", {b_list::section.keyword}, 2, of(bases, &b_list::read), of(bases, &b_list::write),
         b_list::check_file, 1, clear_bases},
        // Reseeds the dice.
        {"general data", general_data::keywords(), 8, of(game_data, &general_data::read),
         of(game_data, &general_data::write), general_data::check_file},
        window_step("information panel", [] { call_hook(road_links.panel_setup); }),
        window_step("map picture", [] { redraw_map(false); }),
        {"units", {u_list::section.keyword}, 3, of(units, &u_list::read), of(units, &u_list::write),
         u_list::check_file, 3, clear_units_and_icons},
        window_step("unit counters", [] { units.make_counters(); }),
        window_step("minimap", [] { call_hook(road_links.draw_minimap); }),
        {"combat tables", combat::keywords(), 10, of(current_combat, &combat::read_tables),
         of(current_combat, &combat::write_tables), combat::check_file},
        {"supply", {supply_data::keyword}, 9, of(supply_net, &supply_data::read_supply),
         of(supply_net, &supply_data::write_supply), supply_data::check_file},
        {"techs", {t_list::section.keyword}, 4, of(techs, &t_list::read), of(techs, &t_list::write),
         t_list::check_file, 4, clear_techs},
        {"effects", {e_list::section.keyword}, 5, of(effects, &e_list::read), of(effects, &e_list::write),
         e_list::check_file, 5, clear_effects},
        {"skills", {skill_slots::section.keyword}, 6, of(skills, &skill_slots::read), of(skills, &skill_slots::write),
         of(skills, &skill_slots::check_file), 7, clear_skills},
        {"research", research_state::keywords(), 12, of(research, &research_state::read_research),
         of(research, &research_state::write_research), research_state::check_file},
        {"events", {ev_list::section.keyword}, 7, of(events, &ev_list::read), of(events, &ev_list::write),
         ev_list::check_file, 6, clear_events},
        {"bombers", {bomber_state::keyword}, 13, of(bombers, &bomber_state::read_bomber),
         of(bombers, &bomber_state::write_bomber), bomber_state::check_file},
        {"politics", politic_state::keywords(), 14, of(politics, &politic_state::read_politics),
         of(politics, &politic_state::write_politics), politic_state::check_file},
        window_step("window layout", [] { call_hook(road_links.arrange_windows); }),
        window_step("message colour", [] { messages().set_list_colour(standard_list_colour); }),
    };
    // clang-format on
}

}  // namespace

const std::vector<road_section>& road_sections() {
    static const std::vector<road_section> road = make_road();
    return road;
}

namespace {

// The rows that take a place in the order (1..), in that order.
std::vector<const road_section*> in_order_of(int road_section::*order) {
    std::vector<const road_section*> rows;
    for (const road_section& row : road_sections())
        if (row.*order > 0) rows.push_back(&row);
    std::stable_sort(rows.begin(), rows.end(),
                     [order](const road_section* a, const road_section* b) { return a->*order < b->*order; });
    return rows;
}

}  // namespace

const std::vector<std::string>& all_section_keywords() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> keywords;
        for (const road_section& row : make_road())
            keywords.insert(keywords.end(), row.keywords.begin(), row.keywords.end());
        return keywords;
    }();
    return all;
}

// ---------------------------------------------------------------------------
// The commands.

void new_game() {
    std::string path = general_data::exe_dir() + general_data::default_scenario();
    start_game(path, path);
}

// ---------------------------------------------------------------------------
// Starting and loading.

file_findings check_game_file(const std::string& path) {
    file_findings findings;
    // A pipe, a device, a folder or a huge file is refused before it is read.
    if (std::string fault = gamefile::read_fault(path); !fault.empty()) {
        findings.refuse(fault);
        return findings;
    }
    gamefile::HeldFile hold(path);
    check_file_frame(path, all_section_keywords(), findings);
    if (findings.refused()) return findings;
    for (const road_section& row : road_sections()) {
        if (!row.check) continue;
        file_findings of_row;
        row.check(path, of_row);
        if (of_row.refused()) {
            findings.refuse(gamefile::format("%s is damaged: %s.", path.c_str(), of_row.refusal.c_str()));
            return findings;
        }
        findings.notes.insert(findings.notes.end(), of_row.notes.begin(), of_row.notes.end());
    }
    return findings;
}

bool check_game_file(const std::string& path, std::string& reason) {
    reason = check_game_file(path).refusal;
    return reason.empty();
}

namespace {

// The running game is closed only once the chosen file is known to be a
// game. The notes of what the file lacks come first, under "Load Game",
// once the game before is closed.
bool checked(const std::string& path, file_findings& findings) {
    findings = check_game_file(path);
    if (!findings.refused()) return true;
    report("Load Game", findings.refusal);
    return false;
}

void show_notes(const file_findings& findings) {
    if (findings.notes.empty()) return;
    message_window& window = messages();
    window.clear_lines();
    window.set_caption("Load Game");
    for (const std::string& note : findings.notes) window.add_line(note);
    window.show_modal();
}

}  // namespace

bool start_game(const std::string& path, const std::string& display_name) {
    // The check and every reader take the text of one reading of the file.
    gamefile::HeldFile hold(path);
    file_findings findings;
    if (!checked(path, findings)) return false;
    close_game();
    show_notes(findings);
    load_game_file(path);
    show_game_ui(display_name);
    game_log.open_new(game_log_name);
    game_log.write("Creating game log file.\n");
    ai_log.clear_copy();
    return true;
}

bool start_game(const std::string& path) { return start_game(path, path); }

bool load_saved_game(const std::string& path) {
    // The check and every reader take the text of one reading of the file.
    gamefile::HeldFile hold(path);
    file_findings findings;
    if (!checked(path, findings)) return false;
    std::string log_path = log_file::runtime_path(game_log_name);
    close_game();
    show_notes(findings);
    load_game_file(path);
    show_game_ui(file_name_only(path));
    program_files::make_runtime_dir();
    // The game log is a working file, appended to unsynced as the game goes
    // on; the copy it starts from stays on the disk, synced by the Save that
    // kept it. So it is renamed into place as written, not synced again.
    copy_text_file(log_name_for_save(path), log_path, durability::as_written);
    game_log.open_append(game_log_name);
    game_log.write("Reopened game log file.\n");
    ai_log.clear_copy();
    return true;
}

// ---------------------------------------------------------------------------
// What lives beyond the file.

namespace {

// clang-format off
// One game at a time: whatever the rules or the windows read is a section of
// the game file, is made anew from the game, or is reset here, so that a game
// played on and loaded again is the game its save loads in a program started
// anew. The rows with a reset run at every close, after the lists are emptied.
std::vector<state_beyond_the_file> make_states_beyond_the_file() {
    return {
        // --- reset by the close road
        {"the research window's last roll of each area",
         "not saved; a game shows none until its own research phase",
         {"economy/research.h: last_roll", "economy/research.h: forget_rolls"},
         [] { research.forget_rolls(); }},
        {"the computer player's unit type of its placement pass, its bases' and assault's helpers",
         "no part of the file; reset whole to a fresh program's, whose logs name the same type",
         {"ai/ai_player.h: class ai_player", "ai/ai_assault.h: class ai_assault", "ai/ai_bases.h: class ai_bases"},
         [] { computer_player = ai_player(); computer_assault = ai_assault(); computer_bases = ai_bases(); }},
        {"the politics window's nation, conflict and Balkan highlight; the unit editor's unit (its window closed)",
         "window state of the game closed (the editor's unit was deleted with it)",
         {"sequence/game_road.h: forget_views", "play/startup.cpp: forget_views"},
         [] { call_hook(road_links.forget_views); }},
        // --- reset by the road's other steps and by the readers
        {"the main window's commands: Strike and Bombard captions, Hex Control, Clear Units, New, Amph, Evac, OOPS",
         "the road's disable_commands step; the unit orders window forgets its unit there",
         {"play/MainForm.h: disable_commands"}},
        {"the Hex Control view's marks",
         "the load's map picture step repaints the picture, which ends the view",
         {"play/Map.h: marked_alliance_"}},
        {"the lists (bases, nations, units with counters and icons, techs, effects, events, skills) and their indexes",
         "emptied in the table's close order and read in the file's order; the indexes follow each list's count of "
         "changes",
         {"sequence/game_road.cpp: in_order_of(&road_section::close_order)", "model/record_list.h: changes_"}},
        {"both sides' evacuation flags, not saved",
         "cleared by the general data's reader (a game is saved at an impulse's end, or within one in which the "
         "player has evacuated nothing)",
         {"model/general_data.h: std::array<bool, sea_zones> evacuation"}},
        {"the side the politics acted for last",
         "no part of the file; the politics' reader sets the side to move, which the start of the impulse saved set",
         {"economy/politics.h: last_side_"}},
        {"the combat tables", "the reader starts from the start values before it reads",
         {"warfare/combat.h: reset_tables"}},
        {"the dice (general_data's generator)", "reseeded by the general data's reader",
         {"model/dice.h: seed_from_clock"}},
        {"the message window's lines, caption and list colour",
         "cleared before each reader; the colour set by the road's last step",
         {"model/messages.h: clear_lines", "model/messages.h: set_list_colour"}},
        // --- made anew where they are read
        {"the interceptors of a raid", "counted anew at each raid", {"economy/bomber.h: interceptors_"}},
        {"the results window's report", "replaced whole at each show, read only while shown",
         {"play/results.h: report_"}},
        {"the map's clicked hex and selected unit",
         "set by a click before any reader; the selection goes with the counters",
         {"play/Map.h: hex_x_", "play/Map.h: hex_y_", "play/Map.h: selected_"}},
        {"the side and power the research, bomber and politics windows show", "set each time the window opens",
         {"play/Research.h: power_", "play/Bomber.h: shown_side_", "play/Politics.h: acting_side_"}},
        {"the undo record of the last move",
         "written by every move before it lights OOPS, which the close turns off; a hex taken since refuses it",
         {"model/general_data.h: undo_unit_"}},
        {"the game menu's computer-player boxes", "show the options the menu sections' reader read",
         {"play/Menu.h: AxisChk"}},
        {"the zones of control of a supply pass and its picture of the units", "live while one pass lives",
         {"model/supply.h: class supply_pass"}},
        {"the walking search's answers", "read only the shape of the grid, the same in every game",
         {"model/hexmap.h: walkpath_distance"}},
        {"the readings the checks keep on the held file (the nations' alliances, the bases)",
         "live with the hold of one load", {"model/gamefile.h: static void keep("}},
        {"the turn sequence's running mark", "raised and ended by the impulse sequence that holds it, never across a "
         "close", {"sequence/turns.cpp: bool sequence_running"}},
        // --- kept on purpose
        {"what a file lacks of a section (a missing section, a short line)",
         "keeps the game before's value, as a reader leaves it; the check notes each before the load",
         {"model/file_check.h: class line_notes"}},
        {"the remembered places of six dialogs (general_data's positions), the windows' places and sizes",
         "pass from game to game; the first load makes the layout", {"model/dialog_positions.h: enum class dialog_place"}},
        {"the program folder, the clock's seed source, the save's sync, the hooks and rule tables",
         "belong to the program, not to a game",
         {"model/program_files.h: set_exe_dir", "model/dice.h: set_clock_seed", "model/save_file.h: set_save_sync"}},
        {"the loop caps tripped", "counted over the run for autoplay and the tests; no rule reads them",
         {"ai/ai_loops.h: tripped_loop_caps"}},
        {"the field survey's hook", "set only by the survey tool, for its run; the game sets none",
         {"model/field_ranges.h: static inline bool surveying"}},
        {"the ui layer's busy depth, modal runs, stacking and pending updates",
         "raised and ended by the calls that hold them, never across a close",
         {"ui/internal.h: busy_depth", "ui/internal.h: modal_serial", "ui/forms_internal.h: paint_pending"}},
        {"the window system's windows of the controls",
         "none made: showing an owned window makes none of its siblings a window",
         {"ui/application.cpp: AA_DontCreateNativeWidgetSiblings"}},
    };
}
// clang-format on

}  // namespace

const std::vector<state_beyond_the_file>& states_beyond_the_file() {
    static const std::vector<state_beyond_the_file> states = make_states_beyond_the_file();
    return states;
}

void close_game() {
    busy_cursor hourglass;
    process_messages();
    call_hook(road_links.disable_commands);
    game_log.write("Closing game log file.\n");
    game_log.close();
    // The lists, in the table's close order.
    for (const road_section* row : in_order_of(&road_section::close_order)) row->clear();
    // What no section holds.
    for (const state_beyond_the_file& row : states_beyond_the_file())
        if (row.reset) row.reset();
    std::error_code ignored;
    std::filesystem::remove(general_data::stratmap_path(), ignored);
}

void load_game_file(const std::string& path) {
    busy_cursor hourglass;
    process_messages();
    // Each reader opens the file and searches it from the top; none stops the
    // road. The file is read once for all of them.
    gamefile::HeldFile hold(path);
    message_window& window = messages();
    for (const road_section& row : road_sections()) {
        if (!row.read) continue;
        // What a reader reports stands alone under the load's title, not
        // after what an earlier reader left in the message window.
        if (!row.keywords.empty()) {
            window.clear_lines();
            window.set_caption("Load Game");
        }
        row.read(path);
    }
}

void show_game_ui(const std::string& display_name) {
    set_busy_cursor(true);
    call_hook(road_links.enable_commands);
    update_map_caption();
    call_hook(road_links.update_panel);
    call_hook(road_links.refresh_unit_strips);
    call_hook(road_links.show_game_name, display_name);
    set_busy_cursor(false);
}

// ---------------------------------------------------------------------------
// Saving.

bool save_to_file(const std::string& path) {
    std::ostringstream out;
    for (const road_section* row : in_order_of(&road_section::save_order)) row->write(out);

    // The text goes into a temporary file beside the target, which then
    // takes the old save's place in one step.
    if (const std::string fault = write_save_file(path, out.str()); !fault.empty()) {
        report("MainForm->save_to_file", fault);
        return false;
    }
    call_hook(road_links.show_game_name, file_name_only(path));
    return true;
}

std::string auto_save(int impulse) {
    std::string path = save_folder() + gamefile::format("Imp%i.vhx", impulse);
    return save_to_file(path) ? path : std::string();
}

std::string log_name_for_save(const std::string& saved_name) {
    std::filesystem::path name = std::filesystem::path(saved_name).filename();
    std::string stem = name.stem().string();
    if (stem.empty()) stem = name.string();
    return log_file::runtime_path(stem + ".log");
}

void save_game_log(const std::string& saved_name) {
    std::string log_path = log_file::runtime_path(game_log_name);
    game_log.write("Saving game log file.\n");
    game_log.close();
    program_files::make_runtime_dir();
    copy_text_file(log_path, log_name_for_save(saved_name));
    game_log.open_append(game_log_name);
}

bool copy_text_file(const std::string& source, const std::string& destination, durability how) {
    if (source == destination) return true;
    std::error_code error;
    if (std::filesystem::equivalent(source, destination, error) && !error) return true;
    // The copy is written as a save is, so that it never writes through
    // whatever stands at the destination's name; a source that is no
    // regular file (a pipe would hold the road up) counts as none.
    std::string text;
    (void)read_regular_file(source, text);
    return write_save_file(destination, text, how).empty();  // no source: the destination stays empty
}
