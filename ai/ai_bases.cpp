/*
 * Measures how threatened each base of a side is and uses that figure to choose where units are
 * placed, moved or swapped. Priorities and enemy counts are written into the bases themselves, and
 * the later picks and swaps read them back, so `set_base_priorities` must run before the priority
 * picks and `set_enemy_counts` before `front_base`. A caller that places units picks a base,
 * lowers its priority by the mark and picks again, which moves the choice on to the next base. The
 * amphibious part derives a power's source hex from the political situation, and the same hex
 * feeds back into the priorities as a bump.
 */
#include "ai/ai_bases.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>

#include "ai/ai_measures.h"
#include "ai/ai_naval.h"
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
#include "model/supply.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "warfare/movement.h"

ai_bases computer_bases;

namespace {

constexpr hex_pos middle_east_hexes[] = {places::baku, places::tiflis, places::grozny};
constexpr hex_pos british_hexes[] = {places::london, places::liverpool, places::scapa_flow};
constexpr hex_pos no_hex{-1, -1};
// The order matters: `russian_base_override` indexes this list by its number, and the last entry
// also serves every number outside the list.
constexpr hex_pos russian_override_hexes[] = {places::riga,   places::minsk,    places::kiev,
                                              places::odessa, places::smolensk, places::moscow};
constexpr int enemy_count_distance = 10;
// A swap is made only at bases at most this threatened.
constexpr int swap_priority_limit = 2;
// Counted in hexes, because the swap's trace runs without terrain costs and each step costs 1.
constexpr int swap_trace_range = 20;
// Replaces the whole bump instead of being added to it, and can so pull a measured threat down to
// 0 or below.
constexpr int helsinki_bump = -10;
// The Mediterranean theatre of the transport count.
constexpr int mediterranean_theatre = 0;

bool at(int x, int y, hex_pos p) { return x == p.x && y == p.y; }
// The landing-only marker is compared as an ordinary priority of 2, so such a base ranks above a 1
// and below a 3. Tests against AI_NO_THREAT elsewhere use the stored value or this one alike, as
// only the landing marker is translated.
int read_priority(int priority) { return priority == AI_AMPHIB_THREAT ? 2 : priority; }
// Goes by who controls the hex now, not by its owner; the two differ once a base has changed
// hands.
int controller_code(int x, int y) { return nations.alliance(hex_grid.controller(x, y)); }
bool is_computer_controlled(const base& b) { return is_computer_nation(hex_grid.controller(b.x(), b.y())); }
bool is_on_side(const base& b, int side) { return same_side(controller_code(b.x(), b.y()), side); }

// The lines on base threats go to the computer-opponent log only while the
// "AI Base Threat" debug setting is on, and are made only then.
template <typename... Values>
void debug(const char* line_format, Values... values) {
    if (!options.debug_base_threat()) return;
    // A line without values is written as it stands and never passes through the formatter.
    if constexpr (sizeof...(Values) == 0)
        ai_log.write(line_format);
    else
        ai_log.write(gamefile::format(line_format, values...));
}
const char* name_of(const base& b) { return b.name().c_str(); }

}  // namespace

// ---------------------------------------------------------------------------
// Priorities.

void ai_bases::set_base_priorities(int side) {
    debug("Setting base priority for %s bases.\n", general_data::alliance_name(side, true).c_str());
    // No unit moves while the priorities are measured.
    const supply_pass picture;
    // Each priority is worked out anew and overwrites the old one, so marks left by an earlier
    // placement are lost here.
    for (base& b : bases)
        if (base::is_controlled_by_side(&b, side)) set_base_priority(b, side);
}

