// The Buy Research Points dialog: a button and a price label for each power
// of one research side that may pay for a research point. Its rules are
// economy/research_purchase.h's.
#pragma once

#include "economy/research_purchase.h"
#include "play/power_purchase.h"

class TBuyBulbForm : public power_purchase_form {
public:
    explicit TBuyBulbForm(ui::Form* owner = nullptr);

    // The buttons and labels of the research side's powers, enabled for the
    // side to move.
    void setup(int research_side, int side_to_move);
    bool can_buy_for_side(int research_side) const { return rules_.can_buy_for_side(research_side); }
    int side() const { return rules_.side(); }

    // A power's button: one research point for it.
    void buy(int power);

    ui::Button GermanyBtn, ItalyBtn, BritainBtn, USBtn, RussiaBtn;
    ui::Label GermanyLbl, ItalyLbl, BritainLbl, USLbl, RussiaLbl;
    ui::Button CloseBtn;

private:
    void pressed(int power) override { buy(power); }

    bulb_purchase rules_;
};
