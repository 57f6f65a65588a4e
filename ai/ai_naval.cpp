/*
 * Sends the computer's ships to sea zones and ports by setting their location, APs and fleet role.
 * Redeployment gives each warship a station and afterwards splits fleets that are stronger than
 * their zone needs. A fleet move into one zone goes in stages, drawing on convoy guards and then
 * submarines while the enemy there is not outnumbered more than three to one. Counts are taken
 * from the unit list again after each sailing, so the order of the ships in that list decides
 * which go and which stay.
 */
#include "ai/ai_naval.h"

#include "economy/politics.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/supply.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "warfare/naval_logistics.h"
#include "warfare/naval_search.h"

namespace {

constexpr int north_atlantic = 2;
// Locations 0 to 6 are sea zones; ports are numbered from 7.
constexpr int open_zones = 7;
// The campaign states before the Norway invasion begins.
constexpr int norway_campaign_started = 2;

void log(const std::string& text) { ai_log.write(text); }

// An active ship of the side played by the computer: the computer moves no
// ship of a human-played nation, also in a game shared between the two.
bool is_computer_ship(const unit& u, int side) { return is_active_ship(u, side) && is_computer_nation(u.nation()); }

// A ship leaves for a location: it spends one AP and takes the role.
void sail(unit& ship, int location, int role) {
    ship.set_sea_zone(location);
    ship.set_ap(ship.aps() - 1);
    ship.set_fleet_role(role);
}

// The only one of the alliance's ships (submarines not counted) at the location.
bool is_last_guard(int location, int alliance) { return count_ships_at_location(location, alliance) <= 1; }

}  // namespace

int ship_station(int nation, const unit& ship) {
    // Later rules override earlier ones: an escort need of the alliance comes first, the home zone
    // fills in when there is none, and German submarines leave both for the North Atlantic. Russia
    // skips the escort question.
    int station = NO_LOC;
    if (nation != RUSSIA) station = supply_net.zone_needing_escort(nations.alliance(nation));
    if (station == NO_LOC) station = home_sea_zone(nation);
    if (nation == GERMANY && ship.type() == SUB) station = north_atlantic;
    // Returning the ship's own zone keeps it in place, since the redeployment skips a ship whose
    // station is where it is. This looks at the ship's nation, so escorts of Germany's minor
    // allies are not held.
    if (ship.nation() == GERMANY && ship.type() == ESCORT && politics.norway_state() < norway_campaign_started)
        station = ship.sea_zone();
    return station;
}

int redeploy_role(int nation, int type) {
    switch (type) {
    case ESCORT:
    case CARRIER: return FIRST_FLEET;
    case TRANSPORT: return TRANSPORTER;
    // The redeployment passes the major power, so a minor ally's submarine gets its power's role.
    case SUB: return nation == GERMANY || nation == ITALY ? RAIDER : FIRST_FLEET;
    default: return SECOND_FLEET;
    }
}

bool is_active_convoy_zone(int zone, int alliance) {
    for (int c = 0; c < convoy_count; ++c) {
        // Convoys of the other side and inactive ones are passed over, so their zones need no
        // guard.
        if (!nations.is_on_side(supply_net.convoy_owner(c), alliance) || !supply_net.is_convoy_active(c)) continue;
        for (int k = 0; k < convoy_route_length; ++k)
            if (supply_net.convoy_route_zone(c, k) == zone) return true;
    }
    return false;
}

void redeploy_computer_ships(int nation) {
    if (!is_computer_nation(nation)) return;
    const int alliance = nations.alliance(nation);
    message_window& window = messages();
    for (unit& ship : units) {
        if (!is_computer_ship(ship, alliance) || ship.is_damaged() || ship.type() == TRANSPORT || ship.has_moved())
            continue;
        // Each power sends its own ships (and its minor allies') to its own
        // station: Britain's fleet does not follow Russia's to the Black Sea.
        const int power = nations.major_power(ship.nation());
        if (power != nation) continue;
        const int from = ship.sea_zone();
        int to = ship_station(power, ship);
        if (to == from || to == NO_LOC) continue;
        // The count is fresh for each ship: of two guards in a convoy zone the first may sail, and
        // the second then finds itself the last and stays. Submarines are not counted as guards
        // and may leave.
        if (!is_port_location(from) && is_active_convoy_zone(from, alliance) && ship.type() != SUB &&
            is_last_guard(from, alliance))
            continue;
        // With the way barred, a ship at sea stays where it is, while one in port at least puts
        // out into the zone before its port.
        if (is_sea_passage_blocked(from, to)) {
            if (!is_port_location(from)) continue;
            to = hex_grid.port_sea_zone(from);
            // A port with no sea zone of its own keeps its ships.
            if (to < 0 || to >= open_zones) continue;
        }
        sail(ship, to, redeploy_role(power, ship.type()));
        window.add_line(gamefile::format("%12s: %12s >>> %s.", ship.name().c_str(), sea_zone_name(from).c_str(),
                                         sea_zone_name(to).c_str()));
    }
    // Has to follow the sailings, because it counts the ships by the zones and roles they have
    // just been given.
    balance_fleets(nation);
}

