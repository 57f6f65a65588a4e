/*
 * Fills the slots in the order of the calls and answers questions about the group by walking the
 * filled slots. The group holds pointers only, so the units must outlive it.
 */
#include "warfare/attack_group.h"

#include <algorithm>

#include "model/nations.h"
#include "model/unit.h"

void attack_group::add(unit& u) {
    if (!full()) units_[std::size_t(size_++)] = &u;
}

bool attack_group::all_attackers_human() const {
    return std::none_of(begin(), end(), [](const unit* a) { return is_computer_nation(a->nation()); });
}

bool attack_group::all_of_nation(int nation) const {
    // std::all_of is true over nothing, so emptiness is ruled out first.
    return !empty() && std::all_of(begin(), end(), [nation](const unit* a) { return a->nation() == nation; });
}

bool attack_group::has_prepared_paratroop() const {
    return std::any_of(begin(), end(), [](const unit* a) { return a->is_prepared_paratroop(); });
}

std::string attack_group::attacker_names() const {
    std::string text;
    for (const unit* a : *this) text += a->name() + ", ";
    return text;
}
