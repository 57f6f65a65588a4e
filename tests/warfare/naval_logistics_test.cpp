// Naval logistics: cargo and room of transports, loading and unloading, the
// transports made ready and freed, the pools and counts, ships fleeing lost
// ports, the artificial harbours' countdown and the raid points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/warfare/case_names.h"
#include "tests/warfare/naval_fixture.h"
#include "warfare/assault.h"
#include "warfare/movement.h"
#include "warfare/naval_logistics.h"
#include "warfare/naval_moves.h"
#include "tests/found.h"

namespace {

using naval_test::NavalTest;

// Builds a small board of transports, warships and land units, calls the free functions of naval
// logistics on it and reads the result back from the units, the game log and the headless message
// window. The board is global: units, nations, game_data and options are shared with the code
// under test, so a case sets the side, holders and flags it depends on before the call. Clearing
// the selection and scrolling the map reach outside through links, which the fixture catches in
// selections_cleared and scrolls.
class LogisticsTest : public NavalTest {
protected:
    void SetUp() override {
        NavalTest::SetUp();
        assault_links a;
        // The lambda captures this fixture, while the table it goes into outlives the test. It is
        // valid only until TearDown empties the table.
        a.clear_selection = [this] { ++selections_cleared; };
        links_of_assault() = std::move(a);
        movement_links m;
        m.scroll_to_hex = [this](int x, int y) { scrolls.push_back({x, y}); };
        links_of_movement() = std::move(m);
    }
    void TearDown() override {
        // Emptied first, because both tables hold lambdas pointing into this fixture. Left in
        // place, the next call through a link would write to a destroyed object.
        links_of_assault() = {};
        links_of_movement() = {};
        NavalTest::TearDown();
    }
    // A transport of capacity 40 (four small or two big units) in the zone.
    static unit& add_transport(int id, int nation, int zone = NORTH_SEA) {
        unit& t = add_ship(id, TRANSPORT, nation, zone, TRANSPORTER, 40);
        // NO_ZONE means no invasion destination. The cases about order zones set one themselves,
        // and the others must not depend on a transport that happens to be bound somewhere.
        t.set_order_zone(NO_ZONE);
        t.set_ap_max(3);
        // Three points, so that one spent by an unloading (3 to 2 to 1) can be told from the
        // refill to the maximum.
        t.set_ap(3);
        return t;
    }
    // A land unit ON MAP with the full strength in tenths.
    static unit& add_land(int id, int type, int nation, int full_strength = 100) {
        unit& u = add_unit(id, type, nation, ON_MAP, 20, 20);
        // Strength counts in tenths: the default 100 is 10.0 points and makes a small unit, while
        // 500 is 50.0 points and makes a big one. Full and present strength are set alike, so the
        // size does not depend on losses.
        u.set_full_strength_tenths(full_strength);
        u.set_strength_tenths(full_strength);
        return u;
    }
    // The game log holds the line (after its stamp).
    bool logged(const std::string& text) {
        // The whole line must match, final full stop included. A changed wording in the log
        // therefore fails the cases that look for it.
        for (const std::string& l : log_lines(game_log))
            if (l == text) return true;
        return false;
    }

