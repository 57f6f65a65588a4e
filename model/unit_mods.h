// Changes to the values of many units at once: the reorganization that buys
// back lost strength, the balance and improvement percentages, the
// efficiency loss of a dissolving nation, the Blitzkrieg shock, the damage of
// strategic bombing and the application of researched effects. All of them
// go through `modify_unit`.
#pragma once

#include <string>
#include <vector>

#include "model/nations.h"

class unit;

// Kinds of `modify_unit`.
enum unit_mod_kind : int {
    MOD_EFFICIENCY = 1,
    MOD_FULL_STRENGTH = 2,  // tenths
    MOD_COST = 3,
    MOD_APS = 4,            // AP max and APs
    MOD_STRENGTH = 5,       // tenths
};

// Changes one value of one unit (an unknown kind changes nothing), refreshes
// the counter of an ON MAP unit and, with the "Unit Upgrade Info" debug
// option, adds the report line to the message window.
void modify_unit(unit& u, int kind, int amount);
// The report line of a change.
std::string unit_mod_line(const unit& u, int kind, int amount);

// Reorganization of every power on the side (0 AXIS, 1 ALLIED), listed in
// the message window, which is shown when anything was spent.
void reorganize_side(int side);
// Reorganization of one power: every ON MAP land and air unit it commands
// that is not cut off returns to full strength while the money lasts.
// Returns the points spent, truncated; the money is paid once, rounded.
int reorganize_units(int power);

// Every land and air unit of a computer-played nation gains the percent of
// its full strength, full and current strength alike; listed and shown.
void apply_balance(int percent);
// The same for one nation's land and air units, silently.
void improve_nation_units(int nation, int percent);
// Every land and air unit of the nation loses 0..20 percent of its
// efficiency; with the show flag each loss is listed.
void unit_efficiency_loss(int nation, bool show);

// The Blitzkrieg shock: ALLIED land units ON MAP on hexes owned by France or
// Benelux in the western box (x >= 10, y < 21) may get a new morale of
// 10..10 + range and a supply of 1 or 2. Benelux units take part only with
// the Benelux flag.
void apply_blitzkrieg(int morale_range, bool benelux);

// Strategic bombing damage to the units of the power's side, `count` rounds
// each picking one candidate at random. The result lines are returned for
// the bombing results list.
std::vector<std::string> unit_ap_loss(int count, int power);
std::vector<std::string> unit_cost_increase(int count, int power, bool naval);

// One effect record applied to the units it selects (see effect_filter): a
// fixed amount of points, or else the percent of the unit's current value.
void apply_effect_to_units(int kind, int side, int nation, int points, int domain, int type, int type_mode,
                           bool minors, int percent);
