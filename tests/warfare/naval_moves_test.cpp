// The player's ship orders without a window: the ships and colours of the
// navy window's boxes, marking ships and "MOVE TO", the button states, the
// convoy buttons, the ship list of a location, the new ships of a port and
// the fleet roles of a zone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/game_options.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/supply.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "tests/model/supply_fixture.h"
#include "tests/warfare/case_names.h"
#include "tests/warfare/naval_fixture.h"
#include "warfare/naval_logistics.h"
#include "warfare/naval_moves.h"
#include "warfare/naval_search.h"
#include "tests/found.h"

namespace {

using naval_test::NavalTest;

// The box colours, as the window paints them (blue, green, red bytes).
constexpr int navy = 0x800000, black = 0x000000, teal = 0x808000, blue = 0xFF0000, white = 0xFFFFFF;

// Puts ships on the global board with the Axis to move in the first impulse, where marking is
// allowed, and asks the window-free order functions what they show and permit. A ship's path runs
// from being listed or shown in a box, through its mark to move or insert, to the call that acts
// on the marks; the fleet roles run likewise from selection to move or cancel. Side, impulse, port
// holders and computer options steer the answers, so the cases change those between calls. Lists
// are compared as ids in order, which runs from the newest unit to the oldest.
class ShipOrders : public NavalTest {
protected:
    void SetUp() override {
        NavalTest::SetUp();
        game_data.set_side(AXIS);
        game_data.set_impulse(1);
    }
    // Keeps the order of the list, so comparing the result checks the sequence as well as the
    // members.
    static std::vector<int> ids(const std::vector<unit*>& list) {
        std::vector<int> out;
        for (const unit* u : list) out.push_back(u->id());
        return out;
    }
    // Sets the mark without asking can_mark_to_move. This lets a case build marks the orders would
    // refuse, such as one on an enemy ship or on a ship already moved.
    static unit& marked(unit& u) {
        u.set_marked_to_move(true);
        return u;
    }
};

// --- the boxes ------------------------------------------------------------------------------

// A box shows the side's ON MAP ships lying there; the side to move's marked
// ships are in the moving stack instead, while the other side's marks wait
// for its own turn.
TEST_F(ShipOrders, ABoxShowsTheShipsLyingThereAndTheMovingStackTheMarkedOnesOfTheSideToMove) {
    add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    marked(add_ship(2, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET));
    marked(add_ship(3, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET));
    add_ship(4, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET).set_status(NEW);
    // Italy is not made an Axis nation in this case, so its ship appears in neither side's box nor
    // in the hint.
    add_ship(5, ESCORT, ITALY, NORTH_SEA, FIRST_FLEET);
    // A land unit whose x happens to equal the zone's number. Matching the number alone would put
    // it in the box, so the type has to be checked.
    add_unit(6, CORPS, GERMANY, ON_MAP, NORTH_SEA, 0);
    add_ship(7, ESCORT, GERMANY, BALTIC_SEA, FIRST_FLEET);

    EXPECT_EQ(ids(ships_in_box(NORTH_SEA, AXIS)), (std::vector<int>{1}));
    EXPECT_EQ(ids(ships_in_box(MOVE_STACK, AXIS)), (std::vector<int>{2}));
    EXPECT_EQ(ids(ships_in_box(NORTH_SEA, ALLIED)), (std::vector<int>{3}));
    EXPECT_TRUE(ships_in_box(MOVE_STACK, ALLIED).empty());
    EXPECT_EQ(ids(ships_in_box(BALTIC_SEA, AXIS)), (std::vector<int>{7}));
    EXPECT_TRUE(has_marked_ships(AXIS));
    EXPECT_FALSE(has_marked_ships(ALLIED));
    // Each ship's name is followed by a blank, and an empty side still shows its label. The marked
    // U2 is missing here because it is in the moving stack.
    EXPECT_EQ(navy_box_hint(NORTH_SEA, AXIS), "AXIS:U1   ALLIES:U3 ");
    EXPECT_EQ(navy_box_hint(MOVE_STACK, AXIS), "Moving Ships: U2 ");
    EXPECT_EQ(navy_box_hint(MOVE_STACK, ALLIED), "Moving Ships: ");

    game_data.set_side(ALLIED);
    // With the Allies to move, U2's mark no longer takes it out of its box, while U3 now moves
    // over to the stack. No mark was changed, only the side.
    EXPECT_EQ(ids(ships_in_box(NORTH_SEA, AXIS)), (std::vector<int>{2, 1}));
    EXPECT_EQ(ids(ships_in_box(MOVE_STACK, ALLIED)), (std::vector<int>{3}));
    EXPECT_TRUE(ships_in_box(NORTH_SEA, ALLIED).empty());
    EXPECT_TRUE(has_marked_ships(ALLIED));
    EXPECT_FALSE(has_marked_ships(AXIS));
    EXPECT_EQ(navy_box_hint(NORTH_SEA, ALLIED), "AXIS:U2 U1   ALLIES:");
}

// One question about a box and the colour expected. Several rows meet two conditions at once, to
// fix which of them is tested first.
struct colour_case {
    const char* name;
    int location;
    int side;
    int selected;
    bool on_route;
    int colour;
};

class BoxColour : public ShipOrders, public ::testing::WithParamInterface<colour_case> {};

// Every port but Bordeaux held by Germany: blue for the selected box before
// white for a convoy route, teal for the moving stack, black for a port the
// side does not hold (Saratov and both ends of the ports included), navy for
// the rest; a sea zone is never black.
TEST_P(BoxColour, Is) {
    // The one port taken from Germany, so it is the enemy's for the Axis rows and the own port for
    // the Allied ones.
    own_port(PORT_BORDEAUX, BRITAIN);
    const colour_case& c = GetParam();
    EXPECT_EQ(navy_box_colour(c.location, c.side, c.selected, c.on_route), c.colour);
}

// Beyond blue before white, the rows with on_route set show that white also comes before black for
// an enemy port and before teal for the moving stack.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxColour,
    ::testing::Values(colour_case{"selected", NORTH_SEA, AXIS, NORTH_SEA, true, blue},
                      colour_case{"selectedenemyport", PORT_BORDEAUX, AXIS, PORT_BORDEAUX, false, blue},
                      colour_case{"onroute", NORTH_SEA, AXIS, BALTIC_SEA, true, white},
                      colour_case{"enemyportonroute", PORT_BORDEAUX, AXIS, BALTIC_SEA, true, white},
                      colour_case{"movingstack", MOVE_STACK, AXIS, NORTH_SEA, false, teal},
                      colour_case{"movingstackonroute", MOVE_STACK, AXIS, NORTH_SEA, true, white},
                      colour_case{"movingstackselected", MOVE_STACK, AXIS, MOVE_STACK, false, blue},
                      colour_case{"enemyport", PORT_BORDEAUX, AXIS, NORTH_SEA, false, black},
                      colour_case{"ownport", PORT_BORDEAUX, ALLIED, NORTH_SEA, false, navy},
                      colour_case{"germanport", PORT_KIEL, AXIS, NORTH_SEA, false, navy},
                      colour_case{"germanportforallies", PORT_KIEL, ALLIED, NORTH_SEA, false, black},
                      colour_case{"firstport", FIRST_PORT, ALLIED, NORTH_SEA, false, black},
                      colour_case{"lastport", LAST_PORT, ALLIED, NORTH_SEA, false, black},
                      colour_case{"saratov", SARATOV, ALLIED, NORTH_SEA, false, black},
                      colour_case{"saratovheld", SARATOV, AXIS, NORTH_SEA, false, navy},
                      colour_case{"seazone", BLACK_SEA, ALLIED, NORTH_SEA, false, navy},
                      colour_case{"firstzone", BALTIC_SEA, ALLIED, NORTH_SEA, false, navy}),
    warfare_test::case_name{});

