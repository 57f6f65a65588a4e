// What the computer does with planes: overruns of enemy planes, strikes,
// rebasing of threatened and of unused planes, and the search of a safe hex
// near the enemy. The guard duty of its planes (their used flag) is given
// near Berlin and taken back as soon as a plane is needed.
#pragma once

class unit;

// The power's land units overrun the enemy planes they can reach.
void ai_overrun_enemy_planes(int power);
// Every free land unit of the power that can walk to the plane's hex walks
// there and overruns the plane when it stands next to it; later units walk
// on even after an earlier one destroyed the plane.
void ai_overrun_plane(unit& plane, int power);
// The power's planes strike enemy units in reach; the number of strikes.
int ai_strike_targets(int power);
// The power's planes on guard that are needed leave guard duty first: an
// enemy unit within strike reach, or enemy land units that can reach the
// plane. Then planes that enemy land units could reach move to a safe hex.
void ai_rebase_threatened_planes(int power);
// Planes far from the enemy are rebased; planes that can walk to Berlin
// within 3 APs go on guard.
void ai_rebase_unmoved_planes(int power, bool want_unit);
// The planes of the power on guard that are needed leave it; their number.
int ai_free_needed_guards(int power);

// The first hex, column by column in the box of 4 around (x, y), that a
// plane of the alliance on (x, y) can rebase to, with the nearest enemy unit
// 3 or 4 hexes away and no enemy land unit able to reach it (with
// `prefer_contact` also an enemy land unit within 7 walking steps). Found:
// (x, y) holds it.
bool ai_find_air_hex(int& x, int& y, int alliance, bool prefer_contact);
// The hex toward (x, y) the plane rebases to; near the enemy, (x, y) is
// first the nearest enemy unit's hex. False for a plane off the map.
bool ai_plane_rebase_target(unit& plane, int& x, int& y, bool near_enemy);
// A position walks from the unit toward (x, y) for up to `steps` steps of 4
// APs (the unit stays); true when it made a step, and (x, y) is then the
// position reached.
bool ai_walk_toward(int& x, int& y, const unit& u, int steps);
// The unit goes to (x, y) with no APs left, on the map and unused.
void ai_rebase_plane(unit& plane, int x, int y);
// The side's land units that could walk to (x, y): fewer than 8 steps.
int ai_count_units_within_walk(int x, int y, int side);
