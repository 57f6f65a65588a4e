/*
 * Sells bomber points one at a time, through a dialog model that decides which powers may pay.
 * Setting the side picks the visible rows and then refreshes, which works out each label and
 * enabled flag from the fleet, the purses and the war state. A press relies on the flag from the
 * last refresh, buys, and refreshes again. Anything else that changes a purse or the fleet
 * therefore calls for a new refresh before the next press.
 */
#include "economy/bomber_purchase.h"

#include "economy/bomber.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/nations.h"

namespace {

bool valid_power(int power) { return power >= 0 && power < general_data::powers; }

// Each paying power, the side it pays for and its label.
struct paying_power {
    int power;
    int side;
    const char* label;
};
// clang-format off
constexpr paying_power paying[] = {
    {GERMANY, general_data::axis_side, "Pay %i Axis PP?"},
    {ITALY, general_data::axis_side, "Pay %i Italian PP?"},
    {BRITAIN, general_data::allied_side, "Pay %i Allied PP?"},
    {USA, general_data::allied_side, "Pay %i US PP?"},
    {RUSSIA, general_data::allied_side, "Pay %i Russian PP?"},
};
// clang-format on

// What a power needs beside the price in its purse.
bool may_pay(int power) {
    // Germany falls to the default and needs nothing but the price.
    switch (power) {
    case ITALY: return nations.is_at_war(ITALY);
    // Britain's and the USA's points are bought by the one who plays Britain.
    case BRITAIN: return !is_computer_nation(BRITAIN);
    case USA: return nations.is_at_war(USA) && !is_computer_nation(BRITAIN);
    case RUSSIA: return nations.is_at_war(RUSSIA) && !is_computer_nation(RUSSIA);
    default: return true;
    }
}

}  // namespace

bool buy_bomber_point(int nation, int side) {
    // Tested before anything changes: at the limit the fleet would stay the same while the purse
    // still paid.
    if (bombers.bomber_points(side) >= bomber_state::point_limit) return false;
    bombers.add_bomber_points(side, 1);
    nations.add_purse(nation, -bombers.bomber_price(side));
    return true;
}

// --- The dialog's rules ---------------------------------------------------------------

void bomber_purchase::set_side(int side) {
    side_ = side;
    for (const paying_power& p : paying) rows_[std::size_t(p.power)].visible = p.side == side;
    refresh();
}

void bomber_purchase::refresh() {
    const int price = bombers.bomber_price(side_);
    const bool room = bombers.bomber_points(side_) < bomber_state::point_limit;
    for (const paying_power& p : paying) {
        power_row& row = rows_[std::size_t(p.power)];
        row.label = gamefile::format(p.label, price);
        // A purse equal to the price is enough: at price 10, a purse of 25 allows two presses, and
        // the 5 left disables the button.
        row.enabled = row.visible && room && nations.purse(p.power) >= price && may_pay(p.power);
    }
}

const bomber_purchase::power_row& bomber_purchase::row(int power) const {
    // Static, so the returned reference stays valid; being disabled, it makes a press for an
    // unknown power return false.
    static const power_row none;
    return valid_power(power) ? rows_[std::size_t(power)] : none;
}

bool bomber_purchase::any_enabled() const {
    for (const power_row& r : rows_)
        if (r.enabled) return true;
    return false;
}

bool bomber_purchase::press(int power) {
    if (!row(power).enabled) return false;
    const bool bought = buy_bomber_point(power, side_);
    refresh();
    return bought;
}

bool bomber_point_buyable(int side) {
    // A temporary dialog leaves the rows of an open one untouched.
    bomber_purchase dialog;
    dialog.set_side(side);
    return dialog.any_enabled();
}
