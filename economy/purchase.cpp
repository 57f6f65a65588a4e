/*
 * Prices units, moves them into and out of production against a power's purse, and runs one side's
 * purchase phase for the window and for the computer. A unit's status carries the whole state of a
 * purchase: buying and cancelling switch it, and the price is worked out from it. setup must come
 * first, because the list is filtered by the side it stores. The window then goes through
 * show_nation, select and press_buy, while ai_buy_units refills and empties the same list itself.
 */
#include "economy/purchase.h"

#include <algorithm>

#include "model/game_options.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"

namespace {

// A price at or above this is never the cheapest.
constexpr int never_cheapest = 999;
// The row's nation stands in characters 40 and 41, its marker in 42.
constexpr std::size_t row_nation_at = 39;
constexpr std::size_t row_marker_at = 41;

// Both status tests cover the state before and after buying, so unit_cost gives the same price for
// a purchase and for its refund.
bool is_new_unit(const unit& u) { return u.status() == BUILDABLE || u.status() == IN_PRODUCTION; }
bool is_rebuild(const unit& u) { return u.status() == DISSOLVED || u.status() == IN_PROD_DIS; }
bool is_pol_fra(int nation) { return nation == POLAND || nation == FRANCE; }

}  // namespace

// With a cost of 7, a favoured computer nation pays 5 for a new unit (5.25) and 2 for a rebuild
// (2.8); others pay 7 and 3 (3.5). The fraction is dropped once, at the end.
int unit_cost(const unit& u) {
    float c = float(u.cost());
    const bool favoured = is_computer_nation(u.nation()) && options.computer_favored();
    if (is_new_unit(u) && favoured) c = float(c - c * 0.25);
    if (is_rebuild(u)) c = favoured ? float(c - c * 0.6) : float(c - c * 0.5);
    return int(c);
}

int paying_power(const unit& u) { return nations.major_power(u.nation()); }

bool can_afford(const unit& u) { return nations.purse(paying_power(u)) >= unit_cost(u); }

// Expects a BUILDABLE or DISSOLVED unit: any status but BUILDABLE is turned into IN_PROD_DIS.
// Nothing is changed when the purse falls short.
bool buy_unit(unit& u) {
    if (!can_afford(u)) return false;
    nations.add_purse(paying_power(u), -unit_cost(u));
    u.set_countdown(COUNTDOWN_BOUGHT);
    u.set_status(u.status() == BUILDABLE ? IN_PRODUCTION : IN_PROD_DIS);
    return true;
}

// Does not check that the unit was bought; press_buy calls it only after is_bought says so.
void cancel_purchase(unit& u) {
    nations.add_purse(paying_power(u), unit_cost(u));
    u.set_countdown(0);
    u.set_status(u.status() == IN_PRODUCTION ? BUILDABLE : DISSOLVED);
}

// Both formats put 39 characters before the nation, which is where purchase_row_nation looks for
// it. The name is padded to 13 characters but not cut, so a longer one would shift the columns.
std::string purchase_row_text(const unit& u) {
    const char marker = u.is_german_afv() ? '*' : ' ';
    if (u.is_bought())
        return gamefile::format("%-13s PURCHASED                %2i%c", u.name().c_str(), u.nation(), marker);
    return gamefile::format("%-13s %3i %2i                   %2i%c", u.name().c_str(), unit_cost(u), u.build_time(),
                            u.nation(), marker);
}

int purchase_row_nation(const std::string& row) {
    if (row.size() < row_nation_at + 2) return NO_NATION;
    int n = 0;
    bool digits = false;
    for (std::size_t i = row_nation_at; i < row_nation_at + 2; ++i) {
        const char c = row[i];
        // A blank counts only ahead of the first digit: " 7" reads as 7 and "12" as 12, but "7 "
        // gives NO_NATION.
        if (c == ' ' && !digits) continue;
        if (c < '0' || c > '9') return NO_NATION;
        n = n * 10 + (c - '0');
        digits = true;
    }
    return digits ? n : NO_NATION;
}

