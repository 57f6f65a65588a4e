#include "ai/ai_measures.h"

#include <cstdlib>

#include "ai/ai_loops.h"
#include "model/bases.h"
#include "model/game_options.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/hexsearch.h"
#include "model/log_file.h"
#include "model/nations.h"
#include "model/places.h"
#include "model/supply.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "warfare/movement.h"

namespace {

// A walk of n APs takes at most n steps while every step costs 1 or more;
// this many steps end a walk whatever the terrain costs.
constexpr int walk_step_cap = map_columns * map_rows;
// The hex of the far north whose base defenders follow the German
// transports, and the Allied numbers that free them.
constexpr int far_north_allies_without_transport = 3;
constexpr int far_north_allies_with_one_transport = 4;

int read_priority(int priority) { return priority == AI_AMPHIB_THREAT ? 2 : priority; }

int walk_aps(const unit& u, bool use_full_aps) { return use_full_aps ? u.ap_max() : u.aps(); }

// The hex lies too far off for the unit's APs to walk there at all: its
// rough distance (|dx| + |dy|) is above the APs + 2. Asked of every unit for
// every base, it is worked out here.
bool beyond_walk(int x, int y, const unit& u, bool use_full_aps) {
    return std::abs(u.x() - x) + std::abs(u.y() - y) > walk_aps(u, use_full_aps) + 2;
}

}  // namespace

int ai_walk_cost(int x, int y, const unit& u, bool must_be_empty, bool target_costs_one, bool need_aps_left,
                 bool use_full_aps) {
    const int aps = walk_aps(u, use_full_aps);
    if (beyond_walk(x, y, u, use_full_aps)) return 0;
    // No unit moves while the walks and traces below are measured: the zones
    // of control read one picture of where the units stand.
    const supply_pass picture;
    int cx = u.x(), cy = u.y();
    int spent = 0;
    bool reached = false;
    for (int steps = 0; !reached && spent < aps; ++steps) {
        if (steps == walk_step_cap) {
            report_tripped_cap(
                gamefile::format("LOOP:Walk cost of %s stopped after %i steps.", u.name().c_str(), steps));
            break;
        }
        int nx = cx, ny = cy;
        if (!best_next_step(nx, ny, x, y, aps - spent, u.nation(), false, -1, -1, must_be_empty, target_costs_one))
            break;
        spent += hex_grid.move_cost(cx, cy, nx, ny, u.alliance());
        cx = nx;
        cy = ny;
        reached = cx == x && cy == y;
    }
    if (reached && need_aps_left && aps <= spent) reached = false;
    return reached ? spent : 0;
}

int ai_strength_near_hex(int x, int y, int side, bool want_strength, bool need_aps_left, bool skip_units_on_bases,
                         bool use_full_aps) {
    double sum = 0.5;
    int count = 0;
    const supply_pass picture;
    const bool verbose = want_strength && options.debug_base_threat();
    for (const unit& u : units) {
        // A unit too far off to walk there is passed over before the tests
        // that look up its nation.
        const bool on_hex = u.x() == x && u.y() == y;
        if (!on_hex && beyond_walk(x, y, u, use_full_aps)) continue;
        if (!u.can_act(side, true) || !hex_grid.is_same_landmass(x, y, u.x(), u.y())) continue;
        if (skip_units_on_bases && bases.find_at_hex(u.x(), u.y())) continue;
        if (!on_hex && ai_walk_cost(x, y, u, false, true, need_aps_left, use_full_aps) <= 0) continue;
        const double value = u.strength() + 0.5;
        sum += value;
        ++count;
        if (verbose) {
            const char* role = hex_grid.controller_alliance(x, y) != side ? "threatening" : "defending";
            ai_log.write(gamefile::format("%s is %s %s. str:%3.1f\n", u.name().c_str(), role,
                                          base_name_at_hex(x, y).c_str(), value));
        }
    }
    return want_strength ? static_cast<int>(sum) : count;
}

