// The land assault and overrun: the attackers gathered, their action points
// spent, the die and its result, the morale losses, the narration and the
// game-log line, then the losses and retreat (warfare/losses.cpp).
#include "warfare/assault.h"

#include <algorithm>

#include "model/bases.h"
#include "model/game_options.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/nations.h"
#include "model/platform.h"
#include "model/skills.h"
#include "model/techs.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "warfare/combat.h"

namespace {

// One set of hooks serves the whole combat; links_of_assault hands out a reference to it, so what
// a window sets there is what highlight, repaint and the direct calls below use.
assault_links the_links;

// The cost of an attack in action points.
constexpr int attack_cost = 1;
// The last impulse in which a prepared paratroop jumps into an assault.
constexpr int last_jump_impulse = 2;
// The computer overruns from odds of 3:1.
constexpr int overrun_column = 4;

void highlight(unit& u, std::uint32_t colour) { call_hook(the_links.highlight_counter, u, colour); }
void repaint(unit& u) { call_hook(the_links.repaint_counter, u); }

// Morale drops by the loss, never below 1.
void lose_morale(unit& u, int loss) { u.set_morale(std::max(1, u.morale() - loss)); }

}  // namespace

assault_links& links_of_assault() { return the_links; }

// ---------------------------------------------------------------------------
// The combat.

combat_report combat::attack(unit* defender, bool by_computer) const {
    if (!defender) return {};
    return fight(*defender, nullptr, by_computer);
}

// The argument order turns round here: fight takes the defender first, and a non-null second
// argument is what makes the fight an overrun.
combat_report combat::overrun_with(unit& attacker, unit* defender, bool by_computer) const {
    if (!defender) return {};
    return fight(*defender, &attacker, by_computer);
}

// Both kinds of attack share this path: with an overrun attacker given, that unit fights alone;
// with null, the attackers are gathered around the defender. When a result comes back, APs are
// already spent and morale has already dropped. The losses and then a retreat follow here, and the
// counters are repainted last.
combat_report combat::fight(unit& defender, unit* overrun_attacker, bool by_computer) const {
    combat_report report;
    highlight(defender, defender_colour);
    const fought f = overrun_attacker ? overrun(*overrun_attacker, defender, report) : assault(defender, report);
    // The defender was highlighted above; assault and overrun repaint it themselves before they
    // return without a fight, so nothing is left to undo.
    if (f.result == RESULT_NOT_FOUGHT) return report;
    const std::string names = f.group.attacker_names();
    const std::string line =
        overrun_attacker ? gamefile::format("Overrun! %s attacked by %s.\n", defender.name().c_str(), names.c_str())
                         : gamefile::format("%s Assaulted by %s.\n", defender.name().c_str(), names.c_str());
    game_log.log_line(line);
    if (by_computer) ai_log.write(line);
    report.mark_result(f.result);
    apply_losses(f.group, defender, f.result, report);
    if (f.result == RESULT_RETREAT) retreat_defender(defender, capturing_nation(f.group), false, by_computer, report);
    show_results_pause(report, by_computer);
    // The losses or the retreat may have taken the defender off the map, so its details are shown
    // only while it still stands there.
    if (defender.is_on_map()) call_hook(the_links.show_unit_info, defender);
    finish_display(f.group, defender);
    return report;
}

combat::fought combat::assault(unit& defender, combat_report& report) const {
    // The second argument asks for confirmation, so attackers can be refused one by one. If none
    // is accepted or in reach, the group is empty and no APs are spent.
    fought f{collect_attackers(false, true, defender.x(), defender.y(), false, false)};
    if (f.group.empty()) {
        repaint(defender);
        return f;
    }
    spend_attack_aps(f.group, false, report);
    // The marks come after the gathering, which passes over used units. The overrun has no such
    // step, so it marks neither unit here.
    set_attackers_used(f.group, defender);
    f.result = resolve(f.group, defender, false, report);
    return f;
}

combat::fought combat::overrun(unit& attacker, unit& defender, combat_report& report) const {
    // A unit does not overrun itself: nothing is fought.
    if (&attacker == &defender) {
        repaint(defender);
        return {};
    }
    fought f{attack_group(attacker)};
    spend_attack_aps(f.group, true, report);
    show_first_attacker(f.group);
    f.result = resolve(f.group, defender, true, report);
    return f;
}

