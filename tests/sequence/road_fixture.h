// Helpers of the game-road tests, without windows: a program folder of its
// own with the scenario beside it, the message window watched, the roads'
// window steps as stand-ins, and game files taken apart into their sections.
// The windows' tests build on it with the game menu in the stand-ins' place
// (tests/play/game_road_fixture.h).
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/game_options.h"
#include "model/log_file.h"
#include "model/messages.h"
#include "sequence/game_road.h"
#include "tests/model/game_files.h"
#include "tests/model/model_fixture.h"

namespace road_test {

inline const std::string poland = VARNHOLT_SOURCE_DIR "/data/Poland.sce";

// Every keyword a game file can hold.
// clang-format off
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
// clang-format on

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

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A test with its own program folder holding the scenario and the roads'
// window steps it is given; the running game is closed at the end through
// the close road.
class RoadTest : public ::testing::Test {
protected:
    explicit RoadTest(std::function<game_road_links()> windows) : windows_(std::move(windows)) {
        options.reset();
        std::filesystem::copy_file(poland, dir.file("Poland.sce"));
        messages().clear_lines();
        links_of_game_road() = windows_();
    }
    ~RoadTest() override {
        links_of_game_road() = windows_();
        close_game();
        // No stand-in outlives the test that made it.
        links_of_game_road() = {};
        test_files::restore_links();
        game_log.close();
        messages().clear_lines();
        messages().set_caption("Information");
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

    test_files::ScratchDir dir;
    test_files::PopupWatch popups;

private:
    std::function<game_road_links()> windows_;
};

// What the roads' window steps were asked without windows: whether the
// game's commands are enabled and the name the game menu would show.
struct road_windows_seen {
    bool commands_enabled = false;
    std::string game_name;
};

// The roads without windows. The record is a base of its own, so that it
// outlives the close road the test ends with.
class HeadlessRoadTest : protected road_windows_seen, public RoadTest {
protected:
    HeadlessRoadTest() : RoadTest([this] { return seen_windows(); }) {}

private:
    game_road_links seen_windows() {
        game_road_links links;
        links.disable_commands = [this] { commands_enabled = false; };
        links.enable_commands = [this] { commands_enabled = true; };
        links.show_game_name = [this](const std::string& name) { game_name = name; };
        return links;
    }
};

}  // namespace road_test
