// What the windows offer, read as a player meets it, and the same read from
// a save loaded by a program started anew (tests/tools/window_offers.cpp): a
// comparison of the two holds no state the first program kept, because the
// second never had any. Read are the main window's commands as they stand
// before any click (their captions and whether they are lit), the game menu's
// computer-player boxes, "New" as the button shows it after a click on each
// of the hexes the players place on by London and Paris, and the offers of
// offers.h (every unit's orders, the attacks on every enemy unit, "New",
// "Amph" and "Evac" on every hex, the reminder).
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "play/MainForm.h"
#include "play/Map.h"
#include "play/Menu.h"
#include "tests/play/offers.h"
#ifdef VARNHOLT_WINDOW_OFFERS
#include "tests/play/map_fixture.h"
#endif
#include "ui/controls.h"
#include "ui/testing.h"

namespace play_test {

// The free hexes next to London (9/14, 8/16) and in France (9/20, 10/21,
// 5/21, 6/19) that the players' reports name.
inline constexpr hex_pos placement_hexes[] = {{9, 14}, {8, 16}, {9, 20}, {10, 21}, {5, 21}, {6, 19}};

// The caption of a command and whether it is lit.
inline std::string command_state(const ui::Control& c, const std::string& caption) { return caption + " " + on_off(c); }

// Everything the windows offer now; the hexes are clicked last, so that the
// commands are read as the game left them.
inline offers window_offers() {
    offers out;
    TForm1& f = *Form1;
    const struct {
        const char* key;
        ui::Button& button;
    } commands[] = {
        {"Impulse", f.EndBtn},         {"Assault", f.AssaultBtn}, {"Strike", f.StrikeBtn},
        {"Bombard", f.BombardBtn},     {"New", f.NewBtn},         {"Amph", f.AmphibBtn},
        {"Evac", f.EvacBtn},           {"Navy", f.NavyBtn},       {"Production", f.ProductBtn},
        {"Strat. Map", f.StratMapBtn}, {"Info", f.InfoBtn},       {"Hex Control", f.ControlBtn},
        {"Clear Units", f.ClearBtn},   {"OOPS", f.OOPSBtn},
    };
    for (const auto& c : commands) out[std::string("command ") + c.key] = command_state(c.button, c.button.caption());
    // The game menu's boxes as "Menu" shows them, the menu closed again by "GAME".
    ui::test::push_answer([&out](ui::test::ModalRun& run) {
        TMenuForm& menu = game_menu();
        const struct {
            const char* key;
            ui::CheckBox& box;
        } boxes[] = {{"AXIS", menu.AxisChk}, {"ALLIED", menu.AlliedChk}, {"RUSSIA", menu.RussiaChk}};
        for (const auto& b : boxes)
            out[std::string("menu ") + b.key] =
                std::string(b.box.checked() ? "computer" : "human") + ", " + (b.box.enabled() ? "can change" : "fixed");
        run.result = ui::ModalResult::Cancel;
    });
    ui::test::click(f.MenuBtn);
    for (const auto& [key, text] : offered_commands()) out[key] = text;
    // A click on the hex with no unit selected, then "New" as the button shows it.
    TMapForm& map = map_window();
    if (unit* u = map.selected_unit()) cancel_selection(*u);
    for (const hex_pos& h : placement_hexes) {
        int x = 0, y = 0;
        map.hex_to_pixel(h.x, h.y, x, y, false, false);
        map.MapImageMouseDown(ui::MouseButton::Left, x + TMapForm::hex_step / 2, y + TMapForm::hex_step / 2);
        std::string shown = "New " + on_off(f.NewBtn);
        if (map.hex_x() != h.x || map.hex_y() != h.y)
            shown += " (clicked " + std::to_string(map.hex_x()) + "/" + std::to_string(map.hex_y()) + ")";
        out["click " + std::to_string(h.x) + "/" + std::to_string(h.y)] = shown;
        if (unit* u = map.selected_unit()) cancel_selection(*u);
    }
    return out;
}

// One offer a line: the key, a tab, the text (line ends in it as "\n").
inline std::string offer_lines(const offers& o) {
    std::string out;
    for (const auto& [key, text] : o) {
        out += key + '\t';
        for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
        out += '\n';
    }
    return out;
}

inline offers offers_of_lines(const std::string& lines) {
    offers out;
    std::size_t at = 0;
    while (at < lines.size()) {
        std::size_t end = lines.find('\n', at);
        if (end == std::string::npos) end = lines.size();
        const std::string line = lines.substr(at, end - at);
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) out[line.substr(0, tab)] = line.substr(tab + 1);
        at = end + 1;
    }
    return out;
}

// A game file of tests/play/data copied into the program folder's "save/"
// (the folder given with its trailing '/'); the copy's path.
inline std::string copy_of_test_save(const std::string& program_folder, const std::string& data_name) {
    std::filesystem::create_directories(program_folder + "save");
    const std::string path = program_folder + "save/" + data_name;
    std::filesystem::copy_file(std::string(VARNHOLT_SOURCE_DIR) + "/tests/play/data/" + data_name, path,
                               std::filesystem::copy_options::overwrite_existing);
    return path;
}

#ifdef VARNHOLT_WINDOW_OFFERS
// The folder "fresh" in the program folder, with the game's pictures: the
// program folder of the fresh program, which is its own.
inline std::string fresh_program_folder(const std::string& program_folder) {
    const std::string folder = program_folder + "fresh";
    std::filesystem::create_directories(folder);
    if (!std::filesystem::exists(folder + "/bmp"))
        std::filesystem::create_directory_symlink(map_test::game_file("bmp"), folder + "/bmp");
    return folder;
}

// The offers of the save loaded by a newly started program (window-offers)
// in the program folder, with the readings `extra` names ("views": the
// long-lived windows' too); "(the program failed: ...)" under the key
// "failed" when it did not end well.
inline offers offers_of_a_fresh_program(const std::string& program_folder, const std::string& save,
                                        const std::string& extra = "") {
    const std::string command = std::string("'") + VARNHOLT_WINDOW_OFFERS + "' '" + program_folder + "' '" + save +
                                "'" + (extra.empty() ? "" : " " + extra) + " 2>&1";
    std::string lines;
    if (std::FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) lines.append(buf, n);
        const int status = pclose(p);
        if (status != 0) return {{"failed", "(the program failed: " + std::to_string(status) + ") " + lines}};
    }
    return offers_of_lines(lines);
}
#endif

}  // namespace play_test
