// The player's assault through the real road: "New (Poland)", a Polish unit
// clicked next to German ones, "Assault" in the main window, the results
// window for the delays of the options; a picture of the window after the
// assault goes to results-window.png (and to VARNHOLT_RESULTS_SCREENSHOT).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "model/game_options.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/platform.h"
#include "play/MainForm.h"
#include "play/counters.h"
#include "play/results.h"
#include "play/startup.h"
#include "tests/play/poland_fixture.h"
#include "warfare/combat.h"
#include "warfare/combat_report.h"

namespace {

using map_test::NewPoland;

// A Polish unit on the map with a German land unit next to it.
unit* polish_defender() {
    for (unit& d : units) {
        if (!d.is_on_map() || !d.is_land() || d.nation() != POLAND) continue;
        for (const unit& a : units)
            if (a.is_on_map() && a.is_land() && a.nation() == GERMANY &&
                hex_grid.walkpath_distance(d.x(), d.y(), a.x(), a.y(), 1, false) == 1)
                return &d;
    }
    return nullptr;
}

class AssaultRoad : public NewPoland {
protected:
    void TearDown() override {
        ui::test::clear_modal_handler();
        install_hooks();
        NewPoland::TearDown();
    }
    // Starts Poland and clicks the defender's counter: "Assault" is enabled.
    unit& select_defender() {
        start(1920, 1200);
        unit* d = polish_defender();
        EXPECT_NE(d, nullptr);
        counter_click(*d);
        EXPECT_TRUE(Form1->AssaultBtn.enabled());
        return *d;
    }
};

TEST_F(AssaultRoad, TheAssaultCommandFightsAndShowsTheResultsModally) {
    unit& defender = select_defender();
    const std::string name = defender.name();
    ASSERT_EQ(options.human_results_delay(), 10);  // Poland's setting: shown until closed
    std::vector<std::string> runs;
    ui::Bitmap picture;
    std::string caption, title;
    ui::test::set_modal_handler([&](ui::test::ModalRun& run) {
        runs.push_back(run.form_name);
        if (run.form_name == "AssSelectForm") run.result = ui::ModalResult::Yes;
        if (run.form_name == "ResultsForm") {
            ResultsForm->ShowListBtnClick();
            ui::process_messages();
            picture = ResultsForm->grab();
            caption = ResultsForm->caption();
            title = ResultsForm->AttackLbl.caption();
            ResultsForm->CloseBtn.click();
        }
    });
    ASSERT_TRUE(Form1->AssaultBtn.click());
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back(), "ResultsForm");
    const combat_report& shown = ResultsForm->report();
    EXPECT_TRUE(shown.filled());
    EXPECT_EQ(caption.rfind(combat_result_name(shown.result_code(), false) + " ", 0), 0u) << caption;
    EXPECT_FALSE(title.empty());
    EXPECT_EQ(ResultsForm->UNameLbl.caption(), name);
    EXPECT_EQ(ResultsForm->ListBox1.count(), int(shown.lines().size()));
    EXPECT_FALSE(ResultsForm->visible());
    EXPECT_FALSE(Form1->AssaultBtn.enabled());
    EXPECT_EQ(map_window().selected_unit(), nullptr);
    // The log holds the line of the assault.
    game_log.close();
    const std::string log = dir.read("runtime/templog.log");
    EXPECT_NE(log.find(name + " Assaulted by "), std::string::npos);
    EXPECT_NE(log.find("Die:"), std::string::npos);

    ASSERT_FALSE(picture.empty());
    ASSERT_TRUE(picture.save("results-window.png"));
    if (const char* path = std::getenv("VARNHOLT_RESULTS_SCREENSHOT")) {
        ASSERT_TRUE(picture.save(path)) << path;
    }
}

// With a delay of 1..9 seconds the window stays that long unless closed;
// meanwhile only the results window takes the player's input, so no other
// command can start a second combat inside the first.
TEST_F(AssaultRoad, ATimedDisplayHoldsTheOtherCommands) {
    select_defender();
    options.set_human_results_delay(3);
    options.set_select_assault(0);
    std::vector<bool> others_live, close_live, shown;
    links_of_platform().sleep_ms = [&](int ms) {
        if (ms == 1000) {
            others_live.push_back(Form1->EndBtn.clickable());
            close_live.push_back(ResultsForm->CloseBtn.clickable());
            shown.push_back(ResultsForm->visible());
        }
        ui::sleep_ms(ms);
    };
    ui::test::clear_sleeps();
    ASSERT_TRUE(Form1->AssaultBtn.click());
    EXPECT_EQ(others_live, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(close_live, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(ResultsForm->visible());
    EXPECT_TRUE(Form1->EndBtn.clickable());
}

}  // namespace
