// The unit-orders window's AMPHIB and EVAC clicked as a player clicks them in
// "New (Poland)": a German corps in a Baltic port boards a German transport
// picked in the placement dialog and given its zone in the transport-target
// dialog; the same corps evacuated; and the dialogs closed without a choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/capture.h"
#include "model/hexmap.h"
#include "model/supply.h"
#include "play/Ginfo.h"
#include "play/InsUnit.h"
#include "play/TransTgt.h"
#include "play/UnitOpts.h"
#include "play/counters.h"
#include "play/startup.h"
#include "tests/play/poland_fixture.h"
#include "warfare/movement.h"
#include "warfare/naval_logistics.h"

namespace {

using map_test::NewPoland;

// Drives the unit-orders window with real clicks while scripted answers stand in for the player in
// the modal dialogs it opens. SetUp builds one fixed scene: a free port, a corps standing in it
// and a ready transport in the Baltic. A test then selects the corps, queues an answer for each
// dialog it expects, clicks AMPHIB or EVAC, and compares the log of opened dialogs and the state
// of both units. Answers must be queued before the click, because the dialogs run inside it.
class SeaOrdersWindow : public NewPoland {
protected:
    // The order matters: german_corps() moves its unit to port, so the port must be found and
    // checked first. A fatal assertion here keeps the test body from running, so the tests use
    // corps and transport without null checks. Clearing the log makes modal_names() report only
    // the dialogs of this test.
    void SetUp() override {
        start(1920, 1200);
        ASSERT_EQ(game_data.side(), AXIS);
        ASSERT_LE(game_data.impulse(), 2);
        ui::test::clear_modal_log();
        port = german_baltic_port();
        ASSERT_TRUE(hex_grid.is_on_map(port.x, port.y));
        corps = german_corps();
        ASSERT_NE(corps, nullptr);
        transport = ready_transport();
        ASSERT_NE(transport, nullptr);
    }
    // Handlers and unused answers are dropped first, so a test that stopped halfway leaves nothing
    // that could answer a dialog in the next one.
    void TearDown() override {
        ui::test::clear_modal_handler();
        ui::test::clear_answers();
        if (UnitOptionsForm) UnitOptionsForm->hide();
        install_hooks();
        NewPoland::TearDown();
    }

    // A German base on the Baltic coast with a supply line, nobody on it.
    static hex_pos german_baltic_port() {
        for (const base& b : bases) {
            const int x = b.x(), y = b.y();
            // The hex must be empty beforehand: the evacuation test later takes an empty port as
            // proof that the corps has left.
            if (hex_grid.coast_type(x, y) == 2 && hex_grid.adjacent_sea_zone(x, y) == BALTIC_SEA &&
                hex_grid.controller(x, y) == GERMANY && !units.has_unit_at(x, y) &&
                !supply_net.is_cut_off(x, y, AXIS))
                return {x, y};
        }
        // ADD_FAILURE records the failure without returning, which a function with a return value
        // needs; the off-map position then stops SetUp at its is_on_map assertion.
        ADD_FAILURE() << "no free German base on the Baltic";
        return {-1, -1};
    }
    // A German corps of less than 50 points, ready, moved into the port.
    unit* german_corps() {
        // Strength is counted in tenths, so 500 here means 50.0 points.
        for (unit& u : units)
            if (u.is_on_map() && u.nation() == GERMANY && u.type() == CORPS && u.full_strength_tenths() < 500) {
                // The move comes before the resets, so action points, the used flag and morale
                // hold these values whatever the move does to them.
                move_unit_to_hex(u, port.x, port.y);
                u.set_ap(u.ap_max());
                u.set_used(false);
                u.set_morale(100);
                return &u;
            }
        return nullptr;
    }
    // A German transport in the Baltic, ready and without a destination.
    static unit* ready_transport() {
        for (unit& t : units)
            if (t.nation() == GERMANY && t.type() == TRANSPORT) {
                // The state is forced on the first German transport found, wherever it was.
                // NO_ZONE is what makes AMPHIB ask for a zone; a test wanting the other path sets
                // a zone afterwards.
                t.set_status(ON_MAP);
                t.set_sea_zone(BALTIC_SEA);
                t.set_fleet_role(TRANSPORTER);
                t.set_order_zone(NO_ZONE);
                t.set_used(false);
                t.set_ap(t.ap_max());
                return &t;
            }
        return nullptr;
    }
    // The corps selected on the map, as a click on its counter selects it.
    TUnitOptionsForm& select_corps() {
        counter_click(*corps);
        EXPECT_EQ(map_window().selected_unit(), corps);
        TUnitOptionsForm& orders = unit_options();
        EXPECT_TRUE(orders.visible());
        return orders;
    }
    // The placement dialog's answer: the transport highlighted and inserted,
    // or the dialog closed.
    void answer_transport_list(bool take) {
        // The lambda runs only when the dialog opens, after this function has returned, so take is
        // captured by value. An assertion failing inside leaves just the lambda, not the test.
        ui::test::push_answer([this, take](ui::test::ModalRun& run) {
            ASSERT_EQ(run.form_name, "UnitInsertForm");
            auto& form = static_cast<TUnitInsertForm&>(*run.form);
            // The list is copied before anything is clicked, so the test can check which units
            // were on offer as well as which was taken.
            offered = form.list().listed();
            if (take) {
                // Row 0 is the wanted transport only while it is the sole unit listed, which the
                // tests comparing offered with it confirm.
                form.UnitBox.click_item(0);
                ui::test::click(form.InsertBtn);
            } else {
                ui::test::click(form.CloseBtn);
            }
        });
    }
    std::vector<std::string> modal_names() {
        std::vector<std::string> names;
        for (const ui::test::ModalRun& r : ui::test::modal_log()) names.push_back(r.form_name);
        return names;
    }
    // The selection has ended as after every order: the info panel shows the
    // hex, the orders window is closed.
    void expect_selection_ended(int x, int y) {
        EXPECT_EQ(map_window().selected_unit(), nullptr);
        EXPECT_FALSE(unit_options().visible());
        const TGinfoForm& info = *GinfoForm;
        std::vector<std::string> shown;
        for (int i = 0; i < info.UnitInfoListBox.count(); ++i) shown.push_back(info.UnitInfoListBox.item(i));
        // The panel is compared with lines computed afresh for the hex, so the check follows the
        // state after the order.
        EXPECT_EQ(shown, hex_info_lines(x, y).lines);
    }
    std::string sea_strip_hint() {
        // Pending events are handled first, so the hint is read after the strip has caught up with
        // the order.
        process_pending();
        return GinfoForm->SeaUnitPBox.hint();
    }

