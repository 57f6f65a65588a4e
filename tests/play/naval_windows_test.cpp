// The naval battle windows: the battle window's layout and pips, a battle of
// the scenario's fleets fought round by round through the modal handler as a
// player would click it, the order panel's rows, and a picture of a battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/game_options.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "play/MainForm.h"
#include "play/ShipJoin.h"
#include "play/navycomb.h"
#include "tests/play/layout_check.h"
#include "tests/play/poland_fixture.h"
#include "ui/application.h"
#include "ui/testing.h"
#include "warfare/naval_battle.h"
#include "warfare/naval_search.h"

namespace {

using map_test::NewPoland;

// --- layout and pips ------------------------------------------------------------------

TEST(NavalCombatLayout, GrowsWithTheUnitsEachSideShows) {
    // Each row gives the two unit counts, then the layout expected. A fifth unit on either side
    // widens the window by 160, and roles_left moves with it (530 to 690). Six attackers raise
    // their own panel from 65 to 127 and leave the window at 490, while six defenders also push
    // results_top and buttons_top down and the window to 571. The 0, 0 row holds the minimum size.
    struct row {
        int attackers, defenders;
        int width, height, attacker_panel, defender_panel, results_top, buttons_top, roles_left;
    };
    const row rows[] = {
        {4, 4, 860, 490, 65, 65, 350, 423, 530},   {5, 4, 1020, 490, 65, 65, 350, 423, 690},
        {4, 5, 1020, 490, 65, 65, 350, 423, 690},  {6, 1, 1020, 490, 127, 65, 350, 423, 690},
        {1, 6, 1020, 571, 65, 127, 430, 496, 690}, {0, 0, 860, 490, 65, 65, 350, 423, 530},
    };
    for (const row& r : rows) {
        const naval_combat_layout l = naval_combat_layout_for(r.attackers, r.defenders);
        EXPECT_EQ(l.width, r.width) << r.attackers << " " << r.defenders;
        EXPECT_EQ(l.height, r.height);
        // The panels stay 50 narrower than the window at both widths: 860 gives 810 and 1020 gives
        // 970.
        EXPECT_EQ(l.panel_width, r.width == 860 ? 810 : 970);
        EXPECT_EQ(l.attacker_panel_height, r.attacker_panel);
        EXPECT_EQ(l.defender_panel_height, r.defender_panel);
        EXPECT_EQ(l.results_top, r.results_top);
        EXPECT_EQ(l.buttons_top, r.buttons_top);
        EXPECT_EQ(l.roles_left, r.roles_left);
    }
    // Six to a line; the seventh starts the second line.
    EXPECT_EQ(naval_ship_place(0).x, 1);
    // Places are 162 apart across, so the sixth starts at 1 + 5 * 162 = 811; the second line lies
    // 65 below the first, at 3 + 65 = 68.
    EXPECT_EQ(naval_ship_place(5).x, 811);
    EXPECT_EQ(naval_ship_place(5).y, 3);
    EXPECT_EQ(naval_ship_place(6).x, 1);
    EXPECT_EQ(naval_ship_place(6).y, 68);
}

TEST(NavalCombatLayout, DamageAndStrengthBarsShowTheShipsState) {
    using pips = std::array<int, 15>;
    // Builds an expected bar of 15: red pips are 0, orange ones 1, the rest 2. bar(4, 2) is four
    // 0s, two 1s and nine 2s. The two counts together must not pass 15, since the loop writes one
    // entry for each.
    auto bar = [](int red, int orange) {
        pips p;
        p.fill(2);
        for (int i = 0; i < red + orange; ++i) p[std::size_t(i)] = i < red ? 0 : 1;
        return p;
    };
    // A sunk ship has a bar of its own, filled with 3, which no damage short of sinking gives.
    pips sunk;
    sunk.fill(3);
    EXPECT_EQ(naval_damage_pips(0), bar(0, 0));
    EXPECT_EQ(naval_damage_pips(15), sunk);
    EXPECT_EQ(naval_damage_pips(-3), bar(4, 2));  // damaged in this battle counts already
    EXPECT_EQ(naval_damage_pips(3), bar(4, 2));
    EXPECT_EQ(naval_damage_pips(7), bar(8, 4));
    EXPECT_EQ(naval_damage_pips(14), bar(15, 0));  // never more than the bar's 15 pips

    unit ship;
    ship.set_type(ESCORT);
    ship.set_full_strength_tenths(50);
    // Tenths of a point: 39 of 50 gives a bar of five pips with three filled, because 3.9 counts
    // as three whole points.
    ship.set_strength_tenths(39);
    ship.set_damage(0);
    EXPECT_EQ(naval_strength_pips(ship), (std::vector<int>{0, 0, 0, 1, 1}));
    EXPECT_EQ(naval_ship_picture(ship), 1);
    // Damage below zero changes the picture too, from 1 to 7 for the escort.
    ship.set_damage(-2);
    EXPECT_EQ(naval_ship_picture(ship), 7);
    ship.set_damage(SHIP_SUNK_DAMAGE);
    // The strength is still 39 here, so the empty bar comes from the sunk damage alone.
    EXPECT_EQ(naval_strength_pips(ship), (std::vector<int>{1, 1, 1, 1, 1}));
    ship.set_type(CARRIER);
    ship.set_damage(0);
    // A carrier shows the same three filled and two empty pips, but with the values 2 and 3
    // instead of 0 and 1.
    EXPECT_EQ(naval_strength_pips(ship), (std::vector<int>{2, 2, 2, 3, 3}));
    EXPECT_EQ(naval_ship_picture(ship), 0);
    ship.set_type(TRANSPORT);
    EXPECT_TRUE(naval_strength_pips(ship).empty());  // no whole point: no bar
    EXPECT_EQ(naval_ship_picture(ship), 3);
}

// --- the scenario's fleets in battle -----------------------------------------------------

class NavalBattleWindows : public NewPoland {
protected:
    // The handlers capture locals of the test body by reference, and those are gone by now, so the
    // handler is dropped before the base fixture tears down. The battle marks outlive a battle and
    // would otherwise show up in the next test.
    void TearDown() override {
        ui::test::clear_modal_handler();
        clear_battle_marks();
        NewPoland::TearDown();
    }
    // Finds a unit by its exact name and puts it on the map in the given zone and role. An unknown
    // name records a failure without stopping the test; the first unit is returned then just to
    // have something to refer to, so the list must not be empty.
    static unit& ship(const std::string& name, int location, int role) {
        for (unit& u : units)
            if (u.name() == name) {
                u.set_status(ON_MAP);
                u.set_sea_zone(location);
                u.set_fleet_role(role);
                return u;
            }
        ADD_FAILURE() << "no " << name;
        return *units.first();
    }
    // Looks for a seed under which random(2) yields the wanted time. The call belongs right before
    // the battle, because any draw in between would use up the prepared number.
    static bool seed_time(int time) {
        return test_files::seed_where([time] { return general_data::random(2) == time; }, "the time of day");
    }
    // The row of the panel whose caption is the text.
    static int row_captioned(const TNavalJoinForm& panel, const std::string& text) {
        // Takes the first match and gives -1 when there is none. Callers must check that before
        // indexing, as the cast to size_t would turn -1 into a huge index.
        for (int i = 0; i < TNavalJoinForm::rows; ++i)
            if (panel.Panel[std::size_t(i)]->caption() == text) return i;
        return -1;
    }
};

// resolve_naval_battle runs the whole battle before it returns, so the clicks are made inside the
// modal handler. The handler is entered again while it is still running: a click on BattleButton
// in the battle window can open an order panel, which reaches the same handler under another form
// name. The counters are therefore captured from the test body.
TEST_F(NavalBattleWindows, ABattleIsFoughtInItsWindowOneClickARound) {
    start(1920, 1200);
    ship("Scharnhorst", NORTH_ATLANTIC, FIRST_FLEET);
    ship("Gneisenau", NORTH_ATLANTIC, FIRST_FLEET);
    unit& raider = ship("Deutschland", NORTH_ATLANTIC, RAIDER);
    ship("Battlecr.Sq.", NORTH_ATLANTIC, FIRST_FLEET);
    ship("Courageous", NORTH_ATLANTIC, FIRST_FLEET);
    ASSERT_TRUE(seed_time(NAVAL_MORNING));
    // The pauses are counted at the end, so those from the start-up must not be among them.
    ui::test::clear_sleeps();
    int rounds = 0, panels = 0, hits = 0;
    bool seen = false;
    ui::test::set_modal_handler([&](ui::test::ModalRun& run) {
        if (run.form_name == "NavalJoinForm") {
            // The form name is what makes this cast valid; each branch casts after its name is
            // known.
            auto& panel = static_cast<TNavalJoinForm&>(*run.form);
            ++panels;
            EXPECT_EQ(panel.left(), 300);
            EXPECT_EQ(panel.top(), 200);
            EXPECT_TRUE(layout_check::faults(panel).empty()) << layout_check::joined(layout_check::faults(panel));
            if (run.caption == "Join AXIS North Atlantic 1st FLEET") {
                // The raider joins in: its row's button brings it into the battle.
                const int row = row_captioned(panel, "North Atlantic RAIDER ");
                // An ASSERT inside the handler leaves the handler and not the test, so the test
                // body has to check for itself that the window was seen.
                ASSERT_GE(row, 0);
                // The order lasts from one panel to the next, so the click is made just while the
                // row still reads NO_ORDER; on a later panel it already reads BATTLE.
                if (panel.Button[std::size_t(row)]->caption() == "NO_ORDER") {
                    ui::test::click(*panel.Button[std::size_t(row)]);
                    EXPECT_EQ(panel.Button[std::size_t(row)]->caption(), "BATTLE");
                }
            } else {
                EXPECT_EQ(run.caption, "Join ALLIED North Atlantic 1st FLEET");
            }
            // Closing the panel lets the BattleButton click that opened it go on.
            ui::test::click(panel.CloseBtn);
            return;
        }
        ASSERT_EQ(run.form_name, "NavalCombatForm");
        auto& form = static_cast<TNavalCombatForm&>(*run.form);
        seen = true;
        EXPECT_EQ(form.left(), 20);
        EXPECT_EQ(form.top(), 80);
        EXPECT_EQ(run.caption, "AXIS 1st FLEET Naval Battle in the North Atlantic.");
        EXPECT_FALSE(Form1->visible());  // the battle takes the screen
        EXPECT_EQ(form.width(), 860);
        // The 45 and the 33 are the chance and the die passed to resolve_naval_battle below.
        EXPECT_EQ(form.SeaZoneNameLabel.caption(), "North Atlantic: AXIS is searching. (Intercept chance:45 die:33).");
        EXPECT_EQ(form.RolesLabel.caption(), "1st FLEET vs 1st FLEET");
        EXPECT_EQ(form.AirSeaLabel.caption(), "Sea to Sea");
        EXPECT_EQ(form.RoundLabel.caption(), "It is Morning.");
        EXPECT_TRUE(form.AShipLabel[0]->visible());
        EXPECT_FALSE(form.AShipLabel[2]->visible());  // the raider is not in the battle yet
        EXPECT_FALSE(form.EndButton.visible());
        EXPECT_TRUE(layout_check::faults(form).empty()) << layout_check::joined(layout_check::faults(form));
        // The bound of four keeps a battle that does not end from looping forever; the check for
        // at most three rounds then reports it.
        while (form.BattleButton.visible() && rounds < 4) {
            ASSERT_TRUE(form.BattleButton.click());
            ++rounds;
            EXPECT_TRUE(layout_check::faults(form).empty()) << layout_check::joined(layout_check::faults(form));
        }
        const std::vector<std::string>& results = form.battle().results();
        ASSERT_EQ(form.ResultsListBox.count(), int(results.size()));
        EXPECT_EQ(form.ResultsListBox.item(form.ResultsListBox.count() - 1), results.back());
        // The || binds tighter than the ?:, so a line counts once whichever of the two texts it
        // has. Each such line stands for one pause in the sum at the end.
        for (const std::string& line : results)
            hits += line.find("scores a hit(") != std::string::npos || line == "Hit! No targets left." ? 1 : 0;
        EXPECT_EQ(form.RoundLabel.caption(), form.battle().time_text());
        ASSERT_TRUE(form.EndButton.visible());
        ASSERT_TRUE(form.EndButton.enabled());
        ui::test::click(form.EndButton);
    });
    resolve_naval_battle(NORTH_ATLANTIC, FIRST_FLEET, FIRST_FLEET, AXIS, 45, 0, 33);
    // Without this the test would pass with none of the handler's checks run.
    ASSERT_TRUE(seen);
    EXPECT_TRUE(Form1->visible());
    EXPECT_GE(rounds, 1);
    EXPECT_LE(rounds, 3);
    // Each orders phase between rounds shows the panel of each human side.
    const int humans = int(!is_computer_nation(GERMANY)) + int(!is_computer_nation(BRITAIN));
    // Orders are given between rounds, so there is one phase fewer than rounds: three rounds with
    // two human sides make 2 * 2 = 4 panels, and a battle of one round makes none.
    EXPECT_EQ(panels, humans * (rounds - 1));
    // The raider gets its order in an orders phase, so after a single round it has had no chance
    // to join and carries no mark to check.
    if (rounds > 1) {
        EXPECT_TRUE(has_battle_mark(raider));
    }
    // A second after every hit and at the start of every orders phase.
    int pauses = 0;
    for (int ms : ui::test::sleeps()) pauses += ms == 1000 ? 1 : 0;
    // Five hits in three rounds would make 5 + 2 = 7 pauses of 1000 ms; sleeps of other lengths
    // are left out.
    EXPECT_EQ(pauses, hits + rounds - 1);
}

TEST_F(NavalBattleWindows, TheOrderPanelShowsEveryGroupInItsColours) {
    start(1920, 1200);
    // Ten groups of the Axis: every role in the North Atlantic and the North
    // Sea, two in the South Atlantic.
    nations.set_alliance(ITALY, AXIS);
    // The Allies' ships in these waters go to port; one fleet stays.
    for (unit& u : units)
        if (u.is_naval() && u.alliance() == ALLIED && u.sea_zone() >= NORTH_SEA && u.sea_zone() <= SOUTH_ATLANTIC)
            u.set_sea_zone(11);
    // One ship for each group, so that each zone and role pair listed fills a row of its own on
    // the Axis panel.
    struct place {
        const char* name;
        int zone, role;
    };
    // clang-format off
    const place places[] = {{"Scharnhorst", NORTH_ATLANTIC, FIRST_FLEET}, {"Gneisenau", NORTH_ATLANTIC, SECOND_FLEET},
                            {"Littorio", NORTH_ATLANTIC, TRANSPORTER},    {"Deutschland", NORTH_ATLANTIC, RAIDER},
                            {"Bismarck", NORTH_SEA, FIRST_FLEET},         {"Tirpitz", NORTH_SEA, SECOND_FLEET},
                            {"Roma", NORTH_SEA, TRANSPORTER},             {"Duilio-Doria", NORTH_SEA, RAIDER},
                            {"Incrociatori", SOUTH_ATLANTIC, FIRST_FLEET}, {"Aquila", SOUTH_ATLANTIC, SECOND_FLEET}};
    // clang-format on
    for (const place& p : places) ship(p.name, p.zone, p.role);
    // Placed after the Allied ships were sent away, which would have moved it to port as well.
    ship("Battlecr.Sq.", NORTH_ATLANTIC, FIRST_FLEET);
    // The battle is set up without being fought, so the panels can be opened directly and no modal
    // handler is needed.
    naval_battle battle;
    battle.setup(NORTH_ATLANTIC, FIRST_FLEET, FIRST_FLEET, AXIS, 45, 0, 33);
    const naval_join_panel& rows = battle.attacker_panel();
    ASSERT_GE(rows.rows_used(), 10);
    TNavalJoinForm axis(battle, AXIS);
    axis.show_form();
    // More than eight rows: the panel grows and shows its last four rows.
    EXPECT_EQ(axis.height(), 435);
    EXPECT_TRUE(axis.Button[11]->visible());
    EXPECT_TRUE(layout_check::faults(axis).empty()) << layout_check::joined(layout_check::faults(axis));
    for (int i = 0; i < rows.rows_used(); ++i) {
        const naval_group_row& r = rows.row(i);
        // The order of the tests matters: the battle's own group is picked out first, then the air
        // groups, then the rest. Colours hold red in the low byte, so 0x000080 is dark red and
        // 0x008080 olive.
        const ui::TColor expected = r.zone == NORTH_ATLANTIC && r.role == FIRST_FLEET ? 0x000080
                                    : r.air                                           ? 0x008080
                                                                                      : 0x804818;
        EXPECT_EQ(axis.Panel[std::size_t(i)]->color(), expected) << i;
        EXPECT_EQ(axis.Button[std::size_t(i)]->caption(), naval_order_name(r.order));
    }
    const int raiders = row_captioned(axis, "North Atlantic RAIDER ");
    ASSERT_GE(raiders, 0);
    // The leading blank lets the search for " Deutschland " match a whole name even when it comes
    // first in the hint.
    std::string hint = " ";
    for (const unit* u : rows.units_of(raiders)) hint += u->name() + " ";
    EXPECT_EQ(axis.RowBox[std::size_t(raiders)]->hint(), hint);
    EXPECT_NE(hint.find(" Deutschland "), std::string::npos);
    ui::test::click(*axis.Button[std::size_t(raiders)]);
    // Read from the battle's panel rather than the form, which shows that the click changed the
    // order itself and not just the caption.
    EXPECT_EQ(rows.row(raiders).order, NAVAL_BATTLE);
    EXPECT_EQ(axis.Button[std::size_t(raiders)]->caption(), "BATTLE");
    axis.hide();

    // The Allies' panel: a few groups, the empty rows teal, eight rows shown.
    TNavalJoinForm allied(battle, ALLIED);
    allied.show_form();
    const int used = battle.defender_panel().rows_used();
    // The checks below use used as the index of the first empty row, so there has to be an empty
    // row among the eight shown.
    ASSERT_LT(used, TNavalJoinForm::rows_shown);
    EXPECT_EQ(allied.caption(), "Join ALLIED North Atlantic 1st FLEET");
    // 128 less than the 435 of the twelve-row panel, which is 32 for each of the four rows not
    // shown.
    EXPECT_EQ(allied.height(), 307);
    EXPECT_EQ(allied.Panel[std::size_t(used)]->color(), 0x808000);
    EXPECT_FALSE(allied.Button[std::size_t(used)]->enabled());
    EXPECT_FALSE(allied.Panel[8]->visible());
    EXPECT_TRUE(layout_check::faults(allied).empty()) << layout_check::joined(layout_check::faults(allied));
    allied.hide();
}

// The names the window shows on a fleet's panel, and how many of its places
// show a picture as the window system shows the window now.
struct FleetShown {
    std::vector<std::string> names;
    int pictures = 0;
};
// Names are read from the labels and pictures from the pixels drawn, two independent sources, so a
// picture left behind after its label was hidden shows up as a difference.
FleetShown attacker_fleet_shown(TNavalCombatForm& form) {
    FleetShown out;
    for (const auto& label : form.AShipLabel)
        if (label->visible()) out.names.push_back(label->caption());
    const ui::Bitmap shot = ui::test::screen_picture(form);
    // The panel's place within the shot is the difference of the two screen positions, because the
    // shot starts at the form's own origin.
    const ui::Point panel = form.AttackerPanel.client_to_screen({0, 0}), origin = form.client_to_screen({0, 0});
    for (int n = 0; n < TNavalCombatForm::places; ++n) {
        const ui::Point p = naval_ship_place(n);
        // A place counts as holding a picture once a sampled pixel is not black. Every third pixel
        // in both directions is tried, the mask drops the top byte, and the loops end at the first
        // hit.
        bool lit = false;
        for (int y = 0; y < TNavalCombatForm::ship_height && !lit; y += 3)
            for (int x = 0; x < TNavalCombatForm::ship_width && !lit; x += 3)
                lit = (shot.pixel(panel.x - origin.x + p.x + x, panel.y - origin.y + p.y + y) & 0xFFFFFF) != 0;
        out.pictures += lit ? 1 : 0;
    }
    return out;
}

// An attacker sunk by the defenders' fire keeps its place, with the sunk bar,
// until the round ends (the battle's losses are settled then); from then on
// the window draws it no more, neither its picture nor its name.
TEST_F(NavalBattleWindows, ASunkAttackerIsGoneFromTheWindowWhenItsRoundEnds) {
    start(1920, 1200);
    // Clears the zone so that the ships named below are the ones in it.
    for (unit& u : units)
        if (u.is_naval() && u.sea_zone() == NORTH_ATLANTIC) u.set_sea_zone(11);
    const std::vector<std::string> axis = {"Scharnhorst", "Gneisenau", "Bismarck"};
    const std::vector<std::string> allied = {"Battlecr.Sq.", "Valiant", "Courageous", "Glorious"};
    bool seen = false;
    // Whether an attacker sinks depends on the dice, so seeds are tried in turn until one battle
    // shows it.
    for (int seed = 1; seed <= 40 && !seen; ++seed) {
        // The same ships fight again for each seed. The battle before may have damaged or moved
        // them, so place, role, status and damage are all set anew.
        for (const std::string& name : axis) ship(name, NORTH_ATLANTIC, FIRST_FLEET).set_damage(0);
        for (const std::string& name : allied) ship(name, NORTH_ATLANTIC, FIRST_FLEET).set_damage(0);
        dice::seed(unsigned(seed));
        std::string sunk;         // the attacker sunk in the round being fought
        bool shown_sunk = false;  // drawn with its sunk bar while the round went on
        // The battle pauses after a hit, and this hook uses the pause to look at the window in the
        // middle of a round, before the losses are settled. It does nothing once a sunk attacker
        // has been noted.
        ui::test::on_sleep([&](int) {
            TNavalCombatForm* form = open_naval_battle();
            if (!form || !sunk.empty()) return;
            for (unit* u : form->battle().drawn_units(AXIS))
                if (u->is_sunk()) {
                    sunk = u->name();
                    const FleetShown now = attacker_fleet_shown(*form);
                    shown_sunk = std::find(now.names.begin(), now.names.end(), sunk) != now.names.end();
                }
        });
        ui::test::set_modal_handler([&](ui::test::ModalRun& run) {
            if (run.form_name == "NavalJoinForm") {
                ui::test::click(static_cast<TNavalJoinForm&>(*run.form).CloseBtn);
                return;
            }
            auto& form = static_cast<TNavalCombatForm&>(*run.form);
            // One click fights one round. While the hook has noted no sinking the loop goes on;
            // after the first one the window is checked and the loop stops, and the battle is then
            // played out so that EndButton can be clicked.
            while (form.BattleButton.visible() && !seen) {
                ASSERT_TRUE(form.BattleButton.click());
                if (sunk.empty()) continue;
                seen = true;
                EXPECT_TRUE(shown_sunk) << sunk;
                const FleetShown after = attacker_fleet_shown(form);
                EXPECT_EQ(std::find(after.names.begin(), after.names.end(), sunk), after.names.end()) << sunk;
                // Pictures, names and the battle's own list must agree, which also catches a wrong
                // ship being removed.
                EXPECT_EQ(after.pictures, int(form.battle().drawn_units(AXIS).size())) << sunk;
                EXPECT_EQ(after.pictures, int(after.names.size()));
            }
            while (form.BattleButton.visible()) ASSERT_TRUE(form.BattleButton.click());
            ui::test::click(form.EndButton);
        });
        resolve_naval_battle(NORTH_ATLANTIC, FIRST_FLEET, FIRST_FLEET, AXIS, 45, 0, 33);
        // The hook refers to sunk and shown_sunk, which end with this pass of the loop, so it must
        // be taken out first.
        ui::test::on_sleep(nullptr);
    }
    EXPECT_TRUE(seen) << "no seed sank an attacker";
}

TEST_F(NavalBattleWindows, ScreenshotOfANavalBattle) {
    start(1920, 1200);
    for (const char* name : {"Scharnhorst", "Gneisenau", "Bismarck"}) ship(name, NORTH_ATLANTIC, FIRST_FLEET);
    ship("Deutschland", NORTH_ATLANTIC, RAIDER);
    for (const char* name : {"Battlecr.Sq.", "Valiant", "Courageous", "Glorious", "Croiseurs", "Bearn"})
        ship(name, NORTH_ATLANTIC, FIRST_FLEET);
    dice::seed(11);
    ASSERT_TRUE(seed_time(NAVAL_MORNING));
    bool shot = false;
    // Draws the battle window, and over it the order panel if there is one, each at its own screen
    // position. A failed ASSERT leaves just this lambda with shot still false, which the last
    // check of the test reports.
    auto take = [&](const ui::Form* panel) {
        TNavalCombatForm* form = open_naval_battle();
        ASSERT_NE(form, nullptr);
        const ui::Bitmap battle = form->grab();
        ui::Bitmap screen(1100, 700, 0x303030);
        ui::Canvas c = screen.canvas();
        c.draw(form->left(), form->top(), battle);
        if (panel) c.draw(panel->left(), panel->top(), panel->grab());
        ASSERT_TRUE(screen.save("naval-battle.png"));
        // A second copy goes to the path in this environment variable, when it is set.
        if (const char* path = std::getenv("VARNHOLT_NAVAL_SCREENSHOT")) {
            ASSERT_TRUE(screen.save(path)) << path;
        }
        shot = true;
    };
    ui::test::set_modal_handler([&](ui::test::ModalRun& run) {
        if (run.form_name == "NavalJoinForm") {
            auto& panel = static_cast<TNavalJoinForm&>(*run.form);
            if (!shot) take(&panel);
            ui::test::click(panel.CloseBtn);
            return;
        }
        auto& form = static_cast<TNavalCombatForm&>(*run.form);
        ASSERT_TRUE(form.BattleButton.click());
        // The first click may already have opened an order panel and taken the picture from there.
        // This covers a battle that ends in its first round, where no panel appears.
        if (!shot) take(nullptr);
        while (form.BattleButton.visible()) ASSERT_TRUE(form.BattleButton.click());
        ui::test::click(form.EndButton);
    });
    resolve_naval_battle(NORTH_ATLANTIC, FIRST_FLEET, FIRST_FLEET, AXIS, 45, 0, 33);
    EXPECT_TRUE(shot);
}

}  // namespace

