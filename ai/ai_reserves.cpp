/*
 * Spends the computer's reserve and operational moves and brings single units to given hexes. One
 * trace to the nearest enemy splits the two kinds of move: an enemy within range keeps a unit out
 * of reserve, one beyond it makes the unit a candidate for an operational move. Bringing a unit to
 * a hex goes by stages: walk, else go into reserve and come back near the base closest to the
 * target, else walk as near as the points allow. Walking and inserting both try to clear a
 * blocking unit first. The unit list, the move counts and the impulse are shared state that the
 * steps read and change, so they are asked again at each stage.
 */
#include "ai/ai_reserves.h"

#include "ai/ai_air.h"
#include "ai/ai_bases.h"
#include "ai/ai_measures.h"
#include "ai/ai_movement.h"
#include "model/bases.h"
#include "model/game_options.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/nations.h"
#include "model/places.h"
#include "model/platform.h"
#include "model/supply.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "warfare/movement.h"

namespace {

// The reserve moves spent after the army groups went into reserve.
constexpr int burned_reserve_moves = 3;
// Longer than either operational range (6 or 8), so the trace can also find an enemy that lies out
// of range.
constexpr int reserve_trace_range = 10;
// A plane has range 8, so an enemy at a cost from 9 to 20 can draw it into an operational move.
constexpr int ops_trace_range = 20;
constexpr int ops_walk_steps = 10;
// Insertions, and the reserve moves that prepare them, are open up to this impulse; later a unit
// can only walk.
constexpr int last_insert_impulse = 2;
// The order is the priority, as earlier types take the moves first. Army groups are not listed
// because ai_reserve_moves handles them before this list.
constexpr int reserve_types[] = {LIMITED_AG, PLANE, AFV, PARATROOP, ARMY, CORPS};
// The order matters here too: ai_operational_moves stops after the first type that moved.
constexpr int ops_types[] = {ARMY, PARATROOP, PLANE, AFV, CORPS};

void log(const std::string& text) { ai_log.write(text); }
void pause() { sleep_ms(options.comp_move_delay()); }

bool may_insert_now() { return game_data.impulse() <= last_insert_impulse; }

// A minor nation has no count of its own here: it draws on that of its major power.
int reserve_moves_of(int nation) { return general_data::reserve_moves(nations.major_power(nation)); }

// Germany still wants an army group at Konigsberg and has none new or in
// reserve to put there.
bool konigsberg_army_group_wanted() {
    return ai_needs_konigsberg_army_group() && !units.find_new_or_reserve(GERMANY, ARMY_GROUP);
}

// The hold rules of the reserve pass; some walk the unit while asked.
bool held_from_reserve(unit& u) {
    // The tests stop at the first rule that holds the unit. As some of them walk it, their order
    // also decides which walks can happen.
    return !ai_unit_free_to_move(u) || !ai_finland_free(u) || !ai_free_from_ggr(u) || !ai_norway_prep_move(u);
}

// Holds corps alone: another type on the same base may still go into reserve.
bool corps_held_on_amphib_base(const unit& u) {
    const base* b = bases.find_at_hex(u.x(), u.y());
    return u.type() == CORPS && b && b->priority() == AI_AMPHIB_THREAT;
}

// The blocker walks to the first free friendly neighbour of (x, y) (or
// toward (x, y) itself when there is none), minding zones of control.
bool walk_blocker_off(unit& blocker, int x, int y, int alliance, const std::string& prefix) {
    int tx = x, ty = y;
    hex_grid.find_adjacent_friendly_hex(tx, ty, alliance);
    if (!move_unit_or_overrun(tx, ty, blocker, true, false)) return false;
    log(gamefile::format("%s%s moved to %i/%i.\n", prefix.c_str(), blocker.name().c_str(), tx, ty));
    return true;
}

// The base that the first neighbour of the unit's hex, controlled by its
// alliance and holding a base, holds; null when none.
const base* adjacent_friendly_base(const unit& u) {
    // The direction order decides when several neighbours hold bases. The map test comes first, so
    // that no controller is asked for a hex off the map.
    for (int d = 0; d < 6; ++d) {
        const hex_pos n = hex_grid.neighbour(d, u.x(), u.y());
        if (!hex_grid.is_on_map(n.x, n.y) || hex_grid.controller_alliance(n.x, n.y) != u.alliance()) continue;
        if (const base* b = bases.find_at_hex(n.x, n.y)) return b;
    }
    return nullptr;
}

}  // namespace

