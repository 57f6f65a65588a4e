/*
 * Puts new and reserve units on the map during the first two impulses of a turn. Unit classes are
 * handled one after another, each going to threatened ports, the Norway and border needs and the
 * threatened bases; what is left goes to the front and then to the capitals. The type being placed
 * is shared state in computer_player, read by the picks, so it must be set before any placing
 * function runs. Base priorities are shared as well: placing a unit lowers them, marks lower them
 * further so that the next pick finds another base, and restoring them between steps undoes both.
 */
#include "ai/ai_placement.h"
#include "ai/ai_reserves.h"

#include <algorithm>
#include <functional>

#include "ai/ai_air.h"
#include "ai/ai_bases.h"
#include "ai/ai_loops.h"
#include "ai/ai_movement.h"
#include "ai/ai_player.h"
#include "economy/politics.h"
#include "model/bases.h"
#include "model/game_options.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/places.h"
#include "model/platform.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "warfare/movement.h"
#include "warfare/naval_moves.h"
#include "warfare/unit_insert_list.h"

namespace {

// The eight placement classes: CORPS first and again last, for the corps
// the other types left.
constexpr int placement_classes = 8;
// A base at priority 0 would have to receive 99 points of strength before this target is met, so
// front placement goes on while there are units and hexes.
constexpr int front_target = -99;
// Fills the limit argument of picks by type and of planes, which do not use it.
constexpr int type_pick_limit = 99;
constexpr int enough_norway_units = 4;

void log(const std::string& text) { ai_log.write(text); }
const char* name_of(const base& b) { return b.name().c_str(); }
std::string placing_type_name() { return unit_type_name(computer_player.placing_type()); }
int controller(int x, int y) { return hex_grid.controller(x, y); }
bool has_new_or_reserve(int alliance) {
    return units.count_side_status(alliance, NEW) + units.count_side_status(alliance, IN_RESERVE) > 0;
}
bool insertable(int alliance, int partition, int status) {
    return units.has_insertable_unit(alliance, partition, 0, status);
}

// Up to n units of the nation's alliance that `qualifies` step off to a
// neighbour two or more hexes from the nearest friendly base.
void make_room(int nation, int n, const char* line, const std::function<bool(const unit&)>& qualifies) {
    const int alliance = nations.alliance(nation);
    int moved = 0;
    for (unit& u : units) {
        if (moved >= n) return;
        if (!u.can_act(alliance, true) || u.alliance() != alliance || !qualifies(u)) continue;
        int x = u.x(), y = u.y();
        // The call replaces x and y by the hex to go to. A unit with no such neighbour stays and
        // does not count toward n.
        if (!hex_grid.find_adjacent_hex_off_base(x, y, alliance)) continue;
        move_unit_toward(x, y, u, true);
        // The text passed in must hold exactly one %s, for the unit's name.
        log(gamefile::format(line, u.name().c_str()));
        ++moved;
    }
}

// The first neighbour of the hex holding a base the alliance controls.
const base* adjacent_friendly_base(int x, int y, int alliance, bool occupied) {
    // Neighbours are tried in direction order and the first that fits wins. With `occupied` an
    // empty base is passed over.
    for (int d = 0; d < 6; ++d) {
        const hex_pos p = hex_grid.neighbour(d, x, y);
        const base* b = bases.find_at_hex(p.x, p.y);
        if (!b || nations.alliance(controller(p.x, p.y)) != alliance) continue;
        if (occupied && !units.has_unit_at(p.x, p.y)) continue;
        return b;
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// The chain.

void ai_player::place_new_units() {
    if (game_data.impulse() > 2) return;
    const int side = game_data.side();
    log(gamefile::format("Placing new/reserve %s units.\n", general_data::alliance_name(side, true).c_str()));
    for (int c = 0; c < placement_classes; ++c) {
        // The steps below take the type from here rather than as an argument.
        set_placing_type(ai_buy_choice_type(c));
        if (units.count_side_new_reserve_type(side, placing_type()) < 1)
            log(gamefile::format("No %s units available for the %s.\n", placing_type_name().c_str(),
                                 general_data::alliance_name(side).c_str()));
        else
            place_type_for_side(side);
    }
    // The front and capital steps are not bound to a type, so the last class must not linger.
    set_placing_type(NOUNIT);
    log("FRONT:Setting base enemy unit counts.\n");
    // The front pick goes by these counts, so they are set before it and after the type placements
    // have changed the map.
    computer_bases.set_enemy_counts(side);
    if (units.count_side_new_reserve_land(side) < 1) {
        log(gamefile::format("No %s units left to place at front.\n", general_data::alliance_name(side).c_str()));
    } else {
        log(gamefile::format("Placing %s units at front.\n", general_data::alliance_name(side).c_str()));
        place_side_at_front(side);
    }
    // Runs even when no land unit is left, since planes may still be waiting.
    place_side_at_capitals(side);
    log("Exiting Place Computer Units.\n");
}

void place_type_for_side(int side) {
    log(gamefile::format("Placing %s units\n", placing_type_name().c_str()));
    for (int power = 0; power < general_data::powers; ++power) {
        if (!ai_player::nation_is_ai(power, side)) continue;
        if (units.count_power_new_reserve_type(power, computer_player.placing_type()) < 1) {
            log(gamefile::format("No %s units available for %s.\n", placing_type_name().c_str(),
                                 nations.name(power).c_str()));
            continue;
        }
        // The ports come first and leave marks on the bases they served. Restoring the priorities
        // right after lets the later steps see those bases with their threat again. The marks of
        // the Norway and border steps, in contrast, stay in force for the threatened bases, until
        // the second restore clears everything for the next power.
        place_port_units(power);
        computer_bases.restore_priorities();
        prepare_norway();
        reinforce_ggr();
        place_at_threatened_bases(power);
        computer_bases.restore_priorities();
    }
}

// ---------------------------------------------------------------------------
// The building blocks.

unit* pick_unit_to_place(bool plane, int partition, bool strength_pick, int limit, int nation) {
    log(gamefile::format("Insert: Finding %s units.\n", nations.name(nation).c_str()));
    // A human player places these units himself, so the caller gets null just as if there were
    // none.
    if (!is_computer_nation(nation)) {
        log(gamefile::format("Insert: %s is human controlled Exiting.\n", nations.name(nation).c_str()));
        return nullptr;
    }
    insert_request request;
    request.list_mode = NEW;
    request.partition = partition;
    request.side = nations.alliance(nation);
    request.computer_only = true;
    request.air_allowed = plane;
    request.nation = nation;
    unit_insert_list list;
    list.setup(request);
    const int type = computer_player.placing_type();
    // A plane pick goes before `strength_pick`, and the limit matters to the strength pick alone.
    if (plane) {
        list.pick_last_plane();
    } else if (strength_pick) {
        log(gamefile::format("Insert:Find *strength* match units. Str:%i\n", limit));
        list.pick_by_strength_for_power(true, limit, nation);
        // Any computer-played nation's unit of the side may follow: the pick
        // leaves out only units of human-played nations.
        if (!list.chosen_unit()) list.pick_by_strength(true, limit);
    } else {
        log(gamefile::format("Insert:Find *type* match units. Type:%s\n", placing_type_name().c_str()));
        // The power's own units come first; if it has none of the type, another nation's unit of
        // the side is taken.
        list.pick_by_type_for_power(type, nation);
        if (!list.chosen_unit()) list.pick_by_type(type);
    }
    unit* chosen = list.chosen_unit();
    if (chosen) log(gamefile::format("Insert:%s unit found.\n", chosen->name().c_str()));
    return chosen;
}

void lower_base_priority(base& b, int value, const unit& u) {
    const int old = b.priority();
    // The value is added as it stands, so callers pass a negative number to lower the priority.
    base::add_priority(&b, value);
    log(gamefile::format("updating %s with val %i(%s)\n", name_of(b), value, u.name().c_str()));
    log(gamefile::format("old pri:%i  pri now:%i\n", old, b.priority()));
}

// True means that the need is still open because the units ran out or there is no base at the hex.
// False means that nothing more should be sent: the need is met or the hexes are full. The caller
// goes on to the reserve units only after true.
bool ai_player::place_around_base(int partition, int x, int y, int alliance, int target_priority, bool strength_pick,
                                  int limit, bool ggr_rule) {
    base* b = bases.find_at_hex(x, y);
    if (!b) return true;
    // Whoever controls the base hex decides whose units are picked, not the power that asked for
    // the placement.
    const int nation = controller(x, y);
    log(gamefile::format("PLACE2:Placing units around %s.\n", name_of(*b)));
    bool not_met = true;
    bool first = true;
    // Every round places a unit or ends the loop.
    repeat_while_progress("PLACE2", ai_pass_cap, [&] {
        unit* u = pick_unit_to_place(false, partition, strength_pick, limit, nation);
        if (!u) {
            log(gamefile::format("PLACE2:No %s units for %s.\n", placing_type_name().c_str(), name_of(*b)));
            not_met = true;
            return false;
        }
        // Rounded to the nearest whole number: a strength of 2.5 counts as 3 and takes a base from
        // priority 6 to 3.
        const int value = int(u->strength() + 0.5);
        if (first)
            log(gamefile::format("PLACE2:Placing units around %s. Target Pri is:%i\n", name_of(*b), target_priority));
        first = false;
        // The search starts at the base hex and changes hx and hy to the free hex it finds, so x
        // and y stay the base for the next round.
        int hx = x, hy = y;
        if (!computer_bases.free_hex_at(hx, hy, alliance)) {
            log(gamefile::format("PLACE2:No more valid hexes around %s.\n", name_of(*b)));
            // The need may still be open, but with no hex left another round with reserve units
            // would be pointless.
            not_met = false;
            return false;
        }
        ai_place_unit(hx, hy, *u, 0);
        lower_base_priority(*b, -value, *u);
        // With this rule the strength on the whole border decides when to stop, and
        // `target_priority` is not looked at. Without it, a base at priority 7 with target 0 takes
        // a 4 (leaving 3) and then a 3 (leaving 0), and is done.
        if (ggr_rule) {
            log(gamefile::format("PLACE2:GGR Req:%i Val:%i. \n",
                                 politics.russia_prep_required_strength(game_data.year()),
                                 units.axis_strength_on_border()));
            if (!politics.border_strength_below_required()) {
                not_met = false;
                return false;
            }
        } else if (b->priority() <= target_priority) {
            log(gamefile::format("PLACE2:%s priority req. met.\n", name_of(*b)));
            not_met = false;
            return false;
        }
        return true;
    });
    return not_met;
}

// The result says that no reserve unit could be inserted when last asked, which the front
// placement takes as a sign to stop. It is false when the need was met, and also when there is no
// base or it is not on the side.
bool place_on_base(int x, int y, int alliance, int target_priority, bool with_planes, bool ggr_rule, bool no_guard) {
    base* b = bases.find_at_hex(x, y);
    if (!b || !nations.is_on_side(controller(x, y), alliance)) return false;
    log(gamefile::format("COM:Common place on base for %s.\n", name_of(*b)));
    const int partition = b->partition();
    bool not_met = true, no_new = false, no_reserve = false;
    if (insertable(alliance, partition, NEW))
        not_met = computer_player.place_around_base(partition, x, y, alliance, target_priority, false, type_pick_limit,
                                                    ggr_rule);
    else
        no_new = true;
    // Another round with the reserve units only while the last one placed a
    // unit: the reserve unit found may be of another type than the pick's.
    repeat_while_progress("COM", ai_pass_cap, [&] {
        if (!not_met) return false;
        // Asked again in each round, so this can also end the loop after earlier rounds have used
        // up the reserves.
        if (!insertable(alliance, partition, IN_RESERVE)) {
            no_reserve = true;
            return false;
        }
        not_met = computer_player.place_around_base(partition, x, y, alliance, target_priority, false, type_pick_limit,
                                                    ggr_rule);
        return true;
    });
    if (no_new && no_reserve)
        log(gamefile::format("COM:No valid units for:%s.  Partition:%i.\n", name_of(*b), partition));
    else if (not_met)
        log(gamefile::format("COM:%s unit req NOT met.  Partition:%i.\n", name_of(*b), partition));
    // Planes come after the land units and do not depend on whether the need was met.
    if (with_planes) {
        if (insertable(alliance, partition, NEW)) place_air_units(partition, x, y, alliance, no_guard);
        if (insertable(alliance, partition, IN_RESERVE)) place_air_units(partition, x, y, alliance, no_guard);
    }
    // The mark is set even if nothing was placed. The loop over threatened bases relies on it to
    // reach the next base instead of picking this one again.
    computer_bases.lower_priority(*b, ai_bases::placement_mark);
    return no_reserve;
}

void place_air_units(int partition, int x, int y, int alliance, bool no_guard) {
    const base* b = bases.find_at_hex(x, y);
    if (!b) return;
    log(gamefile::format("AIR:Placing Air units around %s.\n", name_of(*b)));
    repeat_while_progress("AIR", ai_pass_cap, [&] {
        unit* plane = pick_unit_to_place(true, partition, false, type_pick_limit, controller(x, y));
        // Ends with the first plane that finds no hex, as the next would look around the same
        // base. The `no_guard` flag is handed on as the wish for contact with the enemy.
        if (!plane || !place_air_unit(*plane, x, y, alliance, no_guard)) return false;
        log(gamefile::format("Placed %s *AIR* near %s -%s.\n", plane->name().c_str(), name_of(*b),
                             nations.name(plane->nation()).c_str()));
        const int nation = plane->nation();
        // The same flag, when off, marks planes of these three nations as used once they are
        // placed.
        if (!no_guard && (nation == GERMANY || nation == BRITAIN || nation == USA)) {
            plane->set_used(true);
            log(gamefile::format("Placed %s on Guard Duty near %s.\n", plane->name().c_str(), name_of(*b)));
        }
        return true;
    });
}

bool place_air_unit(unit& plane, int x, int y, int alliance, bool prefer_contact) {
    // The base hex itself must pass this test before a hex for the plane is looked for.
    if (!units.is_free_friendly_hex(x, y, alliance, false)) return false;
    int hx = x, hy = y;
    if (!ai_find_air_hex(hx, hy, alliance, prefer_contact)) return false;
    ai_place_unit(hx, hy, plane, 0);
    return true;
}

// ---------------------------------------------------------------------------
// PORT: threatened empty ports get one unit each.

void place_port_units(int power) {
    const int alliance = nations.alliance(power);
    log(gamefile::format("Placing %s port units\n", general_data::alliance_name(alliance, true).c_str()));
    // Each round marks its port, so the pick moves on to the next one, and
    // the rounds end once every threatened port is marked below 0, with the
    // round that finds none.
    repeat_capped("PORT", std::max(ai_pass_cap, computer_bases.threatened_port_picks(alliance) + 1), [&] {
        base* b = computer_bases.threatened_port_base(alliance);
        if (!b) return false;
        const int partition = b->partition();
        // New units are tried first. If one has taken the port, the reserve call ends at the
        // occupied hex without placing another.
        if (insertable(alliance, partition, NEW)) place_at_port(partition, b->x(), b->y(), alliance);
        if (insertable(alliance, partition, IN_RESERVE)) place_at_port(partition, b->x(), b->y(), alliance);
        computer_bases.lower_priority(*b, ai_bases::placement_mark);
        // Stops early once the whole alliance has nothing left to place, not just this power.
        return has_new_or_reserve(alliance);
    });
}

void place_at_port(int partition, int x, int y, int alliance) {
    base* b = bases.find_at_hex(x, y);
    if (!b) return;
    (void)alliance;
    log(gamefile::format("PORT:Placing units around port %s.\n", name_of(*b)));
    const int priority = b->priority();
    if (priority == AI_NO_THREAT) {
        log(gamefile::format("PORT:%s has not threat. Exiting.\n", name_of(*b)));
        return;
    }
    const int nation = controller(x, y);
    // A unit on the port hex ends the rule: at most one unit is placed.
    repeat_capped("PORT:place", ai_pass_cap, [&] {
        // First a pick by strength with the port's priority as its limit, then one by the type
        // being placed. The second ignores the limit.
        unit* u = pick_unit_to_place(false, partition, true, priority, nation);
        if (!u) u = pick_unit_to_place(false, partition, false, priority, nation);
        if (!u || units.has_unit_at(x, y)) return false;
        // The port's need is reduced by combat value, whereas place_around_base reckons with
        // strength.
        const int value = int(u->combat_value() + 0.5);
        ai_place_unit(x, y, *u, 0);
        lower_base_priority(*b, -value, *u);
        return b->priority() > 0;
    });
}

// ---------------------------------------------------------------------------
// NOR: Germany gathers units for the Norway invasion.

void prepare_norway() {
    // The caller runs this for each computer power of the side, so the test is on the side to move
    // and on Germany's invasion window rather than on the power.
    if (game_data.side() != general_data::axis_side || !politics.can_invade_norway(GERMANY)) return;
    if (ai_needs_konigsberg_army_group()) insert_norway_army_group();
    int count = 0;
    base* b = computer_bases.source_base(GERMANY, count, false, false);
    if (!b) return;
    // The base search also fills in the number of units already gathered; with 4 or more nothing
    // is added.
    if (count >= enough_norway_units) {
        log(gamefile::format("NOR:Enough units (%i) around %s.\n", count, name_of(*b)));
        return;
    }
    log(gamefile::format("NOR:Invasion prep. Placing units on: %s.\n", name_of(*b)));
    // The border rule is switched on, so the target of 0 has no effect: placing stops when the
    // border strength suffices or when units or hexes run out.
    place_on_base(b->x(), b->y(), AXIS, 0, false, true, true);
}

// The first German new or reserve army group goes on or next to Konigsberg.
void insert_norway_army_group() {
    // The two escapes are the UTF-8 bytes of the umlaut. The letter after them is no hex digit,
    // which is what ends the second escape.
    log("NOR:AG unit needed for K\xC3\xB6nigsberg.\n");
    // The type being placed plays no part here: an army group may go in while another class has
    // its turn.
    for (unit& u : units) {
        if (u.nation() != GERMANY || !u.is_new_or_reserve() || (u.type() != ARMY_GROUP && u.type() != LIMITED_AG))
            continue;
        // Set anew for each unit, because the search for a free hex may change them.
        int x = places::konigsberg.x, y = places::konigsberg.y;
        if (!computer_bases.free_hex_at(x, y, AXIS)) continue;
        ai_place_unit(x, y, u, 0);
        log(gamefile::format("NOR:Inserted %s AG on/near K\xC3\xB6nigsberg.\n", u.name().c_str()));
        return;
    }
}

// ---------------------------------------------------------------------------
// GGR: Germany's strength on the Russian border.

void reinforce_ggr() {
    // The border matters as long as Russia is friendly to the Allies without having joined them,
    // and it is built up just when it falls short.
    if (game_data.side() != general_data::axis_side || !politics.border_strength_below_required() ||
        !is_computer_nation(GERMANY) || nations.alliance(RUSSIA) != ALLIED_FRIENDLY)
        return;
    log("Placing units for GGR.");
    place_ggr_units();
    // Another round only while the last one placed a German unit: a GGR base
    // may be missing, or the units left lie elsewhere or are planes.
    int left = units.count_power_new_reserve(GERMANY);
    repeat_capped("GGR", ai_pass_cap, [&] {
        if (left < 1 || !politics.border_strength_below_required()) return false;
        // Units beside the base are moved off first, at most as many as wait to be placed, since a
        // full ring of hexes would stop the placement.
        make_room_for_ggr(GERMANY, left);
        place_ggr_units();
        const int now = units.count_power_new_reserve(GERMANY);
        // Progress is read from the number of German units still waiting. If it did not fall, the
        // same round would fail again, so the loop ends.
        const bool placed = now < left;
        left = now;
        return placed;
    });
}

void place_ggr_units() {
    base* b = computer_bases.ggr_base();
    if (!b) return;
    log(gamefile::format("Placing units for GGR. Base: %s.\n", name_of(*b)));
    place_on_base(b->x(), b->y(), AXIS, 0, false, true, true);
}

void make_room_for_ggr(int nation, int n) {
    log(gamefile::format("Making room for %s GGR units.\n", nations.name(nation).c_str()));
    // Candidates are units of any nation in the alliance that stand in the border area next to a
    // friendly base with a unit on it.
    make_room(nation, n, "Moving %s away from GGR base.\n", [](const unit& u) {
        return hex_grid.is_in_ggr_area(u.x(), u.y()) && adjacent_friendly_base(u.x(), u.y(), u.alliance(), true);
    });
}

// ---------------------------------------------------------------------------
// PLACE: the most threatened bases.

void place_at_threatened_bases(int power) {
    const int alliance = nations.alliance(power);
    const int type = computer_player.placing_type();
    log(gamefile::format("PLACE:Placing %s %s units\n", nations.adjective(power).c_str(), placing_type_name().c_str()));
    // Each round marks its base, so the rounds end once every threat is
    // marked, with the round that finds none; the cap only stops a loop that
    // would go on past that.
    repeat_capped("PLACE", std::max(ai_pass_cap, computer_bases.threatened_picks(power) + 1), [&] {
        base* b = computer_bases.most_threatened_base(power);
        if (!b) {
            log(gamefile::format("PLACE:No (more) %s threatened bases.\n", nations.name(power).c_str()));
            return false;
        }
        log(gamefile::format("PLACE:Most threatened %s base is:%s.  Pri:%i Part:%i.\n", nations.name(power).c_str(),
                             name_of(*b), b->priority(), b->partition()));
        place_on_base(b->x(), b->y(), alliance, 0, false, false, true);
        // The power's own units of the type are what keeps the loop going; waiting units of its
        // allies do not.
        if (units.count_power_new_reserve_type(power, type) < 1) {
            log(gamefile::format("PLACE:No new/reserve %s units left for %s.\n", placing_type_name().c_str(),
                                 nations.name(power).c_str()));
            return false;
        }
        return true;
    });
}

// ---------------------------------------------------------------------------
// FRONT: the bases with most enemy units near, any type.

void place_side_at_front(int side) {
    log("FRONT:Placing units at front (any type).\n");
    for (int power = 0; power < general_data::powers; ++power) {
        if (!ai_player::nation_is_ai(power, side) || units.count_power_new_reserve(power) < 1) continue;
        place_at_front(power);
        // Placements for one power have lowered priorities, which must not affect the next power's
        // choice.
        computer_bases.restore_priorities();
    }
}

void place_at_front(int power) {
    const int alliance = nations.alliance(power);
    log(gamefile::format("FRONT:Placing %s units at front (any type).\n", nations.adjective(power).c_str()));
    // The pick is by enemy count, so the mark does not move it on: a pass
    // that placed nothing ends the power's front placement.
    repeat_while_progress("FRONT", ai_pass_cap, [&] {
        base* b = computer_bases.front_base(power);
        // The pick goes by enemy count, so a best base with no enemy near means that there is no
        // front left.
        if (!b || b->enemy_count() == 0) return false;
        log(gamefile::format("FRONT:Most enemy units(%i) near %s. Part:%i.\n", b->enemy_count(), name_of(*b),
                             b->partition()));
        // True means that the reserves for this base have run out, and the same base would be
        // picked again.
        if (place_on_base(b->x(), b->y(), alliance, front_target, true, false, false)) return false;
        if (units.count_power_new_reserve(power) < 1) {
            log(gamefile::format("FRONT:No new/reserve units left for %s.\n", nations.name(power).c_str()));
            return false;
        }
        return true;
    });
    // Planes that found no place at the front go to the capital, with the land units that can
    // still be inserted there.
    if (units.count_power_new_reserve_type(power, PLANE) > 0) {
        const hex_pos capital = capital_hex(power);
        place_on_base(capital.x, capital.y, alliance, front_target, true, false, false);
    }
}

// ---------------------------------------------------------------------------
// CAP: the capitals and critical bases.

void place_side_at_capitals(int side) {
    // Runs over nation numbers up to VICHY, not just over the powers as the earlier steps do.
    for (int nation = 0; nation <= VICHY; ++nation) {
        if (!ai_player::nation_is_ai(nation, side)) continue;
        place_at_capital(nation);
        if ((nation == BRITAIN || nation == USA) && units.count_nation_new_reserve(nation) > 0) {
            log(gamefile::format("Still have %s units to place.\n", nations.name(nation).c_str()));
            place_at_capital(nation);
        }
    }
}

void place_at_capital(int nation) {
    const std::string adjective = nations.adjective(nation);
    log(gamefile::format("CAP:Placing %s units around capital.\n", adjective.c_str()));
    // Counted once, so room is made for this number at each base, even when the first has already
    // taken some of the units.
    const int n = units.count_nation_new_reserve(nation);
    if (n < 1) return;
    const int alliance = nations.alliance(nation);
    for (int k = 1; k <= 3; ++k) {
        // Up to three critical bases are served in order. For Russia another base may be put in
        // place of the listed one, so the null test has to come after that.
        base* b = bases.nth_critical_base(nation, k);
        if (nation == RUSSIA) b = computer_bases.russian_base_override(b, RUSSIA, k);
        if (!b) {
            log(gamefile::format("CAP:No capital found for %s.\n", adjective.c_str()));
            continue;
        }
        // Room has to be made before placing, or units standing around the base would leave no
        // free hex.
        ai_make_room_on_base(nation, n, b->x(), b->y());
        log(gamefile::format("CAP:Placing %s units on %s capital.\n", adjective.c_str(), name_of(*b)));
        place_on_base(b->x(), b->y(), alliance, front_target, true, false, false);
    }
}

// ---------------------------------------------------------------------------
// New ships.

void ai_player::place_nation_ships(int nation) {
    log(gamefile::format("Placing %s naval units.\n", nations.adjective(nation).c_str()));
    // Without a home port the ships are not placed in this call.
    const base* b = computer_bases.home_port_base(nation);
    if (!b) return;
    place_ships_in_port(hex_grid.port_at_hex(b->x(), b->y()));
}

void place_ships_in_port(int port) {
    {
        // The list is there to mark the ships for this port. The inner block closes it before the
        // marked ships are placed.
        ship_insert_list list;
        list.setup(port, true);
        list.mark_all();
    }
    const int placed = place_marked_ships(port, true);
    // With no ship placed, neither the log nor the message window gets a line.
    if (placed < 1) return;
    const std::string line = gamefile::format("Placed %i ships in %s.", placed, sea_zone_name(port).c_str());
    log(line + "\n");
    messages().add_line(line);
}
