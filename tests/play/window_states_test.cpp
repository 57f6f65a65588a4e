// The windows' logic walked as the rules give it, on a small map: each
// button a window enables or disables, each choice of a dialog and the effect
// of each click, with a case on each side of every condition (the side to
// move, a nation played by the computer, at war or at peace, room or none, a
// zone passable or not, a reopening, a save and a load). The map clicks and
// the main window's landing commands; the orders' transport dialogs; the
// balance dialog; the information panel's research buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "play/Ginfo.h"
#include "play/InsUnit.h"
#include "play/UnitOpts.h"
#include "tests/play/window_states_fixture.h"

namespace {

using namespace window_states;
using map_test::add_unit;

// ---------------------------------------------------------------------------
// Map clicks.

struct move_case {
    const char* who;
    int nation;
    int side;                               // the side to move
    bool axis_box, allied_box, russia_box;  // the computer-player switches
    bool moves;
};

// A left click sends the selected unit toward the hex only when it is on the
// side to move and its nation is not played by the computer; otherwise the
// selection ends and nothing moves.
TEST_F(WindowStates, ALeftClickMovesTheSelectedUnitOnlyForThePlayer) {
    model_test::add_nation(FINLAND, AXIS);
    // clang-format off
    const move_case cases[] = {
        {"a German corps, the Axis played by the player",       GERMANY, AXIS,   false, false, false, true},
        {"a German corps, the Axis played by the computer",     GERMANY, AXIS,   true,  false, false, false},
        {"a Polish corps while the Axis moves",                 POLAND,  AXIS,   false, false, false, false},
        {"a British corps, the Allies but Russia computer's",   BRITAIN, ALLIED, false, true,  false, false},
        {"a Russian corps, the Allies but Russia computer's",   RUSSIA,  ALLIED, false, true,  false, true},
        {"a Russian corps, Russia computer's",                  RUSSIA,  ALLIED, false, false, true,  false},
        {"a British corps, only Russia computer's",             BRITAIN, ALLIED, false, false, true,  true},
    };
    // clang-format on
    for (const move_case& c : cases) {
        SCOPED_TRACE(c.who);
        units.clear();
        game_data.set_side(c.side);
        // The unit stands on a hex of its own side with a free neighbour.
        map_test::plain_map(1, c.side == AXIS ? GERMANY : c.nation);
        unit& u = add_unit(1, CORPS, c.nation, 10, 10);
        options.set_axis_computer(c.axis_box);
        options.set_allied_computer(c.allied_box);
        options.set_russia_computer(c.russia_box);
        map.set_selected_unit(&u);
        left_click(11, 10);
        EXPECT_EQ(u.x() == 11 && u.y() == 10, c.moves);
        if (!c.moves) {
            EXPECT_EQ(u.x(), 10);
            EXPECT_EQ(map.selected_unit(), nullptr);
        }
        if (map.selected_unit()) cancel_selection(*map.selected_unit());
    }
}

// A left click with no unit selected describes the hex; every left click
// sets the attack buttons back and asks Evac and Amph again for its hex.
TEST_F(WindowStates, ALeftClickDescribesTheHexAndAsksTheButtonsAgain) {
    GinfoForm->UnitInfoListBox.clear();
    left_click(12, 12);
    EXPECT_GT(GinfoForm->UnitInfoListBox.count(), 0);
    // The attack buttons of an enemy counter go back to idle.
    add_unit(2, CORPS, POLAND, 14, 14);
    attack_rules& rules = rules_of_attack();
    rules.best_strike_value = [](const unit&) { return 6; };
    rules.count_bombard_ships = [](const unit&) { return 2; };
    w.set_attack_buttons(14, 14);
    ASSERT_TRUE(w.StrikeBtn.enabled());
    ASSERT_TRUE(w.BombardBtn.visible());
    left_click(12, 12);
    EXPECT_FALSE(w.StrikeBtn.enabled());
    EXPECT_EQ(w.StrikeBtn.caption(), "Strike");
    EXPECT_FALSE(w.BombardBtn.visible());
    // An evacuated German corps in the North Sea: Evac on at a free German
    // coast hex clicked, off again at an inland one.
    unit& evacuee = add_unit(3, CORPS, GERMANY, NORTH_SEA, 0);
    evacuee.set_status(EVAC);
    left_click(coast_column, 12);
    EXPECT_TRUE(w.EvacBtn.enabled());
    left_click(12, 12);
    EXPECT_FALSE(w.EvacBtn.enabled());
    left_click(coast_column, 12);
    EXPECT_TRUE(w.EvacBtn.enabled());
    right_click(12, 12);  // describes the hex, asks nothing
    EXPECT_TRUE(w.EvacBtn.enabled());
    // Amph: a loaded transport bound for the North Sea and a corps aboard it,
    // the coast hex held by Poland.
    unit& t = add_unit(4, TRANSPORT, GERMANY, NORTH_SEA, 0, 40);
    t.set_order_zone(NORTH_SEA);
    unit& aboard = add_unit(5, CORPS, GERMANY, 0, 0, 30);
    aboard.set_status(SEA_TRANS);
    aboard.set_order(t.id());
    hex_grid.set_controller(coast_column, 20, POLAND);
    left_click(coast_column, 20);
    EXPECT_TRUE(w.AmphibBtn.enabled());
    left_click(12, 12);
    EXPECT_FALSE(w.AmphibBtn.enabled());
}

// A right click describes the hex and ends a selection; with none it offers
// war on the hex's controller only when that nation is not on the side to
// move, its attitude is not full and it is a nation at all.
TEST_F(WindowStates, ARightClickOffersWarOnlyOnANationThatMayBeDeclaredOn) {
    struct war_case {
        const char* hex;
        int controller, attitude;
        bool offered;
    };
    // clang-format off
    const war_case cases[] = {
        {"a neutral nation",                      NORWAY,   0,    true},
        {"a neutral nation of attitude 99",       NORWAY,   99,   true},
        {"a neutral nation of attitude 100",      NORWAY,   100,  false},
        {"a neutral nation of attitude -100",     NORWAY,   -100, false},
        {"an enemy at war",                       POLAND,   0,    true},
        {"an ally",                               ITALY,    0,    false},
        {"a contested hex",                       NO_NATION, 0,   false},
    };
    // clang-format on
    for (const war_case& c : cases) {
        SCOPED_TRACE(c.hex);
        if (c.controller != NO_NATION) nations.find_by_id(c.controller)->attitude = c.attitude;
        hex_grid.set_controller(15, 15, c.controller);
        GinfoForm->UnitInfoListBox.clear();
        ui::test::clear_modal_log();
        ui::test::push_answer([](ui::test::ModalRun& run) { run.item = 0; });  // "Exit"
        right_click(15, 15);
        ui::test::clear_answers();
        EXPECT_GT(GinfoForm->UnitInfoListBox.count(), 0);
        EXPECT_EQ(popups_shown(), c.offered ? 1 : 0);
    }
    // A selection ends at the right click, which then offers nothing.
    hex_grid.set_controller(15, 15, NORWAY);
    nations.find_by_id(NORWAY)->attitude = 0;
    unit& u = add_unit(1, CORPS, GERMANY, 10, 10);
    map.set_selected_unit(&u);
    ui::test::clear_modal_log();
    right_click(15, 15);
    EXPECT_EQ(map.selected_unit(), nullptr);
    EXPECT_EQ(popups_shown(), 0);
    // Offered twice, the menu holds "Exit" and one declaration; the
    // declaration takes the nation to the side opposed to the side to move.
    // The messages of the declaration are closed.
    ui::test::set_modal_handler([](ui::test::ModalRun&) {});
    for (int round = 0; round < 2; ++round) {
        ui::test::push_answer([round](ui::test::ModalRun& run) {
            ASSERT_EQ(run.menu->count(), 2);
            EXPECT_EQ(run.menu->item(0)->caption(), "Exit");
            EXPECT_EQ(run.menu->item(1)->caption(), "Declare WAR on N11?");
            run.item = round == 0 ? 0 : 1;
        });
        right_click(15, 15);
        ui::test::clear_answers();
    }
    EXPECT_TRUE(nations.is_on_side(NORWAY, ALLIED));
}

// "Overrun!" moves only a selected unit of a nation the player plays, and
// only from its own item.
TEST_F(WindowStates, OverrunMovesOnlyThePlayersSelectedUnit) {
    struct overrun_case {
        const char* what;
        int tag;
        bool selected, computer;
        bool moves;
    };
    // clang-format off
    const overrun_case cases[] = {
        {"Overrun! for the player's unit", 1, true,  false, true},
        {"Exit",                            0, true,  false, false},
        {"no unit selected",                1, false, false, false},
        {"a computer-played unit",          1, true,  true,  false},
    };
    // clang-format on
    for (const overrun_case& c : cases) {
        SCOPED_TRACE(c.what);
        units.clear();
        unit& u = add_unit(1, CORPS, GERMANY, 10, 10);
        options.set_axis_computer(c.computer);
        map.set_selected_unit(c.selected ? &u : nullptr);
        map.set_clicked_hex(11, 10);
        ui::MenuItem& item = c.tag == 1 ? *map.Overrun1 : *map.Exit1;
        map.Overrun1Click(item);
        EXPECT_EQ(u.x() == 11, c.moves);
        map.set_selected_unit(nullptr);
    }
}

// In the orders' move modes, each left click asks MOVE again for its hex:
// an operational move to a free friendly hex within ten steps, a rebase to
// one within four; the unit itself does not walk there.
TEST_F(WindowStates, EachClickAsksTheOrdersMoveButtonsForItsHex) {
    german_base();
    TUnitOptionsForm& orders = unit_options();
    struct mode_case {
        const char* what;
        int type;
        void (TUnitOptionsForm::*start)();
        ui::BitButton TUnitOptionsForm::*move;
        hex_pos near, far;  // a hex it may move to, one a step too far
    };
    // clang-format off
    const mode_case cases[] = {
        {"OPERAT, a corps",  CORPS, &TUnitOptionsForm::OperatBtnClick, &TUnitOptionsForm::OperationalMoveBtn, {16, 10}, {9, 21}},
        {"REBASE, a plane",  PLANE, &TUnitOptionsForm::RebaseBtnClick, &TUnitOptionsForm::MovePlaneBtn,       {13, 10}, {14, 10}},
    };
    // clang-format on
    for (const mode_case& c : cases) {
        SCOPED_TRACE(c.what);
        units.clear();
        unit& u = add_unit(1, c.type, GERMANY, 9, 10);
        map.set_selected_unit(&u);
        orders.setup_for_selected_unit();
        (orders.*c.start)();
        ui::BitButton& move = orders.*c.move;
        ASSERT_TRUE(move.visible());
        for (auto [at, enabled] :
             {std::pair{c.near, true}, {c.far, false}, {hex_pos{sea_column, 10}, false}, {c.near, true}}) {
            left_click(at.x, at.y);
            EXPECT_EQ(move.enabled(), enabled) << "hex " << at.x << "," << at.y;
        }
        EXPECT_EQ(u.x(), 9);
        add_unit(2, CORPS, GERMANY, c.near.x, c.near.y);  // the hex taken
        left_click(c.near.x, c.near.y);
        EXPECT_FALSE(move.enabled());
        orders.reset_move_buttons();
        map.set_selected_unit(nullptr);
    }
    orders.forget_unit();
}

// ---------------------------------------------------------------------------
// The main window's landing commands.

struct evac_case {
    const char* what;
    std::function<void()> change;
    bool enabled;
};

// "Evac" for the clicked hex: the side has an evacuated unit, the hex is a
// free coast hex of a nation at war on the side with nobody on it, and an
// evacuated unit of the side lies in the sea zone next to it.
TEST_F(WindowStates, EvacIsOfferedOnlyWhereAnEvacuatedUnitCanLand) {
    // clang-format off
    const evac_case cases[] = {
        {"a German coast hex beside the evacuee's zone",  nullptr, true},
        {"no unit evacuated",                 [] { units.find_by_id(3)->set_status(ON_MAP); }, false},
        {"the evacuee is Polish",             [] { units.find_by_id(3)->set_nation(POLAND); }, false},
        {"the evacuee lies in another zone",  [] { units.find_by_id(3)->set_sea_zone(BALTIC_SEA); }, false},
        {"an inland hex",                     [] { hex_grid.set_terrain(sea_column, 12, 1); hex_grid.set_terrain(sea_column, 11, 1); hex_grid.set_terrain(sea_column, 13, 1); }, false},
        {"a unit on the hex",                 [] { add_unit(6, PLANE, GERMANY, coast_column, 12); }, false},
        {"an Italian hex (at war, on the side)", [] { hex_grid.set_controller(coast_column, 12, ITALY); }, true},
        {"a Polish hex",                      [] { hex_grid.set_controller(coast_column, 12, POLAND); }, false},
        {"a hex of a neutral friend of the Axis", [] {
             model_test::add_nation(SPAIN, AXIS_FRIENDLY);
             hex_grid.set_controller(coast_column, 12, SPAIN);
         }, false},
    };
    // clang-format on
    for (const evac_case& c : cases) {
        SCOPED_TRACE(c.what);
        units.clear();
        for (int y = 11; y <= 13; ++y) hex_grid.set_terrain(sea_column, y, TERRAIN_SEA);
        hex_grid.set_controller(coast_column, 12, GERMANY);
        unit& evacuee = add_unit(3, CORPS, GERMANY, NORTH_SEA, 0);
        evacuee.set_status(EVAC);
        if (c.change) c.change();
        w.update_evac_button(coast_column, 12);
        EXPECT_EQ(w.EvacBtn.enabled(), c.enabled);
    }
}

// "Evac" lands the unit picked with no APs, morale 20 and one point, then
// goes off; a second press in the same zone and impulse does nothing.
TEST_F(WindowStates, EvacLandsOneUnitAZoneAnImpulse) {
    for (int id : {3, 4}) {
        unit& e = add_unit(id, CORPS, GERMANY, NORTH_SEA, 0, 60);
        e.set_status(EVAC);
    }
    std::vector<std::string> listed;
    auto take_first = [&listed](ui::test::ModalRun& run) {
        ASSERT_EQ(run.form_name, "UnitInsertForm");
        auto& form = static_cast<TUnitInsertForm&>(*run.form);
        for (const unit* u : form.list().listed()) listed.push_back(u->name());
        form.UnitBox.click_item(0);
        ui::test::click(form.InsertBtn);
    };
    map.set_clicked_hex(coast_column, 12);
    w.update_evac_button(coast_column, 12);
    ASSERT_TRUE(w.EvacBtn.enabled());
    ui::test::push_answer(take_first);
    ui::test::click(w.EvacBtn);
    EXPECT_EQ(listed.size(), 2u);
    const unit* landed = units.find_at_hex(coast_column, 12);
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->status(), ON_MAP);
    EXPECT_EQ(landed->aps(), 0);
    EXPECT_EQ(landed->morale(), 20);
    EXPECT_EQ(landed->strength_tenths(), 10);
    EXPECT_FALSE(w.EvacBtn.enabled());
    // The other one may not land in this zone again this impulse.
    map.set_clicked_hex(coast_column, 14);
    w.update_evac_button(coast_column, 14);
    ASSERT_TRUE(w.EvacBtn.enabled());
    ui::test::clear_modal_log();
    ui::test::click(w.EvacBtn);
    EXPECT_TRUE(ui::test::modal_log().empty());
    EXPECT_EQ(units.find_at_hex(coast_column, 14), nullptr);
    EXPECT_EQ(units.count_side_status(AXIS, EVAC), 1);
    // The next impulse opens the zone again (the end of an impulse clears it).
    game_data.set_evacuation_flag(AXIS, NORTH_SEA, false);
    listed.clear();
    ui::test::push_answer(take_first);
    ui::test::click(w.EvacBtn);
    EXPECT_EQ(listed.size(), 1u);
    EXPECT_NE(units.find_at_hex(coast_column, 14), nullptr);
}

