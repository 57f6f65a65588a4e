// The naval battle fought without a window: the battle groups and their
// first orders, the rounds by the time of day, hits, damage and sinkings,
// cargo losses, the orders between rounds, fleeing and the end of a battle.
#include <gtest/gtest.h>

#include "tests/warfare/naval_fixture.h"
#include "model/dice.h"

namespace {

using naval_test::NavalTest;
using strings = std::vector<std::string>;

// The lines starting with the prefixes appear in this order.
::testing::AssertionResult in_order(const strings& lines, const strings& prefixes) {
    std::size_t at = 0;
    for (const std::string& p : prefixes) {
        while (at < lines.size() && lines[at].rfind(p, 0) != 0) ++at;
        if (at == lines.size()) return ::testing::AssertionFailure() << "missing or out of order: " << p;
        ++at;
    }
    return ::testing::AssertionSuccess();
}

struct row_view {
    int zone, role;
    bool air;
    int order;
    friend bool operator==(const row_view&, const row_view&) = default;
};
std::ostream& operator<<(std::ostream& out, const row_view& r) {
    return out << "{" << r.zone << " " << r.role << (r.air ? " air " : " ") << naval_order_name(r.order) << "}";
}

std::vector<row_view> rows_of(const naval_join_panel& p) {
    std::vector<row_view> out;
    for (int i = 0; i < p.rows_used(); ++i) out.push_back({p.row(i).zone, p.row(i).role, p.row(i).air, p.row(i).order});
    return out;
}

// --- set-up -----------------------------------------------------------------------

TEST_F(NavalTest, TheGroupsOfTheZoneAndItsOpenNeighboursBecomeRows) {
    add_ship(1, ESCORT, GERMANY, NORTH_ATLANTIC, FIRST_FLEET);
    add_ship(2, SUB, GERMANY, NORTH_ATLANTIC, RAIDER);
    add_ship(3, ESCORT, GERMANY, NORTH_SEA, SECOND_FLEET);
    add_ship(4, ESCORT, GERMANY, W_MEDITERRANEAN, FIRST_FLEET);  // not a neighbour
    add_coastal_plane(5, GERMANY, 12);                           // Scapa Flow, on the North Sea
    add_ship(6, ESCORT, BRITAIN, NORTH_ATLANTIC, FIRST_FLEET);
    naval_battle b;
    set_up(b, NORTH_ATLANTIC, FIRST_FLEET, FIRST_FLEET);
    const naval_join_panel& axis = b.attacker_panel();
    EXPECT_EQ(axis.title(), "Join AXIS North Atlantic 1st FLEET");
    EXPECT_EQ(rows_of(axis), (std::vector<row_view>{{NORTH_SEA, FIRST_FLEET, true, NAVAL_NO_ORDER},
                                                    {NORTH_SEA, SECOND_FLEET, false, NAVAL_NO_ORDER},
                                                    {NORTH_ATLANTIC, FIRST_FLEET, false, NAVAL_BATTLE},
                                                    {NORTH_ATLANTIC, RAIDER, false, NAVAL_NO_ORDER}}));
    for (int i = 0; i < axis.rows_used(); ++i) EXPECT_TRUE(axis.row(i).button_enabled) << i;
    // The raiders of a group not searching are listed and counted.
    EXPECT_EQ(axis.row(3).ships, 1);
    EXPECT_EQ(b.attacker_count(), 1);
    EXPECT_EQ(b.defender_count(), 1);
    EXPECT_EQ(b.zone_text(), "North Atlantic: AXIS is searching. (Intercept chance:50 die:10).");
    EXPECT_EQ(b.roles_text(), "1st FLEET vs 1st FLEET");
}

TEST_F(NavalTest, APanelHoldsTwelveGroupsAtTheMost) {
    int id = 1;
    for (int zone : {NORTH_SEA, NORTH_ATLANTIC, SOUTH_ATLANTIC})
        for (int role = FIRST_FLEET; role <= RAIDER; ++role) add_ship(id++, ESCORT, GERMANY, zone, role);
    for (int port : {12, 11, 16}) add_coastal_plane(id++, GERMANY, port);
    add_ship(id++, ESCORT, BRITAIN, NORTH_ATLANTIC, FIRST_FLEET);
    naval_battle b;
    set_up(b, NORTH_ATLANTIC, FIRST_FLEET, FIRST_FLEET);
    ASSERT_EQ(b.attacker_panel().rows_used(), 12);
    // Fifteen groups: the South Atlantic's last three are left out.
    EXPECT_EQ(rows_of(b.attacker_panel()).back(), (row_view{SOUTH_ATLANTIC, FIRST_FLEET, true, NAVAL_NO_ORDER}));
    EXPECT_EQ(rows_of(b.attacker_panel())[5], (row_view{NORTH_ATLANTIC, FIRST_FLEET, false, NAVAL_BATTLE}));
    EXPECT_EQ(rows_of(b.attacker_panel())[6], (row_view{NORTH_ATLANTIC, FIRST_FLEET, true, NAVAL_ATTACK}));
}

TEST_F(NavalTest, AnInterceptionBringsInEveryGroupOfTheZoneAndIsFoughtSeaToSea) {
    add_ship(1, CARRIER, BRITAIN, NORTH_SEA, FIRST_FLEET, 60);
    add_ship(2, ESCORT, BRITAIN, NORTH_SEA, TRANSPORTER, 60);
    add_ship(3, ESCORT, BRITAIN, NORTH_ATLANTIC, FIRST_FLEET, 60);
    add_ship(4, ESCORT, GERMANY, NORTH_SEA, SECOND_FLEET, 10);
    add_ship(5, SUB, GERMANY, NORTH_SEA, RAIDER, 60);
    add_coastal_plane(6, GERMANY, 12, 10);
    {
        // Not even on a d100 that would make a search Air to Sea.
        ASSERT_TRUE(test_files::seed_where(
            [] { return general_data::random(2) == NAVAL_AFTERNOON && general_data::roll_d100() <= 10; },
            "a d100 of 10 or less"));
        naval_battle low;
        set_up(low, NORTH_SEA, ANY_ROLE, ANY_ROLE, ALLIED);
        ASSERT_EQ(low.attacker_air(), 1);
        EXPECT_EQ(low.battle_type(), SEA_TO_SEA);
    }
    ASSERT_TRUE(seed_time(NAVAL_AFTERNOON));
    naval_battle b;
    set_up(b, NORTH_SEA, ANY_ROLE, ANY_ROLE, ALLIED);
    EXPECT_EQ(b.zone_text(), "North Sea: ALLIED invading. (Intercept chance:50 die:10).");
    EXPECT_EQ(b.roles_text(), "ANY_ROLE vs ANY_ROLE");
    EXPECT_EQ(rows_of(b.attacker_panel()),
              (std::vector<row_view>{{NORTH_SEA, FIRST_FLEET, false, NAVAL_BATTLE},
                                     {NORTH_SEA, TRANSPORTER, false, NAVAL_BATTLE},
                                     {NORTH_ATLANTIC, FIRST_FLEET, false, NAVAL_NO_ORDER}}));
    EXPECT_EQ(rows_of(b.defender_panel()), (std::vector<row_view>{{NORTH_SEA, FIRST_FLEET, true, NAVAL_ATTACK},
                                                                  {NORTH_SEA, SECOND_FLEET, false, NAVAL_BATTLE},
                                                                  {NORTH_SEA, RAIDER, false, NAVAL_BATTLE}}));
    EXPECT_EQ(b.battle_type(), SEA_TO_SEA);  // though the invader brings a carrier
    EXPECT_EQ(b.attacker_air(), 1);
    b.fight_round();
    const strings& r = b.results();
    EXPECT_TRUE(has_line(r, "U1 can *not* attack."));
    // The unmarked raider is counted but neither fires nor can be hit.
    EXPECT_EQ(b.defender_panel().row(2).ships, 1);
    for (const std::string& line : r) EXPECT_EQ(line.rfind("U5 ", 0), std::string::npos) << line;
    EXPECT_TRUE(b.is_over());
}

TEST_F(NavalTest, TheTimeOfDayGivesThreeTwoOrOneRounds) {
    for (int start : {NAVAL_MORNING, NAVAL_NOON, NAVAL_AFTERNOON}) {
        // Transports never fire: every round is fought to the end of the day.
        add_ship(1, TRANSPORT, GERMANY, NORTH_SEA, TRANSPORTER, 40);
        add_ship(2, TRANSPORT, BRITAIN, NORTH_SEA, TRANSPORTER, 40);
        ASSERT_TRUE(seed_time(start));
        naval_battle b;
        set_up(b, NORTH_SEA, TRANSPORTER, TRANSPORTER);
        EXPECT_EQ(b.time_of_day(), start);
        EXPECT_EQ(b.time_text(), "It is " + time_of_day_name(start) + ".");
        orders_shown.clear();
        fight_without_window(b);
        const int rounds = 3 - start;
        EXPECT_EQ(count_lines(b.results(), "U1 has Zero strength."), rounds) << start;
        // Both sides are played by humans: each orders phase shows both panels.
        EXPECT_EQ(orders_shown.size(), std::size_t(2 * (rounds - 1)));
        EXPECT_TRUE(b.is_over());
        EXPECT_EQ(b.time_text(), "The battle is over.");
        ASSERT_FALSE(b.results().empty());
        EXPECT_EQ(b.results().back(), "------- The battle is over. -------");
        units.clear();
    }
}

// --- hits, damage and sinkings --------------------------------------------------------

TEST_F(NavalTest, ATransportIsDamagedThenSunkAndOnlyItsCargoSuffers) {
    add_ship(1, ESCORT, GERMANY, NORTH_ATLANTIC, FIRST_FLEET, 60);  // always hits
    unit& transport = add_ship(2, TRANSPORT, BRITAIN, NORTH_ATLANTIC, TRANSPORTER, 40);
    unit& aboard = add_cargo(3, transport);
    unit& evacuated = add_cargo(4, transport, EVAC);
    // Not aboard: a unit on the map whose order field holds the same number,
    // and a land unit whose supply reads like a sunk ship's damage.
    unit& on_map = add_unit(5, CORPS, BRITAIN);
    on_map.set_order(transport.id());
    unit& well_supplied = add_unit(6, CORPS, BRITAIN);
    well_supplied.set_supply(20);
    ASSERT_TRUE(seed_time(NAVAL_MORNING));
    naval_battle b;
    set_up(b, NORTH_ATLANTIC, FIRST_FLEET, TRANSPORTER);
    b.fight_round();
    EXPECT_LT(transport.damage(), 8);
    EXPECT_GT(transport.damage(), 0);  // settled after the round
    EXPECT_EQ(transport.strength_tenths(), 39);
    for (unit* u : {&aboard, &evacuated}) {
        EXPECT_EQ(u->strength_tenths(), 10) << u->name();
        EXPECT_EQ(u->aps(), 0);
        EXPECT_EQ(u->morale(), 10);
    }
    EXPECT_FALSE(b.is_over());
    b.fight_round();
    EXPECT_TRUE(b.is_over());
    EXPECT_TRUE(in_order(
        b.results(),
        {"------- It is Morning. --------", "U1 scores a hit(", "U2 is damaged.", "U4 takes losses.",
         "U3 takes losses.", "U2 has Zero strength.", "------- It is Noon. --------", "U1 scores a hit(", "U2 is sunk.",
         "U4 is dissolved.", "U3 is dissolved.", "U2 has Zero strength.", "All defenders lost or fled!"}));
    EXPECT_EQ(transport.status(), ELIMINATED);
    EXPECT_EQ(aboard.status(), DISSOLVED);
    EXPECT_EQ(evacuated.status(), DISSOLVED);
    EXPECT_EQ(on_map.status(), ON_MAP);
    EXPECT_EQ(on_map.strength_tenths(), 100);
    EXPECT_EQ(well_supplied.status(), ON_MAP);
    EXPECT_EQ(well_supplied.supply(), 20);
    // A pause after each hit and one before the orders phase between them.
    EXPECT_EQ(sleeps, (std::vector<int>{1000, 1000, 1000}));
    const std::string log = log_text(game_log);
    for (const char* line :
         {"U2 is damaged. ", "U3 takes losses. ", "U2 is sunk. ", "U2 is sunk in the North Atlantic.",
          "U3 is dissolved. ", "Setting U2 location to: ELIMINATED."})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

// A ship hits when its die, 1..6, is at most its whole strength: a 6 misses
// for a ship of 5 points, a 5 hits; a 1 hits for a ship of 1 point, a 2 misses.
TEST_F(NavalTest, AShotHitsWhenItsDieIsAtMostTheShipsStrength) {
    struct shot_case {
        int strength, die;
        bool hits;
    };
    // clang-format off
    for (const shot_case& c : {shot_case{5, 6, false}, shot_case{5, 5, true}, shot_case{1, 1, true},
                               shot_case{1, 2, false}}) {
        SCOPED_TRACE(gamefile::format("strength %i, die %i", c.strength, c.die));
        units.clear();
        add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET, c.strength * 10);
        add_ship(2, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET, 60);
        // The time of day, then the first shot's die.
        ASSERT_TRUE(test_files::seed_where(
            [&c] { return general_data::random(2) == NAVAL_MORNING && general_data::random(5) + 1 == c.die; },
            "the die"));
        naval_battle b;
        set_up(b, NORTH_SEA, FIRST_FLEET, FIRST_FLEET);
        b.fight_round();
        const std::string shot = c.hits ? gamefile::format("U1 scores a hit(%i) on the U2", c.die)
                                        : gamefile::format("U1 misses(%i) the U2", c.die);
        EXPECT_TRUE(has_line(b.results(), shot)) << shot;
    }
    // clang-format on
}

// A ship damaged before the battle is sunk by its first hit; an undamaged
// one is damaged by the first and sunk by the second of the same round. A
// sunk ship still fires in its side's turn and can be hit again.
TEST_F(NavalTest, AShipSunkInTheAttackersFireStillFiresAndCanBeHitAgain) {
    struct sinking_case {
        int damage_before;
        strings lines;
    };
    const sinking_case cases[] = {
        {3, {"U2 scores a hit(", "U3 is sunk.", "U1 scores a hit(", "U3 already sunk.", "U3 scores a hit("}},
        {0, {"U2 scores a hit(", "U3 is damaged.", "U1 scores a hit(", "U3 is sunk.", "U3 scores a hit("}},
    };
    for (const sinking_case& c : cases) {
        SCOPED_TRACE(c.damage_before);
        units.clear();
        add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET, 60);
        add_ship(2, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET, 60);
        // Seven points: still six after a hit, so that its own shot always hits.
        unit& british = add_ship(3, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET, 70);
        british.set_damage(c.damage_before);
        ASSERT_TRUE(seed_time(NAVAL_AFTERNOON));
        naval_battle b;
        set_up(b, NORTH_SEA, FIRST_FLEET, FIRST_FLEET);
        b.fight_round();
        EXPECT_TRUE(in_order(b.results(), c.lines));
        EXPECT_EQ(count_lines(b.results(), "U3 is damaged."), c.damage_before == 0 ? 1 : 0);
        EXPECT_EQ(british.status(), GONE);
        int damaged = 0;
        for (const unit& u : units)
            if (u.nation() == GERMANY) {
                damaged += u.damage() > 0 ? 1 : 0;
                EXPECT_LT(u.damage(), SHIP_SUNK_DAMAGE);
            }
        EXPECT_EQ(damaged, 1);
        EXPECT_TRUE(has_line(b.results(), "All defenders lost or fled!"));
    }
}

