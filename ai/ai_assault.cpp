#include "ai/ai_assault.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "ai/ai_bases.h"
#include "ai/ai_loops.h"
#include "ai/ai_measures.h"
#include "ai/ai_player.h"
#include "economy/politics.h"
#include "model/bases.h"
#include "model/game_options.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/hexsearch.h"
#include "model/log_file.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/places.h"
#include "model/platform.h"
#include "model/supply.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "warfare/assault.h"
#include "warfare/combat.h"
#include "warfare/movement.h"
#include "warfare/naval_logistics.h"

ai_assault computer_assault;

namespace {

// The odds column from which the computer assaults.
constexpr int assault_column = 3;
// Morale above which a target is softened first.
constexpr int soften_morale = 10;
// The invaders a power needs within reach of its source base.
constexpr int invaders_for_base = 2;
constexpr int invaders_for_coast = 4;
// Loading goes on while more units than this can still reach the base.
constexpr int loading_reserve = 3;
// A harbour follows a landing of at least this many units.
constexpr int harbor_after = 2;
// The Allied ships in the two Mediterranean zones and their ports that a
// landing at Gibraltar needs.
constexpr int gibraltar_fleet = 8;
constexpr int norway_year = 1;
constexpr int gibraltar_zone = 3;
constexpr const char* fleet_label = "AMPHIxxx";

void log(const std::string& text) { ai_log.write(text); }

void computer_move_pause() { sleep_ms(options.comp_move_delay()); }

int side_to_move() { return game_data.side(); }

bool is_open_zone(int zone) { return zone >= BALTIC_SEA && zone <= BLACK_SEA; }

// The hexes of the map within the attack range of some unit of the side to
// move that may join an attack on the ground (a plane strikes instead), by
// the walking distance the attackers are gathered by. Elsewhere
// `combat::collect_attackers` finds no attacker, so a search for a target
// asks it only for the targets in reach, not for every unit of the list.
class attack_reach {
public:
    attack_reach() {
        const int side = side_to_move();
        for (const unit& u : units) {
            if (!u.is_on_map() || u.is_naval() || u.type() == PLANE || !u.is_on_side(side)) continue;
            if (!is_map_hex(u.x(), u.y())) {
                everywhere_ = true;
                return;
            }
            const int range = unit_attack_range(u.type(), false);
            for (int x = u.x() - range; x <= u.x() + range; ++x)
                for (int y = u.y() - range; y <= u.y() + range; ++y)
                    if (is_map_hex(x, y) && map_hex_steps(x, y, u.x(), u.y()) <= range)
                        in_reach_[std::size_t(x * map_rows + y)] = true;
        }
    }
    bool holds(int x, int y) const {
        return everywhere_ || !is_map_hex(x, y) || in_reach_[std::size_t(x * map_rows + y)];
    }

private:
    bool everywhere_ = false;
    std::array<bool, map_columns * map_rows> in_reach_{};
};

// The group that could attack the unit, when the side can attack it: every
// filter but the odds.
std::optional<attack_group> attackers_of(unit& u, bool include_used, bool bases_only, const attack_reach& reach) {
    if (!u.can_be_attacked_by(side_to_move(), !include_used)) return std::nullopt;
    if (bases_only && !bases.find_at_hex(u.x(), u.y())) return std::nullopt;
    if (!reach.holds(u.x(), u.y())) return std::nullopt;
    attack_group group = combat::collect_attackers(false, false, u.x(), u.y(), false, include_used);
    if (group.empty() || (!include_used && group.all_attackers_human())) return std::nullopt;
    return group;
}

// The odds a target search weighs; no window shows what they narrate.
int odds_column(const attack_group& group, unit& defender, bool overrun) {
    combat_report unseen;
    return current_combat.compute_odds(group, defender, overrun, unseen).column;
}

// The unit standing on (x, y) walks to the first empty neighbour it may
// enter, inland first; true when the hex is empty afterwards.
bool clear_hex(int x, int y) {
    unit* u = units.find_at_hex(x, y);
    if (!u) return true;
    int nx = x, ny = y;
    if (!hex_grid.find_adjacent_empty_hex(nx, ny, u->nation(), false)) {
        nx = x;
        ny = y;
        if (!hex_grid.find_adjacent_empty_hex(nx, ny, u->nation(), true)) return false;
    }
    move_unit_toward(nx, ny, *u, true);
    return !units.find_at_hex(x, y);
}

}  // namespace

