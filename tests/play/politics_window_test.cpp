// The politics window on the scenario: its labels and panels, a nation
// selected, pressed and declared war on, the conflicts and the Balkan Pact,
// the end of the game through the start-up's politics links, and its
// picture for docs/ (written to the test's folder, and to
// VARNHOLT_POLITICS_SCREENSHOT when set: scripts/screenshot.sh).
#include <gtest/gtest.h>

#include <cstdlib>

#include "ai/ai_politics.h"
#include "economy/politics.h"
#include "model/bases.h"
#include "model/hexmap.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "play/Politics.h"
#include "sequence/game_road.h"
#include "sequence/turns.h"
#include "tests/play/layout_check.h"
#include "tests/play/poland_fixture.h"
#include "ui/application.h"
#include "ui/testing.h"

namespace {

class PoliticsWindow : public map_test::NewPoland {
protected:
    ~PoliticsWindow() override {
        TPoliticForm& w = politics_window();
        w.hide();
        w.set_selected_nation(NO_NATION);
        w.select_conflict(BESSARABIA);
        politics = politic_state();
        politics_flags = {};
    }
    TPoliticForm& open(int side) {
        start(1920, 1200);
        TPoliticForm& w = politics_window();
        w.setup(side);
        w.show_form();
        ui::process_messages();
        return w;
    }
    static std::string label(TPoliticForm& w, int n) { return w.NationLbl[std::size_t(n)]->caption(); }
    static std::string points(TPoliticForm& w) {
        std::string out;
        for (int i = 0; i < w.PointsList.count(); ++i) out += w.PointsList.item(i) + "|";
        return out;
    }
};

TEST_F(PoliticsWindow, ShowsTheScenariosNationsAndPoints) {
    TPoliticForm& w = open(AXIS);
    EXPECT_EQ(w.caption(), "Politics");
    EXPECT_EQ(label(w, GERMANY), "AX");
    EXPECT_EQ(label(w, POLAND), "AL");
    EXPECT_EQ(label(w, SPAIN), "40");
    EXPECT_EQ(label(w, RUSSIA), "10");
    EXPECT_FALSE(w.VichyPanel.visible());
    EXPECT_EQ(points(w), "Politpoints:|Axis: 15|Allies: 10||Balkan Pact: 10|");
    // 1939: the garrison line has the border strength alone.
    EXPECT_EQ(w.GarrisonLbl.caption().substr(0, 3), "-- ");
    for (ui::Control* panel : {static_cast<ui::Control*>(&w.WarPanel), static_cast<ui::Control*>(&w.PressPanel),
                               static_cast<ui::Control*>(&w.ConflictPanel)})
        EXPECT_FALSE(panel->visible());
}

TEST_F(PoliticsWindow, ANationIsSelectedPressedAndDeclaredWarOn) {
    TPoliticForm& w = open(AXIS);
    ui::test::click(*w.NationLbl[SPAIN]);
    EXPECT_EQ(w.NameLbl.caption(), "Spain");
    EXPECT_EQ(w.BreakLbl.caption(), "Breakvalue: 75");
    EXPECT_EQ(w.PolValLbl.caption(), "Politic value: 8");
    EXPECT_TRUE(w.WarBtn.enabled());
    EXPECT_TRUE(w.PressBtn.enabled());

    // The press: a gain of 3 + 5 and a roll of 80 over the break value.
    ASSERT_TRUE(test_files::seed_where([] { return general_data::random(10) == 3 && general_data::roll_d100() == 80; },
                                       "a press"));
    ui::test::click(w.PressBtn);
    EXPECT_TRUE(w.PressPanel.visible());
    EXPECT_EQ(w.PressResultLbl.caption(), "Success! (+8)   Break Val:75   Die:80");
    EXPECT_EQ(label(w, SPAIN), "48");
    EXPECT_EQ(points(w), "Politpoints:|Axis: 15|Allies: 10||Balkan Pact: 10|");
    ui::test::click(w.PressResultLbl);
    EXPECT_FALSE(w.PressPanel.visible());

    // The war panel: "No" leaves the nation be, "Yes" brings it in against the acting side.
    ui::test::click(w.WarBtn);
    EXPECT_TRUE(w.WarPanel.visible());
    EXPECT_EQ(w.WarLbl.caption(), "Decare war on");
    EXPECT_EQ(w.WarNationLbl.caption(), "Spain");
    ui::test::click(w.NoBtn);
    EXPECT_FALSE(w.WarPanel.visible());
    EXPECT_EQ(nations.alliance(SPAIN), NEUTRAL);
    const int usa_attitude = nations.attitude(USA);
    ui::test::click(w.WarBtn);
    ui::test::click(w.YesBtn);
    EXPECT_FALSE(w.WarPanel.visible());
    EXPECT_EQ(nations.alliance(SPAIN), ALLIED);
    EXPECT_EQ(label(w, SPAIN), "AL");
    EXPECT_FALSE(w.WarBtn.enabled());
    EXPECT_FALSE(w.PressBtn.enabled());
    ASSERT_FALSE(popups.shown.empty());
    EXPECT_EQ(popups.shown.back(), "Spain joins the ALLIES");
    // Nobody reacts to the window's war.
    EXPECT_EQ(nations.attitude(USA), usa_attitude);

    // A nation of the acting side offers neither.
    ui::test::click(*w.NationLbl[ITALY]);
    EXPECT_FALSE(w.WarBtn.enabled());
    EXPECT_TRUE(w.PressBtn.enabled());
    ui::test::click(*w.NationLbl[GERMANY]);
    EXPECT_FALSE(w.WarBtn.enabled());
    EXPECT_FALSE(w.PressBtn.enabled());
}

// A game read acts for the side to move, as the impulse it was saved in did,
// and opening the window names the same side: the Axis's war on Benelux in a
// dry 1940, declared from the map, starts the Blitzkrieg after a Load as in
// the game played on, whether the window was opened or not.
TEST_F(PoliticsWindow, AfterALoadTheMapsWarActsForTheSideToMoveAsInTheGamePlayedOn) {
    start(1920, 1200);
    const std::string path = dir.file("dry1940.vhx");
    ASSERT_TRUE(save_to_file(path));
    std::string text = dir.read("dry1940.vhx");
    const std::size_t gdata = text.find("GDATA\r\n") + 7;
    text.replace(gdata, text.find("\r\n", gdata) - gdata, " 0 3 1  1 0 0 0 0 1 0 5 6 30");
    dir.write("dry1940.vhx", text);
    for (bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "the window opened" : "the window not opened");
        ASSERT_TRUE(load_saved_game(path));
        ASSERT_EQ(game_data.year(), 1);
        ASSERT_EQ(game_data.side(), AXIS);
        EXPECT_EQ(politics.last_side(), AXIS);
        if (opened) politics_window().setup(AXIS);
        // The map's "Declare WAR on Benelux?".
        politics_window().nation_joins_war(BENELUX, enemy_side(game_data.side()), true, true, "Popup War Delcaration!");
        EXPECT_EQ(nations.alliance(BENELUX), ALLIED);
        EXPECT_TRUE(politics.blitzkrieg());
    }
}

