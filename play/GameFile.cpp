/*
 * Starts, loads, saves and closes games. Starting and loading take the same road: check the file,
 * close the running game, read the new one section by section, then refresh the windows and open
 * the log. Saving gathers the whole game in memory and swaps it in through a temporary file, so a
 * failed write leaves the old save as it was. The steps that touch windows go through road_links,
 * whose functions, when set, take the place of the real windows. The running log is copied beside
 * each save's name and brought back when that save is loaded.
 */
#include "play/GameFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/bases.h"
#include "model/effects.h"
#include "model/events.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/nations.h"
#include "model/skills.h"
#include "model/supply.h"
#include "model/techs.h"
#include "model/unit_list.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "play/Menu.h"
#include "play/Popup.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace {

game_road_links road_links;

// A link that is not set is skipped, so the road can run without the window behind it.
void call(const std::function<void()>& f) {
    if (f) f();
}

// The windows' steps: a link that is set, else the window itself once it has
// been created.
void disable_commands() {
    if (road_links.disable_commands)
        road_links.disable_commands();
    else if (Form1)
        Form1->disable_commands();
    // The menu's buttons are switched in either case; a link replaces just the main window's part.
    game_menu().disable_game_buttons();
}

void enable_commands() {
    if (road_links.enable_commands)
        road_links.enable_commands();
    else if (Form1)
        Form1->enable_commands();
    game_menu().enable_game_buttons();
}

void arrange_windows() {
    if (road_links.arrange_windows)
        road_links.arrange_windows();
    else if (Form1)
        Form1->arrange_windows();
}

// Hourglass while a road runs, and the waiting messages handled around it.
class BusyCursor {
public:
    // Handling the waiting messages at once lets the hourglass and pending repaints show before
    // the long work blocks the program.
    BusyCursor() {
        ui::set_cursor(ui::Cursor::Hourglass);
        ui::process_messages();
    }
    // Runs however the enclosing block is left, so an early return or an exception cannot leave
    // the hourglass standing.
    ~BusyCursor() {
        ui::set_cursor(ui::Cursor::Normal);
        ui::process_messages();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

void report(const std::string& title, const std::string& text) {
    popup().set_caption(title);
    show_message(text);
}

// Writes the whole text to the file and makes sure it reached the disk.
bool write_file_durably(const std::string& path, const std::string& text, bool& created) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // Tells the caller whether the file was opened at all, which decides both the wording of the
    // error and whether there is a file to remove.
    created = fd >= 0;
    if (!created) return false;
    const char* p = text.data();
    std::size_t left = text.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        // A signal can interrupt a write before it has taken a byte. That is no failure, so the
        // same piece is tried again.
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure too, since a write that makes no progress would keep the loop
        // running for good.
        if (n <= 0) {
            ok = false;
            break;
        }
        // A write may take just part of the text. With 1000 bytes left and 600 taken, the next
        // pass starts 600 further on with 400 left.
        p += n;
        left -= std::size_t(n);
    }
    // Syncing is pointless after a failed write, but the close below runs either way so that the
    // descriptor is released. An error from close also counts, as it can report a write that
    // failed late.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    return ok;
}

}  // namespace

// Replaces the whole set. A link left empty in the new set falls back to its window, or to
// nothing, even if it was set before.
void set_game_road_links(game_road_links links) { road_links = std::move(links); }
const game_road_links& links_of_game_road() { return road_links; }

void redraw_map(bool keep_background) {
    if (road_links.redraw_map)
        road_links.redraw_map(keep_background);
    else if (MapForm)
        MapForm->redraw_map(keep_background);
}

void update_map_caption() {
    if (road_links.update_map_caption)
        road_links.update_map_caption();
    else if (MapForm)
        MapForm->update_caption();
}

