/*
 * Applies the rules that change many units at once: supply, morale, action points, countdowns and
 * statuses. The rules walk the global unit list and filter it by status, side, type or nation, so
 * one rule picks up units in the state another left them in. Countdown rules lower the counter
 * first and then release the units below 1. Supply must be set before morale, because morale is
 * worked out from it. The reports share one message window, which start_report empties, so the
 * lines of one report must be shown before the next begins.
 */
#include "model/upkeep.h"

#include <string>

#include "model/effects.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "model/supply.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "model/unit_rules.h"
#include "model/game_options.h"
#include "model/messages.h"
#include "model/platform.h"

namespace {

// The one set of hooks the rules here call; links_of_upkeep hands it out by reference so that the
// windows can fill it.
upkeep_links the_links;

// The column from which the attrition in Russia starts to bite.
constexpr int attrition_column = 26;

// The message window as the rules over many units use it: cleared, titled.
message_window& start_report(const std::string& title) {
    // This is the shared window, not a new one: lines still in it from an earlier report are lost
    // here.
    message_window& window = messages();
    window.clear_lines();
    window.set_caption(title);
    return window;
}

// Harbour units are not singled out here, so rules that must skip them test for HARBOR themselves.
bool is_land_or_air_on_map(const unit& u) { return u.is_on_map() && !u.is_naval(); }

// Keeps a refresh value within 1..150 as the morale rule does: below 0 it
// becomes 1, above 150 it becomes 150. Values are in tenths.
int morale_term(int tenths) {
    // Only negative values are lifted, to 10 tenths or 1 point; a value of exactly 0 passes
    // unchanged.
    if (tenths < 0) return 10;
    if (tenths > MORALE_LIMIT * 10) return MORALE_LIMIT * 10;
    return tenths;
}

// Reports a unit line only while the "AP Reset Info" debug option is on.
void ap_line(bool debug, const char* fmt, const unit& u) {
    // The format must hold exactly one %s, which takes the unit's name.
    if (debug) messages().add_line(gamefile::format(fmt, u.name().c_str()));
}

// The action points of one land or air unit after the reset to its maximum.
void reset_unit_aps(unit& u, bool debug) {
    // The steps below build on each other, so their order matters: reductions by place and supply
    // come first, then the caps by weather, which can override them. The result is stored once at
    // the end.
    const int weather = u.weather();
    const bool mud = weather == general_data::weather_mud;
    const bool in_russia = u.hex_owner() == RUSSIA;
    int aps = u.ap_max();
    if (mud) ap_line(debug, "%s is in MUD. 2AP Max.", u);
    // Tests for exactly 3 points, so an army group with another maximum is not touched by this
    // step.
    if (u.type() == ARMY_GROUP && aps == 3 && in_russia && !russian_winter_has_begun()) {
        aps = 2;
        ap_line(debug, "%s reduced to 2 (in Russia).", u);
    }
    if (u.supply() < 5 && aps >= 1 && u.is_land()) {
        aps -= 1;
        ap_line(debug, "%s APs reduced by supply. (lose 1.)", u);
    }
    // Comes on top of the point lost just above: a land unit with 5 points and supply 0 drops to 4
    // and then to 2.
    if (u.supply() == 0) aps = general_data::half(aps, false);
    if (mud && aps >= 3) aps = 2;
    // Sets 1 outright instead of capping, so an army group in mud gets its point even if supply
    // had brought it to 0.
    if (mud && u.is_army_group()) {
        aps = 1;
        ap_line(debug, "%s Army Group in Mud. Get 1 AP.", u);
    }
    // Also an outright value: in mud or snow a plane has 1 point whatever the supply steps left
    // it.
    if (u.type() == PLANE && (mud || weather == general_data::weather_snow)) aps = 1;
    const int zone = hex_grid.weather_zone(u.x(), u.y());
    // Runs after the plane rule, so the single point of an Axis plane in arctic snow is halved as
    // well.
    if (u.alliance() == AXIS && in_russia && weather == general_data::weather_snow &&
        (zone == general_data::zone_arctic_circle || zone == general_data::zone_arctic))
        aps = general_data::half(aps, true);
    u.set_ap(aps);
    // "Chaos at OKW": the coin is flipped only for the units the handicap reaches.
    if (game_data.year() >= 2 && game_data.side() == general_data::axis_side && options.chaos_at_okw() &&
        u.nation() == GERMANY && u.is_army_group() && general_data::coin_flip()) {
        // Replaces the value stored above, so a group that had been reduced to 0 ends with 1.
        u.set_ap(1);
        ap_line(debug, "Chaos at OKW! %s gets 1 AP.", u);
    }
}

}  // namespace

upkeep_links& links_of_upkeep() { return the_links; }

