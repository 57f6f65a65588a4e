/*
 * Works out a convoy's row of crate pictures and its flag from the current supply data.
 */
#include "model/convoy_view.h"

#include <algorithm>

#include "model/supply.h"

namespace convoy_view {

std::vector<int> crates(int c) {
    std::vector<int> out;
    const int base = supply_net.convoy_base_points(c);
    const int raided = base - supply_net.convoy_current_points(c);
    const bool active = supply_net.is_convoy_active(c);
    for (int k = 1; k <= base && k <= max_crates; ++k) {
        // Later tests override earlier ones: an active convoy with 13 base points and 10 current
        // ones shows 3 lost, 7 delivered and the "more" mark.
        int image = delivered;
        if (k <= raided) image = lost;
        if (!active) image = idle;
        if (k == max_crates) image = more;
        out.push_back(image);
    }
    return out;
}

int flag(int c) {
    const int owner = supply_net.convoy_owner(c);
    return owner < 0 ? other_flag : std::min(owner, other_flag);
}

}  // namespace convoy_view
