/*
 * Walks a land unit hex by hex toward a target, paying action points, and can take the last walk
 * back. A request is checked and its starting point saved in game_data; then a loop picks the best
 * neighbour, pays for it and places the unit until a stop condition is met. The undo record is
 * shared state: it must be cleared before the walk, because the steps append the hexes they enter.
 * Windows are reached through one set of hooks, and without a hook the unit's record is still
 * moved.
 */
#include "warfare/movement.h"

#include "model/game_options.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/nations.h"
#include "model/platform.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "model/upkeep.h"
#include "warfare/combat.h"

namespace {

// The single set of hooks, handed out by reference, so whatever is connected there takes effect in
// the moves here.
movement_links the_links;

// No walk takes more steps than the map has hexes; a walk that would (a
// terrain costing nothing lets a computer unit circle) is stopped and logged.
constexpr int step_cap = map_columns * map_rows;

}  // namespace

// Walks, undo and combat retreats place their unit through here, so that a connected window can
// move the counter along with the record.
void move_unit_to_hex(unit& u, int x, int y) {
    if (the_links.move_to_hex)
        the_links.move_to_hex(u, x, y);
    else
        u.place_at_hex(x, y);
}

movement_links& links_of_movement() { return the_links; }

void centre_on(int x, int y) { call_hook(the_links.scroll_to_hex, x, y); }

bool move_unit_or_overrun(int target_x, int target_y, unit& u, bool by_computer, bool ignore_zoc) {
    // Looked up before the walk; it decides both whether the hold check is made and whether an
    // overrun is tried at the end.
    unit* defender = units.find_at_hex(target_x, target_y);
    if (!u.is_on_side(game_data.side()) || the_links.operational_move_pending.call_or(false) || !u.is_land())
        return false;
    bool held = false;
    // The hold check is made for a move into an empty hex that is no city.
    if (!defender && hex_grid.terrain(target_x, target_y) != TERRAIN_CITY)
        held = apply_hold_handicap(u, target_x, target_y);
    bool moved = false;
    if (!held) {
        // Position and APs must be saved before the first step changes them, and the old hex list
        // emptied before the walk adds to it. A unit held back by the handicap leaves the previous
        // record alone.
        game_data.set_undo_position(u.x(), u.y());
        game_data.set_undo_aps(u.aps());
        game_data.set_undo_unit(u.id());
        game_data.clear_undo_hexes();
        if (move_unit_toward(target_x, target_y, u, ignore_zoc)) {
            call_hook(the_links.set_oops_enabled, true, by_computer);
            moved = true;
        }
    }
    // This does not depend on the walk: a unit that already stood next to the defender can attack
    // without having taken a step.
    if (!by_computer && defender) {
        if (u.can_attack_adjacent(target_x, target_y, *defender)) current_combat.overrun_with(u, defender, false);
        call_hook(the_links.close_unit_orders);
    }
    if (!by_computer) call_hook(the_links.setup_unit_orders);
    return moved;
}

// Excluding the hex just left keeps the unit from stepping straight back. A computer unit that
// starts in an enemy zone of control takes no step at all unless ignore_zoc is set, since its
// present hex is tested before the first step too.
bool move_unit_toward(int target_x, int target_y, unit& u, bool ignore_zoc) {
    const bool computer = is_computer_nation(u.nation());
    int previous_x = -1, previous_y = -1;
    bool first_step = true;
    bool moved = false;
    for (int steps = 0;; ++steps) {
        // A unit off the map hexes has nowhere to walk from.
        if (!hex_grid.is_on_map(u.x(), u.y())) break;
        if (steps == step_cap) {
            game_log.log_line(gamefile::format("Move of %s stopped after %i steps.\n", u.name().c_str(), steps));
            break;
        }
        // Passed in as the present hex and overwritten with the chosen neighbour, while u.x() and
        // u.y() still give the hex being left.
        int x = u.x(), y = u.y();
        const bool found =
            best_next_step(x, y, target_x, target_y, u.aps(), u.nation(), false, previous_x, previous_y, true, false);
        // A computer unit does not step out of an enemy zone of control.
        if (computer && !ignore_zoc && hex_grid.zoc_state(u.x(), u.y(), u.alliance()) != 2) break;
        if (!found) break;
        if (computer && first_step) {
            call_hook(the_links.scroll_to_hex, u.x(), u.y());
            sleep_ms(options.comp_move_delay());
            call_hook(the_links.show_unit_info, u, u.alliance() != AXIS);
            first_step = false;
        }
        moved = true;
        // Worked out before the unit is placed, because its position is the starting hex of the
        // step.
        const int cost = hex_grid.move_cost(u.x(), u.y(), x, y, u.alliance());
        previous_x = u.x();
        previous_y = u.y();
        u.add_ap(-cost);
        // The controller is read before the unit enters, so that undo restores the state from
        // before the step.
        game_data.add_undo_hex(x, y, hex_grid.controller(x, y));
        move_unit_to_hex(u, x, y);
        process_messages();
        sleep_ms(computer ? options.comp_move_delay() : player_step_pause_ms);
        // Zero is a sufficient test, as step_allowed has refused steps that cost more than the APs
        // left.
        if ((u.x() == target_x && u.y() == target_y) || u.aps() == 0 ||
            next_to_occupied_target(u.x(), u.y(), target_x, target_y))
            break;
    }
    return moved;
}

