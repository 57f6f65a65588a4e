// Air strikes, interception and bombardment: the strike value and its
// modifiers, the best striker, a seeded strike with and without an
// interception, the striker's losses, planes on guard, the attack buttons'
// values and the bombardment by the warships next to the target.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/warfare/assault_fixture.h"
#include "tests/warfare/case_names.h"
#include "warfare/naval_logistics.h"

namespace {

using assault_test::AssaultTest;

// Our strike table: rows d6 1..6, columns strike value 1..5.
const std::string strike_tables =
    "\r\nSTRIKEDATA\r\n"
    " 0 0 4 4 4 \r\n 1 4 4 4 5 \r\n 4 4 4 5 5 \r\n 4 4 5 5 5 \r\n 4 5 5 5 5 \r\n 4 5 5 5 5 \r\n"
    "\r\nSMORALEDATA\r\n"
    " 50 40 30 20 10 \r\n 48 38 28 18  8 \r\n 46 36 26 16  6 \r\n 44 34 24 14  4 \r\n 42 32 22 12  2 \r\n"
    " 40 30 20 10  0 \r\n\r\n";

constexpr int tx = 10, ty = 10;  // the target's hex

class StrikeTest : public AssaultTest {
protected:
    void SetUp() override {
        AssaultTest::SetUp();
        ASSERT_TRUE(current_combat.read_strikedata(file(strike_tables)));
        ASSERT_TRUE(current_combat.read_smoraledata(file(strike_tables)));
        options.set_human_results_delay(10);
        options.set_computer_results_delay(10);
    }
    // A plane with the strength in tenths and the morale.
    static unit& add_plane(int id, int nation, int x, int y, int strength, int morale) {
        unit& p = add_unit(id, PLANE, nation, ON_MAP, x, y);
        p.set_full_strength_tenths(strength);
        p.set_strength_tenths(strength);
        p.set_morale(morale);
        return p;
    }
    // The next d6 rolls.
    static void d6s(const std::vector<int>& rolls) {
        test_files::seed_where(
            [&] {
                for (int r : rolls)
                    if (general_data::roll_d6() != r) return false;
                return true;
            },
            "the d6 rolls");
    }
    // The strike or bombardment of the target; its outcome kept in `report`
    // (an empty one when none took place).
    bool strikes(unit* target, bool by_computer) { return keep(current_combat.air_strike(target, by_computer)); }
    bool bombards(unit* target, bool by_computer) { return keep(current_combat.bombard(target, by_computer)); }
    bool keep(const std::optional<combat_report>& outcome) {
        report = outcome.value_or(combat_report{});
        return outcome.has_value();
    }
    std::vector<std::string> lines() const { return report.lines(); }
};

// --- the strike value ------------------------------------------------------------------

TEST_F(StrikeTest, TheStrikeValueIsStrengthTimesMoraleAndAtLeastOne) {
    EXPECT_FLOAT_EQ(combat::strike_value(add_plane(1, BRITAIN, 1, 1, 30, 100)), 3.0f);
    EXPECT_FLOAT_EQ(combat::strike_value(add_plane(2, BRITAIN, 1, 1, 50, 90)), 4.5f);
    EXPECT_FLOAT_EQ(combat::strike_value(add_plane(3, BRITAIN, 1, 1, 5, 100)), 1.0f);
}

TEST_F(StrikeTest, OnlyAStrictlyBetterPlaneAboveOneStrikes) {
    unit& one = add_plane(1, BRITAIN, 1, 1, 10, 100);  // exactly 1.0
    unit& first = add_plane(2, BRITAIN, 1, 1, 30, 100);
    unit& equal = add_plane(3, BRITAIN, 1, 1, 30, 100);
    attack_group list(one);
    EXPECT_EQ(combat::best_striker(list), nullptr);
    list.add(first);
    list.add(equal);
    EXPECT_EQ(combat::best_striker(list), &first);
}

struct modifier_case {
    const char* name;
    float value;
    int terrain;
    bool fort;
    int weather_zone;
    bool use_weather;
    float result;
    std::vector<std::string> narrated;
};

class StrikeModifiers : public StrikeTest, public ::testing::WithParamInterface<modifier_case> {};

TEST_P(StrikeModifiers, OfTheTargetsHex) {
    const modifier_case& c = GetParam();
    hex_grid.set_terrain(tx, ty, c.terrain);
    hex_grid.set_fort(tx, ty, c.fort);
    hex_grid.set_weather_zone(tx, ty, c.weather_zone);
    unit& target = add_unit(1, CORPS, GERMANY, ON_MAP, tx, ty);
    EXPECT_FLOAT_EQ(combat::modify_strike_value(c.value, target, c.use_weather, report), c.result);
    EXPECT_EQ(lines(), c.narrated);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, StrikeModifiers,
    ::testing::Values(
        modifier_case{"in the open", 7.9f, 1, false, unit_test::dry_zone, true, 7.9f, {}},
        modifier_case{"fort in snow", 3.0f, 1, true, unit_test::snow_zone, true, 1.0f,
                      {"STRIKE:def in Mud/Snow (-66% val: 1.0", "STRIKE:def in Fort (-2) val: -1.0",
                       "STRIKE:aval reset to 1."}},
        modifier_case{"mud", 6.0f, 1, false, unit_test::mud_zone, true, 2.0f,
                      {"STRIKE:def in Mud/Snow (-66% val: 2.0"}},
        modifier_case{"mud without weather", 6.0f, 1, false, unit_test::mud_zone, false, 6.0f, {}},
        modifier_case{"hills", 5.0f, 4, false, unit_test::dry_zone, true, 4.0f,
                      {"STRIKE:def not in open (-1) val: 4.0"}},
        modifier_case{"city", 5.0f, 0, false, unit_test::dry_zone, true, 4.0f,
                      {"STRIKE:def not in open (-1) val: 4.0"}},
        modifier_case{"mountain", 5.0f, 5, false, unit_test::dry_zone, true, 4.0f,
                      {"STRIKE:def not in open (-1) val: 4.0"}},
        modifier_case{"desert", 5.0f, 10, false, unit_test::dry_zone, true, 4.0f,
                      {"STRIKE:def not in open (-1) val: 4.0"}},
        modifier_case{"fort on hills", 5.0f, 4, true, unit_test::dry_zone, true, 3.0f,
                      {"STRIKE:def in Fort (-2) val: 3.0"}},
        modifier_case{"forest", 5.0f, 2, false, unit_test::dry_zone, true, 5.0f, {}}),
    warfare_test::case_name());
// clang-format on

// --- the strike ----------------------------------------------------------------------------

// The German plane meets the British striker first: the striker loses most of
// its morale and so strikes the German corps at a value of 1.2, not 4.5.
TEST_F(StrikeTest, AnInterceptionCutsTheStrikersMoraleBeforeItStrikes) {
    unit& target = add_unit(1, CORPS, GERMANY, ON_MAP, tx, ty);
    target.set_morale(80);
    unit& striker = add_plane(2, BRITAIN, tx + 2, ty, 50, 90);
    unit& interceptor = add_plane(3, GERMANY, tx, ty + 2, 30, 90);
    add_plane(4, GERMANY, tx + 6, ty, 90, 100);  // too far to intercept
    d6s({3, 3});
    ASSERT_TRUE(strikes(&target, false));

    // Interception: 2.7 on column 2, roll 3: the interceptor loses 36 % of its
    // morale (90 -> 58), the striker 64 % (90 -> 33).
    // Strike: 5.0 x 33 % = 1.65, column 1, roll 3: the striker loses 46 %
    // (33 -> 18), the corps 54 % (80 -> 37).
    EXPECT_EQ(interceptor.morale(), 58);
    EXPECT_EQ(striker.morale(), 18);
    EXPECT_EQ(target.morale(), 37);
    EXPECT_EQ(target.strength_tenths(), 100);  // a strike costs no strength
    EXPECT_EQ(striker.aps(), 3);
    EXPECT_EQ(interceptor.aps(), 3);
    EXPECT_FALSE(striker.is_used());
    EXPECT_FALSE(interceptor.is_used());
    EXPECT_EQ(lines(),
              (std::vector<std::string>{"INT:U2 intercepted by U3", "STRIKE:U3 starting atk val: 2.7",
                                        "STRIKE:U3 modified atk val: 2.7", "STRIKE:find results. die:3 aval:2.7",
                                        "Def. Morale Loss ", "STRIKE:U2 starting atk val: 1.6",
                                        "STRIKE:U2 modified atk val: 1.6", "STRIKE:find results. die:3 aval:1.6",
                                        "Def. Morale Loss ", "U1 unit has been Straffed by U2!"}));
    // The interception shows the first attacker, the striker, again; the
    // interceptor's counter is only repainted after its strike.
    EXPECT_EQ(spy.calls, (std::vector<std::string>{"highlight U1 ff00ff", "highlight U2 ffffff", "highlight U2 ffffff",
                                                   "results modal", "repaint U3", "results modal", "info U1",
                                                   "repaint U1", "selection cleared", "repaint U2"}));
    EXPECT_TRUE(report.filled());
    EXPECT_EQ(report.unit_name(), "U1");
    EXPECT_EQ(report.title(), "U2");
    EXPECT_EQ(report.die_type_text(), "D6:");
    EXPECT_EQ(spy.last_shown.lines(), report.lines());
    EXPECT_EQ(log_lines(game_log), (std::vector<std::string>{"Die:3 Odds:N/A.", "U3 intercepting air attack by U2!",
                                                             "Die:3 Odds:N/A.", "U1 unit has been Straffed by U2!"}));
    EXPECT_TRUE(log_lines(ai_log).empty());
}

// The interceptor's result costs it a point and is then cleared from the
// results window: what is marked is the strike's own result.
TEST_F(StrikeTest, AfterAnInterceptionTheResultsShowOnlyTheStrikesResult) {
    unit& target = add_unit(1, CORPS, GERMANY, ON_MAP, tx, ty);
    unit& striker = add_plane(2, BRITAIN, tx + 2, ty, 50, 100);
    unit& interceptor = add_plane(3, GERMANY, tx, ty + 2, 15, 100);
    // Interception: 1.5 on column 1, roll 2: "Atk -1" for the interceptor,
    // the striker loses 52 % of its morale. Strike: 2.4 on column 2, roll 3:
    // "Def. Morale Loss".
    d6s({2, 3});
    ASSERT_TRUE(strikes(&target, false));
    EXPECT_EQ(interceptor.strength_tenths(), 5);
    EXPECT_EQ(interceptor.status(), ON_MAP);
    EXPECT_EQ(striker.morale(), 48 - 48 * 36 / 100);
    EXPECT_FALSE(report.has_result(RESULT_ATTACKER_1));
    EXPECT_TRUE(report.has_result(RESULT_NO_CHANGE));
    EXPECT_EQ(report.result_code(), RESULT_NO_CHANGE);
    EXPECT_EQ(target.strength_tenths(), 100);
}

TEST_F(StrikeTest, WithoutAnInterceptorTheStrikerLosesStrengthAndMayDissolve) {
    unit& target = add_unit(1, CORPS, GERMANY, ON_MAP, tx, ty);
    target.set_morale(87);
    unit& striker = add_plane(2, BRITAIN, tx + 2, ty, 20, 100);
    d6s({1});
    ASSERT_TRUE(strikes(&target, true));
    // 2.0 on column 2, roll 1: "Atk -2".
    EXPECT_EQ(striker.status(), DISSOLVED);
    EXPECT_EQ(target.strength_tenths(), 100);
    EXPECT_EQ(target.morale(), 35);  // loses 60 %
    EXPECT_TRUE(report.has_result(RESULT_ATTACKER_2));
    EXPECT_TRUE(report.has_result(RESULT_ATTACKER_GONE));
    EXPECT_EQ(report.caption(), "Atk -2 , AD-0 Str");
    const std::vector<std::string> logged = log_lines(game_log);
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged[0], "No interceptor found against U2!");
    EXPECT_EQ(logged.back(), "U1 unit has been Straffed by U2!");
    EXPECT_EQ(log_lines(ai_log), std::vector<std::string>{"U1 unit has been Straffed by U2!"});
}

