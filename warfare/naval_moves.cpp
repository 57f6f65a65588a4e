/*
 * Turns the choices made on the naval map into changes on the ships themselves. Moving and
 * entering a port both work in two steps: a mark is set on the unit, and a later call walks the
 * unit list, acts on the marked ships and clears the marks. The two list classes hold unit ids and
 * a selected row, filled by setup. fleet_formation instead holds pointers and takes one ship at a
 * time out of its role, so each selection has to end in move_to or cancel. Apart from that, boxes,
 * colours, buttons and captions are worked out from the units on each call.
 */
#include "warfare/naval_moves.h"

#include <algorithm>

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/nations.h"
#include "model/supply.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "warfare/naval_logistics.h"
#include "warfare/naval_search.h"

namespace {

// The colours hold blue in the high byte and red in the low one: 0xFF0000 is blue, and 0x808000 is
// equal parts of blue and green.
constexpr int colour_navy = 0x800000;
constexpr int colour_black = 0x000000;
constexpr int colour_teal = 0x808000;
constexpr int colour_blue = 0xFF0000;
constexpr int colour_white = 0xFFFFFF;

bool is_ship_on_map(const unit& u) { return u.is_naval() && u.is_on_map(); }

// A location with a box of its own that the player can click: a sea zone, a
// port or Saratov.
bool is_clickable(int location) {
    return (location >= 0 && location <= LAST_PORT) || location == SARATOV;
}

// A port with a hex of its own (Saratov included).
bool is_port_with_hex(int location) {
    return (location >= FIRST_PORT && location <= LAST_PORT) || location == SARATOV;
}

std::string names_of(const std::vector<unit*>& ships) {
    std::string out;
    for (const unit* u : ships) out += u->name() + " ";
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// Boxes.

std::vector<unit*> ships_in_box(int location, int side) {
    // Marks count only for the side to move. Of its three ships in a zone with one marked, the
    // zone's box shows two and the moving stack one. Marked ships of the other side stay in their
    // location's box, and that side's stack is empty.
    const bool moving_side = side == game_data.side();
    std::vector<unit*> out;
    for (unit& u : units) {
        if (!is_ship_on_map(u) || !u.is_on_side(side)) continue;
        const bool moving = moving_side && u.is_marked_to_move();
        if (location == MOVE_STACK ? moving : (!moving && u.sea_zone() == location)) out.push_back(&u);
    }
    return out;
}

// The order of the tests is the priority: a selected box on a route is blue, and a port that the
// side does not hold is white while it lies on the shown route, not black.
int navy_box_colour(int location, int side, int selected, bool on_route) {
    if (location == selected) return colour_blue;
    if (on_route) return colour_white;
    if (location == MOVE_STACK) return colour_teal;
    if (is_port_with_hex(location) && !is_port_held_by_side(location, side)) return colour_black;
    return colour_navy;
}

std::string navy_box_hint(int location, int side) {
    if (location == MOVE_STACK) return "Moving Ships: " + names_of(ships_in_box(MOVE_STACK, side));
    // Both sides are listed through ships_in_box, so ships in the moving stack are missing from
    // the hint of the place they lie in.
    return general_data::alliance_name(general_data::axis_side) + ":" +
           names_of(ships_in_box(location, general_data::axis_side)) + "  " +
           general_data::alliance_name(general_data::allied_side) + ":" +
           names_of(ships_in_box(location, general_data::allied_side));
}

// ---------------------------------------------------------------------------
// Marking and moving.

bool has_destination(const unit& ship) {
    const int zone = ship.order_zone();
    // Only an order zone among the sea zones counts as a destination; a ship of another type has
    // none, whatever its order zone holds.
    return ship.type() == TRANSPORT && zone >= BALTIC_SEA && zone <= BLACK_SEA;
}

bool can_mark_to_move(const unit& ship) {
    const int impulse = game_data.impulse();
    return is_ship_on_map(ship) && ship.is_on_side(game_data.side()) && (impulse == 1 || impulse == 2) &&
           !ship.has_moved() && !has_destination(ship);
}

std::vector<unit*> marked_ships(int side) {
    std::vector<unit*> out;
    // can_mark_to_move is asked again here because a mark can outlive the moment it was set: a
    // ship marked in impulse 2 and still marked in impulse 3 is not listed, though
    // has_marked_ships still reports it.
    for (unit& u : units)
        if (is_ship_on_map(u) && u.is_marked_to_move() && u.is_on_side(side) && side == game_data.side() &&
            can_mark_to_move(u))
            out.push_back(&u);
    return out;
}

bool has_marked_ships(int side) { return !ships_in_box(MOVE_STACK, side).empty(); }

bool can_move_marked_ships_to(int location, int side) {
    // Saratov has a box that can be selected, so it passes is_clickable and needs this refusal of
    // its own.
    if (!is_clickable(location) || location == SARATOV) return false;
    const std::vector<unit*> ships = marked_ships(side);
    if (ships.empty()) return false;
    // Every ship is checked, not only the first: ships marked in different
    // locations meet different straits on their way.
    return std::none_of(ships.begin(), ships.end(),
                        [location](const unit* u) { return is_sea_passage_blocked(u->sea_zone(), location); });
}

// The group moves as a whole or not at all: one blocked ship makes the result 0 and leaves the
// marks as they were.
int move_marked_ships(int location, int side) {
    if (!can_move_marked_ships_to(location, side)) return 0;
    int moved = 0;
    // The list is complete before the first ship is changed, so clearing marks and spending APs in
    // the loop cannot alter which ships are moved.
    for (unit* u : marked_ships(side)) {
        // This has to be read before the location is overwritten. If three ships are sent to a
        // zone where one already lies, all three lose their marks and 3 is returned, but only two
        // spend an AP.
        const bool changed = u->sea_zone() != location;
        u->set_sea_zone(location);
        u->set_marked_to_move(false);
        if (changed) u->use_ap();
        ++moved;
    }
    return moved;
}

// ---------------------------------------------------------------------------
// Buttons and displays.

navy_buttons navy_button_states(int selected, int side) {
    navy_buttons b;
    // The buttons start out false, so a location without a box leaves all four disabled.
    if (!is_clickable(selected)) return b;
    if (game_data.impulse() < 3 && units.count_side_new_reserve_domain(side, NAVAL_DOMAIN) > 0 &&
        is_port_with_hex(selected) && is_port_held_by_side(selected, side)) {
        // A temporary list is filled only to learn whether a new ship may enter this very port;
        // ships waiting for other ports do not enable the button.
        ship_insert_list list;
        list.setup(selected, false);
        b.new_ships = !list.is_empty();
    }
    b.move_to = can_move_marked_ships_to(selected, side);
    if (selected != SARATOV) {
        const int drawn = int(ships_in_box(selected, side).size());
        // The second number counts the ships of computer-played nations there, so the player needs
        // at least one more: five drawn with five computer-run gives false, five drawn with three
        // gives true.
        const bool orderable = drawn > count_side_ships_at(selected, side, true);
        // While ships are waiting to be moved no new selection is offered; they have to be moved
        // or unmarked first.
        b.select = orderable && marked_ships(side).empty();
        // Roles are set at sea only.
        b.form = orderable && !is_port_location(selected);
    }
    return b;
}

// With a total of 20 and 14 used, 6 are free in impulse 1 or 2. In other impulses used is set
// equal to the total, so free comes out as 0.
transport_points transport_display(int location) {
    transport_points t;
    t.total = sea_transport_capacity(location);
    const int impulse = game_data.impulse();
    t.used = impulse == 1 || impulse == 2 ? used_transport_capacity(location) : t.total;
    t.free = t.total - t.used;
    return t;
}

std::string convoy_button_caption(int convoy) {
    return gamefile::format("%-7s %i", supply_net.convoy_name(convoy).c_str(), supply_net.convoy_base_points(convoy));
}

std::vector<int> convoy_route_locations(int convoy) {
    std::vector<int> out;
    // The slots are read in route order. One that holds NO_ZONE is skipped and does not end the
    // walk, so later locations are still found.
    for (int k = 0; k <= BLACK_SEA; ++k) {
        const int z = supply_net.convoy_route_zone(convoy, k);
        // Only locations that have a box; a file may hold anything here.
        if (z != NO_ZONE && is_clickable(z)) out.push_back(z);
    }
    return out;
}

// ---------------------------------------------------------------------------
// The ship list.

std::string ship_move_row(const unit& ship) {
    const char* name = ship.name().c_str();
    std::string row;
    // The first state that fits is shown, so a mark hides the others; the cost appears only for a
    // ship that is neither marked, nor moved, nor bound for a zone.
    if (ship.is_marked_to_move())
        row = gamefile::format("%-13s MOVING                 %-2i   ", name, ship.nation());
    else if (ship.has_moved())
        row = gamefile::format("%-13s MOVED                  %-2i   ", name, ship.nation());
    else if (has_destination(ship))
        row = gamefile::format("%-13s AMPHIB                 %-2i   ", name, ship.nation());
    else
        row = gamefile::format("%-13s %-3i                     %-2i   ", name, ship.cost(), ship.nation());
    // The marker is written by index, so a short row is first padded to 42 characters. The name
    // field pads but does not cut, so in a row with a long name the marker replaces whatever
    // character stands at index 41.
    if (row.size() <= std::size_t(damage_marker_column)) row.resize(std::size_t(damage_marker_column) + 1, ' ');
    row[std::size_t(damage_marker_column)] = ship.damage() > 0 ? '*' : ' ';
    return row;
}

void ship_move_list::setup(int location) {
    location_ = location;
    ids_.clear();
    // Row numbers from an earlier location mean nothing in the new list, so the selection is
    // dropped.
    selected_row_ = -1;
    const int side = game_data.side();
    title_ = gamefile::format("%-s Ships in %s", general_data::alliance_name(side).c_str(),
                              sea_zone_name(location).c_str());
    for (const unit& u : units) {
        if (int(ids_.size()) >= max_ships) break;
        // Marked ships are kept in the list, unlike in ships_in_box, so that the player can select
        // one again and cancel its move. Ships beyond max_ships are left out.
        if (is_ship_on_map(u) && u.sea_zone() == location && u.is_on_side(side)) ids_.push_back(u.id());
    }
}

unit* ship_move_list::ship(int row) const {
    // With no selection the row is -1, so selected() comes back null through this same test. The
    // ship is then looked up by id, and callers test the result for null.
    if (row < 0 || row >= count()) return nullptr;
    return units.find_by_id(id(row));
}

std::string ship_move_list::row_text(int row) const {
    const unit* u = ship(row);
    return u ? ship_move_row(*u) : std::string();
}

void ship_move_list::select(int row) { selected_row_ = row >= 0 && row < count() ? row : -1; }

unit* ship_move_list::selected() const { return ship(selected_row_); }

int ship_move_list::row_moved_by(int step) const {
    // std::clamp needs a lower bound not above the upper one, which an empty list would break.
    // With ten rows, row 7 and a step of 6 gives 9; with nothing selected, a step of 1 gives row
    // 0. The selection itself does not change.
    if (count() == 0) return -1;
    return std::clamp(selected_row_ + step, 0, count() - 1);
}

bool ship_move_list::can_toggle() const {
    const unit* u = selected();
    return u && can_mark_to_move(*u);
}

std::string ship_move_list::move_caption() const {
    const unit* u = selected();
    return u && u->is_marked_to_move() ? "CANCEL" : "MOVE";
}

// Taking a mark off is bound by the same conditions as setting it. can_toggle has already made
// sure that a ship is selected, so the pointer can be followed.
void ship_move_list::toggle_selected() {
    if (!can_toggle()) return;
    unit& u = *selected();
    u.set_marked_to_move(!u.is_marked_to_move());
}

ship_move_list::info ship_move_list::selected_info() const {
    info i;
    const unit* u = selected();
    if (!u) return i;
    i.name = u->name() + ":" + unit_type_name(u->type());
    i.status = unit_status_name(u->status());
    i.capacity = gamefile::format("Capacity %i", u->transport_capacity());
    i.raid = gamefile::format("Raid Val %i", u->ap_max());
    i.cost = gamefile::format("Cost     %i", u->cost());
    i.speed = gamefile::format("Speed    %i", ship_speed(*u));
    if (has_destination(*u)) i.destination = "Dest: " + sea_zone_name(u->order_zone());
    return i;
}

// ---------------------------------------------------------------------------
// New ships.

bool may_enter_port(const unit& ship, int port) {
    if (!is_port_with_hex(port)) return false;
    // The nation that owns the port decides, not its side: a ship may not enter an ally's port
    // unless the rule for American ships below applies.
    const int owner = hex_grid.port_owner(port);
    if (ship.nation() == owner) return true;
    const int leader = alliance_leader(nations.alliance(USA));
    // Without the NO_NATION test, an alliance without a leader would match a port without an
    // owner, and American ships could enter it.
    return ship.nation() == USA && leader != NO_NATION && owner == leader;
}

std::string ship_insert_row(const unit& ship) {
    const char* name = ship.name().c_str();
    // New ships are never damaged: the row ends with a blank.
    if (ship.is_marked_to_insert())
        return gamefile::format("%-13s INSERTING                %2i%c", name, ship.nation(), ' ');
    return gamefile::format("%-13s %2i                       %2i%c", name, ship.cost(), ship.nation(), ' ');
}

void ship_insert_list::setup(int port, bool computer) {
    port_ = port;
    ids_.clear();
    selected_row_ = -1;
    const int side = game_data.side();
    for (const unit& u : units) {
        if (int(ids_.size()) >= max_ships) break;
        if (!u.is_naval() || u.status() != NEW || !nations.is_on_side(u.nation(), side)) continue;
        if (!may_enter_port(u, port)) continue;
        // In computer mode this leaves out ships of nations played by a person, which keeps
        // mark_all from marking them.
        if (computer && !is_computer_nation(u.nation())) continue;
        ids_.push_back(u.id());
    }
}

std::string ship_insert_list::title() const {
    return gamefile::format("Inserting New Ships in %s", sea_zone_name(port_).c_str());
}

unit* ship_insert_list::ship(int row) const {
    if (row < 0 || row >= count()) return nullptr;
    return units.find_by_id(ids_[std::size_t(row)]);
}

std::string ship_insert_list::row_text(int row) const {
    const unit* u = ship(row);
    return u ? ship_insert_row(*u) : std::string();
}

void ship_insert_list::select(int row) { selected_row_ = row >= 0 && row < count() ? row : -1; }

unit* ship_insert_list::selected() const { return ship(selected_row_); }

std::string ship_insert_list::insert_caption() const {
    const unit* u = selected();
    return u && u->is_marked_to_insert() ? "CANCEL" : "INSERT";
}

// No impulse is tested here; for the player that is done in navy_button_states, which offers new
// ships only before impulse 3.
void ship_insert_list::toggle_selected() {
    unit* u = selected();
    if (u) u->set_marked_to_insert(!u->is_marked_to_insert());
}

// Marks are set and not toggled, so a second call changes nothing. The walk moves the selection,
// which ends on the last row.
void ship_insert_list::mark_all() {
    for (int row = 0; row < count(); ++row) {
        select(row);
        if (unit* u = selected()) u->set_marked_to_insert(true);
    }
}

// The walk covers the whole unit list and knows nothing of the port a ship was marked for. The
// marks made for one port must therefore be placed before ships are marked for another, or they
// all land in the same location.
int place_marked_ships(int location, bool to_computer_log) {
    int placed = 0;
    for (unit& u : units) {
        if (!u.is_naval() || !u.is_marked_to_insert()) continue;
        u.set_sea_zone(location);
        u.set_status(ON_MAP);
        // The ship enters with full APs, so it can be marked to move like the others when the
        // impulse allows it.
        u.set_ap(u.ap_max());
        u.set_marked_to_insert(false);
        const std::string line =
            gamefile::format("Placing %s in %s.\n", u.name().c_str(), sea_zone_name(location).c_str());
        game_log.log_line(line);
        if (to_computer_log) ai_log.write(line);
        ++placed;
    }
    return placed;
}

// ---------------------------------------------------------------------------
// Fleet roles.

void fleet_formation::setup(int zone) {
    // A ship still selected gets its old role back before the list is replaced; otherwise it would
    // be left with the role SHIP_MOVING.
    cancel();
    zone_ = zone;
    side_ = game_data.side();
    listed_.clear();
    // MAX_SHIP_ROLE stands for no role chosen; it fails the range test in can_move_to.
    selected_role_ = MAX_SHIP_ROLE;
    for (unit& u : units)
        if (ship_matches(u, side_, zone, ANY_ROLE) || is_coastal_air_unit(u, side_, zone)) listed_.push_back(&u);
}

int fleet_formation::panel_of(const unit& u) const {
    // The selected ship is tested first, so it lies in no panel. The raider limit in can_move_to
    // depends on this.
    if (&u == selected_) return -1;
    if (u.is_air()) return land_panel;
    const int role = u.fleet_role();
    return role >= FIRST_FLEET && role <= RAIDER ? role : -1;
}

std::vector<unit*> fleet_formation::in_panel(int role) const {
    std::vector<unit*> out;
    for (unit* u : listed_)
        if (panel_of(*u) == role) out.push_back(u);
    return out;
}

bool fleet_formation::select_unit(unit& u) {
    // A refused click leaves the labels as they were. A click on a listed air unit does change
    // them, although nothing is selected and the result is false.
    if (selected_ || std::find(listed_.begin(), listed_.end(), &u) == listed_.end()) return false;
    name_text_ = u.name();
    speed_text_ = "300 mph.";
    // An air unit's role is its base: it cannot be given another.
    if (!u.is_naval()) return false;
    speed_text_ = gamefile::format("%i kts.", ship_speed(u));
    // The old role has to be saved before it is overwritten, as cancel has no other source for it.
    previous_role_ = u.fleet_role();
    u.set_fleet_role(SHIP_MOVING);
    selected_ = &u;
    // An earlier choice of role is forgotten here, so the role has to be chosen after the ship.
    selected_role_ = MAX_SHIP_ROLE;
    return true;
}

void fleet_formation::select_role(int role) {
    // A role outside the panels is ignored and the previous choice stays.
    if (role >= FIRST_FLEET && role <= RAIDER) selected_role_ = role;
}

bool fleet_formation::can_move_to() const {
    if (!selected_ || selected_role_ < FIRST_FLEET || selected_role_ > RAIDER) return false;
    if (selected_role_ != RAIDER) return true;
    // The selected ship is not counted in the panel, so one taken from four raiders leaves three
    // and may go back, while a fifth ship finds four and is refused.
    return int(in_panel(RAIDER).size()) < max_raiders && selected_->type() != TRANSPORT;
}

void fleet_formation::move_to() {
    if (!can_move_to()) return;
    selected_->set_fleet_role(selected_role_);
    // The selection is dropped without calling cancel, which would put the old role back over the
    // new one.
    selected_ = nullptr;
    selected_role_ = MAX_SHIP_ROLE;
    name_text_.clear();
    speed_text_.clear();
}

void fleet_formation::cancel() {
    // The destructor and setup come through here too, so a selected unit must still exist at that
    // point. With nothing selected, only the role choice and the labels are cleared.
    if (selected_) selected_->set_fleet_role(previous_role_);
    selected_ = nullptr;
    selected_role_ = MAX_SHIP_ROLE;
    name_text_.clear();
    speed_text_.clear();
}
