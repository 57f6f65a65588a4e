// The unit orders' buttons by unit kind and state, the toggles and the move
// modes; the picks of the placement list.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "model/bases.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/messages.h"
#include "tests/model/unit_fixture.h"
#include "warfare/placement.h"
#include "warfare/unit_insert_list.h"
#include "warfare/unit_orders.h"

namespace {

using unit_test::UnitTest;

class UnitOrders : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        game_data.set_impulse(1);
    }
    void TearDown() override {
        hex_grid.set_fort(10, 10, false);
        game_data.set_impulse(0);
        UnitTest::TearDown();
    }
    // A German unit of the type on (20,20) beside the base of Posen, Russia
    // friendly to the Allies, the Axis to move.
    unit& german_beside_posen(int type) {
        read_bases({unit_test::base_line("Posen", 21, 20, 5)});
        nation_of(RUSSIA, ALLIED_FRIENDLY);
        game_data.set_side(AXIS);
        return add_unit(1, type, GERMANY, ON_MAP, 20, 20);
    }
    // "v" shown, "e" enabled, then the caption; "-" hidden.
    static std::string shown(const unit_orders& o, order_button b) {
        const order_button_state& s = o.button(b);
        if (!s.visible) return "-";
        return std::string(s.enabled ? "e " : "v ") + s.caption;
    }
};

