/*
 * Keeps track of sea transport by walking the global unit list on each call, so no totals are
 * stored that could go stale. The link between cargo and ship lives on the carried unit: its
 * status says that it is aboard and its order field holds the transport's id. Loading sets both,
 * unloading clears both and then marks the ship used, and a reset makes the ship ready again. The
 * capacity functions read the side to move from game_data, while the counts take a side or nation
 * as an argument. Port escapes, harbour checks and raid rolls also write to the shared message
 * window.
 */
#include "warfare/naval_logistics.h"

#include <algorithm>
#include <functional>
#include <string>

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "warfare/assault.h"
#include "warfare/movement.h"
#include "warfare/naval_search.h"

namespace {

// check_artificial_harbors lowers the countdown before it looks at it, so a harbour landed with 2
// stands at 1 on the first check, where a player may keep it, and at 0 on the second, where it is
// depleted.
constexpr int harbour_turns = 2;

bool is_on_map_transport(const unit& u) { return u.is_on_map() && u.type() == TRANSPORT; }

// A TRANSPORT ON MAP whose nation is on the side.
bool is_side_transport(const unit& u, int side) { return is_on_map_transport(u) && u.is_on_side(side); }

int count_units(const std::function<bool(const unit&)>& test) {
    return int(std::count_if(units.begin(), units.end(), test));
}

// The ships of the side to move at the location that can carry units.
bool is_carrier_at(const unit& u, int location) {
    // A ship of another type counts as well while its role is TRANSPORTER. In that role it earns
    // no raid points, because role_raid_points returns 0 for it.
    return u.is_naval() && u.is_on_map() && u.is_on_side(game_data.side()) && u.sea_zone() == location &&
           (u.fleet_role() == TRANSPORTER || u.type() == TRANSPORT);
}

std::string name_of(const unit* u) { return u ? u->name() : std::string("??"); }

}  // namespace

// ---------------------------------------------------------------------------
// Transports and cargo.

int transport_cargo(int transport_id) {
    int cargo = 0;
    for (const unit& u : units) {
        // The order field alone proves nothing, so the status is tested too: a unit whose order
        // happens to equal the id but which is not aboard adds no cargo. A unit has one status, so
        // at most one of the two sizes is added.
        if (u.order() != transport_id) continue;
        if (u.status() == SEA_TRANS) cargo += u.cargo_size(false);
        if (u.status() == EVAC) cargo += u.cargo_size(true);
    }
    return cargo;
}

unit* carrier_of(const unit& u) {
    unit* carrier = units.find_by_id(u.order());
    // Only a transport carries units: an order field that names some other
    // unit (a harbour put to sea without one) names no carrier.
    return carrier && carrier->type() == TRANSPORT ? carrier : nullptr;
}

bool transport_is_empty(const unit& transport) { return transport_cargo(transport.id()) < 1; }

// With capacity 10 and cargo 7, a size of 3 fits and a size of 4 does not. A used transport has
// room 0 even when it is empty, so nothing more goes aboard until reset_transports clears the
// flag.
bool transport_has_room(const unit* transport, int size) {
    if (!transport) return false;
    const int room = transport->is_used_transport()
                         ? 0
                         : transport->transport_capacity() - transport_cargo(transport->id());
    return size <= room;
}

bool load_unit_on_transport(unit& transport, unit& u, bool evacuation) {
    // These tests come before the first change, so a refused unit keeps its status, order and
    // counter. Loading does not mark the transport used, so further units can follow while room
    // remains.
    if (!transport_has_room(&transport, u.cargo_size(evacuation)) || !is_transportable_type(u.type()) ||
        u.aps() < 1)
        return false;
    u.set_status(SEA_TRANS);
    u.set_order(transport.id());
    call_hook(links_of_assault().clear_selection);
    u.hide_counter();
    game_log.log_line(gamefile::format("%s loaded into %s.\n", u.name().c_str(), transport.name().c_str()));
    return true;
}

