#include "warfare/placement.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "model/bases.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "warfare/unit_insert_list.h"

namespace {

constexpr int base_search_limit = 4;
constexpr int last_new_unit_impulse = 2;

// A unit may come onto the hex at all: an impulse of placement, a free hex
// of the side to move.
bool open_for_new_units(int x, int y) {
    return game_data.impulse() <= last_new_unit_impulse && units.is_free_friendly_hex(x, y, game_data.side(), true);
}

// The friendly base a placement on the hex goes by: the nearest one (within
// the search limit; beyond it the nearest by rough distance, too far to
// place from). Of bases equally near, the first by hex (column, then row),
// not the one last in the list: the list's order says nothing of the map,
// and the two may lie in different supply partitions.
const base* placement_base(int x, int y, int& distance) {
    const base* b = hex_grid.nearest_friendly_base(x, y, base_search_limit, distance);
    if (!b) return nullptr;
    const int alliance = hex_grid.controller_alliance(x, y);
    auto before = [](const base& a, const base& c) {
        return std::make_pair(a.x(), a.y()) < std::make_pair(c.x(), c.y());
    };
    for (const base& other : bases) {
        if (!before(other, *b) || hex_grid.controller_alliance(other.x(), other.y()) != alliance) continue;
        int d = hex_grid.rough_distance(x, y, other.x(), other.y()) - 1;
        if (d <= base_search_limit)
            d = hex_grid.walkpath_distance(x, y, other.x(), other.y(), base_search_limit, false);
        if (d == distance) b = &other;
    }
    return b;
}

}  // namespace

bool new_unit_offered(int x, int y, bool unit_selected, bool current) {
    if (is_computer_nation(hex_grid.controller(x, y))) return false;
    if (unit_selected) return current;
    if (!open_for_new_units(x, y)) return false;
    int distance = 0;
    const base* b = placement_base(x, y, distance);
    if (!b) return true;
    const int alliance = hex_grid.controller_alliance(x, y);
    return units.has_insertable_unit(alliance, b->partition(), distance, NEW) ||
           units.has_insertable_unit(alliance, b->partition(), distance, IN_RESERVE);
}

insert_request new_unit_request(int x, int y) {
    int distance = 0;
    const base* b = placement_base(x, y, distance);
    insert_request r;
    r.list_mode = NEW;
    r.partition = b ? b->partition() : 0;
    r.distance_to_base = b ? distance : 0;
    r.air_allowed = true;
    r.side = hex_grid.controller_alliance(x, y);
    return r;
}

unit* place_new_unit(int x, int y) {
    // Asked again at the press: the hex may have been taken since the click
    // that offered "New" (or the clicked hex moved by a right click).
    if (!open_for_new_units(x, y)) return nullptr;
    unit_insert_list list;
    list.setup(new_unit_request(x, y));
    unit* u = player_choice(list);
    if (!u || u->is_naval()) return nullptr;
    // Placed without the morale reduction: the unit keeps the morale it has,
    // and as the computer's it moves from the next impulse on.
    u->place_on_map(x, y, 0, false, false);
    return u;
}

std::vector<cities_for_nation> cities_taking_new_units() {
    const int side = game_data.side();
    if (game_data.impulse() > last_new_unit_impulse) return {};
    std::map<int, std::set<const base*>> taking;
    for (const unit& u : units)
        if (u.is_on_side(side) && u.is_new_or_reserve() && !u.is_naval()) taking[u.nation()];
    if (taking.empty()) return {};
    // The nations listed are worked out once for each alliance, partition and
    // distance; a hex is looked at only for a nation whose list lacks its
    // base. The lists are asked, not `new_unit_offered`, which logs every
    // unit refused.
    std::map<std::tuple<int, int, int>, std::set<int>> listed_nations;
    for (int x = 0; x < map_columns; ++x)
        for (int y = 0; y < map_rows; ++y) {
            if (hex_grid.is_sea(x, y) || is_computer_nation(hex_grid.controller(x, y))) continue;
            int distance = 0;
            const base* b = placement_base(x, y, distance);
            if (!b) continue;
            const insert_request r = new_unit_request(x, y);
            const auto key = std::make_tuple(r.side, r.partition, r.distance_to_base);
            auto known = listed_nations.find(key);
            if (known == listed_nations.end()) {
                unit_insert_list list;
                list.setup(r);
                std::set<int> nations_listed;
                for (const unit* u : list.listed()) nations_listed.insert(u->nation());
                known = listed_nations.emplace(key, std::move(nations_listed)).first;
            }
            const bool wanted =
                std::any_of(known->second.begin(), known->second.end(), [&](int n) { return !taking[n].count(b); });
            if (!wanted || !open_for_new_units(x, y)) continue;
            for (int n : known->second) taking[n].insert(b);
        }
    std::vector<cities_for_nation> by_nation;
    for (const auto& [nation, cities] : taking) {
        cities_for_nation c{nation, {cities.begin(), cities.end()}};
        const int behind = nations.controlling_nation(nation);
        // Not in the list's order, which says nothing of the map.
        auto rank = [behind](const base* b) {
            return std::make_tuple(hex_grid.owner(b->x(), b->y()) != behind, -b->value(), b->x(), b->y());
        };
        std::sort(c.cities.begin(), c.cities.end(), [&](const base* a, const base* b) { return rank(a) < rank(b); });
        by_nation.push_back(std::move(c));
    }
    return by_nation;
}

std::string waiting_units_line(const cities_for_nation& c) {
    const std::string units_of = nations.adjective(c.nation) + " units: ";
    if (c.cities.empty()) return units_of + "no free hex takes them now.";
    // The first city named, the others counted: a line of the message window.
    std::string names = c.cities.front()->name();
    if (c.cities.size() > 1) names += gamefile::format(" and %i more", int(c.cities.size() - 1));
    return units_of + "next to " + names + ".";
}
