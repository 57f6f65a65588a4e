// The land assault and overrun: who joins, the action points it costs, a
// whole seeded combat with its narration, result, losses and log line, the
// results window's display time, and the computer's choices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/warfare/assault_fixture.h"
#include "tests/warfare/case_names.h"
#include "model/dice.h"

namespace {

using assault_test::AssaultTest;

constexpr int dx = 20, dy = 20;  // the defender's hex

// One candidate next to (or some way from) a German defender, Britain to
// move: whether the collection lists it.
struct eligibility_case {
    const char* name;
    int type, nation, x, y;
    void (*setup)(unit& u);
    bool planes_only, other_side, include_used;
    int impulse;
    bool listed;
};

void nothing(unit&) {}

class Eligibility : public AssaultTest, public ::testing::WithParamInterface<eligibility_case> {};

TEST_P(Eligibility, OfOneCandidate) {
    const eligibility_case& c = GetParam();
    nation_of(POLAND, ALLIED_FRIENDLY);
    add_unit(1, CORPS, GERMANY, ON_MAP, dx, dy);
    unit& u = add_unit(2, c.type, c.nation, ON_MAP, c.x, c.y);
    c.setup(u);
    game_data.set_impulse(c.impulse);
    const attack_group group = combat::collect_attackers(c.planes_only, false, dx, dy, c.other_side, c.include_used);
    EXPECT_EQ(group.size(), c.listed ? 1 : 0);
    EXPECT_EQ(group.first(), c.listed ? &u : nullptr);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, Eligibility,
    ::testing::Values(
        eligibility_case{"a land unit next to the defender", CORPS, BRITAIN, 21, 20, nothing, false, false, false, 3,
                         true},
        eligibility_case{"a ship", ESCORT, BRITAIN, 21, 20, nothing, false, false, false, 3, false},
        eligibility_case{"a unit in reserve", CORPS, BRITAIN, 21, 20, [](unit& u) { u.set_status(IN_RESERVE); },
                         false, false, false, 3, false},
        eligibility_case{"a used unit", CORPS, BRITAIN, 21, 20, [](unit& u) { u.set_used(true); }, false, false,
                         false, 3, false},
        eligibility_case{"a used unit, used ones asked", CORPS, BRITAIN, 21, 20, [](unit& u) { u.set_used(true); },
                         false, false, true, 3, true},
        eligibility_case{"a unit without APs", CORPS, BRITAIN, 21, 20, [](unit& u) { u.set_ap(0); }, false, false,
                         false, 3, false},
        eligibility_case{"a friendly nation not at war", CORPS, POLAND, 21, 20, nothing, false, false, false, 3, false},
        eligibility_case{"a land unit two hexes away", CORPS, BRITAIN, 22, 20, nothing, false, false, false, 3, false},
        eligibility_case{"a unit of the side not to move", CORPS, GERMANY, 21, 20, nothing, false, false, false, 3,
                         false},
        eligibility_case{"a plane when land units are asked", PLANE, BRITAIN, 21, 20, nothing, false, false, false, 3,
                         false},
        eligibility_case{"a land unit when planes are asked", CORPS, BRITAIN, 21, 20, nothing, true, false, false, 3,
                         false},
        eligibility_case{"a plane seven hexes away", PLANE, BRITAIN, 27, 20, nothing, true, false, false, 3, true},
        eligibility_case{"a plane eight hexes away", PLANE, BRITAIN, 28, 20, nothing, true, false, false, 3, false},
        eligibility_case{"an enemy plane four hexes away", PLANE, GERMANY, 24, 20, nothing, true, true, false, 3, true},
        eligibility_case{"an enemy plane five hexes away", PLANE, GERMANY, 25, 20, nothing, true, true, false, 3,
                         false},
        eligibility_case{"a paratroop next to the defender", PARATROOP, BRITAIN, 21, 20, nothing, false, false, false,
                         3, true},
        eligibility_case{"a paratroop two hexes away", PARATROOP, BRITAIN, 22, 20, nothing, false, false, false, 3,
                         false},
        eligibility_case{"a prepared paratroop four hexes away in impulse 2", PARATROOP, BRITAIN, 24, 20,
                         [](unit& u) { u.set_prepared(true); }, false, false, false, 2, true},
        eligibility_case{"a prepared paratroop in impulse 3", PARATROOP, BRITAIN, 24, 20,
                         [](unit& u) { u.set_prepared(true); }, false, false, false, 3, false},
        eligibility_case{"a prepared paratroop five hexes away", PARATROOP, BRITAIN, 25, 20,
                         [](unit& u) { u.set_prepared(true); }, false, false, false, 1, false},
        eligibility_case{"a used paratroop, used ones asked", PARATROOP, BRITAIN, 21, 20,
                         [](unit& u) { u.set_used(true); }, false, false, true, 1, false}),
    warfare_test::case_name{});
// clang-format on

// No group holds more than its ten slots: the walk stops at the tenth, and a
// full group takes no more.
TEST_F(AssaultTest, TheCollectionStopsAtTenUnits) {
    add_unit(1, CORPS, GERMANY, ON_MAP, dx, dy);
    for (int id = 2; id <= 13; ++id) add_unit(id, PLANE, BRITAIN, ON_MAP, 22, 20);
    attack_group group = combat::collect_attackers(true, false, dx, dy, false, false);
    EXPECT_EQ(group.size(), combat::slots);
    EXPECT_TRUE(group.full());
    // The unit list's head first: the unit added last.
    EXPECT_EQ(group.first()->id(), 13);
    EXPECT_EQ((*(group.end() - 1))->id(), 4);
    group.add(*units.find_by_id(2));
    EXPECT_EQ(group.size(), combat::slots);
    EXPECT_EQ((*(group.end() - 1))->id(), 4);
}

// With "Select Assault" each of the player's units is asked about; a no
// repaints it and leaves it out. A player who says no to every one fights
// nothing: no log line, no results window, the defender repainted.
TEST_F(AssaultTest, ThePlayerIsAskedForEachAttacker) {
    options.set_select_assault(1);
    options.set_comp_move_delay(40);
    unit& defender = add_unit(1, CORPS, GERMANY, ON_MAP, dx, dy);
    add_unit(2, CORPS, BRITAIN, ON_MAP, 21, 20);
    add_unit(3, CORPS, BRITAIN, ON_MAP, 19, 20);
    spy.answers = {false, true};
    const attack_group asked = combat::collect_attackers(false, true, dx, dy, false, false);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first()->name(), "U2");  // the list's head (U3) was refused
    EXPECT_EQ(spy.calls,
              (std::vector<std::string>{"highlight U3 ffffff", "ask", "repaint U3", "highlight U2 ffffff", "ask"}));
    EXPECT_TRUE(spy.sleeps.empty());

