// Air strikes, their interception and naval bombardment: a plane or a group
// of warships against one enemy unit on the small strike table, costing the
// target morale and the striking plane possibly strength.
#include <algorithm>

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/nations.h"
#include "model/platform.h"
#include "model/unit.h"
#include "warfare/assault.h"
#include "warfare/combat.h"
#include "warfare/naval_logistics.h"

namespace {

// The most ships a bombardment marks used.
constexpr int bombard_marked = 4;
// The placeholders of a strike in the results window.
constexpr float strike_defence = 99.0f;
// Both penalties are subtracted from the strike value, and the value's whole part is the table
// column, so they shift the strike two columns or one.
constexpr float fort_penalty = 2.0f;
constexpr float cover_penalty = 1.0f;

void highlight(unit& u, std::uint32_t colour) { call_hook(links_of_assault().highlight_counter, u, colour); }
void repaint(unit& u) { call_hook(links_of_assault().repaint_counter, u); }
void show_details(unit& u) { call_hook(links_of_assault().show_unit_info, u); }

// Cities, hills, mountains and deserts give cover from the air.
bool gives_cover(int terrain) { return terrain == 0 || terrain == 4 || terrain == 5 || terrain == 10; }

}  // namespace

// Strength scaled by morale as a percentage: strength 8 at morale 75 gives 6.0. Weak planes are
// raised to 1.0, the value `best_striker` treats as too weak to fly.
float combat::strike_value(const unit& plane) {
    const float v = float(plane.strength()) * float(plane.morale()) * 0.01f;
    return std::max(v, 1.0f);
}

// Null when the group is empty or no plane is worth more than 1.0. The comparison is strict, so
// the first of equal planes wins: of 4.0, 6.0 and 6.0 the second is taken.
unit* combat::best_striker(const attack_group& planes) {
    unit* best = nullptr;
    float best_value = 1.0f;
    for (unit* u : planes) {
        const float v = strike_value(*u);
        if (v > best_value) {
            best = u;
            best_value = v;
        }
    }
    return best;
}

float combat::modify_strike_value(float v, const unit& target, bool use_weather, combat_report& report) {
    const int x = target.x(), y = target.y();
    const int weather = hex_grid.weather_at_hex(x, y);
    if (use_weather && (weather == general_data::weather_mud || weather == general_data::weather_snow)) {
        v = v * (1.0f / 3.0f);
        report.add_line(gamefile::format("STRIKE:def in Mud/Snow (-66%% val: %3.1f", v));
    }
    // A fort hides the terrain under it: a fort in a city costs 2, not 3.
    if (hex_grid.has_fort(x, y)) {
        v -= fort_penalty;
        report.add_line(gamefile::format("STRIKE:def in Fort (-2) val: %3.1f", v));
    } else if (gives_cover(hex_grid.terrain(x, y))) {
        v -= cover_penalty;
        report.add_line(gamefile::format("STRIKE:def not in open (-1) val: %3.1f", v));
    }
    // Keeps the column at 1 or more after the penalties.
    if (v < 1.0f) {
        report.add_line("STRIKE:aval reset to 1.");
        v = 1.0f;
    }
    return v;
}

// Used both for the strike itself and for an interception, where the striking plane is the
// `target`. One roll and one column decide the result and both morale losses. The target loses
// only morale here; strength is taken from the attacker alone.
int combat::strike(unit& attacker, unit& target, combat_report& report) const {
    float v = strike_value(attacker);
    report.add_line(gamefile::format("STRIKE:%s starting atk val: %3.1f", attacker.name().c_str(), v));
    v = modify_strike_value(v, target, true, report);
    report.add_line(gamefile::format("STRIKE:%s modified atk val: %3.1f", attacker.name().c_str(), v));
    const int roll = general_data::roll_d6();
    // The fraction is dropped, so 4.7 uses column 4.
    const int column = static_cast<int>(v);
    const int result = strike_result(roll, column);
    report.mark_result(result);
    report.add_line(gamefile::format("STRIKE:find results. die:%i aval:%3.1f", roll, v));
    report.fill_results(true, target.name(), v, strike_defence, roll, 0, no_odds_ratio, result, attacker.name());
    strike_morale_loss(attacker, column, roll, true);
    strike_morale_loss(target, column, roll, false);
    // Strength goes in steps of ten for each point lost, and the check for a dissolved unit has to
    // follow, as it judges the strength that is left.
    if (result != RESULT_NO_CHANGE) {
        attacker.add_strength(-point_loss(result, true) * 10);
        check_dissolved(attacker, true, NO_NATION, report);
    }
    return result;
}

// The loss depends on the unit's present morale, so an earlier loss affects a later one. Morale
// stops at 1: a unit at 3 that loses 5 is left with 1.
void combat::strike_morale_loss(unit& u, int column, int roll, bool striker) const {
    const int loss = morale_loss(column, roll, u.morale(), striker, false);
    u.set_morale(std::max(1, u.morale() - loss));
}