TEST_F(StrikeTest, AValueOfSevenPointNineStrikesOnColumnFive) {
    unit& target = add_unit(1, CORPS, GERMANY, ON_MAP, tx, ty);
    unit& striker = add_plane(2, BRITAIN, tx + 2, ty, 79, 100);
    d6s({6});
    ASSERT_TRUE(strikes(&target, false));
    EXPECT_EQ(report.result_code(), RESULT_DEFENDER_1);
    EXPECT_EQ(target.strength_tenths(), 100);  // nor the target: its loss is morale
    EXPECT_EQ(striker.strength_tenths(), 79);  // "Def -1" costs the striker nothing
    EXPECT_EQ(striker.morale(), 100);          // 0 % for the striker ...
    EXPECT_EQ(target.morale(), 1);             // ... all for the target, never below 1
    EXPECT_EQ(report.column_text(), " 7");
}

TEST_F(StrikeTest, PlanesOnGuardNeitherStrikeNorIntercept) {
    unit& target = add_unit(1, CORPS, GERMANY, ON_MAP, tx, ty);
    unit& guard = add_plane(2, BRITAIN, tx + 2, ty, 50, 100);
    guard.set_used(true);
    EXPECT_FALSE(strikes(&target, true));
    EXPECT_TRUE(spy.calls.empty());
    EXPECT_EQ(log_lines(ai_log), std::vector<std::string>{"Strike aborted! (Strength <=1.0)"});
    EXPECT_EQ(guard.aps(), 4);

    guard.set_used(false);
    add_plane(3, GERMANY, tx, ty + 2, 50, 100).set_used(true);
    d6s({3});
    ASSERT_TRUE(strikes(&target, false));
    const std::vector<std::string> logged = log_lines(game_log);
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.front(), "No interceptor found against U2!");
}

