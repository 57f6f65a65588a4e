// The navy window and its ship dialogs on the 1939 fleets, played through
// their buttons as a player would: marking ships in the ship list and moving
// them through the straits into owned ports, new ships entering a port, the
// fleet roles of a zone, and a picture of the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "model/game_options.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "play/MainForm.h"
#include "play/Navy.h"
#include "play/NewShips.h"
#include "play/ShipForm.h"
#include "play/ShipMove.h"
#include "tests/play/layout_check.h"
#include "tests/play/poland_fixture.h"
#include "ui/testing.h"
#include "warfare/naval_moves.h"

namespace {

using map_test::NewPoland;

// Ports of the 1939 fleets, by their location ids.
constexpr int PORT_LIVERPOOL = 11, PORT_SCAPA_FLOW = 12, PORT_LONDON = 13, PORT_BREST = 14, PORT_SEVASTOPOL = 21;

class NavyWindow : public NewPoland {
protected:
    void begin(int side = general_data::axis_side) {
        start(1920, 1200);
        axis_computer_ = options.axis_computer();
        allied_computer_ = options.allied_computer();
        options.set_axis_computer(false);
        options.set_allied_computer(false);
        game_data.set_side(side);
        game_data.set_impulse(1);
    }
    void TearDown() override {
        ui::test::clear_modal_handler();
        ui::test::clear_answers();
        options.set_axis_computer(axis_computer_);
        options.set_allied_computer(allied_computer_);
        NewPoland::TearDown();
    }
    // The ship of the 1939 fleets by its name; a missing one fails the test
    // there and leaves it, instead of going on with some other unit.
    static unit& ship(const std::string& name) {
        unit* found = nullptr;
        for (unit& u : units)
            if (u.name() == name) found = found ? found : &u;
        [&] { ASSERT_NE(found, nullptr) << "no ship " << name; }();
        if (!found) throw std::runtime_error("no ship " + name);
        return *found;
    }
    static unit& ship_at(const std::string& name, int location, int role = FIRST_FLEET) {
        unit& u = ship(name);
        u.set_status(ON_MAP);
        u.set_sea_zone(location);
        u.set_fleet_role(role);
        u.set_ap(u.ap_max());
        u.set_efficiency(0);
        return u;
    }
    // Opens the navy window as the "Navy" command does and runs `play` in it.
    void in_navy(const std::function<void(TNavyForm&)>& play) {
        ui::test::push_answer([&](ui::test::ModalRun& run) {
            ASSERT_EQ(run.form_name, "NavyForm");
            play(static_cast<TNavyForm&>(*run.form));
            ui::test::close_by_frame(*run.form);
        });
        ASSERT_TRUE(Form1->NavyBtn.click());
    }
    // The next dialog the window opens is answered by `play`, then closed.
    template <class Dialog>
    static void next_dialog(const std::string& name, std::function<void(Dialog&)> play) {
        ui::test::push_answer([name, play](ui::test::ModalRun& run) {
            ASSERT_EQ(run.form_name, name);
            play(static_cast<Dialog&>(*run.form));
            if (run.form->visible()) ui::test::close_by_frame(*run.form);
        });
    }
    // In the ship list of the selected location: the ship's row clicked and
    // its Move button pressed.
    static void mark_in_list(TNavyForm& navy, const std::string& name) {
        next_dialog<TShipMoveForm>("ShipMoveForm", [name](TShipMoveForm& d) {
            const int row = row_of(d.UnitBox, name);
            ASSERT_GE(row, 0) << name;
            d.UnitBox.click_item(row);
            ASSERT_TRUE(d.MoveBtn.click()) << name;
        });
        ASSERT_TRUE(navy.SelectBtn.click());
    }
    static int row_of(const ui::ListBox& box, const std::string& name) {
        for (int i = 0; i < box.count(); ++i)
            if (box.item(i).rfind(name, 0) == 0) return i;
        return -1;
    }
    bool axis_computer_ = false, allied_computer_ = false;
};

// --- the window ----------------------------------------------------------------------------

TEST_F(NavyWindow, OpensFromTheMainWindowWithTheSideToMoveInItsTitle) {
    begin();
    ASSERT_TRUE(Form1->NavyBtn.enabled());
    in_navy([](TNavyForm& navy) {
        EXPECT_EQ(navy.caption(), "AXIS Turn.  Naval Information");
        EXPECT_EQ(navy.left(), 40);
        EXPECT_EQ(navy.top(), 40);
        EXPECT_EQ(navy.Label1.caption(), "Moving Stack");
        EXPECT_EQ(navy.selected_location(), 30);
        for (ui::Button* b : {&navy.SelectBtn, &navy.NewBtn, &navy.MoveToBtn, &navy.FormBtn})
            EXPECT_FALSE(b->enabled()) << b->caption();
        // Kiel holds the German fleet and a transport; the North Atlantic two
        // German raiders and three British ships.
        EXPECT_EQ(navy.axis_ships_drawn(PORT_KIEL), 5);
        EXPECT_EQ(navy.axis_ships_drawn(NORTH_ATLANTIC), 2);
        EXPECT_EQ(navy.allied_ships_drawn(NORTH_ATLANTIC), 3);
        EXPECT_EQ(navy.box_surface(NORTH_ATLANTIC).hint(),
                  "AXIS:U-Boats I Deutschland   ALLIES:Courageous Western App. N. Patrol ");
        // A port the side does not hold is black until it is selected.
        EXPECT_EQ(navy.box_panel(PORT_LONDON).color(), ui::TColor(0));
        navy.ShipPanelClick(PORT_LONDON);
        EXPECT_EQ(navy.box_panel(PORT_LONDON).color(), ui::TColor(0xFF0000));
        EXPECT_EQ(navy.Label1.caption(), "London Port");
        navy.ShipPanelClick(NORTH_SEA);
        EXPECT_EQ(navy.box_panel(PORT_LONDON).color(), ui::TColor(0));
        EXPECT_EQ(navy.Label3.caption(), "Transport");
        EXPECT_TRUE(navy.TransPanel.visible());
        EXPECT_TRUE(layout_check::faults(navy).empty()) << layout_check::joined(layout_check::faults(navy));
    });
}

TEST_F(NavyWindow, AConvoyRouteTurnsWhiteAndASecondClickOnlyClearsIt) {
    begin();
    in_navy([](TNavyForm& navy) {
        const std::vector<int> route = convoy_route_locations(0);
        ASSERT_FALSE(route.empty());
        EXPECT_EQ(navy.ConvoyBtn[0]->caption(), convoy_button_caption(0));
        ASSERT_TRUE(navy.ConvoyBtn[0]->click());
        EXPECT_TRUE(navy.convoy_shown());
        for (int l : route) EXPECT_EQ(navy.box_panel(l).color(), ui::TColor(0xFFFFFF)) << l;
        ASSERT_TRUE(navy.ConvoyBtn[2]->click());
        EXPECT_FALSE(navy.convoy_shown());
        for (int l : route) EXPECT_NE(navy.box_panel(l).color(), ui::TColor(0xFFFFFF)) << l;
    });
}

// --- ship moves ------------------------------------------------------------------------------

TEST_F(NavyWindow, AShipMarkedInTheListSailsToTheSelectedZoneForOneAP) {
    begin();
    unit& scharnhorst = ship("Scharnhorst");
    const int aps = scharnhorst.aps();
    in_navy([&](TNavyForm& navy) {
        navy.ShipPanelClick(PORT_KIEL);
        ASSERT_TRUE(navy.SelectBtn.enabled());
        next_dialog<TShipMoveForm>("ShipMoveForm", [](TShipMoveForm& d) {
            EXPECT_EQ(d.UListLabel.caption(), "AXIS Ships in Kiel Port");
            EXPECT_EQ(d.UnitBox.count(), 5);
            EXPECT_FALSE(d.MoveBtn.enabled());
            d.UnitBox.click_item(row_of(d.UnitBox, "Scharnhorst"));
            EXPECT_EQ(d.MoveBtn.caption(), "MOVE");
            ASSERT_TRUE(d.MoveBtn.click());
            EXPECT_EQ(d.MoveBtn.caption(), "CANCEL");
            EXPECT_EQ(d.UnitBox.item(d.UnitBox.item_index()).substr(0, 20), "Scharnhorst   MOVING");
            ASSERT_TRUE(d.InfoBtn.click());
            EXPECT_TRUE(d.UnitInfoPanel.visible());
            EXPECT_EQ(d.SpeedLabel.caption(), "Speed    32");
            EXPECT_TRUE(layout_check::faults(d).empty()) << layout_check::joined(layout_check::faults(d));
        });
        ASSERT_TRUE(navy.SelectBtn.click());
        // The marked ship waits in the moving stack; the list is closed to
        // the player while a ship is marked.
        EXPECT_EQ(navy.axis_ships_drawn(MOVE_STACK), 1);
        EXPECT_EQ(navy.axis_ships_drawn(PORT_KIEL), 4);
        EXPECT_FALSE(navy.SelectBtn.enabled());
        // It may stay where it lies.
        EXPECT_TRUE(navy.MoveToBtn.enabled());
        navy.ShipPanelClick(NORTH_SEA);
        ASSERT_TRUE(navy.MoveToBtn.enabled());
        ASSERT_TRUE(navy.MoveToBtn.click());
        EXPECT_EQ(navy.axis_ships_drawn(MOVE_STACK), 0);
        EXPECT_EQ(navy.axis_ships_drawn(NORTH_SEA), 2);
        EXPECT_FALSE(navy.MoveToBtn.enabled());
    });
    EXPECT_EQ(scharnhorst.sea_zone(), NORTH_SEA);
    EXPECT_FALSE(scharnhorst.is_marked_to_move());
    EXPECT_EQ(scharnhorst.aps(), aps - 1);
    // It has moved: the list shows it as such and it cannot be marked again.
    ship_move_list list;
    list.setup(NORTH_SEA);
    int row = -1;
    for (int i = 0; i < list.count(); ++i)
        if (list.ship(i) == &scharnhorst) row = i;
    ASSERT_GE(row, 0);
    EXPECT_EQ(list.row_text(row).substr(0, 19), "Scharnhorst   MOVED");
    list.select(row);
    EXPECT_FALSE(list.can_toggle());
}

TEST_F(NavyWindow, MovingToTheLocationTheShipLiesInSpendsNoAP) {
    begin();
    unit& gneisenau = ship("Gneisenau");
    in_navy([&](TNavyForm& navy) {
        navy.ShipPanelClick(PORT_KIEL);
        mark_in_list(navy, "Gneisenau");
        ASSERT_TRUE(navy.MoveToBtn.enabled());
        ASSERT_TRUE(navy.MoveToBtn.click());
    });
    EXPECT_EQ(gneisenau.sea_zone(), PORT_KIEL);
    EXPECT_EQ(gneisenau.aps(), gneisenau.ap_max());
    EXPECT_FALSE(gneisenau.is_marked_to_move());
}

// The straits and ports a marked ship may not pass: the Black Sea behind a
// Turkish Istanbul, and a port the side does not hold.
TEST_F(NavyWindow, ClosedStraitsAndForeignPortsKeepMoveToDisabled) {
    begin();
    ship_at("Scharnhorst", BALTIC_SEA);
    ASSERT_FALSE(is_port_held_by_side(PORT_ISTANBUL, AXIS));
    in_navy([&](TNavyForm& navy) {
        navy.ShipPanelClick(BALTIC_SEA);
        mark_in_list(navy, "Scharnhorst");
        struct row {
            int location;
            bool open;
        };
        // clang-format off
        for (const row& r : {row{BLACK_SEA, false}, row{PORT_SEVASTOPOL, false}, row{PORT_LONDON, false},
                             row{PORT_KIEL, true}, row{NORTH_SEA, true}, row{NORTH_ATLANTIC, true},
                             row{SARATOV, false}}) {
            navy.ShipPanelClick(r.location);
            EXPECT_EQ(navy.MoveToBtn.enabled(), r.open) << sea_zone_name(r.location);
        }
        // clang-format on
    });
}

// Ships marked in two places are each checked on their own way: one behind
// a closed strait keeps the whole move back.
TEST_F(NavyWindow, EveryMarkedShipMustHaveAnOpenPassage) {
    begin();
    unit& kiel = ship("Scharnhorst");
    unit& black = ship_at("Deutschland", BLACK_SEA);
    in_navy([&](TNavyForm& navy) {
        navy.ShipPanelClick(PORT_KIEL);
        mark_in_list(navy, "Scharnhorst");
        // The list is closed while a ship is marked: the second is marked as
        // a list left open elsewhere would have left it.
        black.set_marked_to_move(true);
        navy.ShipPanelClick(NORTH_SEA);
        EXPECT_FALSE(navy.MoveToBtn.enabled());
        black.set_marked_to_move(false);
        navy.ShipPanelClick(NORTH_SEA);
        EXPECT_TRUE(navy.MoveToBtn.enabled());
    });
    EXPECT_EQ(kiel.sea_zone(), PORT_KIEL);
    EXPECT_EQ(black.sea_zone(), BLACK_SEA);
}

// Marks left on the other side's ships (they are saved with the units) are
// not the side to move's to use: those ships stay in their boxes, do not
// close the ship list and do not sail with "MOVE TO".
TEST_F(NavyWindow, OnlyTheSideToMoveMovesItsMarkedShips) {
    begin();
    unit& british = ship_at("Battlecr.Sq.", PORT_SCAPA_FLOW);
    british.set_marked_to_move(true);
    in_navy([&](TNavyForm& navy) {
        EXPECT_EQ(navy.allied_ships_drawn(PORT_SCAPA_FLOW), 5);
        EXPECT_EQ(navy.axis_ships_drawn(MOVE_STACK) + navy.allied_ships_drawn(MOVE_STACK), 0);
        navy.ShipPanelClick(NORTH_SEA);
        EXPECT_FALSE(navy.MoveToBtn.enabled());
        navy.ShipPanelClick(PORT_KIEL);
        EXPECT_TRUE(navy.SelectBtn.enabled());
        mark_in_list(navy, "Scharnhorst");
        navy.ShipPanelClick(NORTH_SEA);
        ASSERT_TRUE(navy.MoveToBtn.click());
        // The Allied list never offers a German ship.
        ship_move_list list;
        list.setup(NORTH_SEA);
        for (int i = 0; i < list.count(); ++i) EXPECT_TRUE(list.ship(i)->is_on_side(AXIS));
        EXPECT_EQ(list.count(), 2);
    });
    EXPECT_EQ(british.sea_zone(), PORT_SCAPA_FLOW);
    EXPECT_TRUE(british.is_marked_to_move());
    EXPECT_EQ(british.aps(), british.ap_max());
    EXPECT_EQ(ship("Scharnhorst").sea_zone(), NORTH_SEA);
    // The British ship is the Allies' to move in their impulse.
    game_data.set_side(ALLIED);
    ASSERT_EQ(marked_ships(ALLIED).size(), 1u);
    EXPECT_EQ(move_marked_ships(NORTH_ATLANTIC, ALLIED), 1);
    EXPECT_EQ(british.sea_zone(), NORTH_ATLANTIC);
}

TEST_F(NavyWindow, AfterTheSecondImpulseNoShipCanBeMarked) {
    begin();
    game_data.set_impulse(3);
    in_navy([&](TNavyForm& navy) {
        navy.ShipPanelClick(PORT_KIEL);
        next_dialog<TShipMoveForm>("ShipMoveForm", [](TShipMoveForm& d) {
            d.UnitBox.click_item(0);
            EXPECT_TRUE(d.InfoBtn.enabled());
            EXPECT_FALSE(d.MoveBtn.enabled());
        });
        ASSERT_TRUE(navy.SelectBtn.click());
        navy.ShipPanelClick(NORTH_SEA);
        EXPECT_FALSE(navy.MoveToBtn.enabled());
    });
}

TEST_F(NavyWindow, ComputerPlayedShipsAloneLeaveTheListAndRolesClosed) {
    begin();
    options.set_axis_computer(true);
    in_navy([&](TNavyForm& navy) {
        navy.ShipPanelClick(NORTH_ATLANTIC);
        EXPECT_FALSE(navy.SelectBtn.enabled());
        EXPECT_FALSE(navy.FormBtn.enabled());
    });
}

// The list marks a damaged ship with "*" in its 42nd character; a sea
// zone's free transport capacity is shown in whole points, none after the
// second impulse.
TEST_F(NavyWindow, DamagedShipsAndTheFreeTransportCapacityAreShown) {
    begin();
    ship("Gneisenau").set_damage(2);
    ship_move_list list;
    list.setup(PORT_KIEL);
    for (int i = 0; i < list.count(); ++i)
        EXPECT_EQ(list.row_text(i)[std::size_t(damage_marker_column)], list.ship(i)->damage() > 0 ? '*' : ' ')
            << list.ship(i)->name();
    ship_at("Seetransp. 1", NORTH_SEA, TRANSPORTER);
    for (int impulse : {1, 3}) {
        game_data.set_impulse(impulse);
        in_navy([&](TNavyForm& navy) {
            navy.ShipPanelClick(NORTH_SEA);
            EXPECT_EQ(navy.TransBox.hint(), impulse == 1 ? "Transport Available: 4" : "Transport Available: 0");
            if (impulse == 3) {
                EXPECT_FALSE(navy.NewBtn.enabled());
            }
        });
    }
}

// --- new ships ---------------------------------------------------------------------------------

TEST_F(NavyWindow, ANewShipIsMarkedInTheDialogAndPlacedInThePortOnClose) {
    begin();
    unit& bismarck = ship("Bismarck");
    bismarck.set_status(NEW);
    bismarck.set_ap(0);
    in_navy([&](TNavyForm& navy) {
        navy.ShipPanelClick(PORT_KIEL);
        ASSERT_TRUE(navy.NewBtn.enabled());
        EXPECT_FALSE(navy.FormBtn.enabled()) << "roles are set at sea";
        next_dialog<TShipInsertForm>("ShipInsertForm", [](TShipInsertForm& d) {
            EXPECT_EQ(d.UListLabel.caption(), "Inserting New Ships in Kiel Port");
            ASSERT_EQ(d.UnitBox.count(), 1);
            EXPECT_FALSE(d.InsertBtn.enabled());
            d.UnitBox.click_item(0);
            EXPECT_EQ(d.InsertBtn.caption(), "INSERT");
            // Twice leaves it unmarked, a third time marks it again.
            for (const char* caption : {"CANCEL", "INSERT", "CANCEL"}) {
                ASSERT_TRUE(d.InsertBtn.click());
                EXPECT_EQ(d.InsertBtn.caption(), caption);
            }
            EXPECT_EQ(d.UnitBox.item(0).substr(0, 23), "Bismarck      INSERTING");
            EXPECT_TRUE(layout_check::faults(d).empty()) << layout_check::joined(layout_check::faults(d));
        });
        ASSERT_TRUE(navy.NewBtn.click());
        EXPECT_EQ(navy.axis_ships_drawn(PORT_KIEL), 6);
        EXPECT_FALSE(navy.NewBtn.enabled());
    });
    EXPECT_EQ(bismarck.status(), ON_MAP);
    EXPECT_EQ(bismarck.sea_zone(), PORT_KIEL);
    EXPECT_EQ(bismarck.aps(), bismarck.ap_max());
    EXPECT_FALSE(bismarck.is_marked_to_insert());
}

// The new ships a port offers: its hex's owner's, and American ships in a
// British port while the USA is on the Allied side.
TEST_F(NavyWindow, APortOffersTheShipsOfItsOwnerAndAmericanShipsInBritishPorts) {
    begin(ALLIED);
    unit& ranger = ship("Ranger-Wasp");
    unit& eagle = ship("Eagle");
    ranger.set_status(NEW);
    eagle.set_status(NEW);
    const int usa = nations.alliance(USA);
    struct row {
        int usa_alliance;
        int port;
        bool ranger, eagle;
    };
    for (const row& r : {row{ALLIED, PORT_LONDON, true, true}, row{ALLIED_FRIENDLY, PORT_LIVERPOOL, true, true},
                         row{NEUTRAL, PORT_LONDON, false, true}, row{ALLIED, PORT_BREST, false, false}}) {
        nations.set_alliance(USA, r.usa_alliance);
        ship_insert_list list;
        list.setup(r.port, false);
        bool has_ranger = false, has_eagle = false;
        for (int i = 0; i < list.count(); ++i) {
            has_ranger |= list.ship(i) == &ranger;
            has_eagle |= list.ship(i) == &eagle;
        }
        EXPECT_EQ(has_ranger, r.ranger) << r.usa_alliance << " " << sea_zone_name(r.port);
        EXPECT_EQ(has_eagle, r.eagle) << r.usa_alliance << " " << sea_zone_name(r.port);
    }
    // The computer's list holds only computer-played nations' ships.
    nations.set_alliance(USA, ALLIED);
    ship_insert_list computer;
    computer.setup(PORT_LONDON, true);
    EXPECT_TRUE(computer.is_empty());
    options.set_allied_computer(true);
    computer.setup(PORT_LONDON, true);
    EXPECT_EQ(computer.count(), 2);
    computer.mark_all();
    EXPECT_EQ(place_marked_ships(PORT_LONDON, true), 2);
    EXPECT_EQ(ranger.sea_zone(), PORT_LONDON);
    EXPECT_EQ(ranger.status(), ON_MAP);
    nations.set_alliance(USA, usa);
}

// --- fleet roles -------------------------------------------------------------------------------

TEST_F(NavyWindow, AShipGetsTheRoleOfThePanelItIsMovedTo) {
    begin();
    unit& raider = ship("Deutschland");
    ASSERT_EQ(raider.fleet_role(), RAIDER);
    in_navy([&](TNavyForm& navy) {
        navy.ShipPanelClick(NORTH_ATLANTIC);
        ASSERT_TRUE(navy.FormBtn.enabled());
        next_dialog<TShipFormationForm>("ShipFormationForm", [&](TShipFormationForm& d) {
            EXPECT_EQ(d.caption(), "AXIS North Atlantic");
            EXPECT_EQ(d.color(), ui::TColor(0xC0C0C0));
            ui::Button* b = d.button_of(raider);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(d.formation().in_panel(RAIDER).size(), 2u);
            ASSERT_TRUE(b->click());
            EXPECT_EQ(raider.fleet_role(), SHIP_MOVING);
            EXPECT_EQ(d.ShipNameLbl.caption(), "Deutschland");
            EXPECT_EQ(d.ShipSpeedLbl.caption(), "32 kts.");
            EXPECT_FALSE(d.MoveToBtn.enabled());
            d.RolePanelClick(SECOND_FLEET);
            EXPECT_EQ(d.Fleet2Panel.color(), ui::TColor(0xFF0000));
            ASSERT_TRUE(d.MoveToBtn.click());
            EXPECT_EQ(d.formation().in_panel(SECOND_FLEET).size(), 1u);
            EXPECT_EQ(d.Fleet2Panel.color(), ui::TColor(0x800000));
            EXPECT_TRUE(layout_check::faults(d).empty()) << layout_check::joined(layout_check::faults(d));
        });
        ASSERT_TRUE(navy.FormBtn.click());
    });
    EXPECT_EQ(raider.fleet_role(), SECOND_FLEET);
}

// A ship taken out of its panel and not given a new role goes back to its
// role when the dialog is closed, so that the next search still finds it.
TEST_F(NavyWindow, AShipWhoseRoleDialogIsClosedKeepsItsRole) {
    begin();
    unit& raider = ship("Deutschland");
    for (bool by_frame : {false, true}) {
        in_navy([&](TNavyForm& navy) {
            navy.ShipPanelClick(NORTH_ATLANTIC);
            next_dialog<TShipFormationForm>("ShipFormationForm", [&](TShipFormationForm& d) {
                ASSERT_TRUE(d.button_of(raider)->click());
                d.RolePanelClick(FIRST_FLEET);
                EXPECT_EQ(raider.fleet_role(), SHIP_MOVING);
                if (!by_frame) {
                    ASSERT_TRUE(d.CloseBtn.click());
                }
            });
            ASSERT_TRUE(navy.FormBtn.click());
        });
        EXPECT_EQ(raider.fleet_role(), RAIDER) << by_frame;
        fleet_formation again;
        again.setup(NORTH_ATLANTIC);
        EXPECT_EQ(again.in_panel(RAIDER).size(), 2u);
    }
}

TEST_F(NavyWindow, AZoneTakesFourRaidersAndNoTransportAmongThem) {
    begin();
    for (const char* name : {"Scharnhorst", "Gneisenau", "Deutschland", "Bismarck"})
        ship_at(name, W_MEDITERRANEAN, RAIDER);
    unit& fifth = ship_at("Tirpitz", W_MEDITERRANEAN, FIRST_FLEET);
    fleet_formation f;
    f.setup(W_MEDITERRANEAN);
    ASSERT_TRUE(f.select_unit(fifth));
    f.select_role(RAIDER);
    EXPECT_FALSE(f.can_move_to());
    f.select_role(SECOND_FLEET);
    EXPECT_TRUE(f.can_move_to());
    f.cancel();
    EXPECT_EQ(fifth.fleet_role(), FIRST_FLEET);
    // With a place free among the raiders a warship may join, a transport not.
    ship("Bismarck").set_fleet_role(FIRST_FLEET);
    fifth.set_type(TRANSPORT);
    f.setup(W_MEDITERRANEAN);
    ASSERT_TRUE(f.select_unit(fifth));
    f.select_role(RAIDER);
    EXPECT_FALSE(f.can_move_to());
    fifth.set_type(ESCORT);
    EXPECT_TRUE(f.can_move_to());
    f.move_to();
    EXPECT_EQ(fifth.fleet_role(), RAIDER);
}

// --- the picture ---------------------------------------------------------------------------------

TEST_F(NavyWindow, ScreenshotOfTheNavyWindowWithThe1939Fleets) {
    begin();
    in_navy([](TNavyForm& navy) {
        navy.ShipPanelClick(NORTH_ATLANTIC);
        navy.FormPaint();
        const ui::Bitmap shown = navy.grab();
        ASSERT_FALSE(shown.empty());
        ASSERT_TRUE(shown.save("navy-window.png"));
        if (const char* path = std::getenv("VARNHOLT_NAVY_SCREENSHOT")) {
            ASSERT_TRUE(shown.save(path)) << path;
        }
    });
}

}  // namespace