    spy.calls.clear();
    spy.answers = {false, false};
    EXPECT_FALSE(current_combat.attack(&defender, false).filled());
    ASSERT_FALSE(spy.calls.empty());
    EXPECT_EQ(spy.calls.back(), "repaint U1");
    EXPECT_EQ(std::count(spy.calls.begin(), spy.calls.end(), "results shown"), 0);
    EXPECT_FALSE(defender.is_used());
    EXPECT_TRUE(log_lines(game_log).empty());

    // Without the option (or for the computer's units) each is taken after
    // the move delay.
    options.set_select_assault(0);
    EXPECT_EQ(combat::collect_attackers(false, true, dx, dy, false, false).size(), 2);
    EXPECT_EQ(spy.sleeps, (std::vector<int>{40, 40}));
    options.set_select_assault(1);
    options.set_allied_computer(true);
    spy.calls.clear();
    spy.sleeps.clear();
    EXPECT_EQ(combat::collect_attackers(false, true, dx, dy, false, false).size(), 2);
    EXPECT_EQ(std::count(spy.calls.begin(), spy.calls.end(), "ask"), 0);
    EXPECT_EQ(spy.sleeps, (std::vector<int>{40, 40}));
    options.set_allied_computer(false);
    options.set_select_assault(0);
    options.set_comp_move_delay(0);
}

