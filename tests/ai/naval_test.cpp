// The computer's ship moves: the station each warship goes to, the ones that
// stay, the split of a large fleet, a fleet sent into a zone until it
// outnumbers the enemy three to one, and transports taking cover.
#include "ai/ai_naval.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "economy/politics.h"
#include "model/messages.h"
#include "model/supply.h"
#include "tests/ai/ai_fixture.h"
#include "tests/model/supply_fixture.h"

namespace {

using ai_test::AiWorld;

class NavalMoves : public AiWorld {
protected:
    void SetUp() override {
        AiWorld::SetUp();
        game_data.set_impulse(1);
        options.set_allied_computer(true);
        options.set_russia_computer(true);
        nation_of(ITALY, AXIS);
        // Sea beside Leningrad and Scapa Flow.
        repaint({{32, 4, TERRAIN_SEA, BALTIC_SEA}, {4, 5, TERRAIN_SEA, NORTH_SEA}});
    }
    void TearDown() override {
        politics.set_norway_state(0);
        game_data.set_side(AXIS);
        AiWorld::TearDown();
    }
    // The supply section with the convoy line as its first convoy, the others quiet.
    bool read_first_convoy(const std::string& line) {
        std::vector<std::string> convoys = model_test::quiet_convoys();
        convoys[0] = line;
        return supply_net.read_supply(file(model_test::supply_text(convoys)));
    }
    static unit& ship(int id, int type, int nation, int location, int role = FIRST_FLEET) {
        unit& u = add_unit(id, type, nation, ON_MAP, location, role);
        u.set_damage(0);
        return u;
    }
    static int at(int location, int role = ANY_ROLE) {
        int n = 0;
        for (const unit& u : units)
            if (u.is_naval() && u.sea_zone() == location && (role == ANY_ROLE || u.fleet_role() == role)) ++n;
        return n;
    }
};

struct station_case {
    const char* name;
    int side;
    int nation, type, from;
    int norway_state;
    std::function<void(unit&)> setup;
    int power;  // whose redeployment runs
    int to, role, aps;
};

// clang-format off
const station_case station_cases[] = {
    {"a German submarine raids in the North Atlantic", AXIS, GERMANY, SUB, BALTIC_SEA, 0, nullptr, GERMANY,
     NORTH_ATLANTIC, RAIDER, 3},
    {"a German escort stays before the Norway campaign", AXIS, GERMANY, ESCORT, BALTIC_SEA, 1, nullptr, GERMANY,
     BALTIC_SEA, FIRST_FLEET, 4},
    {"a German escort goes home once it has begun", AXIS, GERMANY, ESCORT, BALTIC_SEA, 2, nullptr, GERMANY, NORTH_SEA,
     FIRST_FLEET, 3},
    {"a German carrier goes home as 1st fleet", AXIS, GERMANY, CARRIER, BALTIC_SEA, 2,
     [](unit& u) { u.set_fleet_role(SECOND_FLEET); }, GERMANY, NORTH_SEA, FIRST_FLEET, 3},
    {"an Italian escort keeps Italy's waters, not Germany's", AXIS, ITALY, ESCORT, W_MEDITERRANEAN, 2, nullptr, ITALY,
     E_MEDITERRANEAN, FIRST_FLEET, 3},
    {"an Italian submarine raids in Italy's waters, not the Atlantic", AXIS, ITALY, SUB, W_MEDITERRANEAN, 2, nullptr,
     ITALY, E_MEDITERRANEAN, RAIDER, 3},
    {"Germany's redeployment leaves the Italian ships alone", AXIS, ITALY, ESCORT, W_MEDITERRANEAN, 2, nullptr,
     GERMANY, W_MEDITERRANEAN, FIRST_FLEET, 4},
    {"a British escort goes to the North Atlantic", ALLIED, BRITAIN, ESCORT, NORTH_SEA, 0, nullptr, BRITAIN,
     NORTH_ATLANTIC, FIRST_FLEET, 3},
    {"Russia's redeployment leaves the British ships alone", ALLIED, BRITAIN, ESCORT, NORTH_SEA, 0, nullptr, RUSSIA,
     NORTH_SEA, FIRST_FLEET, 4},
    {"a Russian ship in port with the straits closed goes to the port's zone", ALLIED, RUSSIA, ESCORT, PORT_LENINGRAD,
     0, nullptr, RUSSIA, BALTIC_SEA, FIRST_FLEET, 3},
    {"a port without a sea zone keeps its ships", ALLIED, RUSSIA, ESCORT, PORT_LENINGRAD, 0,
     [](unit&) { hex_grid.set_owner(32, 4, GERMANY); }, RUSSIA, PORT_LENINGRAD, FIRST_FLEET, 4},
    {"a British ship at sea with the straits closed stays", ALLIED, BRITAIN, ESCORT, BALTIC_SEA, 0, nullptr, BRITAIN,
     BALTIC_SEA, FIRST_FLEET, 4},
    {"a damaged ship stays", ALLIED, BRITAIN, ESCORT, NORTH_SEA, 0, [](unit& u) { u.set_damage(3); }, BRITAIN,
     NORTH_SEA, FIRST_FLEET, 4},
    {"a ship that has moved stays", ALLIED, BRITAIN, ESCORT, NORTH_SEA, 0, [](unit& u) { u.set_ap(3); }, BRITAIN,
     NORTH_SEA, FIRST_FLEET, 3},
    {"a transport stays", ALLIED, BRITAIN, TRANSPORT, NORTH_SEA, 0, nullptr, BRITAIN, NORTH_SEA, FIRST_FLEET, 4},
    {"a ship of a human-played nation stays", ALLIED, BRITAIN, ESCORT, NORTH_SEA, 0,
     [](unit&) { options.set_allied_computer(false); }, RUSSIA, NORTH_SEA, FIRST_FLEET, 4},
};
// clang-format on

TEST_F(NavalMoves, EveryWarshipGoesToItsStationOrStays) {
    for (const station_case& c : station_cases) {
        SCOPED_TRACE(c.name);
        units.clear();
        options.set_allied_computer(true);
        game_data.set_side(c.side);
        politics.set_norway_state(c.norway_state);
        unit& u = ship(1, c.type, c.nation, c.from);
        if (c.setup) c.setup(u);
        redeploy_computer_ships(c.power);
        EXPECT_EQ(u.sea_zone(), c.to);
        EXPECT_EQ(u.fleet_role(), c.role);
        EXPECT_EQ(u.aps(), c.aps);
    }
}

// The last of the side's ships on the route of an active convoy stays; a
// second one there may leave.
TEST_F(NavalMoves, TheLastGuardOfAnActiveConvoyZoneStays) {
    ASSERT_TRUE(read_first_convoy(model_test::convoy_line({SOUTH_ATLANTIC}, 5, 5, BRITAIN, 0, "Cape")));
    game_data.set_side(ALLIED);
    unit& first = ship(1, ESCORT, BRITAIN, SOUTH_ATLANTIC);
    redeploy_computer_ships(BRITAIN);
    EXPECT_EQ(first.sea_zone(), SOUTH_ATLANTIC);
    unit& second = ship(2, ESCORT, BRITAIN, SOUTH_ATLANTIC);
    redeploy_computer_ships(BRITAIN);
    EXPECT_EQ(at(SOUTH_ATLANTIC), 1);
    EXPECT_EQ(at(NORTH_ATLANTIC), 1);
    EXPECT_NE(first.sea_zone(), second.sea_zone());
}

// A convoy that sails only at war, of a nation not at war, keeps no guard.
TEST_F(NavalMoves, AnIdleConvoyKeepsNoGuard) {
    nation_of(USA, ALLIED_FRIENDLY);
    ASSERT_TRUE(read_first_convoy(model_test::convoy_line({SOUTH_ATLANTIC}, 5, 5, USA, 1, "Cape")));
    game_data.set_side(ALLIED);
    unit& guard = ship(1, ESCORT, BRITAIN, SOUTH_ATLANTIC);
    redeploy_computer_ships(BRITAIN);
    EXPECT_EQ(guard.sea_zone(), NORTH_ATLANTIC);
}

// A transport in Gibraltar counts in both theatres.
TEST_F(NavalMoves, ATransportInGibraltarCountsInBothTheatres) {
    ship(1, TRANSPORT, BRITAIN, PORT_GIBRALTAR, TRANSPORTER);
    EXPECT_EQ(count_transports_of_side(ALLIED, 0), 1);
    EXPECT_EQ(count_transports_of_side(ALLIED, 1), 1);
}

// A zone of a closed convoy route draws the side's ships to escort it, but
// not Russia's: a Russian ship that cannot reach home stays.
TEST_F(NavalMoves, RussianShipsEscortNoConvoy) {
    ASSERT_TRUE(read_first_convoy(model_test::convoy_line({SOUTH_ATLANTIC}, 5, 5, BRITAIN, 0, "Cape")));
    game_data.set_side(ALLIED);
    unit& russian = ship(1, ESCORT, RUSSIA, NORTH_SEA);
    unit& british = ship(2, ESCORT, BRITAIN, NORTH_SEA);
    redeploy_computer_ships(RUSSIA);
    EXPECT_EQ(russian.sea_zone(), NORTH_SEA);
    redeploy_computer_ships(BRITAIN);
    EXPECT_EQ(british.sea_zone(), SOUTH_ATLANTIC);
}

// Seven 1st fleet ships against two: 1st, 2nd, 1st ... (4 and 3); six
// against two or seven against three stay one fleet.
TEST_F(NavalMoves, ALargeFleetIsSplitInTwo) {
    struct split_case {
        int own, enemy, first, second;
    };
    for (const split_case& c : {split_case{7, 2, 4, 3}, {6, 2, 6, 0}, {7, 3, 7, 0}, {5, 0, 5, 0}}) {
        SCOPED_TRACE(std::to_string(c.own) + " against " + std::to_string(c.enemy));
        units.clear();
        game_data.set_side(ALLIED);
        for (int i = 0; i < c.own; ++i) ship(1 + i, ESCORT, BRITAIN, NORTH_SEA);
        for (int i = 0; i < c.enemy; ++i) ship(50 + i, ESCORT, GERMANY, NORTH_SEA);
        balance_fleets(BRITAIN);
        EXPECT_EQ(at(NORTH_SEA, FIRST_FLEET) - c.enemy, c.first);
        EXPECT_EQ(at(NORTH_SEA, SECOND_FLEET), c.second);
    }
}

// The fleet goes in until it is more than three times the enemy: ten against
// three; one against none.
TEST_F(NavalMoves, AFleetMovesInUntilItOutnumbersTheEnemyThreeToOne) {
    for (int enemy : {3, 0}) {
        SCOPED_TRACE(enemy);
        units.clear();
        game_data.set_side(ALLIED);
        for (int i = 0; i < 12; ++i) ship(1 + i, ESCORT, BRITAIN, NORTH_ATLANTIC, SECOND_FLEET);
        for (int i = 0; i < enemy; ++i) ship(50 + i, ESCORT, GERMANY, NORTH_SEA);
        ai_move_fleet(BRITAIN, NORTH_SEA, "TEST");
        EXPECT_EQ(at(NORTH_SEA) - enemy, enemy == 0 ? 1 : 10);
        EXPECT_FALSE(need_more_ships(NORTH_SEA, ALLIED, false));
    }
}

// The submarines sent last leave convoy routes unguarded: the convoy ships
// have already been called.
TEST_F(NavalMoves, SubmarinesSentLastLeaveTheConvoyRoutes) {
    ASSERT_TRUE(read_first_convoy(model_test::convoy_line({NORTH_ATLANTIC}, 5, 5, BRITAIN, 0, "Cape")));
    game_data.set_side(ALLIED);
    unit& sub = ship(1, SUB, BRITAIN, NORTH_ATLANTIC);
    ship(50, ESCORT, GERMANY, NORTH_SEA);
    ai_move_fleet(BRITAIN, NORTH_SEA, "TEST");
    EXPECT_EQ(sub.sea_zone(), NORTH_SEA);
}

// Transports alone with enemy warships take cover in a held port of the
// zone in impulses 1 and 2; with an escort (a submarine too), or in impulse
// 3, they stay.
TEST_F(NavalMoves, UnescortedTransportsTakeCover) {
    const int port = 12;  // Scapa Flow
    const int zone = hex_grid.port_sea_zone(port);
    hex_grid.set_controller(5, 5, BRITAIN);
    struct cover_case {
        const char* name;
        int impulse;
        int escort;  // its type, NOUNIT for none
        int expected;
    };
    // clang-format off
    for (const cover_case& c : {cover_case{"alone", 1, NOUNIT, port}, {"escorted", 1, ESCORT, zone},
                                {"by a submarine", 1, SUB, zone}, {"third impulse", 3, NOUNIT, zone}}) {
        SCOPED_TRACE(c.name);
        units.clear();
        game_data.set_side(ALLIED);
        game_data.set_impulse(c.impulse);
        unit& t = ship(1, TRANSPORT, BRITAIN, zone, TRANSPORTER);
        ship(50, ESCORT, GERMANY, zone);
        if (c.escort != NOUNIT) ship(2, c.escort, BRITAIN, zone);
        ai_hide_transports(BRITAIN);
        EXPECT_EQ(t.sea_zone(), c.expected);
    }
    // clang-format on
}

// With no port of the zone in the side's hands, an unescorted transport
// takes cover in the nation's first port it can sail to: Brest, on the
// North Atlantic, for a British one in the North Sea.
TEST_F(NavalMoves, WithNoHeldPortInTheZoneTransportsSailToAReachablePort) {
    const int brest = 14;
    repaint({{32, 4, TERRAIN_SEA, BALTIC_SEA}, {4, 5, TERRAIN_SEA, NORTH_SEA}, {3, 19, TERRAIN_SEA, NORTH_ATLANTIC}});
    hex_grid.set_controller(4, 19, BRITAIN);
    game_data.set_side(ALLIED);
    unit& t = ship(1, TRANSPORT, BRITAIN, NORTH_SEA, TRANSPORTER);
    ship(50, ESCORT, GERMANY, NORTH_SEA);
    ai_hide_transports(BRITAIN);
    EXPECT_EQ(t.sea_zone(), brest);
}

// Transports into a zone keep their APs and role.
TEST_F(NavalMoves, TransportsMoveWithoutSpendingAps) {
    game_data.set_side(ALLIED);
    unit& t = ship(1, TRANSPORT, BRITAIN, NORTH_ATLANTIC, TRANSPORTER);
    ai_move_transports(BRITAIN, NORTH_SEA);
    EXPECT_EQ(t.sea_zone(), NORTH_SEA);
    EXPECT_EQ(t.aps(), 4);
    EXPECT_EQ(t.fleet_role(), TRANSPORTER);
}

// The role a redeployed ship takes on arrival: warships and carriers the
// first fleet, transports the transport role, the submarines of Germany and
// Italy raid while the others' join the first fleet; any other type the
// second fleet.
TEST_F(NavalMoves, ARedeployedShipTakesTheRoleOfItsType) {
    struct role_case {
        int nation, type, role;
    };
    // clang-format off
    const role_case cases[] = {
        {GERMANY, ESCORT, FIRST_FLEET}, {BRITAIN, CARRIER, FIRST_FLEET}, {GERMANY, TRANSPORT, TRANSPORTER},
        {GERMANY, SUB, RAIDER},         {ITALY, SUB, RAIDER},            {BRITAIN, SUB, FIRST_FLEET},
        {RUSSIA, SUB, FIRST_FLEET},     {USA, SUB, FIRST_FLEET},         {GERMANY, CORPS, SECOND_FLEET},
    };
    // clang-format on
    for (const role_case& c : cases)
        EXPECT_EQ(redeploy_role(c.nation, c.type), c.role) << c.nation << " " << c.type;
}

// Transports sail to the invasion zone unless damaged, moved already or
// there already (which changes nothing); the enemy's and the other side's
// stay.
TEST_F(NavalMoves, OnlyReadyTransportsAwayFromTheZoneAreMoved) {
    game_data.set_side(ALLIED);
    unit& ready = ship(1, TRANSPORT, BRITAIN, NORTH_ATLANTIC, TRANSPORTER);
    unit& damaged = ship(2, TRANSPORT, BRITAIN, NORTH_ATLANTIC, TRANSPORTER);
    damaged.set_damage(1);
    unit& moved = ship(3, TRANSPORT, BRITAIN, NORTH_ATLANTIC, TRANSPORTER);
    moved.set_ap(3);
    unit& there = ship(4, TRANSPORT, BRITAIN, NORTH_SEA, SECOND_FLEET);
    unit& escort = ship(5, ESCORT, BRITAIN, NORTH_ATLANTIC);
    unit& german = ship(6, TRANSPORT, GERMANY, NORTH_ATLANTIC, TRANSPORTER);
    ai_move_transports(BRITAIN, NORTH_SEA);
    EXPECT_EQ(ready.sea_zone(), NORTH_SEA);
    for (unit* u : {&damaged, &moved, &escort, &german}) EXPECT_EQ(u->sea_zone(), NORTH_ATLANTIC) << u->name();
    EXPECT_EQ(there.sea_zone(), NORTH_SEA);
    EXPECT_EQ(there.fleet_role(), SECOND_FLEET);
    EXPECT_EQ(there.aps(), 4);
    const std::vector<std::string> lines = log_lines(ai_log);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "AMPHIB:U4 already in " + sea_zone_name(NORTH_SEA) + "."),
              lines.end());
}