void unload_unit_from_transport(unit& u, int x, int y) {
    // The status and the carrier are read first because the lines below overwrite the status and
    // order field they come from.
    const bool evacuated = u.status() == EVAC;
    unit* carrier = carrier_of(u);
    u.set_status(ON_MAP);
    u.place_at_hex(x, y);
    u.set_order(ORDER_NONE);
    u.refresh_counter();
    game_log.log_line(gamefile::format("%s unloaded in %s from %s.\n", u.name().c_str(),
                                       nations.name(hex_grid.owner(x, y)).c_str(), name_of(carrier).c_str()));
    if (u.is_army_group()) u.set_stand_and_die(evacuated ? 0 : 1);
    if (u.type() == HARBOR) u.set_countdown(harbour_turns);
    // This comes last because mark_unloaded asks whether the transport is empty, and the unit just
    // landed must no longer count as cargo.
    if (carrier) mark_unloaded(*carrier);
}

void mark_unloaded(unit& transport) {
    transport.set_used(true);
    transport.use_ap();
    // A transport with units still aboard keeps its destination. Its used flag shuts out new
    // cargo, since transport_has_room then finds no room.
    if (transport_is_empty(transport)) transport.set_order_zone(NO_ZONE);
}

// Cargo and destination are left alone, so a loaded transport starts the next impulse still loaded
// and still bound for its zone.
void reset_transports(int side) {
    for (unit& u : units) {
        if (!is_on_map_transport(u) || alliance_side(u.alliance()) != side) continue;
        u.set_used(false);
        u.set_ap(u.ap_max());
    }
}

// Transports of both sides are covered. Clearing the destination matters to the player, because
// can_mark_to_move refuses a transport that still has one.
void free_idle_transports() {
    for (unit& u : units)
        if (is_on_map_transport(u) && u.order_zone() != NO_ZONE && transport_is_empty(u)) u.set_order_zone(NO_ZONE);
}

bool release_transports(int side, int zone) {
    bool at_war = false;
    for (unit& u : units) {
        if (!is_side_transport(u, side) || u.order_zone() != zone) continue;
        u.set_sea_zone(zone);
        u.set_fleet_role(FIRST_FLEET);
        // The flag is gathered while the walk goes on, so the remaining transports still enter the
        // zone after the first belligerent is found. The order zone is not cleared here.
        at_war = at_war || nations.is_at_war(u.nation());
    }
    return at_war;
}

// The order of the two nations makes no difference: with one at war and the other neutral the
// answer is false both ways, since a neutral nation never equals one at war.
bool can_share_transport(int a, int b) {
    if (nations.is_at_war(a)) return nations.is_at_war(b);
    return a == b;
}

// ---------------------------------------------------------------------------
// Capacities at a location.

int sea_transport_capacity(int location) {
    int total = 0;
    for (const unit& u : units)
        if (is_carrier_at(u, location)) total += u.transport_capacity();
    return total;
}

// With two ships of capacity 10, one used and one carrying 4, the result is 10 + 4 = 14.
// transport_display subtracts this from the total.
int used_transport_capacity(int location) {
    int total = 0;
    for (const unit& u : units)
        if (is_carrier_at(u, location))
            total += u.is_used_transport() ? u.transport_capacity() : transport_cargo(u.id());
    return total;
}

// A unit has to fit into a single ship, so rooms are compared and not added: rooms of 3 and 5 give
// 5, not 8. Starting at 0 keeps a negative room from being returned.
int max_free_transport_capacity(int location) {
    int best = 0;
    for (const unit& u : units)
        if (is_carrier_at(u, location) && !u.is_used())
            best = std::max(best, u.transport_capacity() - transport_cargo(u.id()));
    return best;
}

// ---------------------------------------------------------------------------
// Counts.

int count_unused_transports(int nation) {
    return count_units([&](const unit& u) { return is_on_map_transport(u) && u.nation() == nation && !u.is_used(); });
}

// The pooling works both ways, so Britain and the USA get the same number; another nation gets
// only its own transports.
int count_transports_pooled(int nation) {
    int n = count_unused_transports(nation);
    if (nation == BRITAIN) n += count_unused_transports(USA);
    if (nation == USA) n += count_unused_transports(BRITAIN);
    return n;
}