TEST_F(StrikeTest, NoTargetNoStrike) { EXPECT_FALSE(strikes(nullptr, false)); }

TEST_F(StrikeTest, TheStrikeButtonShowsTheBestPlanesValueTruncated) {
    unit& target = add_unit(1, CORPS, GERMANY, ON_MAP, tx, ty);
    EXPECT_EQ(combat::best_strike_value(target), 0);
    add_plane(2, BRITAIN, tx + 2, ty, 10, 100);  // 1.0 never strikes
    EXPECT_EQ(combat::best_strike_value(target), 0);
    add_plane(3, BRITAIN, tx + 7, ty, 35, 100);
    add_plane(4, BRITAIN, tx + 8, ty, 90, 100);  // out of range
    add_plane(5, BRITAIN, tx + 1, ty, 90, 100).set_used(true);
    EXPECT_EQ(combat::best_strike_value(target), 3);
    // Asking changes nothing: no counter lit, no die rolled.
    EXPECT_TRUE(spy.calls.empty());
}

// --- bombardment ----------------------------------------------------------------------------

class BombardTest : public StrikeTest {
protected:
    void SetUp() override {
        StrikeTest::SetUp();
        // (2,1) lies next to the sea hex (1,1) of the North Atlantic.
        ASSERT_EQ(hex_grid.adjacent_sea_zone(bx, by), NORTH_ATLANTIC);
    }
    static unit& add_warship(int id, int type, int nation = BRITAIN, int zone = NORTH_ATLANTIC) {
        unit& s = add_unit(id, type, nation, ON_MAP, zone, FIRST_FLEET);
        s.set_supply(0);
        return s;
    }
    static int used_ships() {
        int n = 0;
        for (const unit& u : units) n += u.is_naval() && u.is_used() ? 1 : 0;
        return n;
    }
    static constexpr int bx = 2, by = 1;
};

