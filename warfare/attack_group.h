// The units that attack together: the attackers of one assault, overrun or
// air strike, or the other side's planes gathered against a strike. A value
// that the gathering returns and the combat's steps take; it holds at most
// ten units, in the order they were listed.
#pragma once

#include <array>
#include <string>

class unit;

class attack_group {
public:
    static constexpr int most = 10;

    attack_group() = default;
    // The unit alone: an overrun's attacker, a strike's plane.
    explicit attack_group(unit& u) { add(u); }

    // Lists the unit in the next slot; a full group takes no more.
    void add(unit& u);
    bool full() const { return size_ == most; }
    int size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The first listed unit; null for an empty group.
    unit* first() const { return size_ > 0 ? units_[0] : nullptr; }

    unit* const* begin() const { return units_.data(); }
    unit* const* end() const { return units_.data() + size_; }

    // No listed unit belongs to a computer-played nation (true when empty).
    bool all_attackers_human() const;
    // Every listed unit is of the nation (false when empty).
    bool all_of_nation(int nation) const;
    // A prepared paratroop is listed.
    bool has_prepared_paratroop() const;
    // Every listed unit's name followed by ", ", for the log line of a
    // combat.
    std::string attacker_names() const;

private:
    std::array<unit*, most> units_{};
    int size_ = 0;
};
