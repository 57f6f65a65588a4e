// The losses of a land combat: strength points by result code with the
// Kampfgruppe skill, dissolution and the hex it leaves, the retreat and its
// outcomes, the hexes a retreat accepts and the nation that takes a hex.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/warfare/assault_fixture.h"
#include "tests/warfare/case_names.h"
#include "model/dice.h"

namespace {

using assault_test::AssaultTest;

constexpr int dx = 20, dy = 20;  // the German defender's hex

class Losses : public AssaultTest {
protected:
    void SetUp() override {
        AssaultTest::SetUp();
        defender = &add_unit(1, CORPS, GERMANY, ON_MAP, dx, dy);
        first = &add_unit(2, CORPS, BRITAIN, ON_MAP, 21, 20);
        second = &add_unit(3, CORPS, BRITAIN, ON_MAP, 10, 10);
        group.add(*first);
        group.add(*second);
    }

public:
    // A base in home supply east of the defender keeps its hex in supply.
    void in_supply() { base_at("Posen", 25, 20); }
    void base_at(const char* name, int x, int y) { read_bases({unit_test::base_line(name, x, y, 2, HOME_SUPPLY)}); }
    // German units on every neighbour the attacker left free.
    void blocked() {
        int id = 10;
        for (hex_pos p : {hex_pos{20, 19}, {20, 21}, {19, 21}, {19, 20}, {19, 19}})
            add_unit(id++, CORPS, GERMANY, ON_MAP, p.x, p.y);
    }

