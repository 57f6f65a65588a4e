// "New (Poland)" in a program that has played a game: the new game offers
// the player the same attacks as a fresh start, whatever the game before it
// left behind (assaults, strikes, the computer's impulses, the views of the
// main window).
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/unit_list.h"
#include "play/MainForm.h"
#include "play/UnitOpts.h"
#include "play/counters.h"
#include "play/results.h"
#include "tests/play/answers.h"
#include "tests/play/poland_fixture.h"

namespace {

using map_test::NewPoland;

// The Polish units on the map next to a German land unit.
std::vector<unit*> polish_defenders() {
    std::vector<unit*> out;
    for (unit& d : units) {
        if (!d.is_on_map() || !d.is_land() || d.nation() != POLAND) continue;
        for (const unit& a : units)
            if (a.is_on_map() && a.is_land() && a.nation() == GERMANY &&
                hex_grid.walkpath_distance(d.x(), d.y(), a.x(), a.y(), 1, false) == 1) {
                out.push_back(&d);
                break;
            }
    }
    return out;
}

// For each of them by id: whether a click on its counter offers "Assault"
// and "Strike".
std::map<int, std::pair<bool, bool>> attacks_offered() {
    std::map<int, std::pair<bool, bool>> out;
    for (unit* d : polish_defenders()) {
        counter_click(*d);
        out[d->id()] = {Form1->AssaultBtn.enabled(), Form1->StrikeBtn.enabled()};
        cancel_selection(*d);
    }
    return out;
}

// The orders the unit-orders window offers a click on the unit's counter,
// the selection ended again.
std::string orders_offered(unit& u) {
    counter_click(u);
    std::string shown = UnitOptionsForm->visible() ? "" : "(closed) ";
    TUnitOptionsForm& o = *UnitOptionsForm;
    for (ui::BitButton* b : {&o.OperatBtn, &o.OperationalMoveBtn, &o.ReserveBtn, &o.AmphibBtn, &o.RebaseBtn,
                             &o.MovePlaneBtn, &o.PrepBtn, &o.GuardBtn, &o.EvacBtn, &o.FortifyBtn})
        if (b->visible() && b->enabled()) shown += b->caption() + "; ";
    cancel_selection(u);
    return shown;
}

// The first German land unit that can make an operational move.
unit* german_mover() {
    for (unit& u : units)
        if (u.is_on_map() && u.is_land() && u.nation() == GERMANY && u.can_operational_move(game_data.side()))
            return &u;
    return nullptr;
}

// The results window is closed, each attacker confirmed, every other window
// played on.
void play_on(ui::test::ModalRun& run) {
    if (run.form_name == "ResultsForm") {
        ResultsForm->CloseBtn.click();
        return;
    }
    if (run.form_name == "AssSelectForm") {
        run.result = ui::ModalResult::Yes;
        return;
    }
    play_test::play_on(run);
}

TEST_F(NewPoland, OffersTheAttacksOfAFreshStartAfterAPlayedGame) {
    start(1920, 1200);
    ASSERT_EQ(game_data.side(), general_data::axis_side);
    const std::map<int, std::pair<bool, bool>> fresh = attacks_offered();
    ASSERT_FALSE(fresh.empty());
    int assaults = 0, strikes = 0;
    for (const auto& [id, offered] : fresh) {
        assaults += offered.first ? 1 : 0;
        strikes += offered.second ? 1 : 0;
    }
    ASSERT_GT(assaults, 0);
    ASSERT_GT(strikes, 0);
    ASSERT_NE(german_mover(), nullptr);
    const std::string fresh_orders = orders_offered(*german_mover());

    // The player's Axis strikes and assaults what it can in two impulses,
    // the computer's Allies move in between, and the views are left on.
    ui::test::set_modal_handler(play_on);
    for (int impulse = 0; impulse < 2; ++impulse) {
        ASSERT_EQ(game_data.side(), general_data::axis_side);
        for (unit* d : polish_defenders()) {
            counter_click(*d);
            if (Form1->StrikeBtn.enabled()) ui::test::click(Form1->StrikeBtn);
            if (!d->is_on_map()) continue;
            counter_click(*d);
            if (Form1->AssaultBtn.enabled()) ui::test::click(Form1->AssaultBtn);
        }
        ui::test::click(Form1->EndBtn);
    }
    ui::test::click(Form1->ControlBtn);
    ui::test::click(Form1->ClearBtn);
    ui::test::clear_modal_handler();
    // The game is left with a unit's operational move waiting for its hex,
    // the unit-orders window open.
    unit* mover = german_mover();
    ASSERT_NE(mover, nullptr);
    counter_click(*mover);
    ui::test::click(UnitOptionsForm->OperatBtn);
    ASSERT_TRUE(UnitOptionsForm->operational_move_pending());

    ASSERT_TRUE(Form1->New1->click());
    process_pending();
    // The closed game's unit is gone with its window and its waiting move.
    EXPECT_FALSE(UnitOptionsForm->visible());
    EXPECT_EQ(UnitOptionsForm->orders().selected(), nullptr);
    EXPECT_EQ(orders_offered(*german_mover()), fresh_orders);
    EXPECT_EQ(attacks_offered(), fresh);
}

}  // namespace
