// Buying research points: a power pays production points for one more bulb
// of its research side, at a price that rises by 2 with every purchase. The
// rules of the Buy Research Points dialog (play/buybulbs) and the research
// standings (play/Rstand).
#pragma once

#include <array>
#include <string>

// One purchase for power n (0..4), also the computer's: refused (false) when
// the power's research side holds 20 bulbs; otherwise the price leaves the
// purse, the price base rises by 2 and the side has one more spare bulb. The
// purse is not tested: the callers allow a purchase only when it pays.
bool buy_research_point(int nation);

// The Buy Research Points dialog's rules: one button and one label per
// paying power (indexed by power 0..4), shown for the powers of one research
// side and enabled by the side to move, the purses and the bulbs held.
class bulb_purchase {
public:
    struct power_row {
        bool visible = false;
        bool enabled = false;
        std::string label;  // "Pay %i Axis PP for R&D?" ...
    };

    // The side to move the dialog was set up for: 0 AXIS, 1 ALLIED; 2 before.
    int side() const { return side_; }
    void setup(int research_side, int side_to_move);
    // The labels with the current prices and the buttons' states again.
    void refresh();
    const power_row& row(int power) const;
    // Any button of the research side's powers is enabled.
    bool can_buy_for_side(int research_side) const;
    // The power's button: buys when it is enabled; true when a bulb was bought.
    bool press(int power);

private:
    int side_ = 2;
    std::array<power_row, 5> rows_{};
};

// Whether the research window's Buy may be pressed for the research side:
// a purchase button of the dialog set up for it and the side to move would
// be enabled, and the side holds fewer than 20 bulbs.
bool research_point_buyable(int research_side);

// The research standings: a heading and one row per area 1..8, "%-18s%4i%8i%8i%8i"
// with the area's name, the developments the Axis, the Allies and Russia have
// researched there, and the number of the Allies' developments of the area.
std::string research_standings_heading();
std::string research_standings_row(int area);
