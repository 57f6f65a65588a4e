// The game roads as the player meets them in the windows: the game menu's
// label names the game, and the file dialogs of "Load" and "Save" carry the
// game log with a saved game. The roads themselves are tested without
// windows (tests/sequence/game_road_test.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game_road_fixture.h"
#include "model/unit_list.h"
#include "play/Menu.h"
#include "play/Popup.h"
#include "play/file_dialogs.h"
#include "sequence/game_road.h"

using namespace road_test;

namespace {

class GameRoad : public GameRoadTest {};

// The label beside SCEN names a started scenario by its whole path; a path
// wider than the label shows its end, and the whole path is its hint.
TEST_F(GameRoad, TheMenuNamesTheGameWithinItsLabel) {
    ASSERT_TRUE(start_game(scenario()));
    const ui::Label& label = game_menu().ScenarioLbl;
    EXPECT_EQ(game_menu().game_name(), scenario());
    EXPECT_EQ(label.hint(), scenario());
    const std::string shown = label.caption();
    ASSERT_GE(shown.size(), 13u);
    EXPECT_EQ(shown.substr(0, 3), "...");
    EXPECT_EQ(shown.substr(shown.size() - 10), "Poland.sce");
    EXPECT_EQ(label.width(), 150);
}

TEST_F(GameRoad, TheGameLogTravelsWithASavedGame) {
    new_game();
    popup().add_line("Warsaw holds.");
    std::string saved = dir.file("save/game1.vhx");
    answer_dialog(saved);
    save_game();
    EXPECT_EQ(dialog_title, "Save VHX file");
    EXPECT_EQ(dialog_filter, "Varnholt Files (*.vhx)|*.vhx");
    EXPECT_EQ(dialog_ext, "vhx");
    EXPECT_EQ(dialog_folder, dir.file("save/"));
    std::string copy = read_file(dir.file("runtime/game1.log"));
    EXPECT_EQ(copy.substr(0, 25), "Creating game log file.\r\n");
    EXPECT_NE(copy.find("Imp1:Warsaw holds.\r\n"), std::string::npos);
    EXPECT_TRUE(copy.ends_with("Saving game log file.\r\n"));
    EXPECT_TRUE(game_log.is_open());

    popup().add_line("Line after the save.");
    answer_dialog(saved);
    load_game();
    EXPECT_EQ(dialog_title, "Varnholt Game Files");
    EXPECT_EQ(dialog_filter, "Varnholt files (*.vhx)|*.vhx");
    EXPECT_TRUE(dialog_must_exist);
    EXPECT_EQ(dialog_folder, dir.file("save/"));
    EXPECT_EQ(log_text(), copy + "Reopened game log file.\r\n");
    EXPECT_EQ(game_menu().ScenarioLbl.caption(), "game1.vhx");
    EXPECT_FALSE(units.is_empty());
}

TEST_F(GameRoad, CancelledDialogsChangeNothing) {
    new_game();
    std::string log = log_text();
    answer_dialog("");
    load_game();
    answer_dialog("");
    save_game();
    EXPECT_FALSE(units.is_empty());
    EXPECT_EQ(log_text(), log);
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("save")));
    EXPECT_EQ(game_menu().game_name(), scenario());
}

}  // namespace