bool purchase_row_marked(const std::string& row) { return row.size() > row_marker_at && row[row_marker_at] == '*'; }

// ---------------------------------------------------------------------------
// The purchase of a side.

bool unit_purchase::setup(int side) {
    // Any value other than the allied side is taken as the Axis.
    side_ = side == general_data::allied_side ? general_data::allied_side : general_data::axis_side;
    clear_list();
    bool anything_buyable = false;
    const bool axis = side_ == general_data::axis_side;
    const int usa_code = nations.alliance(USA);
    for (int power = 0; power < general_data::powers; ++power) {
        power_button& b = buttons_[std::size_t(power)];
        switch (power) {
        case GERMANY:
        case ITALY: b.visible = axis; break;
        case BRITAIN:
        case RUSSIA: b.visible = !axis; break;
        default: b.visible = axis ? usa_code == AXIS : usa_code != AXIS; break;
        }
        // Set apart from visibility, so a hidden button can be enabled; the result therefore asks
        // for both.
        b.enabled = nations.is_aligned(power) && !is_computer_nation(power);
        if (b.visible && b.enabled) anything_buyable = true;
    }
    show_nation(first_power());
    return anything_buyable;
}

int unit_purchase::first_power() const {
    if (side_ == general_data::axis_side) return GERMANY;
    return options.allied_computer() ? RUSSIA : BRITAIN;
}

bool unit_purchase::usa_on_axis_side() const {
    return side_ == general_data::axis_side && nations.alliance(USA) == AXIS;
}

bool unit_purchase::shows_purse(int power) const { return nations.is_on_side(power, side_); }

// The list and the selection are reset together, because selected() uses the row as an index
// without checking it against the size.
void unit_purchase::clear_list() {
    listed_.clear();
    selected_row_ = -1;
}

// The list holds pointers, so a unit bought from it stays in its row with its new status and can
// be cancelled there. Filling the list again leaves bought units out, since only DISSOLVED and
// BUILDABLE ones are gathered.
void unit_purchase::show_nation(int power) {
    clear_list();
    shown_power_ = power;
    fill_list(power, DISSOLVED, ARMY_GROUP, SUB);
    fill_list(power, BUILDABLE, ARMY_GROUP, PLANE);
    fill_list(power, BUILDABLE, ESCORT, SUB);
}

std::string unit_purchase::heading() const {
    return gamefile::format("%-s UNITS AVAILABLE", general_data::alliance_name(side_, true).c_str());
}

// A leading power pays for every nation but the independent majors, enemies included; fill_list
// removes those by its side test.
bool unit_purchase::pays_for(int power, int nation) const {
    if (is_leading_power(power)) return !is_independent_major(nation);
    return nation == power;
}

// Appends without clearing, so callers can chain ranges. The order is by nation, then type, then
// place in the unit list.
void unit_purchase::fill_list(int power, int status, int first_type, int last_type) {
    for (int nation = 0; nation < NATION_COUNT; ++nation) {
        if (!nations.is_on_side(nation, side_) || !nations.is_aligned(nation) || !pays_for(power, nation)) continue;
        for (int type = first_type; type <= last_type; ++type)
            for (unit& u : units)
                if (u.nation() == nation && u.type() == type && u.status() == status) listed_.push_back(&u);
    }
}

void unit_purchase::fill_computer_list(int power) {
    clear_list();
    fill_list(power, DISSOLVED, ARMY_GROUP, SUB);
    if (listed_.empty()) fill_list(power, BUILDABLE, ARMY_GROUP, SUB);
}

unit* unit_purchase::cheapest_listed() const {
    unit* cheapest = nullptr;
    int lowest = never_cheapest;
    for (unit* u : listed_) {
        const int price = unit_cost(*u);
        // The strict comparison keeps the first of equally priced units.
        if (price < lowest) {
            lowest = price;
            cheapest = u;
        }
    }
    return cheapest;
}