    // Both pointers refer to elements of the global units; the fixture does not own them.
    hex_pos port{};
    unit* corps = nullptr;
    unit* transport = nullptr;
    std::vector<unit*> offered;
};

TEST_F(SeaOrdersWindow, AmphibBoardsTheTransportPickedForTheZoneChosen) {
    TUnitOptionsForm& orders = select_corps();
    ASSERT_TRUE(orders.AmphibBtn.visible());
    ASSERT_TRUE(orders.AmphibBtn.enabled());
    ASSERT_TRUE(orders.EvacBtn.enabled());
    answer_transport_list(true);
    // Each starts as the opposite of what is expected, so the checks below fail if the zone dialog
    // never opens.
    bool black_sea_open = true, stayed_open = false;
    ui::test::push_answer([&](ui::test::ModalRun& run) {
        ASSERT_EQ(run.form_name, "TransTargetForm");
        auto& target = static_cast<TTransTargetForm&>(*run.form);
        EXPECT_EQ(target.ZoneLabel.caption(), "");
        black_sea_open = target.BlackSeaBtn.enabled();
        EXPECT_TRUE(target.NSeaBtn.enabled());
        ui::test::click(target.NSeaBtn);
        stayed_open = target.visible();
        EXPECT_EQ(target.ZoneLabel.caption(), sea_zone_name(NORTH_SEA));
        ui::test::click(target.CloseBtn);
    });
    ui::test::click(orders.AmphibBtn);

    EXPECT_EQ(modal_names(), (std::vector<std::string>{"UnitInsertForm", "TransTargetForm"}));
    EXPECT_EQ(offered, std::vector<unit*>{transport});
    EXPECT_FALSE(black_sea_open) << "Istanbul is not the Axis'";
    EXPECT_TRUE(stayed_open) << "a zone button leaves the dialog open";
    EXPECT_EQ(corps->status(), SEA_TRANS);
    // The corps' order holds the id of its transport; this links passenger and ship.
    EXPECT_EQ(corps->order(), transport->id());
    EXPECT_FALSE(corps->counter().shown);
    EXPECT_EQ(transport->order_zone(), NORTH_SEA);
    EXPECT_EQ(orders.orders().chosen_zone(), NORTH_SEA);
    expect_selection_ended(port.x, port.y);
    EXPECT_NE(sea_strip_hint().find(corps->name()), std::string::npos) << sea_strip_hint();
}

// A transport that already has a destination takes the unit there without
// the transport-target question.
TEST_F(SeaOrdersWindow, AmphibOnATransportWithADestinationAsksNoZone) {
    transport->set_order_zone(NORTH_SEA);
    TUnitOptionsForm& orders = select_corps();
    answer_transport_list(true);
    ui::test::click(orders.AmphibBtn);
    EXPECT_EQ(modal_names(), std::vector<std::string>{"UnitInsertForm"});
    EXPECT_EQ(corps->status(), SEA_TRANS);
    EXPECT_EQ(transport->order_zone(), NORTH_SEA);
}

TEST_F(SeaOrdersWindow, AmphibWithoutATransportOrAZoneChangesNothing) {
    TUnitOptionsForm& orders = select_corps();
    answer_transport_list(false);
    ui::test::click(orders.AmphibBtn);
    EXPECT_EQ(modal_names(), std::vector<std::string>{"UnitInsertForm"});

    answer_transport_list(true);
    ui::test::push_answer([](ui::test::ModalRun& run) {
        ASSERT_EQ(run.form_name, "TransTargetForm");
        ui::test::click(static_cast<TTransTargetForm&>(*run.form).CloseBtn);
    });
    ui::test::click(orders.AmphibBtn);
    // The log keeps growing across both clicks: one dialog from the first attempt, then two from
    // the second, where the transport is picked but no zone.
    EXPECT_EQ(modal_names(), (std::vector<std::string>{"UnitInsertForm", "UnitInsertForm", "TransTargetForm"}));

    EXPECT_EQ(corps->status(), ON_MAP);
    EXPECT_EQ(corps->x(), port.x);
    EXPECT_EQ(corps->y(), port.y);
    EXPECT_TRUE(transport_is_empty(*transport));
    // Picking the transport alone commits nothing: closing the zone dialog leaves it empty and
    // without a destination.
    EXPECT_EQ(transport->order_zone(), NO_ZONE);
    EXPECT_EQ(map_window().selected_unit(), corps) << "the selection stands";
    EXPECT_TRUE(orders.visible());
}

TEST_F(SeaOrdersWindow, EvacTakesTheCorpsOffTheMapIntoTheZone) {
    TUnitOptionsForm& orders = select_corps();
    ASSERT_TRUE(orders.EvacBtn.visible());
    ASSERT_TRUE(orders.EvacBtn.enabled());
    answer_transport_list(true);
    ui::test::click(orders.EvacBtn);

    EXPECT_EQ(modal_names(), std::vector<std::string>{"UnitInsertForm"}) << "no zone is asked";
    EXPECT_EQ(offered, std::vector<unit*>{transport});
    EXPECT_EQ(corps->status(), EVAC);
    EXPECT_EQ(corps->sea_zone(), BALTIC_SEA);
    EXPECT_EQ(corps->order(), transport->id());
    EXPECT_FALSE(corps->counter().shown);
    EXPECT_FALSE(units.has_unit_at(port.x, port.y));
    // Unlike AMPHIB, evacuation gives the transport no destination; the corps just takes the
    // Baltic as its sea zone.
    EXPECT_EQ(transport->order_zone(), NO_ZONE);
    EXPECT_EQ(map_window().selected_unit(), nullptr);
    EXPECT_FALSE(orders.visible());
    EXPECT_NE(sea_strip_hint().find(corps->name()), std::string::npos) << sea_strip_hint();

    // The evacuated corps may land again on the Baltic's coast.
    const insert_request landing = [] {
        // The request is filled in by a lambda called on the spot, so it can be const. The list is
        // then set up directly, without a dialog.
        insert_request r;
        r.list_mode = EVAC;
        r.unloading = true;
        r.sea_zone = BALTIC_SEA;
        r.side = AXIS;
        return r;
    }();
    unit_insert_list list;
    list.setup(landing);
    EXPECT_TRUE(list.is_listed(corps));
}

TEST_F(SeaOrdersWindow, EvacWithTheDialogClosedChangesNothing) {
    TUnitOptionsForm& orders = select_corps();
    answer_transport_list(false);
    ui::test::click(orders.EvacBtn);
    EXPECT_EQ(corps->status(), ON_MAP);
    EXPECT_EQ(corps->x(), port.x);
    EXPECT_TRUE(corps->counter().shown);
    EXPECT_TRUE(transport_is_empty(*transport));
    EXPECT_EQ(map_window().selected_unit(), corps);
    EXPECT_TRUE(orders.visible());
}

}  // namespace
