/*
 * Walks the computer's land units toward enemy hexes and decides which of them must stay where
 * they are. A pass filters the unit list through is_movable, then traces and steps one unit at a
 * time until no further step pays, and tries the surround steps after the last unit has walked.
 * The hold rules are part of that filter, and some of them walk the unit themselves before
 * answering false, so asking them can change position and APs. When a trace outside an assault
 * finds no enemy, fallback walks to supply, through Africa or to the border take its place.
 */
#include "ai/ai_movement.h"

#include <vector>

#include "ai/ai_assault.h"
#include "ai/ai_bases.h"
#include "ai/ai_loops.h"
#include "ai/ai_measures.h"
#include "economy/politics.h"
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

// The range of the trace to an enemy hex outside the assaults.
constexpr int enemy_hex_range = 20;
// A unit with less supply walks back to a base when no enemy is near.
constexpr int low_supply = 4;
// The surround step needs this many APs.
constexpr int surround_aps = 3;
// The movement pass by type, in this order.
constexpr int type_order[] = {ARMY_GROUP, LIMITED_AG, ARMY, PARATROOP, AFV, CORPS, PLANE};

void log(const std::string& text) { ai_log.write(text); }

// A computer walk toward a hex, ignoring zones of control; true when the
// unit moved.
bool walk_toward(unit& u, hex_pos to) { return move_unit_or_overrun(to.x, to.y, u, true, true); }

// The unit's status is GONE while it lives; the status it had comes back on
// every way out.
class gone_for_a_moment {
public:
    // The old status is read in the initializer list, before the body overwrites it with GONE.
    explicit gone_for_a_moment(unit& u) : u_(u), status_(u.status()) { u_.set_status(GONE); }
    ~gone_for_a_moment() { u_.set_status(status_); }
    // A copy would write the status back a second time, at a moment of its own.
    gone_for_a_moment(const gone_for_a_moment&) = delete;
    gone_for_a_moment& operator=(const gone_for_a_moment&) = delete;

private:
    unit& u_;
    int status_;
};

// Germany's critical bases in enemy hands, counted without the message
// window's list of them.
bool germany_lost_a_critical_base() {
    for (const base& b : bases)
        if (b.is_critical() && hex_grid.owner(b.x(), b.y()) == GERMANY && base::is_captured(&b)) return true;
    return false;
}

// Army groups and armour stay free of the border while France or Spain
// fights for the Allies.
bool ai_ggr_holds_type(int type) {
    // An ARMY is held in any case, an AFV only while neither France nor Spain is ALLIED.
    if (type != ARMY_GROUP && type != AFV) return true;
    return nations.alliance(FRANCE) != ALLIED && nations.alliance(SPAIN) != ALLIED;
}

// --- the fallback targets when no enemy hex is in range -----------------------------

bool ai_move_to_supply_base(unit& u, int alliance) {
    // A unit with supply 3 looks for a base, one with 4 does not. True means that a base was found
    // and the walk tried, which keeps the caller from the other fallbacks even if the unit did not
    // get anywhere.
    if (u.supply() >= low_supply) return false;
    int x = u.x(), y = u.y();
    if (!supply_net.trace_to_nearest_base(x, y, alliance)) return false;
    log(gamefile::format("BASE:Moving %s toward %s. \n", u.name().c_str(), base_name_at_hex(x, y).c_str()));
    walk_toward(u, {x, y});
    return true;
}

bool ai_move_in_africa(unit& u) {
    if (!hex_grid.is_in_africa(u.x(), u.y())) return false;
    log(gamefile::format("AFRICA:Moving %s toward %s. \n", u.name().c_str(),
                         base_name_at_hex(places::alexandria.x, places::alexandria.y).c_str()));
    walk_toward(u, places::alexandria);
    return true;
}

bool ai_move_to_ggr(unit& u) {
    if (!u.is_on_side(AXIS) || !politics.border_strength_below_required()) return false;
    log(gamefile::format("GGR:Moving %s toward GGR hex %i/%i. \n", u.name().c_str(), places::ggr_target.x,
                         places::ggr_target.y));
    walk_toward(u, places::ggr_target);
    return true;
}

