// Buying bomber points: a power pays its side's price for one more bomber
// point. The rules of the Buy Bombers dialog (play/BuyBomb) and of the
// bomber window's "BUY"; the computer buys through `buy_bomber_point` too.
#pragma once

#include <array>
#include <string>

// One bomber point for the side (0 AXIS, 1 ALLIED), paid by the nation:
// the side's points + 1 and the nation's purse minus the side's price (not
// below 0). Refused (false, nothing paid) when the fleet already holds the
// most points a game file can carry. The purse is not tested: the callers
// allow a purchase only when it pays.
bool buy_bomber_point(int nation, int side);

// The Buy Bombers dialog's rules: one button and one label per paying power
// (indexed by power 0..4). The Axis pays with Germany and Italy, the Allies
// with Britain, the USA and Russia.
class bomber_purchase {
public:
    struct power_row {
        bool visible = false;
        bool enabled = false;
        std::string label;  // "Pay %i Axis PP?" ...
    };

    // The side the dialog was set up for: 0 AXIS, 1 ALLIED; 2 before.
    int side() const { return side_; }
    void set_side(int side);
    // The buttons' states again, after a purchase.
    void refresh();
    const power_row& row(int power) const;
    // Some pay button is enabled.
    bool any_enabled() const;
    // The power's button: buys when it is enabled; true when a point was bought.
    bool press(int power);

private:
    int side_ = 2;
    std::array<power_row, 5> rows_{};
};

// Whether the bomber window's "BUY" may be pressed for the side: the dialog
// set up for it would have a pay button enabled.
bool bomber_point_buyable(int side);
