// The attack and defence values of a land combat and its odds. Values are
// single-precision, as the combat tables' odds columns expect them.
#include <algorithm>
#include <cstdlib>

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "model/politics_flags.h"
#include "model/skills.h"
#include "model/techs.h"
#include "model/unit.h"
#include "warfare/combat.h"

namespace {

// The count belongs to the nation that tech_owner returns for the unit's nation. panzer_battle and
// at_barrier both work on differences between these counts.
int researched(int category, const unit& u) { return techs.count(category, nations.tech_owner(u.nation()), true); }

std::string class_name(int type) { return unit_type_name(combat::panzer_class(type)); }

}  // namespace

// The MRLS and infiltration dice are rolled before the attack and defence values are worked out,
// but their cuts are applied afterwards, to the finished defence value. The cuts multiply: with
// MRLS, paratroops and infiltration together a defence of 10 goes to 5, 2.5 and then 2. Moving a
// call changes the sequence of dice and of report lines.
combat_odds combat::compute_odds(const attack_group& group, unit& defender, bool overrun, combat_report& report) const {
    const bool mrls = mrls_hit(report);
    const bool infiltrated = infiltration(group, report);
    combat_odds odds;
    odds.attack = total_attack(group, defender, overrun, report);
    // A reference into the result, so the cuts below also change the value that is returned.
    float& defence = odds.defence;
    defence = defence_value(group, defender, report);
    const std::string& name = defender.name();
    report.add_line(gamefile::format("Assault val:%3.1f   %s def val: %3.1f", odds.attack, name.c_str(), defence));
    // In an overrun the && stops before the call, so no paratroop die is rolled for this effect.
    const bool disrupted = !overrun && paratroop_effect(group, 1, report);
    if (mrls) {
        defence *= 0.5f;
        report.add_line(gamefile::format("MRLS:%s defense -50%% Now: %3.1f", name.c_str(), defence));
    }
    if (disrupted) {
        defence *= 0.5f;
        report.add_line(gamefile::format("PARA:%s defense -50%%. Now: %3.1f", name.c_str(), defence));
    }
    if (infiltrated) {
        defence *= 0.8f;
        report.add_line(gamefile::format("INFIL:%s defense -20%%. Now: %3.1f", name.c_str(), defence));
    }
    odds.ratio = odds_ratio(odds.attack, defence);
    odds.column = odds_column(odds.ratio);
    return odds;
}

// The factors apply in a fixed order: attack value, river, anti-tank barrier, Panzer Battle. An
// attack value of 8 becomes 4 across a river and 2 at the barrier; a lead of two tank levels then
// multiplies it by 1.4 to 2.8.
float combat::unit_attack_value(const attack_group& group, unit& attacker, unit& defender, int count, bool overrun,
                                combat_report& report) const {
    float v = static_cast<float>(attacker.attack_value(count, overrun));
    const char* name = attacker.name().c_str();
    report.add_line(gamefile::format("%s starting attack value: %3.1f", name, v));
    // The river is tested first because river_ignored writes a report line when it applies;
    // without a river that line must not appear.
    if (hex_grid.has_river_between(attacker.x(), attacker.y(), defender.x(), defender.y()) &&
        !river_ignored(defender, report)) {
        report.mark_special(SPECIAL_RIVER);
        // The river special is marked even when the paratroops cancel the halving.
        if (paratroop_effect(group, 2, report)) {
            report.add_line("Para disables river defense.");
        } else {
            v *= 0.5f;
            report.add_line(gamefile::format("River defense:%s 50%% attack. str is: %3.1f", name, v));
        }
    }
    if (at_barrier(attacker, defender, report)) {
        v *= 0.5f;
        report.mark_special(SPECIAL_AT_BARRIER);
        report.add_line(gamefile::format("AT bar: lose 50%% str. %s str now %3.1f", name, v));
    }
    // 0 stands for no Panzer Battle; a success gives 0.2 or more.
    const float modifier = panzer_battle(attacker, defender, attacker.type(), report);
    if (modifier > 0.0f) v = apply_panzer_modifier(v, modifier, attacker, report);
    return v;
}