int count_loaded_transports_to(int side, int zone) {
    // The emptiness test stands last because it walks the whole unit list again for each transport
    // that reaches it.
    return count_units(
        [&](const unit& u) { return is_side_transport(u, side) && u.order_zone() == zone && !transport_is_empty(u); });
}

int count_loaded_transports_at(int side, int location) {
    return count_units([&](const unit& u) {
        return is_side_transport(u, side) && u.sea_zone() == location && !transport_is_empty(u);
    });
}

int count_empty_transports_at(int side, int location) {
    return count_units(
        [&](const unit& u) { return is_side_transport(u, side) && u.sea_zone() == location && transport_is_empty(u); });
}

int count_all_transports_at(int side, int location) {
    return count_units([&](const unit& u) { return is_side_transport(u, side) && u.sea_zone() == location; });
}

int count_all_transports_within(int side, int first_location, int last_location) {
    return count_units([&](const unit& u) {
        return is_side_transport(u, side) && u.sea_zone() >= first_location && u.sea_zone() <= last_location;
    });
}

int count_side_transports_at(int side, int location) { return count_all_transports_at(side, location); }

int count_used_transports_at(int side, int location) {
    return count_units(
        [&](const unit& u) { return is_side_transport(u, side) && u.sea_zone() == location && u.is_used(); });
}

// The location comes before the side here, unlike in the transport counts above. Both are int, so
// the compiler accepts swapped arguments without a word.
int count_side_ships_at(int location, int side, bool computer_only) {
    return count_units([&](const unit& u) {
        return u.is_naval() && u.is_on_map() && u.is_on_side(side) && u.sea_zone() == location &&
               (!computer_only || is_computer_nation(u.nation()));
    });
}

int count_ships_in_linked_ports(int zone, int side) {
    return count_units([&](const unit& u) {
        return u.is_naval() && u.is_on_map() && u.is_on_side(side) && is_port_location(u.sea_zone()) &&
               is_port_in_sea_zone(zone, u.sea_zone());
    });
}

int count_ships_marked_to_move() {
    return count_units([](const unit& u) { return u.is_naval() && u.is_on_map() && u.is_marked_to_move(); });
}

int count_unused_warships_at(int side, int location, bool mark, int n) {
    int count = 0;
    for (unit& u : units) {
        if (!is_active_ship(u, side) || u.sea_zone() != location || u.is_used()) continue;
        if (u.type() != ESCORT && u.type() != CARRIER) continue;
        // The count is compared before it is raised, so the first n ships are marked: with n = 2
        // and five ships, two are marked and 5 is returned. A second call then finds three.
        if (mark && count < n) u.set_used(true);
        ++count;
    }
    return count;
}

// ---------------------------------------------------------------------------
// Lost ports and artificial harbours.

void escape_lost_ports(int side) {
    message_window& window = messages();
    // The window is prepared once before the walk, so the escapes of the whole side are gathered
    // in one window, which is shown at the end if it has lines.
    window.set_caption("Lost port results.");
    window.clear_lines();
    for (unit& u : units) {
        if (!u.is_naval() || !u.is_on_map() || !u.is_on_side(side) || !is_port_location(u.sea_zone())) continue;
        const int port = u.sea_zone();
        if (nations.is_on_side(hex_grid.port_controller(port), side)) continue;
        // A port that touches no open sea (Saratov) has nowhere to flee to:
        // its ships stay rather than sail to no location at all.
        const int zone = hex_grid.port_sea_zone(port);
        if (zone < BALTIC_SEA || zone > BLACK_SEA) continue;
        u.set_sea_zone(zone);
        window.add_line(gamefile::format("%s escapes to the %s.", u.name().c_str(), sea_zone_name(zone).c_str()));
    }
    window.show_if_not_empty();
}

// Harbours of both sides count down. Since ask_harbor_removal returns false for a computer-played
// nation, such a harbour stays on the map while its countdown goes on below 0.
void check_artificial_harbors() {
    for (unit& u : units) {
        if (u.type() != HARBOR || !u.is_on_map()) continue;
        u.add_countdown(-1);
        if (ask_harbor_removal(u)) u.change_status(BUILDABLE);
    }
}