int ai_ops_range(int type) { return type == ARMY_GROUP || type == LIMITED_AG ? 6 : 8; }

// The trace writes the hex it reaches into x and y, so it gets copies of the unit's position. A
// cost below 1 counts as no enemy found: an army group is in range at 6 and out of range at 7.
bool ai_enemy_in_range(const unit& u) {
    int x = u.x(), y = u.y();
    const int cost = ai_trace_to_enemy(x, y, reserve_trace_range, u.alliance(), true, u.id(), false, false);
    return cost > 0 && cost <= ai_ops_range(u.type());
}

// --- reserves ----------------------------------------------------------------------------

void ai_reserve_moves(int power) {
    if (!is_computer_nation(power) || general_data::reserve_moves(power) < 1) return;
    log(gamefile::format("Placing %s units in reserve.\n", nations.adjective(power).c_str()));
    // Army groups go before the burned moves are spent, so they have the full count to draw on.
    // With 4 moves left after them, burning three leaves 1; if one is to be saved, 1 - 1 = 0 and
    // no other type is tried.
    const int saved = ai_reserve_pass(power, ARMY_GROUP) ? 1 : 0;
    for (int i = 0; i < burned_reserve_moves; ++i) general_data::use_reserve_move(power);
    for (int type : reserve_types)
        if (general_data::reserve_moves(power) - saved > 0) ai_reserve_pass(power, type);
}

bool ai_reserve_pass(int power, int type) {
    bool saved = false;
    for (unit& u : units) {
        if (general_data::reserve_moves(power) < 1) break;
        // Units of minor nations go with their major power, provided the computer plays the minor
        // too.
        if (u.type() != type || !is_computer_nation(u.nation()) || nations.major_power(u.nation()) != power ||
            !u.can_move_to_reserve())
            continue;
        // Germany keeps an army group for Konigsberg in reserve, whatever
        // holds it; the rule is Germany's alone.
        bool candidate = false;
        // The question is asked anew for each unit. Once one army group is in reserve the answer
        // turns false, and the next one falls under the ordinary hold rules.
        if (power == GERMANY && u.is_army_group() && konigsberg_army_group_wanted()) {
            candidate = true;
            saved = true;
            log(gamefile::format("NOR:Saving reserve move for insert. Unit:%s\n", u.name().c_str()));
        } else {
            candidate = !held_from_reserve(u) && !corps_held_on_amphib_base(u) && !ai_enemy_in_range(u);
        }
        if (candidate) ai_put_in_reserve(&u);
    }
    return saved;
}

// The map is centred and the name copied before the move, while the unit still stands on its hex.
// False leaves the caller free to try another way.
bool ai_put_in_reserve(unit* u) {
    if (!u) return false;
    centre_on(u->x(), u->y());
    const std::string name = u->name();
    if (!u->move_to_reserve()) return false;
    log(gamefile::format("%s placed in reserve.\n", name.c_str()));
    // The message pump runs between two pauses, so that the change is drawn and stays in view
    // before the next unit moves.
    pause();
    process_messages();
    pause();
    return true;
}

// --- operational moves --------------------------------------------------------------------

void ai_operational_moves(int power) {
    if (!is_computer_nation(power)) return;
    log(gamefile::format("Doing %s Operational Move.\n", nations.name(power).c_str()));
    for (int type : ops_types)
        if (ai_ops_move_type(power, type)) break;
}