// ---------------------------------------------------------------------------
// Supply and morale.

int traced_unit_supply(const unit& u) {
    // The order bypasses the trace completely, so the position of the unit has no influence on its
    // supply while the order stands.
    if (u.is_ag_or_harbor() && u.has_stand_and_die()) return supply_net.fixed_supply(u.type() == ARMY_GROUP ? 0 : 1);
    int value = supply_net.unit_supply(u.x(), u.y(), u.alliance(), supply_net.trace_limit(), u);
    // A negative trace result counts as no supply, so callers get 0 or more from a trace.
    return value < 0 ? 0 : value;
}

// Keeps 70 % of the old morale and adds a tenth of the gap to the efficiency for each supply
// point. Morale 80 and efficiency 100 give b = 560 and g = 440 tenths, so supply 10 yields 100,
// supply 5 yields 78 and supply 0 yields 56. Each call starts from the current morale, so a
// repeated refresh moves it again.
int refreshed_morale(const unit& u, int supply) {
    // Worked in tenths so that 70 % of a morale is exact.
    const int b = morale_term(u.morale() * 7);
    // When 70 % of the morale already exceeds the efficiency, the gap is negative and becomes 1
    // point. Morale 100 and efficiency 50 at supply 10 therefore give 71.
    const int g = morale_term(u.efficiency() * 10 - b);
    const int morale = (b * 10 + g * supply) / 100;
    return morale < 0 ? 0 : morale;
}

void refresh_friendly_units(int side) {
    const bool debug = options.debug_unit_supply() != 0;
    // Army groups first: the other units trace their supply to them.
    auto supply_pass_over = [&](const std::string& title, bool army_groups) {
        message_window& window = start_report(title);
        {
            // The pass object lives for the whole loop and ends with this block, before the window
            // is shown.
            supply_pass pass;
            for (unit& u : units) {
                if (!is_land_or_air_on_map(u) || !u.is_on_side(side) || u.type() == HARBOR) continue;
                if ((u.type() == ARMY_GROUP) != army_groups) continue;
                if (debug) window.add_line(gamefile::format("Calc_supply for %s.", u.name().c_str()));
                u.set_supply(traced_unit_supply(u));
            }
        }
        window.show_if_not_empty();
    };
    supply_pass_over("Resetting AG units supply.", true);
    supply_pass_over("Resetting all units supply.", false);
    start_report("Resetting all units morale.");
    // Must follow both supply passes. Harbour units are included here although the passes skip
    // them, so their morale uses the supply they already hold.
    for (unit& u : units)
        if (is_land_or_air_on_map(u) && u.is_on_side(side)) u.set_morale(refreshed_morale(u, u.supply()));
    start_report("Done refreshing frienldy units.");
}

// ---------------------------------------------------------------------------
// Action points and used flags.

void reset_action_points() {
    const bool debug = options.debug_ap_reset() != 0;
    message_window& window = messages();
    if (debug) window.clear_lines();
    window.set_caption("Resetting APs.");
    for (int side = 0; side <= 1; ++side) {
        for (unit& u : units) {
            if (!u.is_on_map() || !u.is_on_side(side)) continue;
            // Naval units keep this full value; land and air units have it worked out again by
            // reset_unit_aps.
            u.set_ap(u.ap_max());
            if (!u.is_naval()) reset_unit_aps(u, debug);
        }
    }
    if (debug) window.show_if_not_empty();
}

void reset_for_impulse() {
    busy_cursor busy;
    reset_action_points();
    // Planes stay on guard and transports stay loaded.
    for (unit& u : units)
        if (u.is_on_map() && u.type() != PLANE && u.type() != TRANSPORT) u.set_used(false);
    // Comes last so that the counters are refreshed after the points and used flags have changed.
    for (unit& u : units)
        if (is_land_or_air_on_map(u)) u.refresh_counter(true);
}

bool apply_hold_handicap(unit& u, int target_x, int target_y) {
    // Only a move to a smaller x with a target y of at most 22 qualifies: from x 30 the hex
    // (29,22) does, while (30,22) and (29,23) do not.
    if (!nations.is_at_war(RUSSIA) || !options.hold_stand_and_die() || u.hex_owner() != RUSSIA ||
        !russian_winter_has_begun() || target_x >= u.x() || target_y > 22 || u.alliance() != AXIS)
        return false;
    if (general_data::roll_d100() >= 33) return false;
    const int loss = general_data::random(3);
    // A drawn loss of 0 is reported as no handicap, so true means that points were really taken.
    if (loss == 0) return false;
    u.add_ap(-loss);
    call_hook(the_links.show_unit_info, u, true);
    return true;
}

// ---------------------------------------------------------------------------
// End of an impulse.

