// What a player meets in a real game of Poland: the computer's results window
// on the screen through its pause, windows opened from windows that stay on
// top coming in front of them, legible disabled captions in Game Settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "model/game_options.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "play/Ginfo.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "play/Menu.h"
#include "play/Menu_Set.h"
#include "play/Politics.h"
#include "play/Research.h"
#include "play/buybulbs.h"
#include "play/info.h"
#include "play/results.h"
#include "sequence/turns.h"
#include "tests/play/poland_fixture.h"
#include "ui/testing.h"
#include "warfare/combat.h"

namespace {

using map_test::NewPoland;

using ui::test::caption_contrast;

// A Polish unit that German planes reach.
unit* polish_target() {
    // The first match in list order is taken, and a best strike value above 0 is what makes the
    // unit usable as a target. With no such unit the result is null, so the caller asserts on it
    // before striking.
    for (unit& u : units)
        if (u.is_on_map() && u.is_land() && u.nation() == POLAND && combat::best_strike_value(u) > 0) return &u;
    return nullptr;
}

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class PlayerWindows : public NewPoland {
protected:
    // The link is made in the constructor, so it is in place before a test body calls start().
    // This overload throws when the link cannot be created, for instance because the name already
    // exists.
    PlayerWindows() { std::filesystem::create_directory_symlink(map_test::game_file("tech"), dir.file("tech")); }
    // The hooks hold lambdas that capture a test's local variables by reference, and those
    // variables are gone once the body has returned. Clearing them here also covers a test that a
    // failed ASSERT ended early. The options are shared by the whole program, so the changed delay
    // must not reach the next test.
    void TearDown() override {
        ui::test::on_sleep(nullptr);
        ui::test::clear_modal_handler();
        ui::test::clear_answers();
        options.reset();
        NewPoland::TearDown();
    }
};

TEST_F(PlayerWindows, TheComputersResultsWindowIsOnTheScreenThroughItsPause) {
    start(1920, 1200);
    unit* target = polish_target();
    ASSERT_NE(target, nullptr);
    options.set_computer_results_delay(2);
    int pauses = 0;
    ui::test::on_sleep([&](int ms) {
        // The pause is slept in steps of one second, so a delay of 2 gives two calls with 1000 for
        // each showing. Sleeps of other lengths are not counted.
        if (ms != 1000) return;
        ++pauses;
        // Drawn, showing its combat, in front of the main window.
        ASSERT_TRUE(ResultsForm->visible());
        EXPECT_TRUE(ui::test::drawn_on_screen(*ResultsForm));
        EXPECT_FALSE(ResultsForm->UNameLbl.caption().empty());
        // A label that still reads "Unit Name" is not empty, yet names no unit, so both conditions
        // are needed.
        EXPECT_NE(ResultsForm->UNameLbl.caption(), "Unit Name");
        EXPECT_GT(ui::test::stacking_place(*ResultsForm), ui::test::stacking_place(*Form1));
    });
    // The sleep hook runs inside this call: the checks on the visible window are made before
    // air_strike returns.
    ASSERT_TRUE(current_combat.air_strike(target, true).has_value());
    ui::test::on_sleep(nullptr);
    // Two seconds a showing: the strike's, and the interception's if any.
    EXPECT_GE(pauses, 2);
    // A strike alone gives 2 pauses, one with an interception 4; an odd count would mean a showing
    // cut short.
    EXPECT_EQ(pauses % 2, 0);
    EXPECT_FALSE(ResultsForm->visible());
}

TEST_F(PlayerWindows, PoliticsOpenedFromTheInformationWindowComesInFrontOfIt) {
    start(1920, 1200);
    bool checked = false;
    // The handler is entered twice, one run inside the other: the click on Politics below starts
    // the second run, for PoliticForm, and returns once that window has closed.
    ui::test::set_modal_handler([&](ui::test::ModalRun& run) {
        if (run.form_name == "InfoForm") {
            auto& info = static_cast<TInfoForm&>(*run.form);
            ASSERT_TRUE(info.stay_on_top());
            // The stacking order runs from back to front, so its last entry is the frontmost
            // window.
            EXPECT_EQ(ui::test::stacking_order().back(), &info);
            ASSERT_TRUE(info.PoliticsBtn.click());
            // With the politics window closed again, the information window must be back in front.
            EXPECT_EQ(ui::test::stacking_order().back(), &info);
            info.CloseBtn.click();
            return;
        }
        ASSERT_EQ(run.form_name, "PoliticForm");
        TPoliticForm& politics = politics_window();
        // This is what makes the case hard: a window without the stay-on-top flag has to come in
        // front of two that have it.
        ASSERT_FALSE(politics.stay_on_top());
        // At its place, in front of the information window and the main
        // window, which both stay on top.
        EXPECT_EQ(politics.left(), 100);
        EXPECT_EQ(politics.top(), 50);
        EXPECT_EQ(ui::test::stacking_order().back(), &politics);
        EXPECT_GT(ui::test::stacking_place(politics), ui::test::stacking_place(*Form1));
        EXPECT_TRUE(ui::test::drawn_on_screen(politics));
        checked = true;
        run.result = ui::ModalResult::Cancel;
    });
    ASSERT_TRUE(Form1->InfoBtn.click());
    // The checks sit in the nested run, so without this flag the test would pass even if the
    // politics window never opened.
    EXPECT_TRUE(checked);
}

TEST_F(PlayerWindows, GameSettingsShowsItsDisabledCaptionsLegibly) {
    start(1920, 1200);
    TMenuForm& menu = game_menu();
    bool checked = false;
    ui::test::set_modal_handler([&](ui::test::ModalRun& run) {
        if (run.form == &menu) {
            ASSERT_TRUE(menu.EditBtn.click());
            // This click opens the settings window in a nested run of the same handler. Its result
            // is not tested here; the flag checked after the menu closes shows that the window
            // came.
            menu.GameBtn.click();
            return;
        }
        ASSERT_EQ(run.form_name, "MenuSettingsForm");
        auto& settings = static_cast<TMenuSettingsForm&>(*run.form);
        EXPECT_EQ(ui::test::stacking_order().back(), &settings);
        int disabled = 0;
        for (ui::CheckBox* box : {settings.CombatSChk, settings.PanzerSChk, settings.ImpulseChk, settings.AutoCloseChk,
                                  settings.AttackChk, settings.DiceSChk, settings.DiceChk, settings.SlideChk}) {
            ASSERT_FALSE(box->enabled()) << box->caption();
            ++disabled;
            // The style's own grey gave about 1.1 on the dialog's grey.
            EXPECT_GE(caption_contrast(settings, *box), 3.0) << box->caption();
        }
        EXPECT_EQ(disabled, 8);
        checked = true;
        run.result = ui::ModalResult::Cancel;
    });
    ASSERT_TRUE(Form1->MenuBtn.click());
    EXPECT_TRUE(checked);
}

TEST_F(PlayerWindows, BuyingResearchPointsShowsTheNewPurseInEveryCaption) {
    start(1920, 1200);
    // The starting purse is pinned because the check for a changed caption below compares with
    // "AXIS(30)".
    ASSERT_EQ(nations.purse(GERMANY), 30);
    TGinfoForm& panel = info_panel_window();
    bool bought = false;
    // Three windows nest here: information opens research, research opens the purchase. The last
    // branch also catches an unexpected window, which fails on its name.
    ui::test::set_modal_handler([&](ui::test::ModalRun& run) {
        if (run.form_name == "InfoForm") {
            auto& info = static_cast<TInfoForm&>(*run.form);
            ASSERT_TRUE(info.ResearchBtn.click());
            info.CloseBtn.click();
        } else if (run.form_name == "ResearchForm") {
            ASSERT_TRUE(research_window().BuyBtn.click());
            run.result = ui::ModalResult::Cancel;
        } else {
            ASSERT_EQ(run.form_name, "BuyBulbForm");
            auto& buy = static_cast<TBuyBulbForm&>(*run.form);
            ASSERT_TRUE(buy.GermanyBtn.click());
            const std::string purse = "AXIS(" + std::to_string(nations.purse(GERMANY)) + ")";
            // If the purchase left the purse at 30, captions that were never refreshed would pass
            // the checks below.
            ASSERT_NE(purse, "AXIS(30)");
            // While the purchase window is still open, each caption shows it.
            EXPECT_TRUE(holds(map_window().caption(), purse)) << map_window().caption();
            EXPECT_TRUE(holds(panel.caption(), purse)) << panel.caption();
            EXPECT_EQ(panel.GermanBtn.caption(), "  " + std::to_string(nations.purse(GERMANY)));
            bought = true;
            buy.CloseBtn.click();
        }
    });
    ASSERT_TRUE(Form1->InfoBtn.click());
    EXPECT_TRUE(bought);
    EXPECT_TRUE(holds(map_window().caption(), "AXIS(" + std::to_string(nations.purse(GERMANY)) + ")"));
}

TEST_F(PlayerWindows, TheDateLineFollowsTheDateAndTheImpulseThroughTheStartOfATurn) {
    start(1920, 1200);
    TGinfoForm& panel = info_panel_window();
    EXPECT_EQ(panel.DateButton.caption(), "AXIS  Jul/Aug 1939  Impulse .1");
    // The impulse dialog ended the turn; the general data moves to the next.
    game_data.set_impulse(0);
    game_data.advance();
    // The test calls no refresh: changing the general data alone must bring the new date and
    // impulse 0 into the caption.
    EXPECT_EQ(panel.DateButton.caption(), "AXIS  Sep/Oct 1939  Impulse .0");
    std::vector<std::string> seen;
    ui::test::set_modal_handler([&](ui::test::ModalRun& run) {
        // Every dialog of the start of the turn sees the turn's own date.
        seen.push_back(run.form_name);
        // The text stops at the dot, so the impulse may be 0 or 1 while the dialogs run. The date
        // line has two spaces before "Impulse", the map window's caption four.
        EXPECT_TRUE(holds(panel.DateButton.caption(), "Sep/Oct 1939  Impulse .")) << run.form_name;
        EXPECT_TRUE(holds(map_window().caption(), "Sep/Oct 1939    Impulse .")) << run.form_name;
        // Ten characters are the length of "Impulse .1", so the digit is compared too and the two
        // windows cannot show different impulses.
        EXPECT_EQ(map_window().caption().substr(map_window().caption().size() - 10),
                  panel.caption().substr(panel.caption().size() - 10));
        run.result = ui::ModalResult::Cancel;
    });
    start_of_turn();
    // The date checks run only when a dialog opens, so at least one must have been seen.
    EXPECT_FALSE(seen.empty());
    EXPECT_TRUE(holds(panel.DateButton.caption(), "Sep/Oct 1939  Impulse .1"));
    EXPECT_TRUE(holds(map_window().caption(), "Sep/Oct 1939    Impulse .1"));
}

}  // namespace