// An attack costs 1 AP; a prepared paratroop spends them all; a Russian
// overrun with the exploitation skill may lose more.
TEST_F(AssaultTest, TheActionPointsAnAttackCosts) {
    unit& corps = add_unit(1, CORPS, BRITAIN, ON_MAP, 21, 20);
    unit& para = add_unit(2, PARATROOP, BRITAIN, ON_MAP, 22, 20);
    para.set_prepared(true);
    attack_group group;
    group.add(corps);
    group.add(para);
    combat::spend_attack_aps(group, false, report);
    EXPECT_EQ(corps.aps(), 3);
    EXPECT_EQ(para.aps(), 0);

    // Exploitation: Russia's skill succeeds on its chance; at exactly 2 APs
    // the loss is a coin flip, above that 0..APs-1.
    skill(exploitation_development, SKILL_OVERRUN_AP_LOSS, 40, RUSSIA);
    unit& russian = add_unit(3, AFV, RUSSIA, ON_MAP, 21, 20);
    const attack_group russians(russian);
    struct Case {
        int aps;
        std::vector<int> rolls;  // the skill's d100, then the coin's
        int left;
    };
    for (const Case& c : {Case{2, {40, 49}, 0}, Case{2, {40, -49}, 1}, Case{2, {-40}, 1}}) {
        russian.set_ap(c.aps);
        report = combat_report{};
        assault_test::AssaultTest::d100s(c.rolls);
        combat::spend_attack_aps(russians, true, report);
        EXPECT_EQ(russian.aps(), c.left) << c.aps;
        EXPECT_EQ(report.has_special(SPECIAL_EXPLOITATION), c.left == 0);
        EXPECT_EQ(report.lines().size(), c.left == 0 ? 1u : 0u);
    }
    // With 4 APs the loss is drawn from 0..3 after the skill's roll.
    russian.set_ap(4);
    test_files::seed_where([] { return general_data::roll_d100() <= 40 && general_data::random(3) == 2; },
                           "a loss of 2");
    report = combat_report{};
    combat::spend_attack_aps(russians, true, report);
    EXPECT_EQ(russian.aps(), 1);
    ASSERT_EQ(report.lines().size(), 1u);
    EXPECT_EQ(report.lines()[0].rfind("EXPL: AP loss die:", 0), 0u);
    // The skill succeeds on a roll of its chance, 40, and fails on 41.
    for (const auto& [roll, loses] : {std::pair{40, true}, std::pair{41, false}}) {
        SCOPED_TRACE(roll);
        russian.set_ap(4);
        ASSERT_TRUE(test_files::seed_where(
            [roll = roll] { return general_data::roll_d100() == roll && general_data::random(3) == 2; }, "the roll"));
        combat::spend_attack_aps(russians, true, report);
        EXPECT_EQ(russian.aps(), loses ? 1 : 3);
    }
    // Other nations never lose more.
    unit& briton = add_unit(4, AFV, BRITAIN, ON_MAP, 21, 20);
    combat::spend_attack_aps(attack_group(briton), true, report);
    EXPECT_EQ(briton.aps(), 3);
    // Nor does Russia in an assault: the skill is an overrun's, and no die
    // is rolled for it.
    russian.set_ap(4);
    const auto dice = dice::generator_state();
    combat::spend_attack_aps(russians, false, report);
    EXPECT_EQ(russian.aps(), 3);
    EXPECT_EQ(dice::generator_state(), dice);
}

// A result of 6 drives the defender off its hex, which the attackers' side
// takes: two corps against a worn-out one give the 10:1 column, where a d10
// of 4 or more reads "Retreat".
TEST_F(AssaultTest, AnAssaultThatEndsInRetreatDrivesTheDefenderOff) {
    unit& defender = add_unit(1, CORPS, GERMANY, ON_MAP, dx, dy);
    add_unit(2, CORPS, BRITAIN, ON_MAP, 21, 20);
    add_unit(3, CORPS, BRITAIN, ON_MAP, 19, 20);
    defender.set_morale(10);
    // The MRLS roll, then the combat's d10.
    ASSERT_TRUE(test_files::seed_where(
        [] {
            general_data::roll_d100();
            return general_data::roll_d10() >= 4;
        },
        "a d10 of 4 or more"));
    EXPECT_EQ(current_combat.attack(&defender, false).result_code(), RESULT_RETREAT);
    EXPECT_EQ(defender.status(), ON_MAP);
    EXPECT_NE((hex_pos{defender.x(), defender.y()}), (hex_pos{dx, dy}));
    EXPECT_EQ(hex_grid.walkpath_distance(dx, dy, defender.x(), defender.y(), 2, false), 1);
    EXPECT_EQ(hex_grid.controller(dx, dy), BRITAIN);
    const std::vector<std::string> logged = log_lines(game_log);
    EXPECT_NE(std::find(logged.begin(), logged.end(), "U1 retreats!"), logged.end());
}

