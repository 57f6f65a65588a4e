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
#include "warfare/combat_report.h"

namespace {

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

void combat::attack(unit* defender, bool by_computer) {
    if (defender) fight(*defender, nullptr, by_computer);
}

void combat::overrun_with(unit& attacker, unit* defender, bool by_computer) {
    if (defender) fight(*defender, &attacker, by_computer);
}

void combat::fight(unit& defender, unit* overrun_attacker, bool by_computer) {
    combat_results.clear_lines();
    combat_results.reset_flags();
    highlight(defender, defender_colour);
    const int result = overrun_attacker ? overrun(*overrun_attacker, defender) : assault(defender);
    if (result != RESULT_NOT_FOUGHT) {
        const std::string line =
            overrun_attacker
                ? gamefile::format("Overrun! %s attacked by %s.\n", defender.name().c_str(), attacker_names().c_str())
                : gamefile::format("%s Assaulted by %s.\n", defender.name().c_str(), attacker_names().c_str());
        game_log.log_line(line);
        if (by_computer) ai_log.write(line);
        combat_results.mark_result(result);
        apply_losses(defender, result);
        if (result == RESULT_RETREAT) retreat_defender(defender, false, by_computer);
        show_results_pause(by_computer);
        if (defender.is_on_map()) call_hook(the_links.show_unit_info, defender);
        finish_display(defender);
    }
    // No later rule reads a unit of this combat.
    attackers = {};
}

int combat::assault(unit& defender) {
    const int count = collect_attackers(false, true, defender.x(), defender.y(), false, false);
    if (count == 0) {
        repaint(defender);
        return RESULT_NOT_FOUGHT;
    }
    spend_attack_aps(false);
    set_attackers_used(defender);
    return resolve(defender, count, false);
}

int combat::overrun(unit& attacker, unit& defender) {
    attackers = {};
    // A unit does not overrun itself: nothing is fought.
    if (&attacker == &defender) {
        repaint(defender);
        return RESULT_NOT_FOUGHT;
    }
    attackers[0] = &attacker;
    spend_attack_aps(true);
    show_first_attacker();
    return resolve(defender, 1, true);
}

int combat::resolve(unit& defender, int count, bool overrun_attack) {
    float attack_value = 0, defence = 0, ratio = 0;
    const int column = compute_odds(defender, count, overrun_attack, attack_value, defence, ratio);
    const int roll = general_data::roll_d10();
    const int result = combat_result(roll, column);
    lose_morale(defender, morale_loss(column, roll, defender.morale(), false, true));
    attackers_morale_loss(column, roll);
    show_results(defender, attack_value, defence, roll, column, ratio, result, count);
    return result;
}

void combat::attackers_morale_loss(int column, int roll) {
    for (unit* a : attackers)
        if (a) lose_morale(*a, morale_loss(column, roll, a->morale(), true, true));
}

void combat::show_results(unit& defender, float attack_value, float defence, int roll, int column, float ratio,
                          int result, int count) {
    const std::string title = count < 2 && attackers[0] ? attackers[0]->name() : std::string("Assault");
    combat_results.fill_results(false, defender.name(), attack_value, defence, roll, column, ratio, result, title);
}

void combat::set_attackers_used(unit& defender) {
    for (unit* a : attackers)
        if (a) a->set_used(true);
    defender.set_used(true);
}

void combat::show_first_attacker() {
    if (attackers[0]) show_attacker(*attackers[0]);
}

void combat::show_attacker(unit& u) {
    highlight(u, attacker_colour);
    process_messages();
    sleep_ms(options.comp_move_delay());
}

void combat::finish_display(unit& defender) {
    repaint(defender);
    call_hook(the_links.clear_selection);
    for (unit* a : attackers) {
        if (!a) continue;
        repaint(*a);
        if (a->is_on_map()) a->refresh_counter(true);
    }
}

std::string combat::attacker_names() const {
    std::string names;
    for (const unit* a : attackers)
        if (a) names += a->name() + ", ";
    return names;
}

int combat::listed_count() const {
    return int(std::count_if(attackers.begin(), attackers.end(), [](const unit* a) { return a != nullptr; }));
}

// ---------------------------------------------------------------------------
// Action points.

void combat::spend_attack_aps(bool overrun_attack) {
    for (unit* a : attackers) {
        if (!a) continue;
        a->add_ap(-attack_ap_cost(*a, overrun_attack));
        if (a->is_prepared_paratroop()) a->set_ap(0);
    }
}

int combat::attack_ap_cost(unit& u, bool overrun_attack) {
    int cost = attack_cost;
    if (overrun_attack && u.aps() >= 2) cost += exploitation_ap_loss(u);
    return cost;
}

int combat::exploitation_ap_loss(const unit& u) {
    if (u.nation() != RUSSIA || !techs.is_researched(exploitation_development)) return 0;
    const int chance = skills.chance(techs.effect_id(exploitation_development));
    const int roll = general_data::roll_d100();
    if (roll > chance) return 0;
    const int loss = u.aps() == 2 ? (general_data::coin_flip() ? 1 : 0) : general_data::random(u.aps() - 1);
    if (loss > 0) {
        combat_results.mark_special(SPECIAL_EXPLOITATION);
        narrate(gamefile::format("EXPL: AP loss die:%i val:%i", roll, chance));
    }
    return loss;
}

// ---------------------------------------------------------------------------
// Gathering the attackers.

int combat::collect_attackers(bool planes_only, bool confirm, int x, int y, bool other_side, bool include_used) {
    std::array<unit*, slots>& list = other_side ? interceptors : attackers;
    list = {};
    const int side = game_data.side();
    int count = 0;
    for (unit& u : units) {
        // The list has ten slots: the walk stops once they are taken.
        if (count == slots) break;
        if (u.is_naval() || !u.is_on_map() || (u.is_used() && !include_used) || u.aps() < 1) continue;
        if (!nations.is_at_war(u.nation()) || (u.type() == PLANE) != planes_only) continue;
        if (u.is_on_side(side) == other_side) continue;
        const int range = unit_attack_range(u.type(), other_side);
        const int distance = hex_grid.walkpath_distance(x, y, u.x(), u.y(), range, false);
        if (distance > range) continue;
        if (u.type() == PARATROOP && !paratroop_can_attack(u, distance)) continue;
        if (confirm && !confirm_attacker(u)) continue;
        list[std::size_t(count++)] = &u;
    }
    return count;
}

bool combat::paratroop_can_attack(const unit& u, int distance) {
    if (u.is_used()) return false;
    if (!u.is_prepared_paratroop()) return distance <= 1;
    return game_data.impulse() <= last_jump_impulse;
}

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

bool combat::can_attack(const unit* target, bool planes_only, bool confirm) {
    if (!target) return false;
    const int count = collect_attackers(planes_only, confirm, target->x(), target->y(), false, false);
    attackers = {};
    return count > 0;
}

bool combat::all_attackers_human() const {
    return std::none_of(attackers.begin(), attackers.end(),
                        [](const unit* a) { return a && is_computer_nation(a->nation()); });
}

// ---------------------------------------------------------------------------
// The computer's choices.

unit* combat::pick_overrun_attacker(unit& defender) {
    unit* best = nullptr;
    float best_value = 0.0f;
    for (unit* a : attackers) {
        if (!a || !is_computer_nation(a->nation())) continue;
        const float v = unit_attack_value(*a, defender, 1, true);
        if (v > best_value) {
            best = a;
            best_value = v;
        }
    }
    attackers = {};
    // Without a candidate no odds are worked out: no die rolls, nothing is
    // narrated.
    if (!best) return nullptr;
    attackers[0] = best;
    float attack_value = 0, defence = 0, ratio = 0;
    return compute_odds(defender, 1, true, attack_value, defence, ratio) >= overrun_column ? best : nullptr;
}

unit* combat::pick_unit_to_occupy(int x, int y) {
    collect_attackers(false, false, x, y, false, true);
    unit* best = nullptr;
    for (unit* a : attackers) {
        if (!a || a->aps() < hex_grid.move_cost(a->x(), a->y(), x, y, a->alliance())) continue;
        if (bases.find_at_hex(a->x(), a->y())) continue;
        // The strengths are compared whole: a 3.5 does not beat a 3.7.
        if (!best || a->strength() > best->strength()) best = a;
    }
    attackers = {};
    return best;
}
