// The unit orders' sea orders: when AMPHIB and EVAC are offered to a land
// unit on the coast, boarding a transport in a port (and sailing with it),
// and an evacuation from a coastal hex, with the cases that refuse them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/hexmap.h"
#include "tests/warfare/naval_fixture.h"
#include "warfare/naval_logistics.h"
#include "warfare/unit_insert_list.h"
#include "warfare/unit_orders.h"

namespace {

using naval_test::NavalTest;

class SeaOrders : public NavalTest {
protected:
    void SetUp() override {
        NavalTest::SetUp();
        kiel = hex_grid.port_hex(PORT_KIEL);
        port_base();
    }
    void TearDown() override {
        game_data.set_impulse(0);
        NavalTest::TearDown();
    }
    // A German base on Kiel's hex, in the supply state.
    void port_base(int state = HOME_SUPPLY) { read_bases({unit_test::base_line("Kiel", kiel.x, kiel.y, 1, state)}); }
    // A German corps of 10 points standing in Kiel.
    unit& corps_in_kiel(int id = 1) { return add_unit(id, CORPS, GERMANY, ON_MAP, kiel.x, kiel.y); }
    // A transport of the capacity in tenths in the zone, ready and without a
    // destination.
    static unit& transport(int id, int nation, int zone = BALTIC_SEA, int capacity = 40) {
        unit& t = add_ship(id, TRANSPORT, nation, zone, TRANSPORTER, capacity);
        t.set_order_zone(NO_ZONE);
        t.set_ap_max(3);
        t.set_ap(3);
        return t;
    }
    std::vector<std::string> loaded_lines() {
        std::vector<std::string> out;
        for (const std::string& l : log_lines(game_log))
            if (l.find("loaded into") != std::string::npos) out.push_back(l);
        return out;
    }

