/*
 * Gathers the units that may enter a hex, or the transports that may carry a unit, and singles one
 * out. setup() comes first: it stores the request, clears list and choice, and fills the list by
 * one of several routes depending on the mode. After that either player_choice() passes the list
 * to the dialog or a caller runs one of the pick functions; both leave their result in chosen_.
 * The list is a snapshot of pointers into the global unit list, so a change of status or zone
 * shows only after another setup().
 */
#include "warfare/unit_insert_list.h"

#include <algorithm>
#include <vector>

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "warfare/naval_logistics.h"

namespace {

unit_insert_links the_links;

// A full strength the computer never lands on a hostile hex.
constexpr int strength_ceiling = 999;

}  // namespace

unit_insert_links& links_of_unit_insert() { return the_links; }

unit* player_choice(unit_insert_list& list) {
    // Without a dialog the hook yields null. The answer still goes through can_take(), so a unit
    // that is not listed or has no room ends as no choice.
    list.choose(the_links.choose_unit.call_or(nullptr, list));
    return list.chosen_unit();
}

void unit_insert_list::setup(const insert_request& request) {
    request_ = request;
    // Transport mode wins over unloading; clearing the flag in the stored request keeps later
    // readers such as title() in line with the list built.
    if (request_.transport_mode) request_.unloading = false;
    listed_.clear();
    chosen_ = nullptr;
    const int side = request_.side;
    const int zone = request_.sea_zone;
    if (request_.transport_mode) {
        for (unit& u : units)
            if (u.is_on_side(side) && u.status() == request_.list_mode && u.sea_zone() == zone &&
                u.type() == TRANSPORT)
                add(u);
        return;
    }
    // Any mode but NEW leaves the list empty here.
    if (!request_.unloading) {
        if (request_.list_mode == NEW) add_new_units();
        return;
    }
    if (request_.list_mode == EVAC) {
        // Evacuated units are matched by their own sea zone, which unit_orders::evacuate() writes
        // on them.
        for (unit& u : units)
            if (u.status() == EVAC && u.is_on_side(side) && u.sea_zone() == zone) add(u);
        return;
    }
    if (request_.list_mode != SEA_TRANS) return;
    // Units bound for an invasion are found through their transport: the unit's order holds the
    // transport's id, and the transport's order zone is the zone it sails for.
    for (const unit& t : units) {
        if (t.type() != TRANSPORT || !t.is_on_map() || !t.is_on_side(side) || t.order_zone() != zone) continue;
        for (unit& u : units)
            if (u.status() == SEA_TRANS && u.order() == t.id() && can_share_transport(u.nation(), request_.nation))
                add(u);
    }
    if (request_.target_is_city || request_.computer_only) return;
    // Harbours join without a check of the zone; one already listed above is dropped by add().
    for (unit& u : units)
        if (u.type() == HARBOR && u.is_on_side(side) && u.status() == SEA_TRANS) add(u);
}

void unit_insert_list::add_new_units() {
    // Only new and reserve units are insertable: they are gathered in list
    // order once, then taken type by type.
    std::vector<unit*> waiting;
    for (unit& u : units)
        if (u.is_new_or_reserve()) waiting.push_back(&u);
    // The outer loop sorts the list by type, with PLANE last, and keeps the order of the unit list
    // within a type. The picks that take the last match depend on this order.
    for (int type = ARMY_GROUP; type <= PLANE; ++type)
        for (unit* u : waiting) {
            if (u->type() != type) continue;
            if (u->is_air() && !request_.air_allowed) continue;
            if (u->is_naval() && !request_.ships_allowed) continue;
            if (u->is_insertable(request_.side, request_.partition, request_.distance_to_base, false)) add(*u);
        }
}

void unit_insert_list::add(unit& u) {
    // Past 100 entries further units are dropped silently, and a repeated unit keeps its first
    // place.
    if (int(listed_.size()) >= max_units || is_listed(&u)) return;
    listed_.push_back(&u);
}

bool unit_insert_list::is_listed(const unit* u) const {
    return u && std::find(listed_.begin(), listed_.end(), u) != listed_.end();
}

std::string unit_insert_list::title() const {
    if (listed_.empty()) return "NO units";
    const std::string side = general_data::alliance_name(request_.side, true);
    if (request_.transport_mode) return gamefile::format("%-s TRANSPORT AVAIL.", side.c_str());
    if (request_.unloading) return gamefile::format("%-s UNITS UNLOADING", side.c_str());
    return gamefile::format("%-s UNITS AVAILABLE", side.c_str());
}