// Warships sail to the zone as the first fleet, one AP each, until they
// outnumber the enemy there three to one; a ship there already keeps its
// role and APs, submarines go only when asked for.
TEST_F(NavalMoves, WarshipsJoinTheInvasionZoneButNotThoseThereAlready) {
    game_data.set_side(ALLIED);
    unit& there = ship(1, ESCORT, BRITAIN, NORTH_SEA, SECOND_FLEET);
    unit& sub = ship(2, SUB, BRITAIN, NORTH_ATLANTIC, RAIDER);
    unit& escort = ship(3, ESCORT, BRITAIN, NORTH_ATLANTIC, SECOND_FLEET);
    unit& transport = ship(4, TRANSPORT, BRITAIN, NORTH_ATLANTIC, TRANSPORTER);
    for (int id = 50; id < 53; ++id) ship(id, ESCORT, GERMANY, NORTH_SEA);
    move_warships_to(BRITAIN, NORTH_SEA, false, false);
    EXPECT_EQ(there.fleet_role(), SECOND_FLEET);
    EXPECT_EQ(there.aps(), 4);
    EXPECT_EQ(escort.sea_zone(), NORTH_SEA);
    EXPECT_EQ(escort.fleet_role(), FIRST_FLEET);
    EXPECT_EQ(escort.aps(), 3);
    EXPECT_EQ(sub.sea_zone(), NORTH_ATLANTIC);
    EXPECT_EQ(transport.sea_zone(), NORTH_ATLANTIC);
    move_warships_to(BRITAIN, NORTH_SEA, false, true);
    EXPECT_EQ(sub.sea_zone(), NORTH_SEA);
    EXPECT_EQ(sub.fleet_role(), FIRST_FLEET);
}

}  // namespace
