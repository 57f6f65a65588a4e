// "New (Poland)" from the File menu in a scratch program folder that holds
// the built game's pictures and scenario, on a screen of a given size.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/bases.h"
#include "model/unit_list.h"
#include "sequence/game_road.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "play/Popup.h"
#include "tests/model/game_files.h"
#include "tests/play/map_fixture.h"
#include "ui/application.h"
#include "ui/testing.h"

namespace map_test {

class NewPoland : public ::testing::Test, protected MainWindowFirst {
protected:
    NewPoland() {
        std::filesystem::create_directory_symlink(game_file("bmp"), dir.file("bmp"));
        std::filesystem::create_symlink(game_file("Poland.sce"), dir.file("Poland.sce"));
    }
    void start(int screen_width, int screen_height) {
        ui::test::set_screen_size(screen_width, screen_height);
        ui::test::clear_modal_log();
        map_window().hide();
        Form1->show_form();
        ASSERT_TRUE(Form1->New1->click());
        process_pending();
    }
    static void process_pending() {
        for (int i = 0; i < 3; ++i) ui::process_messages();
    }
    void TearDown() override {
        close_game();
        bases.clear();
        map_window().hide();
        Form1->hide();
        ui::test::set_screen_size(0, 0);
    }
    test_files::ScratchDir dir;
    test_files::PopupWatch popups;
};

}  // namespace map_test
