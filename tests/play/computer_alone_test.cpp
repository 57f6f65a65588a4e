// A game the computer plays alone answers the player between its impulses:
// the game menu hands a side back, File > Exit and the close box end it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/game_options.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "model/unit_list.h"
#include "play/MainForm.h"
#include "play/Menu.h"
#include "sequence/turns.h"
#include "tests/play/answers.h"
#include "tests/play/poland_fixture.h"
#include "ui/testing.h"

namespace {

using map_test::NewPoland;

// The impulse dialogs that close before the player's request is answered:
// the one it was made in, and the initiative of a new turn.
constexpr int dialogs_after_request = 2;
// A run that goes on past this many dialogs has not answered at all.
constexpr int dialogs_at_most = 12;

class ComputerAlone : public NewPoland {
protected:
    void SetUp() override {
        start(1920, 1200);
        set_players(true);
        ASSERT_TRUE(is_computer_side(AXIS) && is_computer_side(ALLIED));
    }
    void TearDown() override {
        ui::test::clear_modal_handler();
        set_players(false);
        NewPoland::TearDown();
    }
    static void set_players(bool computer) {
        options.set_axis_computer(computer);
        options.set_allied_computer(computer);
        options.set_russia_computer(computer);
        game_menu().show_computer_players();
    }
    // Plays on from "Impulse" through the impulse dialogs; in the dialogs
    // `ask_at` counts (the second, by default) the player asks for `request`.
    // The game menu, when it comes, gets `in_menu`. A run that never answers
    // is stopped by handing both sides back, and fails.
    void play_and_ask(const std::function<void()>& request, const std::function<void(TMenuForm&)>& in_menu,
                      std::vector<int> ask_at = {2}) {
        ui::test::set_modal_handler([&](ui::test::ModalRun& run) {
            if (run.form == &game_menu()) {
                ++menus;
                in_menu(game_menu());
                run.result = ui::ModalResult::Cancel;
                return;
            }
            if (run.form_name == "ImpulseForm") {
                ++dialogs;
                if (asked) ++dialogs_since;
                if (std::find(ask_at.begin(), ask_at.end(), dialogs) != ask_at.end()) {
                    dialogs_since = 0;
                    // Only the commands that stop a run take input now.
                    EXPECT_FALSE(Form1->NavyBtn.clickable());
                    EXPECT_FALSE(Form1->Load1->click());
                    request();
                    asked = true;
                }
                if (dialogs > dialogs_at_most) {
                    ADD_FAILURE() << "the computer played on";
                    set_players(false);
                }
            }
            play_test::play_on(run);
        });
        ui::test::click(Form1->EndBtn);
        ui::test::clear_modal_handler();
        EXPECT_TRUE(asked);
        EXPECT_FALSE(impulse_sequence_running());
        EXPECT_LE(dialogs_since, dialogs_after_request);
    }
    int dialogs = 0, dialogs_since = 0, menus = 0;
    bool asked = false;
};

TEST_F(ComputerAlone, TheGameMenuHandsTheSidesBackBetweenTwoImpulses) {
    play_and_ask([] { EXPECT_TRUE(Form1->MenuBtn.click()); },
                 [](TMenuForm& menu) {
                     EXPECT_TRUE(menu.AxisChk.checked());
                     for (ui::CheckBox* box : {&menu.AxisChk, &menu.AlliedChk, &menu.RussiaChk})
                         EXPECT_TRUE(box->click());
                 });
    EXPECT_EQ(menus, 1);
    // The game goes on with the player to move; "Impulse" answers again.
    EXPECT_TRUE(is_human_side(game_data.side()));
    EXPECT_TRUE(Form1->EndBtn.enabled());
    EXPECT_FALSE(units.is_empty());
}

TEST_F(ComputerAlone, TheGameMenuLeftAsItWasLetsTheComputerPlayOn) {
    // The first request leaves the sides to the computer, which plays on
    // until the second one hands them back.
    int dialogs_at_first = 0;
    play_and_ask([] { EXPECT_TRUE(Form1->MenuBtn.click()); },
                 [&](TMenuForm& menu) {
                     // The menu is open: "Menu" opens no second one.
                     ui::test::click(Form1->MenuBtn);
                     if (menus == 1) {
                         dialogs_at_first = dialogs;
                         return;
                     }
                     for (ui::CheckBox* box : {&menu.AxisChk, &menu.AlliedChk, &menu.RussiaChk}) box->click();
                 },
                 {2, 6});
    EXPECT_EQ(menus, 2);
    EXPECT_LT(dialogs_at_first, 6);
    EXPECT_GE(dialogs, 6);
    EXPECT_TRUE(is_human_side(game_data.side()));
}

TEST_F(ComputerAlone, FileExitEndsTheGameAtTheEndOfTheImpulse) {
    play_and_ask([] { EXPECT_TRUE(Form1->Exit1->click()); }, [](TMenuForm&) { ADD_FAILURE() << "no menu"; });
    EXPECT_EQ(menus, 0);
    EXPECT_FALSE(Form1->visible());
    EXPECT_FALSE(Form1->EndBtn.enabled()) << "the game was closed";
    EXPECT_TRUE(units.is_empty());
}

TEST_F(ComputerAlone, TheCloseBoxEndsTheGameAtTheEndOfTheImpulse) {
    play_and_ask([] { ui::test::close_by_frame(*Form1); }, [](TMenuForm&) { ADD_FAILURE() << "no menu"; });
    EXPECT_FALSE(Form1->visible());
    EXPECT_FALSE(Form1->EndBtn.enabled());
}

}  // namespace
