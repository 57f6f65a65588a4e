// Helpers of the game-road tests: a program folder of its own with the
// scenario beside it, the message window watched, the roads' windows as
// spies, and game files taken apart into their sections.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/game_options.h"
#include "model/log_file.h"
#include "play/Menu.h"
#include "play/Popup.h"
#include "sequence/game_road.h"
#include "tests/model/game_files.h"
#include "tests/model/model_fixture.h"
#include "ui/dialogs.h"
#include "ui/testing.h"

namespace road_test {

inline const std::string poland = VARNHOLT_SOURCE_DIR "/data/Poland.sce";

// Every keyword a game file can hold, and the list sections among them
// (records between the keyword and the closing line; a load and a save
// reverse their order).
inline const std::vector<std::string> all_keywords = {
    "GDATA", "ADATA", "ORDATA", "NAVYSEARCH", "PRODUCTION", "ACIRCLE", "ARCTIC", "TEMPERATE", "MED", "IMPULSE",
    "INITIATIVE", "NATIONS", "BASES", "SUPPLY", "TECHS", "EFFECTS", "SKILLS", "EVENTS", "UNITS", "TERRAIN",
    "RIVER", "AXISFORTS", "RUSSFORTS", "HEXTERRAIN", "HEXOWNER", "HEXOCC", "HEXWZONE", "HEXFORTS", "COMBATDATA",
    "STRIKEDATA", "AMORALEDATA", "SMORALEDATA", "PANZERBATTLE", "ATBARRIER", "OPTIONS", "HANDICAP", "BALANCE",
    "GAMESETTINGS", "DEBUG", "RESEARCH", "RESEARCHMISC", "BOMBER", "POLITICS", "MOREPOLITICS", "RUSSIA_PREP"};
// The sections the load road reads now.
inline const std::vector<std::string> read_keywords = {
    "OPTIONS", "HANDICAP", "BALANCE", "GAMESETTINGS", "DEBUG", "NATIONS", "TERRAIN", "RIVER", "AXISFORTS",
    "RUSSFORTS", "HEXTERRAIN", "HEXOWNER", "HEXOCC", "HEXWZONE", "HEXFORTS", "GDATA", "ADATA", "ORDATA",
    "NAVYSEARCH", "PRODUCTION", "ACIRCLE", "ARCTIC", "TEMPERATE", "MED", "IMPULSE", "INITIATIVE", "BASES", "UNITS",
    "PANZERBATTLE", "ATBARRIER", "COMBATDATA", "STRIKEDATA", "AMORALEDATA", "SMORALEDATA",
    "SUPPLY", "TECHS", "EFFECTS", "SKILLS", "EVENTS",
    "POLITICS", "MOREPOLITICS", "RUSSIA_PREP"};
inline bool is_reversed_list(const std::string& keyword) {
    return keyword == "NATIONS" || keyword == "BASES" || keyword == "UNITS" || keyword == "TECHS" ||
           keyword == "EFFECTS" || keyword == "EVENTS";
}

// A game file cut at its keyword lines: the lines after each keyword up to
// the next one, trailing empty lines dropped.
using sections = std::map<std::string, std::vector<std::string>>;
inline sections split_sections(const std::string& text) {
    sections out;
    std::vector<std::string>* current = nullptr;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t lf = text.find('\n', pos);
        std::string line = text.substr(pos, lf == std::string::npos ? std::string::npos : lf - pos);
        pos = lf == std::string::npos ? text.size() : lf + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        bool keyword = false;
        for (const std::string& k : all_keywords) keyword = keyword || k == line;
        if (keyword) {
            current = &out[line];
            current->clear();
        } else if (current) {
            current->push_back(line);
        }
    }
    for (auto& [k, lines] : out)
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return out;
}
// The same sections with every list's records in the other order.
inline sections reversed_lists(sections s) {
    for (auto& [k, lines] : s)
        if (is_reversed_list(k) && lines.size() > 1) std::reverse(lines.begin(), lines.end() - 1);
    return s;
}

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The roads' window steps as no-ops: the roads run without the windows that
// earlier tests of the program may have created, but for the game menu, whose
// buttons, boxes and label the tests read.
inline game_road_links no_windows() {
    game_road_links links;
    links.arrange_windows = links.update_map_caption = links.panel_setup = links.draw_minimap = links.update_panel =
        links.refresh_unit_strips = [] {};
    links.redraw_map = [](bool) {};
    links.disable_commands = [] { game_menu().disable_game_buttons(); };
    links.enable_commands = [] { game_menu().enable_game_buttons(); };
    links.show_computer_players = [] { game_menu().show_computer_players(); };
    links.show_game_name = [](const std::string& name) { game_menu().show_game_name(name); };
    return links;
}

// A test with its own program folder holding the scenario; the running game
// is closed at the end through the close road.
class GameRoadTest : public ::testing::Test {
protected:
    GameRoadTest() {
        options.reset();
        std::filesystem::copy_file(poland, dir.file("Poland.sce"));
        popup().clear_lines();
        ui::test::clear_answers();
        links_of_game_road() = no_windows();
    }
    ~GameRoadTest() override {
        ui::test::clear_answers();
        links_of_game_road() = no_windows();
        close_game();
        test_files::restore_links();
        game_log.close();
        popup().clear_lines();
        popup().set_caption("Information");
    }
    std::string scenario() const { return dir.file("Poland.sce"); }
    // Loads the file and saves it as save1.vhx, loads that and saves it as
    // save2.vhx ...; the saves' texts in their order.
    std::vector<std::string> save_rounds(std::string from, int rounds) {
        std::vector<std::string> saves;
        for (int round = 1; round <= rounds; ++round) {
            close_game();
            load_game_file(from);
            from = dir.file("save" + std::to_string(round) + ".vhx");
            EXPECT_TRUE(save_to_file(from));
            std::string reason;
            EXPECT_TRUE(check_game_file(from, reason)) << reason;
            saves.push_back(read_file(from));
        }
        return saves;
    }
    // The game log as written so far; an open log is closed and reopened
    // around the reading, so that all of it has reached the file.
    std::string log_text() const {
        bool open = game_log.is_open();
        game_log.close();
        std::string text = read_file(dir.file("runtime/templog.log"));
        if (open) game_log.open_append(game_log_name);
        return text;
    }
    std::vector<std::string> popup_lines() const { return model_test::popup_lines(); }
    // Answers the next file dialog with the path (empty: cancelled) and keeps
    // what it showed.
    void answer_dialog(const std::string& path) {
        ui::test::push_answer([this, path](ui::test::ModalRun& run) {
            ASSERT_EQ(run.kind, ui::test::ModalKind::FileDialog);
            dialog_title = run.dialog->title;
            dialog_filter = run.dialog->filter;
            dialog_folder = run.dialog->initial_dir;
            dialog_ext = run.dialog->default_ext;
            dialog_must_exist = run.dialog->file_must_exist;
            if (!path.empty()) run.file = path;
        });
    }

    test_files::ScratchDir dir;
    test_files::PopupWatch popups;
    std::string dialog_title, dialog_filter, dialog_folder, dialog_ext;
    bool dialog_must_exist = false;
};

}  // namespace road_test
