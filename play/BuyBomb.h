// The Buy Bombers dialog: a pay button and a price label for each power of
// one side that may pay for a bomber point. Its rules are
// economy/bomber_purchase.h's.
#pragma once

#include "economy/bomber_purchase.h"
#include "play/power_purchase.h"

class TBuyBomberForm : public power_purchase_form {
public:
    explicit TBuyBomberForm(ui::Form* owner = nullptr);

    // The buttons and labels of the side's powers (0 AXIS, 1 ALLIED).
    void set_side(int side);
    int side() const { return rules_.side(); }
    bool any_enabled() const { return rules_.any_enabled(); }
    // One bomber point for the side, paid by the nation; the bomber window's
    // picture of the side is redrawn.
    void buy_bomber_point(int nation, int side);
    // A pay button: one point paid by its power.
    void AnyBtnClick(int power);

    ui::Button AxisBtn, ItalyBtn, AlliedBtn, USBtn, RussiaBtn;
    ui::Label AxisLbl, ItalyLbl, AlliedLbl, USLbl, RussiaLbl;
    ui::Button CloseBtn;

private:
    void pressed(int power) override { AnyBtnClick(power); }

    bomber_purchase rules_;
};