// The computer presses for its own side and declares its own wars: the
// window keeps the side it acts for and the nation the player selected, and
// the player's press spends the window's side's points. The map's war
// declaration goes through the window and selects the nation.
TEST_F(PoliticsWindow, TheComputersPressAndWarsLeaveTheWindowsSelection) {
    TPoliticForm& w = open(ALLIED);
    ui::test::click(*w.NationLbl[SPAIN]);
    politics.values().points = {3, 15};
    ai_press(TURKEY, AXIS);
    const int axis_points = politics.political_points(AXIS);
    EXPECT_LT(axis_points, 1);
    EXPECT_EQ(politics.political_points(ALLIED), 15);
    EXPECT_EQ(w.acting_side(), ALLIED);
    EXPECT_EQ(w.selected_nation(), SPAIN);
    politics.nation_joins_war(SWEDEN, ALLIED, true, true, "AI- Sweden war check passed.");
    EXPECT_EQ(nations.alliance(SWEDEN), ALLIED);
    EXPECT_EQ(w.selected_nation(), SPAIN);
    w.refresh();
    EXPECT_EQ(w.NameLbl.caption(), "Spain");

    // The player's press fails (a roll of 10 under Spain's 75) and costs
    // the Allies their points, not the Axis.
    ASSERT_TRUE(test_files::seed_where([] { return general_data::random(10) >= 0 && general_data::roll_d100() == 10; },
                                       "a failed press"));
    ui::test::click(w.PressBtn);
    EXPECT_LT(politics.political_points(ALLIED), 15);
    EXPECT_EQ(politics.political_points(AXIS), axis_points);

    w.nation_joins_war(NORWAY, AXIS, true, true, "Popup War Delcaration!");
    EXPECT_EQ(nations.alliance(NORWAY), AXIS);
    EXPECT_EQ(w.selected_nation(), NORWAY);
}