std::string unit_insert_list::line(const unit& u) const {
    const char* name = u.name().c_str();
    if (u.is_bought()) return gamefile::format("%-13s PLACING                   %2i  ", name, u.nation());
    if (request_.transport_mode) {
        // Cargo and capacity are in tenths: cargo 15 and capacity 40 print as 1.5 and Max(4.0). A
        // used transport shows 0.0.
        const double capacity = u.is_used_transport() ? 0.0 : u.transport_capacity() * 0.1;
        return gamefile::format("%-13s %1.1f  Max(%1.1f)            %2i  ", name, transport_cargo(u.id()) * 0.1, capacity,
                                u.nation());
    }
    return gamefile::format("%-13s %3i                      %2i  ", name, u.cost(), u.nation());
}

bool unit_insert_list::can_take(const unit* u) const {
    if (!is_listed(u)) return false;
    if (u->is_naval() && !request_.ships_allowed) return false;
    // cargo_ is whatever set_cargo() stored last; setup() does not reset it, so it must be set for
    // the unit about to board.
    return !request_.transport_mode || transport_has_room(u, cargo_);
}

void unit_insert_list::pick_first_with_room() {
    chosen_ = nullptr;
    for (unit* u : listed_)
        if (transport_has_room(u, cargo_)) {
            chosen_ = u;
            return;
        }
}

// The strict comparisons keep the earlier of equals: of 40, 60 and 60 a friendly hex gets the
// first 60, any other the 40. If all are at 999 or more, a hex that is not friendly gets none.
void unit_insert_list::pick_by_full_strength() {
    chosen_ = nullptr;
    const bool friendly = nations.alliance(request_.nation) == request_.side;
    for (unit* u : listed_) {
        const int s = u->full_strength_tenths();
        if (friendly) {
            if (!chosen_ || s > chosen_->full_strength_tenths()) chosen_ = u;
        } else if (s < strength_ceiling && (!chosen_ || s < chosen_->full_strength_tenths())) {
            chosen_ = u;
        }
    }
}

namespace {

bool power_is_computer(int power) { return is_computer_nation(power); }
bool major_power_is_computer(const unit& u) { return power_is_computer(nations.major_power(u.nation())); }

}  // namespace

void unit_insert_list::pick_by_type(int type) {
    chosen_ = nullptr;
    // There is no early exit, so the last match stays.
    for (unit* u : listed_) {
        if (type != NOUNIT && u->type() != type) continue;
        if (request_.computer_only && !major_power_is_computer(*u)) continue;
        chosen_ = u;
    }
}

void unit_insert_list::pick_by_type_for_power(int type, int power) {
    chosen_ = nullptr;
    if (request_.computer_only && !power_is_computer(power)) return;
    for (unit* u : listed_)
        if ((type == NOUNIT || u->type() == type) && nations.major_power(u->nation()) == power) chosen_ = u;
}

// The computer places only the units of nations it plays: a side split
// between the computer and a human player keeps the human's units for the
// human to place.
void unit_insert_list::pick_by_strength(bool enabled, int max) {
    pick_by_strength_among(enabled, max, [](const unit& u) { return is_computer_nation(u.nation()); });
}

void unit_insert_list::pick_by_strength_for_power(bool enabled, int max, int power) {
    pick_by_strength_among(enabled, max, [power](const unit& u) {
        return nations.major_power(u.nation()) == power && power_is_computer(power);
    });
}

void unit_insert_list::pick_by_strength_among(bool enabled, int max, const std::function<bool(const unit&)>& counts) {
    chosen_ = nullptr;
    if (!enabled) {
        if (!listed_.empty()) chosen_ = listed_.front();
        return;
    }
    for (unit* u : listed_) {
        // Adding 0.5 rounds to the nearest whole number: with max 4, a value of 4.4 passes and 4.5
        // does not.
        if (int(u->combat_value() + 0.5) > max || !counts(*u)) continue;
        if (!chosen_) {
            // The first unit that passes is held while the search goes on for a CORPS; if it is a
            // CORPS itself, nothing later replaces it.
            chosen_ = u;
        } else if (chosen_->type() != CORPS && u->type() == CORPS) {
            chosen_ = u;
            return;
        }
    }
}

void unit_insert_list::pick_last_plane() {
    chosen_ = nullptr;
    // Only the last entry is tested, which works for new units because add_new_units() puts planes
    // at the end.
    if (!listed_.empty() && listed_.back()->is_air()) chosen_ = listed_.back();
}
