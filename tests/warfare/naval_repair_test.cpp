// Damaged ships in the naval phase: repairs in port, damage at sea far from a
// friendly harbour with every ship it spares, and damaged ships sent to port.
#include <gtest/gtest.h>

#include "tests/warfare/naval_fixture.h"
#include "warfare/naval_repair.h"

namespace {

using naval_test::NavalTest;

TEST_F(NavalTest, DamagedShipsInPortAreRepairedOnAThirdOfTheRolls) {
    struct row {
        int location, die;
        bool repaired;
    };
    const row rows[] = {{PORT_KIEL, 33, true}, {PORT_KIEL, 34, false}, {SARATOV, 1, true}, {NORTH_SEA, 1, false}};
    for (const row& r : rows) {
        unit& ship = add_ship(1, ESCORT, GERMANY, r.location, FIRST_FLEET);
        ship.set_damage(4);
        ship.set_strength_tenths(38);
        messages().clear_lines();
        ASSERT_TRUE(test_files::seed_for(general_data::roll_d100, r.die));
        repair_ships(AXIS);
        EXPECT_EQ(messages().caption(), "Ship Repair.");
        EXPECT_EQ(ship.damage(), r.repaired ? 0 : 4) << r.location << " " << r.die;
        EXPECT_EQ(ship.strength_tenths(), r.repaired ? 50 : 38);
        EXPECT_EQ(model_test::popup_lines(), r.repaired ? std::vector<std::string>{"U1 is repaired."}
                                                        : std::vector<std::string>{});
        units.clear();
    }
    // Only the side's ships: a British ship in port is not the Axis side's.
    unit& british = add_ship(2, ESCORT, BRITAIN, PORT_KIEL, FIRST_FLEET);
    british.set_damage(4);
    ASSERT_TRUE(test_files::seed_for(general_data::roll_d100, 1));
    repair_ships(AXIS);
    EXPECT_EQ(british.damage(), 4);
}

TEST_F(NavalTest, ShipsFarFromAFriendlyHarbourAreDamagedOnAQuarterOfTheRolls) {
    nation_of(ITALY, AXIS);
    // The North Atlantic's ports (Liverpool, Brest, Bordeaux) all held by Britain.
    for (int port : {11, 14, 15}) hold_port(port, BRITAIN);
    struct row {
        const char* what;
        int type, nation, location, damage;
        bool damaged;
    };
    const row rows[] = {
        {"an Italian escort", ESCORT, ITALY, NORTH_ATLANTIC, 0, true},
        {"a German escort in the North Atlantic", ESCORT, GERMANY, NORTH_ATLANTIC, 0, false},
        {"a submarine", SUB, ITALY, NORTH_ATLANTIC, 0, false},
        {"a ship in port", ESCORT, ITALY, PORT_KIEL, 0, false},
        {"a ship already damaged", ESCORT, ITALY, NORTH_ATLANTIC, 3, false},
        {"a ship where its side holds a port", ESCORT, ITALY, NORTH_SEA, 0, false},
        {"a German escort in the Baltic without a port", ESCORT, GERMANY, BALTIC_SEA, 0, true},
        {"an Italian escort in the South Atlantic", ESCORT, ITALY, SOUTH_ATLANTIC, 0, true},
        {"a German escort in the South Atlantic", ESCORT, GERMANY, SOUTH_ATLANTIC, 0, false},
    };
    hold_port(PORT_KIEL, BRITAIN);
    hold_port(PORT_GIBRALTAR, BRITAIN);  // the South Atlantic's port
    for (int port : {7, 8, 9}) hold_port(port, RUSSIA);
    const auto check = [](const row& r) {
        SCOPED_TRACE(r.what);
        unit& ship = add_ship(1, r.type, r.nation, r.location, FIRST_FLEET);
        ship.set_damage(r.damage);
        messages().clear_lines();
        ASSERT_TRUE(test_files::seed_for(general_data::roll_d100, 25));
        damage_ships_without_harbor(AXIS);
        EXPECT_EQ(messages().caption(), "No Friendly Harbor Damage.");
        EXPECT_EQ(ship.damage(), r.damaged ? 5 : r.damage);
        if (r.damaged) {
            EXPECT_EQ(model_test::popup_lines(),
                      std::vector<std::string>{"U1 damaged in " + sea_zone_name(r.location) + ". (no harbor.)"});
        }
        units.clear();
    };
    for (const row& r : rows) check(r);
    // One port of its side in the zone is enough.
    hold_port(13, BRITAIN);
    ASSERT_EQ(count_held_ports_in_zone(NORTH_SEA, AXIS), 1);
    check(row{"a ship where its side holds one port", ESCORT, ITALY, NORTH_SEA, 0, false});
    // With the North Sea's ports lost as well, the German ships keep that sea
    // and the Italian ones do not; beyond the Atlantic no German ship does.
    for (int port : {12, 13, 17, 18, 25, 26, 27}) hold_port(port, BRITAIN);
    for (const row& r : {row{"a German escort in the North Sea", ESCORT, GERMANY, NORTH_SEA, 0, false},
                         row{"an Italian escort in the North Sea", ESCORT, ITALY, NORTH_SEA, 0, true},
                         row{"a German escort in the West Mediterranean", ESCORT, GERMANY, W_MEDITERRANEAN, 0, true}})
        check(r);
    unit& lucky = add_ship(1, ESCORT, ITALY, NORTH_ATLANTIC, FIRST_FLEET);
    ASSERT_TRUE(test_files::seed_for(general_data::roll_d100, 26));
    damage_ships_without_harbor(AXIS);
    EXPECT_EQ(lucky.damage(), 0);
}

TEST_F(NavalTest, DamagedShipsGoToAHeldPortOfTheirZoneElseToOneTheyCanReach) {
    hold_port(PORT_KIEL, GERMANY);
    unit& baltic = add_ship(1, ESCORT, GERMANY, BALTIC_SEA, FIRST_FLEET);
    unit& atlantic = add_ship(2, ESCORT, GERMANY, NORTH_ATLANTIC, FIRST_FLEET);
    unit& intact = add_ship(3, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    unit& british = add_ship(4, ESCORT, BRITAIN, NORTH_ATLANTIC, FIRST_FLEET);
    for (unit* u : {&baltic, &atlantic, &british}) u->set_damage(2);
    // Every port but Kiel in British hands: the Atlantic ship has no port of
    // its own side in its zone and reaches Kiel.
    for (int port = FIRST_PORT; port <= LAST_PORT; ++port)
        if (port != PORT_KIEL) hold_port(port, BRITAIN);
    move_damaged_ships(GERMANY);
    EXPECT_EQ(messages().caption(), "Moving Damaged Ships.");
    EXPECT_EQ(baltic.sea_zone(), PORT_KIEL);
    EXPECT_EQ(atlantic.sea_zone(), PORT_KIEL);
    EXPECT_EQ(intact.sea_zone(), NORTH_SEA);
    EXPECT_EQ(british.sea_zone(), NORTH_ATLANTIC);
    EXPECT_EQ(baltic.aps(), 4);
    EXPECT_EQ(model_test::popup_lines(),
              (std::vector<std::string>{"U2 moved to Kiel Port for repairs.", "U1 moved to Kiel Port for repairs."}));
    // Without a port to reach, a damaged ship stays.
    hold_port(PORT_KIEL, BRITAIN);
    unit& stranded = add_ship(5, ESCORT, GERMANY, NORTH_ATLANTIC, FIRST_FLEET);
    stranded.set_damage(2);
    move_damaged_ships(GERMANY);
    EXPECT_EQ(stranded.sea_zone(), NORTH_ATLANTIC);
    // The Black Sea's ships go to its ports as well.
    hold_port(21, GERMANY);
    unit& black_sea = add_ship(6, ESCORT, GERMANY, BLACK_SEA, FIRST_FLEET);
    black_sea.set_damage(2);
    move_damaged_ships(GERMANY);
    EXPECT_EQ(black_sea.sea_zone(), 21);
}

// A port of the ship's side in its own zone comes first, even one an ally
// holds; a port of its own nation elsewhere only when the zone has none.
TEST_F(NavalTest, ADamagedShipGoesToItsSidesPortInItsZoneBeforeItsNationsPortElsewhere) {
    nation_of(USA, ALLIED);
    game_data.set_side(ALLIED);
    hold_port(11, BRITAIN);              // Liverpool, on the Atlantic
    hold_port(PORT_GIBRALTAR, BRITAIN);  // the Mediterranean open to the Atlantic
    hold_port(23, USA);                  // Alexandria, on the E. Mediterranean
    unit& ship = add_ship(1, ESCORT, BRITAIN, E_MEDITERRANEAN, FIRST_FLEET);
    ship.set_damage(2);
    move_damaged_ships(BRITAIN);
    EXPECT_EQ(ship.sea_zone(), 23);
    // With Alexandria lost, Liverpool.
    hold_port(23, GERMANY);
    ship.set_sea_zone(E_MEDITERRANEAN);
    move_damaged_ships(BRITAIN);
    EXPECT_EQ(ship.sea_zone(), 11);
}

}  // namespace
