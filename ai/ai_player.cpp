/*
 * Runs the computer's part of an impulse and of the naval phase as a fixed sequence of steps for
 * one side. The steps decide who acts, in what order and how often, while the game actions
 * themselves go through a table of callables that is filled once and shared by all of them. Most
 * steps visit the side's computer-played powers in ascending order and call one table entry for
 * each. Base priorities are set before the moves and again before new units are placed, because
 * the fighting in between changes the map. Some steps read the side from the game data instead of
 * their argument, so the impulse must be run for the side whose turn it is.
 */
#include "ai/ai_player.h"

#include <algorithm>
#include <climits>
#include <span>

#include "ai/ai_air.h"
#include "ai/ai_assault.h"
#include "ai/ai_bases.h"
#include "ai/ai_loops.h"
#include "ai/ai_movement.h"
#include "ai/ai_naval.h"
#include "ai/ai_politics.h"
#include "ai/ai_reserves.h"
#include "economy/politics.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/log_file.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/platform.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "model/upkeep.h"
#include "warfare/naval_repair.h"

// The default table entries for placing ships and new units call back into this object, so it must
// exist before they are used.
ai_player computer_player;

namespace {

// The five powers, 0 Russia .. 4 Italy; France (5) also hides its
// transports and sends its damaged ships to port.
constexpr int powers = general_data::powers;
constexpr int ship_nations = FRANCE + 1;
// The Norway campaign state while the computer's invasion is under way, and
// the sea zone its fleet then holds.
constexpr int norway_invasion_under_way = 2;
constexpr int north_sea = 1;

void log(const std::string& text) { ai_log.write(text); }

bool impulse_one_or_two() { return game_data.impulse() <= 2; }

// Calls `act` for every power 0..4 the computer plays on the side, and with
// `at_war` only for those at war.
template <typename F>
void for_each_ai_power(int side, bool at_war, F act) {
    // The tests are made just before each power acts, so a change of war state caused by an
    // earlier power already counts for a later one.
    for (int power = 0; power < powers; ++power)
        if (ai_player::nation_is_ai(power, side) && (!at_war || nations.is_at_war(power))) act(power);
}

// The APs the side's planes, or its land units, have left on the map: what
// its strikes, or its overruns and moves, can spend.
int aps_left(int side, bool planes) {
    // Summed in a wider type and capped at INT_MAX - 1, because callers add 1 to the result and
    // that must not overflow.
    long long aps = 0;
    // Naval units count in neither case. A negative AP value counts as 0, so it can't cancel what
    // others have: units with 3, -1 and 2 APs give 5, not 4.
    for (const unit& u : units)
        if (!u.is_naval() && (u.type() == PLANE) == planes && u.is_on_map() && u.is_on_side(side))
            aps += std::max(u.aps(), 0);
    return int(std::min<long long>(aps, INT_MAX - 1));
}

}  // namespace

// Binds each step to the game's real action. Actions that are members of a global object are
// wrapped in lambdas, while free functions are assigned directly.
ai_phase_rules game_ai_phase_rules() {
    ai_phase_rules r;
    r.place_nation_ships = [](int nation) { computer_player.place_nation_ships(nation); };
    r.place_new_units = [] { computer_player.place_new_units(); };
    r.set_base_priorities = [](int side) { computer_bases.set_base_priorities(side); };
    r.swap_defenders = [](int side) { computer_bases.swap_defenders(side); };
    r.take_open_bases = [](int side) { computer_bases.take_open_bases(side); };
    r.ai_politics_for_nation = ai_politics_for_nation;
    r.unguard_axis_planes = ::unguard_axis_planes;
    r.ai_reserve_moves = ai_reserve_moves;
    r.ai_operational_moves = ai_operational_moves;
    r.ai_build_fort = ai_build_fort;
    r.ai_rebase_threatened_planes = ai_rebase_threatened_planes;
    r.ai_overrun_enemy_planes = ai_overrun_enemy_planes;
    r.ai_strike_targets = ai_strike_targets;
    r.ai_rebase_unmoved_planes = ai_rebase_unmoved_planes;
    r.plan_invasion = [](int power) { computer_assault.plan_invasion(power); };
    r.assault_pass = [](bool bases_only, bool surrounded) {
        return computer_assault.assault_pass(bases_only, surrounded);
    };
    r.overrun_pass = [] { return computer_assault.overrun_pass(); };
    r.ai_move_units_by_type = ai_move_units_by_type;
    r.ai_hide_transports = ai_hide_transports;
    r.move_damaged_ships = ::move_damaged_ships;
    r.ai_move_fleet = ai_move_fleet;
    r.ai_move_transports = ai_move_transports;
    r.redeploy_computer_ships = redeploy_computer_ships;
    r.norway_state = [] { return politics.norway_state(); };
    return r;
}

