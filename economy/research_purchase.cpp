/*
 * Sells bulbs one at a time for production points and keeps the rows of the purchase dialog.
 * setup() picks the rows to show and the side to move, refresh() derives labels and enabled flags
 * from the current prices and purses, and press() buys and then refreshes, because a purchase
 * changes both. The standings texts at the end share none of this state.
 */
#include "economy/research_purchase.h"

#include "economy/research.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "model/techs.h"

namespace {

bool valid_power(int power) { return power >= 0 && power < general_data::powers; }

// Each paying power's label and the research side whose price it shows.
struct paying_power {
    int power;
    int research_side;
    const char* label;
};
// clang-format off
constexpr paying_power paying[] = {
    {RUSSIA, RUSSIAN_RESEARCH, "Pay %i Russian PP for R&D?"},
    {GERMANY, AXIS_RESEARCH, "Pay %i Axis PP for R&D?"},
    {BRITAIN, ALLIED_RESEARCH, "Pay %i Allied PP for R&D?"},
    {USA, ALLIED_RESEARCH, "Pay %i US PP for R&D?"},
    {ITALY, AXIS_RESEARCH, "Pay %i Italian PP for R&D?"},
};
// clang-format on

// The leading power whose computer control locks a research side's buttons.
int leader_of(int research_side) { return research_side; }

}  // namespace

// The purse isn't tested here, so the caller must know it covers the price; press() relies on the
// row's enabled flag for that.
bool buy_research_point(int nation) {
    const int s = nations.tech_owner(nation);
    if (!research.can_buy_bulbs(s)) return false;
    // The price is read before the base rises: with a base of 10 this bulb costs 12 and the next
    // one 14.
    const int price = research.bulb_price(s);
    research.add_to_price_base(s, 2);
    research.add_spare_bulbs(s, 1);
    nations.add_purse(nation, -price);
    return true;
}

// --- The dialog's rules ---------------------------------------------------------------

void bulb_purchase::setup(int research_side, int side_to_move) {
    side_ = side_to_move;
    // Visibility follows the research side alone, while refresh() enables by the side to move, so
    // a visible row can stay disabled.
    for (const paying_power& p : paying) rows_[std::size_t(p.power)].visible = p.research_side == research_side;
    refresh();
}

void bulb_purchase::refresh() {
    for (const paying_power& p : paying) {
        power_row& row = rows_[std::size_t(p.power)];
        row.label = gamefile::format(p.label, research.bulb_price(p.research_side));
        // Cleared first, because enable() returns early for a locked side and isn't called for the
        // side not moving.
        row.enabled = false;
    }
    auto enable = [this](int power, int research_side) {
        // A research side played by the computer, or holding its 20 bulbs,
        // buys nothing here.
        if (is_computer_nation(leader_of(research_side)) || !research.can_buy_bulbs(research_side)) return;
        // A purse equal to the price is enough.
        rows_[std::size_t(power)].enabled = nations.purse(power) >= research.bulb_price(research_side);
    };
    if (side_ == general_data::axis_side) {
        enable(GERMANY, AXIS_RESEARCH);
        enable(ITALY, AXIS_RESEARCH);
    } else if (side_ == general_data::allied_side) {
        enable(BRITAIN, ALLIED_RESEARCH);
        enable(USA, ALLIED_RESEARCH);
        enable(RUSSIA, RUSSIAN_RESEARCH);
    }
}

const bulb_purchase::power_row& bulb_purchase::row(int power) const {
    static const power_row none;
    return valid_power(power) ? rows_[std::size_t(power)] : none;
}

bool bulb_purchase::can_buy_for_side(int research_side) const {
    for (const paying_power& p : paying)
        if (p.research_side == research_side && rows_[std::size_t(p.power)].enabled) return true;
    return false;
}

bool bulb_purchase::press(int power) {
    if (!row(power).enabled) return false;
    const bool bought = buy_research_point(power);
    refresh();
    return bought;
}

bool research_point_buyable(int research_side) {
    // A temporary dialog applies the same rules as the real one, so a research side whose alliance
    // isn't moving gets false.
    bulb_purchase dialog;
    dialog.setup(research_side, game_data.side());
    return dialog.can_buy_for_side(research_side) && research.can_buy_bulbs(research_side);
}

// --- The standings -------------------------------------------------------------------------

std::string research_standings_heading() { return "   Axis   Allied   Russia   Max"; }

std::string research_standings_row(int area) {
    // The columns follow the heading, not the numbering of the sides; the last one takes its count
    // from the Allied list.
    return gamefile::format("%-18s%4i%8i%8i%8i", research_state::tech_category_name(area).c_str(),
                            techs.count(area, AXIS_RESEARCH, true), techs.count(area, ALLIED_RESEARCH, true),
                            techs.count(area, RUSSIAN_RESEARCH, true), techs.count(area, ALLIED_RESEARCH, false));
}