// Enemy units are measured with their full APs, the defenders with the APs they have left. For
// example, two enemies of strength 4 give 0.5 + 4.5 + 4.5, cut to 9, and one defender of strength
// 3 gives 4. With a bump of 2 the threat is 11; on a critical base whose owner is at war it
// doubles to 22, and the priority is 22 - 4 = 18.
void ai_bases::set_base_priority(base& b, int side) {
    const int enemy = enemy_side(side);
    const int x = b.x(), y = b.y();
    debug("\nStarting %s base priority.\n", name_of(b));
    int threat = ai_strength_near_hex(x, y, enemy, true, false, false, true);
    debug("%s enemy threat val: %i\n", name_of(b), threat);
    const int defence = ai_strength_near_hex(x, y, side, true, false, false, false);
    bool amphib = false;
    threat += priority_bump(x, y, side, amphib);
    // The doubling comes after the bump, so the fixed additions count twice as well.
    if (b.is_critical() && nations.is_at_war(hex_grid.owner(x, y))) {
        threat *= 2;
        debug("%s is critical!!! threat doubled to: %i\n", name_of(b), threat);
    }
    int priority = threat - defence;
    debug("%s defense str val: (-)%i\n", name_of(b), defence);
    debug(priority >= 1 ? "*** %s priority is: %i***\n" : "%s priority is: %i\n", name_of(b), priority);
    // The test is on the threat after bump and doubling, so a measured 10 with the Helsinki bump
    // of -10 also ends here. The defence is then ignored: the base gets a marker, not a negative
    // priority.
    if (threat == 0) {
        priority = amphib ? AI_AMPHIB_THREAT : AI_NO_THREAT;
        debug(amphib ? "%s priority set to AMPHIB_ONLY_THREAT_VALUE.\n" : "%s priority set to NO_ENEMY_THREAT_VALUE.\n",
              name_of(b));
    } else if (priority == AI_NO_THREAT || priority == AI_AMPHIB_THREAT) {
        // A threat that happens to come out at a marker would read as no
        // threat or as a landing only: it stays one below.
        --priority;
    }
    b.set_priority(priority);
}

// `amphib` is an output that is reset first. A landing threat adds nothing by itself unless the
// hex is also a source; otherwise it only decides which marker a base with a threat of 0 receives.
int ai_bases::priority_bump(int x, int y, int side, bool& amphib) {
    int bump = 0;
    amphib = false;
    // Turkey and Persia count separately, so each of these hexes gains 0, 1 or 2.
    for (hex_pos p : middle_east_hexes)
        if (at(x, y, p)) bump += (nations.alliance(TURKEY) != NEUTRAL) + (nations.alliance(PERSIA) != NEUTRAL);
    if (at(x, y, places::tunis) && controller_code(x, y) == ALLIED && nations.alliance(ITALY) != CONQUERED) ++bump;
    if (at(x, y, places::marseille) && controller_code(x, y) == ALLIED && nations.alliance(ITALY) == AXIS_FRIENDLY)
        ++bump;
    if (britain_partly_taken()) {
        if (at(x, y, british_hexes[0]) || at(x, y, british_hexes[1])) bump += 12;
        if (at(x, y, british_hexes[2])) bump += 5;
    }
    // `amphib_threat` writes its line to the log directly, not through `debug`, so the setting has
    // to be handed to it.
    const bool verbose = options.debug_base_threat();
    if (amphib_threat(x, y, side, verbose)) {
        amphib = true;
        debug("Amphib threat set to true.\n");
    }
    // The additions stack: a German source hex with no war against Russia, under a landing threat
    // and during the Norway invasion, gets 5 + 2 + 15 = 22.
    if (is_amphib_source(x, y)) {
        const int owner = hex_grid.owner(x, y);
        const int source = owner == GERMANY && nations.is_at_war(RUSSIA) ? 1 : 5;
        bump += source;
        if (options.debug_base_threat())
            debug("Base is %s AI amphib source, bumped by %i.\n", nations.adjective(owner).c_str(), source);
        if (amphib) {
            bump += 2;
            debug("Amphib source and amphib threat, bumped by %i.\n", 2);
        }
        if (owner == GERMANY && axis_invading_norway()) {
            bump += 15;
            debug("Axis invading Norway. bumped by 15.\n");
        }
    }
    // This stands after the source block, so a landing threat taken over from Gibraltar never
    // earns the extra 2 for a source.
    if (at(x, y, places::tangier) && amphib_threat(places::gibraltar.x, places::gibraltar.y, side, verbose)) {
        amphib = true;
        debug("Tangier set to match Gibraltar amphib threat.\n");
    }
    if (bump >= 1) debug("final priority bump value:%i\n", bump);
    // Must stay last, since it discards everything added above; only `amphib` keeps its value. The
    // bump logged just before is then not the one returned.
    if (at(x, y, places::helsinki) && nations.alliance(FINLAND) == CONQUERED &&
        units.count_land_units_in_nation(FINLAND, ALLIED) >= 2) {
        bump = helsinki_bump;
        debug("Helsinki bumpval reset to :%i\n", bump);
    }
    return bump;
}

