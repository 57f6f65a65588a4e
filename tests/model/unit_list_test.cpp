// The unit list: finders, counts, the unit tests of combat, status changes
// and what the map's searches see of the units.
#include "unit_fixture.h"

using unit_test::UnitTest;

// ---------------------------------------------------------------------------
// Finders

TEST_F(UnitTest, FindAtHexTakesTheUnitNearerTheHead) {
    unit& older = add_unit(1, CORPS, GERMANY, ON_MAP, 12, 12);
    EXPECT_EQ(units.find_at_hex(12, 12), &older);
    // New units go to the head of the list, so a search from there meets the army before the corps
    // on the same hex.
    unit& newer = add_unit(2, ARMY, GERMANY, ON_MAP, 12, 12);
    EXPECT_EQ(units.find_at_hex(12, 12), &newer);
    // The unit has the coordinates of the hex but is not on the map; status decides, not position
    // alone.
    add_unit(3, CORPS, GERMANY, IN_RESERVE, 13, 12);
    EXPECT_EQ(units.find_at_hex(13, 12), nullptr);
    unit& plane = add_unit(4, PLANE, GERMANY, ON_MAP, 14, 12);
    EXPECT_EQ(units.find_at_hex(14, 12), &plane);
    EXPECT_EQ(units.find_at_hex(15, 12), nullptr);
}

TEST_F(UnitTest, FindAtHexNeverSeesShips) {
    // A ship in the North Sea (1) as a raider (3) holds x = 1, y = 3: no hex.
    unit& ship = add_unit(1, ESCORT, BRITAIN);
    ship.set_sea_zone(NORTH_SEA);
    ship.set_fleet_role(RAIDER);
    EXPECT_EQ(units.find_at_hex(1, 3), nullptr);
    EXPECT_FALSE(units.has_unit_at(1, 3));
    unit& corps = add_unit(2, CORPS, BRITAIN, ON_MAP, 5, 4);
    // Zone 5 and role 4 would read as the hex (5,4). The submarine was added after the corps and
    // stands nearer the head, so a search that let ships through would return it.
    unit& sub = add_unit(3, SUB, GERMANY);
    sub.set_sea_zone(5);
    sub.set_fleet_role(4);
    EXPECT_EQ(units.find_at_hex(5, 4), &corps);
}

TEST_F(UnitTest, FindByIdAndTheBuildFinders) {
    unit& a = add_unit(1, CORPS, GERMANY, BUILDABLE);
    a.set_cost(5);
    unit& b = add_unit(2, CORPS, GERMANY, DISSOLVED);
    b.set_cost(5);
    unit& dear = add_unit(3, CORPS, GERMANY, BUILDABLE);
    dear.set_cost(1001);
    // This unit and the next cost only 1, so they would win at once if nation or status were
    // ignored.
    unit& other_nation = add_unit(4, CORPS, BRITAIN, BUILDABLE);
    other_nation.set_cost(1);
    unit& on_map = add_unit(5, CORPS, GERMANY, ON_MAP);
    on_map.set_cost(1);
    EXPECT_EQ(units.find_by_id(3), &dear);
    EXPECT_EQ(units.find_by_id(99), nullptr);
    // Equal costs: the later one in list order wins.
    EXPECT_EQ(units.find_cheapest_buildable(GERMANY, CORPS), &a);
    EXPECT_EQ(units.find_buildable(GERMANY, CORPS), &dear);  // no cost limit here
    dear.set_status(IN_PRODUCTION);
    // With the dear unit in production the search goes on to the dissolved one: DISSOLVED units
    // can be built again just as BUILDABLE ones can.
    EXPECT_EQ(units.find_buildable(GERMANY, CORPS), &b);
    dear.set_status(BUILDABLE);
    unit& limited = add_unit(6, LIMITED_AG, GERMANY, BUILDABLE);
    limited.set_cost(7);
    unit& group = add_unit(7, ARMY_GROUP, GERMANY, BUILDABLE);
    group.set_cost(9);
    // Type 0 takes both kinds of army group.
    EXPECT_EQ(units.find_cheapest_buildable(GERMANY, ARMY_GROUP), &limited);
    // Being nearer the head decides here: the group costs 9 against 7 but was added last.
    EXPECT_EQ(units.find_buildable(GERMANY, ARMY_GROUP), &group);
    dear.set_type(ARMY);
    EXPECT_EQ(units.find_cheapest_buildable(GERMANY, ARMY), nullptr);  // above 1000
    // The limit is inclusive: 1000 is still accepted, 1001 is not.
    dear.set_cost(1000);
    EXPECT_EQ(units.find_cheapest_buildable(GERMANY, ARMY), &dear);

    unit& fresh = add_unit(8, ARMY, GERMANY, NEW);
    EXPECT_EQ(units.find_new_or_reserve(GERMANY, ARMY), &fresh);
    fresh.set_status(IN_RESERVE);
    EXPECT_EQ(units.find_new_or_reserve(GERMANY, ARMY), &fresh);
    fresh.set_status(IN_PRODUCTION);
    EXPECT_EQ(units.find_new_or_reserve(GERMANY, ARMY), nullptr);
}