// Unlike ai_operational_moves, which stops between types, this goes on through all units of one
// type until the paying power has no operational moves left.
bool ai_ops_move_type(int power, int type) {
    const int alliance = nations.alliance(power);
    bool moved = false;
    for (unit& u : units) {
        if (!is_computer_nation(u.nation()) || !u.can_operational_move(alliance) || u.type() != type) continue;
        if (!ai_unit_free_to_move(u) || !ai_norway_prep_move(u) || !ai_free_from_ggr(u) || !ai_finland_free(u))
            continue;
        // x and y start as the unit's hex, become the enemy hex in the trace and then serve as the
        // destination once ai_walk_toward has run.
        int x = u.x(), y = u.y();
        const int cost = ai_trace_to_enemy(x, y, ops_trace_range, alliance, true, u.id(), false, false);
        // Drops units with no enemy found and those already close enough: an army with the enemy
        // at cost 8 stays, at 9 it goes on to the walk.
        if (cost < 1 || cost <= ai_ops_range(type)) continue;
        if (!ai_walk_toward(x, y, u, ops_walk_steps) || !units.can_operational_move_to(u.x(), u.y(), x, y, alliance))
            continue;
        // Written before the unit is relocated, because the starting hex is read from the unit
        // itself.
        log(gamefile::format("%s OPS MOVE from %i/%i to hex %i/%i.\n", u.name().c_str(), u.x(), u.y(), x, y));
        ai_rebase_plane(u, x, y);
        // The loop does not compare the unit's nation with `power`, so the move is charged to the
        // major power the unit belongs to.
        const int paying = nations.major_power(u.nation());
        general_data::use_operational_move(paying);
        moved = true;
        if (general_data::operational_moves(paying) < 1) break;
    }
    return moved;
}

// --- engineers -------------------------------------------------------------------------------

void ai_build_fort(int nation) {
    unit* engineer = units.find_free_engineer(nation);
    if (!engineer) {
        log(gamefile::format("ENG:No valid %s Eng unit found.\n", nations.adjective(nation).c_str()));
        return;
    }
    int x = 0, y = 0;
    if (!ai_find_fort_site(nation, x, y)) return;
    ai_bring_unit_to_hex(nation, engineer, x, y, "ENG:");
    // The result of ai_bring_unit_to_hex is no proof of arrival, since it is also true for a unit
    // that only came near. An engineer that stopped short stays unprepared.
    if (engineer->is_on_map() && engineer->x() == x && engineer->y() == y) {
        engineer->set_prepared(true);
        engineer->refresh_counter(true);
        log(gamefile::format("ENG:%s now building fort on %i/%i.\n", engineer->name().c_str(), x, y));
    }
}

// Sites are tried in their stored order. x and y are written only on success, so a caller must not
// use them after false.
bool ai_find_fort_site(int nation, int& x, int& y) {
    const int alliance = nations.alliance(nation);
    const std::string adjective = nations.adjective(nation);
    for (int i = 0; i < hex_grid.fort_site_count(nation); ++i) {
        int sx = 0, sy = 0;
        if (!hex_grid.fort_site(nation, i, sx, sy) || hex_grid.has_fort(sx, sy)) continue;
        if (!nations.is_on_side(hex_grid.controller(sx, sy), alliance) || hex_grid.zoc_state(sx, sy, alliance) != 2)
            continue;
        x = sx;
        y = sy;
        log(gamefile::format("ENG:%s valid Fort hex found. %i/%i \n", adjective.c_str(), x, y));
        return true;
    }
    log(gamefile::format("ENG:No %s valid Fort hex found. \n", adjective.c_str()));
    return false;
}

// --- getting a unit to a hex ---------------------------------------------------------------