bool ai_bases::britain_partly_taken() {
    int taken = 0;
    // Only hexes whose controller is exactly AXIS count; a controller that is merely AXIS_FRIENDLY
    // does not.
    for (hex_pos p : british_hexes)
        if (controller_code(p.x, p.y) == AXIS) ++taken;
    return taken == 1 || taken == 2;
}

bool ai_bases::axis_invading_norway() { return game_data.year() < 3 && politics.norway_state() != 0; }

// Only a hex of coast type 2 goes on to the sea rules; the log line is the same whether the coast
// or the sea rules it out.
bool ai_bases::amphib_threat(int x, int y, int side, bool verbose) {
    if (hex_grid.coast_type(x, y) == 2 && amphib_threat_by_sea(x, y, side)) return true;
    if (verbose) ai_log.write("Port not reachable by enemy!\n");
    return false;
}

// The side of a coast is the side of its sea zone (`is_atlantic_side`), the
// same rule the sea passages and the ports follow.
bool ai_bases::amphib_threat_by_sea(int x, int y, int side) {
    // The order of the tests decides. The Baltic and the Black Sea are closed first unless the
    // enemy holds Kiel or Istanbul, even when Gibraltar is lost. After that, a side without
    // Gibraltar is threatened on every remaining coast. With Gibraltar held, an Atlantic coast is
    // threatened until Britain is conquered, and any other coast only while the enemy has a
    // transport in the Mediterranean theatre.
    const int enemy = enemy_side(side);
    const int zone = hex_grid.adjacent_sea_zone(x, y);
    if (zone == BALTIC_SEA && !is_port_held_by_side(PORT_KIEL, enemy)) return false;
    if (zone == BLACK_SEA && !is_port_held_by_side(PORT_ISTANBUL, enemy)) return false;
    if (!is_port_held_by_side(PORT_GIBRALTAR, side)) return true;
    if (is_atlantic_side(zone)) return nations.alliance(BRITAIN) != CONQUERED;
    return count_transports_of_side(enemy, mediterranean_theatre) >= 1;
}

// ---------------------------------------------------------------------------
// Amphibious sources.

void ai_bases::source_hex(int power, int& x, int& y) {
    // Preparing for war with Russia counts like the war itself: it moves the German source from
    // Kiel to Berlin and leaves Italy without one.
    const bool russia_busy = nations.is_at_war(RUSSIA) || politics.is_russia_preparing();
    hex_pos p = no_hex;
    switch (power) {
    // The year index is tested first, so in years 0 and 1 the source is Konigsberg whatever
    // happens with Russia.
    case GERMANY: p = game_data.year() < 2 ? places::konigsberg : !russia_busy ? places::kiel : places::berlin; break;
    case BRITAIN: p = places::london; break;
    case USA: p = places::liverpool; break;
    case ITALY:
        if (!russia_busy) p = places::palermo;
        break;
    default: break;
    }
    x = p.x;
    y = p.y;
}

// `count` is 0 whenever no base is returned. For the evacuation the hex is Norway's whatever the
// power, and a captured base is still accepted.
base* ai_bases::source_base(int power, int& count, bool norway_evacuation, bool verbose) {
    count = 0;
    int x = places::norway.x, y = places::norway.y;
    if (!norway_evacuation) source_hex(power, x, y);
    // The map test comes first because a power without a source arrives here with (-1,-1).
    base* b = is_map_hex(x, y) ? bases.find_at_hex(x, y) : nullptr;
    if (!b) {
        ai_log.write("AMPHIB:Invalid src base x/y set.\n");
        return nullptr;
    }
    if (!norway_evacuation && base::is_captured(b)) {
        ai_log.write("AMPHIB:Source Base overran.\n");
        return nullptr;
    }
    // Counts units, not strength: those already on the hex, and those that can walk there on their
    // present APs with at least one left over.
    count = ai_strength_near_hex(x, y, nations.alliance(power), false, true, false, false);
    if (verbose) ai_log.write(gamefile::format("AMPHIB:%i units within range of %s.\n", count, name_of(*b)));
    return count < 1 ? nullptr : b;
}