TEST_F(NavalTest, InAnAirToSeaBattleOnlyCarriersAndPlanesFire) {
    add_ship(1, CARRIER, GERMANY, NORTH_SEA, FIRST_FLEET, 60);
    add_ship(2, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET, 60);
    add_ship(3, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET, 60);
    ASSERT_TRUE(test_files::seed_where(
        [] { return general_data::random(2) == NAVAL_AFTERNOON && general_data::chance(80); }, "an Air to Sea battle"));
    naval_battle b;
    set_up(b, NORTH_SEA, FIRST_FLEET, FIRST_FLEET);
    ASSERT_EQ(b.battle_type(), AIR_TO_SEA);
    b.fight_round();
    const strings& r = b.results();
    EXPECT_TRUE(has_line(r, "U2 can *not* attack."));
    EXPECT_TRUE(has_line(r, "U3 can *not* attack."));
    EXPECT_TRUE(in_order(r, {"U1 scores a hit(", "U3 is damaged."}));
}

// With air on its side the attacker fights Air to Sea on 80 in 100, with
// more than one air group or carrier on 90: a d100 of 80 (81 is more than
// 80) makes the difference.
TEST_F(NavalTest, MoreAirMakesAnAirToSeaBattleLikelier) {
    for (int carriers : {1, 2}) {
        SCOPED_TRACE(carriers);
        units.clear();
        for (int i = 0; i < carriers; ++i) add_ship(1 + i, CARRIER, GERMANY, NORTH_SEA, FIRST_FLEET, 60);
        add_ship(5, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET, 60);
        ASSERT_TRUE(test_files::seed_where(
            [] { return general_data::random(2) == NAVAL_AFTERNOON && general_data::roll_d100() == 80; },
            "a d100 of 80"));
        naval_battle b;
        set_up(b, NORTH_SEA, FIRST_FLEET, FIRST_FLEET);
        EXPECT_EQ(b.battle_type(), carriers == 2 ? AIR_TO_SEA : SEA_TO_SEA);
    }
}

