#include "ai/ai_air.h"

#include "ai/ai_assault.h"
#include "ai/ai_measures.h"
#include "model/game_options.h"
#include "model/gamefile.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/nations.h"
#include "model/places.h"
#include "model/platform.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "warfare/combat.h"
#include "warfare/movement.h"

namespace {

// Berlin: Axis planes with no enemy in range fly toward it, and planes
// within a short walk of it guard it.
// A strike reaches enemy units 1..7 hexes away; a plane with an enemy unit
// or hex 1..3 hexes away stays where it is.
constexpr int strike_reach = 7;
constexpr int stay_reach = 3;
constexpr int trace_range = 20;
// Planes within this walk cost of Berlin go on guard.
constexpr int guard_walk_cost = 3;
// The box searched around a hex for a safe plane hex, and the nearest enemy
// unit such a hex has: 3 or 4 hexes away.
constexpr int air_box = 4;
constexpr int air_hex_min_enemy = 3;
// An enemy land unit within this many walking steps is in contact.
constexpr int contact_steps = 8;
// A rebase walks 4 steps of 4 APs.
constexpr int rebase_steps = 4;
constexpr int step_aps = 4;

void log(const std::string& text) { ai_log.write(text); }

void pause() { sleep_ms(options.comp_move_delay()); }

// The hexes from (x, y) to the nearest enemy unit of the alliance, counted
// one per hex over every unit; 0 when none within the range. Found: (x, y)
// holds its hex.
int hexes_to_enemy_unit(int& x, int& y, int range, int alliance, int unit_id) {
    return ai_trace_to_enemy(x, y, range, alliance, true, unit_id, false, false);
}

// Enemy land units that can reach the hex with their full APs.
int land_threat(int x, int y, int alliance) {
    return ai_strength_near_hex(x, y, enemy_side(alliance), false, false, false, true);
}

}  // namespace

// --- overruns -------------------------------------------------------------------------

void ai_overrun_enemy_planes(int power) {
    const int enemy = enemy_side(nations.alliance(power));
    for (unit& plane : units)
        if (plane.type() == PLANE && plane.alliance() == enemy && nations.is_at_war(plane.nation()) &&
            plane.is_on_map())
            ai_overrun_plane(plane, power);
}

void ai_overrun_plane(unit& plane, int power) {
    const int alliance = nations.alliance(power);
    // The plane's hex as it stood: the walks go on toward it once it is gone.
    const int px = plane.x(), py = plane.y();
    for (unit& u : units) {
        if (!u.can_act(alliance, true) || u.is_fortifying_engineer() || !nations.can_cooperate(power, u.nation()))
            continue;
        if (!hex_grid.is_same_landmass(px, py, u.x(), u.y()) || !ai_unit_free_to_move(u)) continue;
        if (ai_walk_cost(px, py, u, false, true, false, false) <= 0) continue;
        move_unit_toward(px, py, u, true);
        log(gamefile::format("%s overrunning air unit %s.\n", u.name().c_str(), plane.name().c_str()));
        // A plane already destroyed is fought no more.
        if (plane.is_on_map()) computer_assault.overrun_target(u, plane);
    }
}

// --- strikes ----------------------------------------------------------------------------

int ai_strike_targets(int power) {
    const int alliance = nations.alliance(power);
    int count = 0;
    for (unit& plane : units) {
        if (!plane.can_strike(alliance) || !is_computer_nation(plane.nation()) ||
            !nations.can_cooperate(power, plane.nation()))
            continue;
        int x = plane.x(), y = plane.y();
        const int cost = hexes_to_enemy_unit(x, y, trace_range, alliance, plane.id());
        if (cost < 1 || cost > strike_reach) continue;
        unit* target = units.find_at_hex(x, y);
        if (!target || !target->can_be_attacked_by(alliance, false)) continue;
        centre_on(target->x(), target->y());
        pause();
        log(gamefile::format("Striking %s with %s.\n", target->name().c_str(), plane.name().c_str()));
        if (current_combat.air_strike(target, true)) ++count;
    }
    return count;
}

// --- guard duty ---------------------------------------------------------------------------

int ai_free_needed_guards(int power) {
    const int alliance = nations.alliance(power);
    int freed = 0;
    for (unit& plane : units) {
        if (plane.type() != PLANE || !plane.is_on_map() || !plane.is_on_guard()) continue;
        if (!is_computer_nation(plane.nation()) || nations.major_power(plane.nation()) != power) continue;
        int x = plane.x(), y = plane.y();
        const bool target_in_reach = hexes_to_enemy_unit(x, y, strike_reach, alliance, plane.id()) > 0;
        if (!target_in_reach && land_threat(plane.x(), plane.y(), alliance) < 1) continue;
        plane.set_used(false);
        plane.refresh_counter(true);
        log(gamefile::format("AIR:%s leaves guard duty.\n", plane.name().c_str()));
        ++freed;
    }
    return freed;
}

// --- rebasing -------------------------------------------------------------------------------