// Morale never falls below 1: with a table that takes all of the defender's
// morale and none of the attackers', the defender keeps 1.
TEST_F(AssaultTest, MoraleNeverFallsBelowOne) {
    std::string table = "\r\nAMORALEDATA\r\n";
    for (int row = 0; row < 10; ++row) table += "  0  0  0  0  0  0  0  0 \r\n";
    ASSERT_TRUE(current_combat.read_amoraledata(file(table + "\r\n")));
    unit& defender = add_unit(1, CORPS, GERMANY, ON_MAP, dx, dy);
    unit& a = add_unit(2, CORPS, BRITAIN, ON_MAP, 21, 20);
    defender.set_morale(80);
    dice::seed(7);
    current_combat.attack(&defender, false);
    EXPECT_EQ(defender.morale(), 1);
    EXPECT_EQ(a.morale(), 100);
}

// One whole assault from a fixed seed: two British corps against a German
// corps in the open. Everything the combat wrote is checked as a whole.
TEST_F(AssaultTest, ASeededAssault) {
    unit& defender = add_unit(1, CORPS, GERMANY, ON_MAP, dx, dy);
    unit& a = add_unit(2, CORPS, BRITAIN, ON_MAP, 21, 20);
    unit& b = add_unit(3, CORPS, BRITAIN, ON_MAP, 19, 20);
    defender.set_morale(80);
    dice::seed(7);
    options.set_human_results_delay(10);
    report = current_combat.attack(&defender, false);
    options.set_human_results_delay(0);

    // 2 x 10 x 0.85 against 10 x 80 % morale: 2.125, the 2:1 column; the d10
    // rolls 5: "Atk -1/Def -1".
    EXPECT_EQ(report.lines(),
              (std::vector<std::string>{
                  "U3 starting attack value: 8.5", "U2 starting attack value: 8.5",
                  "DEF:U1 Clear terrain defense mod:0", "DEF:U1 Starting str is:10.0", "DEF:U1 str+terrain bonus:10.0",
                  "DEF:U1 final def val:8.0 (Mod by  80% morale)", "Assault val:17.0   U1 def val: 8.0",
                  "Atk -1/Def -1 ", "U1 lost 1 str point(s).", "U2 lost 1 str point(s)."}));
    EXPECT_EQ(report.result_code(), RESULT_BOTH_1);
    EXPECT_TRUE(report.has_result(RESULT_BOTH_1));
    EXPECT_EQ(report.caption(), "Atk -1/Def -1 ");
    EXPECT_EQ(report.title(), "Assault");
    EXPECT_EQ(report.odds_text(), "17.00 / 8.00    2.12");
    EXPECT_EQ(report.column_text(), "2:1");
    EXPECT_EQ(report.die_text(), " 5");
    // The outcome is what the results window was given to show.
    EXPECT_EQ(spy.last_shown.lines(), report.lines());
    EXPECT_EQ(spy.last_shown.caption(), report.caption());
    // Morale: the table gives the attackers 41 % of theirs to lose, the
    // defender 59 % (80 -> 33); the defender's first.
    EXPECT_EQ(defender.morale(), 33);
    EXPECT_EQ(a.morale(), 59);
    EXPECT_EQ(b.morale(), 59);
    // One point each: the defender and the last listed attacker (the list
    // walks the unit list from its head, U3).
    EXPECT_EQ(defender.strength_tenths(), 90);
    EXPECT_EQ(a.strength_tenths(), 90);
    EXPECT_EQ(b.strength_tenths(), 100);
    EXPECT_EQ(a.aps(), 3);
    EXPECT_EQ(b.aps(), 3);
    EXPECT_TRUE(a.is_used());
    EXPECT_TRUE(b.is_used());
    EXPECT_TRUE(defender.is_used());
    EXPECT_EQ(log_lines(game_log), (std::vector<std::string>{"Die:5 Odds:2.12", "U1 Assaulted by U3, U2, ."}));
    EXPECT_TRUE(log_lines(ai_log).empty());  // a player's combat
    EXPECT_EQ(spy.calls, (std::vector<std::string>{"highlight U1 ff00ff", "highlight U3 ffffff", "highlight U2 ffffff",
                                                   "results modal", "info U1", "repaint U1", "selection cleared",
                                                   "repaint U3", "repaint U2"}));
}

