// The convoy window's rows worked out from the supply data: which crate
// picture stands at each place of a convoy's row and which flag in its pool.
#pragma once

#include <vector>

namespace convoy_view {

enum crate : int { delivered = 0, lost = 1, idle = 2, more = 3 };
constexpr int max_crates = 11;
constexpr int other_flag = 5;
// The screen rows from the top show the convoys in this order.
constexpr int row_convoy[6] = {0, 3, 4, 2, 1, 5};

// The crates of convoy c from the first place on: one per base point, at
// most 11, the eleventh the "more" mark.
std::vector<int> crates(int c);
// Its owner's flag: the power's own, 5 for any other owner.
int flag(int c);
// The x of crate k (from 0) in its row.
inline int crate_x(int k, int crate_width) { return (crate_width + 1) * k + 2; }

}  // namespace convoy_view