// The movability tests of the pass; the hold rules last, in their order,
// since asking them may move the unit.
bool is_movable(unit& u, int power, int alliance, int enemy, bool at_war, bool filter_type, int type,
                int axis_in_britain) {
    if (!nations.can_cooperate(power, u.nation())) return false;
    if (!u.can_act(alliance, at_war) || u.aps() <= 0) return false;
    if (filter_type && u.type() != type) return false;
    if (u.is_fortifying_engineer()) return false;
    // A unit in a fort stays as soon as one enemy unit stands there or can walk there; the call
    // asks for a number of units, not for strength. Engineers are exempt.
    if (hex_grid.has_fort(u.x(), u.y()) && u.type() != ENGINEER &&
        ai_strength_near_hex(u.x(), u.y(), enemy, false, false, false, false) >= 1)
        return false;
    // A rule that walks the unit answers false afterwards, so the chain stops and a unit gets at
    // most one forced walk here.
    if (!ai_unit_free_to_move(u) || !ai_free_from_ggr(u) || !ai_norway_prep_move(u) ||
        !ai_norway_evacuation_move(u) || !ai_finland_withdrawal_move(u) || !ai_finland_free(u) || !ai_rumania_free(u))
        return false;
    // With no Axis land unit in Britain the home garrison stays. The caller counts them before the
    // pass begins.
    if (u.is_on_british_home_hex() && axis_in_britain < 1) return false;
    return true;
}

// The trace-and-move steps of one unit; the number of moves it made.
int move_unit_to_enemy(unit& u, bool assault_only, int alliance) {
    int moves = 0;
    // No move costs -1, so the first step cannot be taken for a repeat of a 1 AP move.
    int last_move_cost = -1;
    for (int steps = 0;; ++steps) {
        if (steps == ai_pass_cap) {
            report_tripped_cap(gamefile::format("LOOP:Moves of %s stopped after %i traces.", u.name().c_str(), steps));
            break;
        }
        // Each trace starts where the unit stands now.
        int x = u.x(), y = u.y();
        // In an assault the range is the unit's own APs and steps cost their terrain, so the cost
        // can be compared with the APs below. Otherwise a step costs 1 and the range of 20 is a
        // distance in hexes.
        const int cost = assault_only ? ai_trace_to_enemy(x, y, u.aps(), alliance, true, u.id(), true, true)
                                      : ai_trace_to_enemy(x, y, enemy_hex_range, alliance, false, u.id(), false, false);
        if (!assault_only && cost <= 0) {
            // These walks are tried in this order and are not counted in the moves returned.
            if (!ai_move_to_supply_base(u, alliance) && !ai_move_in_africa(u)) ai_move_to_ggr(u);
            break;
        }
        // Besides a missing or unaffordable goal, this stops a unit that edges along: after a move
        // that spent 1 AP, a next goal at cost 1 ends the loop.
        if (cost <= 0 || (assault_only && u.aps() < cost) || (x == u.x() && y == u.y()) ||
            (last_move_cost == 1 && cost == 1))
            break;
        const int aps_before = u.aps();
        if (!move_unit_or_overrun(x, y, u, true, false)) break;
        log(gamefile::format("Moving %s to %i/%i.\n", u.name().c_str(), x, y));
        ++moves;
        // What the walk really spent, which may differ from the cost of the trace.
        last_move_cost = aps_before - u.aps();
    }
    return moves;
}

}  // namespace

// --- the hold rules ------------------------------------------------------------------

bool ai_free_from_ggr(unit& u) {
    if (!hex_grid.is_in_ggr_area(u.x(), u.y()) || !ai_ggr_holds_type(u.type())) return true;
    if (!politic_state::can_enter_war(RUSSIA) || germany_lost_a_critical_base()) return true;
    // While the border is already short, no held type may leave it. Otherwise the unit is taken
    // out for a moment and the sum asked again: with 20 required and 22 there, a unit of 3 is held
    // and a unit of 2 may go.
    if (politics.border_strength_below_required()) return false;
    bool short_without_it = false;
    {
        gone_for_a_moment gone(u);
        short_without_it = politics.border_strength_below_required();
    }
    return !short_without_it;
}

// True means the rule does not concern the unit; false means it is held, whether or not it walked.
bool ai_norway_prep_move(unit& u) {
    if (u.type() == AFV) return true;
    // The pull to the invasion port is Germany's: only units of its side
    // walk there.
    if (!u.is_on_side(AXIS) || !is_computer_nation(GERMANY) || !politics.can_invade_norway(GERMANY)) return true;
    int count = 0;
    const base* b = computer_bases.source_base(GERMANY, count, false, false);
    if (!b) return false;
    // This test must come before the walk cost, which is 0 both for a unit on the base and for one
    // that cannot get there.
    if (u.x() == b->x() && u.y() == b->y()) return false;
    const int cost = ai_walk_cost(b->x(), b->y(), u, false, false, true, false);
    // The base is out of reach with APs left over, so the unit is free for other orders. At cost 1
    // it is close enough and waits; from cost 2 on it walks.
    if (cost == 0) return true;
    if (cost == 1) return false;
    if (walk_toward(u, {b->x(), b->y()}))
        log(gamefile::format("NOR_PREP:Moving %s towards: %s.\n", u.name().c_str(), b->name().c_str()));
    return false;
}

