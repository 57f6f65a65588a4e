// A game played on offers what its save offers in a program started anew:
// at every impulse of a road the game is saved and loaded by a second,
// fresh process (window-offers), whose offers (fresh_offers.h) must be those
// the played program shows. No state the played program kept can stand on
// the fresh side, as it can in a comparison within one program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "economy/bomber_purchase.h"
#include "economy/politics.h"
#include "economy/purchase.h"
#include "economy/research_purchase.h"
#include "model/game_options.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "model/unit_list.h"
#include "play/InsUnit.h"
#include "play/counters.h"
#include "warfare/combat.h"
#include "warfare/placement.h"
#include "play/ImpForm.h"
#include "play/MainForm.h"
#include "play/Menu.h"
#include "play/Product.h"
#include "play/info.h"
#include "play/results.h"
#include "sequence/game_road.h"
#include "sequence/turns.h"
#include "tests/play/answers.h"
#include "tests/play/fresh_offers.h"
#include "tests/play/poland_fixture.h"
#include "warfare/naval_moves.h"
#include "model/dice.h"

namespace {

using map_test::NewPoland;
using play_test::differences;
using play_test::offers;

std::string impulse_name() {
    return general_data::alliance_name(game_data.side(), true) + " " + general_data::date_name(game_data.date()) + " " +
           general_data::year_name(game_data.year()) + " .";
}

class FreshProcess : public NewPoland {
protected:
    void TearDown() override {
        ui::test::clear_modal_handler();
        options.set_axis_computer(false);
        options.set_allied_computer(false);
        options.set_russia_computer(false);
        NewPoland::TearDown();
    }
    std::string copy_of(const std::string& data_name) { return play_test::copy_of_test_save(dir.file(""), data_name); }
    // The game saved as it stands, then its offers here and in a fresh
    // program: the differences, each with both texts; empty when they agree.
    std::string compare_with_a_fresh_program(const std::string& moment) {
        std::filesystem::create_directories(dir.file("save"));
        const std::string saved = dir.file("save/compared.vhx");
        if (!save_to_file(saved)) return moment + ": not saved\n";
        const offers here = play_test::offers_of_lines(play_test::offer_lines(play_test::window_offers()));
        // The fresh program gets a folder of its own, as a program folder.
        const offers fresh = play_test::offers_of_a_fresh_program(play_test::fresh_program_folder(dir.file("")), saved);
        const std::string d = differences(here, fresh);
        ++compared_;
        return d.empty() ? "" : moment + ":\n" + d;
    }
    int compared_ = 0;
};

// The results window is closed, each attacker confirmed, a placement takes
// the first unit listed, every other window is played on.
void play_on_placing(ui::test::ModalRun& run) {
    if (run.form_name == "ResultsForm") {
        ResultsForm->CloseBtn.click();
    } else if (run.form_name == "AssSelectForm") {
        run.result = ui::ModalResult::Yes;
    } else if (run.form_name == "UnitInsertForm") {
        auto& form = static_cast<TUnitInsertForm&>(*run.form);
        if (form.UnitBox.count() > 0) {
            form.UnitBox.set_item_index(0);
            form.UnitBoxClick();
            ui::test::click(form.InsertBtn);
        }
    } else {
        play_test::play_on(run);
    }
}

// What a player of the side does by hand in an impulse: a unit bought for
// each power of the side, a research point and a bomber point for its
// leader, a press on a neutral, the first ship that may move sent to the next
// sea zone, and a new unit placed with "New" on each free hex by the bases
// that takes one.
void play_by_hand(int side) {
    for (int power = 0; power < general_data::powers; ++power) {
        if (!nations.is_on_side(power, side)) continue;
        for (unit& u : units)
            if (u.status() == BUILDABLE && nations.major_power(u.nation()) == power && can_afford(u) && buy_unit(u))
                break;
    }
    const int leader = alliance_leader(side);
    buy_research_point(leader);
    buy_bomber_point(leader, side);
    const int target = politics.best_press_target(side);
    if (target != NO_NATION && politics.press_enabled(target, side)) politics.press_nation(target, side, false);
    for (unit& ship : units) {
        if (!ship.is_naval() || !ship.is_on_side(side) || !can_mark_to_move(ship) || ship.sea_zone() > 6) continue;
        const int from = ship.sea_zone();
        ship.set_marked_to_move(true);
        for (int to = 0; to <= 6; ++to)
            if (to != from && is_adjacent_sea_zone(from, to) && can_move_marked_ships_to(to, side)) {
                move_marked_ships(to, side);
                break;
            }
        ship.set_marked_to_move(false);
        break;
    }
    TMapForm& map = map_window();
    for (int x = 0; x < map_columns; ++x)
        for (int y = 0; y < map_rows; ++y) {
            if (!hex_grid.is_on_map(x, y) || hex_grid.is_sea(x, y) || units.has_unit_at(x, y)) continue;
            int distance = 0;
            if (!hex_grid.nearest_friendly_base(x, y, 1, distance) || distance > 1) continue;
            int px = 0, py = 0;
            map.hex_to_pixel(x, y, px, py, false, false);
            map.MapImageMouseDown(ui::MouseButton::Left, px + TMapForm::hex_step / 2, py + TMapForm::hex_step / 2);
            if (Form1->NewBtn.enabled()) ui::test::click(Form1->NewBtn);
            if (unit* u = map.selected_unit()) cancel_selection(*u);
        }
    // A last look at a hex that takes a unit, left without placing one: the
    // impulse ends with "New" lit there.
    for (int x = 0; x < map_columns; ++x)
        for (int y = 0; y < map_rows; ++y)
            if (hex_grid.is_on_map(x, y) && new_unit_offered(x, y, false, false)) {
                int px = 0, py = 0;
                map.hex_to_pixel(x, y, px, py, false, false);
                map.MapImageMouseDown(ui::MouseButton::Left, px + TMapForm::hex_step / 2, py + TMapForm::hex_step / 2);
                return;
            }
}

// The player's road: a save loaded, the statistics and the weather looked at,
// then "New (Poland)", the Axis handed to the computer and the Allies to the
// player in the game menu, and "Impulse" pressed through to the Allies'
// impulse .2 of Jan/Feb 1940.
TEST_F(FreshProcess, ThePlayersRoadFromALoadAndNewOffersAtEveryImpulseWhatItsSaveOffersInAFreshProgram) {
    ui::test::set_screen_size(1920, 1200);
    ui::test::clear_modal_log();
    map_window().hide();
    Form1->show_form();
    ui::test::set_modal_handler(play_test::play_on);
    ASSERT_TRUE(load_saved_game(copy_of("new-off-janfeb1940-allied.vhx")));
    process_pending();

    // Info > Status: the overview, the Axis statistics; then Info > Weather.
    ui::test::set_modal_handler([](ui::test::ModalRun& run) {
        if (run.form_name == "InfoForm") {
            auto& info = static_cast<TInfoForm&>(*run.form);
            ui::test::click(info.StatusBtn);
            ui::test::click(info.WeatherBtn);
            ui::test::click(info.CloseBtn);
        } else if (run.form_name == "ProductionForm") {
            ui::test::click(static_cast<TProductionForm&>(*run.form).AxisBtn);
        }
    });
    ui::test::click(Form1->InfoBtn);
    process_pending();
    // An enemy unit looked at: the attacks on it are offered.
    ui::test::set_modal_handler(play_test::play_on);
    for (unit& u : units)
        if (u.is_on_map() && !u.is_naval() && u.alliance() == AXIS && rules_of_attack().best_strike_value(u) > 0 &&
            rules_of_attack().count_bombard_ships(u) == 0) {
            counter_click(u);
            break;
        }
    ASSERT_EQ(Form1->StrikeBtn.caption().rfind("Strike(", 0), 0u) << Form1->StrikeBtn.caption();

    // File > New (Poland): the new game offers what a fresh program does.
    ASSERT_TRUE(Form1->New1->click());
    process_pending();
    std::string found = compare_with_a_fresh_program("New (Poland)");
    // The game menu: AXIS computer, ALLIED human.
    ui::test::set_modal_handler([](ui::test::ModalRun& run) {
        if (run.form_name != "MenuForm") return play_test::play_on(run);
        auto& menu = static_cast<TMenuForm&>(*run.form);
        if (!options.axis_computer()) ui::test::click(menu.AxisBtn);
        if (options.allied_computer()) ui::test::click(menu.AlliedBtn);
        ui::test::click(menu.GameBtn);
    });
    ui::test::click(Form1->MenuBtn);
    process_pending();
    ASSERT_TRUE(options.axis_computer());
    ASSERT_FALSE(options.allied_computer());

    ui::test::set_modal_handler(play_on_placing);
    for (int i = 0;
         !(game_data.side() == ALLIED && game_data.year() == 1 && game_data.date() == 0 && game_data.impulse() >= 2);
         ++i) {
        ASSERT_LT(i, 60) << "Jan/Feb 1940 did not come";
        if (game_data.side() == ALLIED)
            found += compare_with_a_fresh_program(impulse_name() + std::to_string(game_data.impulse()));
        ui::test::click(Form1->EndBtn);
        process_pending();
    }
    found += compare_with_a_fresh_program(impulse_name() + std::to_string(game_data.impulse()));
    EXPECT_EQ(found, "");
    EXPECT_GT(compared_, 4);
}

// "New" lit by a click next to London, then "Impulse" without a placement:
// the next impulse offers what its save offers in a fresh program.
TEST_F(FreshProcess, AnImpulseEndedWithNewLitOffersTheNextImpulseAsAFreshProgramDoes) {
    ui::test::set_screen_size(1920, 1200);
    map_window().hide();
    Form1->show_form();
    ui::test::set_modal_handler(play_on_placing);
    ASSERT_TRUE(load_saved_game(copy_of("new-off-janfeb1940-allied.vhx")));
    process_pending();
    TMapForm& map = map_window();
    int px = 0, py = 0;
    map.hex_to_pixel(9, 14, px, py, false, false);
    map.MapImageMouseDown(ui::MouseButton::Left, px + TMapForm::hex_step / 2, py + TMapForm::hex_step / 2);
    ASSERT_TRUE(Form1->NewBtn.enabled());
    ui::test::click(Form1->EndBtn);
    process_pending();
    EXPECT_EQ(compare_with_a_fresh_program(impulse_name() + std::to_string(game_data.impulse())), "");
}

// Both sides played by hand from "New (Poland)" for two turns: at every
// impulse the side buys, researches, presses, buys bombers, moves a ship and
// places new units; each impulse is compared with a fresh program.
TEST_F(FreshProcess, AGamePlayedByHandOnBothSidesOffersAtEveryImpulseWhatItsSaveOffersInAFreshProgram) {
    start(1920, 1200);
    options.set_axis_computer(false);
    options.set_allied_computer(false);
    options.set_russia_computer(false);
    ui::test::set_modal_handler(play_on_placing);
    std::string found;
    for (int i = 0; i < 10; ++i) {
        play_by_hand(game_data.side());
        found += compare_with_a_fresh_program(impulse_name() + std::to_string(game_data.impulse()));
        ui::test::click(Form1->EndBtn);
        process_pending();
    }
    EXPECT_EQ(found, "");
}

// The computer plays both sides; each impulse is compared with a fresh
// program, with the sides handed to the players for the comparison.
class FreshProcessComputerGame : public FreshProcess, public ::testing::WithParamInterface<unsigned> {};

TEST_P(FreshProcessComputerGame, OffersAtEveryImpulseWhatItsSaveOffersInAFreshProgram) {
    start(1920, 1200);
    dice::seed(GetParam());
    ui::test::set_modal_handler(play_on_placing);
    std::string found;
    for (int i = 0; i < 8; ++i) {
        options.set_axis_computer(true);
        options.set_allied_computer(true);
        options.set_russia_computer(true);
        ASSERT_FALSE(end_one_impulse()) << "the game ended";
        options.set_axis_computer(false);
        options.set_allied_computer(false);
        options.set_russia_computer(false);
        found += compare_with_a_fresh_program(impulse_name() + std::to_string(game_data.impulse()));
    }
    EXPECT_EQ(found, "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, FreshProcessComputerGame, ::testing::Values(2u, 6u, 9u));

}  // namespace