// The source hex must be the hex asked about; for Germany the window of the
// Norway invasion decides while the year index is below 3, the fall of
// France after that.
bool ai_bases::is_amphib_source(int x, int y) {
    // The source asked about is that of the owner's major power, so a base in another power's
    // hands is still matched against its owner's plans.
    const int power = nations.major_power(hex_grid.owner(x, y));
    int sx = 0, sy = 0;
    source_hex(power, sx, sy);
    // The map test also turns away a caller's own (-1,-1), which would otherwise match a power
    // that has no source.
    if (!at(x, y, {sx, sy}) || !is_map_hex(sx, sy)) return false;
    const base* b = bases.find_at_hex(sx, sy);
    if (!b || base::is_captured(b)) return false;
    if (power != GERMANY) return true;
    // In year 2 without a Russian war, for example, Kiel is the source hex but counts as one only
    // while Germany can invade Norway.
    if (game_data.year() < 3) return politics.can_invade_norway(GERMANY);
    return nations.alliance(FRANCE) == CONQUERED;
}

// ---------------------------------------------------------------------------
// Enemy counts and the placement's marks.

void ai_bases::set_enemy_counts(int side) {
    const int enemy = enemy_side(side);
    for (base& b : bases) {
        if (!base::is_controlled_by_side(&b, side)) continue;
        const int count = count_units_near_hex(b.x(), b.y(), enemy, enemy_count_distance);
        if (count >= 1)
            debug("%s enemy count val is to %i units.\n", name_of(b), count);
        else
            debug("%s has no enemy units nearby.\n", name_of(b));
        // A count of 0 is stored too, so that a number from an earlier turn cannot keep the base
        // in `front_base`.
        b.set_enemy_count(count);
    }
}

// A base at 150 drops to 50 and can be picked once more, then to -50, where the picks pass it
// over.
void ai_bases::lower_priority(base& b, int amount) { b.set_priority(b.priority() - amount); }

// The marks are taken back by the value alone: every base below the "no
// threat" marker gets 100, whether a pass marked it or its defence is that
// much above its threat.
void ai_bases::restore_priorities() {
    for (base& b : bases)
        if (b.priority() < AI_NO_THREAT) b.set_priority(b.priority() + placement_mark);
}

// ---------------------------------------------------------------------------
// Picks.

namespace {

// The bases the power's placement may use: on the side to move, held by a
// computer-played nation that can cooperate with the power.
bool is_power_base(const base& b, int power) {
    return is_on_side(b, game_data.side()) && is_computer_controlled(b) &&
           nations.can_cooperate(power, hex_grid.controller(b.x(), b.y()));
}

}  // namespace

// Takes the base with the most enemy units near it that has a free friendly neighbour; on equal
// counts the earlier base in the list stays.
base* ai_bases::front_base(int power) {
    base* pick = nullptr;
    for (base& b : bases) {
        if (!is_power_base(b, power) || b.enemy_count() <= 0) continue;
        // Copies, because the search writes the hex it finds into its arguments.
        int x = b.x(), y = b.y();
        if (!hex_grid.find_adjacent_friendly_hex(x, y, controller_code(b.x(), b.y()))) continue;
        if (!pick || b.enemy_count() > pick->enemy_count()) pick = &b;
    }
    return pick;
}

// Priorities of 0 or less are never picked, which is what ends a run of picks and marks. Ties go
// to the earlier base.
base* ai_bases::most_threatened_base(int power) {
    base* pick = nullptr;
    for (base& b : bases) {
        if (!is_power_base(b, power) || read_priority(b.priority()) <= 0) continue;
        if (!pick || read_priority(b.priority()) > read_priority(pick->priority())) pick = &b;
    }
    return pick;
}

// Rounds up per base: priorities 1 to 100 take one pick, 101 takes two, since a base at exactly 0
// is no longer picked. The sum is kept in a wider type and cut to what an int holds.
int ai_bases::threatened_picks(int power) {
    long long picks = 0;
    for (const base& b : bases)
        if (is_power_base(b, power) && read_priority(b.priority()) > 0)
            picks += (read_priority(b.priority()) + placement_mark - 1) / placement_mark;
    return int(std::min<long long>(picks, INT_MAX));
}

base* ai_bases::home_port_base(int nation) {
    for (base& b : bases)
        if (is_computer_controlled(b) && hex_grid.owner(b.x(), b.y()) == nation &&
            nations.can_cooperate(nation, hex_grid.controller(b.x(), b.y())) &&
            hex_grid.port_at_hex(b.x(), b.y()) != NO_LOC)
            return &b;
    return nullptr;
}