    unit* defender = nullptr;
    unit* first = nullptr;
    unit* second = nullptr;
    attack_group group;  // the British attackers, first and second
};

// The result codes' losses: the defender's first, then the last listed
// attacker's; the Kampfgruppe skill of a unit's nation saves it one point.
TEST_F(Losses, ResultCodesToLosses) {
    struct Case {
        int code;
        int kampfgruppe;         // the skill's owner, 30 none
        int defender, attacker;  // tenths left
        std::vector<std::string> lines;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {RESULT_ATTACKER_2, NO_NATION, 100, 80, {"U3 lost 2 str point(s)."}},
        {RESULT_ATTACKER_1, NO_NATION, 100, 90, {"U3 lost 1 str point(s)."}},
        {RESULT_BOTH_1, NO_NATION, 90, 90, {"U1 lost 1 str point(s).", "U3 lost 1 str point(s)."}},
        {RESULT_ATTACKER_GONE, NO_NATION, 100, 100, {}},
        {RESULT_NO_CHANGE, NO_NATION, 100, 100, {}},
        {RESULT_DEFENDER_1, NO_NATION, 90, 100, {"U1 lost 1 str point(s)."}},
        {RESULT_RETREAT, NO_NATION, 100, 100, {}},
        {RESULT_BOTH_1, GERMANY, 100, 90,
         {"Kampf: Die:", "Kampf:U1 1 strength point loss ignored.", "U1 lost 0 str point(s).",
          "U3 lost 1 str point(s)."}},
        {RESULT_ATTACKER_2, BRITAIN, 100, 90,
         {"Kampf: Die:", "Kampf:U3 1 strength point loss ignored.", "U3 lost 1 str point(s)."}},
    };
    // clang-format on
    for (const Case& c : cases) {
        clear_techs();
        clear_skills();
        if (c.kampfgruppe != NO_NATION) skill(kampfgruppe_development, SKILL_IGNORE_LOSS, 100, c.kampfgruppe);
        for (unit* u : {defender, first, second}) u->restore_strength();
        report = combat_report{};
        combat::apply_losses(group, *defender, c.code, report);
        EXPECT_EQ(defender->strength_tenths(), c.defender) << c.code;
        EXPECT_EQ(second->strength_tenths(), c.attacker) << c.code;
        EXPECT_EQ(first->strength_tenths(), 100) << c.code;
        std::vector<std::string> lines = report.lines();
        for (std::string& l : lines)
            if (l.rfind("Kampf: Die:", 0) == 0) l = "Kampf: Die:";
        EXPECT_EQ(lines, c.lines) << c.code;
        EXPECT_EQ(report.has_special(SPECIAL_KAMPFGRUPPE), c.kampfgruppe != NO_NATION) << c.code;
    }
    // The loss falls on the last listed attacker that has a full strength.
    clear_techs();
    clear_skills();
    second->set_full_strength_tenths(0);
    combat::apply_losses(group, *defender, RESULT_ATTACKER_1, report);
    EXPECT_EQ(first->strength_tenths(), 90);
    const int second_before = second->strength_tenths();
    combat::apply_losses(attack_group{}, *defender, RESULT_ATTACKER_1, report);  // nobody to take it
    EXPECT_EQ(first->strength_tenths(), 90);
    EXPECT_EQ(second->strength_tenths(), second_before);
}

// The dice of a defender's efficiency check and of a skill succeed on a
// d100 of at most the value: 60 of 60 passes, 61 fails.
TEST_F(Losses, TheEfficiencyCheckAndASkillSucceedOnARollOfAtMostTheirValue) {
    for (const auto& [roll, succeeds] : {std::pair{60, true}, std::pair{61, false}}) {
        SCOPED_TRACE(roll);
        defender->set_efficiency(60);
        ASSERT_TRUE(test_files::seed_for(general_data::roll_d100, roll));
        EXPECT_EQ(combat::efficiency_check(*defender), succeeds);

        clear_techs();
        clear_skills();
        skill(kampfgruppe_development, SKILL_IGNORE_LOSS, 60, GERMANY);
        defender->restore_strength();
        report = combat_report{};
        ASSERT_TRUE(test_files::seed_for(general_data::roll_d100, roll));
        combat::apply_losses(group, *defender, RESULT_DEFENDER_1, report);
        EXPECT_EQ(defender->strength_tenths(), succeeds ? 100 : 90);
        EXPECT_EQ(report.has_special(SPECIAL_KAMPFGRUPPE), succeeds);
    }
}

// A unit at strength 0 is dissolved: a defender's hex goes to the attackers
// (strip code 8), an attacker marks code 3.
TEST_F(Losses, AUnitAtStrengthZeroIsDissolved) {
    defender->set_strength_tenths(10);
    combat::apply_losses(group, *defender, RESULT_DEFENDER_1, report);
    EXPECT_EQ(defender->status(), DISSOLVED);
    EXPECT_EQ(hex_grid.controller(dx, dy), BRITAIN);
    EXPECT_TRUE(report.has_result(RESULT_CHECK_FAILED));
    EXPECT_EQ(report.caption(), ", DD-0 Str");
    ASSERT_FALSE(report.lines().empty());
    EXPECT_EQ(report.lines().back(), "U1 strength is 0.0.  Dissolved.");

    report.fill_results(false, "U1", 1, 1, 1, 1, 1, RESULT_ATTACKER_2, "U3");
    second->set_strength_tenths(15);
    second->set_position(10, 10);
    combat::attacker_takes_loss(group, 2, report);
    EXPECT_EQ(second->status(), DISSOLVED);
    EXPECT_EQ(hex_grid.controller(10, 10), GERMANY);  // an attacker's hex is not taken
    EXPECT_TRUE(report.has_result(RESULT_ATTACKER_GONE));
    EXPECT_EQ(report.caption(), "Atk -2 , AD-0 Str");
    EXPECT_FALSE(combat::check_dissolved(*first, true, BRITAIN, report));
}

// What becomes of a defender on result 6.
struct retreat_case {
    const char* name;
    std::function<void(Losses& t)> setup;
    int efficiency;
    int outcome;
    int status;
    const char* caption;
    const char* logged;  // the game-log line, "" none
    bool stays;          // on its hex, which then is not taken
};

class Retreat : public Losses, public ::testing::WithParamInterface<retreat_case> {};

TEST_P(Retreat, Outcome) {
    const retreat_case& c = GetParam();
    c.setup(*this);
    defender->set_efficiency(c.efficiency);
    dice::seed(3);
    const int outcome = combat::retreat_defender(*defender, combat::capturing_nation(group), false, true, report);
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(defender->status(), c.status);
    EXPECT_EQ(report.caption(), c.caption);
    if (c.outcome != RESULT_RETREAT) {
        EXPECT_TRUE(report.has_result(c.outcome));
    }
    // The outcome closes the game log (after the status change's line) and
    // goes to the computer's log too, as asked.
    const std::vector<std::string> logged = log_lines(game_log);
    const std::vector<std::string> expected =
        *c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{};
    if (*c.logged) {
        ASSERT_FALSE(logged.empty());
        EXPECT_EQ(logged.back(), c.logged);
    }
    EXPECT_EQ(log_lines(ai_log), expected);
    const bool still_there = defender->x() == dx && defender->y() == dy;
    EXPECT_EQ(still_there, c.stays);
    EXPECT_EQ(hex_grid.controller(dx, dy), c.stays ? GERMANY : BRITAIN);
    if (c.status == ON_MAP && !c.stays) {
        EXPECT_EQ(hex_grid.walkpath_distance(dx, dy, defender->x(), defender->y(), 2, false), 1);
        EXPECT_EQ(hex_grid.controller(defender->x(), defender->y()), GERMANY);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, Retreat,
    ::testing::Values(
        retreat_case{"a free hex", [](Losses& t) { t.in_supply(); }, 100, RESULT_RETREAT, ON_MAP, "", "U1 retreats!",
                     false},
        retreat_case{"no free hex", [](Losses& t) { t.in_supply(), t.blocked(); }, 100, RESULT_DISSOLVED, DISSOLVED,
                     ", DD-No Retreat", "U1 Dissolved! No retreat!", false},
        retreat_case{"no free hex, cut off", [](Losses& t) { t.blocked(); }, 100, RESULT_ELIMINATED, ELIMINATED,
                     ", DE-Isolated", "U1 Eliminated! Isolated, No retreat!", false},
        retreat_case{"the efficiency check failed", [](Losses& t) { t.in_supply(); }, 0, RESULT_CHECK_FAILED,
                     DISSOLVED, ", DD-Eff chk fail", "U1 is Dissolved due to efficiency check failure.", false},
        retreat_case{"the efficiency check failed, cut off", [](Losses&) {}, 0, RESULT_ELIMINATED, ELIMINATED,
                     ",Eff chk fail, isolated", "U1 is Eliminated! (failed efficiency checks, and isolated)", false},
        retreat_case{"the computer holds its base",
                     [](Losses& t) {
                         t.base_at("Lodz", dx, dy);
                         options.set_axis_computer(true);
                     },
                     100, RESULT_RETREAT, ON_MAP, "", "", true},
        retreat_case{"the mobile defence holds",
                     [](Losses&) { AssaultTest::skill(mobile_defence_development, SKILL_IGNORE_RETREAT, 100, GERMANY); },
                     0, RESULT_RETREAT, ON_MAP, "", "", true}),
    warfare_test::case_name{});
// clang-format on

// The computer's defender on a base holds only on a coin flip when it is
// worn out (high efficiency, morale below 3) or out of supply.
TEST_F(Losses, TheComputersHoldOnABase) {
    read_bases({unit_test::base_line("Lodz", dx, dy, 2, HOME_SUPPLY)});
    EXPECT_FALSE(combat::ai_holds_base(*defender, report));  // a player's unit
    options.set_axis_computer(true);
    EXPECT_TRUE(combat::ai_holds_base(*defender, report));
    struct Case {
        int efficiency, morale, supply;
        int coin;  // the d100 of the coin flip
        bool holds;
        const char* line;
    };
    for (const Case& c : {Case{90, 2, 10, 49, true, "AI on base: retreat ignored."},
                          Case{90, 2, 10, -49, false, "AI on base: Must Retreat-High Eff/Low Morale."},
                          // Morale 3 is not worn out, nor is efficiency 89: the unit holds.
                          Case{90, 3, 10, -49, true, "AI on base: retreat ignored."},
                          Case{89, 2, 10, -49, true, "AI on base: retreat ignored."},
                          Case{89, 2, 0, -49, false, "AI on base: Must Retreat-Out of supply!"},
                          // Supply 1 is low, not out: the unit holds.
                          Case{89, 2, 1, -49, true, "AI on base: retreat ignored."},
                          Case{89, 2, 0, 49, true, "AI on base: retreat ignored."}}) {
        defender->set_efficiency(c.efficiency);
        defender->set_morale(c.morale);
        defender->set_supply(c.supply);
        report = combat_report{};
        d100s({c.coin});
        EXPECT_EQ(combat::ai_holds_base(*defender, report), c.holds) << c.line;
        ASSERT_FALSE(report.lines().empty());
        EXPECT_EQ(report.lines().back(), c.line);
    }
}

// A retreat takes only an empty land hex whose holder has the unit's own
// alliance code, and one free of enemy zones of control when there is one.
TEST_F(Losses, TheHexesARetreatAccepts) {
    nation_of(RUMANIA, AXIS_FRIENDLY);
    hex_grid.set_controller(19, 19, RUMANIA);
    hex_grid.set_controller(19, 21, NO_NATION);
    model_test::test_map m = unit_test::fixture_map();
    m.sea(19, 20, 3);
    load_map(m);
    hex_grid.set_controller(19, 19, RUMANIA);
    EXPECT_FALSE(combat::retreat_hex_ok(19, 19, AXIS));  // AXIS_FRIENDLY is not AXIS
    EXPECT_FALSE(combat::retreat_hex_ok(19, 20, AXIS));  // sea
    hex_grid.set_controller(19, 20, GERMANY);
    EXPECT_FALSE(combat::retreat_hex_ok(19, 20, AXIS));  // sea, even when the side holds it
    EXPECT_FALSE(combat::retreat_hex_ok(21, 20, AXIS));  // occupied
    EXPECT_FALSE(combat::retreat_hex_ok(-1, 20, AXIS));
    EXPECT_TRUE(combat::retreat_hex_ok(20, 19, AXIS));
    EXPECT_FALSE(combat::has_retreat_hex(add_unit(9, PLANE, GERMANY, ON_MAP, 30, 30), false));

    // Of the free hexes only (19,20) lies outside the zone of control of the
    // British unit at (21,20): every draw ends there.
    load_map(unit_test::fixture_map());
    second->set_position(40, 40);
    add_unit(10, CORPS, GERMANY, ON_MAP, 19, 19);
    add_unit(11, CORPS, GERMANY, ON_MAP, 19, 21);
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        dice::seed(seed);
        defender->set_position(dx, dy);
        combat::do_retreat(*defender, BRITAIN);
        EXPECT_EQ(defender->x(), 19) << seed;
        EXPECT_EQ(defender->y(), 20) << seed;
    }
    // With that hex taken too, a hex in the zone of control will do.
    add_unit(12, CORPS, GERMANY, ON_MAP, 19, 20);
    defender->set_position(dx, dy);
    combat::do_retreat(*defender, BRITAIN);
    EXPECT_TRUE((defender->x() == 20 && (defender->y() == 19 || defender->y() == 21)));
}

// The retreat draws its direction from all six: a unit whose only free hex
// lies in the last direction (north-west) draws it, without the fallback
// that a draw finding nothing would log.
TEST_F(Losses, ARetreatDrawsEveryDirection) {
    int id = 10;
    for (int d = 0; d < 5; ++d) {
        const hex_pos n = hex_grid.neighbour(d, dx, dy);
        if (!units.has_unit_at(n.x, n.y)) add_unit(id++, CORPS, GERMANY, ON_MAP, n.x, n.y);
    }
    const hex_pos north_west = hex_grid.neighbour(5, dx, dy);
    ASSERT_TRUE(combat::retreat_hex_ok(north_west.x, north_west.y, AXIS));
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        dice::seed(seed);
        defender->set_position(dx, dy);
        combat::do_retreat(*defender, BRITAIN);
        EXPECT_EQ((hex_pos{defender->x(), defender->y()}), north_west) << seed;
    }
    for (const std::string& line : log_lines(game_log)) EXPECT_EQ(line.find("drew no hex"), std::string::npos) << line;
}

