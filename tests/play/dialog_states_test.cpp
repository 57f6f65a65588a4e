// The dialogs a unit's sea orders open, walked on both sides of their
// conditions: the transport target's zone buttons against the passages open
// from the transport's zone, for either side and every holder of the three
// straits; the placement dialog's list of transports, whose LOAD is offered
// only for a transport with room for the cargo; and the orders' AMPHIB and
// EVAC, for a unit whose space aboard is its full size when it embarks and
// half of it when it is evacuated.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/InsUnit.h"
#include "play/TransTgt.h"
#include "play/UnitOpts.h"
#include "tests/play/window_states_fixture.h"
#include "warfare/naval_logistics.h"

namespace {

using namespace window_states;
using map_test::add_unit;

// ---------------------------------------------------------------------------
// The transport target.

// The passage rule in the words of the straits: into or out of the Baltic
// only with Kiel held, into or out of the Black Sea only with Istanbul,
// between the Atlantic zones (Baltic to South Atlantic) and the
// Mediterranean ones (the two Mediterranean zones and the Black Sea) only
// with Gibraltar.
bool passage_open(int from, int to, bool kiel, bool istanbul, bool gibraltar) {
    const auto atlantic = [](int z) { return z <= SOUTH_ATLANTIC; };
    if (!kiel && (from == BALTIC_SEA) != (to == BALTIC_SEA)) return false;
    if (!istanbul && (from == BLACK_SEA) != (to == BLACK_SEA)) return false;
    if (!gibraltar && atlantic(from) != atlantic(to)) return false;
    return true;
}

// Each zone button is enabled exactly when the passage from the
// transport's zone to its zone is open to the side to move.
TEST_F(WindowStates, TheTargetZonesAreThePassagesOpenFromTheTransportsZone) {
    const hex_pos kiel = hex_grid.port_hex(PORT_KIEL), istanbul = hex_grid.port_hex(PORT_ISTANBUL),
                  gibraltar = hex_grid.port_hex(PORT_GIBRALTAR);
    int opened = 0, closed = 0;
    for (int side : {AXIS, ALLIED}) {
        game_data.set_side(side);
        const int friend_nation = side == AXIS ? GERMANY : BRITAIN, enemy = side == AXIS ? BRITAIN : GERMANY;
        for (int held = 0; held < 8; ++held) {
            const bool k = held & 1, i = held & 2, g = held & 4;
            hex_grid.set_controller(kiel.x, kiel.y, k ? friend_nation : enemy);
            hex_grid.set_controller(istanbul.x, istanbul.y, i ? friend_nation : enemy);
            hex_grid.set_controller(gibraltar.x, gibraltar.y, g ? friend_nation : enemy);
            for (int from = BALTIC_SEA; from <= BLACK_SEA; ++from) {
                TTransTargetForm form(Form1);
                form.setup(from);
                EXPECT_EQ(form.ZoneLabel.caption(), "");
                EXPECT_EQ(form.chosen_zone(), NO_ZONE);
                for (int to = BALTIC_SEA; to <= BLACK_SEA; ++to) {
                    const bool open = passage_open(from, to, k, i, g);
                    EXPECT_EQ(form.zone_buttons[std::size_t(to)]->enabled(), open)
                        << "side " << side << ", Kiel " << k << " Istanbul " << i << " Gibraltar " << g << ", from "
                        << sea_zone_name(from) << " to " << sea_zone_name(to);
                    (open ? opened : closed)++;
                }
            }
        }
    }
    EXPECT_GT(opened, 0);
    EXPECT_GT(closed, 0);
}

// A zone button picks its zone and names it, the dialog stays open and a
// later button picks again; "CLOSE" alone picks none.
TEST_F(WindowStates, AZoneButtonPicksItsZoneAndCloseAloneLeavesNone) {
    const char* names[] = {"BALTIC SEA", "N. SEA", "N. ATLANTIC", "S.ATLANTIC", "W. MED", "E. MED", "BLACK SEA"};
    for (int zone = BALTIC_SEA; zone <= BLACK_SEA; ++zone) {
        SCOPED_TRACE(names[zone]);
        bool stayed_open = false;
        ui::test::push_answer([&](ui::test::ModalRun& run) {
            ASSERT_EQ(run.form_name, "TransTargetForm");
            auto& form = static_cast<TTransTargetForm&>(*run.form);
            ui::BitButton& b = *form.zone_buttons[std::size_t(zone)];
            EXPECT_EQ(b.caption(), names[zone]);
            ui::test::click(*form.zone_buttons[std::size_t(zone == NORTH_SEA ? BALTIC_SEA : NORTH_SEA)]);
            ui::test::click(b);
            stayed_open = form.visible();
            EXPECT_EQ(form.ZoneLabel.caption(), sea_zone_name(zone));
            ui::test::click(form.CloseBtn);
        });
        EXPECT_EQ(choose_transport_target(NORTH_SEA), zone);
        EXPECT_TRUE(stayed_open);
    }
    ui::test::push_answer(
        [](ui::test::ModalRun& run) { ui::test::click(static_cast<TTransTargetForm&>(*run.form).CloseBtn); });
    EXPECT_EQ(choose_transport_target(NORTH_SEA), NO_ZONE);
    ui::test::push_answer([](ui::test::ModalRun&) {});  // closed by its frame
    EXPECT_EQ(choose_transport_target(NORTH_SEA), NO_ZONE);
}

// ---------------------------------------------------------------------------
// The placement dialog's transports.

// The side's transports on the map in the North Sea, each with the room it
// has left: an empty one of 40, one of 20 holding a unit of 10, a used one
// of 40. Left out: one in the Baltic, a Polish one, one in the reserve.
class TransportList : public WindowStates {
protected:
    void SetUp() override {
        WindowStates::SetUp();
        // Each unit goes to the head of the list: the last one made is listed first.
        add_unit(16, TRANSPORT, GERMANY, NORTH_SEA, 0, 40).set_status(IN_RESERVE);
        add_unit(15, TRANSPORT, POLAND, NORTH_SEA, 0, 40);
        add_unit(14, TRANSPORT, GERMANY, BALTIC_SEA, 0, 40);
        add_unit(13, TRANSPORT, GERMANY, NORTH_SEA, 0, 40).set_used(true);
        unit& aboard = add_unit(20, CORPS, GERMANY, 0, 0, 80);
        aboard.set_status(SEA_TRANS);
        aboard.set_order(12);
        add_unit(12, TRANSPORT, GERMANY, NORTH_SEA, 0, 20);
        add_unit(11, TRANSPORT, GERMANY, NORTH_SEA, 0, 40);
        form.show_form();
    }
    void TearDown() override {
        form.hide();
        WindowStates::TearDown();
    }
    static insert_request transports(bool ships_allowed = true) {
        insert_request r;
        r.list_mode = ON_MAP;
        r.transport_mode = true;
        r.sea_zone = NORTH_SEA;
        r.ships_allowed = ships_allowed;
        r.side = AXIS;
        return r;
    }
    std::vector<int> listed_ids() {
        std::vector<int> ids;
        for (const unit* u : form.list().listed()) ids.push_back(u->id());
        return ids;
    }
    TUnitInsertForm form{Form1};
};

// LOAD is enabled for a highlighted transport exactly when it has room for
// the cargo: the empty one for every cargo, the one with 10 left for a
// cargo of 5 or 10 and not of 20, the used one for none.
TEST_F(TransportList, LoadIsOfferedOnlyForATransportWithRoomForTheCargo) {
    struct room_case {
        int cargo;
        bool offered[3];  // transports 11, 12, 13
    };
    const room_case cases[] = {{5, {true, true, false}}, {10, {true, true, false}}, {20, {true, false, false}}};
    for (const room_case& c : cases) {
        SCOPED_TRACE("cargo " + std::to_string(c.cargo));
        form.setup(transports(), c.cargo);
        ASSERT_EQ(listed_ids(), (std::vector<int>{11, 12, 13})) << "the side's transports on the map in the zone";
        EXPECT_EQ(form.InsertBtn.caption(), "LOAD");
        EXPECT_EQ(form.UListLabel.caption(), "AXIS TRANSPORT AVAIL.");
        EXPECT_FALSE(form.InsertBtn.enabled()) << "nothing highlighted";
        for (int i = 0; i < 3; ++i) {
            form.UnitBox.click_item(i);
            EXPECT_EQ(form.InsertBtn.enabled(), c.offered[i]) << "transport " << 11 + i;
            form.list().choose(form.list().listed()[std::size_t(i)]);
            EXPECT_EQ(form.chosen_unit() != nullptr, c.offered[i]);
        }
    }
    // The used transport's line shows no room; the others their cargo.
    form.setup(transports(), 10);
    EXPECT_NE(form.UnitBox.item(0).find("0.0  Max(4.0)"), std::string::npos) << form.UnitBox.item(0);
    EXPECT_NE(form.UnitBox.item(1).find("1.0  Max(2.0)"), std::string::npos) << form.UnitBox.item(1);
    EXPECT_NE(form.UnitBox.item(2).find("0.0  Max(0.0)"), std::string::npos) << form.UnitBox.item(2);
    // Without ships allowed no transport may be taken.
    form.setup(transports(false), 10);
    form.UnitBox.click_item(0);
    EXPECT_FALSE(form.InsertBtn.enabled());
}

// "Up" and "Down" move the highlight a line and stop at the first and the
// last; LOAD follows the line highlighted, and takes it.
TEST_F(TransportList, UpAndDownStopAtTheEndsAndLoadFollowsTheHighlight) {
    form.setup(transports(), 20);
    EXPECT_TRUE(form.UpBtn.enabled());
    EXPECT_TRUE(form.DownBtn.enabled());
    struct step {
        ui::Button TUnitInsertForm::*button;
        int line;
        bool load;
    };
    const step steps[] = {{&TUnitInsertForm::DownBtn, 0, true},  {&TUnitInsertForm::DownBtn, 1, false},
                          {&TUnitInsertForm::DownBtn, 2, false}, {&TUnitInsertForm::DownBtn, 2, false},
                          {&TUnitInsertForm::UpBtn, 1, false},   {&TUnitInsertForm::UpBtn, 0, true},
                          {&TUnitInsertForm::UpBtn, 0, true}};
    for (const step& s : steps) {
        ui::test::click(form.*s.button);
        EXPECT_EQ(form.UnitBox.item_index(), s.line);
        EXPECT_EQ(form.InsertBtn.enabled(), s.load) << "line " << s.line;
    }
    ui::test::click(form.InsertBtn);
    ASSERT_NE(form.chosen_unit(), nullptr);
    EXPECT_EQ(form.chosen_unit()->id(), 11);
}

// An empty list: "NO units", and neither Up, Down nor LOAD.
TEST_F(TransportList, AnEmptyListOffersNothing) {
    insert_request r = transports();
    r.sea_zone = SOUTH_ATLANTIC;
    form.setup(r, 10);
    EXPECT_TRUE(form.list().is_empty());
    EXPECT_EQ(form.UListLabel.caption(), "NO units");
    EXPECT_FALSE(form.UpBtn.enabled());
    EXPECT_FALSE(form.DownBtn.enabled());
    EXPECT_FALSE(form.InsertBtn.enabled());
    ui::test::click(form.DownBtn);
    EXPECT_EQ(form.chosen_unit(), nullptr);
}

// ---------------------------------------------------------------------------
// The orders' AMPHIB and EVAC.

// A German corps on a base on the coast at (19, 10), beside the North Sea.
class SeaOrderDialogs : public WindowStates {
protected:
    void SetUp() override {
        WindowStates::SetUp();
        german_base({{coast_column, 10}});
    }
    void TearDown() override {
        unit_options().forget_unit();
        WindowStates::TearDown();
    }
    // A German transport in the North Sea with the room, bound nowhere yet.
    static unit& transport(int id, int room) {
        unit& t = add_unit(id, TRANSPORT, GERMANY, NORTH_SEA, 0, room);
        t.set_order_zone(NO_ZONE);
        return t;
    }
    // The unit aboard the transport.
    static void board(int id, const unit& t, int strength = 80) {
        unit& u = add_unit(id, CORPS, GERMANY, 0, 0, strength);
        u.set_status(SEA_TRANS);
        u.set_order(t.id());
    }
    TUnitOptionsForm& select(unit& u) {
        map.set_selected_unit(&u);
        TUnitOptionsForm& orders = unit_options();
        if (orders.setup_for_selected_unit()) orders.show_form();
        return orders;
    }
};

struct sea_order_case {
    const char* what;
    std::function<void(unit& corps)> change;
    bool amphib, evac;
};

// AMPHIB: morale 25 or more, a base on a coast hex, an AP, impulse 1 or 2,
// not used, and one transport of the side in the zone with room for the
// unit's full space (20 for a unit of 50 points or more, else 10). EVAC: the
// same but for the base and the impulse, and an empty transport of the side
// in the zone, whatever its room.
TEST_F(SeaOrderDialogs, AmphibNeedsRoomForTheWholeUnitAndEvacAnEmptyTransport) {
    // clang-format off
    const sea_order_case cases[] = {
        {"a corps of 8 points, an empty transport of 40", nullptr, true, true},
        {"morale 25",                   [](unit& c) { c.set_morale(25); }, true, true},
        {"morale 24",                   [](unit& c) { c.set_morale(24); }, false, false},
        {"no AP left",                  [](unit& c) { c.set_ap(0); }, false, false},
        {"used this impulse",           [](unit& c) { c.set_used(true); }, false, false},
        {"impulse 2",                   [](unit&) { game_data.set_impulse(2); }, true, true},
        {"impulse 3",                   [](unit&) { game_data.set_impulse(3); }, false, true},
        {"off the base, on the coast",  [](unit& c) { c.set_position(coast_column, 12); }, false, true},
        {"inland, on no base",          [](unit& c) { c.set_position(12, 12); }, false, false},
        {"a plane",                     [](unit& c) { c.set_type(PLANE); }, false, false},
        {"the transport is Polish",     [](unit&) { units.find_by_id(11)->set_nation(POLAND); }, false, false},
        {"the transport in the Baltic", [](unit&) { units.find_by_id(11)->set_sea_zone(BALTIC_SEA); }, false, false},
        {"the transport used",          [](unit&) { units.find_by_id(11)->set_used(true); }, false, true},
        {"a unit aboard, room 30 left", [](unit&) { board(20, *units.find_by_id(11)); }, true, false},
        {"a corps of 60 points, room 40",  [](unit& c) { c.set_full_strength_tenths(600); }, true, true},
        {"a corps of 60 points, room 10",  [](unit& c) {
             c.set_full_strength_tenths(600);
             units.find_by_id(11)->set_full_strength_tenths(10);
         }, false, true},
        {"a corps of 60 points, room 20",  [](unit& c) {
             c.set_full_strength_tenths(600);
             units.find_by_id(11)->set_full_strength_tenths(20);
         }, true, true},
        {"a corps of 8 points, room 10",  [](unit&) { units.find_by_id(11)->set_full_strength_tenths(10); }, true, true},
        {"a corps of 8 points, room 5",   [](unit&) { units.find_by_id(11)->set_full_strength_tenths(5); }, false, true},
        {"a second transport with room beside a full one", [](unit&) {
             units.find_by_id(11)->set_full_strength_tenths(10);
             board(20, *units.find_by_id(11));
             transport(12, 10);
         }, true, true},
    };
    // clang-format on
    for (const sea_order_case& c : cases) {
        SCOPED_TRACE(c.what);
        units.clear();
        game_data.set_impulse(1);
        transport(11, 40);
        unit& corps = add_unit(1, CORPS, GERMANY, coast_column, 10, 80);
        if (c.change) c.change(corps);
        TUnitOptionsForm& orders = select(corps);
        EXPECT_EQ(orders.AmphibBtn.enabled(), c.amphib);
        EXPECT_EQ(orders.EvacBtn.enabled(), c.evac);
        EXPECT_EQ(orders.EvacBtn.visible(), corps.is_land()) << "GUARD in its place for a plane";
        map.set_selected_unit(nullptr);
    }
}

// The transports offered for an embarkation and for an evacuation: LOAD for
// the unit's whole space when it embarks, for half of it when it is
// evacuated.
TEST_F(SeaOrderDialogs, TheTransportsLoadTheUnitsFullSpaceOrHalfOfItWhenEvacuated) {
    struct weight_case {
        const char* what;
        int full_tenths, room;
        bool evacuating, offered;
    };
    // clang-format off
    const weight_case cases[] = {
        {"embarking, 8 points, room 10",   80,  10, false, true},
        {"embarking, 8 points, room 5",    80,  5,  false, false},
        {"embarking, 60 points, room 20",  600, 20, false, true},
        {"embarking, 60 points, room 10",  600, 10, false, false},
        {"evacuated, 60 points, room 10",  600, 10, true,  true},
        {"evacuated, 60 points, room 9",   600, 9,  true,  false},
        {"evacuated, 8 points, room 5",    80,  5,  true,  true},
        {"evacuated, 8 points, room 4",    80,  4,  true,  false},
    };
    // clang-format on
    for (const weight_case& c : cases) {
        SCOPED_TRACE(c.what);
        units.clear();
        transport(12, c.room);
        transport(11, 40);  // listed first
        unit& corps = add_unit(1, CORPS, GERMANY, coast_column, 10, c.full_tenths);
        corps.set_strength_tenths(10);  // its space is of its full strength
        TUnitOptionsForm& orders = select(corps);
        ui::BitButton& command = c.evacuating ? orders.EvacBtn : orders.AmphibBtn;
        ASSERT_TRUE(command.enabled());
        bool offered = false;
        ui::test::push_answer([&](ui::test::ModalRun& run) {
            ASSERT_EQ(run.form_name, "UnitInsertForm");
            auto& form = static_cast<TUnitInsertForm&>(*run.form);
            ASSERT_EQ(form.list().listed().size(), 2u);
            form.UnitBox.click_item(1);
            offered = form.InsertBtn.enabled();
            ui::test::click(form.InsertBtn);
        });
        ui::test::push_answer([](ui::test::ModalRun& run) {  // the zone, when asked
            ASSERT_EQ(run.form_name, "TransTargetForm");
            ui::test::click(static_cast<TTransTargetForm&>(*run.form).NSeaBtn);
            ui::test::click(static_cast<TTransTargetForm&>(*run.form).CloseBtn);
        });
        ui::test::click(command);
        ui::test::clear_answers();
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(corps.order() == 12, c.offered);
        if (c.offered) {
            EXPECT_EQ(corps.status(), c.evacuating ? EVAC : SEA_TRANS);
            EXPECT_EQ(transport_cargo(12), corps.cargo_size(c.evacuating));
            if (!c.evacuating) {
                EXPECT_EQ(units.find_by_id(12)->order_zone(), NORTH_SEA);
            }
        } else {
            EXPECT_EQ(corps.status(), ON_MAP);
            EXPECT_TRUE(transport_is_empty(*units.find_by_id(12)));
        }
        map.set_selected_unit(nullptr);
    }
}

// GUARD taken leaves UNGUARD the one order on; UNGUARD gives the plane back
// the orders it had before.
TEST_F(SeaOrderDialogs, GuardLeavesOnlyUnguardAndUnguardGivesTheOrdersBack) {
    unit& plane = add_unit(1, PLANE, GERMANY, 9, 10);
    TUnitOptionsForm& orders = select(plane);
    ui::BitButton* const others[] = {&orders.OperatBtn, &orders.ReserveBtn, &orders.RebaseBtn, &orders.PrepBtn,
                                     &orders.EvacBtn,   &orders.FortifyBtn, &orders.AmphibBtn};
    std::vector<bool> before;
    for (const ui::BitButton* b : others) before.push_back(b->enabled());
    ASSERT_TRUE(orders.RebaseBtn.enabled());
    ASSERT_TRUE(orders.GuardBtn.enabled());
    EXPECT_EQ(orders.GuardBtn.caption(), "GUARD");
    ui::test::click(orders.GuardBtn);
    EXPECT_TRUE(plane.is_on_guard());
    EXPECT_EQ(orders.GuardBtn.caption(), "UNGUARD");
    EXPECT_TRUE(orders.GuardBtn.enabled());
    for (const ui::BitButton* b : others) EXPECT_FALSE(b->enabled()) << b->name();
    ui::test::click(orders.GuardBtn);
    EXPECT_FALSE(plane.is_on_guard());
    EXPECT_EQ(orders.GuardBtn.caption(), "GUARD");
    for (std::size_t i = 0; i < std::size(others); ++i) EXPECT_EQ(others[i]->enabled(), before[i]) << others[i]->name();
    map.set_selected_unit(nullptr);
}

}  // namespace