TEST_F(UnitOrders, TheButtonsFollowTheUnitsKindAndState) {
    struct Case {
        const char* name;
        int type;
        std::function<void(unit&)> state;
        int impulse;
        // OPERAT, RESERVE, AMPHIB, REBASE, PREP, GUARD, EVAC, FORTIFY
        std::vector<std::string> expected;
    };
    const auto none = [](unit&) {};
    // clang-format off
    const std::vector<Case> cases = {
        {"army", ARMY, none, 1, {"v OPERAT", "v RESERVE", "v AMPHIB", "-", "-", "-", "v EVAC", "-"}},
        {"army in impulse 3", ARMY, none, 3, {"v OPERAT", "v RESERVE", "v AMPHIB", "-", "-", "-", "v EVAC", "-"}},
        {"plane", PLANE, none, 1, {"v OPERAT", "v RESERVE", "-", "v REBASE", "-", "e GUARD", "-", "-"}},
        {"plane on guard", PLANE, [](unit& u) { u.set_used(true); }, 1,
         {"v OPERAT", "v RESERVE", "-", "v REBASE", "-", "e UNGUARD", "-", "-"}},
        {"paratroop", PARATROOP, none, 1, {"v OPERAT", "v RESERVE", "v AMPHIB", "-", "e PREP", "-", "-", "-"}},
        {"paratroop that spent an AP", PARATROOP, [](unit& u) { u.set_ap(3); }, 1,
         {"v OPERAT", "v RESERVE", "v AMPHIB", "-", "v PREP", "-", "-", "-"}},
        {"prepared paratroop", PARATROOP,
         [](unit& u) {
             u.set_ap(1);
             u.set_prepared(true);
         },
         1, {"v OPERAT", "v RESERVE", "v AMPHIB", "-", "e UNPREP", "-", "-", "-"}},
        {"engineer", ENGINEER, none, 1, {"v OPERAT", "v RESERVE", "v AMPHIB", "-", "-", "-", "v EVAC", "e FORT"}},
        {"fortifying engineer", ENGINEER, [](unit& u) { u.set_order(ORDER_PREPARED); }, 1,
         {"v OPERAT", "v RESERVE", "v AMPHIB", "-", "-", "-", "v EVAC", "e NORMAL"}},
        {"engineer on a fort", ENGINEER, [](unit&) { hex_grid.set_fort(10, 10, true); }, 1,
         {"v OPERAT", "v RESERVE", "v AMPHIB", "-", "-", "-", "v EVAC", "v FORT"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        units.clear();
        hex_grid.set_fort(10, 10, false);
        game_data.set_impulse(c.impulse);
        unit& u = add_unit(1, c.type, GERMANY);
        c.state(u);
        unit_orders o;
        const bool offered = o.setup(&u);
        std::vector<std::string> got;
        for (order_button b : {OPERAT_BUTTON, RESERVE_BUTTON, AMPHIB_BUTTON, REBASE_BUTTON, PREP_BUTTON, GUARD_BUTTON,
                               EVAC_BUTTON, FORTIFY_BUTTON})
            got.push_back(shown(o, b));
        EXPECT_EQ(got, c.expected) << c.name;
        // setup says whether an order is open: a shown button that is not enabled is none.
        bool any_enabled = false;
        for (const std::string& g : got) any_enabled = any_enabled || g.rfind("e ", 0) == 0;
        EXPECT_EQ(offered, any_enabled) << c.name;
        EXPECT_EQ(shown(o, OPERATIONAL_MOVE_BUTTON), "-") << c.name;
        EXPECT_EQ(shown(o, MOVE_PLANE_BUTTON), "-") << c.name;
    }
}

TEST_F(UnitOrders, NoUnitDisablesEveryButton) {
    unit& u = add_unit(1, PLANE, GERMANY);
    unit_orders o;
    EXPECT_TRUE(o.setup(&u));
    EXPECT_FALSE(o.setup(nullptr));
    for (int b = 0; b < ORDER_BUTTON_COUNT; ++b) EXPECT_FALSE(o.button(order_button(b)).enabled) << b;
}

TEST_F(UnitOrders, OperatAndRebaseWaitForTheirTarget) {
    unit& plane = add_unit(1, PLANE, GERMANY);
    unit_orders o;
    o.setup(&plane);
    o.start_rebase();
    EXPECT_TRUE(o.move_mode());
    EXPECT_FALSE(o.operational_move_pending());
    EXPECT_EQ(shown(o, MOVE_PLANE_BUTTON), "v MOVE");
    EXPECT_EQ(shown(o, REBASE_BUTTON), "-");
    for (int b = 0; b < ORDER_BUTTON_COUNT; ++b) EXPECT_FALSE(o.button(order_button(b)).enabled) << b;
    // A plane on a hex it cannot rebase to stays.
    EXPECT_FALSE(o.rebase(0, 0));
    EXPECT_EQ(plane.x(), 10);
    o.setup(&plane);
    EXPECT_FALSE(o.button(GUARD_BUTTON).enabled) << "no guard duty while a move waits";
    EXPECT_EQ(shown(o, REBASE_BUTTON), "-") << "MOVE keeps REBASE's place";
    o.reset_move_buttons();
    EXPECT_EQ(shown(o, REBASE_BUTTON).substr(2), "REBASE");
    EXPECT_EQ(shown(o, MOVE_PLANE_BUTTON), "-");

    o.start_operational_move();
    EXPECT_TRUE(o.operational_move_pending());
    EXPECT_EQ(shown(o, OPERAT_BUTTON), "-");
    EXPECT_EQ(shown(o, OPERATIONAL_MOVE_BUTTON), "v MOVE");
    o.reset_move_buttons();
    EXPECT_FALSE(o.operational_move_pending());
    EXPECT_EQ(shown(o, OPERAT_BUTTON).substr(2), "OPERAT");
}

TEST_F(UnitOrders, TheTogglesFlipTheUnitsDuty) {
    unit& plane = add_unit(1, PLANE, GERMANY);
    unit_orders o;
    o.setup(&plane);
    o.toggle_guard();
    EXPECT_TRUE(plane.is_on_guard());
    EXPECT_EQ(shown(o, GUARD_BUTTON), "e UNGUARD");
    for (order_button b : {OPERAT_BUTTON, RESERVE_BUTTON, REBASE_BUTTON}) EXPECT_FALSE(o.button(b).enabled) << b;
    o.toggle_guard();
    EXPECT_FALSE(plane.is_on_guard());
    EXPECT_EQ(o.button(GUARD_BUTTON).caption, "GUARD");

    unit& para = add_unit(2, PARATROOP, GERMANY);
    o.setup(&para);
    o.toggle_prepared();
    EXPECT_TRUE(para.is_prepared_paratroop());
    EXPECT_EQ(para.aps(), 4);
    o.toggle_prepared();
    EXPECT_FALSE(para.is_prepared_paratroop());
    EXPECT_EQ(para.aps(), 0);
    EXPECT_EQ(o.button(PREP_BUTTON).caption, "PREP");

    unit& engineer = add_unit(3, ENGINEER, GERMANY);
    o.setup(&engineer);
    o.toggle_fortify();
    EXPECT_TRUE(engineer.is_fortifying_engineer());
    EXPECT_EQ(engineer.countdown(), 2);
    EXPECT_EQ(o.button(FORTIFY_BUTTON).caption, "NORMAL");
    o.toggle_fortify();
    EXPECT_FALSE(engineer.is_fortifying_engineer());
    EXPECT_EQ(o.button(FORTIFY_BUTTON).caption, "FORT");
}

// A free friendly hex next to a base is offered a new unit in the first
// two impulses only.
TEST_F(UnitOrders, NewUnitsAreOfferedInTheFirstTwoImpulses) {
    read_bases({unit_test::base_line("Posen", 21, 20, 5)});
    add_unit(1, CORPS, GERMANY, NEW);
    game_data.set_side(AXIS);
    std::vector<bool> offered;
    for (int impulse : {1, 2, 3}) {
        game_data.set_impulse(impulse);
        offered.push_back(new_unit_offered(20, 20, false, false));
    }
    EXPECT_EQ(offered, (std::vector<bool>{true, true, false}));
}

// RESERVE, a move by sea, is open in the first two impulses only.
TEST_F(UnitOrders, ReserveIsOpenInTheFirstTwoImpulses) {
    read_bases({unit_test::base_line("Posen", 21, 20, 5)});
    unit& corps = add_unit(1, CORPS, GERMANY, ON_MAP, 20, 20);
    std::vector<std::string> got;
    for (int impulse : {1, 2, 3}) {
        game_data.set_impulse(impulse);
        unit_orders o;
        o.setup(&corps);
        got.push_back(shown(o, RESERVE_BUTTON));
    }
    EXPECT_EQ(got, (std::vector<std::string>{"e RESV (3)", "e RESV (3)", "v RESERVE"}));
}

// "New" on a hex: never on a hex of a computer-played nation; with a unit
// selected the command keeps its state; else only on a free hex of the side
// to move, and near a base only when a unit may come from it (a corps one
// hex from the base, a plane four; a reserve unit in its own partition).
TEST_F(UnitOrders, NewUnitsAreOfferedOnlyWhereOneMayBePlaced) {
    read_bases({unit_test::base_line("Posen", 21, 20, 5)});
    game_data.set_side(AXIS);
    unit& corps = add_unit(1, CORPS, GERMANY, NEW);
    EXPECT_TRUE(new_unit_offered(20, 20, false, false));
    EXPECT_TRUE(new_unit_offered(20, 20, true, true));
    EXPECT_FALSE(new_unit_offered(20, 20, true, false));
    // Two hexes from the base a corps may not come, a plane may.
    EXPECT_FALSE(new_unit_offered(19, 20, false, false));
    unit& plane = add_unit(2, PLANE, GERMANY, NEW);
    EXPECT_TRUE(new_unit_offered(19, 20, false, false));
    plane.set_status(ON_MAP);
    // Further off the nearest base is still the one asked, and too far.
    plane.set_status(NEW);
    EXPECT_FALSE(new_unit_offered(40, 40, false, false));
    plane.set_status(ON_MAP);
    // A unit on the hex, an enemy's hex.
    add_unit(3, CORPS, GERMANY, ON_MAP, 22, 20);
    EXPECT_FALSE(new_unit_offered(22, 20, false, false));
    hex_grid.set_controller(20, 21, BRITAIN);
    EXPECT_FALSE(new_unit_offered(20, 21, false, false));
    // A reserve unit only in the partition it went to reserve from.
    corps.set_status(IN_RESERVE);
    corps.set_countdown(4);
    EXPECT_FALSE(new_unit_offered(20, 20, false, false));
    corps.set_countdown(5);
    EXPECT_TRUE(new_unit_offered(20, 20, false, false));
    // The computer plays Germany: no command, whatever the selection.
    options.set_axis_computer(true);
    EXPECT_FALSE(new_unit_offered(20, 20, false, false));
    EXPECT_FALSE(new_unit_offered(20, 20, true, true));
    EXPECT_TRUE(new_unit_offered(20, 21, true, true));
}

// The list is that of the nearest base of the hex's alliance (walked within
// four hexes, counted roughly beyond them); none without such a base.
TEST_F(UnitOrders, TheNewUnitListIsThatOfTheNearestBaseOfTheHexsAlliance) {
    read_bases({unit_test::base_line("Posen", 21, 20, 5)});
    struct request_case {
        hex_pos hex;
        int partition, distance;
    };
    for (const request_case& c : {request_case{{21, 20}, 5, 0}, request_case{{20, 20}, 5, 1},
                                  request_case{{25, 20}, 5, 4}, request_case{{26, 20}, 5, 5}}) {
        SCOPED_TRACE(c.hex.x);
        const insert_request r = new_unit_request(c.hex.x, c.hex.y);
        EXPECT_EQ(r.list_mode, NEW);
        EXPECT_TRUE(r.air_allowed);
        EXPECT_FALSE(r.ships_allowed);
        EXPECT_EQ(r.partition, c.partition);
        EXPECT_EQ(r.distance_to_base, c.distance);
        EXPECT_EQ(r.side, AXIS);
    }
    hex_grid.set_controller(30, 30, BRITAIN);
    const insert_request british = new_unit_request(30, 30);
    EXPECT_EQ(british.side, ALLIED);
    EXPECT_EQ(british.partition, 0);
    EXPECT_EQ(british.distance_to_base, 0);
}

// The unit the player picks stands on the hex with no APs and its morale.
TEST_F(UnitOrders, ThePickedUnitIsPlacedWithoutAPs) {
    read_bases({unit_test::base_line("Posen", 21, 20, 5)});
    game_data.set_side(AXIS);
    unit& corps = add_unit(1, CORPS, GERMANY, NEW, 0, 0);
    corps.set_morale(70);
    unit_insert_links links;
    int shown = 0;
    bool pick = true;
    links.choose_unit = [&](unit_insert_list& list) -> unit* {
        ++shown;
        return pick && !list.listed().empty() ? list.listed().front() : nullptr;
    };
    links_of_unit_insert() = std::move(links);
    pick = false;
    EXPECT_EQ(place_new_unit(20, 20), nullptr);
    EXPECT_EQ(corps.status(), NEW);
    pick = true;
    EXPECT_EQ(place_new_unit(20, 20), &corps);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(corps.status(), ON_MAP);
    EXPECT_EQ((hex_pos{corps.x(), corps.y()}), (hex_pos{20, 20}));
    EXPECT_EQ(corps.aps(), 0);
    EXPECT_EQ(corps.morale(), 70);
    links_of_unit_insert() = {};
}

// "New" asks for a free hex again when pressed: a unit placed, landed or
// retreated onto the hex since the click leaves the list unshown.
TEST_F(UnitOrders, ANewUnitIsRefusedAHexTakenSinceTheClick) {
    read_bases({unit_test::base_line("Posen", 21, 20, 5)});
    game_data.set_side(AXIS);
    unit& corps = add_unit(1, CORPS, GERMANY, NEW, 0, 0);
    add_unit(2, CORPS, GERMANY, ON_MAP, 20, 20);
    unit_insert_links links;
    int shown = 0;
    links.choose_unit = [&](unit_insert_list& list) -> unit* {
        ++shown;
        return list.listed().empty() ? nullptr : list.listed().front();
    };
    links_of_unit_insert() = std::move(links);
    EXPECT_EQ(place_new_unit(20, 20), nullptr);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(corps.status(), NEW);
    links_of_unit_insert() = {};
}

// A new unit placed by the player starts without the morale reduction: it
// keeps its morale, a rebuilt unit the few percent it was destroyed with,
// which recover in supply. A reserve unit keeps what it had when it left the
// map.
TEST_F(UnitOrders, APlacedUnitKeepsItsMorale) {
    struct Case {
        const char* name;
        int status, efficiency, morale, placed_morale;
    };
    // clang-format off
    const Case cases[] = {
        {"rebuilt army", NEW, 62, 2, 2},
        {"fresh army", NEW, 62, 62, 62},
        {"between the two", NEW, 62, 40, 40},
        {"above the computer's placement morale", NEW, 75, 50, 50},
        {"reserve unit", IN_RESERVE, 62, 30, 30},
    };
    // clang-format on
    read_bases({unit_test::base_line("Posen", 21, 20, 5)});
    game_data.set_side(AXIS);
    unit_insert_links links;
    links.choose_unit = [](unit_insert_list& list) -> unit* {
        return list.listed().empty() ? nullptr : list.listed().front();
    };
    links_of_unit_insert() = std::move(links);
    for (const Case& c : cases) {
        units.clear();
        unit& corps = add_unit(1, CORPS, GERMANY, c.status, 0, 0);
        corps.set_countdown(5);  // a reserve unit's partition
        corps.set_efficiency(c.efficiency);
        corps.set_morale(c.morale);
        ASSERT_EQ(place_new_unit(20, 20), &corps) << c.name;
        EXPECT_EQ(corps.morale(), c.placed_morale) << c.name;
    }
    links_of_unit_insert() = {};
}

// The cities named to the player for a nation are those next to which a
// hex offers "New" with one of its units listed, its own cities first:
// none in impulse 3, none for a base in a partition without a city of the
// nation, none for a base whose every neighbour is taken; a nation whose
// units fit nowhere is named with no city.
TEST_F(UnitOrders, TheCitiesTakingNewUnitsAreThoseWithAHexThatListsOne) {
    read_bases({unit_test::base_line("Breslau", 25, 26, 5), unit_test::base_line("Lodz", 30, 30, 6),
                unit_test::base_line("Posen", 21, 20, 5)});
    hex_grid.set_owner(25, 26, POLAND);  // a Polish city in Posen's partition
    game_data.set_side(AXIS);
    nation_of(ITALY, AXIS);
    const auto cities = [] {
        std::vector<std::string> got;
        for (const cities_for_nation& c : cities_taking_new_units()) {
            std::string line = nations.adjective(c.nation) + ":";
            for (const base* b : c.cities) line += " " + b->name();
            got.push_back(line);
        }
        return got;
    };
    const std::string german = nations.adjective(GERMANY), italian = nations.adjective(ITALY);
    EXPECT_EQ(cities(), std::vector<std::string>{});
    add_unit(1, CORPS, GERMANY, NEW, 0, 0);
    // German cities (of one value) by hex, not in the list's order, then the
    // Polish one.
    EXPECT_EQ(cities(), std::vector<std::string>{german + ": Posen Lodz Breslau"});
    add_unit(2, ESCORT, ITALY, NEW, 0, 0);  // ships are not placed with "New"
    EXPECT_EQ(cities(), std::vector<std::string>{german + ": Posen Lodz Breslau"});
    add_unit(3, CORPS, ITALY, NEW, 0, 0);
    EXPECT_EQ(cities(), (std::vector<std::string>{german + ": Posen Lodz Breslau", italian + ":"}));
    game_data.set_impulse(3);
    EXPECT_EQ(cities(), std::vector<std::string>{});
    game_data.set_impulse(2);
    units.clear();
    add_unit(1, CORPS, GERMANY, NEW, 0, 0);
    // Lodz's partition has no German city: nobody may come from it.
    for (const base& b : bases)
        if (b.name() == "Lodz") hex_grid.set_owner(b.x(), b.y(), POLAND);
    EXPECT_EQ(cities(), std::vector<std::string>{german + ": Posen Breslau"});
    // Posen and every hex next to it taken.
    int id = 10;
    add_unit(id++, CORPS, GERMANY, ON_MAP, 21, 20);
    for (int d = 0; d < 6; ++d) {
        const hex_pos n = hex_grid.neighbour(d, 21, 20);
        add_unit(id++, CORPS, GERMANY, ON_MAP, n.x, n.y);
    }
    EXPECT_EQ(cities(), std::vector<std::string>{german + ": Breslau"});
}

// The player's line for a nation's waiting units names the first city and
// counts the others.
TEST_F(UnitOrders, TheLineOfWaitingUnitsNamesTheFirstCityAndCountsTheOthers) {
    read_bases({unit_test::base_line("Breslau", 25, 26, 5), unit_test::base_line("Lodz", 30, 30, 6),
                unit_test::base_line("Posen", 21, 20, 5)});
    std::vector<const base*> list;
    for (const base& b : bases) list.push_back(&b);  // Breslau, Lodz, Posen
    const std::string german = nations.adjective(GERMANY);
    struct Case {
        std::size_t cities;
        std::string line;
    };
    const Case cases[] = {
        {0, german + " units: no free hex takes them now."},
        {1, german + " units: next to Breslau."},
        {2, german + " units: next to Breslau and 1 more."},
        {3, german + " units: next to Breslau and 2 more."},
    };
    for (const Case& c : cases) {
        const cities_for_nation n{GERMANY,
                                  std::vector<const base*>(list.begin(), list.begin() + std::ptrdiff_t(c.cities))};
        EXPECT_EQ(waiting_units_line(n), c.line) << c.cities;
    }
}

// OPERAT, then MOVE on a hex: the unit goes there with no APs left and its
// power's operational move is spent; a hex it may not go to leaves all as
// it was and MOVE waiting.
TEST_F(UnitOrders, AnOperationalMoveTakesTheUnitToTheHexAndSpendsTheMove) {
    unit& corps = german_beside_posen(CORPS);
    add_unit(2, CORPS, GERMANY, ON_MAP, 24, 20);
    unit_orders o;
    o.setup(&corps);
    EXPECT_EQ(shown(o, OPERAT_BUTTON), "e OPERAT");
    EXPECT_FALSE(o.operational_move(25, 20));  // not asked for yet
    o.start_operational_move();
    EXPECT_FALSE(o.operational_move(24, 20));  // a unit stands there
    EXPECT_FALSE(o.button(OPERATIONAL_MOVE_BUTTON).enabled);
    EXPECT_EQ((hex_pos{corps.x(), corps.y()}), (hex_pos{20, 20}));
    EXPECT_EQ(general_data::operational_moves(GERMANY), 1);
    EXPECT_TRUE(o.operational_move_pending());
    o.update_operational_move_button(25, 20);
    EXPECT_TRUE(o.button(OPERATIONAL_MOVE_BUTTON).enabled);
    EXPECT_TRUE(o.operational_move(25, 20));
    EXPECT_EQ((hex_pos{corps.x(), corps.y()}), (hex_pos{25, 20}));
    EXPECT_EQ(corps.aps(), 0);
    EXPECT_EQ(general_data::operational_moves(GERMANY), 0);
    EXPECT_FALSE(o.operational_move_pending());
    EXPECT_EQ(shown(o, OPERATIONAL_MOVE_BUTTON), "-");
    EXPECT_EQ(shown(o, OPERAT_BUTTON).substr(2), "OPERAT");
    o.setup(&corps);
    EXPECT_EQ(shown(o, OPERAT_BUTTON), "v OPERAT");
}

// REBASE, then MOVE on a free friendly hex one to four hexes off.
TEST_F(UnitOrders, ARebasedPlaneFliesToTheHexWithNoAPsLeft) {
    unit& plane = german_beside_posen(PLANE);
    unit_orders o;
    o.setup(&plane);
    EXPECT_EQ(shown(o, REBASE_BUTTON), "e REBASE");
    o.start_rebase();
    EXPECT_FALSE(o.rebase(20, 20));
    EXPECT_FALSE(o.rebase(25, 20));
    EXPECT_EQ(plane.aps(), 4);
    EXPECT_TRUE(o.rebase(24, 20));
    EXPECT_EQ((hex_pos{plane.x(), plane.y()}), (hex_pos{24, 20}));
    EXPECT_EQ(plane.aps(), 0);
    EXPECT_EQ(shown(o, MOVE_PLANE_BUTTON), "-");
    EXPECT_EQ(shown(o, REBASE_BUTTON).substr(2), "REBASE");
    EXPECT_FALSE(o.rebase(22, 20));
}

// A plane on guard duty neither moves operationally nor rebases; while its
// operational move waits for a hex, it does not rebase either.
TEST_F(UnitOrders, APlaneOnGuardOrWaitingForItsOperationalMoveStays) {
    unit& plane = german_beside_posen(PLANE);
    unit_orders o;
    o.setup(&plane);
    ASSERT_EQ(shown(o, OPERAT_BUTTON), "e OPERAT");
    ASSERT_EQ(shown(o, REBASE_BUTTON), "e REBASE");
    o.toggle_guard();
    ASSERT_TRUE(plane.is_on_guard());
    ASSERT_EQ(plane.aps(), plane.ap_max());
    o.setup(&plane);
    EXPECT_EQ(shown(o, OPERAT_BUTTON), "v OPERAT");
    EXPECT_EQ(shown(o, REBASE_BUTTON), "v REBASE");
    EXPECT_EQ(shown(o, GUARD_BUTTON), "e UNGUARD");
    o.toggle_guard();
    o.setup(&plane);
    o.start_operational_move();
    o.setup(&plane);
    EXPECT_EQ(shown(o, OPERATIONAL_MOVE_BUTTON), "v MOVE");
    EXPECT_EQ(shown(o, REBASE_BUTTON), "v REBASE");
}

// RESERVE takes the unit off the map for a reserve move; an Allied unit on
// a British hex is first asked about the way around the Cape while the
// Allies hold a base in Africa, which costs no reserve move.
TEST_F(UnitOrders, ReserveAsksAboutTheCapeOnlyForAlliedUnitsInBritain) {
    read_bases({unit_test::base_line("Posen", 21, 20, 5), unit_test::base_line("London", 6, 12, 6),
                unit_test::base_line("Cairo", 30, 40, 7)});
    for (hex_pos p : {hex_pos{6, 12}, hex_pos{7, 12}, hex_pos{30, 40}}) {
        hex_grid.set_owner(p.x, p.y, BRITAIN);
        hex_grid.set_controller(p.x, p.y, BRITAIN);
    }
    unit& corps = add_unit(1, CORPS, GERMANY, ON_MAP, 20, 20);
    unit_orders o;
    o.setup(&corps);
    ASSERT_TRUE(o.reserve());
    EXPECT_EQ(corps.status(), IN_RESERVE);
    EXPECT_EQ(general_data::reserve_moves(GERMANY), 2);
    EXPECT_TRUE(headless_message_window().shown.empty());

    game_data.set_side(ALLIED);
    for (bool around : {true, false}) {
        SCOPED_TRACE(around);
        unit& british = add_unit(around ? 2 : 3, CORPS, BRITAIN, ON_MAP, 7, 12);
        headless_message_window().reset();
        headless_message_window().answers.push_back(around);
        o.setup(&british);
        ASSERT_TRUE(o.reserve());
        ASSERT_EQ(headless_message_window().shown.size(), 1u);
        EXPECT_EQ(headless_message_window().shown[0].caption, "Ask Good Hope special move.");
        EXPECT_EQ(british.status(), around ? IN_PRODUCTION : IN_RESERVE);
        EXPECT_EQ(general_data::reserve_moves(BRITAIN), around ? 3 : 2);
    }
    // Without an Allied base in Africa nothing is asked.
    hex_grid.set_controller(30, 40, GERMANY);
    unit& last = add_unit(4, CORPS, BRITAIN, ON_MAP, 7, 12);
    headless_message_window().reset();
    o.setup(&last);
    ASSERT_TRUE(o.reserve());
    EXPECT_TRUE(headless_message_window().shown.empty());
    EXPECT_EQ(last.status(), IN_RESERVE);
    EXPECT_FALSE(unit_orders().reserve());
}

// The computer's picks from a list of evacuated units in the Baltic.
class InsertPicks : public UnitTest {
protected:
    unit& evacuated(int id, int type, int nation, int strength_tenths) {
        unit& u = add_unit(id, type, nation, EVAC);
        u.set_sea_zone(BALTIC_SEA);
        u.set_strength_tenths(strength_tenths);
        u.set_full_strength_tenths(strength_tenths);
        return u;
    }
    unit_insert_list list(bool computer_only = false) {
        insert_request r;
        r.list_mode = EVAC;
        r.unloading = true;
        r.sea_zone = BALTIC_SEA;
        r.side = AXIS;
        r.computer_only = computer_only;
        unit_insert_list l;
        l.setup(r);
        return l;
    }
};

TEST_F(InsertPicks, ByTypeLastByStrengthFirstWithTheCorpsRule) {
    nation_of(ITALY, AXIS);
    // Pushed at the head: the list holds them in the reverse order.
    unit& plane = evacuated(1, PLANE, GERMANY, 30);
    unit& corps = evacuated(2, CORPS, ITALY, 40);
    unit& army = evacuated(3, ARMY, GERMANY, 50);
    unit& afv = evacuated(4, AFV, GERMANY, 20);
    unit_insert_list l = list();
    ASSERT_EQ(l.listed(), (std::vector<unit*>{&afv, &army, &corps, &plane}));
    EXPECT_EQ(l.title(), "AXIS UNITS UNLOADING");
    l.pick_by_type(NOUNIT);
    EXPECT_EQ(l.chosen_unit(), &plane);
    l.pick_by_type(ARMY);
    EXPECT_EQ(l.chosen_unit(), &army);
    l.pick_by_type_for_power(NOUNIT, ITALY);
    EXPECT_EQ(l.chosen_unit(), &corps);
    l.pick_last_plane();
    EXPECT_EQ(l.chosen_unit(), &plane);
    l.pick_by_strength(false, 0);
    EXPECT_EQ(l.chosen_unit(), &afv);

    // Only the computer's units are placed by its strength picks.
    l.pick_by_strength(true, 99);
    EXPECT_EQ(l.chosen_unit(), nullptr) << "no nation is computer-played";
    options.set_axis_computer(true);
    l.pick_by_strength(true, 99);
    EXPECT_EQ(l.chosen_unit(), &corps) << "the first, replaced by the first corps met later";
    l.pick_by_strength_for_power(true, 99, GERMANY);
    EXPECT_EQ(l.chosen_unit(), &afv);
    // A unit whose value, rounded, is the limit is still taken.
    const int afv_value = int(afv.combat_value() + 0.5);
    ASSERT_GT(int(corps.combat_value() + 0.5), afv_value);
    l.pick_by_strength(true, afv_value);
    EXPECT_EQ(l.chosen_unit(), &afv);
    unit_insert_list computer = list(true);
    computer.pick_by_type(NOUNIT);
    EXPECT_EQ(computer.chosen_unit(), &plane);
    options.set_axis_computer(false);
    computer.pick_by_type(NOUNIT);
    EXPECT_EQ(computer.chosen_unit(), nullptr);
    computer.pick_by_type_for_power(NOUNIT, GERMANY);
    EXPECT_EQ(computer.chosen_unit(), nullptr);
}

// A corps first in the list stays the pick: a later corps does not replace it.
TEST_F(InsertPicks, AFirstCorpsIsKeptOverALaterOne) {
    options.set_axis_computer(true);
    unit& later = evacuated(1, CORPS, GERMANY, 30);
    unit& first = evacuated(2, CORPS, GERMANY, 40);
    unit_insert_list l = list();
    ASSERT_EQ(l.listed(), (std::vector<unit*>{&first, &later}));
    l.pick_by_strength(true, 99);
    EXPECT_EQ(l.chosen_unit(), &first);
    options.set_axis_computer(false);
}

TEST_F(InsertPicks, TheLinesOfTheList) {
    unit& army = evacuated(1, ARMY, GERMANY, 50);
    army.set_cost(25);
    unit_insert_list l = list();
    EXPECT_EQ(l.line(army), "U1             25                       1  ");
    army.set_status(IN_PRODUCTION);
    army.set_countdown(COUNTDOWN_BOUGHT);
    EXPECT_EQ(l.line(army), "U1            PLACING                    1  ");
}

}  // namespace