void eliminate_reserve_units() {
    message_window& window = start_report("Eliminating units left in reserve.");
    for (unit& u : units) {
        if (u.is_naval() || u.status() != IN_RESERVE) continue;
        // The countdown is not reset, so count_down_eliminated works down from the number the unit
        // carried in reserve.
        u.set_status(ELIMINATED);
        window.add_line(gamefile::format("%s eliminated!", u.name().c_str()));
    }
    window.show_if_not_empty();
}

// ---------------------------------------------------------------------------
// Start of a turn.

void complete_forts() {
    for (unit& u : units) {
        if (!u.is_fortifying_engineer()) continue;
        // The count goes on while the engineer is off the map; once it is below 1, the fort is
        // completed by the first call that finds the unit on the map.
        u.add_countdown(-1);
        // An engineer in reserve keeps its order until it is on the map again.
        if (!u.is_on_map() || u.countdown() >= 1) continue;
        u.set_order(0);
        u.refresh_counter();
        hex_grid.set_fort(u.x(), u.y(), true);
        call_hook(the_links.draw_fort, u.x(), u.y());
        if (!is_computer_nation(u.nation())) {
            // Each fort has its own report, shown before the loop goes on, because the next
            // start_report empties the window.
            message_window& window = start_report("Engineer completes fortification.");
            window.add_line(gamefile::format("%s %s has completed Fort construction.",
                                             nations.adjective(u.nation()).c_str(), u.name().c_str()));
            window.show_if_not_empty();
        }
    }
}

// Lowering and releasing are separate loops, since only the first is limited to the side. A unit
// with countdown 3 becomes buildable on the third call for its side.
void count_down_eliminated(int side) {
    for (unit& u : units)
        if (u.status() == ELIMINATED && u.is_on_side(side)) u.add_countdown(-1);
    for (unit& u : units)
        if (u.status() == ELIMINATED && u.countdown() < 1) u.set_status(BUILDABLE);
}

void clear_stand_and_die() {
    // For these unit types a countdown of 0 ends the order, after which traced_unit_supply traces
    // their supply again.
    for (unit& u : units)
        if (u.is_ag_or_harbor() && u.has_stand_and_die()) u.set_countdown(0);
}

void start_production() {
    for (unit& u : units) {
        // This is the number count_down_production lowers: with a build time of 2 the unit is
        // released on the second call for its side.
        if (u.is_bought()) u.set_countdown(u.build_time());
        if (u.status() == IN_PROD_DIS) u.set_status(IN_PRODUCTION);
    }
}

void make_dissolved_buildable() {
    for (unit& u : units)
        if (u.status() == DISSOLVED) u.set_status(BUILDABLE);
}

void count_down_production(int side) {
    for (unit& u : units)
        if (u.status() == IN_PRODUCTION && u.is_on_side(side)) u.add_countdown(-1);
    for (unit& u : units) {
        if (u.status() != IN_PRODUCTION || u.countdown() >= 1) continue;
        // A finished harbour unit waits as a sea transport without a sea zone instead of joining
        // the new units.
        if (u.type() == HARBOR) {
            u.set_status(SEA_TRANS);
            u.set_sea_zone(NO_LOC);
        } else {
            u.set_status(NEW);
        }
    }
}

// ---------------------------------------------------------------------------
// Recruits, Vichy and France.

namespace {

bool is_recruit_of(const unit& u, int country, int side) {
    // Requires RECRUITABLE, so a unit that either recruiting rule has already taken is not taken
    // twice.
    return u.status() == RECRUITABLE && !u.is_naval() && u.recruit_country() == country && u.is_on_side(side);
}

}  // namespace

void start_recruiting(int country, int side) {
    message_window& window =
        start_report(gamefile::format("%s recruiting begins in %s", general_data::alliance_name(side).c_str(),
                                      nations.name(country).c_str()));
    window.set_list_colour(standard_list_colour);
    for (unit& u : units) {
        if (!is_recruit_of(u, country, side)) continue;
        u.set_status(IN_PRODUCTION);
        // The unit enters production directly with its own countdown of 2, so
        // count_down_production releases it on the second call for its side.
        u.set_countdown(2);
        window.add_line(gamefile::format("%s recruited. Ready in %i turns.", u.name().c_str(), u.countdown()));
    }
    window.show_if_not_empty();
}

void activate_recruits(int country, int side) {
    message_window& window =
        start_report(gamefile::format("Activating %s Recuits...", general_data::alliance_name(side).c_str()));
    window.set_list_colour(standard_list_colour);
    for (unit& u : units) {
        if (!is_recruit_of(u, country, side)) continue;
        // Skips production altogether, unlike start_recruiting: the unit can be bought at once and
        // its old position is cleared.
        u.set_status(BUILDABLE);
        u.set_position(0, 0);
        window.add_line(gamefile::format("%s unit now available.", u.name().c_str()));
    }
    window.show_if_not_empty();
}

