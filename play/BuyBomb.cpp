/*
 * Passes a press of a pay button to the bomber purchase rules and shows the rules' new state in
 * the dialog.
 */
#include "play/BuyBomb.h"

#include "model/nations.h"
#include "play/Bomber.h"

TBuyBomberForm::TBuyBomberForm(ui::Form* owner)
    : power_purchase_form("BuyBomberForm", owner), AxisBtn(this), ItalyBtn(this), AlliedBtn(this), USBtn(this),
      RussiaBtn(this), AxisLbl(this), ItalyLbl(this), AlliedLbl(this), USLbl(this), RussiaLbl(this), CloseBtn(this) {
    set_caption("Buy Bombers");
    lay_out({{{&AxisBtn, &AxisLbl, "Axis", "AXIS", GERMANY, 0},
              {&ItalyBtn, &ItalyLbl, "Italy", "ITALY", ITALY, 1},
              {&AlliedBtn, &AlliedLbl, "Allied", "ALLIED", BRITAIN, 0},
              {&USBtn, &USLbl, "US", "US", USA, 1},
              {&RussiaBtn, &RussiaLbl, "Russia", "RUSSIA", RUSSIA, 2}}},
            CloseBtn, 148);
}

void TBuyBomberForm::set_side(int side) {
    rules_.set_side(side);
    show_rules(rules_);
}

void TBuyBomberForm::buy_bomber_point(int nation, int side) {
    // The :: picks the free function that makes the purchase; without it the method would call
    // itself. The rules are refreshed even when it returns false, so the buttons match what can be
    // paid now.
    if (::buy_bomber_point(nation, side) && BomberForm) BomberForm->draw_sides();
    rules_.refresh();
    show_rules(rules_);
}

void TBuyBomberForm::AnyBtnClick(int power) {
    if (!rules_.row(power).enabled) return;
    buy_bomber_point(power, rules_.side());
}