// One d10 roll serves the result and the morale losses of both sides. The odds are worked out
// before any morale drops, and the same odds go on to the report.
int combat::resolve(const attack_group& group, unit& defender, bool overrun_attack, combat_report& report) const {
    const combat_odds odds = compute_odds(group, defender, overrun_attack, report);
    const int roll = general_data::roll_d10();
    const int result = combat_result(roll, odds.column);
    lose_morale(defender, morale_loss(odds.column, roll, defender.morale(), false, true));
    attackers_morale_loss(group, odds.column, roll);
    show_results(group, defender, odds, roll, result, report);
    return result;
}

// Needs at least one attacker, because a group below two is titled by its first unit. The assault
// returns early on an empty group, and the overrun builds a group of one.
void combat::show_results(const attack_group& group, const unit& defender, const combat_odds& odds, int roll,
                          int result, combat_report& report) {
    // The title is the attacker's name when it fought alone.
    const std::string title = group.size() < 2 ? group.first()->name() : std::string("Assault");
    report.fill_results(false, defender.name(), odds.attack, odds.defence, roll, odds.column, odds.ratio, result,
                        title);
}

void combat::attackers_morale_loss(const attack_group& group, int column, int roll) const {
    // Each attacker loses a share of its own morale: at 30 percent, one with 75 loses 22 and keeps
    // 53, and one with 45 loses 13 and keeps 32.
    for (unit* a : group) lose_morale(*a, morale_loss(column, roll, a->morale(), true, true));
}

void combat::set_attackers_used(const attack_group& group, unit& defender) {
    for (unit* a : group) a->set_used(true);
    defender.set_used(true);
}

void combat::show_first_attacker(const attack_group& group) {
    if (unit* first = group.first()) show_attacker(*first);
}

void combat::show_attacker(unit& u) {
    highlight(u, attacker_colour);
    // Pending window messages are handled before the pause, so that the highlight can be drawn
    // before the program sleeps.
    process_messages();
    sleep_ms(options.comp_move_delay());
}

void combat::finish_display(const attack_group& group, unit& defender) {
    repaint(defender);
    call_hook(the_links.clear_selection);
    for (unit* a : group) {
        repaint(*a);
        // An attacker may have left the map through the losses; its colours are still reset, but
        // its counter is refreshed only on the map.
        if (a->is_on_map()) a->refresh_counter(true);
    }
}

// ---------------------------------------------------------------------------
// Action points.

void combat::spend_attack_aps(const attack_group& group, bool overrun_attack, combat_report& report) {
    for (unit* a : group) {
        // The cost is worked out from the APs the unit has before the charge, so the deduction
        // must not come first.
        a->add_ap(-attack_ap_cost(*a, overrun_attack, report));
        // A prepared paratroop pays with everything it has left, whatever the cost came to.
        if (a->is_prepared_paratroop()) a->set_ap(0);
    }
}

int combat::attack_ap_cost(unit& u, bool overrun_attack, combat_report& report) {
    int cost = attack_cost;
    // With a single AP the attack itself takes all there is, so the extra loss is worked out only
    // from 2 APs up.
    if (overrun_attack && u.aps() >= 2) cost += exploitation_ap_loss(u, report);
    return cost;
}

// Only units of RUSSIA can lose the extra APs, and only once the development is researched. The
// roll must not exceed the chance: at 40, a roll of 40 goes on and 41 costs nothing. A unit with 2
// APs then loses 0 or 1 by a coin flip, so together with the attack cost it pays 2 at most. A loss
// of 0 is not reported.
int combat::exploitation_ap_loss(const unit& u, combat_report& report) {
    if (u.nation() != RUSSIA || !techs.is_researched(exploitation_development)) return 0;
    const int chance = skills.chance(techs.effect_id(exploitation_development));
    const int roll = general_data::roll_d100();
    if (roll > chance) return 0;
    const int loss = u.aps() == 2 ? (general_data::coin_flip() ? 1 : 0) : general_data::random(u.aps() - 1);
    if (loss > 0) {
        report.mark_special(SPECIAL_EXPLOITATION);
        report.add_line(gamefile::format("EXPL: AP loss die:%i val:%i", roll, chance));
    }
    return loss;
}