void balance_fleets(int nation) {
    const int alliance = nations.alliance(nation);
    const int enemy = enemy_side(alliance);
    for (int zone = 0; zone < open_zones; ++zone) {
        const int own = count_ships_matching(alliance, zone, FIRST_FLEET);
        // Enemy ships in ports linked to the zone count too, since they weigh on it without being
        // in it.
        const int theirs = count_side_ships_at(zone, enemy, false) + count_ships_in_linked_ports(zone, enemy);
        // A fleet is split when it has at least 6 ships and more than three times the enemy's.
        // With 7 against 2 (6 < 7) it is split, with 7 against 3 it is not.
        if (3 * theirs >= own || own <= 5) continue;
        int role = FIRST_FLEET;
        for (unit& ship : units)
            if (ship_matches(ship, alliance, zone, FIRST_FLEET) && is_computer_nation(ship.nation())) {
                // The roles alternate beginning with the first fleet, so 7 computer ships become 4
                // and 3. Ships of human-played nations count in the total but keep their role.
                ship.set_fleet_role(role);
                role = role == FIRST_FLEET ? SECOND_FLEET : FIRST_FLEET;
            }
    }
}

bool need_more_ships(int zone, int alliance, bool with_log) {
    const int own = count_combat_ships_at(zone, alliance, true);
    const int theirs = count_combat_ships_at(zone, enemy_side(alliance), true);
    if (with_log) log(gamefile::format("AMPHIB:Enemy ships:%i Friendly ships:%i\n", theirs, own));
    // Two enemy ships call for 7 of our own. In an empty zone 0 >= 0 holds, so at least one ship
    // is wanted even without an enemy. Submarines count on both sides.
    return 3 * theirs >= own;
}

void ai_move_fleet(int nation, int zone, const std::string& label) {
    const int alliance = nations.alliance(nation);
    log(gamefile::format("%s:Moving combat ships to %s.\n", label.c_str(), sea_zone_name(zone).c_str()));
    log(gamefile::format("%s:Preserving convoy ships.\n", label.c_str()));
    // The first stage runs without asking for need, leaving last convoy guards and submarines
    // where they are.
    move_warships_to(nation, zone, true, false);
    bool preserve = true;
    if (need_more_ships(zone, alliance, true)) {
        log(gamefile::format("%s:Moving convoy ships too.\n", label.c_str()));
        preserve = false;
        move_warships_to(nation, zone, false, false);
        if (need_more_ships(zone, alliance, true)) {
            log(gamefile::format("%s:Moving subs too.\n", label.c_str()));
            // The preserve flag is false by now, so this stage may take submarines as well as any
            // convoy guards left.
            move_warships_to(nation, zone, preserve, true);
        }
    }
}

void move_warships_to(int nation, int zone, bool preserve_convoys, bool with_subs) {
    const int alliance = nations.alliance(nation);
    for (unit& ship : units) {
        if (!is_computer_ship(ship, alliance) || ship.type() == TRANSPORT || (ship.type() == SUB && !with_subs) ||
            ship.has_moved())
            continue;
        const int from = ship.sea_zone();
        if (is_sea_passage_blocked(from, zone)) continue;
        if (preserve_convoys && supply_net.is_on_friendly_convoy_route(from, alliance) && is_last_guard(from, alliance))
            continue;
        // In later stages the ships sent earlier are met again here and do not pay a second AP.
        if (from == zone) {
            log(gamefile::format("AMPHIB:%s already in %s.\n", ship.name().c_str(), sea_zone_name(zone).c_str()));
            continue;
        }
        sail(ship, zone, FIRST_FLEET);
        const std::string line = gamefile::format("AMPHIB:Moved %s to %s (from %s).", ship.name().c_str(),
                                                  sea_zone_name(zone).c_str(), sea_zone_name(from).c_str());
        log(line + "\n");
        messages().add_line(line);
        // The need is tested after a ship has sailed, so one ship goes even if the zone was
        // already well held. After that the sailing stops with the first ship that tips the
        // balance.
        if (!need_more_ships(zone, alliance, true)) return;
    }
}