// ---------------------------------------------------------------------------
// Target picks.

unit* ai_find_overrun_target(unit*& attacker) {
    attacker = nullptr;
    const attack_reach reach;
    for (unit& u : units) {
        const std::optional<attack_group> group = attackers_of(u, true, false, reach);
        if (!group) continue;
        combat_report unseen;
        attacker = current_combat.pick_overrun_attacker(*group, u, unseen);
        if (attacker) return &u;
    }
    return nullptr;
}

unit* ai_find_assault_target(bool overrun, bool bases_only) {
    unit* pick = nullptr;
    const attack_reach reach;
    for (unit& u : units) {
        const std::optional<attack_group> group = attackers_of(u, false, bases_only, reach);
        if (group && odds_column(*group, u, overrun) >= assault_column) pick = &u;
    }
    return pick;
}

unit* ai_find_surrounded_target(bool bases_only) {
    unit* pick = nullptr;
    const attack_reach reach;
    for (unit& u : units) {
        const std::optional<attack_group> group = attackers_of(u, false, bases_only, reach);
        if (!group) continue;
        if (group->size() < hex_grid.count_land_neighbours(u.x(), u.y())) continue;
        if (odds_column(*group, u, false) > 0) pick = &u;
    }
    return pick;
}

// ---------------------------------------------------------------------------
// Overruns and assaults.

bool ai_assault::overrun_pass() {
    unit* attacker = nullptr;
    unit* target = ai_find_overrun_target(attacker);
    if (!target) return false;
    centre_on(target->x(), target->y());
    current_combat.bombard(target, true);
    current_combat.air_strike(target, true);
    // Only a fought overrun is progress: an attacker that does not stand next
    // to the target (a prepared paratroop is listed from further off) would
    // be named again and again.
    return overrun_target(*attacker, *target);
}

bool ai_assault::overrun_target(unit& attacker, unit& defender) {
    if (!attacker.is_adjacent_to(defender)) return false;
    const int x = defender.x(), y = defender.y();
    current_combat.overrun_with(attacker, &defender, true);
    process_messages();
    jump_into_hex(x, y);
    return true;
}

bool ai_assault::assault_pass(bool bases_only, bool surrounded) {
    const auto next_target = [&] {
        return surrounded ? ai_find_surrounded_target(bases_only) : ai_find_assault_target(false, bases_only);
    };
    // Each assault spends its attackers' action points and marks them used;
    // a pass that changes no unit ends the loop, and the passes end once the
    // side's unused land units have attacked, if not before.
    int unused = 0;
    for (const unit& u : units)
        unused += !u.is_naval() && u.type() != PLANE && u.is_on_map() && !u.is_used() && u.is_on_side(side_to_move());
    const int count = repeat_while_progress("Assaulting", std::max(ai_pass_cap, unused + 1), [&] {
        unit* target = next_target();
        if (!target) return false;
        const int x = target->x(), y = target->y();
        centre_on(x, y);
        if (target->is_land() && target->morale() > soften_morale) {
            current_combat.bombard(target, true);
            current_combat.air_strike(target, true);
            if (hex_grid.terrain(x, y) == TERRAIN_CITY) current_combat.air_strike(target, true);
        }
        current_combat.attack(target, true);
        process_messages();
        jump_into_hex(x, y);
        return true;
    });
    return count > 0;
}