// ---------------------------------------------------------------------------
// Gathering the attackers.

attack_group combat::collect_attackers(bool planes_only, bool confirm, int x, int y, bool other_side,
                                       bool include_used) {
    // The tests go from the unit's own state to its distance, and the confirmation comes last, so
    // that the player is asked only about units able to attack. The order of the unit list decides
    // who gets the slots.
    attack_group group;
    const int side = game_data.side();
    for (unit& u : units) {
        // The group has ten slots: the walk stops once they are taken.
        if (group.full()) break;
        if (u.is_naval() || !u.is_on_map() || (u.is_used() && !include_used) || u.aps() < 1) continue;
        if (!nations.is_at_war(u.nation()) || (u.type() == PLANE) != planes_only) continue;
        // The flag turns the test round: when false, units not on the side to move are skipped;
        // when true, units on it are.
        if (u.is_on_side(side) == other_side) continue;
        const int range = unit_attack_range(u.type(), other_side);
        const int distance = hex_grid.walkpath_distance(x, y, u.x(), u.y(), range, false);
        if (distance > range) continue;
        if (u.type() == PARATROOP && !paratroop_can_attack(u, distance)) continue;
        if (confirm && !confirm_attacker(u)) continue;
        group.add(u);
    }
    return group;
}

// A used paratroop is ruled out even when the gathering lets used units in. An unprepared one must
// stand within one hex. A prepared one may come from anywhere in its range, which the caller has
// checked, but not after impulse 2.
bool combat::paratroop_can_attack(const unit& u, int distance) {
    if (u.is_used()) return false;
    if (!u.is_prepared_paratroop()) return distance <= 1;
    return game_data.impulse() <= last_jump_impulse;
}

// An accepted unit keeps its highlight until finish_display; a refused one is repainted at once.
// Units of computer nations, and all units when the option is off, are accepted after a pause.
bool combat::confirm_attacker(unit& u) {
    highlight(u, attacker_colour);
    process_messages();
    if (options.select_assault() && !is_computer_nation(u.nation())) {
        if (the_links.ask_assault.call_or(true)) return true;
        repaint(u);
        return false;
    }
    sleep_ms(options.comp_move_delay());
    return true;
}

bool combat::can_attack(const unit* target, bool planes_only) {
    // Gathers without confirmation, so merely asking whether an attack is possible highlights no
    // unit and opens no question.
    return target && !collect_attackers(planes_only, false, target->x(), target->y(), false, false).empty();
}

// ---------------------------------------------------------------------------
// The computer's choices.

unit* combat::pick_overrun_attacker(const attack_group& candidates, unit& defender, combat_report& report) const {
    unit* best = nullptr;
    // With a start of 0 and a strict comparison, a candidate worth 0 or less is not picked, and
    // the first of equals stays.
    float best_value = 0.0f;
    for (unit* a : candidates) {
        if (!is_computer_nation(a->nation())) continue;
        const float v = unit_attack_value(candidates, *a, defender, 1, true, report);
        if (v > best_value) {
            best = a;
            best_value = v;
        }
    }
    // Without a candidate no odds are worked out: no die rolls, nothing is
    // narrated.
    if (!best) return nullptr;
    // The best candidate must also reach the odds alone. Column 4 begins at a ratio of 3.0: 9
    // against 3 passes, while 8 against 3 is about 2.67, column 3, and gives null.
    return compute_odds(attack_group(*best), defender, true, report).column >= overrun_column ? best : nullptr;
}

unit* combat::pick_unit_to_occupy(int x, int y) {
    unit* best = nullptr;
    // Used units count here, but the gathering still wants at least 1 AP and stops at ten units,
    // so the choice is made among those.
    for (unit* a : collect_attackers(false, false, x, y, false, true)) {
        if (a->aps() < hex_grid.move_cost(a->x(), a->y(), x, y, a->alliance())) continue;
        // A unit standing on a base is passed over, whatever its strength.
        if (bases.find_at_hex(a->x(), a->y())) continue;
        // The strengths are compared whole: a 3.5 does not beat a 3.7.
        if (!best || a->strength() > best->strength()) best = a;
    }
    return best;
}