int ai_trace_to_enemy(int& x, int& y, int range, int alliance, bool want_unit, int unit_id, bool skip_own_units,
                      bool terrain_costs) {
    const int enemy = enemy_side(alliance);
    const supply_pass picture;
    const bool traced = debug_names_unit(options.debug_ai_unit(), unit_id);
    HexNODE_list list(traced, COMPUTER_SEARCH);
    // The lines are made only for the traced unit's search.
    auto trace = [&](const char* line_format, auto... values) {
        if (traced) list.write_log(gamefile::format(line_format, values...));
    };
    trace("AUTOM:Start-trace to enemy hex from: %i %i \n", x, y);
    if (traced) {
        trace("AUTOM:Max Range allowed: %i \n", range);
        if (const unit* u = units.find_by_id(unit_id))
            trace("AUTOM:Unit logged: %s (#:%i)\n", u->name().c_str(), unit_id);
    }
    const int side_to_move = game_data.side();
    list.add_node(x, y, 0);
    // Every hex enters the list once, so the search ends when the list does.
    while (const hex_node* node = list.front()) {
        const int nx0 = node->x, ny0 = node->y, cost0 = node->dist;
        trace("AUTOM:add neighbors for: %i %i \n", nx0, ny0);
        for (int d = 0; d < 6; ++d) {
            const hex_pos n = hex_grid.neighbour(d, nx0, ny0);
            if (!hex_grid.is_on_map(n.x, n.y) || hex_grid.is_sea(n.x, n.y) || list.contains(n.x, n.y)) continue;
            if (skip_own_units && units.has_side_unit_at(n.x, n.y, side_to_move)) continue;
            const int cost = cost0 + (terrain_costs ? hex_grid.move_cost(nx0, ny0, n.x, n.y, alliance) : 1);
            const bool enemy_hex = hex_grid.controller_alliance(n.x, n.y) == enemy;
            bool goal = false;
            if (want_unit && cost <= range && enemy_hex && units.has_unit_at(n.x, n.y)) {
                trace("AUTOM:enemy unit found %i/%i. dist:%i\n", n.x, n.y, cost);
                goal = true;
            } else if (!want_unit && enemy_hex && cost <= range) {
                trace("AUTOM:enemy hex found %i/%i. AP cost:%i\n", n.x, n.y, cost);
                goal = true;
            }
            if (goal) {
                trace("AUTOM:move to %i/%i AP cost is:%i.\n", n.x, n.y, cost);
                x = n.x;
                y = n.y;
                return cost;
            }
            list.add_node(n.x, n.y, cost);
        }
        list.dump_queue();
        const hex_node* removed = list.pop_front();
        if (removed->dist > range) {
            trace("Max distance hit(%i). Current dist:%i.\n", range, removed->dist);
            return 0;
        }
    }
    if (traced) list.write_log("AUTOM:Done-Null node found.\n");
    return 0;
}

bool ai_unit_may_be_picked(const unit& u) {
    return u.can_act(game_data.side(), true) && is_computer_nation(u.nation()) && !u.is_fortifying_engineer() &&
           ai_unit_free_to_move(u);
}

unit* ai_find_unit_to_fill_hex(int x, int y, bool need_aps_left, bool must_be_empty) {
    const supply_pass picture;
    unit* pick = nullptr;
    int pick_type = ARMY_GROUP, pick_cost = 99;
    for (unit& u : units) {
        if (!ai_unit_may_be_picked(u)) continue;
        const int cost = ai_walk_cost(x, y, u, must_be_empty, false, need_aps_left, false);
        if (cost > 0 && unit_type_rank_not_above(u.type(), pick_type) && cost <= pick_cost) {
            pick = &u;
            pick_type = u.type();
            pick_cost = cost;
        }
    }
    return pick;
}

unit* ai_find_heaviest_unit_for_hex(int x, int y) {
    const supply_pass picture;
    unit* pick = nullptr;
    int pick_type = CORPS;
    for (unit& u : units) {
        if (!ai_unit_may_be_picked(u)) continue;
        if (ai_walk_cost(x, y, u, true, false, true, false) > 0 &&
            (u.type() == pick_type || unit_type_rank_above(u.type(), pick_type))) {
            pick = &u;
            pick_type = u.type();
        }
    }
    return pick;
}

unit* ai_find_nearest_unit_of_type(int x, int y, int type, bool need_aps_left) {
    const supply_pass picture;
    unit* pick = nullptr;
    int pick_cost = 99;
    for (unit& u : units) {
        if (u.type() != type || !u.can_act(game_data.side(), true) || !is_computer_nation(u.nation())) continue;
        const int cost = ai_walk_cost(x, y, u, true, false, need_aps_left, false);
        if (cost > 0 && cost <= pick_cost) {
            pick = &u;
            pick_cost = cost;
        }
    }
    return pick;
}

namespace {

// In impulses 1 and 2 an army group or armour on a base that no enemy
// stands next to may leave it when new or reserve units can take its place.
bool ai_base_defender_replaceable(const unit& u, const base& b) {
    return game_data.impulse() <= 2 && (u.type() == ARMY_GROUP || u.type() == AFV) &&
           hex_grid.zoc_state(b.x(), b.y(), u.alliance()) == 2 &&
           units.count_side_new_reserve_land(alliance_side(u.alliance())) >= 1;
}

// German transports ON MAP or in production.
int german_transports() {
    return units.count_nation_type_status(GERMANY, TRANSPORT, ON_MAP) +
           units.count_nation_type_status(GERMANY, TRANSPORT, IN_PRODUCTION);
}

}  // namespace

bool ai_unit_free_to_move(const unit& u) {
    const base* b = bases.find_at_hex(u.x(), u.y());
    if (!b) return true;
    bool free = false;
    if (read_priority(b->priority()) == AI_NO_THREAT && hex_grid.zoc_state(b->x(), b->y(), u.alliance()) == 2 &&
        u.type() != CORPS)
        free = true;
    else
        free = ai_base_defender_replaceable(u, *b);
    if (!free && hex_pos{b->x(), b->y()} == places::leningrad_port) {
        // Read as the rule is written: no transport, or 3 Allied units in
        // reach, frees the defender; one transport with more than 4 does too.
        const int transports = german_transports();
        const int allies =
            ai_strength_near_hex(places::leningrad_port.x, places::leningrad_port.y, ALLIED, false, false, false, true);
        free = transports == 0 || allies >= far_north_allies_without_transport ||
               (transports == 1 && allies > far_north_allies_with_one_transport);
    }
    return free;
}
