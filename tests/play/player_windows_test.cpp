// What a player meets in a real game of Poland: every caption that shows a
// purse, the date or the impulse follows each change of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/game_options.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "play/Ginfo.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "play/Research.h"
#include "play/buybulbs.h"
#include "play/info.h"
#include "play/turns.h"
#include "tests/play/poland_fixture.h"
#include "ui/testing.h"

namespace {

using map_test::NewPoland;

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class PlayerWindows : public NewPoland {
protected:
    PlayerWindows() { std::filesystem::create_directory_symlink(map_test::game_file("tech"), dir.file("tech")); }
    void TearDown() override {
        ui::test::clear_modal_handler();
        ui::test::clear_answers();
        options.reset();
        NewPoland::TearDown();
    }
};

TEST_F(PlayerWindows, BuyingResearchPointsShowsTheNewPurseInEveryCaption) {
    start(1920, 1200);
    ASSERT_EQ(nations.purse(GERMANY), 30);
    TGinfoForm& panel = info_panel_window();
    bool bought = false;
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
    EXPECT_EQ(panel.DateButton.caption(), "AXIS  Sep/Oct 1939  Impulse .0");
    std::vector<std::string> seen;
    ui::test::set_modal_handler([&](ui::test::ModalRun& run) {
        // Every dialog of the start of the turn sees the turn's own date.
        seen.push_back(run.form_name);
        EXPECT_TRUE(holds(panel.DateButton.caption(), "Sep/Oct 1939  Impulse .")) << run.form_name;
        EXPECT_TRUE(holds(map_window().caption(), "Sep/Oct 1939    Impulse .")) << run.form_name;
        EXPECT_EQ(map_window().caption().substr(map_window().caption().size() - 10),
                  panel.caption().substr(panel.caption().size() - 10));
        run.result = ui::ModalResult::Cancel;
    });
    start_of_turn();
    EXPECT_FALSE(seen.empty());
    EXPECT_TRUE(holds(panel.DateButton.caption(), "Sep/Oct 1939  Impulse .1"));
    EXPECT_TRUE(holds(map_window().caption(), "Sep/Oct 1939    Impulse .1"));
}

}  // namespace