// The river, barrier and Panzer Battle dice are rolled anew for each attacker, while the size of
// the whole group goes into each unit's attack value. An empty group gives 0.
float combat::total_attack(const attack_group& group, unit& defender, bool overrun, combat_report& report) const {
    float sum = 0.0f;
    for (unit* a : group) sum += unit_attack_value(group, *a, defender, group.size(), overrun, report);
    return sum;
}

// Strength is raised by a Panzer Battle first, then terrain is added, then the computer's fort
// bonus, and morale scales the sum. Strength 6, terrain 3, a lead of one tank level, a
// computer-held fort and morale 80 give 7.2, 10.2, 17.2 and finally about 13.8. Terrain comes
// after the Panzer Battle factor so that it is not multiplied by it.
float combat::defence_value(const attack_group& group, unit& defender, combat_report& report) const {
    const int x = defender.x(), y = defender.y();
    const char* name = defender.name().c_str();
    int t = hex_grid.terrain_defense_mod(x, y);
    report.add_line(gamefile::format("DEF:%s %s terrain defense mod:%i", name,
                                     hex_grid.terrain_name(hex_grid.terrain(x, y)).c_str(), t));
    // An air unit skips the whole block below and defends with this value, whatever its strength,
    // terrain or morale.
    float d = 0.1f;
    if (!defender.is_air()) {
        const bool fort = hex_grid.has_fort(x, y);
        if (fort) {
            report.mark_special(SPECIAL_FORT);
            report.add_line("DEF:Defense includes Fort bonus.");
        }
        if (paratroop_effect(group, 0, report)) {
            t = 0;
            report.add_line(gamefile::format("DEF:Para negates terrain/fort. Terrain def:%i", t));
        }
        d = static_cast<float>(defender.strength());
        report.add_line(gamefile::format("DEF:%s Starting str is:%3.1f", name, d));
        // An empty group has no first unit, and the defender then gets no Panzer Battle. Otherwise
        // its tank level is compared with that of the first attacker alone, however many attack.
        if (const unit* first = group.first()) {
            const float modifier = panzer_battle(defender, *first, group_armour_type(group), report);
            if (modifier > 0.0f) {
                report.add_line("PZB:defender using Panzer Battle.");
                d = apply_panzer_modifier(d, modifier, defender, report);
            }
        }
        d += float(t);
        report.add_line(gamefile::format("DEF:%s str+terrain bonus:%3.1f", name, d));
        if (is_computer_nation(defender.nation()) && fort) {
            // The cast drops the fraction before the 70% is taken: 10.2 gains 7.0, not 7.14.
            d += float(static_cast<int>(d)) * 0.70f;
            report.add_line(gamefile::format("DEF:%s AI def. in Fort add 70%%. str now:%3.1f", name, d));
        }
        d = d * float(defender.morale()) * 0.01f;
    }
    report.add_line(
        gamefile::format("DEF:%s final def val:%3.1f (Mod by %3.0f%% morale)", name, d, double(defender.morale())));
    return d;
}

// The first unit's side needs a lead in tank development and then a d100 at or below the chance
// for the two classes. The lead sets the gain, not the chance: two levels give 0.4. A failed roll
// leaves no line in the report.
float combat::panzer_battle(const unit& first, const unit& second, int type, combat_report& report) const {
    const int advantage = researched(tank_development, first) - researched(tank_development, second);
    // Equal levels count as no lead, and no die is rolled.
    if (advantage <= 0) return 0.0f;
    const int chance = panzer_battle_chance(panzer_class(type), panzer_class(second.type()));
    const int roll = general_data::roll_d100();
    if (roll > chance) return 0.0f;
    const float modifier = float(advantage) * 0.2f;
    report.add_line(gamefile::format("PzB: %s vs %s", class_name(type).c_str(), class_name(second.type()).c_str()));
    report.add_line(
        gamefile::format("PzB: %s level adv:%i", nations.name(nations.tech_owner(first.nation())).c_str(), advantage));
    report.add_line(gamefile::format("PzB: Die:%i Val:%i", roll, chance));
    report.add_line(gamefile::format("PzB: modifier is: %3.1f", modifier));
    return modifier;
}

