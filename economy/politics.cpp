/*
 * Holds the one politics state and its links, and gives guarded access to the points, the garrison
 * table and the conflict choices. A side, year or conflict out of range reads as 0 or NO_NATION
 * and is ignored when written, so callers need no test of their own. The event actions forward to
 * the same global state.
 */
#include "economy/politics.h"

#include "model/events.h"
#include "model/limits.h"
#include "model/nations.h"

politic_state politics;

namespace {

politics_links links;

bool valid_side(int side) { return side == 0 || side == 1; }
// The bound matches the eight entries of russia_prep; the argument is an index, not a calendar
// year.
bool valid_year(int year) { return year >= 0 && year < 8; }

// The nations a side may back in each conflict, in the order "Change" steps
// through them; then none.
constexpr int conflict_pairs[CONFLICT_COUNT][2] = {{RUSSIA, RUMANIA}, {BULGARIA, YUGOSLAVIA}, {BULGARIA, RUMANIA}};

}  // namespace

politics_links& links_of_politics() { return links; }

// The lambdas capture nothing and reach the global state, so the returned object can be copied and
// kept freely.
event_actions politics_event_actions() {
    event_actions e;
    e.nation_joins_war = [](int n, int side, bool clear, bool show, const std::string& caption) {
        politics.nation_joins_war(n, side, clear, show, caption);
    };
    e.nation_surrenders = [](int n, int winner, bool owner_flag, const std::string& caption) {
        politics.nation_surrenders(n, winner, owner_flag, caption);
    };
    e.add_politic_value = [](int n, int points, const std::string& caption) {
        politics.add_politic_value(n, points, caption);
    };
    return e;
}

int politic_state::political_points(int side) const { return valid_side(side) ? v_.points[std::size_t(side)] : 0; }

void politic_state::add_political_points(int side, int n) {
    if (!valid_side(side)) return;
    int& points = v_.points[std::size_t(side)];
    // The reference writes straight into the stored values; n may be negative, and the sum stops
    // at the floor or ceiling.
    points = held_sum(points, n, political_points_floor, political_points_ceiling);
}

int politic_state::russia_prep_required_strength(int year) const {
    return valid_year(year) ? v_.russia_prep[std::size_t(year)].required_strength : 0;
}

int politic_state::strong_garrison_chance(int year) const {
    return valid_year(year) ? v_.russia_prep[std::size_t(year)].strong_garrison_chance : 0;
}

int politic_state::weak_garrison_chance(int year) const {
    return valid_year(year) ? v_.russia_prep[std::size_t(year)].weak_garrison_chance : 0;
}

int politic_state::conflict_choice(int side, int c) const {
    if (!valid_side(side) || c < 0 || c >= CONFLICT_COUNT) return NO_NATION;
    return v_.conflict_choice[std::size_t(side)][std::size_t(c)];
}

void politic_state::change_conflict_choice(int side, int c) {
    if (!valid_side(side) || c < 0 || c >= CONFLICT_COUNT) return;
    unsigned char& choice = v_.conflict_choice[std::size_t(side)][std::size_t(c)];
    const int* pair = conflict_pairs[c];
    // MACEDONIA goes from Bulgaria to Yugoslavia, to none, and back to Bulgaria. A stored value
    // outside the pair also leads to the first nation. The other side's choice is not looked at,
    // so both may back the same nation.
    if (choice == pair[0])
        choice = static_cast<unsigned char>(pair[1]);
    else if (choice == pair[1])
        choice = NO_NATION;
    else
        choice = static_cast<unsigned char>(pair[0]);
}