// The table is built on the first call and handed out by reference, so an entry replaced by a
// caller stays replaced for every later step.
ai_phase_rules& rules_of_ai_phase() {
    static ai_phase_rules rules = game_ai_phase_rules();
    return rules;
}

// Both tests are needed: a side can hold nations played by a person next to computer ones, and
// only the latter may be moved here.
bool ai_player::nation_is_ai(int nation, int side) {
    return nations.is_on_side(nation, side) && is_computer_nation(nation);
}

// ---------------------------------------------------------------------------
// The computer impulse.

void ai_player::impulse_phases(int side) {
    if (is_human_side(side)) return;
    // Ships are placed before transports are hidden, so the hiding step already sees the newly
    // placed ones.
    if (impulse_one_or_two()) {
        place_ships(side);
        call_hook(links_of_units().refresh_unit_strips);
        hide_unprotected_transports(side);
    }
    log("Setting b-priority.\n");
    set_base_priorities(side);
    log("Doing Politics.\n");
    // Takes no side: it works for the side in the game data, as do assault and do_overruns below.
    do_politics();
    unguard_axis_planes(side);
    reserve_and_ops_moves(side);
    log("Swapping defenders.\n");
    swap_defenders(side);
    log("Taking open bases.\n");
    take_empty_bases(side);
    log("Rebasing threatened planes.\n");
    rebase_threatened_planes(side);
    log("Overrun enemy planes.\n");
    overrun_enemy_planes(side);
    log("Moving Engineer units.\n");
    move_engineers(side);
    log("Attempt amhpib assaults.\n");
    amphibious_invasions(side);
    log("Assaulting surrounded units.\n");
    // Surrounded units are attacked before the land moves below, while the units around them are
    // still in place.
    assault(true);
    log("Moving units by TYPE for assaults only.\n");
    // The flags are at_war_only, assault_only and by_type. Moves made for assaults come first, by
    // type and then without that restriction, and general moves follow only after the assaults
    // have been fought.
    move_units(side, false, true, true);
    log("Moving units for assaults(2).\n");
    move_units(side, false, true, false);
    log("Assaulting.\n");
    assault(false);
    log("Moving units2.\n");
    move_units(side, false, false, false);
    log("Assaulting2.\n");
    assault(false);
    log("Rebasing unused planes.\n");
    strike_and_rebase_planes(side);
    // Moves and overruns again while either changes a unit: each pass that
    // does spends APs of the side's land units.
    repeat_while_progress("Moving unitsX", std::max(ai_pass_cap, aps_left(side, false) + 1), [&] {
        // Both steps run in every round, even when the first did nothing, and either one is enough
        // to ask for another round. Only a round in which neither changed anything ends the loop
        // by itself.
        int counter = 0;
        log("Moving unitsX.\n");
        if (move_units(side, true, false, false)) ++counter;
        log("Doing OverrunsX.\n");
        if (do_overruns()) ++counter;
        return counter > 0;
    });
    if (impulse_one_or_two()) {
        log("Setting b-priority2.\n");
        // Set afresh because bases may have changed hands or lost defenders since the first time,
        // and the placement that follows chooses its bases by these values.
        set_base_priorities(side);
        rules_of_ai_phase().place_new_units();
    }
}