// A unit in Norway is held once the evacuation is due, even when its walk fails.
bool ai_norway_evacuation_move(unit& u) {
    if (hex_grid.owner(u.x(), u.y()) != NORWAY || !computer_assault.norway_evacuation_due(GERMANY)) return true;
    walk_toward(u, places::norway);
    return false;
}

bool ai_finland_withdrawal_move(unit& u) {
    if (u.is_on_side(AXIS)) return true;
    if (hex_grid.owner(u.x(), u.y()) != FINLAND || nations.alliance(FINLAND) != CONQUERED) return true;
    walk_toward(u, places::helsinki);
    return false;
}

// This rule and the next ask whether Russia is at war, not the unit's own nation.
bool ai_finland_free(const unit& u) { return u.nation() != FINLAND || nations.is_at_war(RUSSIA); }
bool ai_rumania_free(const unit& u) { return u.nation() != RUMANIA || nations.is_at_war(RUSSIA); }

// --- Konigsberg --------------------------------------------------------------------------

bool ai_army_group_covers_konigsberg(const unit& u) {
    if (!u.can_act(AXIS, true) || !u.is_army_group()) return false;
    // The walk cost is 0 on the hex itself, so standing there has to be tested apart.
    if (u.x() == places::konigsberg.x && u.y() == places::konigsberg.y) return true;
    // The AP maximum is used, so an army group that has spent its APs this turn still counts.
    return ai_walk_cost(places::konigsberg.x, places::konigsberg.y, u, false, false, false, true) > 0;
}

int ai_count_konigsberg_army_groups() {
    int n = 0;
    for (const unit& u : units)
        if (ai_army_group_covers_konigsberg(u)) ++n;
    return n;
}

bool ai_needs_konigsberg_army_group() {
    return is_computer_nation(GERMANY) && game_data.year() <= 1 && politics.can_invade_norway(GERMANY) &&
           ai_count_konigsberg_army_groups() == 0 && units.count_land_type_in_nation(NORWAY, AXIS, ARMY_GROUP) == 0;
}

// --- the movement pass ---------------------------------------------------------------------

int ai_move_nation_units(int power, bool assault_only, bool filter_type, int type) {
    const int alliance = nations.alliance(power);
    const int enemy = enemy_side(alliance);
    const bool at_war = nations.is_at_war(power);
    const int axis_in_britain = units.count_land_units_in_britain(AXIS);
    int moves = 0;
    // The surround loop uses these pointers after all walks, so the unit list must not move its
    // elements during the pass.
    std::vector<unit*> movable;
    for (unit& u : units) {
        if (!is_movable(u, power, alliance, enemy, at_war, filter_type, type, axis_in_britain)) continue;
        movable.push_back(&u);
        moves += move_unit_to_enemy(u, assault_only, alliance);
    }
    for (unit* u : movable) ai_attempt_surround(*u, alliance);
    return moves;
}

int ai_move_units_by_type(int power, bool assault_only, bool by_type) {
    if (!is_computer_nation(power)) return 0;
    if (!by_type) return ai_move_nation_units(power, assault_only, false, NOUNIT);
    log("Moving units by type.\n");
    int moves = 0;
    // Each type finishes its walks and surround steps before the next begins. A type missing from
    // the order, such as ENGINEER, is not moved by this loop.
    for (int type : type_order) moves += ai_move_nation_units(power, assault_only, true, type);
    return moves;
}

void ai_attempt_surround(unit& u, int alliance) {
    if (!nations.is_at_war(u.nation()) || u.aps() < surround_aps || !u.is_on_map()) return;
    if (hex_grid.zoc_state(u.x(), u.y(), alliance) == 2) return;
    for (int d = 0; d < 6; ++d) {
        const hex_pos n = hex_grid.neighbour(d, u.x(), u.y());
        if (!hex_grid.is_on_map(n.x, n.y) || hex_grid.is_sea(n.x, n.y)) continue;
        if (!nations.is_at_war(hex_grid.controller(n.x, n.y)) || hex_grid.zoc_state(n.x, n.y, alliance) == 2) continue;
        if (units.has_unit_at(n.x, n.y)) continue;
        const int cost = hex_grid.move_cost(u.x(), u.y(), n.x, n.y, alliance);
        // One AP must be left after the step: with 3 APs a cost of 2 is accepted and a cost of 3
        // is not.
        if (cost > u.aps() - 1) continue;
        log(gamefile::format("Attempt Surround with %s.\n", u.name().c_str()));
        log(gamefile::format("Moving %s to %i %i.\n", u.name().c_str(), n.x, n.y));
        u.add_ap(-cost);
        move_unit_to_hex(u, n.x, n.y);
        sleep_ms(options.comp_move_delay());
        return;
    }
}