// The overrun is fought by its attacker alone, after the move delay with its
// counter lit; it marks nobody used. The computer's overrun goes to its own
// log too.
TEST_F(AssaultTest, AnOverrunByItsAttackerAlone) {
    options.set_comp_move_delay(25);
    options.set_allied_computer(true);
    unit& defender = add_unit(1, CORPS, GERMANY, ON_MAP, dx, dy);
    unit& tank = add_unit(2, AFV, BRITAIN, ON_MAP, 21, 20);
    add_unit(3, CORPS, BRITAIN, ON_MAP, 19, 20);  // next to it, but not the one moving
    dice::seed(7);
    report = current_combat.overrun_with(tank, &defender, true);
    EXPECT_EQ(report.title(), "U2");
    ASSERT_FALSE(report.lines().empty());
    EXPECT_EQ(report.lines().front(), "U2 starting attack value: 7.7");  // 10 x 0.77
    EXPECT_EQ(tank.aps(), 3);
    EXPECT_FALSE(tank.is_used());
    EXPECT_FALSE(defender.is_used());
    const std::string line = "Overrun! U1 attacked by U2, .";
    const std::vector<std::string> logged = log_lines(game_log);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[1], line);
    EXPECT_EQ(log_lines(ai_log), (std::vector<std::string>{line}));
    EXPECT_EQ(std::vector<std::string>(spy.calls.begin(), spy.calls.begin() + 2),
              (std::vector<std::string>{"highlight U1 ff00ff", "highlight U2 ffffff"}));
    // The move delay after lighting the attacker, then (results delay 0) the
    // computer's pause.
    EXPECT_EQ(spy.sleeps, (std::vector<int>{25, 25}));

    // A unit does not overrun itself: nothing is fought.
    spy.calls.clear();
    EXPECT_FALSE(current_combat.overrun_with(defender, &defender, false).filled());
    EXPECT_EQ(spy.calls, (std::vector<std::string>{"highlight U1 ff00ff", "repaint U1"}));
    options.set_comp_move_delay(0);
}

// The display time of the results: 0 not shown (the computer's combat
// pauses for the move delay instead), 1..9 seconds without waiting unless
// the player closes it first, 10 or more modally.
TEST_F(AssaultTest, TheResultsWindowStaysForTheDelay) {
    options.set_comp_move_delay(300);
    struct Case {
        bool computer;
        int delay;
        int close_after;
        std::vector<std::string> calls;
        std::vector<int> sleeps;
    };
    const std::vector<Case> cases = {
        {false, 0, -1, {}, {}},
        {true, 0, -1, {}, {300}},
        {false, 1, -1, {"results shown", "results closed"}, {1000}},
        {false, 3, -1, {"results shown", "results closed"}, {1000, 1000, 1000}},
        {true, 9, 2, {"results shown", "results closed"}, {1000, 1000}},
        {false, 10, -1, {"results modal"}, {}},
    };
    for (const Case& c : cases) {
        (c.computer ? options.set_computer_results_delay(short(c.delay))
                    : options.set_human_results_delay(short(c.delay)));
        spy.calls.clear();
        spy.sleeps.clear();
        spy.close_after = c.close_after;
        report = combat_report{};
        report.add_line(gamefile::format("delay %i", c.delay));
        show_results_pause(report, c.computer);
        EXPECT_EQ(spy.calls, c.calls) << c.delay;
        // The window is given the report it shows.
        if (!c.calls.empty()) {
            EXPECT_EQ(spy.last_shown.lines(), report.lines()) << c.delay;
        }
        EXPECT_EQ(spy.sleeps, c.sleeps) << c.delay;
        options.set_computer_results_delay(0);
        options.set_human_results_delay(0);
    }
    options.set_comp_move_delay(0);
}

// Asking whether a unit can be assaulted asks nobody and changes nothing:
// no die, no counter lit, no pause, even with "Select Assault" on.
TEST_F(AssaultTest, TheQuestionForTheButtonsChangesNothing) {
    unit& defender = add_unit(1, CORPS, GERMANY, ON_MAP, dx, dy);
    unit& corps = add_unit(2, CORPS, BRITAIN, ON_MAP, 21, 20);
    options.set_select_assault(1);
    options.set_comp_move_delay(40);
    const auto dice = dice::generator_state();
    EXPECT_FALSE(combat::can_attack(nullptr, false));  // no target
    EXPECT_TRUE(combat::can_attack(&defender, false));
    EXPECT_FALSE(combat::can_attack(&defender, true));  // no plane near
    EXPECT_TRUE(spy.calls.empty());
    EXPECT_TRUE(spy.sleeps.empty());
    EXPECT_EQ(dice::generator_state(), dice);
    EXPECT_EQ(corps.aps(), 4);
    EXPECT_FALSE(corps.is_used());
    options.set_select_assault(0);
    options.set_comp_move_delay(0);
}

