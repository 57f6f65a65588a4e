// A mutation that knows what a game file is made of: one number of one of
// its sections (a run of digits, with its sign and the blanks before it)
// gets another value: an edge of the int range, a power of ten, a value
// near the old one, one of its digits changed. The new number keeps the old
// one's columns when it fits in them, so that the fixed-width fields after
// it stay in place; a longer one pushes them on. In a row of a grid (a run
// of more digits than a number holds) one cell changes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz_game {

// Changes one number of the `size` bytes at `data` (room for `max_size`);
// the new size, or 0 when the data holds no number.
std::size_t mutate_one_number(std::uint8_t* data, std::size_t size, std::size_t max_size, unsigned seed);

}  // namespace fuzz_game
