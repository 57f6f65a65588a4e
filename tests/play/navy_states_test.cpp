// The navy window and its ship dialogs walked on both sides of their
// conditions on the small map: SELECT and FORM. for a box holding a ship the
// player may order, FORM. at sea only, SELECT not while a ship is marked;
// MOVE TO for marked ships with an open passage; NEW at a port the side
// holds, in impulses 1 and 2, for a new ship that may enter it; the ship
// list's Move, the new ships' Insert and the fleet roles' MOVE TO.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/hexmap.h"
#include "play/Navy.h"
#include "play/NewShips.h"
#include "play/ShipForm.h"
#include "play/ShipMove.h"
#include "tests/play/window_states_fixture.h"

namespace {

using namespace window_states;
using map_test::add_unit;

constexpr int PORT_LIVERPOOL = 11;

struct navy_states {
    bool select, new_ships, move_to, form;
    bool operator==(const navy_states&) const = default;
};

std::ostream& operator<<(std::ostream& out, const navy_states& s) {
    return out << "SELECT " << s.select << " NEW " << s.new_ships << " MOVE TO " << s.move_to << " FORM. " << s.form;
}

class NavyStates : public WindowStates {
protected:
    void SetUp() override {
        WindowStates::SetUp();
        const hex_pos liverpool = hex_grid.port_hex(PORT_LIVERPOOL);
        hex_grid.set_owner(liverpool.x, liverpool.y, BRITAIN);
        hex_grid.set_controller(liverpool.x, liverpool.y, BRITAIN);
    }
    // A ship at the location, ready, in the first fleet.
    static unit& ship(int id, int nation, int location, int status = ON_MAP) {
        unit& u = add_unit(id, ESCORT, nation, location, 0, 40);
        u.set_status(status);
        u.set_fleet_role(FIRST_FLEET);
        return u;
    }
    static navy_states states_at(int location) {
        TNavyForm navy(Form1);
        navy.reset_controls();
        navy.FormPaint();
        navy.ShipPanelClick(location);
        EXPECT_EQ(navy.selected_location(), location);
        return {navy.SelectBtn.enabled(), navy.NewBtn.enabled(), navy.MoveToBtn.enabled(), navy.FormBtn.enabled()};
    }
};

struct navy_case {
    const char* what;
    std::function<void()> set_up;
    int side, location;
    navy_states expected;
};

TEST_F(NavyStates, EachButtonFollowsTheSelectedBoxAndTheSidesShips) {
    const hex_pos kiel = hex_grid.port_hex(PORT_KIEL);
    // clang-format off
    const navy_case cases[] = {
        {"a German escort in the North Sea", [] { ship(1, GERMANY, NORTH_SEA); }, AXIS, NORTH_SEA, {true, false, false, true}},
        {"the same, the Axis the computer's", [] { ship(1, GERMANY, NORTH_SEA); options.set_axis_computer(true); }, AXIS, NORTH_SEA, {false, false, false, false}},
        {"a Polish escort only", [] { ship(1, POLAND, NORTH_SEA); }, AXIS, NORTH_SEA, {false, false, false, false}},
        {"a computer's Russian escort only", [] { ship(1, RUSSIA, NORTH_SEA); options.set_russia_computer(true); }, ALLIED, NORTH_SEA, {false, false, false, false}},
        {"a computer's Russian escort and a British one", [] {
             ship(1, RUSSIA, NORTH_SEA);
             ship(2, BRITAIN, NORTH_SEA);
             options.set_russia_computer(true);
         }, ALLIED, NORTH_SEA, {true, false, false, true}},
        {"a German escort in Kiel", [] { ship(1, GERMANY, PORT_KIEL); }, AXIS, PORT_KIEL, {true, false, false, false}},
        {"another box", [] { ship(1, GERMANY, NORTH_SEA); }, AXIS, BALTIC_SEA, {false, false, false, false}},
        {"one escort marked in the Baltic, one unmarked in the North Sea", [] {
             ship(1, GERMANY, BALTIC_SEA).set_marked_to_move(true);
             ship(2, GERMANY, NORTH_SEA);
         }, AXIS, NORTH_SEA, {false, false, true, true}},
        {"the same, Kiel the enemy's", [kiel] {
             ship(1, GERMANY, BALTIC_SEA).set_marked_to_move(true);
             ship(2, GERMANY, NORTH_SEA);
             hex_grid.set_controller(kiel.x, kiel.y, BRITAIN);
         }, AXIS, NORTH_SEA, {false, false, false, true}},
        {"a marked escort that has moved", [] {
             unit& u = ship(1, GERMANY, BALTIC_SEA);
             u.set_marked_to_move(true);
             u.use_ap();
             ship(2, GERMANY, NORTH_SEA);
         }, AXIS, NORTH_SEA, {true, false, false, true}},
        {"a marked escort, Saratov", [] { ship(1, GERMANY, BALTIC_SEA).set_marked_to_move(true); }, AXIS, SARATOV, {false, false, false, false}},
        {"a marked escort, the other side's turn", [] { ship(1, GERMANY, BALTIC_SEA).set_marked_to_move(true); }, ALLIED, NORTH_SEA, {false, false, false, false}},
        {"a new German escort, Kiel held", [] { ship(1, GERMANY, 0, NEW); }, AXIS, PORT_KIEL, {false, true, false, false}},
        {"a new German escort, Kiel the enemy's", [kiel] {
             ship(1, GERMANY, 0, NEW);
             hex_grid.set_controller(kiel.x, kiel.y, BRITAIN);
         }, AXIS, PORT_KIEL, {false, false, false, false}},
        {"a new German escort, impulse 2", [] { ship(1, GERMANY, 0, NEW); game_data.set_impulse(2); }, AXIS, PORT_KIEL, {false, true, false, false}},
        {"a new German escort, impulse 3", [] { ship(1, GERMANY, 0, NEW); game_data.set_impulse(3); }, AXIS, PORT_KIEL, {false, false, false, false}},
        {"a new German escort, the North Sea", [] { ship(1, GERMANY, 0, NEW); }, AXIS, NORTH_SEA, {false, false, false, false}},
        {"a new Italian escort, a German port", [] { ship(1, ITALY, 0, NEW); }, AXIS, PORT_KIEL, {false, false, false, false}},
        {"a new German escort in the reserve", [] { ship(1, GERMANY, 0, IN_RESERVE); }, AXIS, PORT_KIEL, {false, false, false, false}},
        {"a new American escort, the USA Allied, a British port", [] {
             nations.set_alliance(USA, ALLIED);
             ship(1, USA, 0, NEW);
         }, ALLIED, PORT_LIVERPOOL, {false, true, false, false}},
        {"a new Polish escort, the USA Allied, a British port", [] {
             nations.set_alliance(USA, ALLIED);
             ship(1, POLAND, 0, NEW);
         }, ALLIED, PORT_LIVERPOOL, {false, false, false, false}},
    };
    // clang-format on
    for (const navy_case& c : cases) {
        SCOPED_TRACE(c.what);
        units.clear();
        nations.set_alliance(USA, NEUTRAL);
        hex_grid.set_controller(kiel.x, kiel.y, GERMANY);
        options.set_axis_computer(false);
        options.set_russia_computer(false);
        game_data.set_impulse(1);
        game_data.set_side(c.side);
        c.set_up();
        EXPECT_EQ(states_at(c.location), c.expected);
    }
}

// No box selected: no button.
TEST_F(NavyStates, NoBoxSelectedOffersNothing) {
    ship(1, GERMANY, NORTH_SEA).set_marked_to_move(true);
    TNavyForm navy(Form1);
    navy.reset_controls();
    navy.update_buttons();
    EXPECT_EQ(navy.selected_location(), NO_ZONE);
    for (const ui::Button* b : {&navy.SelectBtn, &navy.NewBtn, &navy.MoveToBtn, &navy.FormBtn})
        EXPECT_FALSE(b->enabled()) << b->name();
}

// The ship list's "Move": for a selected ship that may still be marked
// (impulse 1 or 2, not moved, no transport bound for a landing), reading
// CANCEL for a marked one; a click flips the mark.
TEST_F(NavyStates, TheShipListsMoveIsForAShipThatMayStillBeMarked) {
    struct move_case {
        const char* what;
        std::function<void(unit&)> change;
        bool enabled;
    };
    // clang-format off
    const move_case cases[] = {
        {"a ready escort",                nullptr, true},
        {"impulse 2",                     [](unit&) { game_data.set_impulse(2); }, true},
        {"impulse 3",                     [](unit&) { game_data.set_impulse(3); }, false},
        {"moved this impulse",            [](unit& u) { u.use_ap(); }, false},
        {"a transport with no destination", [](unit& u) { u.set_type(TRANSPORT); u.set_order_zone(NO_ZONE); }, true},
        {"a transport bound for a landing", [](unit& u) { u.set_type(TRANSPORT); u.set_order_zone(BALTIC_SEA); }, false},
    };
    // clang-format on
    for (const move_case& c : cases) {
        SCOPED_TRACE(c.what);
        units.clear();
        game_data.set_impulse(1);
        unit& u = ship(1, GERMANY, NORTH_SEA);
        if (c.change) c.change(u);
        TShipMoveForm list(Form1);
        list.show_form();
        list.setup(NORTH_SEA);
        EXPECT_FALSE(list.MoveBtn.enabled()) << "no ship selected";
        list.UnitBox.click_item(0);
        EXPECT_EQ(list.MoveBtn.enabled(), c.enabled);
        if (c.enabled) {
            EXPECT_EQ(list.MoveBtn.caption(), "MOVE");
            ui::test::click(list.MoveBtn);
            EXPECT_TRUE(u.is_marked_to_move());
            EXPECT_EQ(list.MoveBtn.caption(), "CANCEL");
            ui::test::click(list.MoveBtn);
            EXPECT_FALSE(u.is_marked_to_move());
        }
        list.hide();
    }
}

// The new ships' "Insert": off until a ship is selected, then INSERT, or
// CANCEL for a ship marked to enter; a click flips the mark.
TEST_F(NavyStates, TheNewShipsInsertIsForTheSelectedShip) {
    ship(2, GERMANY, 0, NEW);
    ship(1, GERMANY, 0, NEW);
    TShipInsertForm list(Form1);
    list.show_form();
    list.setup(PORT_KIEL, false);
    ASSERT_EQ(list.list().count(), 2);
    EXPECT_TRUE(list.DownBtn.enabled());
    EXPECT_FALSE(list.InsertBtn.enabled()) << "no ship selected";
    list.UnitBox.click_item(1);
    ASSERT_TRUE(list.InsertBtn.enabled());
    EXPECT_EQ(list.InsertBtn.caption(), "INSERT");
    ui::test::click(list.InsertBtn);
    EXPECT_TRUE(units.find_by_id(2)->is_marked_to_insert());
    EXPECT_EQ(list.InsertBtn.caption(), "CANCEL");
    ui::test::click(list.InsertBtn);
    EXPECT_FALSE(units.find_by_id(2)->is_marked_to_insert());
    list.hide();
    // No ship may enter: nothing to press.
    units.clear();
    list.setup(PORT_KIEL, false);
    EXPECT_FALSE(list.UpBtn.enabled());
    EXPECT_FALSE(list.DownBtn.enabled());
    EXPECT_FALSE(list.InsertBtn.enabled());
}

// The fleet roles' "MOVE TO": a ship taken out and a panel of a fleet
// chosen; the raiders' panel only while it holds fewer than four, and never
// for a transport; never the land-based panel.
TEST_F(NavyStates, AShipJoinsTheRaidersOnlyWhileThereIsRoomAndNeverATransport) {
    struct role_case {
        const char* what;
        int raiders, type, role;
        bool enabled;
    };
    // clang-format off
    const role_case cases[] = {
        {"an escort to the 2nd fleet, four raiders",     4, ESCORT,    SECOND_FLEET, true},
        {"an escort to the raiders, three there",        3, ESCORT,    RAIDER,       true},
        {"an escort to the raiders, four there",         4, ESCORT,    RAIDER,       false},
        {"a transport to the raiders, none there",       0, TRANSPORT, RAIDER,       false},
        {"a transport to the transporters",              0, TRANSPORT, TRANSPORTER,  true},
        {"an escort to the land-based panel",            0, ESCORT,    ANY_ROLE,     false},
    };
    // clang-format on
    for (const role_case& c : cases) {
        SCOPED_TRACE(c.what);
        units.clear();
        for (int i = 0; i < c.raiders; ++i) ship(10 + i, GERMANY, NORTH_SEA).set_fleet_role(RAIDER);
        unit& u = ship(1, GERMANY, NORTH_SEA);
        u.set_type(c.type);
        TShipFormationForm roles(Form1);
        roles.show_form();
        roles.setup(NORTH_SEA);
        EXPECT_FALSE(roles.MoveToBtn.enabled());
        ui::Button* b = roles.button_of(u);
        ASSERT_NE(b, nullptr);
        ui::test::click(*b);
        roles.RolePanelClick(c.role);
        EXPECT_EQ(roles.MoveToBtn.enabled(), c.enabled);
        if (c.enabled) {
            ui::test::click(roles.MoveToBtn);
            EXPECT_EQ(u.fleet_role(), c.role);
            EXPECT_FALSE(roles.MoveToBtn.enabled());
        }
        roles.hide();
    }
}

// The ship list's page buttons move the selection six rows and stop at the
// first and the last ship.
TEST_F(NavyStates, ThePageButtonsStopAtTheFirstAndTheLastShip) {
    for (int id = 3; id >= 1; --id) ship(id, GERMANY, NORTH_SEA);
    TShipMoveForm list(Form1);
    list.show_form();
    list.setup(NORTH_SEA);
    ASSERT_EQ(list.list().count(), 3);
    list.UnitBox.click_item(0);
    struct step {
        ui::Button TShipMoveForm::*button;
        int row;
    };
    const step steps[] = {{&TShipMoveForm::PageDownBtn, 2}, {&TShipMoveForm::PageDownBtn, 2},
                          {&TShipMoveForm::UpBtn, 1},       {&TShipMoveForm::PageUpBtn, 0},
                          {&TShipMoveForm::PageUpBtn, 0},   {&TShipMoveForm::DownBtn, 1}};
    for (const step& s : steps) {
        ui::test::click(list.*s.button);
        EXPECT_EQ(list.list().selected_row(), s.row) << (list.*s.button).caption();
        EXPECT_TRUE(list.InfoBtn.enabled());
    }
    list.hide();
}

}  // namespace