void ai_player::place_ships(int side) {
    message_window& window = messages();
    window.clear_lines();
    window.set_caption("Placing AI Ships.");
    log(gamefile::format("SHIP:Placing %s naval units.\n", general_data::alliance_name(side).c_str()));
    for_each_ai_power(side, false, [](int power) {
        // The count is asked for the power's alliance, not for the power, so a power with no ships
        // of its own can still reach the placing call when a partner has some.
        if (units.count_side_new_reserve_domain(nations.alliance(power), NAVAL_DOMAIN) < 1)
            log(gamefile::format("SHIP:No Naval units available for %s.\n", nations.name(power).c_str()));
        else
            rules_of_ai_phase().place_nation_ships(power);
    });
    window.show_if_not_empty();
}

void ai_player::hide_unprotected_transports(int side) {
    for (int nation = 0; nation < ship_nations; ++nation)
        if (nation_is_ai(nation, side)) rules_of_ai_phase().ai_hide_transports(nation);
}

void ai_player::set_base_priorities(int side) { rules_of_ai_phase().set_base_priorities(side); }

void ai_player::do_politics() {
    for_each_ai_power(game_data.side(), false, [](int power) { rules_of_ai_phase().ai_politics_for_nation(power); });
}

void ai_player::unguard_axis_planes(int side) {
    // All three conditions must hold. With Germany played by a person, for example, nothing is
    // done even if the computer plays Italy.
    if (side != general_data::axis_side || !nations.is_at_war(RUSSIA) || !is_computer_nation(GERMANY)) return;
    rules_of_ai_phase().unguard_axis_planes();
}

void ai_player::reserve_and_ops_moves(int side) {
    if (is_human_side(side) || !impulse_one_or_two()) return;
    // Each power finishes its reserve moves and then its operational moves before the next power
    // starts.
    for_each_ai_power(side, false, [](int power) {
        rules_of_ai_phase().ai_reserve_moves(power);
        rules_of_ai_phase().ai_operational_moves(power);
    });
}

void ai_player::swap_defenders(int side) {
    if (is_human_side(side)) return;
    log("Switching Units.\n");
    rules_of_ai_phase().swap_defenders(side);
}

void ai_player::take_empty_bases(int side) {
    if (is_human_side(side)) return;
    // The enemy's empty bases are taken first, then the own ones covered.
    for (int which : {enemy_side(side), side}) {
        log(gamefile::format("Taking empty %s bases.\n", general_data::alliance_name(which).c_str()));
        rules_of_ai_phase().take_open_bases(which);
    }
}

void ai_player::rebase_threatened_planes(int side) {
    if (is_human_side(side)) return;
    for_each_ai_power(side, true, [](int power) {
        log(gamefile::format("Rebasing threatened %s planes.\n", nations.adjective(power).c_str()));
        rules_of_ai_phase().ai_rebase_threatened_planes(power);
    });
}

void ai_player::overrun_enemy_planes(int side) {
    if (is_human_side(side)) return;
    for_each_ai_power(side, true, [](int power) { rules_of_ai_phase().ai_overrun_enemy_planes(power); });
}

void ai_player::move_engineers(int side) {
    if (is_human_side(side)) return;
    for_each_ai_power(side, false, [](int power) { rules_of_ai_phase().ai_build_fort(power); });
}

// Has no test for a human side; the loop's own filter leaves out nations that the computer doesn't
// play.
void ai_player::amphibious_invasions(int side) {
    if (!impulse_one_or_two()) return;
    for_each_ai_power(side, false, [](int power) { rules_of_ai_phase().plan_invasion(power); });
}

