// The dice: one generator for the whole game, reseeded from the clock
// whenever a game file's general data is read, and the draws the rules make
// of it (a whole number 0..n, d6, d10, d100, a coin, a percentage). The
// general data answers the rules' names of the draws (model/general_data.h).
#pragma once

#include <cstdint>

namespace dice {

// Reseeds the generator from the clock (from what `set_clock_seed` gave).
void seed_from_clock();
// Where the reseed takes its number: the clock's seconds, or what a headless
// game that must play the same game again gives in their place; null puts
// the clock back.
using clock_seed_function = std::uint32_t (*)();
void set_clock_seed(clock_seed_function source);
// Sets the generator's state (tests seed it after a load).
void seed(std::uint32_t low, std::uint32_t high = 0);
std::uint64_t generator_state();

// 0 when n is below 1 (no draw is used), else 0..n.
int random(int n);
inline int roll_d6() { return random(5) + 1; }
inline int roll_d10() { return random(9) + 1; }
inline int roll_d100() { return random(99) + 1; }
// True for a d100 of 49 or less.
inline bool coin_flip() { return roll_d100() <= 49; }
// True when d100 + 1 is at most p.
inline bool chance(int p) { return roll_d100() + 1 <= p; }
// The wide draw of the whole 64-bit state, 0..0x7FFFFFFF (the impulse
// dialog's die).
int random_wide();

}  // namespace dice
