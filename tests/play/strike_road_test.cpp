// The player's air strike and bombardment through the real road: "New
// (Poland)", a Polish unit clicked within reach of German planes and next to
// a sea with a German warship, the buttons sharing their row, "Strike" and
// "Bombard" in the main window, the results window shown until closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/game_options.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "play/MainForm.h"
#include "play/counters.h"
#include "play/results.h"
#include "play/startup.h"
#include "tests/play/poland_fixture.h"
#include "warfare/combat.h"
#include "warfare/combat_report.h"

namespace {

using map_test::NewPoland;

// A Polish unit standing on an empty coast hex that a German plane can
// strike: Poland's army nearest the Baltic moved there, since the scenario
// starts its units inland.
unit* coastal_polish_target() {
    unit* polish = nullptr;
    for (unit& u : units)
        if (u.is_on_map() && u.is_land() && u.nation() == POLAND) polish = &u;
    if (!polish) return nullptr;
    for (int y = 0; y < map_rows; ++y)
        for (int x = 0; x < map_columns; ++x) {
            if (hex_grid.coast_type(x, y) != 2 || units.has_unit_at(x, y)) continue;
            if (hex_grid.walkpath_distance(x, y, polish->x(), polish->y(), 4, false) > 4) continue;
            polish->place_at_hex(x, y);
            if (combat::best_strike_value(*polish) > 0) return polish;
        }
    return nullptr;
}

// A German escort on the map, sent to the zone, unused.
unit* german_escort_in(int zone) {
    for (unit& s : units)
        if (s.is_on_map() && s.type() == ESCORT && s.nation() == GERMANY) {
            s.set_sea_zone(zone);
            s.set_used(false);
            return &s;
        }
    return nullptr;
}

class StrikeRoad : public NewPoland {
protected:
    void TearDown() override {
        ui::test::clear_modal_handler();
        install_hooks();
        NewPoland::TearDown();
    }
    // Starts Poland, readies a warship beside the target and clicks it.
    unit& select_target() {
        start(1920, 1200);
        unit* t = coastal_polish_target();
        EXPECT_NE(t, nullptr);
        ship = german_escort_in(hex_grid.adjacent_sea_zone(t->x(), t->y()));
        EXPECT_NE(ship, nullptr);
        strike = combat::best_strike_value(*t);
        counter_click(*t);
        return *t;
    }
    // Closes the results window whenever it is shown modally.
    void close_results() {
        ui::test::set_modal_handler([this](ui::test::ModalRun& run) {
            runs.push_back(run.form_name);
            if (run.form_name == "ResultsForm") ResultsForm->CloseBtn.click();
        });
    }
    std::string game_log_text() {
        game_log.close();
        return dir.read("runtime/templog.log");
    }

    unit* ship = nullptr;
    int strike = 0;
    std::vector<std::string> runs;
};

TEST_F(StrikeRoad, PlanesAndShipsShareTheRowAndTheStrikeIsFoughtAndShown) {
    unit& target = select_target();
    ASSERT_EQ(options.human_results_delay(), 10);
    EXPECT_TRUE(Form1->StrikeBtn.enabled());
    EXPECT_TRUE(Form1->BombardBtn.enabled());
    EXPECT_TRUE(Form1->BombardBtn.visible());
    EXPECT_EQ(Form1->StrikeBtn.caption(), "S(" + std::to_string(strike) + ")");
    EXPECT_EQ(Form1->BombardBtn.caption(), "B(1)");
    EXPECT_EQ(Form1->StrikeBtn.width(), TForm1::narrow_width);
    EXPECT_EQ(Form1->BombardBtn.left(), TForm1::narrow_right_left);

    close_results();
    const int strength = target.strength_tenths();
    ASSERT_TRUE(Form1->StrikeBtn.click());
    EXPECT_FALSE(runs.empty());
    EXPECT_EQ(runs.back(), "ResultsForm");
    EXPECT_EQ(ResultsForm->UNameLbl.caption(), target.name());
    EXPECT_EQ(ResultsForm->DieTypeLbl.caption(), "D6:");
    EXPECT_EQ(target.strength_tenths(), strength);
    EXPECT_FALSE(Form1->StrikeBtn.enabled());
    EXPECT_EQ(Form1->StrikeBtn.caption(), "Strike");
    EXPECT_FALSE(Form1->BombardBtn.visible());
    EXPECT_FALSE(Form1->AssaultBtn.enabled());
    EXPECT_EQ(map_window().selected_unit(), nullptr);
    EXPECT_NE(game_log_text().find(target.name() + " unit has been Straffed by "), std::string::npos);
}

TEST_F(StrikeRoad, TheBombardmentCostsMoraleAndUsesTheShip) {
    unit& target = select_target();
    close_results();
    target.set_morale(90);
    ASSERT_TRUE(Form1->BombardBtn.click());
    EXPECT_EQ(runs.back(), "ResultsForm");
    EXPECT_EQ(ResultsForm->AttackLbl.caption(), "Bombard");
    EXPECT_LT(target.morale(), 90);
    EXPECT_TRUE(ship->is_used());
    EXPECT_FALSE(Form1->BombardBtn.visible());
    EXPECT_NE(game_log_text().find("Bomb:" + target.name() + " has been Bombarded by 1 ship(s)!"), std::string::npos);

    // The used ship no longer offers a bombardment.
    counter_click(target);
    EXPECT_FALSE(Form1->BombardBtn.visible());
    EXPECT_EQ(Form1->StrikeBtn.caption(), "Strike(" + std::to_string(strike) + ")");
}

}  // namespace