// For a player at distance 4, a neighbour at distance 3 costing 2 is taken first, one at 3 costing
// 1 replaces it, and a later one at 3 costing 2 is refused. When nothing suits, x and y keep their
// values.
bool best_next_step(int& x, int& y, int target_x, int target_y, int aps, int nation, bool trace, int excluded_x,
                    int excluded_y, bool must_be_empty, bool target_costs_one) {
    if (x == target_x && y == target_y) return false;
    const bool computer = is_computer_nation(nation);
    const int alliance = nations.alliance(nation);
    const int current = hex_grid.walkpath_distance(x, y, target_x, target_y, step_search_limit, trace);
    bool have_best = false;
    // The starting cost is a ceiling: a player's step dearer than 9 is refused even when no other
    // has been found.
    int best_distance = 0, best_cost = 9;
    hex_pos best;
    bool target_met = false;
    for (int d = 0; d < 6; ++d) {
        const hex_pos n = hex_grid.neighbour(d, x, y);
        const bool is_target = n.x == target_x && n.y == target_y;
        if (is_target) target_met = true;
        if (!step_allowed(x, y, n.x, n.y, aps, excluded_x, excluded_y, nation, must_be_empty, target_costs_one,
                          target_met))
            continue;
        const int distance = hex_grid.walkpath_distance(n.x, n.y, target_x, target_y, step_search_limit, trace);
        const int cost = hex_grid.move_cost(x, y, n.x, n.y, alliance);
        if (have_best && distance > best_distance) continue;
        // The computer may step sideways when no closer step is cheaper; the
        // player only strictly closer, and never dearer than the best so far.
        const bool rejected = computer ? distance > current || (distance == current && cost > best_cost)
                                       : distance >= current || cost > best_cost;
        if (rejected) continue;
        have_best = true;
        best_distance = distance;
        best_cost = cost;
        best = n;
        if (is_target) break;
    }
    if (!have_best) return false;
    x = best.x;
    y = best.y;
    return true;
}

// Having exactly the APs a step costs is enough. The map test comes first so that no cost is asked
// for a hex off the map.
bool step_allowed(int from_x, int from_y, int to_x, int to_y, int aps, int excluded_x, int excluded_y, int nation,
                  bool must_be_empty, bool target_costs_one, bool target_met) {
    if (!hex_grid.is_on_map(to_x, to_y)) return false;
    const int cost =
        target_costs_one && target_met ? 1 : hex_grid.move_cost(from_x, from_y, to_x, to_y, nations.alliance(nation));
    if (aps < cost) return false;
    if (to_x == excluded_x && to_y == excluded_y) return false;
    return units.is_placement_hex(to_x, to_y, from_x, from_y, nation, must_be_empty);
}

// A search limit of 2 is enough, as just a distance of 1 matters.
bool next_to_occupied_target(int x, int y, int target_x, int target_y) {
    return hex_grid.walkpath_distance(x, y, target_x, target_y, 2, false) == 1 &&
           units.find_at_hex(target_x, target_y) != nullptr;
}

unit* take_back_last_move() {
    unit* u = units.find_by_id(game_data.undo_unit());
    // Cleared before the tests, so a refused undo uses up the record as well.
    game_data.set_undo_unit(-1);
    if (!u || !u->is_on_map() || !u->is_land()) return nullptr;
    // A unit placed, landed or retreated onto the hex since holds it: the
    // move can no longer be taken back.
    if (units.has_unit_at(game_data.undo_x(), game_data.undo_y())) return nullptr;
    undo_last_move(*u);
    return u;
}

// The controllers go back last, after the unit stands on its old hex, with the values saved before
// the steps.
void undo_last_move(unit& u) {
    u.set_ap(game_data.undo_ap());
    move_unit_to_hex(u, game_data.undo_x(), game_data.undo_y());
    game_data.restore_undo_hexes([](int x, int y, int controller) { hex_grid.set_controller(x, y, controller); });
}
