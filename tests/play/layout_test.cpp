// Every window of the game at its designed size, in the states that show its
// longest texts, passes the layout check: no caption, check box or list line
// cut off by its control or its window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "play/ASelect.h"
#include "play/ImpForm.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "play/Menu.h"
#include "play/Popup.h"
#include "play/RShowDev.h"
#include "play/Research.h"
#include "play/BombRes.h"
#include "play/Bomber.h"
#include "play/BuyBomb.h"
#include "play/info.h"
#include "play/Rstand.h"
#include "play/buybulbs.h"
#include "play/mousemap.h"
#include "play/navycomb.h"
#include "play/ShipJoin.h"
#include "model/unit_list.h"
#include "tests/model/model_fixture.h"
#include "warfare/naval_battle.h"
#include "play/about.h"
#include "play/results.h"
#include "tests/play/layout_check.h"
#include "tests/play/map_fixture.h"
#include "ui/application.h"
#include "warfare/combat_report.h"

namespace {

// The faults of the form shown in a state, each headed by the state.
void check(ui::Form& f, const std::string& state, std::vector<std::string>& out) {
    // The form is shown only for the check. One that was already up stays up afterwards, and one
    // that was hidden is hidden again, so a shared window leaves this call as visible as it came.
    const bool was_visible = f.visible();
    f.show_form();
    ui::process_messages();
    // The call to faults also enters the form's class in checked_forms, so running a state both
    // looks for faults and records that the form was checked. Heading each fault with the state
    // tells two states of one window apart in the failure text.
    for (const std::string& fault : layout_check::faults(f)) out.push_back(state + ": " + fault);
    if (!was_visible) f.hide();
}

// One parameter of the suite. The name becomes the end of the test's name, so it may hold only
// letters, digits and underscores and must be unique; forms checked together are therefore joined
// by an underscore. The function brings its forms into each state in turn, appends what it finds,
// and has to put back the shared state it changed.
struct FormCase {
    const char* name;
    std::function<void(std::vector<std::string>& faults)> states;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// FormCase. Without it a parameter would be printed as raw bytes.
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class EveryForm : public ::testing::TestWithParam<FormCase>, protected map_test::MainWindowFirst {};

// clang-format off
const FormCase every_form[] = {
    {"TForm1",
     [](std::vector<std::string>& out) {
         // This is the shared main window and not a fresh one, so the captions and widths set
         // below have to be undone before the case ends.
         TForm1& w = *Form1;
         check(w, "at start", out);
         // The widest captions the commands take.
         w.StrikeBtn.set_caption("Strike(12)");
         w.BombardBtn.show();
         w.BombardBtn.set_caption("Bombard(12)");
         w.ControlBtn.set_caption("Units");
         w.ClearBtn.set_caption("Show");
         check(w, "strike or bombard", out);
         // With both attacks possible the two buttons share one row at half width, and their
         // captions shrink to a letter and the count. The case sets this up by hand, without a
         // unit or any attack rules.
         w.StrikeBtn.set_width(TForm1::narrow_width);
         w.StrikeBtn.set_caption("S(12)");
         w.BombardBtn.set_bounds(TForm1::narrow_right_left, w.BombardBtn.top(), TForm1::narrow_width,
                                 w.BombardBtn.height());
         w.BombardBtn.set_caption("B(12)");
         check(w, "strike and bombard", out);
         // The reset restores the two attack buttons; the toggled captions of the other two
         // commands are set back by hand.
         w.reset_attack_buttons();
         w.ControlBtn.set_caption("Hex Control");
         w.ClearBtn.set_caption("Clear Units");
     }},
    {"TMapForm", [](std::vector<std::string>& out) { check(map_window(), "designed", out); }},
    {"TAboutBox", [](std::vector<std::string>& out) { check(*AboutBox, "designed", out); }},
    {"TPopupForm",
     [](std::vector<std::string>& out) {
         TPopupForm& p = popup();
         p.clear_lines();
         for (int i = 0; i < 5; ++i) p.add_line("Resetting all units supply: 12345678901234567");
         check(p, "message", out);
         // The same two buttons are relabelled for each question, so each pair of captions has to
         // fit the same room. The message lines from the state before stay in place and are
         // measured again with the buttons.
         for (auto [yes, no] : {std::pair{"Continue", "Stop"}, {"Do this", "Deny"}, {"Install", "No"},
                                {"Invade", "Cancel"}, {"Remove", "No"}}) {
             p.set_question_buttons(yes, no);
             p.show_question_buttons(true);
             check(p, std::string("question ") + yes, out);
         }
         // The popup is shared, so the buttons and lines are removed for whoever shows it next.
         p.show_question_buttons(false);
         p.clear_lines();
     }},
    {"TMenuForm",
     [](std::vector<std::string>& out) {
         TMenuForm& m = game_menu();
         check(m, "no game", out);
         m.show_game_name("/home/player/games/varnholt/build/release/game/Poland.sce");
         check(m, "a scenario by its whole path", out);
         // The menu form is shared too; its label must not go on naming a scenario that was never
         // loaded.
         m.ScenarioLbl.set_caption("No game loaded.");
     }},
    {"TMouseMapForm",
     [](std::vector<std::string>& out) {
         TMouseMapForm& m = mouse_map();
         for (int i = 0; i < 6; ++i) m.colour_at(2, 79);  // "Black, X:2 Y:79" six times
         check(m, "traced", out);
     }},
    {"TImpulseForm",
     [](std::vector<std::string>& out) {
         struct Mode {
             int impulse, value;
             const char* result;
         };
         // Impulse 0 goes with the two initiative results and impulse 12 with the two turn
         // results, so the last argument of setup is false for the first pair and true for the
         // second. The result is written straight into the label, which keeps the check
         // independent of any die roll.
         for (Mode mode : {Mode{0, 4, "Allied Initiative"}, Mode{0, 4, "Axis Initiative"}, Mode{12, 6, "Turn continues"},
                           Mode{12, 0, "Turn over"}}) {
             TImpulseForm f;
             f.setup(mode.impulse, mode.value, mode.impulse > 0);
             f.TurnLabel.set_caption(mode.result);
             check(f, mode.result, out);
         }
     }},
    {"TNavalCombatForm_TNavalJoinForm",
     [](std::vector<std::string>& out) {
         // Twelve ships a side with names as long as a record holds, in the
         // zone with the longest name.
         model_test::add_nation(GERMANY, AXIS);
         model_test::add_nation(BRITAIN, ALLIED);
         // Ids 1 to 12 are German and 13 to 24 British. Each fourth ship is a carrier, which gives
         // both sides three carriers (4, 8, 12 and 16, 20, 24) and nine escorts.
         for (int id = 1; id <= 24; ++id) {
             // For a ship, x and y carry the sea zone and the fleet role. They match the zone and
             // roles given to battle.setup below, which puts both fleets where the battle looks
             // for them.
             const model_test::unit_spec ship = {.status = ON_MAP, .x = W_MEDITERRANEAN, .y = TRANSPORTER, .full_tenths = 140,
                                     .strength_tenths = 140, .supply = 0};
             // Eleven letters and one that varies with the id make names of twelve: id 1 ends in B
             // and id 24 in Y, so no two ships share a name.
             model_test::push_unit(std::string(11, 'M') + char('A' + id % 26), id, id % 4 == 0 ? CARRIER : ESCORT,
                                   id <= 12 ? GERMANY : BRITAIN, ship);
         }
         {
             // The inner block ends the forms before the battle they were built on, and the battle
             // before the units are cleared below.
             naval_battle battle;
             battle.setup(W_MEDITERRANEAN, TRANSPORTER, TRANSPORTER, ALLIED, 100, 0, 100);
             TNavalCombatForm f(battle);
             battle.add_result("MMMMMMMMMMMM scores a hit(6) on the MMMMMMMMMMMM", false);
             battle.add_result("------- The battle is over. -------", false);
             check(f, "twelve ships a side", out);
             f.RoundLabel.set_caption("The battle is over.");
             f.BattleButton.hide();
             f.EndButton.show();
             check(f, "over", out);
             TNavalJoinForm j(battle, AXIS);
             check(j, "the order panel", out);
         }
         // Units and nations are global; without this the twenty-four ships would still be there
         // for the tests that follow.
         units.clear();
         clear_nations();
     }},
    {"TAssSelectForm",
     [](std::vector<std::string>& out) {
         TAssSelectForm f(nullptr);
         check(f, "asked", out);
     }},
    {"TResultsForm",
     [](std::vector<std::string>& out) {
         TResultsForm& f = results_window();
         // A copy of the report, taken before fill_results puts invented fights into the shared
         // window. It is shown again at the end, so the window closes with the report it had.
         const combat_report kept = f.report();
         check(f, "designed", out);
         // The widest values the labels take: a twelve-letter title and odds
         // of three digits before the point.
         f.clear_lines();
         f.add_line("PzB:Panzergruppe Mod: 0.4 str now 123.4");
         f.fill_results(false, "Panzergruppe", 123.45f, 123.45f, 10, 7, 100.0f, 9, "Grossdeutsch");
         f.append_caption(",Eff chk fail, isolated");
         check(f, "an assault", out);
         f.fill_results(true, "Panzergruppe", 12.5f, 0, 6, 5, 55.0f, 4, "Panzergruppe");
         check(f, "a strike", out);
         f.ShowListBtnClick();
         check(f, "the narration shown", out);
         // The same handler runs a second time to take the narration back before the kept report
         // is restored.
         f.ShowListBtnClick();
         f.show_results(kept, false);
         f.close();
     }},
    {"TResearchForm",
     [](std::vector<std::string>& out) {
         TResearchForm& w = research_window();
         for (int power : {0, 1, 2}) {
             w.show_research(power);
             check(w, "shown for power " + std::to_string(power), out);
         }
         // The widest texts of its rows.
         w.TitleLbl.set_caption("Research - ALLIED");
         // Rows are counted from 1 to 8. The texts are written directly into the labels, since
         // reaching them through play would depend on the state of research.
         for (int a = 1; a <= 8; ++a) {
             w.row(a).CountLbl.set_caption("12(12)");
             w.row(a).ChanceLbl.set_caption("28%");
             w.row(a).RollLbl.set_caption("100");
         }
         check(w, "widest counts and rolls", out);
     }},
    {"TBreakthruForm",
     [](std::vector<std::string>& out) {
         TBreakthruForm f;
         f.show_tech(1, 1, 999, 1);
         check(f, "no development", out);
         // The widest texts a development, an effect or a skill gives.
         f.AreaLbl.set_caption("ANTI-TANK WEAPONS");
         f.NameLbl.set_caption("Sherman Firefly");
         f.Req1Lbl.set_caption("Requires:Sherman Firefly");
         f.Req2Lbl.set_caption("Requires:Centimetric ASV");
         // The check skips a control that is not visible, so both requirement labels are shown
         // explicitly; hidden, their long texts would never be measured.
         f.Req1Lbl.show();
         f.Req2Lbl.show();
         f.Effect1Lbl.set_caption("Mod ALLIED GROUND unit Cur Str by -10 pts.");
         f.Effect2Lbl.set_caption("Affects ARMY GROUP only. eXcludes Russia, the USA and Italy.");
         check(f, "effect", out);
         f.Effect1Lbl.set_caption("4: Starting in Jul/Aug 1942, 15% chance");
         f.Effect2Lbl.set_caption("to lose random overrun APs.  Ends Nov/Dec 1946");
         check(f, "skill", out);
     }},
    {"TRStandingsForm",
     [](std::vector<std::string>& out) {
         TRStandingsForm f;
         f.fill();
         check(f, "filled", out);
     }},
    {"TBuyBulbForm",
     [](std::vector<std::string>& out) {
         research.add_to_price_base(0, 900);  // four-digit prices
         research.add_to_price_base(1, 900);
         research.add_to_price_base(2, 999);
         for (int side : {0, 1, 2}) {
             TBuyBulbForm f;
             f.setup(side, 1);
             check(f, "research side " + std::to_string(side), out);
         }
         // The raised prices live in the global research state, which is replaced by a fresh one
         // so that later tests do not see them.
         research = research_state();
     }},
    {"TBomberForm_TBuyBomberForm_TBombResultsForm_TInfoForm",
     [](std::vector<std::string>& out) {
         TBomberForm& w = bomber_window();
         for (int side : {0, 1}) {
             w.show_side(side);
             check(w, "shown for side " + std::to_string(side), out);
             TBuyBomberForm d;
             d.set_side(side);
             check(d, "buying for side " + std::to_string(side), out);
         }
         // The widest texts: two-digit points, the longest kind and name.
         w.BcountLbl.set_caption("99 Strategic Bomber Points");
         w.ObjectiveLbl.set_caption("Objective: Bomb OIL Production");
         w.TargetOwnerLbl.set_caption("Destroy: Baltic States");
         check(w, "widest labels", out);
         TBombResultsForm f;
         bomber_raid raid;
         raid.side = 1;
         raid.target_type = BOMB_OIL;
         raid.hits = 999;
         raid.damage_lines = {"XXXXXXXXXXXXXXX loses 1 AP.", "Panzergruppe 2 cost increase."};
         f.fill(raid);
         // The widest captions are set after fill, so that they stand whatever the raid itself
         // wrote into these labels.
         f.HitsLbl.set_caption("Bomb Hits on Yugoslavian  OIL Production");
         f.TitleLbl.set_caption("ALLIED Strategic Bomber Attacks");
         check(f, "a raid", out);
         TInfoForm panel;
         check(panel, "designed", out);
         // Back to a fresh bomber state, as the windows above work on the global one.
         bombers = bomber_state();
     }},
};
// clang-format on

TEST_P(EveryForm, ShowsEveryTextWithinItsControlAndItsWindow) {
    // Faults are collected over the whole case and judged once, so a single run lists each cut-off
    // text and does not stop at the first.
    std::vector<std::string> faults;
    GetParam().states(faults);
    EXPECT_TRUE(faults.empty()) << GetParam().name << layout_check::joined(faults);
}

INSTANTIATE_TEST_SUITE_P(Layout, EveryForm, ::testing::ValuesIn(every_form),
                         [](const auto& info) { return std::string(info.param.name); });

// The check itself finds what a player would see cut off.
TEST(LayoutCheck, FindsTextsOffTheirControlOrTheirWindow) {
    TImpulseForm f;
    f.setup(3, 4, true);
    f.show_form();
    // The untouched dialog must pass first. Only then do the counts below belong to the one change
    // made before each of them, and for the same reason each change is undone before the next.
    ASSERT_TRUE(layout_check::faults(f).empty()) << layout_check::joined(layout_check::faults(f));

    f.Label1.set_left(170);  // "D6:" moved off the right edge of the 183 pixel dialog
    auto faults = layout_check::faults(f);
    // The text moves along with its label and still fits the label's own room. Only the walk up to
    // the dialog's client area objects, which makes one fault.
    ASSERT_EQ(faults.size(), 1u) << layout_check::joined(faults);
    EXPECT_NE(faults[0].find("Label1 \"D6:\""), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("outside the client area"), std::string::npos) << faults[0];
    f.Label1.set_left(44);

    // A centred label left 6 pixels wide spills its text over both its edges.
    f.ImpLabel.set_width(6);
    faults = layout_check::faults(f);
    // The room of the control is tested before the containers, so the overflow is the first of the
    // two faults. The second arises because the centred text also runs past the edge of the
    // dialog.
    ASSERT_EQ(faults.size(), 2u) << layout_check::joined(faults);  // off its label and off the dialog
    EXPECT_NE(faults[0].find("ImpLabel \"Impulse: 3\""), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("overflows"), std::string::npos) << faults[0];
    f.ImpLabel.set_width(183);

    f.RollBtn.set_caption("Roll it once more");  // wider than the 70 pixel button
    faults = layout_check::faults(f);
    // Too wide for the button but still within the 183 pixel dialog, so here only the control's
    // room is at fault.
    ASSERT_EQ(faults.size(), 1u) << layout_check::joined(faults);
    EXPECT_NE(faults[0].find("RollBtn \"Roll it once more\""), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("overflows"), std::string::npos) << faults[0];
    f.hide();
}

}  // namespace