// Only ship groups are targets: an air group in the battle, listed before
// the ship group it meets, is never hit.
TEST_F(NavalTest, AnAirGroupInTheBattleIsNoTargetOfTheShips) {
    add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET, 60);  // always hits
    add_ship(2, ESCORT, BRITAIN, NORTH_SEA, SECOND_FLEET, 60);
    add_coastal_plane(3, BRITAIN, 12);  // Scapa Flow, on the North Sea
    ASSERT_TRUE(seed_time(NAVAL_AFTERNOON));
    naval_battle b;
    set_up(b, NORTH_SEA, ANY_ROLE, ANY_ROLE);
    ASSERT_EQ(rows_of(b.defender_panel()), (std::vector<row_view>{{NORTH_SEA, FIRST_FLEET, true, NAVAL_ATTACK},
                                                                  {NORTH_SEA, SECOND_FLEET, false, NAVAL_BATTLE}}));
    b.fight_round();
    EXPECT_TRUE(in_order(b.results(), {"U1 scores a hit(", "U2 is damaged."}));
    EXPECT_FALSE(has_line(b.results(), "U3 is damaged."));
}

// An air group that lands is out of the battle: with the ships of its side
// sunk in the round, the battle ends at once, without an orders phase.
TEST_F(NavalTest, AnAirGroupThatLandsDoesNotKeepItsSideInTheBattle) {
    add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET, 60).set_damage(3);  // sinks at the first hit
    add_coastal_plane(2, GERMANY, 12);
    add_ship(3, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET, 70);  // hits, even when hit first
    ASSERT_TRUE(
        test_files::seed_where([] { return general_data::random(2) == NAVAL_MORNING && !general_data::chance(80); },
                               "a Sea to Sea battle in the morning"));
    naval_battle b;
    set_up(b, NORTH_SEA, FIRST_FLEET, FIRST_FLEET);
    ASSERT_EQ(b.battle_type(), SEA_TO_SEA);
    naval_join_panel& p = b.attacker_panel();
    ASSERT_EQ(rows_of(p), (std::vector<row_view>{{NORTH_SEA, FIRST_FLEET, false, NAVAL_BATTLE},
                                                 {NORTH_SEA, FIRST_FLEET, true, NAVAL_ATTACK}}));
    p.next_order(1);
    ASSERT_EQ(p.row(1).order, NAVAL_LAND);
    b.fight_round();
    ASSERT_TRUE(has_line(b.results(), "U1 is sunk."));
    EXPECT_TRUE(has_line(b.results(), "All attackers lost or fled!"));
    EXPECT_TRUE(b.is_over());
    EXPECT_TRUE(orders_shown.empty());
}