bool ai_bring_unit_to_hex(int nation, unit* u, int x, int y, const std::string& prefix) {
    // Works in order: already there, walk, reserve, insert, walk near. For a unit on the map the
    // outcome of the reserve move replaces the first answer about insertion.
    if (!u) return false;
    log(gamefile::format("%s:%s %s unit found. Unit is %s.\n", prefix.c_str(), nations.adjective(nation).c_str(),
                         u->name().c_str(), unit_status_name(u->status()).c_str()));
    // A unit on the hex already is there: asked to clear the hex, it would
    // walk off it.
    if (u->is_on_map() && u->x() == x && u->y() == y) return true;
    bool insertable = u->is_new_or_reserve();
    if (!may_insert_now()) {
        insertable = false;
        log(gamefile::format("%s:Can't insert %s. Impulse > 2.\n", prefix.c_str(), u->name().c_str()));
    }
    bool moved = false;
    if (u->is_on_map()) {
        moved = ai_move_to_target(*u, x, y, nation, false, prefix);
        // A walk can succeed and still end short of the target, so the position is compared
        // instead of `moved`. Such a unit goes into reserve if it can and is inserted closer.
        if (u->x() != x || u->y() != y) insertable = ai_reserve_for_insert(*u, prefix);
    }
    // This result is final. When the insertion fails the unit stays off the map, with no hex to
    // walk from.
    if (insertable) return ai_insert_near_target(*u, x, y, nation, prefix);
    // A unit off the map that cannot be inserted has no hex to walk from.
    if (!u->is_on_map()) return false;
    if (moved) return true;
    return ai_move_to_target(*u, x, y, nation, true, prefix);
}

// A target 6 away needs 3 action points before the walk is tried; with 2, 4 < 6 gives up. The
// blocker is cleared only with 6, when the unit could arrive. With `near` the distance counts as
// 1, so a single point passes both tests. The result tells that the walk succeeded, not that it
// ended on (x, y).
bool ai_move_to_target(unit& u, int x, int y, int nation, bool near, const std::string& prefix) {
    const int d = near ? 1 : hex_grid.rough_distance(u.x(), u.y(), x, y);
    log(gamefile::format("%sTarget rough dist:%i APs:%i\n", prefix.c_str(), d, u.aps()));
    if (u.aps() >= d) ai_clear_target_hex(nation, x, y, prefix);
    if (2 * u.aps() < d) {
        log(gamefile::format("%sTarget hex too far. Attempt reserve move.\n", prefix.c_str()));
        return false;
    }
    const bool moved = move_unit_or_overrun(x, y, u, true, true);
    log(gamefile::format(moved ? "%s%s moving to %i/%i.\n" : "%s%s move failed- to %i/%i.\n", prefix.c_str(),
                         u.name().c_str(), x, y));
    return moved;
}

bool ai_clear_target_hex(int nation, int x, int y, const std::string& prefix) {
    unit* blocker = units.find_at_hex(x, y);
    if (!blocker) {
        log(gamefile::format("%sTarget hex %i/%i is not blocked.\n", prefix.c_str(), x, y));
        return false;
    }
    log(gamefile::format("%sTarget hex %i/%i is blocked by %s.\n", prefix.c_str(), x, y, blocker->name().c_str()));
    const int alliance = nations.alliance(nation);
    // First choice, as it costs no reserve move. The second is the reserve, the third another walk
    // after units near a base have made room.
    if (walk_blocker_off(*blocker, x, y, alliance, prefix)) return false;
    if (may_insert_now() && reserve_moves_of(nation) > 0) {
        const std::string name = blocker->name();
        // Only a blocker that did go into reserve frees the hex.
        if (ai_put_in_reserve(blocker)) {
            log(gamefile::format("%s%s put in Reserve.\n", prefix.c_str(), name.c_str()));
            return false;
        }
    }
    ai_make_room_on_base(nation, 1, places::konigsberg.x, places::konigsberg.y);
    // walk_blocker_off is true on success, so the result is turned round to mean still blocked.
    return !walk_blocker_off(*blocker, x, y, alliance, prefix);
}

