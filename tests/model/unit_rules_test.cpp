// The order and placement rules on a small map: guard, rebase, operational
// and reserve moves, insertion, the hex tests and the moves onto and off the
// map.
#include "model/unit_rules.h"
#include "unit_fixture.h"

using unit_test::UnitTest;

namespace {

class UnitRules : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        nation_of(ITALY, AXIS);
        nation_of(USA, ALLIED);
        nation_of(FRANCE, ALLIED);
        nation_of(BENELUX, ALLIED);
        nation_of(FINLAND, AXIS);
        nation_of(RUMANIA, AXIS);
        nation_of(NORWAY, NEUTRAL);
        nation_of(SWEDEN, NEUTRAL);
    }
    // Paints owners onto the fixture map and reads it.
    void owners(const std::vector<std::tuple<int, int, int>>& hexes, model_test::test_map m = unit_test::fixture_map()) {
        for (auto& [x, y, owner] : hexes) m.at(x, y).owner = m.at(x, y).controller = static_cast<unsigned char>(owner);
        load_map(m);
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// Guard

TEST_F(UnitRules, GuardByCommandingPowerAndHexOwner) {
    owners({{20, 20, RUSSIA}, {21, 20, FRANCE}, {22, 20, BENELUX}, {5, 5, GERMANY}, {23, 20, BRITAIN}});
    struct Case {
        int nation, x, y;
        bool guard;
    // clang-format off
    } cases[] = {
        {RUSSIA, 20, 20, true},   {RUSSIA, 21, 20, false}, {GERMANY, 21, 20, true}, {GERMANY, 22, 20, true},
        {ITALY, 30, 30, true},    {GERMANY, 20, 20, false}, {FINLAND, 30, 30, true}, {BRITAIN, 5, 5, true},
        {USA, 5, 5, true},        {BRITAIN, 23, 20, false}, {SWEDEN, 30, 30, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        units.clear();
        EXPECT_EQ(add_unit(1, PLANE, c.nation, ON_MAP, c.x, c.y).can_guard(), c.guard)
            << c.nation << " at " << c.x << "," << c.y;
    }
    EXPECT_FALSE(add_unit(2, CORPS, GERMANY, ON_MAP, 30, 30).can_guard());
    // Off the map a unit stands at (0,0), which is no hex to fly from.
    owners({{3, 2, GERMANY}});
    EXPECT_FALSE(add_unit(3, PLANE, GERMANY, IN_RESERVE, 3, 2).can_guard());
}

// ---------------------------------------------------------------------------
// Rebase

TEST_F(UnitRules, RebaseNeedsFullApsDryWeatherAndSupply) {
    model_test::test_map m = unit_test::fixture_map();
    m.at(20, 21).weather_zone = unit_test::mud_zone;
    m.at(20, 22).weather_zone = unit_test::snow_zone;
    load_map(m);
    read_bases({unit_test::base_line("Posen", 23, 20, 5)});  // three hexes east: the planes are in supply
    unit& plane = add_unit(1, PLANE, GERMANY, ON_MAP, 20, 20);
    EXPECT_TRUE(plane.can_rebase(GERMANY));
    EXPECT_TRUE(plane.can_rebase(FINLAND));
    EXPECT_FALSE(plane.can_rebase(ITALY));  // Italy commands only its own
    EXPECT_FALSE(plane.can_rebase(BRITAIN));
    plane.set_used(true);
    EXPECT_FALSE(plane.can_rebase(GERMANY));  // on guard
    plane.set_used(false);
    plane.set_ap(3);
    EXPECT_FALSE(plane.can_rebase(GERMANY));
    plane.set_ap(4);
    encircle(20, 20);
    EXPECT_FALSE(plane.can_rebase(GERMANY));
    lift_encirclement();

    unit& mud = add_unit(2, PLANE, GERMANY, ON_MAP, 20, 21);
    mud.set_ap(2);
    EXPECT_TRUE(mud.has_full_aps());
    EXPECT_FALSE(mud.can_rebase(GERMANY));
    EXPECT_FALSE(add_unit(3, PLANE, GERMANY, ON_MAP, 20, 22).can_rebase(GERMANY));
    EXPECT_FALSE(add_unit(4, CORPS, GERMANY, ON_MAP, 20, 20).can_rebase(GERMANY));
}

TEST_F(UnitRules, RebaseTargetIsAFreeOwnHexOneToFourStepsAway) {
    owners({{24, 20, ITALY}});
    read_bases({unit_test::base_line("Posen", 22, 19, 5)});
    EXPECT_TRUE(units.can_rebase_to(20, 20, 21, 20, AXIS));
    EXPECT_TRUE(units.can_rebase_to(20, 20, 23, 21, AXIS));
    EXPECT_FALSE(units.can_rebase_to(20, 20, 20, 20, AXIS));  // no move
    EXPECT_FALSE(units.can_rebase_to(20, 20, 25, 20, AXIS));  // five steps
    EXPECT_TRUE(units.can_rebase_to(20, 20, 24, 20, AXIS));   // Italian, alliance AXIS
    nation_of(ITALY, AXIS_FRIENDLY);
    EXPECT_FALSE(units.can_rebase_to(20, 20, 24, 20, AXIS));  // a friend's hex is not the alliance's own
    add_unit(1, PLANE, GERMANY, ON_MAP, 22, 20);
    EXPECT_FALSE(units.can_rebase_to(20, 20, 22, 20, AXIS));  // taken
    add_unit(2, CORPS, BRITAIN, ON_MAP, 22, 23);
    EXPECT_FALSE(units.can_rebase_to(20, 20, 22, 22, AXIS));  // an enemy next to it
    encircle(21, 21);
    EXPECT_FALSE(units.can_rebase_to(20, 20, 21, 21, AXIS));
}

// ---------------------------------------------------------------------------
// Operational moves

TEST_F(UnitRules, OperationalMoveOfAUnit) {
    owners({{30, 20, RUSSIA}});
    read_bases({unit_test::base_line("Lodz", 25, 20, 5)});  // five hexes from (20,20) and from (30,20)
    unit& corps = add_unit(1, CORPS, GERMANY, ON_MAP, 20, 20);
    EXPECT_TRUE(corps.can_operational_move(AXIS));
    EXPECT_FALSE(corps.can_operational_move(ALLIED));
    corps.set_ap(3);
    EXPECT_FALSE(corps.can_operational_move(AXIS));
    corps.set_ap(4);
    corps.set_used(true);
    EXPECT_FALSE(corps.can_operational_move(AXIS));
    corps.set_used(false);
    encircle(20, 20);
    EXPECT_FALSE(corps.can_operational_move(AXIS));
    lift_encirclement();
    EXPECT_FALSE(add_unit(2, LIMITED_AG, GERMANY, ON_MAP, 20, 21).can_operational_move(AXIS));
    unit& para = add_unit(3, PARATROOP, GERMANY, ON_MAP, 20, 22);
    EXPECT_TRUE(para.can_operational_move(AXIS));
    para.set_prepared(true);
    EXPECT_FALSE(para.can_operational_move(AXIS));
    EXPECT_FALSE(add_unit(4, CORPS, GERMANY, NEW, 20, 23).can_operational_move(AXIS));

    // An Axis unit on a Russian hex, while Russia is at war, only after the winter has begun.
    unit& east = add_unit(5, CORPS, GERMANY, ON_MAP, 30, 20);
    EXPECT_FALSE(east.can_operational_move(AXIS));
    world.winter = true;
    EXPECT_TRUE(east.can_operational_move(AXIS));
    world.winter = false;
    nation_of(RUSSIA, NEUTRAL);
    EXPECT_TRUE(east.can_operational_move(AXIS));

    // The allowance of the commanding power.
    general_data::use_operational_move(GERMANY);
    EXPECT_FALSE(corps.can_operational_move(AXIS));
}

TEST_F(UnitRules, OperationalMoveOfAPlaneInMud) {
    model_test::test_map m = unit_test::fixture_map();
    m.at(20, 21).weather_zone = unit_test::mud_zone;
    load_map(m);
    read_bases({unit_test::base_line("Posen", 22, 21, 5)});
    unit& plane = add_unit(1, PLANE, GERMANY, ON_MAP, 20, 21);
    plane.set_used(true);  // a plane's used flag is its guard, not an attack
    EXPECT_FALSE(plane.can_operational_move(AXIS));  // 4 of 4 is not full in MUD
    plane.set_ap(2);
    EXPECT_FALSE(plane.can_operational_move(AXIS));  // and 2 is not the maximum
    plane.set_ap_max(2);
    EXPECT_TRUE(plane.can_operational_move(AXIS));
}

TEST_F(UnitRules, OperationalMoveTarget) {
    model_test::test_map m = unit_test::fixture_map();
    m.at(30, 20).owner = RUSSIA;  // held by Germany
    // Hungary, a friend of the Axis, holds (22,21) with a base of its own
    // and the hexes south and east of (23,21); Axis supply does not pass
    // through a friend's hexes.
    nation_of(HUNGARY, AXIS_FRIENDLY);
    for (auto [x, y] : {std::pair{22, 21}, {24, 21}, {24, 22}, {23, 22}})
        m.at(x, y).owner = m.at(x, y).controller = HUNGARY;
    load_map(m);
    // Row 20 traces to partition 5: (20,20) and (22,20) to the base on
    // (21,19), (29,20) to (31,20) to the one on (30,19). Partition 6 is
    // Hungary's base.
    read_bases({unit_test::base_line("Posen", 21, 19, 5), unit_test::base_line("Warsaw", 30, 19, 5),
                unit_test::base_line("Budapest", 22, 21, 6)});
    // The British corps on (23,19) holds (23,20) and (24,20) in its zone of
    // control: (23,21) is German land from which no trace gets out.
    add_unit(3, CORPS, BRITAIN, ON_MAP, 23, 19);
    EXPECT_TRUE(units.can_operational_move_to(20, 20, 22, 20, AXIS));
    EXPECT_FALSE(units.can_operational_move_to(20, 20, 20, 20, AXIS));   // no move
    EXPECT_TRUE(units.can_operational_move_to(20, 20, 29, 20, AXIS));    // 9 steps
    EXPECT_FALSE(units.can_operational_move_to(20, 20, 31, 20, AXIS));  // 11 steps
    EXPECT_FALSE(units.can_operational_move_to(20, 20, 22, 21, AXIS));  // another partition
    EXPECT_FALSE(units.can_operational_move_to(20, 20, 23, 21, AXIS));  // traces to no base
    // Into or out of Russia before the Russian winter.
    EXPECT_FALSE(units.can_operational_move_to(20, 20, 30, 20, AXIS));
    EXPECT_FALSE(units.can_operational_move_to(30, 20, 29, 20, AXIS));
    world.winter = true;
    EXPECT_TRUE(units.can_operational_move_to(20, 20, 30, 20, AXIS));
    add_unit(1, PLANE, GERMANY, ON_MAP, 25, 20);
    EXPECT_FALSE(units.can_operational_move_to(20, 20, 25, 20, AXIS));
    add_unit(2, CORPS, BRITAIN, ON_MAP, 27, 21);
    EXPECT_FALSE(units.can_operational_move_to(20, 20, 27, 20, AXIS));  // enemy next to it
    EXPECT_FALSE(units.can_operational_move_to(20, 20, 24, 20, ALLIED));  // a German hex
}

// ---------------------------------------------------------------------------
// Reserve moves

TEST_F(UnitRules, ReserveMoveThresholds) {
    read_bases({unit_test::base_line("Posen", 22, 19, 5)});
    unit& u = add_unit(1, CORPS, GERMANY, ON_MAP, 20, 20);
    EXPECT_TRUE(u.can_move_to_reserve());
    struct Case {
        int supply, morale, aps;
        bool used;
        bool ok;
    // clang-format off
    } cases[] = {
        {3, 26, 1, false, true}, {2, 26, 1, false, false}, {3, 25, 1, false, false},
        {3, 26, 0, false, false}, {3, 26, 1, true, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        u.set_supply(c.supply);
        u.set_morale(c.morale);
        u.set_ap(c.aps);
        u.set_used(c.used);
        EXPECT_EQ(u.can_move_to_reserve(), c.ok) << c.supply << " " << c.morale << " " << c.aps;
    }
    u.set_used(false);
    u.set_status(IN_RESERVE);
    EXPECT_FALSE(u.can_move_to_reserve());
    u.set_status(ON_MAP);
    encircle(20, 20);
    EXPECT_FALSE(u.can_move_to_reserve());
    lift_encirclement();
    for (int i = 0; i < 3; ++i) general_data::use_reserve_move(GERMANY);
    EXPECT_FALSE(u.can_move_to_reserve());
}

TEST_F(UnitRules, ReserveMoveRulesOfComputerNations) {
    owners({{20, 21, NORWAY}, {20, 22, BRITAIN}, {20, 23, SWEDEN}, {30, 20, RUSSIA}});
    read_bases({unit_test::base_line("Cracow", 25, 23, 5)});  // every unit of the test traces to it
    options.set_axis_computer(true);
    nation_of(RUSSIA, NEUTRAL);
    unit& finn = add_unit(1, CORPS, FINLAND, ON_MAP, 20, 20);
    unit& rumanian = add_unit(2, CORPS, RUMANIA, ON_MAP, 29, 26);
    unit& italian = add_unit(3, CORPS, ITALY, ON_MAP, 20, 24);
    EXPECT_FALSE(finn.can_move_to_reserve());  // only while Russia is at war
    EXPECT_TRUE(italian.can_move_to_reserve());
    for (int y : {21, 22, 23}) EXPECT_FALSE(add_unit(10 + y, CORPS, GERMANY, ON_MAP, 20, y).can_move_to_reserve()) << y;
    nation_of(RUSSIA, ALLIED);
    EXPECT_TRUE(finn.can_move_to_reserve());
    EXPECT_FALSE(rumanian.can_move_to_reserve());  // not from (29,26)
    rumanian.set_position(28, 26);
    EXPECT_TRUE(rumanian.can_move_to_reserve());
    nation_of(ITALY, AXIS_FRIENDLY);  // still computer-played, not at war
    EXPECT_FALSE(italian.can_move_to_reserve());

    // The same units of a human player.
    options.set_axis_computer(false);
    EXPECT_TRUE(add_unit(40, CORPS, GERMANY, ON_MAP, 20, 21).can_move_to_reserve());
    rumanian.set_position(29, 26);
    EXPECT_TRUE(rumanian.can_move_to_reserve());
    // The Russian front rule holds for every player.
    unit& east = add_unit(41, CORPS, GERMANY, ON_MAP, 30, 20);
    EXPECT_FALSE(east.can_move_to_reserve());
    world.winter = true;
    EXPECT_TRUE(east.can_move_to_reserve());
}

TEST_F(UnitRules, NorthAfricaRule) {
    // Berlin and Tobruk share partition 2; Alexandria, in Africa as well, is
    // Allied while Britain holds its hex. The depot supplies (25,30).
    const std::string berlin = unit_test::base_line("Berlin", 19, 14, 2);
    const std::string tobruk = unit_test::base_line("Tobruk", 26, 44, 2);
    const std::string alexandria = unit_test::base_line("Alexandria", 32, 44, 3);
    const std::string depot = unit_test::base_line("Depot", 25, 31, 5);
    read_bases({berlin, tobruk, alexandria, depot});
    unit& desert = add_unit(1, CORPS, GERMANY, ON_MAP, 25, 40);
    unit& home = add_unit(2, CORPS, GERMANY, ON_MAP, 25, 30);
    unit& allied = add_unit(3, CORPS, BRITAIN, ON_MAP, 25, 40);
    EXPECT_TRUE(north_africa_rule(home));
    EXPECT_TRUE(north_africa_rule(allied));
    nation_of(RUSSIA, NEUTRAL);
    hex_grid.set_controller(32, 44, BRITAIN);
    EXPECT_FALSE(north_africa_rule(desert));  // one partition, Allied bases in Africa, Russia at peace
    hex_grid.set_controller(32, 44, GERMANY);
    EXPECT_TRUE(north_africa_rule(desert));
    hex_grid.set_controller(32, 44, BRITAIN);
    nation_of(RUSSIA, ALLIED);
    EXPECT_TRUE(north_africa_rule(desert));
    nation_of(RUSSIA, NEUTRAL);
    bases.find_at_hex(26, 44)->set_partition(7);
    EXPECT_TRUE(north_africa_rule(desert));  // cut apart from Berlin
    read_bases({berlin, alexandria, depot});
    EXPECT_TRUE(north_africa_rule(desert));  // no base there shares no partition

    // Computer reserve moves apply it.
    read_bases({berlin, tobruk, alexandria, depot});
    options.set_axis_computer(true);
    EXPECT_FALSE(desert.can_move_to_reserve());
    EXPECT_TRUE(home.can_move_to_reserve());
}

TEST_F(UnitRules, RussianFrontAndPlacementInRussia) {
    owners({{30, 20, RUSSIA}});
    unit& axis = add_unit(1, CORPS, GERMANY, ON_MAP, 30, 20);
    unit& allied = add_unit(2, CORPS, BRITAIN, ON_MAP, 30, 20);
    unit& friendly = add_unit(3, CORPS, FINLAND, ON_MAP, 30, 20);
    nation_of(FINLAND, AXIS_FRIENDLY);
    EXPECT_FALSE(russian_front_rule(axis));
    EXPECT_FALSE(russian_front_rule(friendly));  // on the Axis side
    EXPECT_TRUE(russian_front_rule(allied));
    EXPECT_TRUE(russian_front_rule(add_unit(4, CORPS, GERMANY, ON_MAP, 29, 20)));
    nation_of(RUSSIA, NEUTRAL);
    EXPECT_FALSE(russian_front_rule(axis));  // Russia not at war: the unit stays
    nation_of(RUSSIA, ALLIED);
    world.winter = true;
    EXPECT_TRUE(russian_front_rule(axis));

    world.winter = false;
    unit& russian = add_unit(5, CORPS, RUSSIA, NEW);
    EXPECT_TRUE(valid_new_unit_in_russia(GERMANY, allied));
    EXPECT_TRUE(valid_new_unit_in_russia(RUSSIA, russian));
    EXPECT_FALSE(valid_new_unit_in_russia(RUSSIA, allied));
    EXPECT_FALSE(valid_new_unit_in_russia(RUSSIA, axis));
    world.winter = true;
    EXPECT_TRUE(valid_new_unit_in_russia(RUSSIA, axis));
}

TEST_F(UnitRules, MoveToReserveAndAroundTheCape) {
    ASSERT_TRUE(game_log.open_new(game_log_name));
    unit& lost = add_unit(1, CORPS, GERMANY, ON_MAP, 20, 20);
    lost.create_counter();
    EXPECT_FALSE(lost.move_to_reserve());  // its hex reaches no base
    EXPECT_EQ(lost.status(), ON_MAP);
    EXPECT_EQ(lost.x(), 20);
    EXPECT_TRUE(lost.counter().shown);
    EXPECT_EQ(general_data::reserve_moves(GERMANY), 3);

    read_bases({unit_test::base_line("Posen", 21, 20, 5)});  // next to it
    ASSERT_TRUE(lost.move_to_reserve());
    EXPECT_EQ(lost.status(), IN_RESERVE);
    EXPECT_EQ(lost.countdown(), 5);
    EXPECT_EQ(lost.x(), 0);
    EXPECT_EQ(lost.y(), 0);
    EXPECT_FALSE(lost.counter().shown);
    EXPECT_FALSE(lost.counter().minimap_mark);
    EXPECT_EQ(world.strips_refreshed, 1);
    EXPECT_EQ(general_data::reserve_moves(GERMANY), 2);

    unit& cape = add_unit(2, CORPS, BRITAIN, ON_MAP, 30, 30);
    cape.create_counter();
    cape.send_around_cape();
    EXPECT_EQ(cape.status(), IN_PRODUCTION);
    EXPECT_EQ(cape.countdown(), 1);
    EXPECT_EQ(cape.x(), 0);
    EXPECT_FALSE(cape.counter().shown);
    EXPECT_EQ(world.strips_refreshed, 2);
    EXPECT_EQ(log_text(game_log), "");  // neither move is logged
}

// ---------------------------------------------------------------------------
// Placement

TEST_F(UnitRules, PlaceOnMapNearABaseOrInTheOwnersLand) {
    ASSERT_TRUE(game_log.open_new(game_log_name));
    ASSERT_TRUE(ai_log.open_new(ai_log_name));
    owners({{40, 40, RUMANIA}});
    nation_of(GERMANY, AXIS).name = "Germany";
    nation_of(RUMANIA, AXIS).name = "Rumania";
    read_bases({unit_test::base_line("Posen", 21, 20, 5)});

    hex_grid.set_controller(20, 20, BRITAIN);
    unit& u = add_unit(1, CORPS, GERMANY, NEW, 0, 0);
    u.create_counter();
    u.set_efficiency(75);
    u.set_morale(99);
    u.set_used(true);
    u.place_on_map(20, 20, 3, true, true);
    EXPECT_EQ(u.status(), ON_MAP);
    EXPECT_EQ(u.x(), 20);
    EXPECT_EQ(u.y(), 20);
    EXPECT_EQ(u.aps(), 3);
    EXPECT_EQ(u.supply(), 7);  // the fixed supply of placed units
    EXPECT_EQ(u.morale(), 45);
    EXPECT_FALSE(u.is_used());
    EXPECT_TRUE(u.counter().shown);
    EXPECT_TRUE(u.counter().minimap_mark);
    EXPECT_EQ(hex_grid.controller(20, 20), GERMANY);  // the unit's nation took its hex

    read_bases({});
    unit& v = add_unit(2, CORPS, RUMANIA, NEW, 0, 0);
    v.set_morale(99);
    v.place_on_map(40, 40, 4, false, false);
    EXPECT_EQ(v.morale(), 99);

    EXPECT_EQ(log_text(ai_log), "Placed U1 near Posen.\r\n");
    EXPECT_EQ(log_text(game_log),
              "Sep/Oct 1940 Imp3:Placed U1 near Posen.\r\nSep/Oct 1940 Imp3:Placed U2 in Rumania.\r\n");
}

TEST_F(UnitRules, DeployNationUnitsWhenANationEntersTheWar) {
    owners({{30, 30, RUMANIA}, {31, 30, RUMANIA}});
    unit& positioned = add_unit(1, CORPS, RUMANIA, BUILDABLE, 30, 30);
    positioned.set_ap(0);
    unit& column0 = add_unit(2, CORPS, RUMANIA, BUILDABLE, 0, 30);
    unit& already = add_unit(3, PLANE, RUMANIA, ON_MAP, 31, 30);
    already.set_ap(1);
    unit& ship = add_unit(4, ESCORT, RUMANIA, BUILDABLE);
    ship.set_sea_zone(BLACK_SEA);
    ship.set_ap(0);
    unit& other = add_unit(5, CORPS, GERMANY, BUILDABLE, 30, 31);
    units.deploy_nation_units(RUMANIA);
    EXPECT_EQ(positioned.status(), ON_MAP);
    EXPECT_EQ(positioned.aps(), 4);
    EXPECT_EQ(column0.status(), BUILDABLE);
    EXPECT_EQ(already.aps(), 4);
    EXPECT_EQ(ship.status(), ON_MAP);  // at its location
    EXPECT_EQ(ship.aps(), 0);          // ships are not placed on a hex
    EXPECT_EQ(other.status(), BUILDABLE);
}

TEST_F(UnitRules, PlacementHex) {
    owners({{21, 20, RUMANIA}, {22, 20, SWEDEN}, {20, 21, POLAND}});
    nation_of(POLAND, CONQUERED);
    EXPECT_TRUE(units.is_placement_hex(21, 20, 20, 20, GERMANY, true));   // owner at war
    EXPECT_TRUE(units.is_placement_hex(20, 20, 20, 20, GERMANY, true));   // the hex itself
    EXPECT_TRUE(units.is_placement_hex(20, 21, 20, 20, GERMANY, true));   // conquered
    EXPECT_FALSE(units.is_placement_hex(22, 20, 20, 20, GERMANY, true));  // two steps
    EXPECT_TRUE(units.is_placement_hex(19, 20, 20, 20, GERMANY, true));   // own land one step away
    EXPECT_FALSE(units.is_placement_hex(18, 20, 20, 20, GERMANY, true));  // own land two steps away
    EXPECT_FALSE(units.is_placement_hex(22, 20, 21, 20, GERMANY, true));  // neutral owner
    nation_of(SWEDEN, NEUTRAL);
    EXPECT_TRUE(units.is_placement_hex(22, 20, 21, 20, SWEDEN, true));   // a neutral on its own land
    EXPECT_FALSE(units.is_placement_hex(21, 20, 22, 20, SWEDEN, true));
    add_unit(1, PLANE, GERMANY, ON_MAP, 21, 20);
    EXPECT_FALSE(units.is_placement_hex(21, 20, 20, 20, GERMANY, true));
    EXPECT_TRUE(units.is_placement_hex(21, 20, 20, 20, GERMANY, false));
    EXPECT_FALSE(units.is_placement_hex(1, 1, 1, 2, GERMANY, true));  // sea

    // The map's search for an empty neighbour reaches the rule.
    int x = 20, y = 20;
    ASSERT_TRUE(hex_grid.find_adjacent_empty_hex(x, y, GERMANY, true));
    EXPECT_EQ((std::pair{x, y}), (std::pair{20, 19}));
}

TEST_F(UnitRules, FreeFriendlyHexes) {
    model_test::test_map m = unit_test::fixture_map();
    m.sea(10, 30, 4);
    owners({{11, 30, ITALY}, {12, 30, SWEDEN}, {11, 31, BRITAIN}}, m);
    // A German base near (20,20), an Italian one on Italy's hex.
    read_bases({unit_test::base_line("Posen", 22, 19, 5), unit_test::base_line("Genoa", 11, 30, 4)});
    nation_of(ITALY, AXIS_FRIENDLY);
    EXPECT_TRUE(units.is_free_friendly_hex(20, 20, AXIS, true));
    EXPECT_TRUE(units.is_free_friendly_hex(11, 30, AXIS, true));  // the friend's hex is on the side
    EXPECT_FALSE(units.is_free_friendly_hex(20, 20, ALLIED, true));
    EXPECT_FALSE(units.is_free_friendly_hex(10, 30, AXIS, true));
    EXPECT_FALSE(units.is_free_friendly_hex(-1, 20, AXIS, true));
    add_unit(1, CORPS, GERMANY, ON_MAP, 20, 20);
    EXPECT_FALSE(units.is_free_friendly_hex(20, 20, AXIS, true));
    EXPECT_TRUE(units.is_free_friendly_hex(20, 20, AXIS, false));
    add_unit(2, CORPS, BRITAIN, ON_MAP, 25, 25);
    EXPECT_FALSE(units.is_free_friendly_hex(25, 24, AXIS, false));  // enemy next to it
    encircle(20, 22);
    EXPECT_FALSE(units.is_free_friendly_hex(20, 22, AXIS, true));

    // The coast: (11,30) is next to the sea hex (10,30).
    EXPECT_FALSE(units.is_free_friendly_coast_hex(11, 30, AXIS));  // the friend is not at war
    nation_of(ITALY, AXIS);
    EXPECT_TRUE(units.is_free_friendly_coast_hex(11, 30, AXIS));
    EXPECT_FALSE(units.is_free_friendly_coast_hex(11, 30, ALLIED));
    EXPECT_FALSE(units.is_free_friendly_coast_hex(20, 21, AXIS));  // inland
    add_unit(3, PLANE, ITALY, ON_MAP, 11, 30);
    EXPECT_FALSE(units.is_free_friendly_coast_hex(11, 30, AXIS));
}

TEST_F(UnitRules, AmphibiousLandingHex) {
    model_test::test_map m = unit_test::fixture_map();
    m.sea(10, 30, 4);
    m.sea(10, 32, 4);
    owners({{11, 30, BRITAIN}, {10, 31, SWEDEN}, {9, 31, USA}}, m);
    EXPECT_TRUE(units.is_amphib_landing_hex(11, 30));
    EXPECT_FALSE(units.is_amphib_landing_hex(10, 31));  // neutral
    EXPECT_FALSE(units.is_amphib_landing_hex(20, 20));  // inland
    EXPECT_FALSE(units.is_amphib_landing_hex(10, 30));  // sea
    nation_of(USA, ALLIED_FRIENDLY);
    EXPECT_FALSE(units.is_amphib_landing_hex(9, 31));
    game_data.set_side(ALLIED);
    EXPECT_TRUE(units.is_amphib_landing_hex(9, 31));
    game_data.set_side(AXIS);
    // A German corps under a British plane: the hex is taken for both sides.
    add_unit(1, CORPS, GERMANY, ON_MAP, 11, 30);
    add_unit(2, PLANE, BRITAIN, ON_MAP, 11, 30);
    ASSERT_EQ(units.find_at_hex(11, 30)->nation(), BRITAIN);
    EXPECT_FALSE(units.is_amphib_landing_hex(11, 30));
    game_data.set_side(ALLIED);
    EXPECT_FALSE(units.is_amphib_landing_hex(11, 30));
}

// ---------------------------------------------------------------------------
// Insertion

TEST_F(UnitRules, InsertableUnitsAndTheirTrace) {
    ASSERT_TRUE(ai_log.open_new(ai_log_name));
    nation_of(GERMANY, AXIS).name = "Germany";
    read_bases({unit_test::base_line("Posen", 21, 20, 5)});  // partition 5: home supply, one German base
    base& posen = *bases.find_at_hex(21, 20);
    unit& fresh = add_unit(1, CORPS, GERMANY, NEW);
    EXPECT_TRUE(fresh.is_insertable(AXIS, 5, 1, true));
    EXPECT_EQ(log_text(ai_log),
              "Checking U1: is insertable. Max Range: 1.\r\n"
              "Checked naval. aok is True.\r\n"
              "Checked alliance friend. aok is True.\r\n"
              "Checked hex ally. aok is True.\r\n"
              "Checked NEW partition. aok is True.\r\n"
              "Checked valid_new_unit_in_russia. hex owner:Germany aok is True.\r\n"
              "Checked dist_to_base(1) > max(1). aok is True.\r\n");

    ASSERT_TRUE(ai_log.open_new(ai_log_name));
    unit& reserve = add_unit(2, PLANE, GERMANY, IN_RESERVE);
    reserve.set_countdown(6);
    EXPECT_FALSE(reserve.is_insertable(AXIS, 5, 2, true));
    EXPECT_EQ(log_text(ai_log),
              "Checking U2: is insertable. Max Range: 4.\r\n"
              "Checked naval. aok is True.\r\n"
              "Checked alliance friend. aok is True.\r\n"
              "Checked hex ally. aok is True.\r\n"
              "Checked IN_RESERVE partition ID:5. unit PID:6 aok is False.\r\n"
              "Checked valid_new_unit_in_russia.  hex owner:Germany aok is False.\r\n"
              "Checked dist_to_base(2) > max:(4). aok is False.\r\n");
    reserve.set_countdown(5);
    EXPECT_TRUE(reserve.is_insertable(AXIS, 5, 4, false));
    EXPECT_FALSE(reserve.is_insertable(AXIS, 5, 5, false));

    ASSERT_TRUE(ai_log.open_new(ai_log_name));
    unit& ship = add_unit(3, ESCORT, GERMANY, NEW);
    EXPECT_FALSE(ship.is_insertable(AXIS, 5, 0, true));
    EXPECT_EQ(log_text(ai_log),
              "Checking U3: is insertable. Max Range: 1.\r\n"
              "Checked naval. aok is False.\r\n"
              "Checked alliance. aok is False.\r\n");

    // The side not moving, the hex of another alliance, a partition not of home supply or without an own base.
    game_data.set_side(ALLIED);
    EXPECT_FALSE(fresh.is_insertable(AXIS, 5, 0, false));
    game_data.set_side(AXIS);
    EXPECT_FALSE(fresh.is_insertable(AXIS_FRIENDLY, 5, 0, false));
    posen.set_supply_state(ISO_HOME_SEA);
    EXPECT_TRUE(fresh.is_insertable(AXIS, 5, 0, false));
    posen.set_supply_state(LIMITED_SEA);
    EXPECT_FALSE(fresh.is_insertable(AXIS, 5, 0, false));
    posen.set_supply_state(HOME_SUPPLY);
    hex_grid.set_owner(21, 20, FRANCE);  // no German base in the partition
    EXPECT_FALSE(fresh.is_insertable(AXIS, 5, 0, false));
    // The USA's units need a base of Britain, which stands behind it.
    nation_of(USA, ALLIED);
    hex_grid.set_owner(21, 20, BRITAIN);
    game_data.set_side(ALLIED);
    EXPECT_TRUE(add_unit(4, CORPS, USA, NEW).is_insertable(ALLIED, 5, 0, false));
    EXPECT_FALSE(add_unit(5, CORPS, BRITAIN, ON_MAP).is_insertable(ALLIED, 5, 0, false));
}

TEST_F(UnitRules, HasInsertableUnitLogsTheUnitsThatFail) {
    ASSERT_TRUE(ai_log.open_new(ai_log_name));
    read_bases({unit_test::base_line("Posen", 21, 20, 5)});  // partition 5: home supply, one German base
    add_unit(1, CORPS, GERMANY, NEW);
    add_unit(2, ESCORT, GERMANY, NEW);
    add_unit(3, CORPS, BRITAIN, NEW);
    add_unit(4, CORPS, GERMANY, IN_RESERVE);
    // List order: 4, 3, 2, 1; the walk stops at the first that passes.
    EXPECT_TRUE(units.has_insertable_unit(AXIS, 5, 0, NEW));
    EXPECT_FALSE(units.has_insertable_unit(AXIS, 6, 0, NEW));
    EXPECT_EQ(log_text(ai_log),
              "NEW/RES:U3 is NEW, but not a valid unit.\r\n"
              "NEW/RES:U2 is NEW, but not a valid unit.\r\n"
              "NEW/RES:U3 is NEW, but not a valid unit.\r\n"
              "NEW/RES:U2 is NEW, but not a valid unit.\r\n"
              "NEW/RES:U1 is NEW, but not a valid unit.\r\n");
}

// ---------------------------------------------------------------------------
// Interceptors

TEST_F(UnitRules, InterceptorsAgainstABombingRaid) {
    owners({{5, 5, BRITAIN}, {6, 5, BRITAIN}, {20, 20, GERMANY}, {30, 20, RUSSIA}});
    auto plane = [&](int id, int nation, int x, int y, bool guard) {
        unit& p = add_unit(id, PLANE, nation, ON_MAP, x, y);
        p.set_used(guard);
        p.set_name("P" + std::to_string(id));
    };
    plane(1, BRITAIN, 5, 5, true);
    plane(2, USA, 6, 5, false);
    plane(3, BRITAIN, 6, 5, false);
    plane(4, RUSSIA, 30, 20, true);  // Russia is allied, but never defends Britain
    plane(5, GERMANY, 20, 20, true);
    plane(6, BRITAIN, 20, 20, true);  // cannot guard from a German hex
    add_unit(7, CORPS, BRITAIN, ON_MAP, 5, 5).set_used(true);

    std::array<int, 6> counts{};
    std::string names = "old";
    EXPECT_EQ(units.collect_interceptors(BRITAIN, counts, names), 1);
    EXPECT_EQ(names, "P1  ");
    EXPECT_EQ(counts, (std::array<int, 6>{0, 0, 1, 0, 0, 0}));

    options.set_auto_defend_england_air(1);
    counts = {};
    EXPECT_EQ(units.collect_interceptors(BRITAIN, counts, names), 3);
    EXPECT_EQ(names, "P3  P2  P1  ");
    EXPECT_EQ(counts, (std::array<int, 6>{0, 0, 2, 1, 0, 0}));

    counts = {};
    EXPECT_EQ(units.collect_interceptors(RUSSIA, counts, names), 1);
    EXPECT_EQ(names, "P4  ");
    EXPECT_EQ(counts[RUSSIA], 1);

    // A Finnish plane over Germany counts in the total; Finland has no slot of its own.
    plane(8, FINLAND, 20, 20, true);
    counts = {};
    EXPECT_EQ(units.collect_interceptors(GERMANY, counts, names), 2);
    EXPECT_EQ(names, "P8  P5  ");
    EXPECT_EQ(counts, (std::array<int, 6>{0, 1, 0, 0, 0, 0}));
}
