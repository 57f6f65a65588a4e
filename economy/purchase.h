// Unit purchase: at the start of every turn each side's powers buy new units
// (BUILDABLE) and rebuild destroyed ones (DISSOLVED) with their production
// points. A purchase takes the unit into production with the countdown of a
// unit bought this turn (98); it can be cancelled for a full refund while the
// purchase is still open. Russia, the USA and Italy pay for their own units;
// every other nation's units are paid by the leader of its alliance (Germany
// or Britain).
//
// `unit_purchase` holds one purchase phase of a side: the power whose units
// are listed, the list in its order, the selected unit, and the rules of the
// purchase window's buttons. The computer's buying uses the same rules.
#pragma once

#include <array>
#include <string>
#include <vector>

class unit;

// The price in PP: a computer-played nation with "Computer Favored" pays 75 %
// for a new unit and 40 % for a rebuild; anyone else pays 50 % for a rebuild;
// the fraction is dropped.
int unit_cost(const unit& u);
// The power whose purse pays for the unit.
int paying_power(const unit& u);
bool can_afford(const unit& u);
// The paying power pays the price; the unit goes into production (IN
// PRODUCTION, or IN_PROD (DIS) for a rebuild) with the countdown of a unit
// bought this turn. A unit its power cannot pay for is not bought (false):
// no purse pays for more than it holds.
bool buy_unit(unit& u);
// A purchase of this turn undone: the paying power gets the price back and
// the unit is BUILDABLE or DISSOLVED again.
void cancel_purchase(unit& u);

// The fixed-column row of a listed unit: the nation stands in characters 40
// and 41 (counting from 1), the marker in 42 ("*" for a German AFV).
std::string purchase_row_text(const unit& u);
// The nation read back from a row's characters 40 and 41 (30 when none), and
// whether its marker is "*".
int purchase_row_nation(const std::string& row);
bool purchase_row_marked(const std::string& row);

// One power's button in the purchase window.
struct power_button {
    bool visible = false;
    bool enabled = false;
};

class unit_purchase {
public:
    // Prepares the purchase of the side (0 AXIS, 1 ALLIED) and lists its
    // first power; true when any power of the side may buy.
    bool setup(int side);
    int side() const { return side_; }
    // The power whose button opens the list first: Germany for the Axis;
    // Britain for the Allies, or Russia when the Allied side is played by
    // the computer.
    int first_power() const;
    // The buttons of the five powers (indexed by power), for the side set up.
    const std::array<power_button, 5>& buttons() const { return buttons_; }
    // On the Axis side with an Axis USA its button stands beside Italy's.
    bool usa_on_axis_side() const;
    // The power's purse is shown for the powers on the side.
    bool shows_purse(int power) const;

    // --- the list --------------------------------------------------------------
    // Empties the list, then lists the power's rebuilds of every type, its new
    // land and air units, then its new ships.
    void show_nation(int power);
    int shown_power() const { return shown_power_; }
    // "%-s UNITS AVAILABLE" with the side's alliance name.
    std::string heading() const;
    // Adds, for each nation 0..22 and each type from first to last, every
    // unit with that nation, type and status that is on the side, whose
    // nation is aligned and which the power pays for.
    void fill_list(int power, int status, int first_type, int last_type);
    // What the computer chooses among: the power's rebuilds of every type, or
    // when it has none its new units of every type.
    void fill_computer_list(int power);
    void clear_list();
    const std::vector<unit*>& listed() const { return listed_; }
    // The listed unit with the lowest price, the first of equals; a unit
    // priced 999 or more is never the cheapest (null when every one is).
    unit* cheapest_listed() const;
    // The computer's purchases for the power: random picks among what
    // `fill_computer_list` lists while the purse covers the cheapest listed
    // unit's full cost; after more than 20 picks in a row it cannot pay, the
    // cheapest is bought and the buying ends. The Polish and French rule
    // does not bind the computer.
    void ai_buy_units(int power);

    // --- the selection and the "Buy" button -------------------------------------------
    // Row -1 selects none; rows outside the list are brought to its ends.
    void select(int row);
    int selected_row() const { return selected_row_; }
    unit* selected() const;
    // "CANX" for a unit bought this turn, otherwise "BUY".
    std::string buy_caption() const;
    // The button may be pressed: the purse covers a purchase; with "Must buy
    // Pol/Fra units" on, the Allies buy their Polish and French units first
    // and cancel them last.
    bool buy_enabled() const;
    // "BUY" or "CANX" for the selected unit, when the button may be pressed.
    bool press_buy();

private:
    bool must_buy_pol_fra_first() const;
    bool pays_for(int power, int nation) const;

    int side_ = 0;
    int shown_power_ = 30;
    std::array<power_button, 5> buttons_{};
    std::vector<unit*> listed_;
    int selected_row_ = -1;
};