// The modifier is a gain, not a factor: a value of 5 with modifier 0.4 becomes 7.
float combat::apply_panzer_modifier(float value, float modifier, const unit& u, combat_report& report) {
    value *= 1.0f + modifier;
    report.mark_special(SPECIAL_PANZER_BATTLE);
    report.add_line(gamefile::format("PzB:%s Mod: %3.1f str now %3.1f", u.name().c_str(), modifier, value));
    return value;
}

// Stops AFV attackers whose tank count is below the defender's anti-tank count. The gap opens the
// roll, but its size appears just in the report; the chance comes from the defender's class.
bool combat::at_barrier(const unit& attacker, const unit& defender, combat_report& report) const {
    if (!defender.is_land() || attacker.type() != AFV) return false;
    const int difference = researched(tank_development, attacker) - researched(anti_tank_guns, defender);
    if (difference >= 0) return false;
    const int chance = at_barrier_chance(panzer_class(defender.type()));
    const int roll = general_data::roll_d100();
    // These lines are written before the outcome is decided, so a failed roll is reported too,
    // unlike in panzer_battle.
    report.add_line(gamefile::format("AT bar: %s vs. %s", attacker.name().c_str(), defender.name().c_str()));
    report.add_line(gamefile::format("AT bar: ATG higher than HT by:%i", std::abs(difference)));
    report.add_line(
        gamefile::format("AT bar: %s vs %s", class_name(attacker.type()).c_str(), class_name(defender.type()).c_str()));
    report.add_line(gamefile::format("AT bar: Die:%i Val:%i", roll, chance));
    return roll <= chance;
}

// The owner of the hex counts here, not the nation of the unit standing on it.
bool combat::river_ignored(const unit& defender, combat_report& report) {
    if (hex_grid.owner(defender.x(), defender.y()) != RUSSIA || is_computer_nation(BRITAIN)) return false;
    if (!is_first_russian_war_turn()) return false;
    report.add_line("River def. ignored-1st Russia war week.");
    return true;
}

bool combat::mrls_hit(combat_report& report) {
    const int value = game_data.mrls_value(game_data.side());
    const int roll = general_data::roll_d100();
    if (roll > value) return false;
    report.mark_special(SPECIAL_MRLS);
    report.add_line(gamefile::format("MRLS: def -50%% die:%i val:%i", roll, value));
    return true;
}

// One attacker of the nation that owns the skill is enough. The die is rolled after the research
// and ownership tests, so a group without such a unit draws none.
bool combat::infiltration(const attack_group& group, combat_report& report) {
    if (!techs.is_researched(infiltration_development)) return false;
    const int kind = techs.effect_id(infiltration_development);
    const int owner = skills.owner(kind);
    if (std::none_of(group.begin(), group.end(), [owner](const unit* a) { return a->nation() == owner; })) return false;
    const int chance = skills.chance(kind);
    const int roll = general_data::roll_d100();
    if (roll > chance) return false;
    report.mark_special(SPECIAL_INFILTRATION);
    report.add_line(gamefile::format("Infl: die:%i val:%i (def loses 20%%)", roll, chance));
    return true;
}

// A roll of 23 succeeds for kind 0 (up to 25) and fails for kind 1 (up to 20). Kind 2 has no
// limit, so a prepared paratroop in the group is all it needs. Separate calls in one combat roll
// separately.
bool combat::paratroop_effect(const attack_group& group, int kind, combat_report& report) {
    if (!group.has_prepared_paratroop()) return false;
    // Drawn before the kind is looked at, so kind 2 uses up a die as well.
    const int roll = general_data::roll_d100();
    const char* line = nullptr;
    switch (kind) {
    case 0:
        if (roll <= 25) line = "PARA1:Para disables terrain.";
        break;
    case 1:
        if (roll <= 20) line = "PARA2:Para disrupts defender.";
        break;
    case 2: line = "PARA3:Para disables river defense."; break;
    default: break;
    }
    if (!line) return false;
    report.add_line(line);
    report.mark_special(SPECIAL_PARATROOPS);
    return true;
}

// One AFV unit decides at once, whatever the others are; an army group comes next. An empty group
// counts as CORPS.
int combat::group_armour_type(const attack_group& group) {
    bool army_group = false;
    for (const unit* a : group) {
        if (a->type() == AFV) return AFV;
        if (a->is_army_group()) army_group = true;
    }
    return army_group ? ARMY_GROUP : CORPS;
}
