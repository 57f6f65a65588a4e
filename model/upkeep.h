// Unit upkeep: the rules that run over the whole unit list at fixed points of
// the game. At the start of an impulse: supply and morale, action points and
// used flags; at its end: units left in reserve; at the start of a turn: the
// countdowns of forts, eliminated, dissolved and produced units and the
// "Stand & Die!" orders. The politics, production and weather rules call the
// rest: recruits, Vichy, the collapse of France, the Russian winter and the
// partisans, upgrades. Each rule over many units reports in the message
// window: cleared, a title, a line per unit, shown modally when it holds lines.
#pragma once

#include <functional>

#include "model/hooks.h"

class unit;

// --- start of an impulse ------------------------------------------------------

// The supply of every ON MAP land and air unit on the side, army groups
// first (their supply feeds the others), then its morale.
void refresh_friendly_units(int side);
// The supply one unit traces now; an army group or harbour unit under a
// "Stand & Die!" order takes the fixed supply of its type instead.
int traced_unit_supply(const unit& u);
// The unit's morale after a refresh at the given supply.
int refreshed_morale(const unit& u, int supply);
// Action points of both sides, used flags of everything but planes and
// transports, and the counters, under the hourglass cursor.
void reset_for_impulse();
// The action points of both sides, side 0 first.
void reset_action_points();
// The "HOLD - Stand and Die" handicap before a move west of an Axis unit in
// Russia once the winter has begun; true when the unit lost APs.
bool apply_hold_handicap(unit& u, int target_x, int target_y);

// --- end of an impulse ----------------------------------------------------------

// Every land or air unit still IN RESERVE is eliminated; its countdown (the
// partition id it held in reserve) stays as it is.
void eliminate_reserve_units();

// --- start of a turn --------------------------------------------------------------

void complete_forts();
// ELIMINATED units on the side count down; then those of any side at 0
// become BUILDABLE.
void count_down_eliminated(int side);
void clear_stand_and_die();
// Bought units take their build time; IN_PROD (DIS) units go IN PRODUCTION.
void start_production();
void make_dissolved_buildable();
// IN PRODUCTION units on the side count down; then those of any side at 0
// become NEW (a harbour unit SEA_TRANS with no location).
void count_down_production(int side);

// --- politics, production and weather ---------------------------------------------

void start_recruiting(int country, int side);
void activate_recruits(int country, int side);
void make_vichy_units_buildable();
void remove_french_units();
void russian_winter();
void apply_partisan_effects();
// Axis land and air units on Russian-owned hexes lose supply, more the
// further east they stand.
void axis_supply_attrition_in_russia();
// The strength-point upgrade effect of a power (0 Russia .. 4 Italy).
void upgrade_units(int power);
void list_bought_units(int side);
void unguard_axis_planes();

// What the upkeep needs from the windows built on top of it; an empty member
// does nothing.
struct upkeep_links {
    // TMapForm::draw_fort: a fort just built is drawn into the map picture.
    hook<void(int x, int y)> draw_fort{"upkeep.draw_fort"};
    // unit::show_info (detailed): the unit's lines in the information panel,
    // led by "Stand & Die!" when the flag is set.
    hook<void(unit& u, bool stand_and_die)> show_unit_info{"upkeep.show_unit_info"};
};
upkeep_links& links_of_upkeep();