void ai_assault::jump_into_hex(int x, int y) {
    if (units.has_unit_at(x, y) || hex_grid.zoc_state(x, y, side_to_move()) == 2) return;
    unit* u = combat::pick_unit_to_occupy(x, y);
    if (!u) {
        log("No jump assault unit found. \n");
        jump_move(x, y);
        return;
    }
    log(gamefile::format("Jump assault unit found: %s. \n", u->name().c_str()));
    process_messages();
    computer_move_pause();
    u->set_ap(u->aps() - hex_grid.move_cost(u->x(), u->y(), x, y, u->alliance()));
    move_unit_to_hex(*u, x, y);
    process_messages();
    computer_move_pause();
}

void ai_assault::jump_move(int x, int y) {
    unit* u = ai_find_unit_to_fill_hex(x, y, false);
    if (!u) {
        log("No jump move unit found. \n");
        return;
    }
    log(gamefile::format("Jump moving unit found: %s. \n", u->name().c_str()));
    move_unit_or_overrun(x, y, *u, true, true);
}

bool ai_assault::hex_unreachable(int x, int y, int alliance) {
    return ai_strength_near_hex(x, y, alliance, false, false, true, false) < 1;
}

// ---------------------------------------------------------------------------
// Amphibious invasions.

void ai_assault::plan_invasion(int power) {
    const int transports = count_transports_pooled(power);
    log(gamefile::format("AMPHIB:%i transport(s) found for %s \n", transports, nations.name(power).c_str()));
    if (transports < 1) return;
    int count = 0;
    base* source = computer_bases.source_base(power, count, false, true);
    if (!source) return;
    log(gamefile::format("AMPHIB:Source base found:%s (%s invading)\n", source->name().c_str(),
                         nations.name(power).c_str()));
    const int zone = hex_grid.adjacent_sea_zone(source->x(), source->y());

    if (norway_evacuation_due(power)) {
        int evacuees = 0;
        base* evacuation_base = computer_bases.source_base(power, evacuees, true, false);
        log(gamefile::format("AMPHIB:Evac NORWAY to %i/%i.\n", places::norway_evacuation_landing.x,
                             places::norway_evacuation_landing.y));
        invade(places::norway_evacuation_landing.x, places::norway_evacuation_landing.y, GERMANY, evacuation_base);
        return;
    }
    if (game_data.year() == norway_year && politics.can_invade_norway(power) &&
        general_data::zone_weather(general_data::zone_arctic_circle) == general_data::weather_dry) {
        // Norway is at war first, so that its coast becomes a landing hex.
        politics.nation_joins_war(NORWAY, ALLIED, true, true, "AI- NORWAY invasion check passed.");
        politics.set_norway_state(NORWAY_INVASION_UNDER_WAY);
        int x = places::norway_landing.x, y = places::norway_landing.y;
        if (hex_grid.find_nearest_landing_hex(GERMANY, x, y, BALTIC_SEA)) {
            log(gamefile::format("AMPHIB:NORWAY %i/%i open hex found (%s).\n", x, y,
                                 nations.name(hex_grid.owner(x, y)).c_str()));
            invade(x, y, GERMANY, source);
        }
        return;
    }
    if (gibraltar_invasion_due(power)) {
        int x = places::gibraltar.x, y = places::gibraltar.y;
        // Britain lands for a plan of the USA too.
        if (hex_grid.find_nearest_landing_hex(BRITAIN, x, y, gibraltar_zone)) {
            log(gamefile::format("AMPHIB:Gibraltar %i/%i open hex found (%s).\n", x, y,
                                 nations.name(hex_grid.owner(x, y)).c_str()));
            invade(x, y, BRITAIN, source);
        }
        return;
    }
    if (base* target = computer_bases.open_enemy_coastal_base(power, zone)) {
        log(gamefile::format("AMPHIB:%s open base found .\n", target->name().c_str()));
        if (enough_invaders(power, invaders_for_base, count)) invade(target->x(), target->y(), power, source);
        return;
    }
    if (!enough_invaders(power, invaders_for_coast, count)) return;
    int x = 0, y = 0;
    if (!hex_grid.find_landing_hex(power, x, y, zone, true) && !hex_grid.find_landing_hex(power, x, y, zone, false))
        return;
    log(gamefile::format("AMPHIB:%i/%i open hex found (%s).\n", x, y, nations.name(hex_grid.owner(x, y)).c_str()));
    invade(x, y, power, source);
}

