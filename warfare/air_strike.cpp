// Air strikes, their interception and naval bombardment: a plane or a group
// of warships against one enemy unit on the small strike table, costing the
// target morale and the striking plane possibly strength.
#include <algorithm>

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/platform.h"
#include "model/unit.h"
#include "warfare/assault.h"
#include "warfare/combat.h"
#include "warfare/combat_report.h"
#include "warfare/naval_logistics.h"

namespace {

// The most ships a bombardment marks used.
constexpr int bombard_marked = 4;
// The placeholders of a strike in the results window.
constexpr float strike_defence = 99.0f;
constexpr float fort_penalty = 2.0f;
constexpr float cover_penalty = 1.0f;

void highlight(unit& u, std::uint32_t colour) { call_hook(links_of_assault().highlight_counter, u, colour); }
void repaint(unit& u) { call_hook(links_of_assault().repaint_counter, u); }
void show_details(unit& u) { call_hook(links_of_assault().show_unit_info, u); }

// Cities, hills, mountains and deserts give cover from the air.
bool gives_cover(int terrain) { return terrain == 0 || terrain == 4 || terrain == 5 || terrain == 10; }

}  // namespace

float combat::strike_value(const unit& plane) {
    const float v = float(plane.strength()) * float(plane.morale()) * 0.01f;
    return std::max(v, 1.0f);
}

unit* combat::best_striker(const std::array<unit*, slots>& list) {
    unit* best = nullptr;
    float best_value = 1.0f;
    for (unit* u : list) {
        if (!u) continue;
        const float v = strike_value(*u);
        if (v > best_value) {
            best = u;
            best_value = v;
        }
    }
    return best;
}

float combat::modify_strike_value(float v, const unit& target, bool use_weather) {
    const int x = target.x(), y = target.y();
    const int weather = hex_grid.weather_at_hex(x, y);
    if (use_weather && (weather == general_data::weather_mud || weather == general_data::weather_snow)) {
        v = v * (1.0f / 3.0f);
        narrate(gamefile::format("STRIKE:def in Mud/Snow (-66%% val: %3.1f", v));
    }
    if (hex_grid.has_fort(x, y)) {
        v -= fort_penalty;
        narrate(gamefile::format("STRIKE:def in Fort (-2) val: %3.1f", v));
    } else if (gives_cover(hex_grid.terrain(x, y))) {
        v -= cover_penalty;
        narrate(gamefile::format("STRIKE:def not in open (-1) val: %3.1f", v));
    }
    if (v < 1.0f) {
        narrate("STRIKE:aval reset to 1.");
        v = 1.0f;
    }
    return v;
}

int combat::strike(unit& attacker, unit& target) {
    float v = strike_value(attacker);
    narrate(gamefile::format("STRIKE:%s starting atk val: %3.1f", attacker.name().c_str(), v));
    v = modify_strike_value(v, target, true);
    narrate(gamefile::format("STRIKE:%s modified atk val: %3.1f", attacker.name().c_str(), v));
    const int roll = general_data::roll_d6();
    const int column = static_cast<int>(v);
    const int result = strike_result(roll, column);
    combat_results.mark_result(result);
    narrate(gamefile::format("STRIKE:find results. die:%i aval:%3.1f", roll, v));
    combat_results.fill_results(true, target.name(), v, strike_defence, roll, 0, no_odds_ratio, result,
                                attacker.name());
    strike_morale_loss(attacker, column, roll, true);
    strike_morale_loss(target, column, roll, false);
    if (result != RESULT_NO_CHANGE) {
        attacker.add_strength(-point_loss(result, true) * 10);
        check_dissolved(attacker, true);
    }
    return result;
}

void combat::strike_morale_loss(unit& u, int column, int roll, bool striker) {
    const int loss = morale_loss(column, roll, u.morale(), striker, false);
    u.set_morale(std::max(1, u.morale() - loss));
}

void combat::intercept(unit& striker, unit& target, bool by_computer) {
    collect_attackers(true, false, target.x(), target.y(), true, false);
    unit* interceptor = best_striker(interceptors);
    std::string line;
    if (interceptor) {
        narrate(gamefile::format("INT:%s intercepted by %s", striker.name().c_str(), interceptor->name().c_str()));
        interceptors = {};
        interceptors[0] = interceptor;
        interceptor->use_ap();
        // The first attacker, the striker, is shown again as the one met.
        show_first_attacker();
        // The interceptor strikes the striking plane on its own hex.
        strike(*interceptor, striker);
        show_results_pause(by_computer);
        combat_results.reset_flags();
        repaint(*interceptor);
        line = gamefile::format("%s intercepting air attack by %s!\n", interceptor->name().c_str(),
                                striker.name().c_str());
    } else {
        line = gamefile::format("No interceptor found against %s!\n", striker.name().c_str());
    }
    game_log.log_line(line);
}

bool combat::air_strike(unit* target, bool by_computer) {
    if (!target) return false;
    combat_results.clear_lines();
    combat_results.reset_flags();
    collect_attackers(true, false, target->x(), target->y(), false, false);
    unit* best = best_striker(attackers);
    if (!best) {
        if (by_computer) ai_log.write("Strike aborted! (Strength <=1.0)\n");
        attackers = {};
        return false;
    }
    highlight(*target, defender_colour);
    attackers = {};
    attackers[0] = best;
    spend_attack_aps(false);
    show_first_attacker();
    intercept(*best, *target, by_computer);
    // The striker strikes with the morale the interception left it.
    strike(*best, *target);
    const std::string line =
        gamefile::format("%s unit has been Straffed by %s!", target->name().c_str(), best->name().c_str());
    narrate(line);
    log_outcome(line + "\n", by_computer);
    show_results_pause(by_computer);
    show_details(*target);
    finish_display(*target);
    // No later rule reads a plane of this strike.
    attackers = {};
    interceptors = {};
    return true;
}

int combat::best_strike_value(const unit& target) {
    collect_attackers(true, false, target.x(), target.y(), false, false);
    const unit* best = best_striker(attackers);
    attackers = {};
    return best ? static_cast<int>(strike_value(*best)) : 0;
}

// ---------------------------------------------------------------------------
// Bombardment.

int combat::count_bombard_ships(int x, int y, bool mark) {
    const int zone = hex_grid.adjacent_sea_zone(x, y);
    if (zone == NO_ZONE) return 0;
    return count_unused_warships_at(game_data.side(), zone, mark, bombard_marked);
}

void combat::bombard(unit* target, bool by_computer) {
    if (!target) return;
    combat_results.reset_flags();
    combat_results.clear_lines();
    const int ships = count_bombard_ships(target->x(), target->y(), true);
    if (ships == 0) return;
    highlight(*target, defender_colour);
    bombard_resolve(*target, ships);
    const std::string line =
        gamefile::format("Bomb:%s has been Bombarded by %i ship(s)!", target->name().c_str(), ships);
    narrate(line);
    show_results_pause(by_computer);
    show_details(*target);
    repaint(*target);
    log_outcome(line + "\n", by_computer);
}

void combat::bombard_resolve(unit& target, int ships) {
    float v = float(ships);
    narrate(gamefile::format("Bomb:starting Bombard val: %3.1f", v));
    v = modify_strike_value(v, target, false);
    const int roll = general_data::roll_d6();
    strike_morale_loss(target, std::min(static_cast<int>(v), strike_values), roll, false);
    combat_results.fill_results(true, target.name(), v, strike_defence, roll, 0, no_odds_ratio, RESULT_NO_CHANGE,
                                "Bombard");
}