// The insertion follows at once in ai_bring_unit_to_hex, so the unit stays on the map when
// insertions are closed for this impulse.
bool ai_reserve_for_insert(unit& u, const std::string& prefix) {
    if (!may_insert_now() || reserve_moves_of(u.nation()) < 1) {
        log(gamefile::format("%sEither impulse > 2 or No reserve moved left.\n", prefix.c_str()));
        return false;
    }
    const std::string name = u.name();
    const bool ok = ai_put_in_reserve(&u);
    log(gamefile::format(ok ? "%s%s placed in reserve.\n" : "%s%s reserve move failed.\n", prefix.c_str(),
                         name.c_str()));
    return ok;
}

// bx and by start at the target and are moved to the nearest base; hx and hy start at that base
// and move to a free hex if it is still occupied after the clearing. Any false leaves the unit off
// the map.
bool ai_insert_near_target(unit& u, int x, int y, int nation, const std::string& prefix) {
    int bx = x, by = y;
    if (!supply_net.trace_to_nearest_base(bx, by, u.alliance())) return false;
    ai_clear_target_hex(nation, bx, by, prefix);
    log(gamefile::format("%sNearest insert base found is %s.\n", prefix.c_str(), base_name_at_hex(bx, by).c_str()));
    int hx = bx, hy = by;
    if (const unit* occupant = units.find_at_hex(hx, hy))
        if (!computer_bases.free_hex_at(hx, hy, occupant->alliance())) return false;
    // The unit comes back only where the placement rules let it: a unit in
    // reserve in its own partition.
    const base* b = bases.find_at_hex(bx, by);
    // The placement rules judge the hex actually found, so they get its distance from the base and
    // its controller, but the partition of the base.
    const int distance = hex_grid.walkpath_distance(bx, by, hx, hy, 2, false);
    if (!b || !u.is_insertable(hex_grid.controller_alliance(hx, hy), b->partition(), distance, false)) {
        log(gamefile::format("%s%s cannot be placed at %i/%i.\n", prefix.c_str(), u.name().c_str(), hx, hy));
        return false;
    }
    // The unit comes back with 0 action points.
    ai_place_unit(hx, hy, u, 0);
    log(gamefile::format("%s%s placed on/near base at %i/%i.\n", prefix.c_str(), u.name().c_str(), hx, hy));
    return true;
}

void ai_place_unit(int x, int y, unit& u, int aps) {
    centre_on(x, y);
    pause();
    u.place_on_map(x, y, aps, true, true);
    call_hook(links_of_units().refresh_unit_strips);
    process_messages();
    pause();
}

void ai_make_room_on_base(int nation, int n, int x, int y) {
    log(gamefile::format("Making room on %s for %s units.\n", base_name_at_hex(x, y).c_str(),
                         nations.adjective(nation).c_str()));
    // For the USA the units to move are looked for on hexes owned by Britain.
    const int owner = nation == USA ? BRITAIN : nation;
    const int alliance = nations.alliance(owner);
    int moved = 0;
    for (unit& u : units) {
        if (moved >= n) break;
        if (!u.can_act(alliance, true) || u.alliance() != alliance || hex_grid.owner(u.x(), u.y()) != owner) continue;
        const base* b = adjacent_friendly_base(u);
        // A unit next to two bases counts for the one its first matching direction finds, so it is
        // passed over here if that is the other base.
        if (!b || b->x() != x || b->y() != y) continue;
        int tx = u.x(), ty = u.y();
        if (!hex_grid.find_adjacent_hex_off_base(tx, ty, alliance)) continue;
        move_unit_toward(tx, ty, u, true);
        log(gamefile::format("Moving %s away from base.\n", u.name().c_str()));
        ++moved;
    }
}
