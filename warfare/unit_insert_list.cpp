#include "warfare/unit_insert_list.h"

#include <algorithm>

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

void set_unit_insert_links(unit_insert_links links) { the_links = std::move(links); }
const unit_insert_links& links_of_unit_insert() { return the_links; }

unit* player_choice(unit_insert_list& list) {
    list.choose(the_links.choose_unit.call_or(nullptr, list));
    return list.chosen_unit();
}

void unit_insert_list::setup(const insert_request& request) {
    request_ = request;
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
    if (!request_.unloading) return;
    if (request_.list_mode == EVAC) {
        for (unit& u : units)
            if (u.status() == EVAC && u.is_on_side(side) && u.sea_zone() == zone) add(u);
        return;
    }
    if (request_.list_mode != SEA_TRANS) return;
    for (const unit& t : units) {
        if (t.type() != TRANSPORT || !t.is_on_map() || !t.is_on_side(side) || t.order_zone() != zone) continue;
        for (unit& u : units)
            if (u.status() == SEA_TRANS && u.order() == t.id() && can_share_transport(u.nation(), request_.nation))
                add(u);
    }
    if (request_.target_is_city || request_.computer_only) return;
    for (unit& u : units)
        if (u.type() == HARBOR && u.is_on_side(side) && u.status() == SEA_TRANS) add(u);
}

void unit_insert_list::add(unit& u) {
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
    return gamefile::format("%-s UNITS UNLOADING", side.c_str());
}

bool unit_insert_list::can_take(const unit* u) const {
    if (!is_listed(u)) return false;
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