namespace {

// The base must be empty and lie both on the side to move and on the side of the alliance asked
// for, so an alliance of the other side finds nothing. Unlike the other threat picks, a priority
// of 0 still qualifies.
bool is_threatened_port(const base& b, int alliance) {
    return hex_grid.coast_type(b.x(), b.y()) == 2 && is_computer_controlled(b) && b.priority() != AI_NO_THREAT &&
           read_priority(b.priority()) >= 0 && is_on_side(b, game_data.side()) && is_on_side(b, alliance) &&
           !units.has_unit_at(b.x(), b.y());
}

}  // namespace

base* ai_bases::threatened_port_base(int alliance) {
    for (base& b : bases)
        if (is_threatened_port(b, alliance)) return &b;
    return nullptr;
}

// One mark more than the whole hundreds, because 0 still counts as threatened: 99 takes one, 100
// takes two (100, 0, -100).
int ai_bases::threatened_port_picks(int alliance) {
    long long picks = 0;
    for (const base& b : bases)
        if (is_threatened_port(b, alliance)) picks += read_priority(b.priority()) / placement_mark + 1;
    return int(std::min<long long>(picks, INT_MAX - 1));
}

// An empty base ends the search at once. An occupied one with a free neighbour is only kept in
// case no empty one follows, and the last such base wins.
base* ai_bases::ggr_base() {
    base* pick = nullptr;
    for (base& b : bases) {
        int x = b.x(), y = b.y();
        if (!hex_grid.is_in_ggr_area(x, y) || !is_computer_controlled(b) ||
            !free_hex_at(x, y, controller_code(b.x(), b.y())))
            continue;
        pick = &b;
        if (!units.has_unit_at(b.x(), b.y())) break;
    }
    return pick;
}

// The search has no early end, so the last base that fits is returned. The ship test looks at the
// starting zone, not at the base: 99 or more enemy ships there rule out every base.
base* ai_bases::open_enemy_coastal_base(int power, int zone) {
    const int enemy = enemy_side(nations.alliance(power));
    base* pick = nullptr;
    for (base& b : bases)
        if (is_open_base(b, enemy) && hex_grid.coast_type(b.x(), b.y()) == 2 &&
            !is_sea_passage_blocked(zone, hex_grid.adjacent_sea_zone(b.x(), b.y())) &&
            count_combat_ships_at(zone, enemy, true) < 99)
            pick = &b;
    return pick;
}

base* ai_bases::russian_base_override(base* b, int power, int n) {
    // The given base stands when Russia is not merely ALLIED_FRIENDLY and at least four Axis land
    // units are in the country; otherwise it is replaced.
    if (nations.alliance(RUSSIA) != ALLIED_FRIENDLY && units.count_land_units_in_nation(RUSSIA, AXIS) >= 4) return b;
    const int last = int(std::size(russian_override_hexes)) - 1;
    // `n` counts from 1: 3 gives Kiev, while 0, 6 and anything beyond give Moscow.
    const hex_pos p = russian_override_hexes[n >= 1 && n <= last ? n - 1 : last];
    base* override = bases.find_at_hex(p.x, p.y);
    debug("Override Russian crit base  with %s.\n", base_name_at_hex(p.x, p.y).c_str());
    return override;
}

// The alliance asked for is not used: the occupant's alliance decides.
bool ai_bases::free_hex_at(int& x, int& y, int) {
    const unit* occupant = units.find_at_hex(x, y);
    if (!occupant) return true;
    return hex_grid.find_adjacent_friendly_hex(x, y, occupant->alliance());
}

// ---------------------------------------------------------------------------
// Defenders and open bases.

bool ai_bases::is_open_base(const base& b, int side) {
    // An empty base whose controller is at peace is not open, so it is neither covered nor
    // entered.
    return base::is_controlled_by_side(&b, side) && nations.is_at_war(hex_grid.controller(b.x(), b.y())) &&
           !units.has_unit_at(b.x(), b.y());
}