// ---------------------------------------------------------------------------
// The naval phase of the turn sequence, with the start-up's hooks.

#include "model/log_file.h"
#include "play/startup.h"
#include "sequence/turns.h"
#include "tests/play/answers.h"
#include "model/dice.h"

namespace {

// What the game log holds now; it stays open.
std::string game_log_text() {
    // Closing the log first makes sure that everything written has reached the disk. It is
    // reopened for appending, so the text read stays and later lines follow it.
    const std::string path = game_log.path();
    game_log.close();
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    game_log.open_append(game_log_name);
    return text;
}

// Only the two ships are in the Baltic, the first zone searched.
void two_ships_in_the_baltic() {
    // The zone is emptied before the two ships are placed, since the other order would remove them
    // again.
    for (unit& u : units)
        if (u.is_naval() && u.sea_zone() == BALTIC_SEA) u.set_sea_zone(NO_LOC);
    for (unit& u : units) {
        if (u.name() == "Scharnhorst" || u.name() == "Battlecr.Sq.") {
            u.set_sea_zone(BALTIC_SEA);
            u.set_fleet_role(FIRST_FLEET);
        }
    }
}

TEST_F(NavalBattleWindows, TheNavalPhaseOfAnImpulseFightsItsBattleInTheWindow) {
    start(1920, 1200);
    game_data.advance_date();  // Sep/Oct 1939: the naval phase runs
    ASSERT_EQ(game_data.impulse(), 1);
    two_ships_in_the_baltic();
    // Forms opened during start-up would otherwise be counted among the battles below.
    ui::test::clear_modal_log();
    ui::test::set_modal_handler(play_test::play_on);
    // Seeded last, so that the phase's first d100 roll is the 1 that lets the search in the Baltic
    // lead to a battle.
    ASSERT_TRUE(test_files::seed_for(general_data::roll_d100, 1));
    naval_phase();
    int battles = 0;
    for (const ui::test::ModalRun& run : ui::test::modal_log()) battles += run.form_name == "NavalCombatForm" ? 1 : 0;
    EXPECT_EQ(battles, 1);
    EXPECT_TRUE(Form1->visible());
    EXPECT_NE(game_log_text().find("AXIS 1st FLEET Naval Battle in the Baltic Sea."), std::string::npos);
}

TEST_F(NavalBattleWindows, WithoutItsWindowsABattleIsFoughtAtOnce) {
    start(1920, 1200);
    two_ships_in_the_baltic();
    links_of_naval_battle() = {};  // no battle window hooked in, as in the game without windows
    ui::test::clear_modal_log();
    ASSERT_TRUE(seed_time(NAVAL_MORNING));
    resolve_naval_battle(BALTIC_SEA, FIRST_FLEET, FIRST_FLEET, AXIS, 35, 0, 1);
    // The links are shared by the whole program, so they are put back before the checks, for the
    // tests that follow.
    install_hooks();
    for (const ui::test::ModalRun& run : ui::test::modal_log()) EXPECT_NE(run.form_name, "NavalCombatForm");
    // The battle was fought: its hits are in the game log.
    const std::string log = game_log_text();
    const std::size_t start = log.find("Naval Battle chance:35  die:1.");
    // This position is where the search for a hit starts, so hits logged by earlier battles do not
    // count.
    ASSERT_NE(start, std::string::npos);
    EXPECT_NE(log.find(" scores a hit(", start), std::string::npos);
}

}  // namespace

namespace {

TEST_F(NavalBattleWindows, TheComputersDamagedShipsGoToPortInTheNavalPhase) {
    start(1920, 1200);
    game_data.advance_date();  // Sep/Oct 1939: the naval phase runs
    options.set_axis_computer(true);
    // In the Baltic, where no enemy fleet can give battle and chase it away.
    unit& damaged = ship("Scharnhorst", BALTIC_SEA, FIRST_FLEET);
    damaged.set_damage(3);
    ui::test::set_modal_handler(play_test::play_on);
    popups.shown.clear();
    naval_phase();
    // Switched back before the checks, as the option is global and would carry over into other
    // tests.
    options.set_axis_computer(false);
    // Which port is chosen is left open; the popup must name the same one the ship ended up in.
    EXPECT_TRUE(is_port_location(damaged.sea_zone())) << damaged.sea_zone();
    EXPECT_NE(std::find(popups.shown.begin(), popups.shown.end(),
                        "Scharnhorst moved to " + sea_zone_name(damaged.sea_zone()) + " for repairs."),
              popups.shown.end());
}

}  // namespace