// The computer's overrun picks its strongest unit and attacks only from
// 3:1; without a candidate it works out no odds, so no die is rolled.
TEST_F(AssaultTest, TheComputersOverrunAttacker) {
    unit& defender = add_unit(1, CORPS, GERMANY, ON_MAP, dx, dy);
    defender.set_strength_tenths(20);
    unit& weak = add_unit(2, CORPS, BRITAIN, ON_MAP, 21, 20);
    weak.set_strength_tenths(50);
    unit& strong = add_unit(3, CORPS, BRITAIN, ON_MAP, 19, 20);
    const auto group_of = [](std::initializer_list<unit*> members) {
        attack_group g;
        for (unit* u : members) g.add(*u);
        return g;
    };
    EXPECT_EQ(current_combat.pick_overrun_attacker(group_of({&weak, &strong}), defender, report),
              nullptr);  // a player's units

    options.set_allied_computer(true);
    EXPECT_EQ(current_combat.pick_overrun_attacker(group_of({&weak, &strong}), defender, report),
              &strong);  // 7.7 against 2.0
    defender.set_strength_tenths(30);
    EXPECT_EQ(current_combat.pick_overrun_attacker(group_of({&weak, &strong}), defender, report),
              nullptr);  // 7.7 against 3.0: 2:1
    defender.set_strength_tenths(20);
    // Of two equal attackers the first listed is kept.
    unit& twin = add_unit(4, CORPS, BRITAIN, ON_MAP, 19, 20);
    EXPECT_EQ(current_combat.pick_overrun_attacker(group_of({&weak, &strong, &twin}), defender, report), &strong);
    EXPECT_EQ(current_combat.pick_overrun_attacker(group_of({&weak, &twin, &strong}), defender, report), &twin);
    // The pick weighs its attacker alone: the odds of 7.7 against 2.0 were
    // narrated, not of the group.
    EXPECT_NE(std::find(report.lines().begin(), report.lines().end(), "Assault val:7.7   U1 def val: 2.0"),
              report.lines().end());

    report = combat_report{};
    const std::uint64_t dice = dice::generator_state();
    EXPECT_EQ(current_combat.pick_overrun_attacker(attack_group{}, defender, report), nullptr);
    EXPECT_EQ(dice::generator_state(), dice);
    EXPECT_TRUE(report.lines().empty());
    EXPECT_TRUE(attack_group{}.all_attackers_human());
    EXPECT_FALSE(attack_group(weak).all_attackers_human());
}

// The unit to move onto a hex just freed: the strongest that can pay the
// step and does not stand on a base; 3.7 points beat 3.5.
TEST_F(AssaultTest, TheComputersUnitToOccupyAHex) {
    read_bases({unit_test::base_line("Posen", 19, 21, 5)});
    unit& a = add_unit(1, CORPS, BRITAIN, ON_MAP, 21, 20);
    a.set_strength_tenths(37);
    unit& b = add_unit(2, CORPS, BRITAIN, ON_MAP, 19, 20);
    b.set_strength_tenths(35);
    unit& on_base = add_unit(3, ARMY, BRITAIN, ON_MAP, 19, 21);
    unit& tired = add_unit(4, ARMY, BRITAIN, ON_MAP, 20, 21);
    tired.set_ap(0);
    tired.set_used(true);
    (void)on_base;
    EXPECT_EQ(combat::pick_unit_to_occupy(dx, dy), &a);
    a.set_strength_tenths(34);
    EXPECT_EQ(combat::pick_unit_to_occupy(dx, dy), &b);
    // APs just enough for the step will do; one short will not.
    a.set_strength_tenths(37);
    const int cost = hex_grid.move_cost(a.x(), a.y(), dx, dy, a.alliance());
    ASSERT_GT(cost, 0);
    a.set_ap(cost);
    EXPECT_EQ(combat::pick_unit_to_occupy(dx, dy), &a);
    a.set_ap(cost - 1);
    EXPECT_EQ(combat::pick_unit_to_occupy(dx, dy), &b);
}

}  // namespace