// The units "Evac" offers: the side's evacuated units in the zone beside the
// hex, none of another zone nor of the other side.
TEST_F(WindowStates, EvacOffersTheSidesEvacueesOfTheZoneBesideTheHex) {
    struct evacuee {
        int id, nation, zone;
        bool listed;
    };
    const evacuee evacuees[] = {{3, GERMANY, NORTH_SEA, true},
                                {4, ITALY, NORTH_SEA, true},
                                {5, GERMANY, BALTIC_SEA, false},
                                {6, POLAND, NORTH_SEA, false}};
    for (const evacuee& e : evacuees) {
        unit& u = add_unit(e.id, CORPS, e.nation, e.zone, 0, 60);
        u.set_status(EVAC);
    }
    std::vector<int> listed;
    ui::test::push_answer([&listed](ui::test::ModalRun& run) {
        ASSERT_EQ(run.form_name, "UnitInsertForm");
        for (const unit* u : static_cast<TUnitInsertForm&>(*run.form).list().listed()) listed.push_back(u->id());
    });
    map.set_clicked_hex(coast_column, 12);
    w.update_evac_button(coast_column, 12);
    ASSERT_TRUE(w.EvacBtn.enabled());
    ui::test::click(w.EvacBtn);
    std::vector<int> expected;
    for (const evacuee& e : evacuees)
        if (e.listed) expected.push_back(e.id);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);
}