    hex_pos kiel{};
};

// Each case changes one thing from a German corps in the port of Kiel with
// an empty German transport of 40 in the Baltic, in impulse 1.
TEST_F(SeaOrders, AmphibAndEvacAreOfferedByTheUnitsPlaceStateAndTheTransportsThere) {
    struct Case {
        const char* name;
        std::function<void(unit& u, unit& t)> change;
        bool amphib, evac;
    };
    const auto none = [](unit&, unit&) {};
    const std::vector<Case> cases = {
        {"corps in the port", none, true, true},
        {"morale 25", [](unit& u, unit&) { u.set_morale(25); }, true, true},
        {"morale 24", [](unit& u, unit&) { u.set_morale(24); }, false, false},
        {"coast without a base", [this](unit&, unit&) { read_bases({}); }, false, true},
        {"inland hex with a base",
         [this](unit& u, unit&) {
             u.set_position(30, 20);
             read_bases({unit_test::base_line("Inland", 30, 20, 1)});
         },
         false, false},
        {"no action point left", [](unit& u, unit&) { u.set_ap(0); }, false, false},
        {"one action point left", [](unit& u, unit&) { u.set_ap(1); }, true, true},
        {"used this impulse", [](unit& u, unit&) { u.set_used(true); }, false, false},
        // Boarding ends with the second impulse; an evacuation does not.
        {"impulse 2", [](unit&, unit&) { game_data.set_impulse(2); }, true, true},
        {"impulse 3", [](unit&, unit&) { game_data.set_impulse(3); }, false, true},
        {"port cut off from the sea", [this](unit&, unit&) { port_base(LIMITED_NOSEA); }, false, true},
        // A unit of 50 points takes 20 aboard, 10 when evacuated.
        {"big unit, room for exactly it",
         [](unit& u, unit& t) {
             u.set_full_strength_tenths(500);
             t.set_full_strength_tenths(20);
         },
         true, true},
        {"big unit, room for a small one",
         [](unit& u, unit& t) {
             u.set_full_strength_tenths(500);
             t.set_full_strength_tenths(10);
         },
         false, true},
        {"transport used this impulse", [](unit&, unit& t) { t.set_used(true); }, false, true},
        {"transport with cargo aboard", [](unit&, unit& t) { add_cargo(50, t); }, true, false},
        {"transport in another zone", [](unit&, unit& t) { t.set_sea_zone(NORTH_SEA); }, false, false},
        {"transport in the port itself", [](unit&, unit& t) { t.set_sea_zone(PORT_KIEL); }, false, false},
        {"only an enemy transport", [](unit&, unit& t) { t.set_nation(BRITAIN); }, false, false},
    };
    for (const Case& c : cases) {
        units.clear();
        port_base();
        game_data.set_impulse(1);
        unit& u = corps_in_kiel();
        unit& t = transport(9, GERMANY);
        c.change(u, t);
        unit_orders o;
        o.setup(&u);
        EXPECT_EQ(o.button(AMPHIB_BUTTON).enabled, c.amphib) << c.name;
        EXPECT_EQ(o.button(EVAC_BUTTON).enabled, c.evac) << c.name;
        // A land unit shows both, offered or not.
        EXPECT_TRUE(o.button(AMPHIB_BUTTON).visible) << c.name;
        EXPECT_TRUE(o.button(EVAC_BUTTON).visible) << c.name;
    }
}

// The zone and the room are stored even when an earlier condition refused
// AMPHIB: the transport list and the evacuation use them.
TEST_F(SeaOrders, TheZoneAndTheLargestRoomAreStoredEvenWhenAmphibIsRefused) {
    unit& u = corps_in_kiel();
    u.set_morale(24);
    transport(9, GERMANY, BALTIC_SEA, 40);
    unit& fuller = transport(8, GERMANY, BALTIC_SEA, 60);
    add_cargo(51, fuller);
    add_cargo(52, fuller);
    add_cargo(53, fuller);  // 30 aboard: 30 left
    transport(7, BRITAIN, BALTIC_SEA, 90);
    unit_orders o;
    o.setup(&u);
    EXPECT_FALSE(o.button(AMPHIB_BUTTON).enabled);
    EXPECT_EQ(o.sea_zone(), BALTIC_SEA);
    EXPECT_EQ(o.transport_capacity(), 40) << "the largest room of one German transport";
}

TEST_F(SeaOrders, BoardingInThePortCarriesTheUnitToTheTransportsDestination) {
    unit& u = corps_in_kiel();
    unit& t = transport(9, GERMANY);
    transport(8, GERMANY, NORTH_SEA);
    transport(7, BRITAIN);
    unit& used = transport(6, GERMANY);
    used.set_used(true);
    unit_orders o;
    ASSERT_TRUE(o.setup(&u));
    ASSERT_TRUE(o.button(AMPHIB_BUTTON).enabled);

    // The transports offered: the side's in the zone; the used one cannot
    // take the corps.
    unit_insert_list list;
    list.set_cargo(u.cargo_size(false));
    list.setup(o.transport_request());
    EXPECT_EQ(list.listed(), (std::vector<unit*>{&used, &t}));
    EXPECT_EQ(list.title(), "AXIS TRANSPORT AVAIL.");
    EXPECT_TRUE(list.can_take(&t));
    EXPECT_FALSE(list.can_take(&used));

    ASSERT_TRUE(o.board(t, NORTH_SEA));
    EXPECT_EQ(u.status(), SEA_TRANS);
    EXPECT_EQ(u.order(), t.id());
    EXPECT_EQ(carrier_of(u), &t);
    EXPECT_EQ(transport_cargo(t.id()), 10);
    EXPECT_EQ(t.order_zone(), NORTH_SEA);
    EXPECT_EQ(loaded_lines(), std::vector<std::string>{"U1 loaded into U9."});
    // The transport sails for its destination with the corps aboard.
    release_transports(AXIS, NORTH_SEA);
    EXPECT_EQ(t.sea_zone(), NORTH_SEA);
    EXPECT_EQ(carrier_of(u), &t);
    EXPECT_EQ(count_loaded_transports_at(AXIS, NORTH_SEA), 1);
}

TEST_F(SeaOrders, BoardingIsRefusedWithoutADestinationOrRoomAndChangesNothing) {
    unit& u = corps_in_kiel();
    unit& t = transport(9, GERMANY);
    unit_orders o;
    EXPECT_FALSE(o.board(t, BALTIC_SEA)) << "no unit set up";
    ASSERT_TRUE(o.setup(&u));
    EXPECT_FALSE(o.board(t, NO_ZONE)) << "no zone picked";
    unit& small = transport(8, GERMANY, BALTIC_SEA, 5);
    EXPECT_FALSE(o.board(small, NORTH_SEA)) << "no room";
    EXPECT_EQ(u.status(), ON_MAP);
    EXPECT_EQ(u.x(), kiel.x);
    EXPECT_EQ(u.y(), kiel.y);
    EXPECT_EQ(u.order(), ORDER_NONE);
    EXPECT_EQ(t.order_zone(), NO_ZONE);
    EXPECT_EQ(small.order_zone(), NO_ZONE) << "a transport that takes nobody gets no destination";
    EXPECT_TRUE(transport_is_empty(t));
    EXPECT_TRUE(transport_is_empty(small));
    EXPECT_TRUE(loaded_lines().empty());
}

// An evacuation needs no base: any coastal hex will do. The unit leaves the
// map into the zone, taking half its space.
TEST_F(SeaOrders, EvacuationFromACoastalHexTakesTheUnitIntoTheZone) {
    read_bases({});
    const hex_pos coast{kiel.x, kiel.y};
    unit& u = corps_in_kiel();
    u.set_full_strength_tenths(500);  // 20 aboard, 10 evacuated
    unit& t = transport(9, GERMANY, BALTIC_SEA, 10);
    unit_orders o;
    ASSERT_TRUE(o.setup(&u));
    ASSERT_TRUE(o.button(EVAC_BUTTON).enabled);
    ASSERT_FALSE(o.button(AMPHIB_BUTTON).enabled);

    ASSERT_TRUE(o.evacuate(t));
    EXPECT_EQ(u.status(), EVAC);
    EXPECT_EQ(u.sea_zone(), BALTIC_SEA);
    EXPECT_EQ(o.chosen_zone(), BALTIC_SEA);
    EXPECT_EQ(u.order(), t.id());
    EXPECT_EQ(transport_cargo(t.id()), 10);
    EXPECT_FALSE(units.has_unit_at(coast.x, coast.y));
    EXPECT_EQ(t.order_zone(), NO_ZONE) << "an evacuation sets no destination";
    // It is among the units that may land from the Baltic.
    insert_request r;
    r.list_mode = EVAC;
    r.unloading = true;
    r.sea_zone = BALTIC_SEA;
    r.side = AXIS;
    unit_insert_list landing;
    landing.setup(r);
    EXPECT_EQ(landing.listed(), std::vector<unit*>{&u});
}

// A paratroop shows PREP where others show EVAC: an evacuation it could
// make is no order offered, and with every shown button shut it has none.
TEST_F(SeaOrders, AParatroopsHiddenEvacuationOffersNoOrder) {
    read_bases({});
    unit& u = add_unit(1, PARATROOP, GERMANY, ON_MAP, kiel.x, kiel.y);
    u.set_ap(u.ap_max() - 1);  // PREP wants every AP
    transport(9, GERMANY);
    unit_orders o;
    const bool offered = o.setup(&u);
    ASSERT_TRUE(o.button(EVAC_BUTTON).enabled);
    ASSERT_FALSE(o.button(EVAC_BUTTON).visible);
    for (int b = 0; b < ORDER_BUTTON_COUNT; ++b) {
        if (o.button(order_button(b)).visible) {
            ASSERT_FALSE(o.button(order_button(b)).enabled) << b;
        }
    }
    EXPECT_FALSE(offered);
}

TEST_F(SeaOrders, EvacuationIsRefusedByAFullTransportAndTheUnitStays) {
    unit& u = corps_in_kiel();
    unit& t = transport(9, GERMANY);
    t.set_used(true);
    unit_orders o;
    EXPECT_FALSE(o.evacuate(t)) << "no unit set up";
    ASSERT_TRUE(o.setup(&u));
    EXPECT_TRUE(o.button(EVAC_BUTTON).enabled) << "an empty transport offers EVAC";
    EXPECT_FALSE(o.evacuate(t)) << "a used transport has no room";
    EXPECT_EQ(u.status(), ON_MAP);
    EXPECT_EQ(u.x(), kiel.x);
    EXPECT_EQ(u.y(), kiel.y);
    EXPECT_EQ(u.order(), ORDER_NONE);
    EXPECT_TRUE(transport_is_empty(t));
    EXPECT_TRUE(loaded_lines().empty());
}

}  // namespace