bool ai_assault::enough_invaders(int power, int minimum, int count) {
    if (power == RUSSIA) return false;
    if (power == GERMANY && (nations.is_at_war(RUSSIA) || politics.is_russia_preparing() || nations.is_at_war(FRANCE)))
        return false;
    if (power != GERMANY && power != BRITAIN && power != USA) return true;
    if (count >= minimum) return true;
    log(gamefile::format("AMPHIB:Not enough invasion units. Min:%i Req:%i\n", minimum, count));
    return false;
}

bool ai_assault::norway_evacuation_due(int power) {
    if (power != GERMANY || game_data.impulse() > 2) return false;
    const int axis_units = units.count_land_units_in_nation(NORWAY, AXIS);
    const bool due = politics.norway_state() == NORWAY_CAMPAIGN_OVER && axis_units >= 2 &&
                     units.count_land_units_in_nation(NORWAY, ALLIED) == 0;
    if (!due) return false;
    // A corps on the embarkation hex makes room for the units to load there.
    unit* corps = units.find_at_hex(places::norway.x, places::norway.y);
    if (corps && corps->type() == CORPS && units.count_land_type_in_nation(NORWAY, AXIS, CORPS) < axis_units) {
        int x = places::norway.x, y = places::norway.y;
        if (hex_grid.find_adjacent_friendly_hex(x, y, corps->alliance())) move_unit_toward(x, y, *corps, true);
    }
    return true;
}

bool ai_assault::gibraltar_invasion_due(int power) {
    if (power != BRITAIN && power != USA) return false;
    if (nations.alliance(hex_grid.controller(places::gibraltar.x, places::gibraltar.y)) != AXIS) return false;
    int ships = 0;
    for (int zone : {W_MEDITERRANEAN, E_MEDITERRANEAN})
        ships += count_side_ships_at(zone, ALLIED, false) + count_ships_in_linked_ports(zone, ALLIED);
    return ships >= gibraltar_fleet;
}

bool ai_assault::invade(int x, int y, int nation, base* source) {
    message_window& window = messages();
    window.clear_lines();
    window.set_caption("AMPHIB:Ships support amphibious invasion.");
    if (!source) return false;
    const int source_zone = hex_grid.adjacent_sea_zone(source->x(), source->y());
    const int target_zone = hex_grid.adjacent_sea_zone(x, y);
    // A base or hex off the open sea has no zone: no transport is ever sent
    // to "no zone".
    if (!is_open_zone(source_zone) || !is_open_zone(target_zone)) {
        log("AMPHIB:Aborting - no sea zone.\n");
        return false;
    }
    rules_of_ai_phase().ai_move_transports(nation, source_zone);
    const int loaded = load_invasion(target_zone, nation, *source);
    if (unit* cover = ai_find_unit_to_fill_hex(source->x(), source->y(), false))
        computer_bases.cover_open_base(*source, *cover);
    if (loaded < 1) {
        log("AMPHIB:Aborting - no units loaded.\n");
        return false;
    }
    const int enemy = nations.is_on_side(nation, AXIS) ? ALLIED : AXIS;
    if (count_ships_at_location(target_zone, enemy) > 0) {
        rules_of_ai_phase().ai_move_fleet(nation, target_zone, fleet_label);
        window.show_if_not_empty();
    } else {
        log("AMPHIB:Combat Ships *not* required.\n");
    }
    int lx = x, ly = y;
    const int unloaded = land_invasion(target_zone, lx, ly, nation);
    if (unloaded < harbor_after)
        log(gamefile::format("AMPHIB:Not enough units unloaded for Harbor. Unloaded:%i\n", unloaded));
    else
        land_harbor(target_zone, lx, ly, nation);
    return true;
}

