// The player's ship orders from the navy window: which ships each box of the
// naval map shows, marking ships to move and moving them through the straits
// and into owned ports, new ships entering a port, and the fleet roles of a
// sea zone. The navy window and its dialogs (play/Navy, play/ShipMove,
// play/NewShips, play/ShipForm) show these and pass the clicks on; the
// computer opponent uses the new-ships list without a window.
//
// Only the side to move orders ships: its marked ships are the ones shown in
// the moving stack and moved by "MOVE TO"; marks left on the other side's
// ships (they are saved with the units) wait for that side's turn.
#pragma once

#include <string>
#include <vector>

class unit;

// --- the navy window's boxes -------------------------------------------------------

// The ships drawn in a location's box for a side, in list order: its ON MAP
// ships lying there and not marked to move; for the moving stack the side's
// ON MAP ships marked to move.
std::vector<unit*> ships_in_box(int location, int side);
// The box's colour: blue when selected, white on a shown convoy route, teal
// for the moving stack, black for a port the side does not hold, else navy.
int navy_box_colour(int location, int side, int selected, bool on_route);
// The hint of a box: "<AXIS>: names  <ALLIES>: names", or "Moving Ships: "
// and the names for the moving stack.
std::string navy_box_hint(int location, int side);

// --- marking and moving ---------------------------------------------------------------

// A ship the player may mark to move now: an ON MAP ship of the side to
// move, in impulse 1 or 2, that has not moved this impulse and is not a
// TRANSPORT bound for an invasion.
bool can_mark_to_move(const unit& ship);
bool has_destination(const unit& ship);
// The ships of the side marked to move that may still move now.
std::vector<unit*> marked_ships(int side);
// Some ship of the side is marked to move (whether or not it may move now).
bool has_marked_ships(int side);
// Every ship that marked_ships lists can sail to the location: none is
// blocked by a strait or a port the side does not hold. False when there is
// no such ship, for no location and for Saratov.
bool can_move_marked_ships_to(int location, int side);
// "MOVE TO": every ship marked_ships lists goes to the location and loses
// its mark; a ship whose location changed spends one AP. The number moved.
int move_marked_ships(int location, int side);

// --- the navy window's buttons and transport display -------------------------------------

struct navy_buttons {
    bool select = false;
    bool new_ships = false;
    bool move_to = false;
    bool form = false;
};
// The states of SELECT, NEW, MOVE TO and FORM. for the selected location.
navy_buttons navy_button_states(int selected, int side);

struct transport_points {
    int total = 0;
    int used = 0;
    int free = 0;
};
// The transport capacity at the selected sea zone (tenths): after the
// second impulse none is free.
transport_points transport_display(int location);

// "%-7s %i" (convoy name, base points).
std::string convoy_button_caption(int convoy);
// The locations on the convoy's route.
std::vector<int> convoy_route_locations(int convoy);

// --- the ship list of one location -------------------------------------------------------

class ship_move_list {
public:
    static constexpr int max_ships = 100;
    static constexpr int page_step = 6;

    // The side to move's ON MAP ships at the location, in list order.
    void setup(int location);
    int location() const { return location_; }
    // "%-s Ships in %s".
    std::string title() const { return title_; }
    int count() const { return int(ids_.size()); }
    int id(int row) const { return ids_[std::size_t(row)]; }
    unit* ship(int row) const;
    std::string row_text(int row) const;

    // The row's ship becomes the selected one (none outside the list).
    void select(int row);
    int selected_row() const { return selected_row_; }
    unit* selected() const;
    // The row `step` rows from the selected one, kept within the list.
    int row_moved_by(int step) const;
    bool can_toggle() const;
    // "CANCEL" for a ship marked to move, "MOVE" otherwise.
    std::string move_caption() const;
    // The selected ship gains or loses its move mark.
    void toggle_selected();

    // The information panel's lines for the selected ship.
    struct info {
        std::string name, status, capacity, raid, cost, speed, destination;
    };
    info selected_info() const;

private:
    int location_ = 30;
    std::string title_;
    std::vector<int> ids_;
    int selected_row_ = -1;
};

// The row of a ship in the ship list; character 42 is "*" for a damaged ship.
std::string ship_move_row(const unit& ship);
constexpr int damage_marker_column = 41;

// --- new ships ------------------------------------------------------------------------

// The ship's nation owns the port's hex, or an American ship enters a port
// whose hex the leader of the USA's alliance owns.
bool may_enter_port(const unit& ship, int port);

class ship_insert_list {
public:
    static constexpr int max_ships = 100;

    // The side to move's NEW ships that may enter the port; in computer mode
    // only those of computer-played nations.
    void setup(int port, bool computer);
    int port() const { return port_; }
    // "Inserting New Ships in %s".
    std::string title() const;
    int count() const { return int(ids_.size()); }
    bool is_empty() const { return ids_.empty(); }
    unit* ship(int row) const;
    std::string row_text(int row) const;

    void select(int row);
    int selected_row() const { return selected_row_; }
    unit* selected() const;
    // "CANCEL" for a ship marked to enter, "INSERT" otherwise.
    std::string insert_caption() const;
    void toggle_selected();
    // Every listed ship marked to enter (the computer's pick).
    void mark_all();

private:
    int port_ = 30;
    std::vector<int> ids_;
    int selected_row_ = -1;
};

std::string ship_insert_row(const unit& ship);

// Every ship marked to enter goes to the location: ON MAP, full APs, mark
// cleared, "Placing %s in %s.\n" in the game log (and the computer's log
// with the flag). The number placed.
int place_marked_ships(int location, bool to_computer_log);

// --- fleet roles of a sea zone --------------------------------------------------------------

class fleet_formation {
public:
    static constexpr int max_raiders = 4;
    // The panel of the air units.
    static constexpr int land_panel = 5;

    fleet_formation() = default;
    fleet_formation(const fleet_formation&) = delete;
    fleet_formation& operator=(const fleet_formation&) = delete;
    // A ship still selected when the roles are put away keeps the role it had.
    ~fleet_formation() { cancel(); }

    // The side to move's ships at the zone (any role) and its coastal air
    // units next to it, in list order.
    void setup(int zone);
    int zone() const { return zone_; }
    int side() const { return side_; }
    const std::vector<unit*>& listed() const { return listed_; }
    // The panel a listed unit lies in: its role, 5 for an air unit, -1 for
    // the selected ship (in the selection box) or a role without a panel.
    int panel_of(const unit& u) const;
    std::vector<unit*> in_panel(int role) const;

    // A click on a unit, only while none is selected: a ship is taken out of
    // its panel (its role becomes SHIP MOVING until it gets a new one); an
    // air unit keeps its role and is not selected. False when nothing was
    // selected.
    bool select_unit(unit& u);
    unit* selected() const { return selected_; }
    // What the labels show of the last click.
    const std::string& name_text() const { return name_text_; }
    const std::string& speed_text() const { return speed_text_; }
    // A click on the panel of role 0..3.
    void select_role(int role);
    int selected_role() const { return selected_role_; }
    // A unit is selected, the role chosen, and a raider only when the zone
    // has fewer than four and the ship is not a TRANSPORT.
    bool can_move_to() const;
    // The selected ship takes the chosen role; nothing selected afterwards.
    void move_to();
    // The selected ship goes back to the role it had; nothing selected.
    void cancel();

private:
    int zone_ = 30;
    int side_ = 2;
    std::vector<unit*> listed_;
    unit* selected_ = nullptr;
    int previous_role_ = 6;
    int selected_role_ = 6;
    std::string name_text_, speed_text_;
};
