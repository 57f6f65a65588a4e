/*
 * Checks the functions that change the values of units: single modifications, balance and
 * improvement, efficiency loss, reorganization, blitzkrieg, bombing damage and repeated effect
 * records. A test puts units at the head of the global unit list, calls one function and then
 * reads the values back, along with its report, which comes either through the popup lines or as
 * the returned list. Units, nations, bases, map, options and links are shared by the whole
 * program, so the fixture has to undo what a test set. Where dice decide, a test replays a seed,
 * looks for a seed with the wanted roll, or runs enough seeds to meet the outcomes it needs.
 */
#include "model/unit_mods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>

#include "model/bases.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/limits.h"
#include "model/supply.h"
#include "model/techs.h"
#include "model_fixture.h"
#include "model/game_options.h"
#include "supply_fixture.h"
#include "unit_records.h"
#include "model/dice.h"

namespace {

using model_test::add_nation;
using model_test::add_unit;
using model_test::popup_lines;
using lines = std::vector<std::string>;

// Fixture with helpers that build a supplied map, a paying power and painted hexes. Its teardown
// undoes the options and links the tests change, so a test that sets another global option must
// add its reset there.
class UnitMods : public model_test::ModelTest {
protected:
    void SetUp() override {
        units.clear();
        clear_nations();
    }
    void TearDown() override {
        units.clear();
        bases.clear();
        clear_nations();
        clear_techs();
        // The counter test installs a callback that captures one of its local variables by
        // reference, so that callback must not outlive the test.
        test_files::restore_links();
        options.set_axis_computer(false);
        options.set_allied_computer(false);
        options.set_russia_computer(false);
        options.set_debug_unit_upgrade(0);
        options.set_debug_blitz(0);
        // Only hexes painted through own() are recorded here; owners loaded with a map by
        // supply_world() are not.
        for (auto [x, y] : painted) hex_grid.set_owner(x, y, 0);
    }
    // The map, held by the nation, with the supply values of the supply
    // tests; the bases of the lines, in partition 2 with the supply state.
    void supply_world(int holder, const std::vector<std::pair<hex_pos, int>>& bases_and_states) {
        // Loads map, supply values and bases in that order and can be called several times in one
        // test, each call replacing the bases of the one before.
        model_test::test_map m;
        m.controlled_by(holder);
        // A failed ASSERT leaves only this helper, not the calling test, which would go on with a
        // half-built world.
        ASSERT_TRUE(hex_grid.read_map(file(m.text())));
        ASSERT_TRUE(supply_net.read_supply(file(model_test::supply_text(model_test::quiet_convoys()))));
        std::vector<std::string> lines;
        for (auto [hex, state] : bases_and_states)
            lines.push_back(gamefile::format("Base %i %i 10 0 0 1 1 %i 2 0 0", hex.x, hex.y, state));
        // Cleared even when the list is empty: that is how a test gets a map without a base to
        // trace to.
        bases.clear();
        if (!lines.empty()) {
            ASSERT_TRUE(bases.read(file(model_test::bases_text(lines))));
        }
        // Drops whatever loading may have reported, so later checks see only the lines of the
        // function under test.
        messages().clear_lines();
    }
    // The units of a test stand on (12,10), which holds a base of home
    // supply in a map held by the nation.
    void supplied_everywhere(int holder) { supply_world(holder, {{{12, 10}, HOME_SUPPLY}}); }
    // A power with its names, money and upgrade level.
    static nation& power(int id, int alliance, const char* adjective, const char* name, int purse, int level = 0) {
        nation& n = add_nation(id, alliance);
        // Reorganization uses both names: the adjective in its heading ("German Reorganization."),
        // the name in brackets behind a paid unit ("(Germany)").
        n.adjective = adjective;
        n.name = name;
        n.purse = purse;
        n.upgrade_level = level;
        return n;
    }
    // Sets the owner and remembers the hex for the teardown; painting through the grid directly
    // would leave the owner in place for the next test.
    void own(int x, int y, int nation) {
        hex_grid.set_owner(x, y, nation);
        painted.emplace_back(x, y);
    }
    std::vector<std::pair<int, int>> painted;
};

// --- modify_unit -----------------------------------------------------------------------------

TEST_F(UnitMods, ModifyUnitChangesOneValueAndReportsIt) {
    // The option governs the report only: at the end of the test it is off, and the value still
    // changes without a line.
    options.set_debug_unit_upgrade(1);
    unit& u = add_unit("Pz1", AFV, 1);
    // Low APs, so that the loss of 3 further down would take both values below their floors.
    u.set_ap_max(2);
    u.set_ap(1);

    // 80 - 100 stops at 0, yet the line reports the amount asked for, -100, not the 80 really
    // taken.
    modify_unit(u, MOD_EFFICIENCY, -100);
    EXPECT_EQ(u.efficiency(), 0);
    // Strengths are changed in tenths but reported in points: 15 turns 100 into 115 and reads
    // "1.5".
    modify_unit(u, MOD_FULL_STRENGTH, 15);
    EXPECT_EQ(u.full_strength_tenths(), 115);
    modify_unit(u, MOD_COST, 2);
    EXPECT_EQ(u.cost(), 12);
    // One kind changes two values with different floors: the maximum goes from 2 to 1, the current
    // APs from 1 to 0.
    modify_unit(u, MOD_APS, -3);
    EXPECT_EQ(u.ap_max(), 1);
    EXPECT_EQ(u.aps(), 0);
    modify_unit(u, MOD_STRENGTH, -150);
    EXPECT_EQ(u.strength_tenths(), 0);
    // A kind that matches no modification is reported instead of being passed over in silence.
    modify_unit(u, 9, 5);
    EXPECT_EQ(popup_lines(), (lines{"Mod Pz1 EFF by -100", "Mod Pz1 STR by 1.5", "Mod Pz1 CST by 2",
                                    "Mod Pz1 APS by -3", "Mod Pz1 CSTR by -15.0", "Mod unknown."}));

    // A name is text, never a format.
    unit& odd = add_unit("50%s %n Div", CORPS, 1);
    messages().clear_lines();
    modify_unit(odd, MOD_EFFICIENCY, 5);
    EXPECT_EQ(popup_lines(), lines{"Mod 50%s %n Div EFF by 5"});

    options.set_debug_unit_upgrade(0);
    messages().clear_lines();
    modify_unit(odd, MOD_EFFICIENCY, 5);
    EXPECT_TRUE(popup_lines().empty());
    // Both rises of 5 have counted, the reported and the silent one: 80 + 5 + 5.
    EXPECT_EQ(odd.efficiency(), 90);
}

TEST_F(UnitMods, ModifyUnitRefreshesTheCounterOfAnOnMapUnitOnly) {
    int refreshed = 0;
    unit_links links;
    links.counter_changed = [&](unit&) { ++refreshed; };
    links_of_units() = links;
    add_nation(GERMANY, AXIS);
    unit& on_map = add_unit("Pz1", AFV, GERMANY);
    unit& reserve = add_unit("Pz2", AFV, GERMANY);
    on_map.create_counter();
    reserve.create_counter();
    reserve.set_status(IN_RESERVE);
    // Discards any calls made while the units were set up, so the counts below belong to
    // modify_unit alone.
    refreshed = 0;
    modify_unit(reserve, MOD_COST, 1);
    EXPECT_EQ(refreshed, 0);
    modify_unit(on_map, MOD_COST, 1);
    EXPECT_EQ(refreshed, 1);
}

// --- Balance and improvement ----------------------------------------------------------------------

TEST_F(UnitMods, BalanceAppliedTwiceCompoundsOnTheNewFullStrength) {
    add_nation(GERMANY, AXIS);
    add_nation(BRITAIN, ALLIED);
    // Balance goes to the units of computer-played sides, which is why the British corps must come
    // out unchanged.
    options.set_axis_computer(true);
    unit& panzer = add_unit("Pz1", AFV, GERMANY, 100);
    // Half strength shows how the gain is shared: strength rises by the same tenths as full
    // strength, 50 + 10 = 60, not by 10% of its own value.
    panzer.set_strength_tenths(50);
    // A full strength of 35 makes the truncation visible: 10% is 3.5 and adds 3, giving 38; the
    // next 10% is 3.8 and again adds 3, giving 41.
    unit& plane = add_unit("Lw1", PLANE, GERMANY, 35);
    unit& ship = add_unit("Bismarck", ESCORT, GERMANY, 100);
    unit& british = add_unit("Br1", CORPS, BRITAIN, 100);

    apply_balance(10);
    EXPECT_EQ(messages().caption(), "Applying 10% balance.");
    // List order: Br1, Bismarck, Lw1, Pz1.
    EXPECT_EQ(popup_lines(), (lines{"Lw1 added 0.30. Now:3.80(3.50)", "Pz1 added 1.00. Now:11.00(10.00)"}));
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(panzer.full_strength_tenths(), 110);
    EXPECT_EQ(panzer.strength_tenths(), 60);

    apply_balance(10);
    EXPECT_EQ(popup_lines(), (lines{"Lw1 added 0.30. Now:4.10(3.80)", "Pz1 added 1.10. Now:12.10(11.00)"}));
    EXPECT_EQ(shown(), 2);
    // The second balance is taken from the raised value: 10% of 110 is 11, so 121, and strength
    // follows from 60 to 71.
    EXPECT_EQ(panzer.full_strength_tenths(), 121);
    EXPECT_EQ(panzer.strength_tenths(), 71);
    EXPECT_EQ(plane.full_strength_tenths(), 41);
    EXPECT_EQ(ship.full_strength_tenths(), 100);
    EXPECT_EQ(british.full_strength_tenths(), 100);

    // A negative balance takes away alike.
    apply_balance(-50);
    // The change is truncated towards zero: half of 121 is 60.5, so 60 is taken, leaving 61 of
    // full strength and 71 - 60 = 11 of strength.
    EXPECT_EQ(panzer.full_strength_tenths(), 61);
    EXPECT_EQ(panzer.strength_tenths(), 11);
}

TEST_F(UnitMods, BalanceOfZeroListsEveryUnitAndChangesNothing) {
    add_nation(GERMANY, AXIS);
    options.set_axis_computer(true);
    unit& panzer = add_unit("Pz1", AFV, GERMANY, 100);
    apply_balance(0);
    EXPECT_EQ(popup_lines(), lines{"Pz1 added 0.00. Now:10.00(10.00)"});
    EXPECT_EQ(panzer.full_strength_tenths(), 100);

    // Nobody computer-played: no lines, nothing shown.
    options.set_axis_computer(false);
    apply_balance(25);
    EXPECT_TRUE(popup_lines().empty());
    // Still the one showing from the zero balance above; a run that finds no unit does not open
    // the popup.
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(panzer.full_strength_tenths(), 100);
}

TEST_F(UnitMods, ImprovementRaisesOneNationsLandAndAirUnitsSilently) {
    add_nation(GERMANY, AXIS);
    add_nation(ITALY, AXIS);
    unit& panzer = add_unit("Pz1", AFV, GERMANY, 100);
    unit& ship = add_unit("Bismarck", ESCORT, GERMANY, 100);
    // Same side as Germany, so this unit shows that the improvement goes by nation and not by
    // alliance.
    unit& italian = add_unit("It1", CORPS, ITALY, 100);
    improve_nation_units(GERMANY, 20);
    EXPECT_EQ(panzer.full_strength_tenths(), 120);
    EXPECT_EQ(panzer.strength_tenths(), 120);
    EXPECT_EQ(ship.full_strength_tenths(), 100);
    EXPECT_EQ(italian.full_strength_tenths(), 100);
    EXPECT_TRUE(popup_lines().empty());
}

TEST_F(UnitMods, TheNationsCountTheDevelopmentsAndImproveTheUnits) {
    nation& germany = power(GERMANY, AXIS, "German", "Germany", 30, 1);
    // The purse holds exactly the cost, so money is no obstacle and the missing development alone
    // decides the first check.
    germany.upgrade_cost = 30;
    game_data.set_side(0);
    model_test::add_tech(7, GERMANY, true);
    EXPECT_FALSE(nations.can_upgrade(GERMANY));  // one development of the two areas: level 1 is its limit
    model_test::add_tech(8, GERMANY, true);
    EXPECT_TRUE(nations.can_upgrade(GERMANY));

    // The improvement of the Allied nations raises their units.
    power(BRITAIN, ALLIED, "British", "Britain", 0);
    unit& corps = add_unit("Br1", CORPS, BRITAIN, 100);
    // The improvement hangs on a die roll, so a seed is sought whose roll is below 33; under it
    // the corps gains half its strength, 100 to 150.
    ASSERT_TRUE(test_files::seed_where([] { return general_data::roll_d100() < 33; }, "a roll below 33"));
    nations.improve_allied_neutral_units();
    EXPECT_EQ(corps.full_strength_tenths(), 150);
    EXPECT_EQ(corps.strength_tenths(), 150);
}

// --- Efficiency loss --------------------------------------------------------------------------------

TEST_F(UnitMods, EfficiencyLossTakesUpToTwentyPercent) {
    add_nation(RUSSIA, ALLIED);
    unit& corps = add_unit("Ru1", CORPS, RUSSIA);
    // Added last and therefore first in the list: if the skipped ship drew a number too, the corps
    // would get a different one than the test predicts.
    unit& ship = add_unit("Marat", ESCORT, RUSSIA);
    for (std::uint32_t s = 1; s < 60; ++s) {
        // The loss stays on the unit, so every seed has to start from 90 again.
        corps.set_efficiency(90);
        dice::seed(s);
        int pct = general_data::random(20);
        // Seeding again with the same number makes the function draw the percentage just read.
        // This holds only while that draw is the first one it makes.
        dice::seed(s);
        messages().clear_lines();
        unit_efficiency_loss(RUSSIA, true);
        // The loss is cut to a whole number before it is subtracted: at 7 percent, 90 * 7 / 100 is
        // 6 and 84 remains.
        int expected = 90 - 90 * pct / 100;
        EXPECT_EQ(corps.efficiency(), expected);
        EXPECT_EQ(popup_lines(), lines{gamefile::format("Ru1 old E:90 new E:%i (-%i%%)", expected, pct)});
    }
    EXPECT_EQ(ship.efficiency(), 80);

    messages().clear_lines();
    unit_efficiency_loss(RUSSIA, false);
    EXPECT_TRUE(popup_lines().empty());
}

// --- Reorganization -----------------------------------------------------------------------------------

TEST_F(UnitMods, AReorganizedPlaneCostsDoubleAndIsPaidOnce) {
    supplied_everywhere(GERMANY);
    nation& germany = power(GERMANY, AXIS, "German", "Germany", 20, 1);
    unit& plane = add_unit("Lw1", PLANE, GERMANY, 60);
    // 2.0 points are missing and cost 8.0 for a plane at upgrade level 1, while the corps at level
    // 0 in the next tests pay 1 for each point. The purse then falls once, from 20 to 12.
    plane.set_strength_tenths(40);

    reorganize_side(0);
    EXPECT_EQ(messages().caption(), "AXIS Reorganization.");
    EXPECT_EQ(popup_lines(), (lines{"German Reorganization.  Upg. level is 1.", "Lw1             cost 8.0 (Germany)",
                                    "                SUM: 8.0", " "}));
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(plane.strength_tenths(), 60);
    EXPECT_EQ(germany.purse, 12);
}

// A unit is paid for while the purse holds its cost and half a point more.
TEST_F(UnitMods, APurseOfTheCostAndAHalfStillPays) {
    supplied_everywhere(GERMANY);
    // The lowest purse that still pays: the cost of 0.5 and half a point more make exactly 1.
    nation& germany = power(GERMANY, AXIS, "German", "Germany", 1);
    unit& corps = add_unit("Ge1", CORPS, GERMANY, 60);
    corps.set_strength_tenths(55);  // half a point missing, a cost of 0.5
    reorganize_units(GERMANY);
    EXPECT_EQ(popup_lines(), (lines{"German Reorganization.  Upg. level is 0.", "Ge1             cost 0.5 (Germany)",
                                    "                SUM: 0.5", " "}));
    EXPECT_EQ(corps.strength_tenths(), 60);
    // The payment is rounded to whole money, so 0.5 costs 1 and empties the purse.
    EXPECT_EQ(germany.purse, 0);
}

TEST_F(UnitMods, ReorganizationStopsWhenTheMoneyRunsOutAndRoundsThePayment) {
    supplied_everywhere(BRITAIN);
    // Two units take 6.6 of the 10. The 3.4 left would cover the third cost of 3.3, but not with
    // the half point on top, 3.8.
    nation& britain = power(BRITAIN, ALLIED, "British", "Britain", 10);
    // Poland's corps is reorganized in Britain's run and paid from Britain's purse, though its
    // line names Poland.
    add_nation(POLAND, ALLIED).name = "Poland";
    add_nation(RUSSIA, ALLIED).purse = 0;  // on the side, without money
    // Units are pushed at the head, so creating them in reverse makes the walk go Br1, Pl1, Br3.
    // The order matters, because the last one finds too little money.
    unit& c = add_unit("Br3", CORPS, BRITAIN, 73);
    unit& b = add_unit("Pl1", CORPS, POLAND, 73);
    unit& a = add_unit("Br1", CORPS, BRITAIN, 73);
    add_unit("Ru1", CORPS, RUSSIA, 73).set_strength_tenths(10);
    for (unit* u : {&a, &b, &c}) u->set_strength_tenths(40);  // 3.3 points missing each

    // The returned sum is cut to 6, while the purse pays 6.6 rounded to 7 and keeps 3.
    EXPECT_EQ(reorganize_units(BRITAIN), 6);
    EXPECT_EQ(popup_lines(), (lines{"British Reorganization.  Upg. level is 0.", "Br1             cost 3.3 (Britain)",
                                    "Pl1             cost 3.3 (Poland)", "Br3             cost 3.3  no $$! No Reorg.",
                                    "                SUM: 6.6", " "}));
    // Back at full strength to the tenth.
    EXPECT_EQ(a.strength_tenths(), 73);
    EXPECT_EQ(b.strength_tenths(), 73);
    EXPECT_EQ(c.strength_tenths(), 40);
    EXPECT_EQ(britain.purse, 3);

    // Russia has no money: no line of its own.
    messages().clear_lines();
    reorganize_side(1);
    EXPECT_EQ(popup_lines(), (lines{"British Reorganization.  Upg. level is 0.",
                                    "Br3             cost 3.3  no $$! No Reorg.", "None."}));
    // The first run did spend money but was called for one nation, which shows nothing; only
    // reorganize_side() opens the popup, and only after spending.
    EXPECT_EQ(shown(), 0);  // nothing spent: not shown
    EXPECT_EQ(messages().caption(), "ALLIES Reorganization.");
}

TEST_F(UnitMods, IsolatedUnitsAreNotReorganized) {
    // Plenty of money, so a refusal below can only come from supply.
    nation& germany = power(GERMANY, AXIS, "German", "Germany", 50);
    unit& cut_off = add_unit("Pz1", AFV, GERMANY, 60);
    cut_off.set_strength_tenths(30);
    unit& ship = add_unit("Bismarck", ESCORT, GERMANY, 60);
    ship.set_strength_tenths(30);
    // The only base near the unit is in an isolated partition without sea,
    // on the unit's hex or next to it.
    for (int type : {ISO_HOME_NOSEA, ISO_NOHOME_NOSEA, ISOLATED}) {
        for (hex_pos at : {hex_pos{12, 10}, hex_pos{13, 10}}) {
            supply_world(GERMANY, {{at, type}});
            messages().clear_lines();
            EXPECT_EQ(reorganize_units(GERMANY), 0) << type;
            EXPECT_EQ(popup_lines(), (lines{"German Reorganization.  Upg. level is 0.",
                                            "Pz1             cost 3.0  Isolated! No Reorg.", "None."}));
        }
    }
    // No base reached at all, or only a base of home supply that the enemy holds.
    supply_world(GERMANY, {});
    EXPECT_EQ(reorganize_units(GERMANY), 0);
    supply_world(GERMANY, {{{12, 10}, HOME_SUPPLY}});
    // Must follow supply_world(), since reading the map hands every hex to Germany again.
    hex_grid.set_controller(12, 10, BRITAIN);
    add_nation(BRITAIN, ALLIED);
    EXPECT_EQ(reorganize_units(GERMANY), 0);
    EXPECT_EQ(cut_off.strength_tenths(), 30);
    EXPECT_EQ(ship.strength_tenths(), 30);
    EXPECT_EQ(germany.purse, 50);
}

// --- Blitzkrieg -------------------------------------------------------------------------------------------

TEST_F(UnitMods, BlitzkriegStrikesOnlyAlliedLandUnitsInTheBox) {
    add_nation(FRANCE, ALLIED);
    add_nation(BENELUX, ALLIED);
    add_nation(GERMANY, AXIS);
    options.set_debug_blitz(1);
    own(12, 10, FRANCE);
    own(14, 10, BENELUX);
    own(12, 21, FRANCE);
    own(9, 10, FRANCE);
    own(15, 10, GERMANY);
    unit& french = add_unit("Fr1", CORPS, FRANCE, 100, 12, 10);
    // Benelux is struck only when the second argument of apply_blitzkrieg() is true, which the
    // loop passes from seed 21 on.
    unit& dutch = add_unit("Bx1", CORPS, BENELUX, 100, 14, 10);
    unit& south = add_unit("Fr2", CORPS, FRANCE, 100, 12, 21);
    unit& west = add_unit("Fr3", CORPS, FRANCE, 100, 9, 10);
    unit& outside = add_unit("Fr4", CORPS, FRANCE, 100, 15, 10);
    unit& plane = add_unit("Fr5", PLANE, FRANCE, 100, 12, 10);
    // For a ship these two numbers are no hex, yet they equal one inside the box, so a check of
    // position alone would wrongly strike it.
    unit& ship = add_unit("Fr6", ESCORT, FRANCE, 100, 12, 10);  // location 12, role 10
    unit& german = add_unit("Pz1", AFV, GERMANY, 100, 12, 10);
    unit& reserve = add_unit("Fr7", CORPS, FRANCE, 100, 12, 10);
    reserve.set_status(IN_RESERVE);

    std::set<int> morale, supply;
    bool dutch_struck = false;
    for (std::uint32_t s = 1; s <= 40; ++s) {
        for (unit& u : units) {
            // Starting values are restored for each seed, so a morale other than 100 means a
            // strike in this very round.
            u.set_morale(100);
            u.set_supply(10);
        }
        dice::seed(s);
        messages().clear_lines();
        apply_blitzkrieg(25, s > 20);
        EXPECT_EQ(messages().caption(), "Blitzkrieg!");
        for (unit* u : {&south, &west, &outside, &plane, &ship, &german, &reserve}) {
            EXPECT_EQ(u->morale(), 100) << u->name();
            EXPECT_EQ(u->supply(), 10) << u->name();
        }
        if (s <= 20) {
            EXPECT_EQ(dutch.morale(), 100);
        }
        dutch_struck = dutch_struck || dutch.morale() != 100;
        if (french.morale() != 100) {
            morale.insert(french.morale());
            supply.insert(french.supply());
            lines shown_lines = popup_lines();
            // Searched for rather than compared as a whole, because a struck Dutch corps adds a
            // line of its own.
            EXPECT_NE(std::find(shown_lines.begin(), shown_lines.end(),
                                gamefile::format("Fr1 new M: %i S:%i", french.morale(), french.supply())),
                      shown_lines.end());
        }
    }
    EXPECT_TRUE(dutch_struck);
    // Must stop the test here, since reading the first element of an empty set is undefined.
    ASSERT_FALSE(morale.empty());
    EXPECT_GE(*morale.begin(), 10);
    EXPECT_LE(*morale.rbegin(), 35);
    // Stricter than the morale bounds: both values have to turn up over the 40 seeds, and no other
    // may.
    EXPECT_EQ(supply, (std::set<int>{1, 2}));
    // Without Benelux, Fr1's roll is the only one: 39 strikes, 40 does not.
    for (const int roll : {39, 40}) {
        french.set_morale(100);
        french.set_supply(10);
        ASSERT_TRUE(test_files::seed_for(&general_data::roll_d100, roll));
        apply_blitzkrieg(25, false);
        // Comparing the two truths tests both directions, a strike at 39 and none at 40.
        EXPECT_EQ(french.morale() != 100, roll < 40) << roll;
        EXPECT_EQ(french.supply() != 10, roll < 40) << roll;
    }
}

// --- Bombing damage ---------------------------------------------------------------------------------------

TEST_F(UnitMods, BombingWithoutCandidatesSaysSoEveryRound) {
    add_nation(GERMANY, AXIS);
    add_unit("Bismarck", ESCORT, GERMANY);
    // Every round reports, even without a candidate; the German ship does not count as one here.
    EXPECT_EQ(unit_ap_loss(3, GERMANY), (lines{"no unit found.", "no unit found.", "no unit found."}));
    EXPECT_EQ(unit_cost_increase(1, RUSSIA, true), lines{"no unit found."});
    EXPECT_TRUE(unit_ap_loss(0, GERMANY).empty());
}

TEST_F(UnitMods, ApLossLeavesLowUnitsAloneAndNeverTakesShips) {
    add_nation(GERMANY, AXIS);
    unit& low = add_unit("Inf1", CORPS, GERMANY);
    // Two is the floor of this loss: a maximum of 3 falls to 2, a maximum of 2 is only reported.
    low.set_ap_max(2);
    EXPECT_EQ(unit_ap_loss(2, GERMANY), (lines{"Inf1 APs at 2.", "Inf1 APs at 2."}));
    EXPECT_EQ(low.ap_max(), 2);
    low.set_ap_max(3);
    EXPECT_EQ(unit_ap_loss(1, GERMANY), lines{"Inf1 AP loss."});
    EXPECT_EQ(low.ap_max(), 2);
}

TEST_F(UnitMods, BombingCandidatesAreThePowersSideAtWar) {
    add_nation(RUSSIA, ALLIED);
    add_nation(BRITAIN, ALLIED);
    add_nation(POLAND, ALLIED);
    add_nation(USA, ALLIED_FRIENDLY);  // not at war
    add_nation(GERMANY, AXIS);
    add_unit("Ru1", CORPS, RUSSIA);
    add_unit("Br1", CORPS, BRITAIN);
    add_unit("Pl1", PLANE, POLAND);
    add_unit("Us1", CORPS, USA);
    add_unit("Ge1", CORPS, GERMANY);
    add_unit("Hood", ESCORT, BRITAIN);
    unit& marat = add_unit("Marat", ESCORT, RUSSIA);

    // Takes the text before the first space as the unit's name, so it works only for units whose
    // names contain no space.
    auto picked = [](const lines& result) {
        std::set<std::string> names;
        for (const std::string& l : result) names.insert(l.substr(0, l.find(' ')));
        return names;
    };
    dice::seed(7);
    // Britain's raid candidates include Poland's units but not Russia's, though all are Allied;
    // sixty rounds give both names ample chance to appear.
    EXPECT_EQ(picked(unit_cost_increase(60, BRITAIN, false)), (std::set<std::string>{"Br1", "Pl1"}));
    EXPECT_EQ(picked(unit_cost_increase(10, BRITAIN, true)), std::set<std::string>{"Hood"});
    EXPECT_EQ(picked(unit_cost_increase(10, RUSSIA, false)), std::set<std::string>{"Ru1"});
    EXPECT_EQ(picked(unit_cost_increase(10, RUSSIA, true)), std::set<std::string>{"Marat"});
    EXPECT_EQ(unit_cost_increase(1, RUSSIA, true), lines{"Marat cost increase."});
    // Each hit adds 1: the cost of 10 took ten hits in the earlier call and one in the last.
    EXPECT_EQ(marat.cost(), 21);
}

// The records of one effect id are applied one after another: a hundred of
// +100 %, points near the top of an int, or a flood of bomb hits leave each
// value at its ceiling, which a game file's check takes as the top of its
// range; a fall from there is a fall, and no value falls below its floor.
TEST_F(UnitMods, AValueRaisedAgainAndAgainStopsAtItsCeiling) {
    struct Case {
        int kind;
        // The getter to check. The AP kind has two rows because it changes both the maximum and
        // the current APs, with floors of 1 and 0.
        int (unit::*value)() const;
        int ceiling, floor;
    };
    // clang-format off
    const Case cases[] = {
        {MOD_EFFICIENCY,    &unit::efficiency,           efficiency_ceiling,      0},
        {MOD_FULL_STRENGTH, &unit::full_strength_tenths, strength_ceiling_tenths, 0},
        {MOD_COST,          &unit::cost,                 cost_ceiling,            0},
        {MOD_APS,           &unit::ap_max,               ap_max_ceiling,          1},
        {MOD_APS,           &unit::aps,                  ap_max_ceiling,          0},
        {MOD_STRENGTH,      &unit::strength_tenths,      strength_ceiling_tenths, 0},
    };
    // clang-format on
    add_nation(GERMANY, AXIS);
    for (const Case& c : cases) {
        units.clear();
        unit& panzer = add_unit("Pz1", AFV, GERMANY);
        // The last argument is a percentage, so each record doubles the value. Without a ceiling
        // even 4 APs would pass the top of an int at the 29th record.
        for (int record = 0; record < 100; ++record) apply_effect_to_units(c.kind, 0, 30, 0, 0, 13, 2, true, 100);
        EXPECT_EQ((panzer.*c.value)(), c.ceiling) << c.kind;
        // Added to a value already at its ceiling, this amount would overflow an int, so the limit
        // must be applied without forming the plain sum.
        modify_unit(panzer, c.kind, INT_MAX);
        EXPECT_EQ((panzer.*c.value)(), c.ceiling) << c.kind;
        // Falls are counted from the ceiling; the excess of earlier rises is not remembered.
        modify_unit(panzer, c.kind, -1);
        EXPECT_EQ((panzer.*c.value)(), c.ceiling - 1) << c.kind;
        // INT_MIN has no positive counterpart in an int, so an implementation must not simply
        // negate the amount.
        modify_unit(panzer, c.kind, INT_MIN);
        EXPECT_EQ((panzer.*c.value)(), c.floor) << c.kind;
    }
    units.clear();
    unit& panzer = add_unit("Pz1", AFV, GERMANY);
    // The first five of the twenty hits reach the ceiling, the other fifteen must leave it there.
    panzer.set_cost(cost_ceiling - 5);
    unit_cost_increase(20, GERMANY, false);
    EXPECT_EQ(panzer.cost(), cost_ceiling);
}

// A value above its ceiling (a file made by hand) is not lowered by a rise.
TEST_F(UnitMods, ARiseLeavesAValueAboveItsCeilingAlone) {
    add_nation(GERMANY, AXIS);
    unit& panzer = add_unit("Pz1", AFV, GERMANY);
    panzer.set_full_strength_tenths(strength_ceiling_tenths + 10);
    modify_unit(panzer, MOD_FULL_STRENGTH, 5);
    EXPECT_EQ(panzer.full_strength_tenths(), strength_ceiling_tenths + 10);
    // The fall starts from the real value, 10 above the ceiling, and ends 5 above it; the value is
    // not pulled down to the ceiling first.
    modify_unit(panzer, MOD_FULL_STRENGTH, -5);
    EXPECT_EQ(panzer.full_strength_tenths(), strength_ceiling_tenths + 5);
}

TEST_F(UnitMods, EffectKindZeroChangesNothing) {
    add_nation(GERMANY, AXIS);
    unit& panzer = add_unit("Pz1", AFV, GERMANY);
    apply_effect_to_units(0, 0, 30, 5, 0, 13, 2, true, 0);
    EXPECT_EQ(panzer.efficiency(), 80);
    // The same record with a real kind raises 80 by its 5 points, which proves that the unit was
    // within reach and that kind 0 alone stopped the call before.
    apply_effect_to_units(MOD_EFFICIENCY, 0, 30, 5, 0, 13, 2, true, 0);
    EXPECT_EQ(panzer.efficiency(), 85);
}

}  // namespace