    int selections_cleared = 0;
    std::vector<hex_pos> scrolls;
};

// --- cargo and room -------------------------------------------------------------------

TEST_F(LogisticsTest, ATransportOfFortyTakesTwoBigOrFourSmallUnits) {
    unit& t = add_transport(1, GERMANY);
    // 50.0 points and more take 20, anything smaller 10, half of it when
    // evacuated.
    EXPECT_EQ(add_land(2, ARMY, GERMANY, 500).cargo_size(false), 20);
    // One tenth below the limit: 49.9 points already count as small, so the comparison with 50.0
    // includes the limit itself.
    EXPECT_EQ(add_land(3, ARMY, GERMANY, 499).cargo_size(false), 10);
    EXPECT_EQ(add_land(4, CORPS, GERMANY).cargo_size(true), 5);
    // Two army groups of 60.0 points take 20 each and fill the 40 exactly. ASSERT rather than
    // EXPECT, since the sums below mean nothing if one of them stayed ashore.
    for (int id = 10; id < 12; ++id) ASSERT_TRUE(load_unit_on_transport(t, add_land(id, ARMY_GROUP, GERMANY, 600), false));
    EXPECT_EQ(transport_cargo(t.id()), 40);
    EXPECT_FALSE(transport_has_room(&t, 10));
    // Loading checks the room itself, so a caller that skipped transport_has_room still cannot
    // overfill the transport.
    EXPECT_FALSE(load_unit_on_transport(t, add_land(12, CORPS, GERMANY), false));

    unit& small = add_transport(20, GERMANY);
    ASSERT_TRUE(load_unit_on_transport(small, add_land(21, CORPS, GERMANY), false));
    // One corps aboard leaves 40 - 10 = 30. A load of exactly 30 fits and 31 does not, so filling
    // the last point is allowed.
    EXPECT_TRUE(transport_has_room(&small, 30));
    EXPECT_FALSE(transport_has_room(&small, 31));
    // Three more corps bring the cargo from 10 to 40, after which not even a single point fits.
    for (int id = 22; id < 25; ++id) EXPECT_TRUE(load_unit_on_transport(small, add_land(id, CORPS, GERMANY), false));
    EXPECT_FALSE(transport_has_room(&small, 1));
    // No transport has no room, even for a load of nothing. The null pointer is answered before
    // any cargo is summed.
    EXPECT_FALSE(transport_has_room(nullptr, 0));
}

TEST_F(LogisticsTest, AnEvacuatedSmallUnitTakesFive) {
    unit& t = add_transport(1, GERMANY);
    add_cargo(2, t, EVAC);
    add_cargo(3, t, SEA_TRANS);
    unit& ashore = add_land(4, CORPS, GERMANY);
    ashore.set_order(t.id());  // an order field alone carries nothing
    // The evacuated unit takes 5 and the one in sea transport 10, together 15. The corps ashore
    // would add another 10 if the order field were enough, but its status is still ON_MAP.
    EXPECT_EQ(transport_cargo(t.id()), 15);
    EXPECT_FALSE(transport_is_empty(t));
}

TEST_F(LogisticsTest, LoadingTakesTheUnitAboardAndLogsIt) {
    unit& t = add_transport(1, GERMANY);
    unit& u = add_land(2, CORPS, GERMANY);
    // The smallest amount that is accepted; the refusal cases below try 0.
    u.set_ap(1);  // one action point left is enough
    u.create_counter();
    // Checks that the counter is visible beforehand, otherwise finding it hidden after the loading
    // would prove nothing.
    ASSERT_TRUE(u.counter().shown);
    ASSERT_TRUE(load_unit_on_transport(t, u, false));
    EXPECT_EQ(u.status(), SEA_TRANS);
    // The order field of a unit aboard holds its carrier's id. Cargo is found through this field
    // together with the status, so both must be set by the loading.
    EXPECT_EQ(u.order(), t.id());
    EXPECT_FALSE(u.counter().shown);
    EXPECT_FALSE(u.counter().minimap_mark);
    // The unit has left the map, so a selection still pointing at it has to be dropped, and
    // exactly once.
    EXPECT_EQ(selections_cleared, 1);
    EXPECT_TRUE(logged("U2 loaded into U1."));
}

// One reason to refuse a loading. Each row breaks a single condition and leaves the others
// fulfilled, so a failing row points at the check that is missing.
struct refusal {
    const char* name;
    int type;
    int aps;
    bool used_transport;
};

// Runs the same refused loading once for each row. The transport is empty here, so lack of room is
// never the cause.
class LoadingRefused : public LogisticsTest, public ::testing::WithParamInterface<refusal> {};

TEST_P(LoadingRefused, NothingChanges) {
    const refusal& r = GetParam();
    unit& t = add_transport(1, GERMANY);
    t.set_used(r.used_transport);
    unit& u = add_land(2, r.type, GERMANY);
    u.set_ap(r.aps);
    EXPECT_FALSE(load_unit_on_transport(t, u, false));
    // A refusal has to come before the first change. A unit with a new status but no carrier, or a
    // cleared selection without a loading, would leave the board half altered.
    EXPECT_EQ(u.status(), ON_MAP);
    EXPECT_EQ(u.order(), ORDER_NONE);
    EXPECT_EQ(selections_cleared, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadingRefused,
                         ::testing::Values(refusal{"harbour", HARBOR, 4, false}, refusal{"plane", PLANE, 4, false},
                                           refusal{"no action point", CORPS, 0, false},
                                           refusal{"used transport", CORPS, 4, true}),
                         warfare_test::case_name());

TEST_F(LogisticsTest, UnloadingPlacesTheUnitAndTheTransportLoadsNoMoreThisImpulse) {
    unit& t = add_transport(1, BRITAIN);
    // Given a destination, so that the case can see it kept while cargo remains and cleared with
    // the last unit ashore.
    t.set_order_zone(NORTH_SEA);
    unit& first = add_cargo(2, t);
    unit& second = add_cargo(3, t);
    nation_of(BRITAIN, ALLIED).name = "Britain";
    nations.find_by_id(GERMANY)->name = "Germany";
    unload_unit_from_transport(first, 15, 16);
    EXPECT_EQ(first.status(), ON_MAP);
    EXPECT_EQ(first.x(), 15);
    EXPECT_EQ(first.y(), 16);
    EXPECT_EQ(first.order(), ORDER_NONE);
    // Landing takes the hex for the unit's nation. The log line checked at the end still names
    // Germany as the place, although Britain controls the hex by then.
    EXPECT_EQ(hex_grid.controller(15, 16), BRITAIN);
    EXPECT_TRUE(t.is_used_transport());
    // Each unit put ashore costs the transport one action point: 3 to 2 here, and 2 to 1 with the
    // second unit.
    EXPECT_EQ(t.aps(), 2);
    // Still carrying a unit, it keeps its destination; it has no room left.
    EXPECT_EQ(t.order_zone(), NORTH_SEA);
    // By weight there would be 40 - 10 = 30 left. The used flag overrides the sum, so a transport
    // that has begun unloading takes nobody aboard and adds nothing to the free capacity of its
    // zone.
    EXPECT_FALSE(transport_has_room(&t, 10));
    EXPECT_EQ(max_free_transport_capacity(NORTH_SEA), 0);
    unload_unit_from_transport(second, 15, 17);
    // With the last unit ashore the invasion is over for this transport, and it is no longer bound
    // for the zone.
    EXPECT_EQ(t.order_zone(), NO_ZONE);
    EXPECT_EQ(t.aps(), 1);
    // The next impulse makes it ready again.
    reset_transports(ALLIED);
    // The reset clears the used flag and refills the points from 1 to 3. As the cargo is gone too,
    // the whole 40 is free again.
    EXPECT_FALSE(t.is_used());
    EXPECT_EQ(t.aps(), 3);
    EXPECT_TRUE(transport_has_room(&t, 40));
    EXPECT_TRUE(logged("U2 unloaded in Germany from U1."));
}

TEST_F(LogisticsTest, ArmyGroupsStandAndDieAfterALandingButNotAfterAnEvacuation) {
    unit& t = add_transport(1, GERMANY);
    unit& landed = add_cargo(2, t);
    landed.set_type(ARMY_GROUP);
    unit& evacuated = add_cargo(3, t, EVAC);
    evacuated.set_type(LIMITED_AG);
    // Set beforehand, so that the 0 expected after the evacuation shows the countdown being
    // cleared and not merely never started.
    evacuated.set_countdown(COUNTDOWN_STAND_AND_DIE);
    unit& harbour = add_cargo(4, t);
    harbour.set_type(HARBOR);
    unload_unit_from_transport(landed, 15, 16);
    unload_unit_from_transport(evacuated, 15, 17);
    unload_unit_from_transport(harbour, 15, 18);
    // The status before the landing decides: SEA_TRANS is an invasion and starts the stand, EVAC
    // is a retreat and ends it.
    EXPECT_TRUE(landed.has_stand_and_die());
    EXPECT_EQ(evacuated.countdown(), 0);
    // A harbour gets its lifetime when it comes ashore. check_artificial_harbors takes one off at
    // each turn start, so 2 lasts through one of them and runs out at the second.
    EXPECT_EQ(harbour.countdown(), 2);
}

TEST_F(LogisticsTest, AUnitWhoseTransportIsGoneStillLands) {
    unit& t = add_transport(1, GERMANY);
    unit& u = add_cargo(2, t);
    // No unit has the id 99, so looking up the carrier finds nothing. The landing must go on
    // without a transport to charge.
    u.set_order(99);
    // An order field naming a unit that is no transport names no carrier.
    unit& engineer = add_land(3, ENGINEER, GERMANY);
    engineer.set_prepared(true);
    unit& harbour = add_cargo(4, t);
    harbour.set_type(HARBOR);
    harbour.set_order(engineer.id());
    unload_unit_from_transport(u, 15, 16);
    unload_unit_from_transport(harbour, 15, 17);
    EXPECT_EQ(u.status(), ON_MAP);
    EXPECT_EQ(harbour.status(), ON_MAP);
    // The old transport is untouched although the unit was first put aboard it: only the id in the
    // order field names the carrier.
    EXPECT_FALSE(t.is_used());
    // Spending the landing on whatever unit the id finds would mark this engineer used. Its
    // fortifying state has to survive as well, so the carrier's type must be checked before it is
    // changed.
    EXPECT_TRUE(engineer.is_fortifying_engineer());
    EXPECT_FALSE(engineer.is_used());
    EXPECT_TRUE(logged("U2 unloaded in N1 from ??."));
}

// --- readiness ---------------------------------------------------------------------

TEST_F(LogisticsTest, TransportsAreMadeReadyForTheirSideAndFreedWhenIdle) {
    nation_of(ITALY, AXIS_FRIENDLY);
    unit& german = add_transport(1, GERMANY);
    unit& italian = add_transport(2, ITALY);
    unit& british = add_transport(3, BRITAIN);
    for (unit* t : {&german, &italian, &british}) {
        // All three start spent and bound for the Baltic, so any of them left alone by a call
        // shows its old values.
        t->set_used(true);
        t->set_ap(0);
        t->set_order_zone(BALTIC_SEA);
    }
    add_cargo(4, italian);
    // The Axis reset covers its friendly nations too, hence Italy. It restores flags and points
    // only; the destinations are the business of free_idle_transports.
    reset_transports(AXIS);
    EXPECT_FALSE(german.is_used());
    EXPECT_FALSE(italian.is_used());
    EXPECT_EQ(italian.aps(), 3);
    EXPECT_TRUE(british.is_used());
    EXPECT_EQ(british.aps(), 0);
    free_idle_transports();
    // Freeing looks at cargo and not at sides: the British transport loses its destination as
    // well, even though the reset left it used and without points.
    EXPECT_EQ(german.order_zone(), NO_ZONE);
    EXPECT_EQ(italian.order_zone(), BALTIC_SEA);  // still carries a unit
    EXPECT_EQ(british.order_zone(), NO_ZONE);
}

TEST_F(LogisticsTest, TransportsBoundForAZoneEnterItAsTheFirstFleet) {
    nation_of(ITALY, AXIS_FRIENDLY);
    unit& italian = add_transport(1, ITALY, PORT_KIEL);
    // The transport lies in Kiel and its order zone names where it goes. Releasing a zone moves
    // just those whose order zone is that zone.
    italian.set_order_zone(BALTIC_SEA);
    unit& elsewhere = add_transport(2, GERMANY, PORT_KIEL);
    elsewhere.set_order_zone(NORTH_SEA);
    // A transport of a friendly nation not at war enters, but it alone makes
    // no invasion of nations at war.
    EXPECT_FALSE(release_transports(AXIS, BALTIC_SEA));
    EXPECT_EQ(italian.sea_zone(), BALTIC_SEA);
    // It was a TRANSPORTER in port and changes to FIRST_FLEET on entering, so its role has to be
    // expected anew after a release.
    EXPECT_EQ(italian.fleet_role(), FIRST_FLEET);
    // Still in Kiel after the Baltic release, since it is ordered to the North Sea. The next call
    // moves it and returns true, because Germany is at war.
    EXPECT_EQ(elsewhere.sea_zone(), PORT_KIEL);
    EXPECT_TRUE(release_transports(AXIS, NORTH_SEA));
    EXPECT_EQ(elsewhere.sea_zone(), NORTH_SEA);
}

TEST_F(LogisticsTest, NationsAtWarShareTransportsAndANeutralOnlyWithItself) {
    nation_of(SPAIN, NEUTRAL);
    nation_of(SWEDEN, NEUTRAL);
    // Enemies may share by this test alone: it compares war status, not sides. A caller that needs
    // one side only has to check that separately.
    EXPECT_TRUE(can_share_transport(GERMANY, BRITAIN));
    EXPECT_TRUE(can_share_transport(BRITAIN, RUSSIA));
    EXPECT_FALSE(can_share_transport(GERMANY, SPAIN));
    EXPECT_FALSE(can_share_transport(SPAIN, GERMANY));
    // Being neutral is nothing in common. Two different neutrals are refused, and the last line
    // shows that the same nation always agrees with itself.
    EXPECT_FALSE(can_share_transport(SPAIN, SWEDEN));
    EXPECT_TRUE(can_share_transport(SPAIN, SPAIN));
}

// --- capacities and counts -------------------------------------------------------------

TEST_F(LogisticsTest, BritainAndTheUsaPoolTheirTransports) {
    nation_of(USA, ALLIED);
    nation_of(FRANCE, ALLIED);
    add_transport(1, BRITAIN);
    add_transport(2, USA);
    add_transport(3, USA);
    add_transport(4, FRANCE);
    // Used, so it drops out of both counts: Britain has one unused transport of its own, and the
    // pool holds that one plus two American, which makes 3.
    add_transport(5, BRITAIN).set_used(true);
    EXPECT_EQ(count_unused_transports(BRITAIN), 1);
    EXPECT_EQ(count_transports_pooled(BRITAIN), 3);
    EXPECT_EQ(count_transports_pooled(USA), 3);
    // France is an Allied nation too but stands outside the pool, so it counts its single
    // transport alone.
    EXPECT_EQ(count_transports_pooled(FRANCE), 1);
}

TEST_F(LogisticsTest, TheCapacitiesAtALocationCountTheSideToMove) {
    game_data.set_side(AXIS);
    unit& empty = add_transport(1, GERMANY);
    unit& loaded = add_transport(2, GERMANY);
    add_cargo(3, loaded);
    unit& used = add_transport(4, GERMANY);
    used.set_used(true);
    // This and the next two ships must not count: one is of the other side, one is no transport
    // despite its role, and one lies in another zone.
    add_transport(5, BRITAIN);
    add_ship(6, ESCORT, GERMANY, NORTH_SEA, TRANSPORTER);
    add_transport(7, GERMANY, BALTIC_SEA);
    // Three German transports of 40 each make 120, whether used, loaded or empty.
    EXPECT_EQ(sea_transport_capacity(NORTH_SEA), 120);
    // The loaded transport counts its cargo of 10 and the used one its full 40, together 50, since
    // a used transport offers no room even when empty.
    EXPECT_EQ(used_transport_capacity(NORTH_SEA), 50);
    // The largest room on one transport, not the sum over the zone. The empty one offers 40; once
    // it is used, the loaded one's 40 - 10 = 30 is the best left.
    EXPECT_EQ(max_free_transport_capacity(NORTH_SEA), 40);
    empty.set_used(true);
    EXPECT_EQ(max_free_transport_capacity(NORTH_SEA), 30);
    EXPECT_EQ(count_loaded_transports_at(AXIS, NORTH_SEA), 1);
    // Empty means without cargo, whatever the used flag says. By now both cargoless transports are
    // used, so they are also the 2 of the used count.
    EXPECT_EQ(count_empty_transports_at(AXIS, NORTH_SEA), 2);
    EXPECT_EQ(count_all_transports_at(AXIS, NORTH_SEA), 3);
    EXPECT_EQ(count_used_transports_at(AXIS, NORTH_SEA), 2);
    EXPECT_EQ(count_side_ships_at(NORTH_SEA, AXIS, false), 4);
    EXPECT_EQ(count_side_ships_at(NORTH_SEA, AXIS, true), 0);
    loaded.set_order_zone(BALTIC_SEA);
    // Counted by destination: the transport still lies in the North Sea but is ordered to the
    // Baltic.
    EXPECT_EQ(count_loaded_transports_to(AXIS, BALTIC_SEA), 1);
}

TEST_F(LogisticsTest, OnlyTheFirstWarshipsCountedAreMarkedUsed) {
    for (int id = 1; id <= 5; ++id) add_ship(id, id == 3 ? CARRIER : ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    add_ship(6, SUB, GERMANY, NORTH_SEA, FIRST_FLEET);
    add_transport(7, GERMANY);
    // The limit of 4 applies to the marking and not to the count. Five warships are found, with
    // the submarine and the transport left out, and the first four become used.
    EXPECT_EQ(count_unused_warships_at(AXIS, NORTH_SEA, true, 4), 5);
    int used = 0;
    for (const unit& u : units) used += u.is_used() ? 1 : 0;
    EXPECT_EQ(used, 4);
    // Asked again without marking, one of the five is still unused: 5 - 4 = 1.
    EXPECT_EQ(count_unused_warships_at(AXIS, NORTH_SEA, false, 4), 1);
}

TEST_F(LogisticsTest, ShipsInPortsOfAZoneAndShipsMarkedToMove) {
    add_ship(1, ESCORT, GERMANY, PORT_KIEL, FIRST_FLEET).set_marked_to_move(true);
    add_ship(2, ESCORT, GERMANY, BALTIC_SEA, FIRST_FLEET);
    add_ship(3, ESCORT, BRITAIN, PORT_KIEL, FIRST_FLEET).set_marked_to_move(true);
    // Only the ship in Kiel counts. The second lies in the Baltic itself and not in a port on it,
    // and the third belongs to the other side.
    EXPECT_EQ(count_ships_in_linked_ports(BALTIC_SEA, AXIS), 1);
    EXPECT_EQ(count_ships_in_linked_ports(NORTH_SEA, AXIS), 0);
    // Takes no side, so the British mark counts along with the German one.
    EXPECT_EQ(count_ships_marked_to_move(), 2);
}

// --- lost ports ---------------------------------------------------------------------------

TEST_F(LogisticsTest, ShipsInAPortTheEnemyTookEscapeToItsZone) {
    hold_port(PORT_KIEL, BRITAIN);
    // Friendly but not at war, and still its ship has to flee with the German one.
    nation_of(ITALY, AXIS_FRIENDLY);
    unit& german = add_ship(1, ESCORT, GERMANY, PORT_KIEL, FIRST_FLEET);
    unit& italian = add_ship(2, SUB, ITALY, PORT_KIEL, FIRST_FLEET);
    unit& british = add_ship(3, ESCORT, BRITAIN, PORT_KIEL, FIRST_FLEET);
    unit& held = add_ship(4, ESCORT, GERMANY, PORT_BORDEAUX, FIRST_FLEET);
    unit& sunk = add_ship(5, ESCORT, GERMANY, PORT_KIEL, FIRST_FLEET);
    sunk.set_status(ELIMINATED);  // a ship off the map has no port to flee
    escape_lost_ports(AXIS);
    EXPECT_EQ(sunk.sea_zone(), PORT_KIEL);
    EXPECT_EQ(german.sea_zone(), BALTIC_SEA);
    EXPECT_EQ(italian.sea_zone(), BALTIC_SEA);
    EXPECT_EQ(british.sea_zone(), PORT_KIEL);
    EXPECT_EQ(held.sea_zone(), PORT_BORDEAUX);
    // All escapes of one call are gathered in a single window. Its lines follow the unit list,
    // which runs from the newest unit to the oldest, so U2 comes before U1.
    ASSERT_EQ(headless_message_window().shown.size(), 1u);
    const auto& shown = headless_message_window().shown.back();
    EXPECT_EQ(shown.caption, "Lost port results.");
    EXPECT_EQ(shown.lines, (std::vector<std::string>{"U2 escapes to the Baltic Sea.", "U1 escapes to the Baltic Sea."}));
}

TEST_F(LogisticsTest, NothingLostShowsNothing) {
    add_ship(1, ESCORT, GERMANY, PORT_KIEL, FIRST_FLEET);
    escape_lost_ports(AXIS);
    EXPECT_TRUE(headless_message_window().shown.empty());
}

// Saratov lies inland: with no sea zone next to it, its ships stay in port
// instead of sailing to no location at all.
TEST_F(LogisticsTest, ShipsInALostPortWithoutASeaStay) {
    model_test::test_map m = naval_test::naval_map();
    const hex_pos saratov = hex_grid.port_hex(SARATOV);
    m.at(saratov.x, saratov.y).controller = GERMANY;
    // Changes the cell next to the port before the map is loaded, so that the port finds no sea
    // zone there.
    m.at(saratov.x - 1, saratov.y) = hex_cell{1, 1, 1, 2, 0};  // no sea beside it
    load_map(m);
    // Proves that the edited map really leaves the port without a zone; otherwise the ship staying
    // put would have another cause.
    ASSERT_EQ(hex_grid.port_sea_zone(SARATOV), NO_ZONE);
    unit& russian = add_ship(1, ESCORT, RUSSIA, SARATOV, FIRST_FLEET);
    escape_lost_ports(ALLIED);
    EXPECT_EQ(russian.sea_zone(), SARATOV);
    EXPECT_TRUE(headless_message_window().shown.empty());
}

// --- artificial harbours ----------------------------------------------------------------------

TEST_F(LogisticsTest, APlayersHarbourIsOfferedAtTheFirstTurnStartAndGoneAtTheSecond) {
    unit& harbour = add_unit(1, HARBOR, GERMANY, ON_MAP, 12, 14);
    harbour.set_countdown(2);
    // Queues the player's answer to the coming question. No keeps the harbour, and the countdown
    // alone goes from 2 to 1.
    headless_message_window().answers = {false};
    check_artificial_harbors();
    EXPECT_EQ(harbour.status(), ON_MAP);
    EXPECT_EQ(harbour.countdown(), 1);
    ASSERT_EQ(headless_message_window().shown.size(), 1u);
    EXPECT_EQ(headless_message_window().shown[0].caption, "Ask Harbor Removal.");
    EXPECT_EQ(headless_message_window().shown[0].lines, std::vector<std::string>{"Remove Artificial Harbor?"});
    check_artificial_harbors();
    // From 1 to 0 the harbour goes without a question. BUILDABLE puts it back among the units to
    // be built instead of destroying it.
    EXPECT_EQ(harbour.status(), BUILDABLE);
    ASSERT_EQ(headless_message_window().shown.size(), 2u);
    EXPECT_EQ(headless_message_window().shown[1].caption, "Checking Artificial Harbors.");
    EXPECT_EQ(headless_message_window().shown[1].lines, std::vector<std::string>{"Artificial Harbor Depleted."});
    // The map moves to the harbour before each window, for the question as well as for the notice.
    EXPECT_EQ(scrolls, (std::vector<hex_pos>{{12, 14}, {12, 14}}));
}

TEST_F(LogisticsTest, APlayerMayRemoveAHarbourEarly) {
    unit& harbour = add_unit(1, HARBOR, GERMANY, ON_MAP, 12, 14);
    harbour.set_countdown(2);
    headless_message_window().answers = {true};
    check_artificial_harbors();
    // One turn of its countdown was still left, so the removal here comes from the answer alone.
    EXPECT_EQ(harbour.status(), BUILDABLE);
}

TEST_F(LogisticsTest, AComputerHarbourIsNeverRemoved) {
    options.set_axis_computer(true);
    unit& harbour = add_unit(1, HARBOR, GERMANY, ON_MAP, 12, 14);
    harbour.set_countdown(1);
    // Three turn starts against a countdown of 1: it stops at 0 instead of going below, and
    // reaching 0 removes nothing when the computer plays the side.
    for (int turn = 0; turn < 3; ++turn) check_artificial_harbors();
    EXPECT_EQ(harbour.status(), ON_MAP);
    EXPECT_EQ(harbour.countdown(), 0);
    EXPECT_TRUE(headless_message_window().shown.empty());
    EXPECT_TRUE(scrolls.empty());
}

// --- raid points ---------------------------------------------------------------------------

TEST_F(LogisticsTest, TheFleetRaidsWithItsBestShipAndEveryRaiderRolls) {
    nations.find_by_id(GERMANY)->name = "Germany";
    add_ship(1, ESCORT, GERMANY, NORTH_ATLANTIC, FIRST_FLEET).set_ap_max(5);
    add_ship(2, ESCORT, GERMANY, NORTH_ATLANTIC, FIRST_FLEET).set_ap_max(5);  // first of the equals in the list
    add_ship(3, ESCORT, GERMANY, NORTH_ATLANTIC, FIRST_FLEET).set_ap_max(3);
    add_ship(4, SUB, GERMANY, NORTH_ATLANTIC, RAIDER).set_ap_max(4);
    add_ship(5, TRANSPORT, GERMANY, NORTH_ATLANTIC, RAIDER).set_ap_max(9);  // transports never raid
    add_ship(6, ESCORT, GERMANY, NORTH_ATLANTIC, TRANSPORTER).set_ap_max(9);
    add_ship(7, ESCORT, BRITAIN, NORTH_ATLANTIC, FIRST_FLEET).set_ap_max(9);
    // The list's order is the reverse of the making: U5, U4, .. U1.
    ASSERT_TRUE(test_files::seed_where(
        [] { return general_data::random(4) == 3 && general_data::random(3) == 2; }, "fleet 3, raider 2"));
    // The draws must come in the order the seed was sought for: the fleet first, then the raider.
    // The best ship's 5 points allow at most 5 - 1 = 4 and the roll gives 3; the submarine rolls
    // 2, so the total is 5.
    EXPECT_EQ(total_raid_points(NORTH_ATLANTIC, AXIS), 5);
    EXPECT_EQ(model_test::popup_lines(),
              (std::vector<std::string>{"Finding AXIS raiders in North Atlantic.", "Best RaidVal Ship: U2 Max Pts:4",
                                        "U2 Raids for 3 points.", "Role:1st FLEET Raid Pts:3",
                                        "U4 Raids for 2 points.", "Raider(s): U4  Total Pts:2",
                                        "Role:RAIDER Raid Pts:2"}));
}

TEST_F(LogisticsTest, ShipsWithoutRaidValueTakeNothing) {
    // One point gives a maximum of 1 - 1 = 0. Such a ship is not named as the best one, and no
    // role total is reported.
    add_ship(1, ESCORT, GERMANY, NORTH_ATLANTIC, SECOND_FLEET).set_ap_max(1);
    EXPECT_EQ(total_raid_points(NORTH_ATLANTIC, AXIS), 0);
    EXPECT_EQ(model_test::popup_lines(), std::vector<std::string>{"Finding AXIS raiders in North Atlantic."});
}

// --- speed ------------------------------------------------------------------------------------

TEST_F(LogisticsTest, ShipsSailAtTheirSpeedAndDamagedOnesAtHalf) {
    const int speeds[][2] = {{ESCORT, 32}, {TRANSPORT, 12}, {CARRIER, 30}, {SUB, 20}, {CORPS, 0}};
    int id = 1;
    for (const auto& s : speeds) {
        unit& u = add_ship(id++, s[0], GERMANY, NORTH_SEA, FIRST_FLEET);
        EXPECT_EQ(ship_speed(u), s[1]) << s[0];
        u.set_damage(3);
        // Any damage halves the speed, not in proportion to the amount: an escort drops from 32 to
        // 16 and a submarine from 20 to 10. A land unit has no speed to halve.
        EXPECT_EQ(ship_speed(u), s[0] == CORPS ? 0 : s[1] / 2) << s[0];
    }
}

// Ships are marked to move in the first two impulses only; "MOVE TO" costs
// an AP only to a ship whose location changes.
TEST_F(LogisticsTest, ShipsAreMarkedInTheFirstTwoImpulsesAndPayOnlyForAChangedZone) {
    game_data.set_side(AXIS);
    unit& stays = add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    unit& sails = add_ship(2, ESCORT, GERMANY, NORTH_ATLANTIC, FIRST_FLEET);
    for (unit* u : {&stays, &sails}) {
        u->set_ap_max(3);
        u->set_ap(3);
    }
    for (int impulse : {1, 2, 3}) {
        game_data.set_impulse(impulse);
        EXPECT_EQ(can_mark_to_move(stays), impulse <= 2) << impulse;
    }
    // The loop above ended in impulse 3, in which nothing may be marked or moved, so the impulse
    // is put back first.
    game_data.set_impulse(2);
    stays.set_marked_to_move(true);
    sails.set_marked_to_move(true);
    ASSERT_TRUE(can_move_marked_ships_to(NORTH_SEA, AXIS));
    // Both count as moved, including the one already in the North Sea. That one keeps its 3 points
    // and still loses its mark.
    EXPECT_EQ(move_marked_ships(NORTH_SEA, AXIS), 2);
    EXPECT_EQ(sails.sea_zone(), NORTH_SEA);
    EXPECT_EQ(sails.aps(), 2);
    EXPECT_EQ(stays.aps(), 3);
    EXPECT_FALSE(stays.is_marked_to_move());
}

// The transport display: in the first two impulses the room used, after
// them all of it.
TEST_F(LogisticsTest, AfterTheSecondImpulseNoTransportRoomIsFree) {
    unit& t = add_ship(1, TRANSPORT, GERMANY, NORTH_SEA, TRANSPORTER, 40);
    t.set_order_zone(NO_ZONE);
    // With nothing aboard the room used starts at 0, so the jump to the full total in impulse 3
    // can come only from the impulse.
    ASSERT_EQ(used_transport_capacity(NORTH_SEA), 0);
    for (int impulse : {2, 3}) {
        SCOPED_TRACE(impulse);
        game_data.set_impulse(impulse);
        const transport_points p = transport_display(NORTH_SEA);
        EXPECT_EQ(p.total, sea_transport_capacity(NORTH_SEA));
        // Guards the comparisons around it, which would all hold trivially with a total of 0.
        EXPECT_GT(p.total, 0);
        EXPECT_EQ(p.used, impulse == 2 ? 0 : p.total);
        EXPECT_EQ(p.free, p.total - p.used);
    }
}

// --- new ships and fleet roles ------------------------------------------------------------

// The new-ship list of a port: the side to move's NEW ships whose nation
// owns the port (or an American ship in a port of its alliance's leader);
// in computer mode only the ships of computer-played nations.
TEST_F(LogisticsTest, NewShipsEnterOnlyPortsOfTheirNationAndTheComputerListsOnlyItsOwn) {
    nation_of(USA, ALLIED);
    own_port(PORT_LENINGRAD, RUSSIA);
    own_port(PORT_BORDEAUX, BRITAIN);
    game_data.set_side(ALLIED);
    unit& russian = add_ship(1, ESCORT, RUSSIA, PORT_LENINGRAD, FIRST_FLEET);
    unit& british = add_ship(2, ESCORT, BRITAIN, PORT_BORDEAUX, FIRST_FLEET);
    unit& american = add_ship(3, ESCORT, USA, PORT_BORDEAUX, FIRST_FLEET);
    // A German ship placed at a British port, to show that its recorded port is not enough to get
    // it listed there.
    unit& german = add_ship(4, ESCORT, GERMANY, PORT_BORDEAUX, FIRST_FLEET);
    unit& afloat = add_ship(5, ESCORT, BRITAIN, PORT_BORDEAUX, FIRST_FLEET);
    unit& corps = add_unit(6, CORPS, BRITAIN, NEW, 0, 0);
    // The escort called afloat is left ON_MAP on purpose. It has the right nation and port, and
    // its status alone keeps it off the list.
    for (unit* u : {&russian, &british, &american, &german}) u->set_status(NEW);
    EXPECT_TRUE(may_enter_port(russian, PORT_LENINGRAD));
    EXPECT_FALSE(may_enter_port(russian, PORT_BORDEAUX));
    EXPECT_TRUE(may_enter_port(british, PORT_BORDEAUX));
    EXPECT_FALSE(may_enter_port(british, PORT_LENINGRAD));
    // Admitted as an American ship because Britain owns Bordeaux. Leningrad is refused although
    // Russia is on the same side, as is German Kiel.
    EXPECT_TRUE(may_enter_port(american, PORT_BORDEAUX));
    EXPECT_FALSE(may_enter_port(american, PORT_LENINGRAD));
    EXPECT_FALSE(may_enter_port(american, PORT_KIEL));

    // Sets up a new list for each question, since the options and the side to move change between
    // the calls and the list is filled in setup.
    const auto listed = [](int port, bool computer) {
        ship_insert_list list;
        list.setup(port, computer);
        std::vector<int> ids;
        for (int row = 0; row < list.count(); ++row) ids.push_back(found(list.ship(row), "ship").id());
        return ids;
    };
    // The list runs in unit order: the last added first.
    EXPECT_EQ(listed(PORT_BORDEAUX, false), (std::vector<int>{3, 2}));
    EXPECT_EQ(listed(PORT_LENINGRAD, false), (std::vector<int>{1}));
    // Computer mode with no nation played by the computer leaves nobody to list, even though the
    // same port has two ships for the player.
    EXPECT_TRUE(listed(PORT_BORDEAUX, true).empty());
    options.set_allied_computer(true);
    EXPECT_EQ(listed(PORT_BORDEAUX, true), (std::vector<int>{3, 2}));
    // Russia is played by its own option.
    EXPECT_TRUE(listed(PORT_LENINGRAD, true).empty());
    options.set_russia_computer(true);
    options.set_allied_computer(false);
    EXPECT_EQ(listed(PORT_LENINGRAD, true), (std::vector<int>{1}));
    EXPECT_TRUE(listed(PORT_BORDEAUX, true).empty());
    // The Axis moving lists no Allied ship, even in a port of its own.
    game_data.set_side(AXIS);
    german.set_sea_zone(PORT_KIEL);
    EXPECT_EQ(listed(PORT_KIEL, false), (std::vector<int>{4}));
    EXPECT_TRUE(listed(PORT_BORDEAUX, false).empty());
    // Listing alone moves nothing: neither the ship on the map nor the new corps has changed
    // status.
    EXPECT_EQ(afloat.status(), ON_MAP);
    EXPECT_EQ(corps.status(), NEW);
}

TEST_F(LogisticsTest, TheNewShipListHoldsAtMostAHundredShips) {
    // One ship more than the list can hold. The one left off is never marked by mark_all, so the
    // placing takes in exactly the maximum and the rest wait.
    for (int id = 1; id <= ship_insert_list::max_ships + 1; ++id)
        add_ship(id, ESCORT, GERMANY, PORT_KIEL, FIRST_FLEET).set_status(NEW);
    ship_insert_list list;
    list.setup(PORT_KIEL, false);
    EXPECT_EQ(list.count(), ship_insert_list::max_ships);
    list.mark_all();
    EXPECT_EQ(place_marked_ships(PORT_KIEL, false), ship_insert_list::max_ships);
}

// A zone takes at most four raiders, and a transport never raids; the other
// roles take any number.
TEST_F(LogisticsTest, AZoneTakesFourRaidersAndNoTransportAmongThem) {
    game_data.set_side(AXIS);
    for (int raiders : {3, 4}) {
        SCOPED_TRACE(raiders);
        // Clears the previous round's ships, which would otherwise count among the raiders. The
        // formation is made anew in each round and is gone before this line runs again.
        units.clear();
        for (int id = 1; id <= raiders; ++id) add_ship(id, ESCORT, GERMANY, NORTH_SEA, RAIDER);
        unit& ship = add_ship(10, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
        unit& transport = add_ship(11, TRANSPORT, GERMANY, NORTH_SEA, FIRST_FLEET, 40);
        fleet_formation f;
        f.setup(NORTH_SEA);
        ASSERT_EQ(int(f.in_panel(RAIDER).size()), raiders);
        ASSERT_TRUE(f.select_unit(ship));
        f.select_role(SECOND_FLEET);
        EXPECT_TRUE(f.can_move_to());
        f.select_role(RAIDER);
        // With three raiders the ship becomes the fourth and is let in; with four it would be the
        // fifth. Choosing the role is possible either way, only the move is refused.
        EXPECT_EQ(f.can_move_to(), raiders < fleet_formation::max_raiders);
        f.move_to();
        // A refused move leaves the ship selected and in the passing role SHIP_MOVING. It has to
        // be cancelled before another ship can be selected.
        EXPECT_EQ(ship.fleet_role(), raiders < fleet_formation::max_raiders ? RAIDER : SHIP_MOVING);
        f.cancel();
        // After a successful move nothing is selected, so cancel changes nothing and the new role
        // stays. After a refused one it restores the role from before the selection.
        EXPECT_EQ(ship.fleet_role(), raiders < fleet_formation::max_raiders ? RAIDER : FIRST_FLEET);
        ASSERT_TRUE(f.select_unit(transport));
        f.select_role(RAIDER);
        EXPECT_FALSE(f.can_move_to());
        f.select_role(TRANSPORTER);
        EXPECT_TRUE(f.can_move_to());
        f.move_to();
        EXPECT_EQ(transport.fleet_role(), TRANSPORTER);
    }
}

// --- lost ports of every sea -----------------------------------------------------------------

// The ships of every port the enemy takes, of either side, sail out to the
// port's own zone, the Black Sea's and Saratov's as the Baltic's.
TEST_F(LogisticsTest, ShipsOfEveryLostPortEscapeToThatPortsZone) {
    std::vector<int> ports;
    for (int port = FIRST_PORT; port <= LAST_PORT; ++port) ports.push_back(port);
    // Saratov's number lies outside the run from FIRST_PORT to LAST_PORT, so it is added by hand,
    // with its zone named below.
    ports.push_back(SARATOV);
    for (int side : {AXIS, ALLIED}) {
        for (int port : ports) {
            SCOPED_TRACE(testing::Message() << "side " << side << ", port " << port);
            const int zone = port == SARATOV ? BLACK_SEA : naval_test::port_zone(port);
            // The holders of the last round go first, and then the new one is set. Without this,
            // ports lost earlier would stay lost.
            held.clear();
            hold_port(port, side == AXIS ? BRITAIN : GERMANY);
            units.clear();
            headless_message_window().reset();
            unit& ship = add_ship(1, ESCORT, side == AXIS ? GERMANY : BRITAIN, port, FIRST_FLEET);
            escape_lost_ports(side);
            EXPECT_EQ(ship.sea_zone(), zone);
            ASSERT_EQ(headless_message_window().shown.size(), 1u);
            EXPECT_EQ(headless_message_window().shown.back().lines,
                      std::vector<std::string>{"U1 escapes to the " + sea_zone_name(zone) + "."});
        }
    }
}

// A port held by a nation of the ship's side is no lost port, whoever holds
// it; one held by a neutral is.
TEST_F(LogisticsTest, APortHeldByAnAllyIsNotLostAndOneHeldByANeutralIs) {
    nation_of(ITALY, AXIS_FRIENDLY);
    nation_of(SPAIN, NEUTRAL);
    struct port_case {
        int holder;
        bool escapes;
    };
    // Only the neutral holder drives the ship out. Italy is merely friendly to the Axis, yet its
    // holding the port is enough to keep it open.
    for (port_case c : {port_case{ITALY, false}, {GERMANY, false}, {SPAIN, true}}) {
        SCOPED_TRACE(c.holder);
        held.clear();
        hold_port(PORT_GIBRALTAR, c.holder);
        units.clear();
        unit& ship = add_ship(1, ESCORT, GERMANY, PORT_GIBRALTAR, FIRST_FLEET);
        escape_lost_ports(AXIS);
        EXPECT_EQ(ship.sea_zone(), c.escapes ? naval_test::port_zone(PORT_GIBRALTAR) : PORT_GIBRALTAR);
    }
}

// Saratov, a port off the sea zones' list, is closed to a side that does not
// hold it, and open from the Black Sea to one that does.
TEST_F(LogisticsTest, SaratovIsClosedToTheSideThatDoesNotHoldIt) {
    game_data.set_side(ALLIED);
    for (int holder : {GERMANY, RUSSIA}) {
        SCOPED_TRACE(holder);
        held.clear();
        hold_port(SARATOV, holder);
        // The passage is judged for the side to move, here the Allies: closed while Germany holds
        // the port and open once Russia does.
        EXPECT_EQ(is_sea_passage_blocked(BLACK_SEA, SARATOV), holder == GERMANY);
    }
}

}  // namespace
