// The amphibious invasion: the transports bound for the sea zone brought
// into it, the defender's fleet intercepting them once a turn, the unit to
// land picked, the invasion chance with its penalties, the landing or the
// loss of the unit, and the defender driven off the hex.
#include "warfare/amphibious.h"

#include <cstdint>
#include <string>
#include <vector>

#include "model/bases.h"
#include "model/game_options.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/platform.h"
#include "model/supply.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "warfare/combat.h"
#include "warfare/movement.h"
#include "warfare/naval_logistics.h"
#include "warfare/naval_search.h"
#include "warfare/unit_insert_list.h"

namespace {

constexpr int heavy_loss_below = 11;
constexpr int fort_penalty = 30;
constexpr int last_landing_impulse = 2;
// A failed invasion's message is shown on grey.
constexpr std::uint32_t failure_colour = 0x808080;
// What an evacuated unit has left when it lands.
constexpr int evacuated_morale = 20;
constexpr int evacuated_strength = 10;

bool is_open_zone(int zone) { return zone >= BALTIC_SEA && zone <= BLACK_SEA; }

void refresh_unit_strips() { call_hook(links_of_units().refresh_unit_strips); }

// The computer's move is shown: the map centred on the hex, then its pause.
void show_computer_move(int x, int y) {
    call_hook(links_of_movement().scroll_to_hex, x, y);
    sleep_ms(options.comp_move_delay());
}

void log_for(bool by_computer, const std::string& line) {
    if (by_computer) ai_log.write(line);
}

// The units of the side that can leave the ships in the zone onto the hex.
insert_request unloading_request(int x, int y, int zone, bool by_computer) {
    insert_request r;
    r.list_mode = SEA_TRANS;
    r.sea_zone = zone;
    r.unloading = true;
    r.side = game_data.side();
    r.computer_only = by_computer;
    r.nation = hex_grid.controller(x, y);
    r.target_is_city = hex_grid.terrain(x, y) == TERRAIN_CITY;
    return r;
}

}  // namespace

// ---------------------------------------------------------------------------
// The invasion.

bool combat::amphibious_invasion(int x, int y, bool by_computer) {
    const int side = game_data.side();
    if (units.has_side_unit_at(x, y, side)) return false;
    const int zone = hex_grid.adjacent_sea_zone(x, y);
    // A hex that touches no open sea cannot be reached from one; asking the
    // transports bound for "no zone" would send every idle one nowhere.
    if (!is_open_zone(zone)) return false;
    if (release_transports(side, zone) && !game_data.invasion_flag(side, zone)) {
        game_data.set_invasion_flag(side, zone, true);
        check_invasion_intercept(side, zone);
    }
    bool landed = false;
    if (count_loaded_transports_at(side, zone) > 0) {
        unit_insert_list list;
        list.setup(unloading_request(x, y, zone, by_computer));
        unit* u = nullptr;
        if (by_computer) {
            list.pick_by_full_strength();
            u = list.chosen_unit();
        } else {
            u = player_choice(list);
        }
        if (u) {
            if (by_computer) show_computer_move(x, y);
            landed = invade_hex(*u, x, y, by_computer);
            if (landed) {
                unload_unit_from_transport(*u, x, y);
                log_for(by_computer, gamefile::format("AMPHIB:%s unloaded.\n", u->name().c_str()));
            } else {
                log_for(by_computer, gamefile::format("AMPHIB:%s amphib failed.\n", u->name().c_str()));
            }
        }
    }
    refresh_unit_strips();
    return landed;
}

bool combat::invade_hex(unit& u, int x, int y, bool by_computer) {
    message_window& window = messages();
    window.clear_lines();
    window.set_caption("Amphibious Combat.");
    unit* transport = carrier_of(u);
    const bool heavy_losses = general_data::roll_d100() < heavy_loss_below;
    const int controller = hex_grid.controller(x, y);
    const bool contested =
        !same_side(nations.alliance(controller), u.alliance()) || hex_grid.zoc_state(x, y, u.alliance()) != 2;
    if (contested) {
        game_log.log_line(gamefile::format("%s conducts amphibious invasion!\n", u.name().c_str()));
        const int chance = invasion_chance(u, x, y);
        const base* b = bases.find_at_hex(x, y);
        const std::string question = b ? gamefile::format("Invasion probability on %s: %i%%", b->name().c_str(), chance)
                                       : gamefile::format("Invasion probability on hex %i/%i: %i%%", x, y, chance);
        if (!by_computer && !ask_invade(question)) return false;
        const int roll = general_data::roll_d100();
        if (roll > chance) {
            const std::string failed = gamefile::format("Invasion Failed. %i chance. (Die:%i)", chance, roll);
            show_message(failed);
            log_for(by_computer, failed + "\n");
            if (transport) mark_unloaded(*transport);
            u.change_status(u.type() == HARBOR ? ELIMINATED : DISSOLVED);
            const std::string lost = gamefile::format("Invasion Failed. %s dissolved.\n", u.name().c_str());
            game_log.log_line(lost);
            log_for(by_computer, lost);
            return false;
        }
    }
    game_log.log_line("Invasion Successfull.\n");
    // An uncontested landing never costs heavy losses.
    land_invader(u, contested && heavy_losses, x, y);
    return true;
}

