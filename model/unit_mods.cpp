/*
 * Changes the strength, efficiency, cost, APs, morale and supply of many units at once, by walking
 * the list `units` and picking units by nation, side, domain or hex. Reorganization, the
 * percentage raises, the efficiency loss and researched effects hand their amounts to
 * `modify_unit`, which changes the value and then sees to the counter and the debug line.
 * Blitzkrieg and bombing damage call the unit's own setters and bypass it. Strength changes travel
 * as whole tenths, while reorganization costs are worked out in full points.
 */
#include "model/unit_mods.h"

#include <algorithm>
#include <cmath>

#include "model/bases.h"
#include "model/effects.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "model/game_options.h"
#include "model/messages.h"
#include "model/supply.h"

namespace {

// The Blitzkrieg box on the French and Low Countries front.
constexpr int blitz_first_column = 10;
// The row limit is exclusive and the first column inclusive: (10,20) lies in the box, (10,21) and
// (9,20) do not.
constexpr int blitz_row_limit = 21;
// A unit in the box is hit when its d100 roll is below this.
constexpr int blitz_chance = 40;

// The value of a unit that a kind changes.
int current_value(const unit& u, int kind) {
    // Each value comes back in the unit of measure `modify_unit` expects, tenths for both
    // strengths, so a percentage of it can be passed straight on. An unknown kind gives 0.
    switch (kind) {
    case MOD_EFFICIENCY: return u.efficiency();
    case MOD_FULL_STRENGTH: return u.full_strength_tenths();
    case MOD_COST: return u.cost();
    case MOD_APS: return u.ap_max();
    case MOD_STRENGTH: return u.strength_tenths();
    default: return 0;
    }
}

// The partition types that leave a unit cut off from reorganization: no
// supply path to a base.
bool is_cut_off_for_reorganization(const unit& u) {
    // Preset to "no base", so a trace that leaves both untouched counts as cut off.
    int partition = -1, type = ISOLATED;
    supply_net.trace_to_base(u.x(), u.y(), u.alliance(), partition, type);
    // Finding a base is not enough: a partition of one of these three types still refuses
    // reorganization.
    return partition == -1 || type == ISO_HOME_NOSEA || type == ISO_NOHOME_NOSEA || type == ISOLATED;
}

// Balance and improvement: the percent of the full strength, in tenths,
// added to full and current strength alike. Returns the amount.
int raise_strength(unit& u, int percent) {
    // The amount is fixed before either value changes, so both get the same addition. With 10
    // percent, a full strength of 50 tenths and a current one of 30 become 55 and 35: the unit
    // gains strength but its losses are not made good, unless a limit stops one of the two.
    int amount = general_data::percent_of_int(u.full_strength_tenths(), percent);
    modify_unit(u, MOD_FULL_STRENGTH, amount);
    modify_unit(u, MOD_STRENGTH, amount);
    return amount;
}

// The candidates of a bombing raid on the power, in list order.
std::vector<unit*> bombing_candidates(int power, bool naval) {
    // A raid on Russia can hit Russian units alone. A raid on another power can hit units of every
    // nation at war on that power's side except Russia, not just the power's own.
    std::vector<unit*> found;
    int code = nations.alliance(power);
    for (unit& u : units) {
        if (u.is_naval() != naval) continue;
        int n = u.nation();
        bool candidate =
            power == RUSSIA ? n == RUSSIA : nations.is_on_side(n, code) && nations.is_at_war(n) && n != RUSSIA;
        if (candidate) found.push_back(&u);
    }
    return found;
}

// Each round picks the k-th candidate, k = 1 + random(total - 1).
template <typename Damage>
std::vector<std::string> bomb_units(int count, int power, bool naval, Damage damage) {
    // The candidates are gathered once, before the first round, so one unit can be hit in several
    // rounds. With no candidates each round still yields a line, and the result holds `count`
    // lines either way.
    std::vector<std::string> lines;
    std::vector<unit*> candidates = bombing_candidates(power, naval);
    int total = int(candidates.size());
    for (int round = 0; round < count; ++round) {
        if (total == 0) {
            lines.push_back("no unit found.");
            continue;
        }
        // The random range includes both ends, so k runs from 1 to total and k - 1 is a valid
        // index. With 5 candidates, random(4) gives 0..4 and the index is 0..4.
        int k = 1 + general_data::random(total - 1);
        lines.push_back(damage(*candidates[static_cast<std::size_t>(k - 1)]));
    }
    return lines;
}

}  // namespace

// --- One unit -------------------------------------------------------------------------------