int ai_assault::load_invasion(int target_zone, int nation, base& source) {
    const int alliance = nations.alliance(nation);
    const int reach = ai_strength_near_hex(source.x(), source.y(), alliance, false, true, false, false);
    bool army_groups_first = units.count_side_type_status(alliance, HARBOR, SEA_TRANS) == 0;
    const int zone = hex_grid.adjacent_sea_zone(source.x(), source.y());
    int loaded = 0;
    // Each round loads a unit or stops; the transports' room ends it.
    repeat_capped("Loading invasion", ai_pass_cap, [&] {
        computer_bases.bring_unit_for_loading(source, alliance, army_groups_first);
        if (reach - loaded < loading_reserve && hex_unreachable(source.x(), source.y(), alliance)) return false;
        unit* u = units.find_at_hex(source.x(), source.y());
        if (!u) return false;
        if (u->is_ag_or_harbor()) army_groups_first = false;
        unit* transport = combat::find_transport_with_room(u->cargo_size(false), zone);
        if (!transport) return false;
        centre_on(source.x(), source.y());
        computer_move_pause();
        log(gamefile::format("AMPHIB:Loading %s into %s.\n", u->name().c_str(), transport->name().c_str()));
        if (!load_unit_on_transport(*transport, *u, false)) {
            log("AMPHIB:Unit could not load!\n");
            return false;
        }
        process_messages();
        ++loaded;
        transport->set_order_zone(target_zone);
        log(gamefile::format("AMPHIB:Setting %s destination to %s.\n", transport->name().c_str(),
                             location_name(target_zone).c_str()));
        return true;
    });
    return loaded;
}

int ai_assault::land_invasion(int target_zone, int& x, int& y, int nation) {
    const int alliance = nations.alliance(nation);
    const std::string zone_name = location_name(target_zone);
    int unloaded = 0;
    repeat_capped("Landing invasion", ai_pass_cap, [&] {
        const int transports_before = count_loaded_transports_at(alliance, target_zone);
        const bool landed = combat::amphibious_invasion(x, y, true);
        if (landed) ++unloaded;
        const int transports_left = count_loaded_transports_at(alliance, target_zone);
        if (transports_left == 0) {
            log(gamefile::format("AMPHIB:%s transports are empty or sunk.\n", zone_name.c_str()));
            return false;
        }
        if (unit* u = units.find_at_hex(x, y)) {
            log(gamefile::format("AMPHIB:%s landed on %i/%i in %s\n", u->name().c_str(), x, y,
                                 nations.name(hex_grid.owner(x, y)).c_str()));
            if (!clear_hex(x, y)) {
                log(gamefile::format("AMPHIB:New landing hex required in %s.\n", zone_name.c_str()));
                if (!hex_grid.find_nearest_landing_hex(nation, x, y, target_zone)) {
                    log("AMPHIB:No landing hex found.\n");
                    return false;
                }
                log(gamefile::format("AMPHIB:New landing hex %i/%i found.\n", x, y));
            }
            return true;
        }
        log(gamefile::format("AMPHIB:Landing failed in %i/%i.\n", x, y));
        // A landing that neither put a unit ashore nor emptied a transport
        // would be tried again on the same hex for ever.
        return landed || transports_left < transports_before;
    });
    log(gamefile::format("AMPHIB:%i unit(s) unloaded.\n", unloaded));
    return unloaded;
}

void ai_assault::land_harbor(int, int x, int y, int nation) {
    const int alliance = nations.alliance(nation);
    const int harbours = units.count_side_type_status(alliance, HARBOR, SEA_TRANS);
    if (harbours < 1) {
        log("HARBOR:No Harbor unit found.\n");
        return;
    }
    log(gamefile::format("HARBOR:%i harbor units found.\n", harbours));
    if (!supply_net.is_cut_off(x, y, alliance)) {
        log("HARBOR:Mulburry not required.\n");
        return;
    }
    if (!clear_hex(x, y)) {
        log("HARBOR:Can't unload harbor. Unit Blocking Hex.\n");
        return;
    }
    log("HARBOR:Attempting unload harbor unit.\n");
    combat::land_harbor_unit(x, y);
}