int combat::invasion_chance(const unit& u, int x, int y) {
    message_window& window = messages();
    int chance = game_data.invasion_chance(game_data.side());
    window.add_line(gamefile::format("Starting invasion chance: %i%%", chance));
    if (u.type() != HARBOR && hex_grid.has_fort(x, y)) {
        chance -= fort_penalty;
        window.add_line(gamefile::format("Fort Penalty! Chance now: %i%%", chance));
    }
    if (hex_grid.terrain(x, y) == TERRAIN_CITY) {
        chance /= 2;
        window.add_line(gamefile::format("City Penalty! Chance now: %i%%", chance));
    }
    if (units.has_unit_at(x, y)) {
        chance /= 2;
        window.add_line(gamefile::format("Defender here! Chance now: %i%%", chance));
    }
    const int weather = hex_grid.weather_at_hex(x, y);
    const std::string name = general_data::weather_name(weather);
    if (options.ignore_amphib_weather()) {
        window.add_line(gamefile::format("%s weather is ignored. ", name.c_str()));
    } else if (weather != general_data::weather_dry) {
        chance /= 2;
        window.add_line(gamefile::format("Weather is %s! Chance now: %i%%", name.c_str(), chance));
    } else {
        window.add_line(gamefile::format("Weather is %s! Chance still: %i%%", name.c_str(), chance));
    }
    return chance;
}

void combat::land_invader(unit& u, bool heavy_losses, int x, int y) {
    u.set_morale(u.efficiency() * 6 / 10);
    u.set_ap(u.type() == HARBOR ? 0 : 1);
    u.set_supply(supply_net.fixed_supply(0));
    if (heavy_losses) {
        u.take_heavy_losses();
        messages().add_line(gamefile::format("%s takes losses.", u.name().c_str()));
    }
    // Every defender makes way, however many a file stood on the hex, so
    // that the invader never lands among the enemy's units. The hexes a
    // defender leaves go to the invader's nation. No results window shows
    // the retreat: its narration goes nowhere.
    std::vector<unit*> defenders;
    for (unit& d : units)
        if (&d != &u && d.is_on_map() && !d.is_naval() && d.x() == x && d.y() == y) defenders.push_back(&d);
    combat_report unseen;
    for (unit* defender : defenders) retreat_defender(*defender, u.nation(), true, false, unseen);
}

void combat::show_message(const std::string& text) {
    message_window& window = messages();
    window.clear_lines();
    window.add_line(text);
    window.set_list_colour(failure_colour);
    window.show_modal();
}

bool combat::ask_invade(const std::string& text) {
    message_window& window = messages();
    window.set_question_buttons("Invade", "Cancel");
    window.show_question_buttons(true);
    window.add_line(text);
    window.show_modal();
    return window.answer() == 1;
}

bool combat::land_harbor_unit(int x, int y) {
    const int side = game_data.side();
    if (units.has_side_unit_at(x, y, side)) return false;
    unit* harbour = units.find_harbor_unit(side, SEA_TRANS);
    if (!harbour) return false;
    show_computer_move(x, y);
    if (!invade_hex(*harbour, x, y, true)) return false;
    ai_log.write(gamefile::format("AMPHIB:%s (Harbor) unloaded.\n", harbour->name().c_str()));
    unload_unit_from_transport(*harbour, x, y);
    refresh_unit_strips();
    return true;
}

unit* combat::find_transport_with_room(int cargo_size, int zone) {
    insert_request r;
    r.list_mode = ON_MAP;
    r.transport_mode = true;
    r.sea_zone = zone;
    r.side = game_data.side();
    unit_insert_list list;
    list.setup(r);
    list.set_cargo(cargo_size);
    list.pick_first_with_room();
    return list.chosen_unit();
}

// ---------------------------------------------------------------------------
// The main window's landings.

bool can_land_evacuated_unit(int x, int y) {
    const int side = game_data.side();
    if (units.count_side_status(side, EVAC) == 0) return false;
    if (!units.is_free_friendly_coast_hex(x, y, side) || units.has_unit_at(x, y)) return false;
    return units.count_side_evacuating_in_zone(side, hex_grid.adjacent_sea_zone(x, y)) > 0;
}

bool land_evacuated_unit(int x, int y) {
    // Asked again at the press: the hex may have been taken since the click
    // that offered the landing (or the clicked hex moved by a right click).
    if (!can_land_evacuated_unit(x, y)) return false;
    const int side = game_data.side();
    const int zone = hex_grid.adjacent_sea_zone(x, y);
    if (!is_open_zone(zone) || game_data.evacuation_flag(side, zone)) return false;
    game_data.set_evacuation_flag(side, zone, true);
    insert_request r;
    r.list_mode = EVAC;
    r.sea_zone = zone;
    r.unloading = true;
    r.side = side;
    unit_insert_list list;
    list.setup(r);
    unit* u = player_choice(list);
    if (!u) return false;
    u->set_ap(0);
    u->set_morale(evacuated_morale);
    u->set_strength_tenths(evacuated_strength);
    unload_unit_from_transport(*u, x, y);
    return true;
}

bool can_invade_from_sea(int x, int y) {
    const int side = game_data.side();
    if (game_data.impulse() > last_landing_impulse || units.count_side_status(side, SEA_TRANS) == 0 ||
        !units.is_amphib_landing_hex(x, y))
        return false;
    const int zone = hex_grid.adjacent_sea_zone(x, y);
    unit_insert_list list;
    list.setup(unloading_request(x, y, zone, false));
    if (list.is_empty()) return false;
    if (count_loaded_transports_to(side, zone) > 0) return true;
    return units.count_side_type_status(side, HARBOR, SEA_TRANS) > 0 && count_used_transports_at(side, zone) > 0;
}

void invade_from_sea(int x, int y) {
    const int side = game_data.side();
    const bool computer_leader = is_computer_nation(alliance_leader(side));
    const bool landed = combat::amphibious_invasion(x, y, false);
    if (!landed && computer_leader) combat::land_harbor_unit(x, y);
    if (!computer_leader && units.count_side_type_status(side, HARBOR, SEA_TRANS) > 0) combat::land_harbor_unit(x, y);
}
