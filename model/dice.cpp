/*
 * Holds the single 64-bit generator state that both kinds of draw advance, so the order of draws
 * decides what follows.
 */
#include "model/dice.h"

#include <ctime>

namespace {

std::uint64_t generator = 0;

std::uint32_t clock_seconds() { return std::uint32_t(std::time(nullptr)); }
dice::clock_seed_function clock_seed = clock_seconds;

}  // namespace

namespace dice {

void set_clock_seed(clock_seed_function source) { clock_seed = source ? source : clock_seconds; }

void seed_from_clock() { seed(clock_seed(), 0); }

void seed(std::uint32_t low, std::uint32_t high) { generator = (std::uint64_t(high) << 32) | low; }

std::uint64_t generator_state() { return generator; }

int random(int n) {
    if (n < 1) return 0;
    // Steps only the low 32 bits and takes 15 of them. From state 0, two calls of random(5) give
    // 0, then 22695478 >> 16 = 346 and 346 % 6 = 4.
    std::uint32_t low = std::uint32_t(generator) * 22695477u + 1u;
    generator = (generator & 0xFFFFFFFF00000000ull) | low;
    int value = int((low >> 16) & 0x7FFF);
    // The wider type keeps n + 1 from overflowing at the largest int.
    return int(value % (static_cast<long long>(n) + 1));
}

int random_wide() {
    generator = generator * ((0x15Aull << 32) + 0x4E35ull) + 1ull;
    return int((generator >> 32) & 0x7FFFFFFF);
}

}  // namespace dice
