/*
 * Three separate passes over the unit list handle ship damage: one rolls to repair ships in port,
 * one rolls to damage ships left at sea without a harbor, and one sends a nation's damaged ships
 * to a port. Each pass takes over the shared message window, setting its caption and clearing its
 * lines first, and shows it only if some ship was affected. Moving a ship writes the port into its
 * sea zone field, the field the repair pass tests for a port.
 */
#include "warfare/naval_repair.h"

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "warfare/naval_search.h"

namespace {

constexpr int repair_chance = 33;
constexpr int harbor_damage_chance = 25;
constexpr int harbor_damage = 5;

// German ships keep the sea in these zones without a port of their own.
bool is_german_open_water(const unit& u) {
    const int zone = u.sea_zone();
    return u.nation() == GERMANY && zone >= NORTH_SEA && zone <= SOUTH_ATLANTIC;
}

}  // namespace

void repair_ships(int side) {
    message_window& window = messages();
    window.set_caption("Ship Repair.");
    window.clear_lines();
    for (unit& u : units) {
        if (!u.is_on_map() || !u.is_naval() || !u.is_on_side(side) || !is_port_location(u.sea_zone()) ||
            u.damage() <= 0)
            continue;
        // The die is rolled only for ships that passed the filter; a 33 still repairs, a 34 does
        // not.
        if (general_data::roll_d100() > repair_chance) continue;
        u.set_damage(0);
        u.restore_strength();
        window.add_line(gamefile::format("%s is repaired.", u.name().c_str()));
    }
    window.show_if_not_empty();
}

void damage_ships_without_harbor(int side) {
    message_window& window = messages();
    window.set_caption("No Friendly Harbor Damage.");
    window.clear_lines();
    for (unit& u : units) {
        // Ships that already carry damage are skipped, so repeated calls never add to it.
        if (!is_active_ship(u, side) || u.type() == SUB || is_port_location(u.sea_zone()) ||
            is_german_open_water(u) || u.damage() != 0 ||
            count_held_ports_in_zone(u.sea_zone(), alliance_side(u.alliance())) > 0)
            continue;
        if (general_data::roll_d100() > harbor_damage_chance) continue;
        u.set_damage(harbor_damage);
        window.add_line(gamefile::format("%s damaged in %s. (no harbor.)", u.name().c_str(),
                                         sea_zone_name(u.sea_zone()).c_str()));
    }
    window.show_if_not_empty();
}

void move_damaged_ships(int nation) {
    message_window& window = messages();
    window.set_caption("Moving Damaged Ships.");
    window.clear_lines();
    const int alliance = nations.alliance(nation);
    for (unit& u : units) {
        const int zone = u.sea_zone();
        // A port shares the field with the open zones, so the range test leaves ships outside
        // BALTIC_SEA to BLACK_SEA where they are.
        if (!u.is_on_map() || !u.is_naval() || u.nation() != nation || u.damage() <= 0 || zone < BALTIC_SEA ||
            zone > BLACK_SEA)
            continue;
        int port = first_held_port_in_zone(zone, alliance);
        // The reachable port is asked for only when the ship's own zone offers none; failing both,
        // the ship stays at sea.
        if (port == NO_LOC) port = first_reachable_port(nation, zone);
        if (port == NO_LOC) continue;
        u.set_sea_zone(port);
        window.add_line(
            gamefile::format("%s moved to %s for repairs.", u.name().c_str(), sea_zone_name(port).c_str()));
    }
    window.show_if_not_empty();
}