void make_vichy_units_buildable() {
    for (unit& u : units) {
        if (u.nation() != VICHY) continue;
        u.set_status(BUILDABLE);
        u.refresh_counter();
    }
}

void remove_french_units() {
    message_window& window = start_report("Removing 80% of French units.");
    for (unit& u : units) {
        if (u.nation() != FRANCE) continue;
        const char* name = u.name().c_str();
        if (u.status() == ON_MAP) {
            window.add_line(gamefile::format("%13s Ignored - on map.", name));
        } else if (u.status() == GONE) {
            window.add_line(gamefile::format("%13s Ignored - Already Gone.", name));
        } else {
            // The die is rolled only for units neither on the map nor gone. A roll of 80 passes
            // the unit to Britain with its status unchanged, a roll of 79 removes it.
            const int die = general_data::roll_d100();
            if (die >= 80) {
                u.set_nation(BRITAIN);
                window.add_line(gamefile::format("%13s off map. Survived! Brit conrtrol. die(%i)", name, die));
            } else {
                u.set_status(GONE);
                window.add_line(gamefile::format("%13s now GONE. num(%i)", name, die));
            }
        }
    }
    window.show_if_not_empty();
}

// ---------------------------------------------------------------------------
// Russia.

void axis_supply_attrition_in_russia() {
    const bool debug = options.debug_russian_winter() != 0;
    for (unit& u : units) {
        if (!is_land_or_air_on_map(u) || u.type() == HARBOR || u.alliance() != AXIS || u.hex_owner() != RUSSIA)
            continue;
        // The loss grows eastward: x 27 gives reach 0, x 32 gives 3 and the first extra point, x
        // 38 gives 6 and both. West of the column the reach is 0 or negative, and a loss that is
        // not positive is skipped below.
        const int reach = (u.x() - attrition_column) / 2;
        int loss = general_data::random(reach);
        if (reach > 2) ++loss;
        if (reach > 5) ++loss;
        if (loss <= 0) continue;
        const int old_supply = u.supply();
        u.set_supply(old_supply - loss);
        // Morale follows the lowered supply at once, which is a further refresh on top of any made
        // earlier. A later refresh_friendly_units sets the supply anew and replaces the loss.
        u.set_morale(refreshed_morale(u, u.supply()));
        u.refresh_counter();
        if (debug)
            messages().add_line(gamefile::format("%13s S:%2i N:%i M:%3i EM:%i N:%i", u.name().c_str(), old_supply,
                                              u.supply(), u.morale(), reach, loss));
    }
}

// The window is titled first because the attrition adds its debug lines to whatever report is
// open.
void russian_winter() {
    message_window& window = start_report("Russain Winter effects:");
    if (!options.japan_war_in_siberia()) {
        // The Siberian armies become available for placement.
        for (unit& u : units)
            if (u.type() == ARMY && u.nation() == RUSSIA) u.set_status(NEW);
    }
    effects.apply(russian_winter_effect);
    axis_supply_attrition_in_russia();
    window.show_if_not_empty();
}

void apply_partisan_effects() {
    // The attrition writes lines only under its debug option, so without that option this window
    // stays empty and is not shown.
    messages().clear_lines();
    axis_supply_attrition_in_russia();
    messages().show_if_not_empty();
}

// ---------------------------------------------------------------------------
// Upgrades and purchases.

void upgrade_units(int power) {
    // Effects 20..24 by power: Germany 20, Italy 21, Britain 22, Russia 23, USA 24.
    static constexpr int upgrade_effect[general_data::powers] = {23, 20, 22, 24, 21};
    message_window& window = start_report("Upgrading units.");
    // An invalid power is turned away before it can index the table; by then the window has
    // already been cleared and titled.
    if (power < 0 || power >= general_data::powers) return;
    effects.apply(upgrade_effect[power]);
    // The option governs only the report; the effect has been applied either way.
    if (options.debug_unit_upgrade()) window.show_if_not_empty();
}

void list_bought_units(int side) {
    // Uses the same is_bought test as start_production but only reports, leaving the units as they
    // are.
    message_window& window = start_report("Buying Units.");
    for (unit& u : units)
        if (u.is_bought() && u.is_on_side(side))
            window.add_line(gamefile::format("%12s: %12s  $%i", nations.name(u.nation()).c_str(), u.name().c_str(),
                                             u.cost()));
    window.show_if_not_empty();
}

void unguard_axis_planes() {
    // Clears the flag that reset_for_impulse leaves standing on planes, here for the Axis side
    // alone.
    for (unit& u : units)
        if (u.is_on_map() && u.type() == PLANE && u.is_on_side(AXIS)) u.set_used(false);
}