// A raider group ordered in from a neighbouring zone fights whole: the
// window draws its raiders though none carries the battle mark.
TEST_F(NavalTest, ARaiderGroupOrderedInFromANeighbouringZoneIsDrawnWhole) {
    unit& fleet = add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    unit& raider = add_ship(2, ESCORT, GERMANY, NORTH_ATLANTIC, RAIDER);
    add_ship(3, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET);
    naval_battle b;
    set_up(b, NORTH_SEA, FIRST_FLEET, FIRST_FLEET);
    naval_join_panel& p = b.attacker_panel();
    ASSERT_EQ(rows_of(p), (std::vector<row_view>{{NORTH_SEA, FIRST_FLEET, false, NAVAL_BATTLE},
                                                 {NORTH_ATLANTIC, RAIDER, false, NAVAL_NO_ORDER}}));
    EXPECT_EQ(b.drawn_units(AXIS), std::vector<unit*>{&fleet});
    p.next_order(1);
    ASSERT_EQ(p.row(1).order, NAVAL_BATTLE);
    EXPECT_EQ(b.drawn_units(AXIS), (std::vector<unit*>{&fleet, &raider}));
}

// --- orders ---------------------------------------------------------------------------------

TEST_F(NavalTest, APlayerStepsTheOrdersOfShipGroupsAndAirGroups) {
    add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    add_ship(2, ESCORT, GERMANY, NORTH_SEA, SECOND_FLEET);
    add_coastal_plane(3, GERMANY, 12);
    add_ship(4, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET);
    naval_battle b;
    set_up(b, NORTH_SEA, SECOND_FLEET, FIRST_FLEET);
    naval_join_panel& p = b.attacker_panel();
    // Rows: the 1st fleet, the Air Group, the 2nd fleet (the battle group).
    ASSERT_EQ(p.rows_used(), 3);
    struct step {
        int row;
        std::vector<int> orders;  // after each click
    };
    const step steps[] = {{2, {NAVAL_FLEE, NAVAL_BATTLE, NAVAL_FLEE}},
                          {0, {NAVAL_BATTLE, NAVAL_FLEE, NAVAL_BATTLE}},
                          {1, {NAVAL_ATTACK, NAVAL_LAND, NAVAL_ATTACK}}};
    for (const step& s : steps)
        for (int order : s.orders) {
            p.next_order(s.row);
            EXPECT_EQ(p.row(s.row).order, order) << s.row;
            EXPECT_EQ(p.row(s.row).button_caption, naval_order_name(order));
        }
    // An Air Group attacks every second round; while it refuels its button
    // is disabled.
    p.start_orders_phase();
    EXPECT_EQ(p.row(1).order, NAVAL_REFUEL);
    EXPECT_FALSE(p.row(1).button_enabled);
    p.next_order(1);
    EXPECT_EQ(p.row(1).order, NAVAL_REFUEL);
    p.start_orders_phase();
    EXPECT_EQ(p.row(1).order, NAVAL_ATTACK);
    EXPECT_TRUE(p.row(1).button_enabled);
    // JOIN fights and becomes BATTLE; a fled group's button stays disabled.
    p.set_order(NAVAL_JOIN, 0);
    p.start_orders_phase();
    EXPECT_EQ(p.row(0).order, NAVAL_BATTLE);
    EXPECT_FALSE(p.row(2).button_enabled);
}