void combat::intercept(unit& striker, unit& target, bool by_computer, combat_report& report) const {
    // Interceptors are gathered for the hex of the unit under attack, not for the striker's hex,
    // and only the best one flies.
    unit* interceptor = best_striker(collect_attackers(true, false, target.x(), target.y(), true, false));
    std::string line;
    if (interceptor) {
        report.add_line(
            gamefile::format("INT:%s intercepted by %s", striker.name().c_str(), interceptor->name().c_str()));
        interceptor->use_ap();
        // The striker is shown again as the one met.
        show_attacker(striker);
        // The interceptor strikes the striking plane on its own hex.
        strike(*interceptor, striker, report);
        show_results_pause(report, by_computer);
        // The caller goes on to use the same report for the main strike, so the flags set by the
        // interception are cleared once its results have been shown.
        report.reset_flags();
        repaint(*interceptor);
        line = gamefile::format("%s intercepting air attack by %s!\n", interceptor->name().c_str(),
                                striker.name().c_str());
    } else {
        line = gamefile::format("No interceptor found against %s!\n", striker.name().c_str());
    }
    game_log.log_line(line);
}

// Without a target, or without a plane worth more than 1.0, it returns nothing before any action
// points are spent. After that the order counts: the striker pays, is met by an interceptor if
// there is one, and then strikes.
std::optional<combat_report> combat::air_strike(unit* target, bool by_computer) const {
    if (!target) return std::nullopt;
    unit* best = best_striker(collect_attackers(true, false, target->x(), target->y(), false, false));
    if (!best) {
        if (by_computer) ai_log.write("Strike aborted! (Strength <=1.0)\n");
        return std::nullopt;
    }
    combat_report report;
    highlight(*target, defender_colour);
    const attack_group striker(*best);
    // Paid before the interception, so the striker's action points are gone however that turns
    // out.
    spend_attack_aps(striker, false, report);
    show_first_attacker(striker);
    // An interception costs the striker morale but no strength, so it is still there to make its
    // strike, at a lower value if morale was lost.
    intercept(*best, *target, by_computer, report);
    // The striker strikes with the morale the interception left it.
    strike(*best, *target, report);
    const std::string line =
        gamefile::format("%s unit has been Straffed by %s!", target->name().c_str(), best->name().c_str());
    report.add_line(line);
    log_outcome(line + "\n", by_computer);
    show_results_pause(report, by_computer);
    show_details(*target);
    finish_display(striker, *target);
    return report;
}

// Makes the same choice as `air_strike` but spends nothing, so 0 means that a strike now would
// find no plane. The value is the one before weather, terrain and interception, cut to a whole
// number: 6.75 gives 6.
int combat::best_strike_value(const unit& target) {
    const unit* best = best_striker(collect_attackers(true, false, target.x(), target.y(), false, false));
    return best ? static_cast<int>(strike_value(*best)) : 0;
}

// ---------------------------------------------------------------------------
// Bombardment.

int combat::count_bombard_ships(int x, int y, bool mark) {
    // A hex without an adjacent sea zone cannot be bombarded. Otherwise the unused warships of the
    // side now playing are counted in that zone.
    const int zone = hex_grid.adjacent_sea_zone(x, y);
    if (zone == NO_ZONE) return 0;
    return count_unused_warships_at(game_data.side(), zone, mark, bombard_marked);
}

std::optional<combat_report> combat::bombard(unit* target, bool by_computer) const {
    if (!target) return std::nullopt;
    // Passing true marks the ships as used while counting them, so calling this just to look would
    // use them up.
    const int ships = count_bombard_ships(target->x(), target->y(), true);
    if (ships == 0) return std::nullopt;
    combat_report report;
    highlight(*target, defender_colour);
    bombard_resolve(*target, ships, report);
    const std::string line =
        gamefile::format("Bomb:%s has been Bombarded by %i ship(s)!", target->name().c_str(), ships);
    report.add_line(line);
    show_results_pause(report, by_computer);
    show_details(*target);
    repaint(*target);
    log_outcome(line + "\n", by_computer);
    return report;
}

// The number of ships is the starting value, and weather is left out. Five ships against a fort
// strike at 3.0; two would fall to 0 and are raised to 1.0. No unit stands on the attacking side,
// so only the target's morale changes and the result shown is always no change.
void combat::bombard_resolve(unit& target, int ships, combat_report& report) const {
    float v = float(ships);
    report.add_line(gamefile::format("Bomb:starting Bombard val: %3.1f", v));
    v = modify_strike_value(v, target, false, report);
    const int roll = general_data::roll_d6();
    // Many ships could point past the last column of the table, so the column is capped at
    // `strike_values`.
    strike_morale_loss(target, std::min(static_cast<int>(v), strike_values), roll, false);
    report.fill_results(true, target.name(), v, strike_defence, roll, 0, no_odds_ratio, RESULT_NO_CHANGE, "Bombard");
}
