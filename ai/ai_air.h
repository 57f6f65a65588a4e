// What the computer does with planes: overruns of enemy planes, strikes,
// rebasing of threatened and of unused planes.
#pragma once

// The power's land units overrun the enemy planes they can reach.
void ai_overrun_enemy_planes(int power);
// The power's planes strike enemy units in reach; the number of strikes.
int ai_strike_targets(int power);
// Planes that enemy land units could reach move to a safe hex.
void ai_rebase_threatened_planes(int power);
// Planes that did not strike are rebased toward the enemy.
void ai_rebase_unmoved_planes(int power, bool want_unit);