std::string unit_mod_line(const unit& u, int kind, int amount) {
    const char* name = u.name().c_str();
    switch (kind) {
    case MOD_EFFICIENCY: return gamefile::format("Mod %s EFF by %i", name, amount);
    // Strength amounts come in tenths and are shown in points: 5 prints as 0.5.
    case MOD_FULL_STRENGTH: return gamefile::format("Mod %s STR by %3.1f", name, amount * 0.1);
    case MOD_COST: return gamefile::format("Mod %s CST by %i", name, amount);
    case MOD_APS: return gamefile::format("Mod %s APS by %i", name, amount);
    case MOD_STRENGTH: return gamefile::format("Mod %s CSTR by %3.1f", name, amount * 0.1);
    default: return "Mod unknown.";
    }
}

// The sign of the amount gives the direction; a loss is passed as a negative number. Callers need
// no range checks of their own.
void modify_unit(unit& u, int kind, int amount) {
    // The unit's additions hold every value within its floor and its ceiling
    // (model/limits.h).
    switch (kind) {
    case MOD_EFFICIENCY: u.add_efficiency(amount); break;
    case MOD_FULL_STRENGTH: u.add_full_strength(amount); break;
    case MOD_COST: u.add_cost(amount); break;
    case MOD_APS:
        // The maximum and the current APs move together, so a raise can be used at once.
        u.add_ap_max(amount);
        u.add_ap(amount);
        break;
    case MOD_STRENGTH: u.add_strength(amount); break;
    default: break;
    }
    if (u.is_on_map()) u.refresh_counter();
    // The line shows the amount asked for, which can be more than the value really moved when a
    // limit stopped it.
    if (options.debug_unit_upgrade()) messages().add_line(unit_mod_line(u, kind, amount));
}

// --- Reorganization ---------------------------------------------------------------------------

int reorganize_units(int power) {
    // Read once and kept as the budget: nothing is paid until after the loop, and `spent` tracks
    // what has been promised so far.
    int purse = nations.purse(power);
    if (purse < 1) return 0;
    message_window& window = messages();
    int level = nations.upgrade_level(power);
    window.add_line(gamefile::format("%s Reorganization.  Upg. level is %i.", nations.adjective(power).c_str(), level));
    double spent = 0;
    for (unit& u : units) {
        // Units are matched by the power that commands their nation, so a power also pays for the
        // minors under it.
        if (nations.major_power(u.nation()) != power || !u.is_on_map() || u.is_naval()) continue;
        if (nations.purse(power) < 1) continue;
        double missing = u.full_strength() - u.strength();
        if (missing <= 0) continue;
        // Each missing point costs level + 1, doubled for air units. At level 1, a land unit short
        // of 1.5 points costs 3.0 and an air unit 6.0.
        double cost = (level + 1) * missing * (u.is_air() ? 2 : 1);
        const char* name = u.name().c_str();
        if (is_cut_off_for_reorganization(u)) {
            window.add_line(gamefile::format("%-15s cost %3.1f  Isolated! No Reorg.", name, cost));
        } else if (purse >= spent + cost + 0.5) {
            // The missing tenths, rounded, so that the unit is back at full strength.
            modify_unit(u, MOD_STRENGTH, int(std::lround(missing * 10)));
            window.add_line(gamefile::format("%-15s cost %3.1f (%s)", name, cost, nations.name(u.nation()).c_str()));
            // The 0.5 in the test above covers the rounding of the final payment, so the purse
            // cannot be overdrawn. With a purse of 10 and 6.0 spent, a cost of 3.0 fits (9.5); a
            // further 3.0 does not (12.5).
            spent += cost;
        } else {
            // A unit that is too dear is passed over and the loop goes on, so a cheaper one later
            // in the list may still be restored. List order decides who is served first.
            window.add_line(gamefile::format("%-15s cost %3.1f  no $$! No Reorg.", name, cost));
        }
    }
    if (spent <= 0) {
        window.add_line("None.");
    } else {
        // Rounded to the nearest point here but truncated in the return value: 4.5 spent takes 5
        // from the purse and returns 4.
        nations.add_purse(power, -int(spent + 0.5));
        window.add_line(gamefile::format("                SUM: %3.1f", spent));
        window.add_line(" ");
    }
    return int(spent);
}

// Caption and clearing come first because each power appends its lines to this same window. Powers
// with nothing to restore add "None.", which alone does not open the window.
void reorganize_side(int side) {
    message_window& window = messages();
    window.set_caption(gamefile::format("%s Reorganization.", general_data::alliance_name(side).c_str()));
    window.clear_lines();
    int total = 0;
    for (int p = 0; p < general_data::powers; ++p)
        if (nations.is_on_side(p, side)) total += reorganize_units(p);
    if (total > 0) window.show_if_not_empty();
}

// --- Balance, improvement and efficiency loss ---------------------------------------------------

