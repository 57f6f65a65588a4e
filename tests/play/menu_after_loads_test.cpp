// The game menu's computer-player boxes show a click at once also in a
// program that has loaded and played before: six saves loaded (from File >
// Load and from the menu's LOAD), impulses played with the Axis handed to the
// computer, then File > New; nothing the loads and the impulses left in the
// windows or the ui layer (a busy hold, a modal run, a hidden menu) keeps a
// box from painting.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/game_options.h"
#include "model/general_data.h"
#include "play/MainForm.h"
#include "play/Menu.h"
#include "sequence/game_road.h"
#include "tests/play/answers.h"
#include "tests/play/box_look.h"
#include "tests/play/fresh_offers.h"
#include "tests/play/poland_fixture.h"
#include "ui/application.h"

namespace {

using map_test::NewPoland;

class MenuAfterLoads : public NewPoland {
protected:
    void TearDown() override {
        ui::test::clear_modal_handler();
        ui::test::clear_answers();
        options.set_axis_computer(false);
        options.set_allied_computer(false);
        options.set_russia_computer(false);
        NewPoland::TearDown();
    }
    std::string copy_of(const std::string& data_name) { return play_test::copy_of_test_save(dir.file(""), data_name); }
};

TEST_F(MenuAfterLoads, TheComputerPlayerBoxesShowAClickAtOnceAfterSixLoadsImpulsesAndNew) {
    start(1920, 1200);
    ui::test::set_modal_handler(play_test::play_on);
    const std::vector<std::string> saves = {
        "played-novdec1939-allied.vhx", "new-off-janfeb1940-allied.vhx", "assault-off-after-new-julaug1939-axis.vhx",
        "new-refused-janfeb1940.vhx",   "played-novdec1939-allied.vhx",  "new-off-janfeb1940-allied.vhx",
    };
    for (std::size_t i = 0; i < saves.size(); ++i) {
        const std::string path = copy_of(saves[i]);
        if (i % 2 == 0) {
            ui::test::push_answer([path](ui::test::ModalRun& run) { run.file = path; });
            ASSERT_TRUE(Form1->Load1->click());
        } else {
            // LOAD in the game menu, which stays open over the game loaded.
            ui::test::push_answer([path](ui::test::ModalRun& run) {
                auto& menu = static_cast<TMenuForm&>(*run.form);
                ui::test::push_answer([path](ui::test::ModalRun& dialog) { dialog.file = path; });
                ui::test::click(menu.LoadBtn);
                ui::test::click(menu.GameBtn);
            });
            ui::test::click(Form1->MenuBtn);
        }
        process_pending();
        ASSERT_EQ(game_menu().game_name(), saves[i]);
    }
    // The Axis to the computer, the Allies to the player: "Impulse" until a
    // new turn has come twice.
    options.set_axis_computer(true);
    options.set_allied_computer(false);
    options.set_russia_computer(false);
    for (int turns = 0, i = 0; turns < 2; ++i) {
        ASSERT_LT(i, 20) << "two turns did not come";
        const int date = game_data.date();
        ui::test::click(Form1->EndBtn);
        process_pending();
        if (game_data.date() != date) ++turns;
    }
    ASSERT_TRUE(Form1->New1->click());
    process_pending();
    ASSERT_FALSE(ui::busy());

    bool checked = false;
    ui::test::push_answer([&checked](ui::test::ModalRun& run) {
        auto& menu = static_cast<TMenuForm&>(*run.form);
        ui::process_messages();
        ui::CheckBox* boxes[] = {&menu.AxisChk, &menu.AlliedChk, &menu.RussiaChk};
        auto shown = [&] {
            std::vector<bool> out;
            for (ui::CheckBox* b : boxes) out.push_back(play_test::marked_pixels(menu, *b) > 0);
            return out;
        };
        auto truth = [] {
            return std::vector<bool>{options.axis_computer() != 0, options.allied_computer() != 0,
                                     options.russia_computer() != 0};
        };
        ASSERT_EQ(shown(), truth());
        for (int twice = 0; twice < 2; ++twice)
            for (ui::CheckBox* b : boxes) {
                const std::vector<bool> before = truth();
                play_test::user_click_on_box(*b);
                EXPECT_NE(truth(), before) << b->name();
                EXPECT_EQ(shown(), truth()) << b->name();
            }
        checked = true;
        ui::test::click(menu.GameBtn);
    });
    ui::test::click(Form1->MenuBtn);
    EXPECT_TRUE(checked);
}

}  // namespace