void ai_rebase_threatened_planes(int power) {
    ai_free_needed_guards(power);
    const int alliance = nations.alliance(power);
    for (unit& plane : units) {
        if (!plane.can_rebase(power)) continue;
        const int threat = land_threat(plane.x(), plane.y(), alliance);
        if (threat <= 0) continue;
        log(gamefile::format("%s Rebasing due to %i enemy unit threat.\n", plane.name().c_str(), threat));
        log(gamefile::format("%s starting hex: %i/%i.\n", plane.name().c_str(), plane.x(), plane.y()));
        int x = plane.x(), y = plane.y();
        if (ai_find_air_hex(x, y, alliance, true))
            ai_rebase_plane(plane, x, y);
        else
            log(gamefile::format("%s threatened, no good hex found.\n", plane.name().c_str()));
    }
}

void ai_rebase_unmoved_planes(int power, bool want_unit) {
    const int alliance = nations.alliance(power);
    for (unit& plane : units) {
        if (!plane.can_rebase(power)) continue;
        int tx = plane.x(), ty = plane.y();
        const int cost = ai_trace_to_enemy(tx, ty, trace_range, alliance, want_unit, plane.id(), false, false);
        if (cost >= 1 && cost <= stay_reach) continue;
        int x = plane.x(), y = plane.y();
        if (cost == 0 && alliance == AXIS) x = places::berlin.x, y = places::berlin.y;
        if (ai_plane_rebase_target(plane, x, y, false)) ai_rebase_plane(plane, x, y);
        // A plane that cannot walk to Berlin at all (cost 0) is no guard of
        // it: marked, it would stay on guard for good.
        const int to_berlin = ai_walk_cost(places::berlin.x, places::berlin.y, plane, false, false, false, false);
        if (to_berlin >= 1 && to_berlin <= guard_walk_cost) {
            plane.set_used(true);
            plane.refresh_counter(true);
        }
    }
}

bool ai_find_air_hex(int& x, int& y, int alliance, bool prefer_contact) {
    const int enemy = enemy_side(alliance);
    int x1 = x - air_box, y1 = y - air_box, x2 = x + air_box, y2 = y + air_box;
    hex_grid.clamp_to_map(x1, y1);
    hex_grid.clamp_to_map(x2, y2);
    for (int hx = x1; hx <= x2; ++hx)
        for (int hy = y1; hy <= y2; ++hy) {
            if (!units.can_rebase_to(x, y, hx, hy, alliance)) continue;
            int ex = hx, ey = hy;
            if (hexes_to_enemy_unit(ex, ey, air_box, alliance, 0) < air_hex_min_enemy) continue;
            if (ai_strength_near_hex(hx, hy, enemy, false, false, false, true) >= 1) continue;
            if (prefer_contact && ai_count_units_within_walk(hx, hy, enemy) <= 0) continue;
            x = hx;
            y = hy;
            return true;
        }
    return false;
}

bool ai_plane_rebase_target(unit& plane, int& x, int& y, bool near_enemy) {
    const int alliance = plane.alliance();
    bool found = false;
    if (near_enemy)
        found = hexes_to_enemy_unit(x, y, trace_range, alliance, plane.id()) > 0;
    else
        found = ai_find_air_hex(x, y, alliance, false);
    if (!found) return false;
    if (!plane.is_on_map()) {
        // A new plane is placed by the placement of new units, never on the
        // enemy hex traced here.
        log(gamefile::format("%s Inserting - new unit.\n", plane.name().c_str()));
        log(gamefile::format("%s insert target hex: %i/%i.\n", plane.name().c_str(), x, y));
        return false;
    }
    log(gamefile::format("%s Rebasing -  did not strike.\n", plane.name().c_str()));
    log(gamefile::format("%s starting hex: %i/%i.\n", plane.name().c_str(), plane.x(), plane.y()));
    log(gamefile::format("%s rebase target hex: %i/%i.\n", plane.name().c_str(), x, y));
    return ai_walk_toward(x, y, plane, rebase_steps) && units.can_rebase_to(plane.x(), plane.y(), x, y, alliance);
}

bool ai_walk_toward(int& x, int& y, const unit& u, int steps) {
    int px = u.x(), py = u.y();
    const int alliance = u.alliance();
    int made = 0;
    // At most `steps` steps: the loop ends.
    while (made < steps) {
        if ((px == x && py == y) || next_to_occupied_target(px, py, x, y)) break;
        if (hex_grid.zoc_state(px, py, alliance) != 2) break;
        if (!best_next_step(px, py, x, y, step_aps, u.nation(), false, -1, -1, true, false)) break;
        ++made;
        pause();
    }
    if (made == 0) return false;
    x = px;
    y = py;
    return true;
}

void ai_rebase_plane(unit& plane, int x, int y) {
    centre_on(x, y);
    pause();
    plane.set_status(ON_MAP);
    plane.set_used(false);
    move_unit_to_hex(plane, x, y);
    plane.set_ap(0);
    plane.refresh_counter(true);
    process_messages();
    log(gamefile::format("%s rebased to hex %i/%i.\n", plane.name().c_str(), x, y));
    pause();
}

int ai_count_units_within_walk(int x, int y, int side) {
    int count = 0;
    for (const unit& u : units) {
        if (!u.can_act(side, true) || u.ap_max() < hex_grid.rough_distance(u.x(), u.y(), x, y) - 2) continue;
        if (!hex_grid.is_same_landmass(x, y, u.x(), u.y())) continue;
        if (hex_grid.walkpath_distance(x, y, u.x(), u.y(), contact_steps, false) < contact_steps) ++count;
    }
    return count;
}