// --- marking and moving ---------------------------------------------------------------------

// A transport is bound for an invasion while its order zone is a sea zone.
TEST_F(ShipOrders, OnlyATransportOrderedToASeaZoneHasADestinationAndMayNotBeMarked) {
    unit& transport = add_ship(1, TRANSPORT, GERMANY, NORTH_SEA, TRANSPORTER, 40);
    unit& escort = add_ship(2, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    // The two ends of the sea zones with a value just outside either end: -1 lies below the Baltic
    // and FIRST_PORT is no sea zone, so neither makes a destination.
    for (int zone : std::vector<int>{-1, BALTIC_SEA, NORTH_SEA, BLACK_SEA, FIRST_PORT, NO_ZONE}) {
        SCOPED_TRACE(zone);
        const bool bound = zone >= BALTIC_SEA && zone <= BLACK_SEA;
        transport.set_order_zone(zone);
        escort.set_order_zone(zone);
        EXPECT_EQ(has_destination(transport), bound);
        // The escort carries the same order zone each time. For a ship that is no transport the
        // field means nothing and never prevents marking.
        EXPECT_FALSE(has_destination(escort));
        EXPECT_EQ(can_mark_to_move(transport), !bound);
        EXPECT_TRUE(can_mark_to_move(escort));
    }
}

TEST_F(ShipOrders, OnlyAnUnmovedShipOnTheMapOfTheSideToMoveMayBeMarked) {
    unit& ready = add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    unit& moved = add_ship(2, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    // Spends a point without changing the place, which is what counts as having moved.
    moved.use_ap();
    unit& fresh = add_ship(3, ESCORT, GERMANY, PORT_KIEL, FIRST_FLEET);
    fresh.set_status(NEW);
    unit& british = add_ship(4, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET);
    unit& corps = add_unit(5, CORPS, GERMANY, ON_MAP, 20, 20);
    // Impulses 0 and 3 lie just outside the two in which ships may be marked.
    for (int impulse : {0, 1, 2, 3}) {
        SCOPED_TRACE(impulse);
        game_data.set_impulse(impulse);
        EXPECT_EQ(can_mark_to_move(ready), impulse == 1 || impulse == 2);
    }
    // Back to an impulse that allows marking, so the four refusals below come from the ships
    // themselves: one has moved, one is not on the map yet, one is the enemy's and one is no ship.
    game_data.set_impulse(2);
    EXPECT_FALSE(can_mark_to_move(moved));
    EXPECT_FALSE(can_mark_to_move(fresh));
    EXPECT_FALSE(can_mark_to_move(british));
    EXPECT_FALSE(can_mark_to_move(corps));
    // Changing the side alone turns both answers round, without touching either ship.
    game_data.set_side(ALLIED);
    EXPECT_TRUE(can_mark_to_move(british));
    EXPECT_FALSE(can_mark_to_move(ready));
}

// The marked ships that move are the side to move's that may still move; a
// mark left on a ship that has moved shows in the stack but does not sail.
TEST_F(ShipOrders, OnlyMarkedShipsThatMayStillMoveSail) {
    unit& sails = marked(add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET));
    unit& moved = marked(add_ship(2, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET));
    moved.use_ap();
    add_ship(3, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    unit& british = marked(add_ship(4, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET));
    // Stricter than the moving stack, which shows the moved ship too. Whoever moves ships has to
    // use this list and not the contents of the box.
    EXPECT_EQ(ids(marked_ships(AXIS)), (std::vector<int>{1}));
    EXPECT_TRUE(marked_ships(ALLIED).empty());
    EXPECT_EQ(ids(ships_in_box(MOVE_STACK, AXIS)), (std::vector<int>{2, 1}));
    // One sailed, although two Axis ships were marked. The other keeps both its place and its
    // mark.
    EXPECT_EQ(move_marked_ships(NORTH_ATLANTIC, AXIS), 1);
    EXPECT_EQ(sails.sea_zone(), NORTH_ATLANTIC);
    EXPECT_EQ(moved.sea_zone(), NORTH_SEA);
    EXPECT_TRUE(moved.is_marked_to_move());
    EXPECT_TRUE(british.is_marked_to_move());
    EXPECT_EQ(british.sea_zone(), NORTH_SEA);
    game_data.set_impulse(3);
    EXPECT_FALSE(has_marked_ships(ALLIED));
    // Still true in an impulse where nothing may be marked: it looks for marks left standing, and
    // U2 never lost its own.
    EXPECT_TRUE(has_marked_ships(AXIS));
}

// "MOVE TO" goes to a sea zone or a port only, and only when no marked ship
// meets a closed strait or a port the side does not hold on its way.
TEST_F(ShipOrders, MarkedShipsSailOnlyWhereNoneOfThemIsBlocked) {
    // Without a marked ship there is nothing to send, so even an open sea is refused.
    EXPECT_FALSE(can_move_marked_ships_to(NORTH_SEA, AXIS));
    marked(add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET));
    // Saratov is turned down along with the numbers that are no location, although it is a port:
    // it cannot be reached by MOVE TO.
    for (int location : std::vector<int>{-1, MOVE_STACK, SARATOV, NO_LOC}) EXPECT_FALSE(can_move_marked_ships_to(location, AXIS)) << location;
    // The first and last sea zone and port, to show that both ends of each range are accepted
    // while no port is lost.
    for (int location : {BALTIC_SEA, BLACK_SEA, FIRST_PORT, LAST_PORT})
        EXPECT_TRUE(can_move_marked_ships_to(location, AXIS)) << location;
    own_port(PORT_BORDEAUX, BRITAIN);
    EXPECT_FALSE(can_move_marked_ships_to(PORT_BORDEAUX, AXIS));
    // The move makes the same check itself and returns 0, so a caller that did not ask first sends
    // nobody.
    EXPECT_EQ(move_marked_ships(PORT_BORDEAUX, AXIS), 0);

    // Kiel lost: the Baltic is shut. The first marked ship may sail out of
    // the North Sea, the second not out of the Baltic.
    own_port(PORT_KIEL, BRITAIN);
    unit& baltic = marked(add_ship(2, ESCORT, GERMANY, BALTIC_SEA, FIRST_FLEET));
    // One blocked ship holds back the whole group. The ship in the North Sea could reach the
    // Atlantic alone, as the last lines show once the other's mark is gone.
    EXPECT_FALSE(can_move_marked_ships_to(NORTH_ATLANTIC, AXIS));
    EXPECT_FALSE(can_move_marked_ships_to(BALTIC_SEA, AXIS));
    baltic.set_marked_to_move(false);
    EXPECT_TRUE(can_move_marked_ships_to(NORTH_ATLANTIC, AXIS));
    // The strait is shut in both directions: the ship left in the North Sea cannot sail in either.
    EXPECT_FALSE(can_move_marked_ships_to(BALTIC_SEA, AXIS));
}

// --- the buttons ----------------------------------------------------------------------------

struct button_case {
    const char* name;
    int impulse;
    int selected;
    bool marked_elsewhere;  // a ship of the side marked at the Baltic
    bool computer_ships;    // the Axis played by the computer
    navy_buttons expected;
};

// Puts the same ships out for each row; only the impulse, the selected box, the extra marked ship
// and the computer's side differ.
class NavyButtons : public ShipOrders, public ::testing::WithParamInterface<button_case> {};

// A German escort at sea in the North Sea, in Kiel and at Saratov, a new
// German ship to enter; Bordeaux held by Britain. SELECT and FORM. never
// show at Saratov.
TEST_P(NavyButtons, Are) {
    const button_case& c = GetParam();
    own_port(PORT_BORDEAUX, BRITAIN);
    own_port(PORT_KIEL, GERMANY);
    own_port(SARATOV, GERMANY);
    game_data.set_impulse(c.impulse);
    options.set_axis_computer(c.computer_ships);
    add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    add_ship(2, ESCORT, GERMANY, PORT_KIEL, FIRST_FLEET);
    // Recorded at Kiel, yet the Saratov rows expect the new-ships button too. A new ship may enter
    // any port its nation owns, not just the one stored with it.
    add_ship(3, ESCORT, GERMANY, PORT_KIEL, FIRST_FLEET).set_status(NEW);
    add_ship(4, ESCORT, GERMANY, SARATOV, FIRST_FLEET);
    // The mark is in the Baltic and not at a location any row selects, so what changes at the
    // selected box comes from a mark elsewhere.
    if (c.marked_elsewhere) marked(add_ship(5, ESCORT, GERMANY, BALTIC_SEA, FIRST_FLEET));
    // Compared button by button, so that a failure names the one that is wrong.
    const navy_buttons b = navy_button_states(c.selected, AXIS);
    EXPECT_EQ(b.select, c.expected.select);
    EXPECT_EQ(b.new_ships, c.expected.new_ships);
    EXPECT_EQ(b.move_to, c.expected.move_to);
    EXPECT_EQ(b.form, c.expected.form);
}

// navy_buttons{select, new_ships, move_to, form}
INSTANTIATE_TEST_SUITE_P(
    Cases, NavyButtons,
    ::testing::Values(button_case{"atsea", 1, NORTH_SEA, false, false, {true, false, false, true}},
                      button_case{"emptysea", 1, NORTH_ATLANTIC, false, false, {false, false, false, false}},
                      button_case{"ownport", 1, PORT_KIEL, false, false, {true, true, false, false}},
                      button_case{"ownportsecondimpulse", 2, PORT_KIEL, false, false, {true, true, false, false}},
                      button_case{"ownportthirdimpulse", 3, PORT_KIEL, false, false, {true, false, false, false}},
                      button_case{"enemyport", 1, PORT_BORDEAUX, false, false, {false, false, false, false}},
                      button_case{"shipsmarked", 1, NORTH_SEA, true, false, {false, false, true, true}},
                      button_case{"shipsmarkedport", 1, PORT_KIEL, true, false, {false, true, true, false}},
                      button_case{"markedtoenemyport", 1, PORT_BORDEAUX, true, false, {false, false, false, false}},
                      button_case{"computershipsatsea", 1, NORTH_SEA, false, true, {false, false, false, false}},
                      button_case{"computershipsinport", 1, PORT_KIEL, false, true, {false, true, false, false}},
                      button_case{"saratov", 1, SARATOV, true, false, {false, true, false, false}},
                      button_case{"saratovnonemarked", 1, SARATOV, false, false, {false, true, false, false}},
                      button_case{"movingstack", 1, MOVE_STACK, true, false, {false, false, false, false}},
                      button_case{"nolocation", 1, NO_LOC, true, false, {false, false, false, false}}),
    warfare_test::case_name{});

// A player's ship beside a computer's: SELECT shows while the box holds more
// ships than the computer's own.
TEST_F(ShipOrders, SelectNeedsAShipTheComputerDoesNotPlay) {
    // Russia on the Axis side, played by its own option.
    nation_of(RUSSIA, AXIS);
    // Now the German ship is the computer's: one ship in the box and one of them the computer's,
    // which leaves none for the player.
    options.set_axis_computer(true);
    add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    EXPECT_FALSE(navy_button_states(NORTH_SEA, AXIS).select);
    EXPECT_FALSE(navy_button_states(NORTH_SEA, AXIS).form);
    add_ship(2, ESCORT, RUSSIA, NORTH_SEA, FIRST_FLEET);
    // Two ships, one of them the computer's, so one is left to order. Once Russia is played by the
    // computer as well, nothing is left again.
    EXPECT_TRUE(navy_button_states(NORTH_SEA, AXIS).select);
    EXPECT_TRUE(navy_button_states(NORTH_SEA, AXIS).form);
    options.set_russia_computer(true);
    EXPECT_FALSE(navy_button_states(NORTH_SEA, AXIS).select);
}

TEST_F(ShipOrders, NoNewShipsButtonWithoutANewShipThatMayEnterThePort) {
    // A new ship of Italy may not enter a German port.
    nation_of(ITALY, AXIS);
    own_port(PORT_KIEL, GERMANY);
    add_ship(1, ESCORT, ITALY, PORT_KIEL, FIRST_FLEET).set_status(NEW);
    // Italy is on the Axis side here, but the port must belong to the ship's own nation. The side
    // alone opens nothing.
    EXPECT_FALSE(navy_button_states(PORT_KIEL, AXIS).new_ships);
    add_ship(2, ESCORT, GERMANY, PORT_KIEL, FIRST_FLEET).set_status(NEW);
    EXPECT_TRUE(navy_button_states(PORT_KIEL, AXIS).new_ships);
    // Asked for the Allies, the same German ship in the same German port does not count.
    EXPECT_FALSE(navy_button_states(PORT_KIEL, ALLIED).new_ships);
}

// --- convoy buttons -------------------------------------------------------------------------

TEST_F(ShipOrders, AConvoyButtonShowsItsNameAndBasePointsAndItsRouteOnlyLocationsWithABox) {
    std::vector<std::string> convoys = model_test::quiet_convoys();
    // The route mixes real locations with MOVE_STACK and NO_ZONE, which have no box on a route.
    // Both stand between valid entries, so skipping them must not end the route early.
    convoys[0] = model_test::convoy_line({BALTIC_SEA, MOVE_STACK, PORT_KIEL, SARATOV, NO_ZONE, NORTH_SEA, LAST_PORT}, 12,
                                         4, BRITAIN, 0, "Murmansk");
    ASSERT_TRUE(supply_net.read_supply(file(model_test::supply_text(convoys, unit_test::fixture_supply()))));
    EXPECT_EQ(convoy_button_caption(0), "Murmansk 12");
    // The points are set two wide after a blank: 12 fills both places, while 5 gets a second blank
    // in front.
    EXPECT_EQ(convoy_button_caption(1), "Quiet1  5");
    // The places without a box are dropped and the others keep the order in which the convoy
    // passes them.
    EXPECT_EQ(convoy_route_locations(0), (std::vector<int>{BALTIC_SEA, PORT_KIEL, SARATOV, NORTH_SEA, LAST_PORT}));
    EXPECT_TRUE(convoy_route_locations(1).empty());
}

// --- the ship list --------------------------------------------------------------------------

TEST_F(ShipOrders, AShipRowShowsWhatTheShipDoesAndAStarWhenDamaged) {
    unit& ship = add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    ship.set_name("Scharnhorst");
    ship.set_cost(12);
    ship.set_nation(GERMANY);
    const std::string nation = std::to_string(GERMANY);
    // The name in 13, the state from column 14, the nation from 38 (the cost
    // row one further and one longer), 42 columns.
    const auto row = [&](const std::string& what) {
        // The name has 11 letters and three blanks bring it to 14, where the state begins. The
        // other parts are padded to fixed columns, so the state's length does not shift the
        // nation.
        std::string r = "Scharnhorst   " + what;
        r.resize(what == "12" ? 38 : 37, ' ');
        r += nation;
        r.resize(what == "12" ? 43 : 42, ' ');
        return r;
    };
    EXPECT_EQ(ship_move_row(ship), row("12"));
    ship.set_damage(1);
    std::string damaged = row("12");
    // The star replaces one character instead of being added. The row keeps its width and the
    // columns after it stay in place.
    damaged[std::size_t(damage_marker_column)] = '*';
    EXPECT_EQ(ship_move_row(ship), damaged);
    ship.set_damage(0);
    ship.set_type(TRANSPORT);
    ship.set_order_zone(NORTH_SEA);
    // From here each step leaves the earlier state set, so the row shows which comes first: MOVED
    // hides AMPHIB, and MOVING hides both.
    EXPECT_EQ(ship_move_row(ship), row("AMPHIB"));
    ship.use_ap();
    EXPECT_EQ(ship_move_row(ship), row("MOVED"));
    ship.set_marked_to_move(true);
    EXPECT_EQ(ship_move_row(ship), row("MOVING"));
}

TEST_F(ShipOrders, AnOverlongNameStillLeavesTheDamageMarkInItsColumn) {
    unit& ship = add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    // Forty letters, far past the 13 kept for a name and long enough to run over the column of the
    // star.
    ship.set_name(std::string(40, 'X'));
    ship.set_damage(2);
    const std::string row = ship_move_row(ship);
    // The size is checked before indexing, since reading past the end of the string would be
    // undefined.
    ASSERT_GT(row.size(), std::size_t(damage_marker_column));
    EXPECT_EQ(row[std::size_t(damage_marker_column)], '*');
    ship.set_name("A");
    ship.set_damage(0);
    // A sound ship has a blank in that column even with the shortest name, so the row is padded at
    // least that far.
    EXPECT_EQ(ship_move_row(ship)[std::size_t(damage_marker_column)], ' ');
}

TEST_F(ShipOrders, TheShipListHoldsTheSideToMovesShipsAtTheLocation) {
    add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    marked(add_ship(2, SUB, GERMANY, NORTH_SEA, RAIDER));
    add_ship(3, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET);
    add_ship(4, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET).set_status(NEW);
    add_ship(5, ESCORT, GERMANY, BALTIC_SEA, FIRST_FLEET);
    ship_move_list list;
    list.setup(NORTH_SEA);
    EXPECT_EQ(list.location(), NORTH_SEA);
    EXPECT_EQ(list.title(), "AXIS Ships in " + sea_zone_name(NORTH_SEA));
    ASSERT_EQ(list.count(), 2);
    // The marked submarine stays in this list, unlike in the box, because the player needs it here
    // to cancel its mark. As the newer of the two it comes first.
    EXPECT_EQ(list.id(0), 2);
    EXPECT_EQ(list.id(1), 1);
    EXPECT_EQ(list.row_text(0), ship_move_row(*list.ship(0)));
    // Rows one past the end or below zero are answered with an empty text or a null pointer, so
    // the window may ask for more rows than there are.
    EXPECT_EQ(list.row_text(2), "");
    EXPECT_EQ(list.ship(-1), nullptr);
    EXPECT_EQ(list.ship(2), nullptr);

    game_data.set_side(ALLIED);
    // The side is read at setup. Calling it again replaces the old contents instead of adding the
    // British ship to the two German ones.
    list.setup(NORTH_SEA);
    EXPECT_EQ(list.title(), "ALLIES Ships in " + sea_zone_name(NORTH_SEA));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.id(0), 3);
}