void ai_bases::swap_defenders(int side) {
    messages().clear_lines();
    for (base& b : bases) {
        const int priority = b.priority();
        // Bases with a landing threat only read as 2 and so just pass, as do those with a negative
        // priority; from 3 upwards the defender stays where it is.
        if (priority == AI_NO_THREAT || read_priority(priority) > swap_priority_limit) continue;
        if (!base::is_controlled_by_side(&b, side) || !nations.is_at_war(hex_grid.controller(b.x(), b.y()))) continue;
        unit* defender = units.find_at_hex(b.x(), b.y());
        // A corps is never swapped out.
        if (!defender || defender->type() == CORPS) continue;
        // The replacement is looked for with the defender still on the base,
        // so its walk may end on the occupied hex.
        unit* replacement = ai_find_unit_to_fill_hex(b.x(), b.y(), false, false);
        if (!replacement) continue;
        // Copies again: the trace overwrites them with the nearest enemy-held hex it finds, and
        // that hex becomes the defender's destination.
        int x = b.x(), y = b.y();
        if (ai_trace_to_enemy(x, y, swap_trace_range, defender->alliance(), false, defender->id(), false, false) == 0)
            continue;
        centre_on(defender->x(), defender->y());
        // The defender has to leave first to clear the base for the replacement. When its move
        // fails, the replacement is left where it stands.
        if (!move_unit_or_overrun(x, y, *defender, true, true)) continue;
        debug("Swapping %s with %s on %s.\n", defender->name().c_str(), replacement->name().c_str(), name_of(b));
        move_unit_or_overrun(b.x(), b.y(), *replacement, true, true);
    }
}

void ai_bases::take_open_bases(int side) {
    // `side` is the side that controls the bases, while the units that walk are in both cases
    // those of the side to move. Covering skips bases without a threat; taking enemy bases ignores
    // their priority, which says nothing about their worth to the attacker.
    const bool cover = side == game_data.side();
    messages().clear_lines();
    for (base& b : bases) {
        if (!is_open_base(b, side) || (cover && b.priority() == AI_NO_THREAT)) continue;
        // A unit on the map is tried before any new or reserve unit is spent, and it may use its
        // last AP to get there.
        if (unit* u = ai_find_unit_to_fill_hex(b.x(), b.y(), false)) {
            cover_open_base(b, *u);
        } else if (cover && insert_on_open_base(b.x(), b.y(), side)) {
            debug("New/Reserve unit covered open %s.\n", name_of(b));
        }
    }
}

void ai_bases::cover_open_base(const base& b, unit& u) {
    centre_on(u.x(), u.y());
    debug("%s moved from %i/%i to cover open %s.\n", u.name().c_str(), u.x(), u.y(), name_of(b));
    move_unit_or_overrun(b.x(), b.y(), u, true, true);
}

// New and reserve units enter the map only in impulses 1 and 2.
bool ai_bases::insert_on_open_base(int x, int y, int side) {
    if (game_data.impulse() > 2) return false;
    const base* b = bases.find_at_hex(x, y);
    if (!b || !base::is_controlled_by_side(b, side)) return false;
    const int code = controller_code(x, y);
    // Without a new or reserve unit for the base's partition there is nothing to place, and the
    // view is not moved.
    if (!units.has_insertable_unit(code, b->partition(), 0, NEW) &&
        !units.has_insertable_unit(code, b->partition(), 0, IN_RESERVE))
        return false;
    centre_on(x, y);
    computer_player.place_around_base(b->partition(), x, y, code, 0, true, 1, false);
    // Read from the hex itself, so a unit placed beside the base does not count as cover.
    return units.has_unit_at(x, y);
}

// Does nothing when the base is already occupied. Both searches ask for a unit that still has APs
// after its walk.
void ai_bases::bring_unit_for_loading(const base& b, int alliance, bool army_groups_first) {
    if (!is_open_base(b, alliance)) return;
    unit* u = nullptr;
    if (army_groups_first) {
        // A limited army group is only looked for when no full one can come. Unlike the search for
        // the heaviest unit, this one does not ask whether the unit is free to leave a base it
        // defends.
        u = ai_find_nearest_unit_of_type(b.x(), b.y(), ARMY_GROUP, true);
        if (!u) u = ai_find_nearest_unit_of_type(b.x(), b.y(), LIMITED_AG, true);
    }
    if (!u) u = ai_find_heaviest_unit_for_hex(b.x(), b.y());
    if (!u) return;
    ai_log.write(gamefile::format("AMPHIB:%s moved to %s for loading.\n", u->name().c_str(), name_of(b)));
    centre_on(u->x(), u->y());
    move_unit_or_overrun(b.x(), b.y(), *u, true, true);
}