bool ai_player::assault(bool surrounded_only) {
    if (is_human_side(game_data.side())) return false;
    struct assault_pass_flags {
        bool bases_only, surrounded;
    };
    // The order matters: surrounded units on bases go first, then surrounded units anywhere. The
    // full list goes on with bases in general and ends with no restriction at all.
    static constexpr assault_pass_flags surrounded_passes[] = {{true, true}, {false, true}};
    static constexpr assault_pass_flags all_passes[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    // The call stands to the left of the || below so that it is always made; with the operands
    // swapped, the first success would skip the remaining passes.
    bool any = false;
    // Every pass runs, whatever the ones before made.
    for (const assault_pass_flags& p : surrounded_only ? std::span<const assault_pass_flags>(surrounded_passes)
                                                       : std::span<const assault_pass_flags>(all_passes))
        any = rules_of_ai_phase().assault_pass(p.bases_only, p.surrounded) || any;
    return any;
}

// A power at peace never moves for assaults: with at_war_only false it makes general moves even
// when assault_only is true, and with at_war_only true it doesn't move. Returns true if at least
// one power reported a move, which keeps the caller's loop going.
bool ai_player::move_units(int side, bool at_war_only, bool assault_only, bool by_type) {
    if (is_human_side(side)) return false;
    int moves = 0;
    for_each_ai_power(side, false, [&](int power) {
        if (nations.is_at_war(power))
            moves += rules_of_ai_phase().ai_move_units_by_type(power, assault_only, by_type);
        else if (!at_war_only)
            moves += rules_of_ai_phase().ai_move_units_by_type(power, false, by_type);
    });
    return moves > 0;
}

void ai_player::strike_and_rebase_planes(int side) {
    if (is_human_side(side)) return;
    for_each_ai_power(side, true, [side](int power) {
        const std::string adjective = nations.adjective(power);
        // Every strike spends an AP of the side's planes, so the passes end
        // once their APs are spent, if not before.
        repeat_while_progress("Striking", std::max(ai_pass_cap, aps_left(side, true) + 1), [&] {
            log(gamefile::format("Striking w/unused %s planes.\n", adjective.c_str()));
            return rules_of_ai_phase().ai_strike_targets(power) > 0;
        });
        log(gamefile::format("Rebasing unmoved %s planes.\n", adjective.c_str()));
        // Comes after this power's strikes have run out, so that planes aren't moved away while
        // they could still strike.
        rules_of_ai_phase().ai_rebase_unmoved_planes(power, true);
    });
}

bool ai_player::do_overruns() {
    const int side = game_data.side();
    if (is_human_side(side)) return false;
    // Every overrun fought spends at least an AP of its attacker, a land
    // unit of the side: the passes end once those are spent, if not before.
    const int cap = std::max(ai_pass_cap, aps_left(side, false) + 1);
    // The extra 1 in the cap leaves room for the final pass that finds nothing: with 12 APs left,
    // at most 12 passes can fight and the thirteenth ends the loop.
    return repeat_while_progress("Doing Overruns", cap, [] { return rules_of_ai_phase().overrun_pass(); }) > 0;
}

// ---------------------------------------------------------------------------
// The naval phase.

void ai_player::send_ships_for_repair(int side) {
    // Goes up to nation 5, unlike the loop over the powers, so that France's ships are included.
    for (int nation = 0; nation < ship_nations; ++nation)
        if (nation_is_ai(nation, side)) rules_of_ai_phase().move_damaged_ships(nation);
}

void ai_player::move_computer_ships(int side) {
    message_window& window = messages();
    window.clear_lines();
    window.set_caption("Moving computer ships.");
    {
        // The inner block limits the busy cursor to the moves, so it is gone before the window is
        // shown.
        busy_cursor busy;
        for_each_ai_power(side, false, [](int power) {
            // Only Germany is treated differently, and only in state 2: its fleet is then sent to
            // sea zone 1 instead of being redeployed. In any other state Germany redeploys like
            // the rest.
            if (power == GERMANY && rules_of_ai_phase().norway_state() == norway_invasion_under_way)
                rules_of_ai_phase().ai_move_fleet(GERMANY, north_sea, "NORWAY SUPPLY");
            else
                rules_of_ai_phase().redeploy_computer_ships(power);
        });
    }
    window.show_if_not_empty();
}