// With a purse of 10 and ordinary new units costing 4 and 12, a pick of 12 fails and is counted. A
// pick of 4 leaves 6 and has the cheapest looked for again; that is now 12, more than the purse,
// and the buying stops.
void unit_purchase::ai_buy_units(int power) {
    // Every round buys a unit, which then leaves the list, or counts a pick
    // that failed; so the rounds end.
    constexpr int picks_before_cheapest = 20;
    int failed_picks = 0;
    bool find_cheapest = true;
    int cheapest_cost = 0;
    for (;;) {
        fill_computer_list(power);
        if (listed_.empty()) break;
        if (find_cheapest) {
            const unit* cheapest = cheapest_listed();
            if (!cheapest) break;  // every listed unit is priced out
            // The unit is chosen by its reduced price, but its full cost is what the purse is held
            // against.
            cheapest_cost = cheapest->cost();
            find_cheapest = false;
        }
        if (nations.purse(power) < cheapest_cost) break;
        unit& pick = *listed_[std::size_t(general_data::random(int(listed_.size()) - 1))];
        if (can_afford(pick)) {
            buy_unit(pick);
            failed_picks = 0;
            // The cheapest may have gone: it is looked for again.
            find_cheapest = pick.cost() == cheapest_cost;
        } else if (++failed_picks > picks_before_cheapest) {
            // Reached on the 21st failure in a row. buy_unit checks the purse again, so this last
            // attempt may buy nothing.
            if (unit* cheapest = cheapest_listed()) buy_unit(*cheapest);
            break;
        }
    }
    clear_list();
}

// ---------------------------------------------------------------------------
// The selection and the "Buy" button.

void unit_purchase::select(int row) {
    // The empty list is handled here because the clamp below would have no valid last row. In a
    // list of 5, row 9 becomes 4.
    if (row < 0 || listed_.empty()) {
        selected_row_ = -1;
        return;
    }
    selected_row_ = std::min(row, int(listed_.size()) - 1);
}

unit* unit_purchase::selected() const { return selected_row_ < 0 ? nullptr : listed_[std::size_t(selected_row_)]; }

std::string unit_purchase::buy_caption() const {
    const unit* u = selected();
    return u && u->is_bought() ? "CANX" : "BUY";
}

// With the option on, the Allies must first buy the Polish and French units
// listed, unless both countries are conquered.
bool unit_purchase::must_buy_pol_fra_first() const {
    if (side_ == general_data::axis_side) return false;
    if (nations.alliance(POLAND) == CONQUERED && nations.alliance(FRANCE) == CONQUERED) return false;
    // Looks only at the units now listed, so the rule binds within the shown power's list.
    return std::any_of(listed_.begin(), listed_.end(),
                       [](const unit* u) { return is_pol_fra(u->nation()) && !u->is_bought(); });
}

bool unit_purchase::buy_enabled() const {
    const unit* u = selected();
    if (!u) return false;
    const bool rule = options.must_buy_pol_fra() != 0;
    if (u->is_bought()) {
        if (!rule || !is_pol_fra(u->nation())) return true;
        // A Polish or French purchase can be cancelled only when no other nation's unit in the
        // list is still bought; otherwise buying one, buying a British unit and cancelling the
        // first would get round the order.
        return std::none_of(listed_.begin(), listed_.end(),
                            [u](const unit* v) { return v != u && !is_pol_fra(v->nation()) && v->is_bought(); });
    }
    if (!can_afford(*u)) return false;
    return !rule || is_pol_fra(u->nation()) || !must_buy_pol_fra_first();
}

bool unit_purchase::press_buy() {
    unit* u = selected();
    // The rules are tested again at the press, so a caller that did not ask buy_enabled cannot
    // bypass them.
    if (!u || !buy_enabled()) return false;
    if (u->is_bought())
        cancel_purchase(*u);
    else
        buy_unit(*u);
    return true;
}
