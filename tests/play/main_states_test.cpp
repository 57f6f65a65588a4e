// The main window's attack, view and game commands walked on both sides of
// their conditions on the small map: "Assault" for a target not yet
// attacked, for a player's side; "Strike" and "Bombard" with their values;
// "Clear Units" for every counter; the commands of a closed and a started
// game; the strips after the navy; "OOPS" forced off and off after its
// take-back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "play/Ginfo.h"
#include "play/MainForm.h"
#include "tests/play/window_states_fixture.h"
#include "warfare/combat.h"

namespace {

using namespace window_states;
using map_test::add_unit;

// A Polish corps at (14, 14) selected as the target, a German corps beside
// it at (13, 14); some unit of the side can assault it, a plane strikes it at 6 and two ships
// bombard it unless a case says otherwise.
class AttackButtons : public WindowStates {
protected:
    void SetUp() override {
        WindowStates::SetUp();
        attack_rules& rules = rules_of_attack();
        rules.can_assault = [this](const unit*) { return assault_possible; };
        rules.best_strike_value = [this](const unit&) { return strike; };
        rules.count_bombard_ships = [this](const unit&) { return bombard; };
    }

public:
    bool assault_possible = true;
    int strike = 6, bombard = 2;
};

struct attack_case {
    const char* what;
    std::function<void(unit& target, AttackButtons& t)> change;
    bool assault, strike, bombard;
};

// "Assault" for a target the side may attack that no one has attacked this
// impulse, when some unit can assault it and the side is not the
// computer's; "Strike" and "Bombard" for any target the side may attack
// (attacked already or not) with a value above 0.
TEST_F(AttackButtons, AssaultIsForATargetNotYetAttackedAndStrikeAndBombardForAnyWithAValue) {
    // clang-format off
    const attack_case cases[] = {
        {"a Polish corps",                     nullptr, true, true, true},
        {"attacked already this impulse",      [](unit& u, AttackButtons&) { u.set_used(true); }, false, true, true},
        {"no unit can assault it",             [](unit&, AttackButtons& t) { t.assault_possible = false; }, false, true, true},
        {"the Axis the computer's",            [](unit&, AttackButtons&) { options.set_axis_computer(true); }, false, true, true},
        {"the Allies the computer's",          [](unit&, AttackButtons&) { options.set_allied_computer(true); }, true, true, true},
        {"no plane can strike it",             [](unit&, AttackButtons& t) { t.strike = 0; }, true, false, true},
        {"no ship can bombard it",             [](unit&, AttackButtons& t) { t.bombard = 0; }, true, true, false},
        {"a German corps",                     [](unit& u, AttackButtons&) { u.set_nation(GERMANY); }, false, false, false},
        {"a neutral Norwegian corps",          [](unit& u, AttackButtons&) { u.set_nation(NORWAY); }, false, false, false},
        {"a Polish ship",                      [](unit& u, AttackButtons&) { u.set_type(CARRIER); }, false, false, false},
        {"a Polish corps in the reserve",      [](unit& u, AttackButtons&) { u.set_status(IN_RESERVE); }, false, false, false},
    };
    // clang-format on
    for (const attack_case& c : cases) {
        SCOPED_TRACE(c.what);
        units.clear();
        options.set_axis_computer(false);
        options.set_allied_computer(false);
        assault_possible = true;
        strike = 6;
        bombard = 2;
        unit& target = add_unit(2, CORPS, POLAND, 14, 14);
        add_unit(1, CORPS, GERMANY, 13, 14);
        map.set_selected_unit(&target);
        if (c.change) c.change(target, *this);
        w.AssaultBtn.set_enabled(false);
        w.reset_attack_buttons();
        w.set_attack_buttons(14, 14);
        EXPECT_EQ(w.AssaultBtn.enabled(), c.assault);
        EXPECT_EQ(w.StrikeBtn.enabled(), c.strike);
        EXPECT_EQ(w.BombardBtn.enabled(), c.bombard);
        EXPECT_EQ(w.BombardBtn.visible(), c.bombard);
        EXPECT_EQ(w.StrikeBtn.caption(), c.strike && c.bombard ? "S(6)" : c.strike ? "Strike(6)" : "Strike");
        if (c.bombard) {
            EXPECT_EQ(w.BombardBtn.caption(), c.strike ? "B(2)" : "Bombard(2)");
        }
        map.set_selected_unit(nullptr);
    }
    // No unit on the hex: every button off.
    units.clear();
    w.set_attack_buttons(14, 14);
    EXPECT_FALSE(w.AssaultBtn.enabled());
}

// After a strike or a bombardment "Assault" is off and the attack buttons
// are back at rest.
TEST_F(AttackButtons, AStrikeOrABombardmentLeavesNoAssault) {
    ui::test::set_modal_handler([](ui::test::ModalRun&) {});
    TForm1& main = w;
    const std::function<void()> commands[] = {[&main] { main.StrikeBtnClick(); }, [&main] { main.BombardBtnClick(); }};
    for (const std::function<void()>& command : commands) {
        units.clear();
        unit& target = add_unit(2, CORPS, POLAND, 14, 14);
        map.set_selected_unit(&target);
        w.set_attack_buttons(14, 14);
        ASSERT_TRUE(w.AssaultBtn.enabled());
        command();
        EXPECT_FALSE(w.AssaultBtn.enabled());
        EXPECT_FALSE(w.StrikeBtn.enabled());
        EXPECT_FALSE(w.BombardBtn.visible());
        map.set_selected_unit(nullptr);
    }
}

// "Clear Units" hides every counter, of both sides, and "Show" brings them
// all back.
TEST_F(WindowStates, ClearUnitsHidesEveryCounterAndShowBringsThemBack) {
    unit& german = add_unit(1, CORPS, GERMANY, 10, 10);
    unit& polish = add_unit(2, CORPS, POLAND, 14, 14);
    unit& norwegian = add_unit(3, CORPS, NORWAY, 16, 16);
    w.enable_commands();
    for (int side : {AXIS, ALLIED}) {
        game_data.set_side(side);
        ASSERT_EQ(w.ClearBtn.caption(), "Clear Units");
        ui::test::click(w.ClearBtn);
        EXPECT_EQ(w.ClearBtn.caption(), "Show");
        for (const unit* u : {&german, &polish, &norwegian}) EXPECT_FALSE(u->counter().shown) << u->name();
        ui::test::click(w.ClearBtn);
        EXPECT_EQ(w.ClearBtn.caption(), "Clear Units");
        for (const unit* u : {&german, &polish, &norwegian}) EXPECT_TRUE(u->counter().shown) << u->name();
    }
}

// A closed game leaves every game command off, the landing ones among
// them; a started one turns on its commands, the navy among them, and
// leaves the ones that follow the selection off.
TEST_F(WindowStates, AClosedGameTurnsTheCommandsOffAndAStartedOneOn) {
    ui::Button TForm1::*const game_commands[] = {&TForm1::EndBtn,      &TForm1::NavyBtn, &TForm1::ProductBtn,
                                                 &TForm1::StratMapBtn, &TForm1::InfoBtn, &TForm1::ClearBtn};
    ui::Button TForm1::*const selection_commands[] = {&TForm1::AssaultBtn, &TForm1::StrikeBtn, &TForm1::BombardBtn,
                                                      &TForm1::AmphibBtn,  &TForm1::EvacBtn,   &TForm1::OOPSBtn};
    for (int round = 0; round < 2; ++round) {
        for (auto b : game_commands) (w.*b).set_enabled(true);
        for (auto b : selection_commands) (w.*b).set_enabled(true);
        w.disable_commands();
        for (auto b : game_commands) EXPECT_FALSE((w.*b).enabled()) << (w.*b).name();
        for (auto b : selection_commands) EXPECT_FALSE((w.*b).enabled()) << (w.*b).name();
        EXPECT_FALSE(w.Save1->enabled());
        w.enable_commands();
        for (auto b : game_commands) EXPECT_TRUE((w.*b).enabled()) << (w.*b).name();
        for (auto b : selection_commands) EXPECT_FALSE((w.*b).enabled()) << (w.*b).name();
        EXPECT_TRUE(w.Save1->enabled());
    }
}

// After the navy window the panel's strips are drawn again in impulses 1
// and 2, when ships may carry units; not after the second.
TEST_F(WindowStates, TheStripsAreDrawnAfterTheNavyInTheFirstTwoImpulses) {
    ui::test::set_modal_handler([](ui::test::ModalRun&) {});
    TGinfoForm& panel = info_panel_window();
    panel.show_form();
    for (int impulse : {1, 2, 3}) {
        SCOPED_TRACE("impulse " + std::to_string(impulse));
        game_data.set_impulse(impulse);
        units.clear();
        panel.refresh_unit_strips();
        ui::process_messages();
        const std::string before = panel.SeaUnitPBox.hint();
        unit& u = add_unit(7, CORPS, GERMANY, 0, 0);
        u.set_status(SEA_TRANS);
        w.NavyBtnClick();
        ui::process_messages();
        EXPECT_EQ(panel.SeaUnitPBox.hint().find(u.name()) != std::string::npos, impulse <= 2)
            << panel.SeaUnitPBox.hint() << " (before: " << before << ")";
    }
    panel.hide();
}

// "OOPS" follows its flag unless forced off, and goes off at its take-back.
TEST_F(WindowStates, OopsFollowsItsFlagAndGoesOffAtItsTakeBack) {
    struct oops_case {
        bool enable, force_off, enabled;
    };
    const oops_case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    // The window's own command, whichever test ran before.
    w.OOPSBtn.on_click = [form = &w] { form->OOPSBtnClick(); };
    for (const oops_case& c : cases) {
        w.set_oops_enabled(c.enable, c.force_off);
        EXPECT_EQ(w.OOPSBtn.enabled(), c.enabled) << c.enable << c.force_off;
    }
    unit& u = add_unit(1, CORPS, GERMANY, 10, 10);
    map.set_selected_unit(&u);
    w.set_oops_enabled(true, false);
    ASSERT_TRUE(w.OOPSBtn.enabled());
    w.OOPSBtnClick();
    EXPECT_FALSE(w.OOPSBtn.enabled());
    map.set_selected_unit(nullptr);
}

}  // namespace