TEST_F(PoliticsWindow, TheConflictsAndTheBalkanPact) {
    TPoliticForm& w = open(AXIS);
    ui::test::click(w.ConflictBtn);
    EXPECT_TRUE(w.ConflictPanel.visible());
    const auto choice = [&w](int c) { return w.ConflictRows[std::size_t(c)]->ChoiceLbl.caption(); };
    EXPECT_EQ(choice(BESSARABIA), "Neutral");
    EXPECT_EQ(choice(MACEDONIA), "Bulgaria");
    ui::test::click(w.ConflictRows[MACEDONIA]->NameLbl);
    ui::test::click(w.ChangeBtn);
    EXPECT_EQ(choice(MACEDONIA), "Yugoslavia");
    EXPECT_EQ(politics.conflict_choice(AXIS, MACEDONIA), YUGOSLAVIA);
    EXPECT_EQ(politics.conflict_choice(ALLIED, MACEDONIA), YUGOSLAVIA);  // the scenario's
    ui::test::click(w.ConflictCloseBtn);
    EXPECT_FALSE(w.ConflictPanel.visible());

    const ui::TColor spain = w.NationLbl[SPAIN]->color();
    ui::test::click(w.BalkanBtn);
    for (int n : {GREECE, RUMANIA, TURKEY, YUGOSLAVIA})
        EXPECT_EQ(w.NationLbl[std::size_t(n)]->color(), ui::clWhite) << n;
    EXPECT_EQ(w.NationLbl[SPAIN]->color(), spain);
    ui::test::click(w.BalkanBtn);
    EXPECT_NE(w.NationLbl[GREECE]->color(), ui::clWhite);
}

// Germany's critical cities all lost when the Allies end their impulse:
// Germany surrenders and the game-over test ends the game.
TEST_F(PoliticsWindow, GermanysFallAtTheEndOfAnImpulseEndsTheGame) {
    open(AXIS);
    int critical = 0;
    for (const base& b : bases)
        if (b.is_critical() && hex_grid.owner(b.x(), b.y()) == GERMANY) {
            hex_grid.set_controller(b.x(), b.y(), BRITAIN);
            ++critical;
        }
    ASSERT_GT(critical, 0);
    EXPECT_FALSE(check_game_over());
    EXPECT_EQ(rules_of_turn().check_surrenders(ALLIED), 1);
    EXPECT_EQ(nations.alliance(GERMANY), CONQUERED);
    EXPECT_TRUE(check_game_over());
    ASSERT_FALSE(popups.shown.empty());
    EXPECT_EQ(popups.shown.back(), "The ALLIED powers have won!");
    EXPECT_EQ(nations.first(), nullptr);  // the game is closed
}

TEST_F(PoliticsWindow, Screenshot) {
    TPoliticForm& w = open(AXIS);
    ui::test::click(*w.NationLbl[SPAIN]);
    ui::process_messages();
    EXPECT_TRUE(layout_check::faults(w).empty()) << layout_check::joined(layout_check::faults(w));
    const ui::Bitmap picture = w.grab();
    ASSERT_FALSE(picture.empty());
    ASSERT_TRUE(picture.save("politics-window.png"));
    if (const char* path = std::getenv("VARNHOLT_POLITICS_SCREENSHOT")) {
        ASSERT_TRUE(picture.save(path)) << path;
    }
}

}  // namespace