// "Amph" for the clicked hex: impulse 1 or 2, a unit of the side at sea, a
// landing hex, a unit that may land there, and a loaded transport bound for
// its zone, or a harbour at sea and a transport that has already unloaded
// there.
TEST_F(WindowStates, AmphIsOfferedOnlyForALandingThatCanBeMade) {
    struct amph_case {
        const char* what;
        std::function<void()> change;
        bool enabled;
    };
    // clang-format off
    const amph_case cases[] = {
        {"a corps aboard a transport bound for the zone",      nullptr, true},
        {"impulse 2",                         [] { game_data.set_impulse(2); }, true},
        {"impulse 3",                         [] { game_data.set_impulse(3); }, false},
        {"nobody at sea",                     [] { units.find_by_id(5)->set_status(IN_RESERVE); }, false},
        {"a hex of the side's own unit",      [] { add_unit(7, CORPS, GERMANY, coast_column, 20); }, false},
        {"a neutral hex",                     [] { hex_grid.set_controller(coast_column, 20, NORWAY); }, false},
        {"an inland hex",                     [] { for (int y = 19; y <= 21; ++y) hex_grid.set_terrain(sea_column, y, 1); }, false},
        {"the transport bound elsewhere",     [] { units.find_by_id(4)->set_order_zone(BALTIC_SEA); }, false},
        {"bound elsewhere, a harbour at sea and a transport unloaded in the zone", [] {
             units.find_by_id(4)->set_order_zone(BALTIC_SEA);
             unit& h = add_unit(8, HARBOR, GERMANY, 0, 0);
             h.set_status(SEA_TRANS);
             unit& used = add_unit(9, TRANSPORT, GERMANY, NORTH_SEA, 0, 40);
             used.set_status(ON_MAP);
             used.set_sea_zone(NORTH_SEA);
             used.set_used(true);
         }, true},
        {"a harbour at sea and no transport unloaded there", [] {
             units.find_by_id(4)->set_order_zone(BALTIC_SEA);
             unit& h = add_unit(8, HARBOR, GERMANY, 0, 0);
             h.set_status(SEA_TRANS);
         }, false},
    };
    // clang-format on
    for (const amph_case& c : cases) {
        SCOPED_TRACE(c.what);
        units.clear();
        game_data.set_impulse(1);
        for (int y = 19; y <= 21; ++y) hex_grid.set_terrain(sea_column, y, TERRAIN_SEA);
        hex_grid.set_controller(coast_column, 20, POLAND);
        unit& t = add_unit(4, TRANSPORT, GERMANY, 0, 0, 40);
        t.set_sea_zone(NORTH_SEA);
        t.set_order_zone(NORTH_SEA);
        unit& aboard = add_unit(5, CORPS, GERMANY, 0, 0, 30);
        aboard.set_status(SEA_TRANS);
        aboard.set_order(t.id());
        if (c.change) c.change();
        w.update_amphib_button(coast_column, 20);
        EXPECT_EQ(w.AmphibBtn.enabled(), c.enabled);
    }
}

// "Amph" goes off once it was pressed, whether the landing was made or not.
TEST_F(WindowStates, AmphIsOffAfterItsLanding) {
    for (int y = 19; y <= 21; ++y) hex_grid.set_terrain(sea_column, y, TERRAIN_SEA);
    hex_grid.set_controller(coast_column, 20, POLAND);
    unit& t = add_unit(4, TRANSPORT, GERMANY, NORTH_SEA, 0, 40);
    t.set_order_zone(NORTH_SEA);
    unit& aboard = add_unit(5, CORPS, GERMANY, 0, 0, 30);
    aboard.set_status(SEA_TRANS);
    aboard.set_order(t.id());
    map.set_clicked_hex(coast_column, 20);
    w.update_amphib_button(coast_column, 20);
    ASSERT_TRUE(w.AmphibBtn.enabled());
    // Every dialog of the landing is closed without a choice.
    ui::test::set_modal_handler([](ui::test::ModalRun&) {});
    ui::test::click(w.AmphibBtn);
    EXPECT_FALSE(w.AmphibBtn.enabled());
    EXPECT_EQ(aboard.status(), SEA_TRANS);
}

}  // namespace