void ai_move_transports(int nation, int zone) {
    const int alliance = nations.alliance(nation);
    log(gamefile::format("AMPHIB:Moving transports to %s.\n", sea_zone_name(zone).c_str()));
    for (unit& ship : units) {
        if (!is_computer_ship(ship, alliance) || ship.type() != TRANSPORT || ship.is_damaged() || ship.has_moved())
            continue;
        const int from = ship.sea_zone();
        if (is_sea_passage_blocked(from, zone)) continue;
        if (from == zone) {
            log(gamefile::format("AMPHIB:%s already in %s.\n", ship.name().c_str(), sea_zone_name(zone).c_str()));
            continue;
        }
        // Unlike sail, this leaves the APs and the fleet role as they are. There is no limit on
        // the number of transports sent.
        ship.set_sea_zone(zone);
        log(gamefile::format("AMPHIB:Moved %s to %s (from %s).\n", ship.name().c_str(), sea_zone_name(zone).c_str(),
                             sea_zone_name(from).c_str()));
    }
}

void ai_hide_transports(int nation) {
    if (game_data.impulse() >= 3) return;
    const int alliance = nations.alliance(nation);
    const int enemy = enemy_side(alliance);
    // Transports hide from a zone where the enemy has combat ships and the alliance has none; a
    // single friendly submarine is enough to keep them at sea.
    for (int zone = 0; zone < open_zones; ++zone)
        if (count_combat_ships_at(zone, enemy, true) > 0 && count_combat_ships_at(zone, alliance, true) == 0 &&
            count_side_transports_at(alliance, zone) > 0)
            transports_take_cover(nation, zone);
}

void transports_take_cover(int nation, int zone) {
    message_window& window = messages();
    window.set_caption(gamefile::format("Moving Unprotected %s Transports.", nations.adjective(nation).c_str()));
    window.clear_lines();
    const int alliance = nations.alliance(nation);
    for (unit& ship : units) {
        // The alarm was raised for the alliance's transports, but just those of this nation are
        // moved.
        if (ship.type() != TRANSPORT || !ship.is_on_map() || ship.nation() != nation || ship.sea_zone() != zone)
            continue;
        // A port held in the same zone is preferred to one the nation can reach elsewhere. With
        // neither, the transport stays at sea.
        int port = first_held_port_in_zone(zone, alliance);
        if (port == NO_LOC) port = first_reachable_port(nation, zone);
        if (port == NO_LOC) continue;
        ship.set_sea_zone(port);
        ship.set_ap(ship.aps() - 1);
        window.add_line(gamefile::format("%s takes cover to %s.", ship.name().c_str(), sea_zone_name(port).c_str()));
    }
    // An empty window is not shown: nothing took cover.
    window.show_if_not_empty();
}

int count_transports_of_side(int side, int theatre) {
    struct range {
        int first, last;
    };
    // Both ends of a range belong to it. Gibraltar closes one list and opens the other, so adding
    // the two theatres together would count its transports twice.
    const range mediterranean[] = {{W_MEDITERRANEAN, BLACK_SEA}, {PORT_GIBRALTAR, LAST_PORT}};
    const range atlantic[] = {{BALTIC_SEA, SOUTH_ATLANTIC}, {FIRST_PORT, PORT_GIBRALTAR}};
    int n = 0;
    for (const range& r : theatre == 0 ? mediterranean : atlantic)
        n += count_all_transports_within(side, r.first, r.last);
    return n;
}

int count_combat_ships_at(int location, int alliance, bool with_subs) {
    int n = 0;
    for (const unit& u : units)
        if (is_active_ship(u, alliance) && u.type() != TRANSPORT && (with_subs || u.type() != SUB) &&
            u.sea_zone() == location)
            ++n;
    return n;
}