TEST_F(ShipOrders, TheShipListHoldsAtMostAHundredShips) {
    // One ship beyond the limit; the list stops at its maximum and does not grow.
    for (int id = 1; id <= ship_move_list::max_ships + 1; ++id) add_ship(id, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    ship_move_list list;
    list.setup(NORTH_SEA);
    EXPECT_EQ(list.count(), ship_move_list::max_ships);
}

TEST_F(ShipOrders, TheSelectionStaysWithinTheList) {
    for (int id = 1; id <= 3; ++id) add_ship(id, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    ship_move_list list;
    list.setup(NORTH_SEA);
    EXPECT_EQ(list.selected_row(), -1);
    EXPECT_EQ(list.selected(), nullptr);
    for (int row : {-1, 3, 7}) {
        // A valid row is selected first, so the case shows that a bad one clears the selection and
        // does not leave the earlier one in force. Row 3 is the first past a list of three.
        list.select(1);
        list.select(row);
        EXPECT_EQ(list.selected_row(), -1) << row;
    }
    list.select(0);
    EXPECT_EQ(list.selected(), list.ship(0));
    list.select(2);
    EXPECT_EQ(found(list.selected(), "selected").id(), list.id(2));
}

TEST_F(ShipOrders, MoveMarksAndCancelsOnlyAShipThatMayBeMarked) {
    unit& ready = add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    unit& moved = add_ship(2, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    moved.use_ap();
    ship_move_list list;
    list.setup(NORTH_SEA);
    EXPECT_FALSE(list.can_toggle());
    EXPECT_EQ(list.move_caption(), "MOVE");
    // Without a selection the toggle does nothing, so the button needs no check of its own.
    list.toggle_selected();
    // The older ship is in the second row, so row 1 is the one that may move and row 0 the one
    // that has moved.
    ASSERT_EQ(list.id(1), 1);
    list.select(1);
    EXPECT_TRUE(list.can_toggle());
    EXPECT_EQ(list.move_caption(), "MOVE");
    list.toggle_selected();
    EXPECT_TRUE(ready.is_marked_to_move());
    EXPECT_EQ(list.move_caption(), "CANCEL");
    // The same call takes the mark back, as the ship may still be marked. Its caption followed the
    // mark in between.
    list.toggle_selected();
    EXPECT_FALSE(ready.is_marked_to_move());
    list.select(0);
    EXPECT_FALSE(list.can_toggle());
    // The ship has moved, so the toggle is refused and sets no mark.
    list.toggle_selected();
    EXPECT_FALSE(moved.is_marked_to_move());
    // A mark left on a ship that may not move now still reads CANCEL.
    moved.set_marked_to_move(true);
    EXPECT_EQ(list.move_caption(), "CANCEL");
    // The refusal covers taking a mark away as well: the caption offers CANCEL, but the stale mark
    // remains.
    list.toggle_selected();
    EXPECT_TRUE(moved.is_marked_to_move());
    game_data.set_impulse(3);
    list.select(1);
    EXPECT_FALSE(list.can_toggle());
}

TEST_F(ShipOrders, TheInformationPanelDescribesTheSelectedShip) {
    unit& t = add_ship(1, TRANSPORT, GERMANY, NORTH_SEA, TRANSPORTER, 40);
    t.set_name("Kiel-1");
    t.set_cost(7);
    // The raid value is the APs it may have, not those left.
    t.set_ap_max(3);
    t.set_ap(1);
    t.set_order_zone(NO_ZONE);
    ship_move_list list;
    list.setup(NORTH_SEA);
    // With nothing selected the panel has empty texts, and no ship is looked at.
    EXPECT_EQ(list.selected_info().name, "");
    list.select(0);
    // A copy of the texts at this moment. It does not follow later changes to the ship, which is
    // why it is fetched again after the damage below.
    ship_move_list::info i = list.selected_info();
    EXPECT_EQ(i.name, "Kiel-1:" + unit_type_name(TRANSPORT));
    EXPECT_EQ(i.status, unit_status_name(ON_MAP));
    EXPECT_EQ(i.capacity, "Capacity " + std::to_string(t.transport_capacity()));
    EXPECT_EQ(i.raid, "Raid Val 3");
    EXPECT_EQ(i.cost, "Cost     7");
    EXPECT_EQ(i.speed, "Speed    12");
    EXPECT_EQ(i.destination, "");
    t.set_order_zone(BLACK_SEA);
    t.set_damage(1);
    i = list.selected_info();
    // A destination shows only while the order zone is a sea zone; with NO_ZONE the same text was
    // empty. The damage also brings the speed from 12 down to 6.
    EXPECT_EQ(i.destination, "Dest: " + sea_zone_name(BLACK_SEA));
    EXPECT_EQ(i.speed, "Speed    6");
}

// --- new ships ------------------------------------------------------------------------------

TEST_F(ShipOrders, NewShipsAreMarkedToEnterAndPlacedInThePort) {
    own_port(PORT_KIEL, GERMANY);
    add_ship(1, ESCORT, GERMANY, PORT_KIEL, FIRST_FLEET).set_status(NEW);
    unit& sub = add_ship(2, SUB, GERMANY, PORT_KIEL, FIRST_FLEET);
    sub.set_status(NEW);
    sub.set_name("U-47");
    sub.set_cost(5);
    // Emptied, so that the full points after the placing show they are filled up on entering.
    sub.set_ap(0);
    // A land unit carrying the same insert mark. The placing must look at the type, or it would
    // put this corps into the harbour.
    add_unit(3, CORPS, GERMANY, NEW, 0, 0).set_marked_to_insert(true);
    ship_insert_list list;
    list.setup(PORT_KIEL, false);
    EXPECT_EQ(list.port(), PORT_KIEL);
    EXPECT_EQ(list.title(), "Inserting New Ships in " + sea_zone_name(PORT_KIEL));
    ASSERT_EQ(list.count(), 2);
    ASSERT_EQ(list.ship(0), &sub);
    EXPECT_EQ(list.ship(2), nullptr);
    EXPECT_EQ(list.ship(-1), nullptr);
    EXPECT_EQ(list.row_text(2), "");
    const std::string nation = gamefile::format("%2i", GERMANY);
    EXPECT_EQ(list.row_text(0), "U-47           5                       " + nation + " ");
    EXPECT_EQ(list.insert_caption(), "INSERT");
    // No row is selected yet, so nothing gets marked.
    list.toggle_selected();
    EXPECT_FALSE(sub.is_marked_to_insert());
    list.select(0);
    EXPECT_EQ(list.selected(), &sub);
    EXPECT_EQ(list.insert_caption(), "INSERT");
    list.toggle_selected();
    EXPECT_TRUE(sub.is_marked_to_insert());
    EXPECT_EQ(list.insert_caption(), "CANCEL");
    // INSERTING takes the place of the cost, and the nation stays in the same column in both forms
    // of the row.
    EXPECT_EQ(list.row_text(0), "U-47          INSERTING                " + nation + " ");
    list.select(5);
    EXPECT_EQ(list.selected_row(), -1);
    // The caption belongs to the selection: with none it reads INSERT, although the submarine is
    // still marked from before.
    EXPECT_EQ(list.insert_caption(), "INSERT");

    ASSERT_TRUE(ai_log.open_new("ai.log"));
    // One of the two listed ships is marked, and just that one enters. The flag sends the line to
    // the computer's log as well as the game's.
    EXPECT_EQ(place_marked_ships(PORT_KIEL, true), 1);
    EXPECT_EQ(sub.status(), ON_MAP);
    EXPECT_EQ(sub.sea_zone(), PORT_KIEL);
    EXPECT_EQ(sub.aps(), sub.ap_max());
    EXPECT_FALSE(sub.is_marked_to_insert());
    const std::string line = "Placing U-47 in " + sea_zone_name(PORT_KIEL) + ".";
    const std::string computer_log = log_text(ai_log);
    EXPECT_NE(computer_log.find(line), std::string::npos) << computer_log;
    EXPECT_EQ(computer_log.find("Placing U1"), std::string::npos) << computer_log;
    const std::string log = log_text(game_log);
    EXPECT_NE(log.find(line), std::string::npos) << log;
    // The first and last find agree only if the line stands in the game log exactly once. Writing
    // to two logs must not double it in one.
    EXPECT_EQ(log.find(line), log.rfind(line)) << log;
    // Neither the unmarked ship nor the marked corps has left its NEW status.
    EXPECT_EQ(units.find_by_id(1)->status(), NEW);
    EXPECT_EQ(units.find_by_id(3)->status(), NEW);
}

TEST_F(ShipOrders, TheComputerMarksEveryListedShipAndItsPlacingStaysOutOfItsLogWithoutTheFlag) {
    options.set_axis_computer(true);
    for (int id = 1; id <= 3; ++id) add_ship(id, ESCORT, GERMANY, PORT_KIEL, FIRST_FLEET).set_status(NEW);
    // New in the same port but British, so it has to be left out of the list, of the marking and
    // of the placing.
    unit& other = add_ship(4, ESCORT, BRITAIN, PORT_KIEL, FIRST_FLEET);
    other.set_status(NEW);
    own_port(PORT_KIEL, GERMANY);
    ship_insert_list list;
    list.setup(PORT_KIEL, true);
    ASSERT_EQ(list.count(), 3);
    // The computer does not pick rows; it marks the whole list at once, which is why the list must
    // already be limited to its own ships.
    list.mark_all();
    EXPECT_FALSE(other.is_marked_to_insert());
    ASSERT_TRUE(ai_log.open_new("ai.log"));
    EXPECT_EQ(place_marked_ships(PORT_KIEL, false), 3);
    // Opened just before, so an empty log means that the placing wrote nothing there with the flag
    // off.
    EXPECT_EQ(log_text(ai_log), "");
    EXPECT_EQ(other.status(), NEW);
    for (int id = 1; id <= 3; ++id) EXPECT_EQ(units.find_by_id(id)->sea_zone(), PORT_KIEL);
}

// --- fleet roles ----------------------------------------------------------------------------

TEST_F(ShipOrders, TheFleetRolesListTheSidesShipsAndCoastalPlanesOfTheZone) {
    unit& first = add_ship(1, ESCORT, GERMANY, NORTH_SEA, FIRST_FLEET);
    unit& second = add_ship(2, SUB, GERMANY, NORTH_SEA, SECOND_FLEET);
    unit& transporter = add_ship(3, TRANSPORT, GERMANY, NORTH_SEA, TRANSPORTER, 40);
    unit& raider = add_ship(4, SUB, GERMANY, NORTH_SEA, RAIDER);
    add_ship(5, ESCORT, BRITAIN, NORTH_SEA, FIRST_FLEET);
    add_ship(6, ESCORT, GERMANY, BALTIC_SEA, FIRST_FLEET);
    unit& plane = add_coastal_plane(7, GERMANY, 12);
    // Checks that the plane really reaches this zone. If it did not, its absence from the list
    // would say nothing about the formation.
    ASSERT_TRUE(is_coastal_air_unit(plane, AXIS, NORTH_SEA));
    fleet_formation f;
    f.setup(NORTH_SEA);
    EXPECT_EQ(f.zone(), NORTH_SEA);
    EXPECT_EQ(f.side(), AXIS);
    // Planes and ships share one list, newest first. The British ship and the one in the Baltic
    // are missing.
    EXPECT_EQ(ids(f.listed()), (std::vector<int>{7, 4, 3, 2, 1}));
    EXPECT_EQ(f.panel_of(first), FIRST_FLEET);
    EXPECT_EQ(f.panel_of(second), SECOND_FLEET);
    EXPECT_EQ(f.panel_of(transporter), TRANSPORTER);
    EXPECT_EQ(f.panel_of(raider), RAIDER);
    EXPECT_EQ(f.panel_of(plane), fleet_formation::land_panel);
    EXPECT_EQ(ids(f.in_panel(RAIDER)), (std::vector<int>{4}));
    EXPECT_EQ(ids(f.in_panel(fleet_formation::land_panel)), (std::vector<int>{7}));

    // A plane is named but keeps its base; it cannot be selected.
    EXPECT_FALSE(f.select_unit(plane));
    // The refused plane still fills the name and speed texts, so these do not prove that something
    // is selected.
    EXPECT_EQ(f.name_text(), plane.name());
    EXPECT_EQ(f.speed_text(), "300 mph.");
    EXPECT_EQ(f.selected(), nullptr);
    // A unit not listed is not selected.
    EXPECT_FALSE(f.select_unit(*units.find_by_id(5)));

    ASSERT_TRUE(f.select_unit(second));
    EXPECT_EQ(f.selected(), &second);
    EXPECT_EQ(second.fleet_role(), SHIP_MOVING);
    // A selected ship belongs to no panel. Its role is SHIP_MOVING until it is moved or put back,
    // so it vanishes from the second fleet as well.
    EXPECT_EQ(f.panel_of(second), -1);
    EXPECT_EQ(f.name_text(), second.name());
    EXPECT_EQ(f.speed_text(), "20 kts.");
    EXPECT_TRUE(f.in_panel(SECOND_FLEET).empty());
    // One at a time.
    EXPECT_FALSE(f.select_unit(first));
    EXPECT_EQ(f.selected(), &second);
    // No role chosen yet, or one out of range.
    EXPECT_FALSE(f.can_move_to());
    // MAX_SHIP_ROLE stands for no role chosen. A value outside the four roles, SHIP_MOVING among
    // them, falls back to it and cannot be moved to.
    for (int role : std::vector<int>{-1, SHIP_MOVING, ANY_ROLE}) {
        f.select_role(role);
        EXPECT_EQ(f.selected_role(), MAX_SHIP_ROLE) << role;
        EXPECT_FALSE(f.can_move_to()) << role;
    }
    f.select_role(FIRST_FLEET);
    EXPECT_EQ(f.selected_role(), FIRST_FLEET);
    f.move_to();
    // The move gives the ship its new role and then clears the selection, the chosen role and both
    // texts, so the next ship starts afresh.
    EXPECT_EQ(second.fleet_role(), FIRST_FLEET);
    EXPECT_EQ(f.selected(), nullptr);
    EXPECT_EQ(f.selected_role(), MAX_SHIP_ROLE);
    EXPECT_EQ(f.name_text(), "");
    EXPECT_EQ(f.speed_text(), "");
    EXPECT_EQ(ids(f.in_panel(FIRST_FLEET)), (std::vector<int>{2, 1}));
    // With nothing selected a role leads nowhere.
    f.select_role(RAIDER);
    EXPECT_FALSE(f.can_move_to());
    // Without a ship the move does nothing. The check on the raider shows that no listed ship took
    // over the chosen role.
    f.move_to();
    EXPECT_EQ(raider.fleet_role(), RAIDER);
}

TEST_F(ShipOrders, ASelectedShipGoesBackToItsRoleWhenTheRolesArePutAway) {
    unit& raider = add_ship(1, SUB, GERMANY, NORTH_SEA, RAIDER);
    unit& other = add_ship(2, SUB, GERMANY, BALTIC_SEA, SECOND_FLEET);
    {
        // The formation lives in an inner block so that its destruction can be observed. Its ships
        // are made outside, as they must outlive it to get their roles back.
        fleet_formation f;
        f.setup(NORTH_SEA);
        ASSERT_TRUE(f.select_unit(raider));
        f.select_role(FIRST_FLEET);
        f.cancel();
        // Choosing the first fleet was never carried out, so cancel restores the role from before
        // the selection and not the chosen one.
        EXPECT_EQ(raider.fleet_role(), RAIDER);
        EXPECT_EQ(f.selected(), nullptr);
        EXPECT_EQ(f.selected_role(), MAX_SHIP_ROLE);
        ASSERT_TRUE(f.select_unit(raider));
        // Setting up another zone puts the selected ship back first.
        f.setup(BALTIC_SEA);
        // The list is about to be replaced, and a ship left as SHIP_MOVING would have no panel in
        // any zone afterwards.
        EXPECT_EQ(raider.fleet_role(), RAIDER);
        EXPECT_EQ(ids(f.listed()), (std::vector<int>{2}));
        ASSERT_TRUE(f.select_unit(other));
        EXPECT_EQ(other.fleet_role(), SHIP_MOVING);
    }
    // Left selected when the block ended, with neither move nor cancel. Destroying the formation
    // alone brings its old role back.
    EXPECT_EQ(other.fleet_role(), SECOND_FLEET);
}

}  // namespace