TEST_F(UnitTest, FindFreeEngineerAndHarbor) {
    struct Case {
        int status, aps;
        bool fortifying;
        bool found;
    // clang-format off
    } cases[] = {
        {ON_MAP, 1, false, true},    {IN_RESERVE, 1, false, true}, {NEW, 2, false, true},
        {BUILDABLE, 1, false, false}, {ON_MAP, 0, false, false},    {ON_MAP, 1, true, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Each case starts from an empty list, or an engineer of an earlier case could be the one
        // found.
        units.clear();
        unit& e = add_unit(1, ENGINEER, GERMANY, c.status);
        e.set_ap(c.aps);
        e.set_prepared(c.fortifying);
        // The corps stands in front of the engineer, so the finder has to pass over a unit of the
        // right nation but the wrong type.
        add_unit(2, CORPS, GERMANY);
        EXPECT_EQ(units.find_free_engineer(GERMANY) == &e, c.found) << c.status << " " << c.aps;
        EXPECT_EQ(units.find_free_engineer(BRITAIN), nullptr);
    }
    unit& harbour = add_unit(3, HARBOR, BRITAIN, SEA_TRANS);
    nation_of(USA, ALLIED_FRIENDLY);
    // The American harbour is nearer the head, yet the British one is found: the nation's alliance
    // must be ALLIED itself, and ALLIED_FRIENDLY is not enough. The side counts are wider and take
    // friendly nations in.
    add_unit(4, HARBOR, USA, SEA_TRANS);
    EXPECT_EQ(units.find_harbor_unit(ALLIED, SEA_TRANS), &harbour);
    EXPECT_EQ(units.find_harbor_unit(ALLIED, BUILDABLE), nullptr);
    EXPECT_EQ(units.find_harbor_unit(AXIS, SEA_TRANS), nullptr);
}

// ---------------------------------------------------------------------------
// Counts

TEST_F(UnitTest, CountsBySideNationTypeAndStatus) {
    nation_of(ITALY, AXIS);
    nation_of(FINLAND, AXIS_FRIENDLY);
    add_unit(1, CORPS, GERMANY, NEW);
    add_unit(2, PLANE, GERMANY, IN_RESERVE);
    add_unit(3, ESCORT, GERMANY, NEW);
    add_unit(4, CORPS, FINLAND, NEW);
    add_unit(5, CORPS, ITALY, IN_RESERVE);
    add_unit(6, CORPS, BRITAIN, NEW);
    add_unit(7, CORPS, GERMANY, ON_MAP);
    unit& evac = add_unit(8, CORPS, GERMANY, EVAC);
    evac.set_sea_zone(BALTIC_SEA);
    add_unit(9, CORPS, FINLAND, EVAC).set_sea_zone(NORTH_SEA);

    // Units 1, 4 and 5: NEW and IN_RESERVE count together, and the corps on the map and the
    // evacuating ones are left out.
    EXPECT_EQ(units.count_side_new_reserve_domain(AXIS, LAND_DOMAIN), 3);  // Finland is on the Axis side
    EXPECT_EQ(units.count_side_new_reserve_domain(AXIS, AIR_DOMAIN), 1);
    EXPECT_EQ(units.count_side_new_reserve_domain(AXIS, NAVAL_DOMAIN), 1);
    // Despite the name, planes count here as well: units 1, 2, 4 and 5. Of the new and reserve
    // units of the side, only the escort is left out.
    EXPECT_EQ(units.count_side_new_reserve_land(AXIS), 4);
    EXPECT_EQ(units.count_side_new_reserve_type(AXIS, CORPS), 3);
    // One status across all domains: units 1, 3 and 4, the escort included.
    EXPECT_EQ(units.count_side_status(AXIS, NEW), 3);
    EXPECT_EQ(units.count_side_type_status(AXIS, CORPS, NEW), 2);
    EXPECT_EQ(units.count_side_evacuating_in_zone(AXIS, BALTIC_SEA), 1);
    // The Finnish corps counts for the Axis, and its zone keeps it apart from the German one in
    // the Baltic.
    EXPECT_EQ(units.count_side_evacuating_in_zone(AXIS, NORTH_SEA), 1);
    EXPECT_EQ(units.count_nation_status(GERMANY, NEW), 2);
    EXPECT_EQ(units.count_nation_type_status(GERMANY, CORPS, NEW), 1);
    // The nation's own units 1, 2 and 3; the power count below adds the Finnish corps and so
    // reaches 4.
    EXPECT_EQ(units.count_nation_new_reserve(GERMANY), 3);
    // Finland is commanded by Germany; Italy commands itself.
    EXPECT_EQ(units.count_power_new_reserve(GERMANY), 4);
    EXPECT_EQ(units.count_power_new_reserve_type(GERMANY, CORPS), 2);
    EXPECT_EQ(units.count_power_new_reserve(ITALY), 1);
    EXPECT_EQ(units.count_side_status(ALLIED, NEW), 1);
}

TEST_F(UnitTest, CountsByRegion) {
    model_test::test_map m = unit_test::fixture_map();
    // The ownership of single hexes is set because the counts by nation go by whose ground a unit
    // stands on, not by whose unit it is.
    m.at(5, 5).owner = BRITAIN;
    m.at(20, 40).owner = ITALY;
    load_map(m);
    nation_of(ITALY, AXIS);
    add_unit(1, CORPS, BRITAIN, ON_MAP, 5, 5);
    add_unit(2, PLANE, BRITAIN, ON_MAP, 5, 5);
    add_unit(3, CORPS, GERMANY, ON_MAP, 5, 5);
    add_unit(4, CORPS, ITALY, ON_MAP, 20, 40);
    add_unit(5, PLANE, ITALY, ON_MAP, 20, 41);
    add_unit(6, CORPS, ITALY, IN_RESERVE, 20, 40);
    add_unit(7, CORPS, ITALY, ON_MAP, 18, 38);  // Malta is not North Africa
    unit& ship = add_unit(8, ESCORT, ITALY);
    ship.set_position(20, 40);  // a ship never counts, whatever its x and y

    EXPECT_EQ(units.count_land_units_in_britain(ALLIED), 1);  // planes do not count
    // The German corps on the British hex: the side argument picks the units and the region picks
    // the ground, so an invader is counted under its own side.
    EXPECT_EQ(units.count_land_units_in_britain(AXIS), 1);
    // Units 4 and 5; the corps in reserve has the same coordinates as unit 4 but is not on the
    // map.
    EXPECT_EQ(units.count_units_in_north_africa(AXIS), 2);  // planes do
    EXPECT_EQ(units.count_land_units_in_nation(BRITAIN, ALLIED), 1);
    // Only the corps at (20,40). The one at (18,38) is Italian too, but its hex still belongs to
    // Germany.
    EXPECT_EQ(units.count_land_units_in_nation(ITALY, AXIS), 1);
    EXPECT_EQ(units.count_land_type_in_nation(ITALY, AXIS, CORPS), 1);
    EXPECT_EQ(units.count_land_type_in_nation(ITALY, AXIS, ARMY), 0);
}

TEST_F(UnitTest, AxisStrengthOnTheBorderIsTruncated) {
    // Strength is held in tenths of a point, so 55 is 5.5 points.
    add_unit(1, CORPS, GERMANY, ON_MAP, 21, 10).set_strength_tenths(55);
    add_unit(2, PLANE, GERMANY, ON_MAP, 26, 18).set_strength_tenths(38);
    // One column beyond the plane, which is still inside. At its full 10 points it would lift the
    // result to 19 if it counted.
    add_unit(3, CORPS, GERMANY, ON_MAP, 27, 18);  // outside the box
    add_unit(4, CORPS, BRITAIN, ON_MAP, 22, 12);
    add_unit(5, CORPS, GERMANY, IN_RESERVE, 22, 12);
    // The tenths are added before the cut: 55 + 38 = 93 gives 9, whereas cutting each unit first
    // would give 5 + 3 = 8.
    EXPECT_EQ(units.axis_strength_on_border(), 9);  // 5.5 + 3.8
}

TEST_F(UnitTest, UnitsNearAHexAndShipsAtALocation) {
    model_test::test_map m = unit_test::fixture_map();
    load_map(m);
    nation_of(SWEDEN, NEUTRAL);
    add_unit(1, CORPS, BRITAIN, ON_MAP, 20, 20);
    add_unit(2, CORPS, BRITAIN, ON_MAP, 22, 21);        // rough distance 3
    add_unit(3, CORPS, BRITAIN, ON_MAP, 23, 21);        // 4
    add_unit(4, PLANE, BRITAIN, ON_MAP, 20, 21);        // planes cannot act on land
    add_unit(5, CORPS, BRITAIN, ON_MAP, 20, 19).set_ap(0);
    add_unit(6, CORPS, GERMANY, ON_MAP, 20, 21);
    add_unit(7, CORPS, BRITAIN, ON_MAP, 8, 10);          // British Isles: another landmass
    // Units 1 and 2: the limit is inclusive, so distance 3 counts and 4 does not. Unit 5 is close
    // enough but has no APs left.
    EXPECT_EQ(count_units_near_hex(20, 20, ALLIED, 3), 2);
    EXPECT_EQ(count_units_near_hex(9, 10, ALLIED, 3), 1);
    // The corps at (8,10) is three columns away and so within the limit; only the landmass keeps
    // it out.
    EXPECT_EQ(count_units_near_hex(11, 10, ALLIED, 3), 0);

    auto ship = [&](int id, int type, int nation, int zone) {
        unit& s = add_unit(id, type, nation);
        s.set_sea_zone(zone);
        s.set_fleet_role(FIRST_FLEET);
    };
    ship(10, ESCORT, BRITAIN, NORTH_SEA);
    ship(11, CARRIER, BRITAIN, NORTH_SEA);
    ship(12, SUB, BRITAIN, NORTH_SEA);
    ship(13, ESCORT, GERMANY, NORTH_SEA);
    ship(14, ESCORT, BRITAIN, BALTIC_SEA);
    ship(15, ESCORT, SWEDEN, NORTH_SEA);  // not at war
    // The escort and the carrier. Submarines are not counted as ships here, and the other escorts
    // fail on side, zone or war.
    EXPECT_EQ(count_ships_at_location(NORTH_SEA, ALLIED), 2);
    EXPECT_EQ(count_ships_at_location(NORTH_SEA, AXIS), 1);
}

// ---------------------------------------------------------------------------
// Combat tests

TEST_F(UnitTest, ActStrikeAndBeAttacked) {
    nation_of(SWEDEN, NEUTRAL);
    unit& corps = add_unit(1, CORPS, GERMANY);
    EXPECT_TRUE(corps.can_act(AXIS, true));
    EXPECT_FALSE(corps.can_act(ALLIED, true));
    unit& swede = add_unit(2, CORPS, SWEDEN);
    // The second argument of can_act asks whether the nation must be at war; with false a neutral
    // unit may act for its own side.
    EXPECT_TRUE(swede.can_act(NEUTRAL, false));
    EXPECT_FALSE(swede.can_act(NEUTRAL, true));  // not at war
    corps.set_ap(0);
    EXPECT_FALSE(corps.can_act(AXIS, false));

    unit& plane = add_unit(3, PLANE, GERMANY);
    EXPECT_TRUE(plane.can_strike(AXIS));
    // Acting and striking exclude each other here: a plane that may strike is still refused as a
    // land unit.
    EXPECT_FALSE(plane.can_act(AXIS, true));
    plane.set_used(true);  // on guard
    EXPECT_FALSE(plane.can_strike(AXIS));

    unit& enemy = add_unit(4, CORPS, BRITAIN);
    EXPECT_TRUE(enemy.can_be_attacked_by(AXIS, true));
    EXPECT_FALSE(enemy.can_be_attacked_by(ALLIED, true));
    enemy.set_used(true);
    // With true a used unit is no longer a target; with false the used flag is ignored, as the
    // next line shows.
    EXPECT_FALSE(enemy.can_be_attacked_by(AXIS, true));
    EXPECT_TRUE(enemy.can_be_attacked_by(AXIS, false));
    // Leaving out the used check does not make a neutral unit a target.
    EXPECT_FALSE(swede.can_be_attacked_by(AXIS, false));
    unit& ship = add_unit(5, ESCORT, BRITAIN);
    EXPECT_FALSE(ship.can_be_attacked_by(AXIS, false));
}

TEST_F(UnitTest, AdjacencyAndAttackingNextDoor) {
    model_test::test_map m = unit_test::fixture_map();
    m.sea(11, 11, 2);
    load_map(m);
    unit& attacker = add_unit(1, CORPS, GERMANY, ON_MAP, 10, 10);
    unit& next = add_unit(2, CORPS, BRITAIN, ON_MAP, 11, 10);  // direction 1
    unit& far = add_unit(3, CORPS, BRITAIN, ON_MAP, 12, 10);
    EXPECT_TRUE(attacker.is_adjacent_to(next));
    EXPECT_TRUE(next.is_adjacent_to(attacker));
    EXPECT_FALSE(attacker.is_adjacent_to(far));
    next.set_status(IN_RESERVE);
    // Leaving the map ends adjacency by status alone, so it has to be put back before the attack
    // checks below.
    EXPECT_FALSE(attacker.is_adjacent_to(next));
    next.set_status(ON_MAP);

    EXPECT_TRUE(attacker.can_attack_adjacent(11, 10, next));
    EXPECT_FALSE(attacker.can_attack_adjacent(12, 10, far));
    // The hex and the target are separate arguments. The target still stands on land at (11,10),
    // so it is the hex passed in that is refused.
    EXPECT_FALSE(attacker.can_attack_adjacent(11, 11, next));  // a sea hex
    game_data.set_side(ALLIED);
    EXPECT_FALSE(attacker.can_attack_adjacent(11, 10, next));  // the target is of the side to move
    // The side is put back first; otherwise the refusals below would come from the side to move
    // and prove nothing about APs or type.
    game_data.set_side(AXIS);
    attacker.set_ap(0);
    EXPECT_FALSE(attacker.can_attack_adjacent(11, 10, next));
    // The plane is fresh, with all its APs, and stands on the attacker's hex, so only its type can
    // be the reason for the refusal.
    unit& plane = add_unit(4, PLANE, GERMANY, ON_MAP, 10, 10);
    EXPECT_FALSE(plane.can_attack_adjacent(11, 10, next));
}

// ---------------------------------------------------------------------------
// Status changes

TEST_F(UnitTest, ChangeStatusTakesTheUnitOffTheMapAndLogsIt) {
    // The log is opened once, before the loop, so that all the cases append to one file.
    ASSERT_TRUE(game_log.open_new(game_log_name));
    // `to` is the status asked for and `taken` the one the unit ends with. They differ for a
    // harbour, which becomes BUILDABLE when it is eliminated or made new.
    struct Case {
        int type, to, taken, countdown;
        int strips;
    } cases[] = {
        {CORPS, NEW, NEW, 0, 1},
        {CORPS, IN_RESERVE, IN_RESERVE, 5, 1},
        {CORPS, ELIMINATED, ELIMINATED, 6, 0},
        {CORPS, DISSOLVED, DISSOLVED, 5, 0},
        {HARBOR, ELIMINATED, BUILDABLE, 5, 0},  // countdown unchanged
        {HARBOR, NEW, BUILDABLE, 5, 0},
        {HARBOR, GONE, GONE, 5, 0},  // a surrendered nation's harbour stays gone
    };
    std::string expected_log;
    for (const Case& c : cases) {
        units.clear();
        world.strips_refreshed = 0;
        unit& u = add_unit(1, c.type, GERMANY, ON_MAP, 15, 16);
        // The counter must be on show beforehand, or its disappearance below would prove nothing.
        u.create_counter();
        ASSERT_TRUE(u.counter().shown);
        // Each value is moved away from what the change must leave behind, so that a reset that
        // was skipped shows: strength goes from 40 back to 100, supply from 6 to 0 and the order
        // from 300 to 0.
        u.set_strength_tenths(40);
        u.set_supply(6);
        u.set_countdown(5);
        u.set_order(300);
        u.change_status(c.to);
        EXPECT_EQ(u.status(), c.taken) << c.type << " " << c.to;
        // From the 5 set above, NEW clears the countdown, ELIMINATED makes a corps 6, and the
        // other cases leave it alone.
        EXPECT_EQ(u.countdown(), c.countdown) << c.to;
        EXPECT_EQ(u.order(), 0);
        EXPECT_EQ(u.x(), 0);
        EXPECT_EQ(u.y(), 0);
        EXPECT_EQ(u.strength_tenths(), 100);
        EXPECT_EQ(u.supply(), 0);
        EXPECT_FALSE(u.counter().shown);
        EXPECT_FALSE(u.counter().minimap_mark);
        // Only a corps going to NEW or IN_RESERVE refreshes the strips, and just once. The count
        // is set to 0 for each case because the fixture keeps adding to it.
        EXPECT_EQ(world.strips_refreshed, c.strips) << c.to;
        // The log names the status taken, not the one asked for: a harbour sent to NEW is logged
        // as BUILDABLE.
        expected_log += "Sep/Oct 1940 Imp3:Setting U1 location to: " + unit_status_name(c.taken) + ".\r\n";
    }
    // Compared once, after the loop, because reading the text closes the log.
    EXPECT_EQ(log_text(game_log), expected_log);
}

TEST_F(UnitTest, RemoveNationUnitsLeavesTheOthers) {
    nation_of(POLAND, ALLIED);
    unit& a = add_unit(1, CORPS, POLAND, ON_MAP, 30, 20);
    // A harbour that is off the map must go as well: GONE is kept, not turned into BUILDABLE as
    // ELIMINATED would be.
    unit& b = add_unit(2, HARBOR, POLAND, BUILDABLE);
    unit& c = add_unit(3, CORPS, GERMANY, ON_MAP, 31, 20);
    units.remove_nation_units(POLAND);
    EXPECT_EQ(a.status(), GONE);
    EXPECT_EQ(b.status(), GONE);
    EXPECT_EQ(c.status(), ON_MAP);
    EXPECT_EQ(c.x(), 31);
}

TEST_F(UnitTest, ShowCountersOfOneAllianceOrAll) {
    unit& g = add_unit(1, CORPS, GERMANY, ON_MAP, 20, 20);
    unit& b = add_unit(2, CORPS, BRITAIN, ON_MAP, 30, 20);
    g.create_counter();
    b.create_counter();
    units.show_counters(AXIS, false);
    EXPECT_FALSE(g.counter().shown);
    EXPECT_TRUE(b.counter().shown);
    // 2 reaches the British counter too: it stands for both alliances, where AXIS above left that
    // counter alone.
    units.show_counters(2, false);
    EXPECT_FALSE(b.counter().shown);
    units.show_counters(ALLIED, true);
    EXPECT_TRUE(b.counter().shown);
    // Showing one alliance does not bring back the other, which stays hidden from the earlier
    // calls.
    EXPECT_FALSE(g.counter().shown);
}

TEST_F(UnitTest, ComputerUnitsHideUntilAnEnemyStandsNextToThem) {
    options.set_axis_computer(true);
    options.set_computer_hidden(1);
    unit& g = add_unit(1, CORPS, GERMANY, ON_MAP, 20, 20);
    // Creating a counter respects visibility: it exists from here on but is not shown while the
    // unit is hidden.
    g.create_counter();
    EXPECT_FALSE(g.is_visible());
    EXPECT_FALSE(g.counter().shown);
    add_unit(2, CORPS, BRITAIN, ON_MAP, 21, 20);
    // Visibility is worked out from the units now on the map, while the counter keeps its own
    // shown state; refresh_counter brings the two into line.
    EXPECT_TRUE(g.is_visible());
    g.refresh_counter();
    EXPECT_TRUE(g.counter().shown);
    options.set_computer_hidden(0);
    // No enemy is near this unit and the Axis is still played by the computer, so only the option
    // just switched off makes it visible.
    unit& far = add_unit(3, CORPS, GERMANY, ON_MAP, 40, 40);
    EXPECT_TRUE(far.is_visible());
}

// ---------------------------------------------------------------------------
// What the map's searches see

TEST_F(UnitTest, ZoneOfControlSeesEveryLandUnitAndNoShip) {
    // (10,10) even row: direction 0 is (10,9).
    add_unit(1, PLANE, BRITAIN, ON_MAP, 10, 9);
    // 2 is the answer when no enemy land unit bears on the hex; a British corps next to it turns
    // the answer for the Axis into 0.
    EXPECT_EQ(hex_grid.zoc_state(10, 10, AXIS), 2);  // planes have no zone of control
    // A corps under the plane: the plane is found first on the hex, the corps still counts.
    units.clear();
    add_unit(2, CORPS, BRITAIN, ON_MAP, 10, 9);
    add_unit(1, PLANE, BRITAIN, ON_MAP, 10, 9);
    // Confirms the set-up: if the corps were found first, the check below would pass even for a
    // search that looks only at the top unit of a hex.
    ASSERT_EQ(units.find_at_hex(10, 9)->type(), PLANE);
    EXPECT_EQ(hex_grid.zoc_state(10, 10, AXIS), 0);

    // A British ship in the North Sea (1) as a raider (3) stands at "(1,3)".
    units.clear();
    unit& ship = add_unit(3, ESCORT, BRITAIN);
    ship.set_sea_zone(NORTH_SEA);
    ship.set_fleet_role(RAIDER);
    // This hex and the one below both touch (1,3), so either would give 0 if the ship's zone and
    // role were taken for a position.
    EXPECT_EQ(hex_grid.zoc_state(2, 3, AXIS), 2);
    EXPECT_EQ(hex_grid.zoc_state(1, 4, AXIS), 2);
}

TEST_F(UnitTest, TheMapSeesTheUnitsOfTheList) {
    add_unit(1, CORPS, BRITAIN, ON_MAP, 10, 9);
    EXPECT_EQ(hex_grid.zoc_state(10, 10, AXIS), 0);
    // The search for an empty neighbour passes over the unit's hex,
    // direction 0 of (10,10), and takes direction 1.
    int x = 10, y = 10;
    // x and y go in as the centre and come out as the hex found, so they must hold (10,10) before
    // the call.
    ASSERT_TRUE(hex_grid.find_adjacent_empty_hex(x, y, GERMANY, true));
    EXPECT_EQ((std::pair{x, y}), (std::pair{11, 10}));
}
