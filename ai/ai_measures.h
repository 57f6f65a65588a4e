// The computer's measures of the map, shared by its rules: how many action
// points a unit needs to walk to a hex, the strength (or number) of a side's
// units that can reach a hex, the cheapest trace to the nearest enemy, and
// the picks of a unit to send to a hex.
#pragma once

class unit;

// The APs the unit spends walking to (x, y) by repeated best steps; 0 when
// it does not get there (or already stands there). With `need_aps_left` a
// reached hex counts only when APs are left after the walk; with
// `use_full_aps` the unit walks with its AP maximum.
int ai_walk_cost(int x, int y, const unit& u, bool must_be_empty, bool target_costs_one, bool need_aps_left,
                 bool use_full_aps);

// The side's units on the land mass of (x, y) that stand on it or can walk
// there: 0.5 plus each one's strength plus 0.5, truncated (want strength),
// or their number.
int ai_strength_near_hex(int x, int y, int side, bool want_strength, bool need_aps_left, bool skip_units_on_bases,
                         bool use_full_aps);

// A cheapest-first search from (x, y) over land to the nearest hex
// controlled by the enemy of the alliance code (with `want_unit` one with a
// unit on it) within the range; its cost, 0 when none. On success (x, y)
// holds that hex. Equal costs are met in direction order, the first goal
// wins. With `skip_own_units` hexes holding a unit of the side to move are
// not entered; with `terrain_costs` a step costs its move cost, else 1.
int ai_trace_to_enemy(int& x, int& y, int range, int alliance, bool want_unit, int unit_id, bool skip_own_units,
                      bool terrain_costs);

// Computer units of the side to move to send to a hex; null when none.
// The lowest type that can walk there at the lowest cost (each new pick
// beats the one before on both counts). `must_be_empty` off lets a unit be
// picked for a hex another unit still holds.
unit* ai_find_unit_to_fill_hex(int x, int y, bool need_aps_left, bool must_be_empty = true);
// The highest type that can walk there with APs left; the last of them.
unit* ai_find_heaviest_unit_for_hex(int x, int y);
// The unit of the type that walks there at the smallest cost; the last of
// equal costs.
unit* ai_find_nearest_unit_of_type(int x, int y, int type, bool need_aps_left);

// A unit standing on a base is held there unless the base is under no
// threat, or it is an army group or armour that new or reserve units can
// replace in impulses 1 and 2 (and the rule of the far north at (33,4)).
bool ai_unit_free_to_move(const unit& u);
// The computer's unit picks consider it: a land unit of the side to move
// that can act, of a computer-played nation at war, not fortifying, free
// to move.
bool ai_unit_may_be_picked(const unit& u);