TEST_F(NavalTest, AGroupThatLostItsShipsShowsSunkOnItsDisabledButton) {
    unit& first = add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    add_ship(2, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET);
    naval_battle b;
    set_up(b, NORTH_SEA, FIRST_FLEET, FIRST_FLEET);
    naval_join_panel& p = b.attacker_panel();
    first.set_damage(SHIP_SUNK_DAMAGE);
    p.refresh_rows();
    EXPECT_EQ(p.row(0).ships, 0);
    p.start_orders_phase();
    EXPECT_EQ(p.row(0).button_caption, "Sunk!");
    EXPECT_FALSE(p.row(0).button_enabled);
    // So does one that the computer sent fleeing with the rest of its groups.
    p.set_order(NAVAL_FLEE, 0);
    p.start_orders_phase();
    EXPECT_EQ(p.row(0).button_caption, "Sunk!");
    EXPECT_FALSE(p.row(0).button_enabled);
}

// A group brings twelve ships into a battle at the most.
TEST_F(NavalTest, AGroupOfThirteenShipsFightsWithTwelve) {
    for (int id = 1; id <= 13; ++id) add_ship(id, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    add_ship(20, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET);
    naval_battle b;
    set_up(b, NORTH_SEA, FIRST_FLEET, FIRST_FLEET);
    const naval_join_panel& p = b.attacker_panel();
    ASSERT_EQ(rows_of(p), (std::vector<row_view>{{NORTH_SEA, FIRST_FLEET, false, NAVAL_BATTLE}}));
    const std::vector<unit*> group = p.units_of(0);
    ASSERT_EQ(group.size(), 12u);
    EXPECT_EQ(p.row(0).ships, 12);
    EXPECT_EQ(b.attacker_count(), 12);
}

TEST_F(NavalTest, ClosingAPanelMarksTheRaidersOfItsRaiderGroupsInBattle) {
    for (int id : {1, 2}) add_ship(id, SUB, GERMANY, NORTH_SEA, RAIDER);
    add_ship(3, SUB, GERMANY, NORTH_ATLANTIC, RAIDER);
    add_ship(4, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET);
    mark_random_raider(AXIS, NORTH_SEA);
    naval_battle b;
    set_up(b, NORTH_SEA, RAIDER, FIRST_FLEET);
    naval_join_panel& p = b.attacker_panel();
    // The battle group of raiders lists only the raider the search drew.
    ASSERT_EQ(p.rows_used(), 2);
    EXPECT_EQ(p.units_of(0).size(), 1u);
    EXPECT_EQ(p.row(0).ships, 1);
    p.next_order(1);  // the Atlantic's raiders join
    ASSERT_EQ(p.row(1).order, NAVAL_BATTLE);
    p.close_panel();
    for (int id : {1, 2, 3}) EXPECT_TRUE(has_battle_mark(*units.find_by_id(id))) << id;
    p.refresh_rows();
    EXPECT_EQ(p.row(0).ships, 2);
    // Fleeing raiders lose the mark.
    p.set_order(NAVAL_FLEE, 1);
    p.close_panel();
    EXPECT_FALSE(has_battle_mark(*units.find_by_id(3)));
    EXPECT_TRUE(has_battle_mark(*units.find_by_id(1)));
}

TEST_F(NavalTest, TheComputerFleesWhenItIsBeatenOrOnlyGuardsTransports) {
    options.set_allied_computer(true);
    struct row {
        const char* what;
        std::vector<int> british;  // types of the British battle group
        int german_ships;
        bool damaged, flees;
    };
    const row rows[] = {
        {"one damaged ship left", {ESCORT}, 1, true, true},
        {"one intact ship against one", {ESCORT}, 1, false, false},
        {"outnumbered two to one", {ESCORT, ESCORT}, 4, false, true},
        {"outnumbered three to two", {ESCORT, ESCORT}, 3, false, false},
        {"only transports", {TRANSPORT}, 1, false, true},
    };
    for (const row& r : rows) {
        int id = 1;
        for (int i = 0; i < r.german_ships; ++i) add_ship(id++, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
        for (int type : r.british) add_ship(id++, type, BRITAIN, NORTH_SEA, FIRST_FLEET).set_damage(r.damaged ? 2 : 0);
        naval_battle b;
        set_up(b, NORTH_SEA, FIRST_FLEET, FIRST_FLEET);
        b.computer_flee_decision(AXIS);  // a human side decides for itself
        EXPECT_FALSE(b.computer_fleeing());
        b.computer_flee_decision(ALLIED);
        EXPECT_EQ(b.computer_fleeing(), r.flees) << r.what;
        EXPECT_EQ(b.defender_panel().row(0).order, r.flees ? NAVAL_FLEE : NAVAL_BATTLE) << r.what;
        units.clear();
    }
}

TEST_F(NavalTest, TheComputerFleesAnAirToSeaBattleWithoutAir) {
    options.set_allied_computer(true);
    add_ship(1, CARRIER, GERMANY, NORTH_SEA, FIRST_FLEET);
    add_ship(2, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET);
    add_ship(3, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET);
    ASSERT_TRUE(test_files::seed_where([] { return general_data::random(2) >= 0 && general_data::chance(80); },
                                       "an Air to Sea battle"));
    naval_battle b;
    set_up(b, NORTH_SEA, FIRST_FLEET, FIRST_FLEET);
    ASSERT_EQ(b.battle_type(), AIR_TO_SEA);
    b.computer_flee_decision(ALLIED);
    EXPECT_TRUE(b.computer_fleeing());
}

TEST_F(NavalTest, AFleeSucceedsOnHalfTheRollsAndNeedsNoRollWhenBothSidesFlee) {
    add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    add_ship(2, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET);
    for (int die : {50, 51}) {
        naval_battle b;
        set_up(b, NORTH_SEA, FIRST_FLEET, FIRST_FLEET);
        naval_join_panel& p = b.defender_panel();
        p.set_order(NAVAL_FLEE, 0);
        ASSERT_TRUE(test_files::seed_for(general_data::roll_d100, die));
        b.resolve_flee_orders(p, true, ALLIED);
        if (die == 50) {
            ASSERT_FALSE(b.results().empty());
            EXPECT_EQ(b.results().back(), "Flee success for ALLIED in North Sea.");
            EXPECT_EQ(p.row(0).order, NAVAL_FLEE);
            EXPECT_FALSE(p.row(0).button_enabled);
            // A group that got away is not rolled for again.
            const auto dice = dice::generator_state();
            const std::size_t shown = b.results().size();
            b.resolve_flee_orders(p, true, ALLIED);
            EXPECT_EQ(dice::generator_state(), dice);
            EXPECT_EQ(b.results().size(), shown);
        } else {
            ASSERT_FALSE(b.results().empty());
            EXPECT_EQ(b.results().back(), "Flee failed for ALLIED in North Sea.");
            EXPECT_EQ(p.row(0).order, NAVAL_BATTLE);
        }
    }
    EXPECT_NE(log_text(game_log).find("Flee chance:50  Die:51 "), std::string::npos);

    // The computer's Allies flee; the human Axis orders a flee too.
    options.set_allied_computer(true);
    units.find_by_id(2)->set_damage(3);
    naval_battle b;
    set_up(b, NORTH_SEA, FIRST_FLEET, FIRST_FLEET);
    b.computer_flee_decision(ALLIED);
    ASSERT_TRUE(b.computer_fleeing());
    b.attacker_panel().set_order(NAVAL_FLEE, 0);
    const auto dice = dice::generator_state();
    b.resolve_flee_orders(b.attacker_panel(), false, AXIS);
    EXPECT_EQ(dice::generator_state(), dice);
    EXPECT_TRUE(in_order(b.results(), {"AI fleeing is TRUE", "Both Sides Flee for North Sea."}));
    EXPECT_EQ(b.attacker_panel().row(0).order, NAVAL_FLEE);
    // The computer's own flee is rolled for as any other.
    ASSERT_TRUE(test_files::seed_for(general_data::roll_d100, 51));
    b.resolve_flee_orders(b.defender_panel(), true, ALLIED);
    ASSERT_FALSE(b.results().empty());
    EXPECT_EQ(b.results().back(), "Flee failed for ALLIED in North Sea.");
    EXPECT_EQ(b.defender_panel().row(0).order, NAVAL_BATTLE);
    options.set_allied_computer(false);
}

// --- the end of a battle -----------------------------------------------------------------

TEST_F(NavalTest, ASideLeftWithGroupsOutOfTheBattleEndsItUnlessItOrdersThemIn) {
    for (bool order_in : {false, true}) {
        add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET, 60);
        add_ship(2, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET, 60).set_damage(3);
        add_ship(3, ESCORT, BRITAIN, NORTH_ATLANTIC, SECOND_FLEET, 60);
        on_orders = [order_in](naval_battle& b, int side) {
            if (order_in && side == ALLIED) b.defender_panel().next_order(1);
        };
        ASSERT_TRUE(seed_time(NAVAL_MORNING));
        naval_battle b;
        set_up(b, NORTH_SEA, FIRST_FLEET, FIRST_FLEET);
        ASSERT_EQ(rows_of(b.defender_panel()).front(), (row_view{NORTH_SEA, FIRST_FLEET, false, NAVAL_BATTLE}));
        b.fight_round();
        // The battle group sank; the 2nd fleet outside the battle kept the
        // Allies in it until the orders phase.
        EXPECT_EQ(units.find_by_id(2)->status(), GONE);
        EXPECT_EQ(b.time_of_day(), NAVAL_NOON);
        EXPECT_EQ(orders_shown.size(), 2u);
        EXPECT_EQ(b.is_over(), !order_in) << order_in;
        EXPECT_EQ(count_lines(b.results(), "All defenders lost or fled!"), order_in ? 0 : 1);
        EXPECT_EQ(b.battle_button_enabled(), order_in);
        EXPECT_EQ(b.end_button_enabled(), !order_in);
        units.clear();
        orders_shown.clear();
    }
}

// The raider the search drew is sunk in the first round; the player's panel
// is closed with the raider group still in battle, which brings in the other
// raider of the zone: the battle goes on with it, and the window draws the
// ships that count.
TEST_F(NavalTest, ARaiderBroughtInWhenThePanelClosesCountsForTheAttacker) {
    unit& drawn_raider = add_ship(1, ESCORT, GERMANY, NORTH_SEA, RAIDER);
    unit& other_raider = add_ship(2, ESCORT, GERMANY, NORTH_SEA, RAIDER);
    add_ship(3, ESCORT, GERMANY, NORTH_ATLANTIC, FIRST_FLEET);  // keeps the Axis in the battle
    add_ship(4, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET, 70);   // hits, even when hit first
    drawn_raider.set_damage(1);                                 // sinks at the first hit
    set_battle_mark(drawn_raider, true);
    ASSERT_TRUE(seed_time(NAVAL_MORNING));
    naval_battle b;
    set_up(b, NORTH_SEA, RAIDER, FIRST_FLEET);
    ASSERT_EQ(b.attacker_count(), 1);
    b.fight_round();
    ASSERT_TRUE(has_line(b.results(), "U1 is sunk."));
    EXPECT_EQ(orders_shown, (std::vector<int>{AXIS, ALLIED}));
    EXPECT_TRUE(has_battle_mark(other_raider));
    const naval_join_panel& p = b.attacker_panel();
    ASSERT_EQ(p.row(0).role, RAIDER);
    EXPECT_EQ(p.row(0).ships, 1);
    EXPECT_EQ(b.drawn_units(AXIS), (std::vector<unit*>{&other_raider}));
    EXPECT_EQ(b.attacker_count(), 1);
    EXPECT_FALSE(has_line(b.results(), "All attackers lost or fled!"));
    EXPECT_FALSE(b.is_over());
    EXPECT_TRUE(b.battle_button_enabled());
}

TEST_F(NavalTest, AfterAFirstOrdersPhaseEveryRaiderOfAGroupInBattleFires) {
    // An interception: the raider carries no mark, counts, but does not fight.
    add_ship(1, SUB, GERMANY, NORTH_SEA, RAIDER, 60);
    add_ship(2, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET, 60);
    ASSERT_TRUE(seed_time(NAVAL_MORNING));
    naval_battle b;
    set_up(b, NORTH_SEA, ANY_ROLE, ANY_ROLE, ALLIED);
    b.fight_round();
    EXPECT_TRUE(has_line(b.results(), "Hit! No targets left."));
    // The Axis panel was closed with its raiders in BATTLE: they now fight.
    EXPECT_TRUE(has_battle_mark(*units.find_by_id(1)));
    const std::size_t first_round = b.results().size();
    b.fight_round();
    const strings second(b.results().begin() + long(first_round), b.results().end());
    EXPECT_TRUE(in_order(second, {"U2 scores a hit(", "U1 is damaged."}));
    int raider_shots = 0;
    for (const std::string& line : second)
        raider_shots += line.rfind("U1 scores a hit(", 0) == 0 || line.rfind("U1 misses(", 0) == 0 ? 1 : 0;
    EXPECT_EQ(raider_shots, 1);
}

// --- the rounds as the window asks for them ----------------------------------------------

// The computer decides its flee in each orders phase, as the attacker and as
// the defender: a side of transports alone flees after the first round.
TEST_F(NavalTest, TheComputerDecidesToFleeInTheOrdersPhaseOnEitherSide) {
    for (int computer : {AXIS, ALLIED}) {
        SCOPED_TRACE(computer);
        units.clear();
        options.set_axis_computer(computer == AXIS);
        options.set_allied_computer(computer == ALLIED);
        // Ships of no strength: nobody is hit, the battle lasts all day.
        add_ship(1, computer == AXIS ? TRANSPORT : ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET, 0);
        add_ship(2, computer == ALLIED ? TRANSPORT : ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET, 0);
        ASSERT_TRUE(seed_time(NAVAL_MORNING));
        naval_battle b;
        set_up(b, NORTH_SEA, FIRST_FLEET, FIRST_FLEET);
        EXPECT_FALSE(b.computer_fleeing());
        b.fight_round();
        EXPECT_TRUE(b.computer_fleeing());
        // Its flee was rolled for; the human side's group fights on.
        const std::string side = computer == AXIS ? "AXIS" : "ALLIED";
        EXPECT_TRUE(has_line(b.results(), "Flee success for " + side + " in North Sea.") ||
                    has_line(b.results(), "Flee failed for " + side + " in North Sea."));
        const naval_join_panel& staying = computer == AXIS ? b.defender_panel() : b.attacker_panel();
        EXPECT_EQ(staying.row(0).order, NAVAL_BATTLE);
    }
    options.set_axis_computer(false);
    options.set_allied_computer(false);
}

// A click on the battle button while a round is being fought (the window
// hands clicks on while it redraws) fights no second round inside the first.
TEST_F(NavalTest, ARoundAskedForWhileOneIsFoughtIsNotFought) {
    add_ship(1, TRANSPORT, GERMANY, NORTH_SEA, TRANSPORTER, 0);
    add_ship(2, TRANSPORT, BRITAIN, NORTH_SEA, TRANSPORTER, 0);
    ASSERT_TRUE(seed_time(NAVAL_MORNING));
    naval_battle b;
    set_up(b, NORTH_SEA, TRANSPORTER, TRANSPORTER);
    int clicks = 0;
    links_of_naval_battle().battle_changed = [&clicks](naval_battle& battle) {
        if (clicks++ == 0) battle.fight_round();
    };
    b.fight_round();
    EXPECT_GT(clicks, 1);
    EXPECT_EQ(b.time_of_day(), NAVAL_NOON);
    EXPECT_EQ(count_lines(b.results(), "U1 has Zero strength."), 1);
    EXPECT_TRUE(b.battle_button_enabled());
}

// A group out of the battle that has no ship afloat is shut, but it lost
// nothing in the battle: its button keeps its caption.
TEST_F(NavalTest, AnEmptyGroupOutOfTheBattleIsShutButNotCalledSunk) {
    add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    unit& outside = add_ship(2, ESCORT, GERMANY, NORTH_ATLANTIC, SECOND_FLEET);
    add_ship(3, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET);
    naval_battle b;
    set_up(b, NORTH_SEA, FIRST_FLEET, FIRST_FLEET);
    naval_join_panel& p = b.attacker_panel();
    ASSERT_EQ(p.rows_used(), 2);
    ASSERT_EQ(p.row(1).order, NAVAL_NO_ORDER);
    outside.set_damage(SHIP_SUNK_DAMAGE);
    p.refresh_rows();
    p.start_orders_phase();
    EXPECT_FALSE(p.row(1).button_enabled);
    EXPECT_EQ(p.row(1).button_caption, "NO_ORDER");
}

}  // namespace