TEST_F(BombardTest, FiveShipsBombardWithFiveAndOnlyFourAreMarked) {
    unit& target = add_unit(1, CORPS, GERMANY, ON_MAP, bx, by);
    target.set_morale(90);
    for (int id = 2; id <= 6; ++id) add_warship(id, id == 4 ? CARRIER : ESCORT);
    add_warship(7, SUB);
    add_warship(8, ESCORT, BRITAIN, SOUTH_ATLANTIC);
    add_warship(9, ESCORT, GERMANY);
    add_warship(10, TRANSPORT);  // no warship
    EXPECT_EQ(combat::count_bombard_ships(bx, by, false), 5);
    EXPECT_EQ(used_ships(), 0);
    d6s({2});
    ASSERT_TRUE(bombards(&target, false));
    // 5.0 on column 5, roll 2: the target loses 92 % of its morale.
    EXPECT_EQ(target.morale(), 8);
    EXPECT_EQ(target.strength_tenths(), 100);
    EXPECT_EQ(used_ships(), 4);
    EXPECT_EQ(report.caption(), "Def. Morale Loss ");
    EXPECT_EQ(report.title(), "Bombard");
    EXPECT_EQ(lines(), (std::vector<std::string>{"Bomb:starting Bombard val: 5.0", "Def. Morale Loss ",
                                                 "Bomb:U1 has been Bombarded by 5 ship(s)!"}));
    EXPECT_EQ(spy.calls, (std::vector<std::string>{"highlight U1 ff00ff", "results modal", "info U1", "repaint U1"}));
    EXPECT_EQ(log_lines(game_log),
              (std::vector<std::string>{"Die:2 Odds:N/A.", "Bomb:U1 has been Bombarded by 5 ship(s)!"}));
    // The ship left unmarked may bombard again.
    EXPECT_EQ(combat::count_bombard_ships(bx, by, false), 1);
    ASSERT_TRUE(bombards(&target, true));
    ASSERT_FALSE(lines().empty());
    EXPECT_EQ(lines().front(), "Bomb:starting Bombard val: 1.0");
    EXPECT_EQ(used_ships(), 5);
    EXPECT_EQ(log_lines(ai_log), std::vector<std::string>{"Bomb:U1 has been Bombarded by 1 ship(s)!"});
}

TEST_F(BombardTest, AFortCutsTheValueButTheWeatherDoesNot) {
    hex_grid.set_fort(bx, by, true);
    hex_grid.set_weather_zone(bx, by, unit_test::snow_zone);
    unit& target = add_unit(1, CORPS, GERMANY, ON_MAP, bx, by);
    for (int id = 2; id <= 4; ++id) add_warship(id, ESCORT);
    ASSERT_TRUE(bombards(&target, false));
    ASSERT_EQ(lines().size(), 4u);
    EXPECT_EQ(lines()[1], "STRIKE:def in Fort (-2) val: 1.0");
}

TEST_F(BombardTest, NoShipNextToTheTargetNoBombardment) {
    unit& inland = add_unit(1, CORPS, GERMANY, ON_MAP, tx, ty);
    add_warship(2, ESCORT);
    EXPECT_EQ(combat::count_bombard_ships(tx, ty, true), 0);
    EXPECT_FALSE(bombards(&inland, false));
    EXPECT_FALSE(bombards(nullptr, false));
    EXPECT_TRUE(spy.calls.empty());
    EXPECT_EQ(used_ships(), 0);
    EXPECT_EQ(inland.morale(), 100);
}

}  // namespace
