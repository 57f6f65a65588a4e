// Helpers of the game-road tests with the windows: the roads' window steps
// reach the game menu, whose buttons, boxes and label the tests read, and the
// file dialogs are answered (the rest: tests/sequence/road_fixture.h).
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "play/Menu.h"
#include "sequence/game_road.h"
#include "tests/sequence/road_fixture.h"
#include "ui/dialogs.h"
#include "ui/testing.h"

namespace road_test {

// The roads' window steps left empty: the roads run without the windows that
// earlier tests of the program may have created, but for the game menu, whose
// buttons, boxes and label the tests read.
inline game_road_links no_windows() {
    game_road_links links;
    links.disable_commands = [] { game_menu().disable_game_buttons(); };
    links.enable_commands = [] { game_menu().enable_game_buttons(); };
    links.show_computer_players = [] { game_menu().show_computer_players(); };
    links.show_game_name = [](const std::string& name) { game_menu().show_game_name(name); };
    return links;
}

// A game-road test with the game menu in the windows' place.
class GameRoadTest : public RoadTest {
protected:
    GameRoadTest() : RoadTest(no_windows) { ui::test::clear_answers(); }
    ~GameRoadTest() override { ui::test::clear_answers(); }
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

    std::string dialog_title, dialog_filter, dialog_folder, dialog_ext;
    bool dialog_must_exist = false;
};

}  // namespace road_test
