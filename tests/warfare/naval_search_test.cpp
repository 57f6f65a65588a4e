// The naval phase's search: who counts as a ship of a side, the search pair
// and its chance from the NAVYSEARCH table or the raiding submarines' rule,
// at most one battle per zone, and the interception of an invasion.
#include <gtest/gtest.h>

#include <utility>

#include "tests/warfare/naval_fixture.h"
#include "model/dice.h"

namespace {

using naval_test::NavalTest;

// --- terms ------------------------------------------------------------------------

TEST_F(NavalTest, OnlyShipsOfExactlyTheSideAtWarMatch) {
    nation_of(ITALY, AXIS_FRIENDLY);
    nation_of(SPAIN, NEUTRAL);
    unit& german = add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    unit& friendly = add_ship(2, ESCORT, ITALY, NORTH_SEA, FIRST_FLEET);
    unit& neutral = add_ship(3, ESCORT, SPAIN, NORTH_SEA, FIRST_FLEET);
    unit& in_reserve = add_ship(4, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    in_reserve.set_status(IN_RESERVE);
    EXPECT_TRUE(ship_matches(german, AXIS, NORTH_SEA, FIRST_FLEET));
    EXPECT_TRUE(ship_matches(german, AXIS, NORTH_SEA, ANY_ROLE));
    EXPECT_FALSE(ship_matches(german, AXIS, NORTH_SEA, RAIDER));
    EXPECT_FALSE(ship_matches(german, AXIS, BALTIC_SEA, FIRST_FLEET));
    EXPECT_FALSE(ship_matches(german, ALLIED, NORTH_SEA, FIRST_FLEET));
    // An Axis-friendly nation is on the side but never of it; a neutral one is
    // not at war.
    EXPECT_FALSE(is_active_ship(friendly, AXIS));
    EXPECT_FALSE(ship_matches(friendly, AXIS, NORTH_SEA, FIRST_FLEET));
    EXPECT_FALSE(is_active_ship(neutral, NEUTRAL));
    EXPECT_FALSE(ship_matches(in_reserve, AXIS, NORTH_SEA, FIRST_FLEET));
    EXPECT_EQ(count_ships_matching(AXIS, NORTH_SEA, ANY_ROLE), 1);
}

TEST_F(NavalTest, CoastalAirUnitsStandOnTheCoastOfTheirZone) {
    nation_of(ITALY, AXIS_FRIENDLY);
    unit& kiel = add_coastal_plane(1, GERMANY, PORT_KIEL);
    unit& inland = add_unit(2, PLANE, GERMANY, ON_MAP, 20, 20);
    unit& friendly = add_coastal_plane(3, ITALY, PORT_KIEL);
    unit& corps = add_unit(4, CORPS, GERMANY, ON_MAP, kiel.x(), kiel.y());
    EXPECT_TRUE(is_coastal_air_unit(kiel, AXIS, BALTIC_SEA));
    EXPECT_FALSE(is_coastal_air_unit(kiel, AXIS, NORTH_ATLANTIC));
    EXPECT_FALSE(is_coastal_air_unit(inland, AXIS, BALTIC_SEA));
    EXPECT_FALSE(is_coastal_air_unit(friendly, AXIS, BALTIC_SEA));
    EXPECT_FALSE(is_coastal_air_unit(corps, AXIS, BALTIC_SEA));
}

TEST_F(NavalTest, NeighbourZonesAreOpenUnlessTheirPassageIsHeldByTheEnemy) {
    // The Axis to move holds Kiel, Gibraltar and Istanbul: the chain is open.
    for (int a = 0; a <= BLACK_SEA; ++a)
        for (int b = 0; b <= BLACK_SEA; ++b)
            EXPECT_EQ(is_same_or_open_adjacent_zone(a, b), a == b || std::abs(a - b) == 1) << a << " " << b;
    hold_port(PORT_KIEL, BRITAIN);
    hold_port(PORT_GIBRALTAR, BRITAIN);
    EXPECT_FALSE(is_same_or_open_adjacent_zone(BALTIC_SEA, NORTH_SEA));
    EXPECT_FALSE(is_same_or_open_adjacent_zone(SOUTH_ATLANTIC, W_MEDITERRANEAN));
    EXPECT_TRUE(is_same_or_open_adjacent_zone(NORTH_SEA, NORTH_ATLANTIC));
    EXPECT_TRUE(is_same_or_open_adjacent_zone(BALTIC_SEA, BALTIC_SEA));
}

// --- the search pair and its chance -------------------------------------------------

TEST_F(NavalTest, TheTargetIsTheFirstEnemyShipInRoleOrder) {
    add_ship(1, ESCORT, BRITAIN, NORTH_SEA, RAIDER);
    add_ship(2, ESCORT, BRITAIN, NORTH_SEA, TRANSPORTER);
    add_ship(3, ESCORT, BRITAIN, NORTH_SEA, TRANSPORTER);
    add_ship(4, ESCORT, GERMANY, NORTH_SEA, RAIDER);
    add_ship(5, ESCORT, BRITAIN, NORTH_SEA, RAIDER);  // first in list order, last in role order
    unit* searcher = nullptr;
    unit* target = nullptr;
    // The only German ship is a raider: roles 0..2 find no searcher.
    for (int role : {FIRST_FLEET, SECOND_FLEET, TRANSPORTER})
        EXPECT_FALSE(find_search_pair(NORTH_SEA, AXIS, role, searcher, target));
    ASSERT_TRUE(find_search_pair(NORTH_SEA, AXIS, RAIDER, searcher, target));
    EXPECT_EQ(searcher->id(), 4);
    // Units are pushed at the head: the transporter 3 comes first in list order.
    EXPECT_EQ(target->id(), 3);
    EXPECT_FALSE(find_search_pair(BALTIC_SEA, AXIS, RAIDER, searcher, target));
}

TEST_F(NavalTest, TheSearchChanceComesFromTheTableBySideAndClass) {
    // The fixture's table: NAVYSEARCH[side][searcher class][target class].
    struct row {
        int side, searcher_role, target_role, chance;
    };
    // clang-format off
    const row rows[] = {
        {AXIS, FIRST_FLEET, FIRST_FLEET, 50},   {AXIS, SECOND_FLEET, TRANSPORTER, 40},
        {AXIS, TRANSPORTER, SECOND_FLEET, 45},  {AXIS, RAIDER, TRANSPORTER, 30},
        {ALLIED, FIRST_FLEET, RAIDER, 40},      {ALLIED, TRANSPORTER, TRANSPORTER, 45},
        {ALLIED, RAIDER, FIRST_FLEET, 50},      {AXIS, ANY_ROLE, FIRST_FLEET, 0},
        {ALLIED, FIRST_FLEET, ANY_ROLE, 0},
    };
    // clang-format on
    for (const row& r : rows) {
        unit& searcher = add_ship(1, ESCORT, r.side == AXIS ? GERMANY : BRITAIN, NORTH_SEA, r.searcher_role);
        unit& target = add_ship(2, ESCORT, r.side == AXIS ? BRITAIN : GERMANY, NORTH_SEA, r.target_role);
        EXPECT_EQ(naval_search_chance(r.side, searcher, target, NORTH_SEA), r.chance)
            << r.side << " " << r.searcher_role << " " << r.target_role;
        units.clear();
    }
}

TEST_F(NavalTest, RaidingSubmarinesAreFoundByTheHuntersAwsTimesTheRaiders) {
    unit& axis_sub = add_ship(1, SUB, GERMANY, NORTH_ATLANTIC, RAIDER);
    add_ship(2, ESCORT, GERMANY, NORTH_ATLANTIC, RAIDER);
    unit& allied_raider = add_ship(3, ESCORT, BRITAIN, NORTH_ATLANTIC, RAIDER);
    unit& allied_fleet = add_ship(4, ESCORT, BRITAIN, NORTH_ATLANTIC, FIRST_FLEET);
    set_aws(ALLIED, 15);
    set_aws(AXIS, 4);
    // Two Axis raiders, one Allied: the Allies' AWS 15 times 2.
    EXPECT_EQ(naval_search_chance(AXIS, axis_sub, allied_fleet, NORTH_ATLANTIC), 30);
    // The Allies searching find the raiding SUB with their own AWS.
    EXPECT_EQ(naval_search_chance(ALLIED, allied_raider, axis_sub, NORTH_ATLANTIC), 30);
    EXPECT_EQ(naval_search_chance(ALLIED, allied_fleet, axis_sub, NORTH_ATLANTIC), 30);
    // Raiding SUBs on both sides: the higher of the two sides' AWS counts.
    unit& allied_sub = add_ship(5, SUB, BRITAIN, NORTH_ATLANTIC, RAIDER);
    EXPECT_EQ(naval_search_chance(AXIS, axis_sub, allied_sub, NORTH_ATLANTIC), 30);
    // Without AWS nobody finds a raiding SUB; an escort raider is not a SUB.
    set_aws(ALLIED, 0);
    EXPECT_EQ(naval_search_chance(AXIS, axis_sub, allied_fleet, NORTH_ATLANTIC), 0);
    EXPECT_EQ(naval_search_chance(AXIS, axis_sub, allied_raider, NORTH_ATLANTIC), 0);
    // Large AWS levels give more than 100.
    set_aws(ALLIED, 60);
    EXPECT_EQ(naval_search_chance(AXIS, axis_sub, allied_fleet, NORTH_ATLANTIC), 120);
}

TEST_F(NavalTest, TheDebugOptionListsTheAwsOfTheHunt) {
    options.set_debug_naval_combat_odds(1);
    unit& axis_sub = add_ship(1, SUB, GERMANY, NORTH_ATLANTIC, RAIDER);
    unit& allied = add_ship(2, ESCORT, BRITAIN, NORTH_ATLANTIC, FIRST_FLEET);
    set_aws(ALLIED, 15);
    EXPECT_EQ(raider_detection_chance(AXIS, axis_sub, allied, NORTH_ATLANTIC), 15);
    EXPECT_EQ(model_test::popup_lines(), std::vector<std::string>{"AWS: AXIS raiding Sub. Chance of detection:15"});
}

// --- the naval phase's search ---------------------------------------------------------

TEST_F(NavalTest, NoSearchAfterTheSecondImpulse) {
    set_navy_search(100);
    add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    add_ship(2, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET);
    game_data.set_impulse(2);
    naval_combat_phase(AXIS);
    EXPECT_EQ(battles.size(), 1u);  // the second impulse still searches
    units.clear();
    add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    add_ship(2, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET);
    battles.clear();
    popups.shown.clear();
    game_data.set_impulse(3);
    const auto dice = dice::generator_state();
    naval_combat_phase(AXIS);
    EXPECT_TRUE(battles.empty());
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(dice::generator_state(), dice);
}

TEST_F(NavalTest, AZeroChanceIsAlwaysShownOncePerSearchingRole) {
    set_navy_search(0);
    add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    add_ship(2, ESCORT, GERMANY, NORTH_SEA, SECOND_FLEET);
    add_ship(3, ESCORT, BRITAIN, NORTH_SEA, TRANSPORTER);
    add_ship(4, ESCORT, GERMANY, BALTIC_SEA, FIRST_FLEET);  // nobody to meet
    naval_combat_phase(AXIS);
    EXPECT_TRUE(battles.empty());
    ASSERT_EQ(messages().caption(), "Naval Combat Odds for AXIS.");
    EXPECT_EQ(model_test::popup_lines(), (std::vector<std::string>{"Combat chance is 0.", "Combat chance is 0."}));
    EXPECT_EQ(popups.shown, std::vector<std::string>{"Combat chance is 0."});
}

TEST_F(NavalTest, EachZoneSeesAtMostOneBattleStartedByTheLowestRole) {
    set_navy_search(100);
    for (int zone : {NORTH_ATLANTIC, SOUTH_ATLANTIC}) {
        add_ship(10 + zone, ESCORT, GERMANY, zone, FIRST_FLEET);
        add_ship(20 + zone, ESCORT, GERMANY, zone, SECOND_FLEET);
        add_ship(30 + zone, ESCORT, BRITAIN, zone, SECOND_FLEET);
    }
    naval_combat_phase(AXIS);
    ASSERT_EQ(battles.size(), 2u);
    EXPECT_EQ(battles[0].zone, NORTH_ATLANTIC);
    EXPECT_EQ(battles[1].zone, SOUTH_ATLANTIC);
    for (const naval_test::fought_battle& b : battles) {
        EXPECT_EQ(b.attacker_role, FIRST_FLEET);
        EXPECT_EQ(b.defender_role, SECOND_FLEET);
        EXPECT_EQ(b.attacker_side, AXIS);
        EXPECT_FALSE(b.interception);
    }
    EXPECT_EQ(battles[0].title, "AXIS 1st FLEET Naval Battle in the North Atlantic.");
    // Without the debug option the odds go only to the game log.
    EXPECT_TRUE(model_test::popup_lines().empty());
    const std::string log = log_text(game_log);
    for (const char* line :
         {"Naval Combat Odds for AXIS.", "--- Naval Combat for North Atlantic ---",
          "U12 (1st FLEET) vs. U32 (2nd FLEET) ", "chance:100 die:", "Resolving Naval combat in North Atlantic.",
          "AXIS 1st FLEET Naval Battle in the North Atlantic.", "Naval Battle chance:100  die:"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST_F(NavalTest, TheDebugOptionShowsTheOddsAndAnAvoidedBattleIsLogged) {
    options.set_debug_naval_combat_odds(1);
    set_navy_search(1);
    add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    add_ship(2, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET);
    ASSERT_TRUE(test_files::seed_for(general_data::roll_d100, 2));
    naval_combat_phase(AXIS);
    EXPECT_TRUE(battles.empty());
    EXPECT_EQ(model_test::popup_lines(),
              (std::vector<std::string>{"--- Naval Combat for North Sea ---", "U1 (1st FLEET) vs. U2 (1st FLEET)",
                                        "chance:1 die:2"}));
    EXPECT_NE(log_text(game_log).find("Naval combat in North Sea avoided. Chance:1 Die:2 "), std::string::npos);
}

// A die equal to the chance still meets the enemy; one above it avoids it.
TEST_F(NavalTest, TheFleetsMeetOnADieOfAtMostTheChance) {
    set_navy_search(30);
    for (const auto& [die, meet] : {std::pair{31, false}, std::pair{30, true}}) {
        SCOPED_TRACE(die);
        units.clear();
        add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
        add_ship(2, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET);
        battles.clear();
        ASSERT_TRUE(test_files::seed_for(general_data::roll_d100, die));
        naval_combat_phase(AXIS);
        EXPECT_EQ(battles.size(), meet ? 1u : 0u);
    }
}

// With no battle window hooked in, the naval phase fights the battle all the
// same, every round at once: the game without windows.
TEST_F(NavalTest, WithoutABattleWindowTheNavalPhaseFightsTheBattleAtOnce) {
    links_of_naval_battle() = naval_battle_links{};
    set_navy_search(100);
    add_ship(1, ESCORT, GERMANY, NORTH_ATLANTIC, FIRST_FLEET, 60);  // always hits
    unit& transport = add_ship(2, TRANSPORT, BRITAIN, NORTH_ATLANTIC, TRANSPORTER, 40);
    naval_combat_phase(AXIS);
    const std::string log = log_text(game_log);
    ASSERT_NE(log.find("Naval Battle chance:100  die:"), std::string::npos);
    EXPECT_NE(log.find("U1 scores a hit("), std::string::npos);
    EXPECT_TRUE(transport.damage() > 0 || transport.status() == ELIMINATED);
}

TEST_F(NavalTest, ARaiderDrawnToFightCarriesTheBattleMarkOnlyDuringTheBattle) {
    set_navy_search(100);
    set_aws(ALLIED, 50);
    for (int id = 1; id <= 3; ++id) add_ship(id, SUB, GERMANY, NORTH_ATLANTIC, RAIDER);
    add_ship(4, ESCORT, BRITAIN, NORTH_ATLANTIC, TRANSPORTER);
    naval_combat_phase(AXIS);
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0].attacker_role, RAIDER);
    EXPECT_EQ(battles[0].marked_raiders, 1);
    for (const unit& u : units) EXPECT_FALSE(has_battle_mark(u)) << u.name();
}

// A raider found as the target: one of the enemy's raiders is drawn into the
// battle with the mark; the searching side's raiders are not.
TEST_F(NavalTest, ARaiderFoundAsTheTargetIsMarkedOnTheEnemysSide) {
    set_navy_search(100);
    add_ship(1, ESCORT, GERMANY, NORTH_ATLANTIC, FIRST_FLEET);
    add_ship(2, ESCORT, GERMANY, NORTH_ATLANTIC, RAIDER);
    for (int id = 3; id <= 5; ++id) add_ship(id, ESCORT, BRITAIN, NORTH_ATLANTIC, RAIDER);
    std::vector<int> marked;
    on_battle = [&marked](naval_battle&) {
        for (const unit& u : units)
            if (has_battle_mark(u)) marked.push_back(u.id());
    };
    naval_combat_phase(AXIS);
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0].attacker_role, FIRST_FLEET);
    EXPECT_EQ(battles[0].defender_role, RAIDER);
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_GE(marked[0], 3);
    for (const unit& u : units) EXPECT_FALSE(has_battle_mark(u)) << u.name();
}

TEST_F(NavalTest, ClearingTheBattleMarksLeavesTheEfficiencyOfOtherUnits) {
    unit& ship = add_ship(1, ESCORT, GERMANY, NORTH_SEA, RAIDER);
    unit& corps = add_unit(2, CORPS, GERMANY);
    set_battle_mark(ship, true);
    corps.set_efficiency(MARK_BATTLE);
    clear_battle_marks();
    EXPECT_FALSE(has_battle_mark(ship));
    EXPECT_EQ(corps.efficiency(), MARK_BATTLE);
}

// --- interception of an invasion ---------------------------------------------------------

TEST(InterceptChance, FollowsTheTableFromTheTop) {
    struct row {
        int invader, defender, chance;
    };
    // clang-format off
    const row rows[] = {{0, 20, 0}, {10, 0, 0}, {10, 20, 100}, {11, 20, 60}, {15, 20, 60},
                        {20, 20, 60}, {30, 20, 30}, {40, 20, 30}, {41, 20, 10}};
    // clang-format on
    for (const row& r : rows)
        EXPECT_EQ(intercept_chance(r.invader, r.defender), r.chance) << r.invader << " " << r.defender;
}

TEST_F(NavalTest, NavalStrengthCountsShipsAndCoastalPlanesAndDropsFractions) {
    nation_of(ITALY, AXIS_FRIENDLY);
    for (int id = 1; id <= 4; ++id) add_ship(id, ESCORT, GERMANY, NORTH_SEA, id % 2 ? FIRST_FLEET : RAIDER, 25);
    add_ship(5, TRANSPORT, GERMANY, NORTH_SEA, TRANSPORTER, 40);
    add_ship(6, ESCORT, ITALY, NORTH_SEA, FIRST_FLEET, 50);
    add_coastal_plane(7, ITALY, PORT_KIEL);
    // Four ships of 2.5 points count 8: the fraction goes after each one.
    EXPECT_EQ(naval_strength_at(AXIS, NORTH_SEA), 8);
    add_coastal_plane(8, GERMANY, PORT_KIEL, 30);           // Kiel lies on the Baltic
    add_coastal_plane(9, GERMANY, PORT_LENINGRAD + 5, 30);  // Scapa Flow on the North Sea
    EXPECT_EQ(naval_strength_at(AXIS, NORTH_SEA), 11);
    EXPECT_EQ(naval_strength_at(AXIS, BALTIC_SEA), 3);
    EXPECT_EQ(naval_strength_around(AXIS, NORTH_SEA), 14);
    hold_port(PORT_KIEL, BRITAIN);
    EXPECT_EQ(naval_strength_around(AXIS, NORTH_SEA), 11);
}

TEST_F(NavalTest, AnInterceptionNeedsStrengthOnBothSidesAndFightsWithEveryGroup) {
    game_data.set_side(ALLIED);
    hold_port(PORT_GIBRALTAR, BRITAIN);
    add_ship(1, TRANSPORT, BRITAIN, W_MEDITERRANEAN, TRANSPORTER, 40);
    add_ship(2, ESCORT, BRITAIN, SOUTH_ATLANTIC, FIRST_FLEET, 100);
    const auto dice = dice::generator_state();
    check_invasion_intercept(ALLIED, W_MEDITERRANEAN);
    EXPECT_TRUE(battles.empty());
    EXPECT_EQ(dice::generator_state(), dice);  // no roll without a defender

    // Italy's 20 points against the Allies' 10: the defender always meets them.
    nation_of(ITALY, AXIS);
    add_ship(3, ESCORT, ITALY, W_MEDITERRANEAN, FIRST_FLEET, 200);
    check_invasion_intercept(ALLIED, W_MEDITERRANEAN);
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_TRUE(battles[0].interception);
    EXPECT_EQ(battles[0].attacker_side, ALLIED);
    EXPECT_EQ(battles[0].attacker_role, ANY_ROLE);
    EXPECT_EQ(battles[0].defender_role, ANY_ROLE);
    EXPECT_EQ(battles[0].title, "ALLIED All Ships Naval Battle in the W.Mediterranean.");
}

// The die meets the invader when it rolls the chance itself, not one above it.
TEST_F(NavalTest, AnInterceptionDieOfTheChanceStillMeetsTheInvader) {
    game_data.set_side(ALLIED);
    nation_of(ITALY, AXIS);
    add_ship(1, ESCORT, BRITAIN, W_MEDITERRANEAN, FIRST_FLEET, 100);
    add_ship(2, ESCORT, ITALY, W_MEDITERRANEAN, FIRST_FLEET, 150);
    const int chance =
        intercept_chance(naval_strength_around(ALLIED, W_MEDITERRANEAN), naval_strength_at(AXIS, W_MEDITERRANEAN));
    ASSERT_EQ(chance, 60);
    for (const int die : {chance, chance + 1}) {
        battles.clear();
        ASSERT_TRUE(test_files::seed_for(general_data::roll_d100, die));
        check_invasion_intercept(ALLIED, W_MEDITERRANEAN);
        EXPECT_EQ(battles.size(), die == chance ? 1u : 0u) << die;
    }
}

}  // namespace