// The caller must have lowered the countdown already. At exactly 0 the player is only told and the
// answer is true; at other values the player chooses, and an answer other than 1 keeps the
// harbour.
bool ask_harbor_removal(unit& harbour) {
    if (is_computer_nation(harbour.nation())) return false;
    message_window& window = messages();
    window.clear_lines();
    call_hook(links_of_movement().scroll_to_hex, harbour.x(), harbour.y());
    if (harbour.countdown() == 0) {
        window.set_caption("Checking Artificial Harbors.");
        window.add_line("Artificial Harbor Depleted.");
        window.show_modal();
        return true;
    }
    window.set_caption("Ask Harbor Removal.");
    window.set_question_buttons("Remove", "No");
    window.show_question_buttons(true);
    window.add_line("Remove Artificial Harbor?");
    window.show_modal();
    return window.answer() == 1;
}

// ---------------------------------------------------------------------------
// Raid points.

int total_raid_points(int zone, int side) {
    message_window& window = messages();
    window.add_line(gamefile::format("Finding %s raiders in %s.", general_data::alliance_name(side, true).c_str(),
                                     sea_zone_name(zone).c_str()));
    int total = 0;
    // The loop relies on the role constants running without gaps from FIRST_FLEET to RAIDER. Each
    // role writes its own lines while it is worked out, so its summary line comes after them.
    for (int role = FIRST_FLEET; role <= RAIDER; ++role) {
        const int points = role_raid_points(zone, side, role);
        total += points;
        if (points > 0)
            window.add_line(gamefile::format("Role:%s Raid Pts:%i", fleet_role_name(role).c_str(), points));
    }
    return total;
}

// Raiders roll one by one and their points are added; for another role only one ship rolls for the
// whole fleet. Ships with ap_max 4 and 3 roll with bounds 3 and 2 as raiders, but as a fleet only
// the first rolls, with bound 3.
int role_raid_points(int zone, int side, int role) {
    if (role == TRANSPORTER) return 0;
    auto raids = [&](const unit& u) {
        return is_active_ship(u, side) && u.sea_zone() == zone && u.fleet_role() == role && u.type() != TRANSPORT;
    };
    message_window& window = messages();
    if (role == RAIDER) {
        int total = 0;
        std::string names;
        for (unit& u : units) {
            if (!raids(u)) continue;
            total += raid_roll(u);
            names += u.name() + " ";
        }
        if (!names.empty()) window.add_line(gamefile::format("Raider(s): %s Total Pts:%i", names.c_str(), total));
        return total;
    }
    unit* best = nullptr;
    // The comparison is strict, so of several ships with the same ap_max the first in list order
    // raids.
    for (unit& u : units)
        if (raids(u) && (!best || u.ap_max() > best->ap_max())) best = &u;
    // A best ship with ap_max of 1 or less has no points to roll for, so the function ends before
    // the roll and writes no line.
    if (!best || best->ap_max() - 1 <= 0) return 0;
    window.add_line(gamefile::format("Best RaidVal Ship: %s Max Pts:%i", best->name().c_str(), best->ap_max() - 1));
    return raid_roll(*best);
}

// Each call rolls afresh and writes a line, so callers must keep the result and not ask again to
// display it.
int raid_roll(unit& ship) {
    const int points = general_data::random(ship.ap_max() - 1);
    messages().add_line(gamefile::format("%s Raids for %i points.", ship.name().c_str(), points));
    return points;
}

// ---------------------------------------------------------------------------
// Speed.

int ship_speed(const unit& ship) {
    int knots = 0;
    switch (ship.type()) {
    case ESCORT: knots = 32; break;
    case TRANSPORT: knots = 12; break;
    case CARRIER: knots = 30; break;
    case SUB: knots = 20; break;
    default: return 0;
    }
    // The four speeds are even, so halving leaves no remainder: a damaged CARRIER makes 15 knots
    // and a damaged SUB 10.
    return ship.damage() > 0 ? general_data::half(knots, false) : knots;
}