void apply_balance(int percent) {
    message_window& window = messages();
    window.clear_lines();
    window.set_caption(gamefile::format("Applying %i%% balance.", percent));
    for (unit& u : units) {
        if (u.is_naval() || !is_computer_nation(u.nation())) continue;
        double before = u.full_strength();
        int amount = raise_strength(u, percent);
        // The old full strength stands in brackets: 10 percent on 5.0 reads "added 0.50.
        // Now:5.50(5.00)".
        window.add_line(gamefile::format("%s added %4.2f. Now:%4.2f(%4.2f)", u.name().c_str(), amount * 0.1,
                                         u.full_strength(), before));
    }
    window.show_if_not_empty();
}

// Adds no lines of its own, though `modify_unit` still reports each change when its debug option
// is on.
void improve_nation_units(int nation, int percent) {
    for (unit& u : units)
        if (!u.is_naval() && u.nation() == nation) raise_strength(u, percent);
}

// Every unit draws its own percentage. With an efficiency of 80 and a draw of 10, the loss is 8.
// The lines are appended to the message window, which is neither cleared nor shown here.
void unit_efficiency_loss(int nation, bool show) {
    for (unit& u : units) {
        if (u.is_naval() || u.nation() != nation) continue;
        int pct = general_data::random(20);
        int old_efficiency = u.efficiency();
        int loss = general_data::percent_of_int(old_efficiency, pct);
        modify_unit(u, MOD_EFFICIENCY, -loss);
        u.refresh_counter();
        if (show)
            messages().add_line(gamefile::format("%s old E:%i new E:%i (-%i%%)", u.name().c_str(), old_efficiency,
                                                 u.efficiency(), pct));
    }
}

// --- Blitzkrieg -----------------------------------------------------------------------------------

void apply_blitzkrieg(int morale_range, bool benelux) {
    message_window& window = messages();
    window.set_caption("Blitzkrieg!");
    window.clear_lines();
    for (unit& u : units) {
        // Land units only: a ship's x and y are its location and fleet role.
        if (u.alliance() != ALLIED || !u.is_on_map() || !u.is_land()) continue;
        // The owner of the ground counts, not the unit's nation, so an ALLIED unit of a third
        // nation standing in France is shocked too.
        int owner = hex_grid.owner(u.x(), u.y());
        if (owner != FRANCE && owner != BENELUX) continue;
        if (u.x() < blitz_first_column || u.y() >= blitz_row_limit) continue;
        // Without the flag only the Benelux units are spared; other units on Benelux hexes stay
        // in.
        if (!benelux && u.nation() == BENELUX) continue;
        if (general_data::roll_d100() >= blitz_chance) continue;
        u.set_morale(general_data::random(morale_range) + 10);
        u.set_supply(general_data::coin_flip() ? 1 : 2);
        u.refresh_counter();
        if (options.debug_blitz())
            window.add_line(gamefile::format("%s new M: %i S:%i", u.name().c_str(), u.morale(), u.supply()));
    }
    // Lines are added only with the debug option, so otherwise the cleared window has nothing to
    // show.
    window.show_if_not_empty();
}

// --- Bombing damage ----------------------------------------------------------------------------------

std::vector<std::string> unit_ap_loss(int count, int power) {
    // Land and air units only. A unit whose AP maximum is 2 or less keeps it, and the round is
    // used up all the same.
    return bomb_units(count, power, false, [](unit& u) {
        if (u.ap_max() < 3) return gamefile::format("%s APs at 2.", u.name().c_str());
        u.add_ap_max(-1);
        return gamefile::format("%s AP loss.", u.name().c_str());
    });
}

// The flag chooses between ships alone and land and air units alone; the two are never mixed in
// one call.
std::vector<std::string> unit_cost_increase(int count, int power, bool naval) {
    return bomb_units(count, power, naval, [](unit& u) {
        u.add_cost(1);
        return gamefile::format("%s cost increase.", u.name().c_str());
    });
}

// --- Effects -----------------------------------------------------------------------------------------

void apply_effect_to_units(int kind, int side, int nation, int points, int domain, int type, int type_mode, bool minors,
                           int percent) {
    // Kind 0 marks a record without a unit effect, so the list is not walked.
    if (kind == 0) return;
    effect_filter filter(side, nation, domain, type, type_mode, minors);
    for (unit& u : units) {
        if (!filter.passes(u.domain(), u.type(), u.nation())) continue;
        // Points of zero or below select the percentage, so a fixed amount can only be a raise.
        // The percentage is taken of each unit's own value: 10 percent of a full strength of 40
        // tenths adds 4 tenths.
        int amount = points > 0 ? points : general_data::percent_of_int(current_value(u, kind), percent);
        modify_unit(u, kind, amount);
    }
}