// The nation that takes a hex after a combat: the side's leader, the USA or
// Russia when every attacker is theirs, Italy the same for the Axis; the
// owner takes its own land back; a hex held by the side stays as it is.
TEST_F(Losses, TheNationThatTakesTheHex) {
    nation_of(USA, ALLIED);
    nation_of(ITALY, AXIS);
    nation_of(FRANCE, ALLIED);
    nation_of(NORWAY, ALLIED_FRIENDLY);
    struct Case {
        const char* name;
        int side;
        std::vector<int> attackers;
        int owner, controller, expected;
    };
    const std::vector<Case> cases = {
        {"British and Americans", ALLIED, {BRITAIN, USA}, GERMANY, GERMANY, BRITAIN},
        {"Americans alone", ALLIED, {USA, USA}, GERMANY, GERMANY, USA},
        {"Russians alone", ALLIED, {RUSSIA}, GERMANY, GERMANY, RUSSIA},
        {"no attacker listed", ALLIED, {}, GERMANY, GERMANY, BRITAIN},
        {"Italians alone", AXIS, {ITALY}, BRITAIN, BRITAIN, ITALY},
        {"Germans and Italians", AXIS, {GERMANY, ITALY}, BRITAIN, BRITAIN, GERMANY},
        {"no Axis attacker listed", AXIS, {}, BRITAIN, BRITAIN, GERMANY},
        {"France takes its land back", ALLIED, {USA}, FRANCE, GERMANY, FRANCE},
        {"a hex the side holds", ALLIED, {BRITAIN}, GERMANY, USA, USA},
        {"a friend not at war does not take its land back", ALLIED, {BRITAIN}, NORWAY, GERMANY, BRITAIN},
    };
    for (const Case& c : cases) {
        game_data.set_side(c.side);
        attack_group listed;
        for (std::size_t i = 0; i < c.attackers.size(); ++i)
            listed.add(add_unit(50 + int(i), CORPS, c.attackers[i], ON_MAP, 40, 40));
        hex_grid.set_owner(30, 30, c.owner);
        hex_grid.set_controller(30, 30, c.controller);
        combat::capture_after_combat(30, 30, combat::capturing_nation(listed));
        EXPECT_EQ(hex_grid.controller(30, 30), c.expected) << c.name;
    }
}

}  // namespace