std::string file_name_only(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// A failure to create the folder is not reported here; it shows up when a save into it cannot be
// created. The result ends in a slash, so a file name can be appended directly.
std::string save_folder() {
    std::string folder = general_data::exe_dir() + "save/";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

// ---------------------------------------------------------------------------
// The commands.

void new_game() {
    // The full path serves as the display name too, whereas load_saved_game shows just the file
    // name.
    std::string path = general_data::exe_dir() + general_data::default_scenario();
    start_game(path, path);
}

void load_game() {
    ui::OpenDialog dialog(Form1);
    dialog.title = "Varnholt Game Files";
    dialog.filter = "Varnholt files (*.vhx)|*.vhx";
    dialog.initial_dir = save_folder();
    dialog.file_must_exist = true;
    // Cancelling leaves the running game untouched, as nothing has been closed yet.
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
    save_game_log(dialog.file_name);
}

// ---------------------------------------------------------------------------
// Starting and loading.

bool check_game_file(const std::string& path, std::string& reason) {
    // A file counts as a game when it has a line that is exactly GDATA and one that is exactly
    // NATIONS, in either order. Reading stops as soon as both are found. The reason is written on
    // failure only, and the running game is not touched.
    gamefile::LineReader in(path);
    if (!in.is_open()) {
        reason = gamefile::format("could not open %s", path.c_str());
        return false;
    }
    bool gdata = false, nations_found = false;
    while (!in.at_end() && !(gdata && nations_found)) {
        std::string line = in.read_line();
        if (line == "GDATA") gdata = true;
        if (line == "NATIONS") nations_found = true;
    }
    if (gdata && nations_found) return true;
    reason = gamefile::format("%s is not a game file", path.c_str());
    return false;
}

namespace {

// The running game is closed only once the chosen file is known to be a game.
bool checked(const std::string& path) {
    std::string reason;
    if (check_game_file(path, reason)) return true;
    report("Load Game", reason);
    return false;
}

}  // namespace

// Returns false with the old game still running if the file fails the check. The new log is opened
// last, after close_game has written the closing line to the old one and closed it.
bool start_game(const std::string& path, const std::string& display_name) {
    if (!checked(path)) return false;
    close_game();
    load_game_file(path);
    show_game_ui(display_name);
    game_log.open_new(game_log_name);
    game_log.write("Creating game log file.\n");
    return true;
}

bool start_game(const std::string& path) { return start_game(path, path); }

// Like start_game, but continues the log that belongs to the save. For Imp3.vhx, Imp3.log is
// copied over the running log, which is then opened for appending. close_game must come before the
// copy, because the copy overwrites the very file the running log was using. A save without a log
// leaves the running log empty, so the reopening line becomes its first.
bool load_saved_game(const std::string& path) {
    if (!checked(path)) return false;
    std::string log_path = log_file::runtime_path(game_log_name);
    close_game();
    load_game_file(path);
    show_game_ui(file_name_only(path));
    // The copy cannot open its destination unless this folder exists.
    general_data::make_runtime_dir();
    copy_text_file(log_name_for_save(path), log_path);
    game_log.open_append(game_log_name);
    game_log.write("Reopened game log file.\n");
    return true;
}

void close_game() {
    BusyCursor busy;
    // The commands go off before the lists are emptied. BusyCursor handles waiting messages again
    // when this function returns, and a click handled then would meet a game without units or
    // bases. show_game_ui turns the commands back on.
    disable_commands();
    game_log.write("Closing game log file.\n");
    game_log.close();
    // The lists, in their order.
    clear_bases();
    clear_nations();
    clear_units_and_icons();
    clear_techs();
    clear_effects();
    clear_events();
    clear_skills();
    std::error_code ignored;
    // A map file that is already missing is no problem, so the result is ignored.
    std::filesystem::remove(general_data::stratmap_path(), ignored);
}

void load_game_file(const std::string& path) {
    BusyCursor busy;
    // Each reader opens the file and searches it from the top; none stops the
    // road. The steps marked "to add" belong to parts of the game still to be
    // built and join the road in that place.
    game_menu().read_settings(path);  // 1
    nations.read(path);               // 2
    hex_grid.read_map(path);          // 3
    bases.read(path);                // 4
    game_data.read(path);            // 5, reseeds the dice
    call(road_links.panel_setup);    // 6
    redraw_map(false);               // 7
    units.read(path);                // 8
    // Comes after the units are read: a minimap that marks units, as the info panel's draw_minimap
    // does, would find none to mark at step 7.
    call(road_links.draw_minimap);   // 9
    // 10: to add: combat::read_tables ("PANZERBATTLE" .. "SMORALEDATA").
    supply_net.read_supply(path);  // 11
    techs.read(path);    // 12
    effects.read(path);  // 13
    skills.read(path);   // 14
    // 15: to add: TResearchForm::read_research ("RESEARCH", "RESEARCHMISC").
    events.read(path);  // 16
    // 17: to add: TBomberForm::read_bomber ("BOMBER").
    // 18: to add: TPoliticForm::read_politics ("POLITICS", "MOREPOLITICS", "RUSSIA_PREP").
    arrange_windows();                               // 19
    popup().set_list_colour(standard_list_colour);  // 20
}

// The last step of both roads, and the one that turns the commands back on after close_game. The
// cursor is set by hand, since BusyCursor would also handle waiting messages.
void show_game_ui(const std::string& display_name) {
    ui::set_cursor(ui::Cursor::Hourglass);
    enable_commands();
    update_map_caption();
    call(road_links.update_panel);
    call(road_links.refresh_unit_strips);
    game_menu().ScenarioLbl.set_caption(display_name);
    ui::set_cursor(ui::Cursor::Normal);
}

// ---------------------------------------------------------------------------
// Saving.

bool save_to_file(const std::string& path) {
    // The sections are written in another order than load_game_file reads them. That works because
    // each reader searches the file from the top.
    std::ostringstream out;
    nations.write(out);
    bases.write(out);
    units.write(out);
    techs.write(out);
    effects.write(out);
    skills.write(out);
    events.write(out);
    game_data.write(out);
    supply_net.write_supply(out);
    // to add: combat::write_tables.
    game_menu().write_settings(&out);
    // to add: TResearchForm::write_research, TBomberForm::write_bomber,
    // TPoliticForm::write_politics.
    hex_grid.write_map(out);

    // The temporary file lies beside the target, so that renaming it replaces
    // the old save in one step.
    std::string temporary = path + ".tmp";
    bool created = false;
    bool ok = write_file_durably(temporary, out.str(), created);
    std::error_code error;
    // The rename waits until the temporary file is complete and on disk. Before that point the old
    // save has not been touched.
    if (ok) std::filesystem::rename(temporary, path, error);
    if (!ok || error) {
        // Removes the temporary file only if this call managed to open it.
        if (created) std::filesystem::remove(temporary, error);
        report("MainForm->save_to_file",
               gamefile::format(created ? "could not write %s" : "could not create %s", path.c_str()));
        return false;
    }
    game_menu().ScenarioLbl.set_caption(file_name_only(path));
    return true;
}

// Returns the path written, or an empty string on failure. Impulse 3 gives Imp3.vhx, which
// replaces an earlier save of that name.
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
    // Written before the log is closed, so this line ends up in the copy as well. Closing first
    // puts the buffered lines into the file before it is copied, and reopening for appending lets
    // the running log go on where it stopped.
    game_log.write("Saving game log file.\n");
    game_log.close();
    general_data::make_runtime_dir();
    copy_text_file(log_path, log_name_for_save(saved_name));
    game_log.open_append(game_log_name);
}

bool copy_text_file(const std::string& source, const std::string& destination) {
    if (source == destination) return true;
    std::error_code error;
    // Catches one file reached by two different paths. Opening it as the destination would empty
    // it before it could be read. If the check itself fails, for instance because the destination
    // does not exist yet, the copy goes ahead.
    if (std::filesystem::equivalent(source, destination, error) && !error) return true;
    std::ifstream in(source, std::ios::binary);
    std::ofstream out(destination, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    if (!in) return true;  // no source: the destination stays empty
    // Inserting an empty buffer sets the stream's fail bit, which would make the copy of an empty
    // file look like an error.
    if (in.peek() != std::ifstream::traits_type::eof()) out << in.rdbuf();
    // Closing flushes the last bytes, so the result below also covers a disk that filled up at the
    // end.
    out.close();
    return bool(out);
}
