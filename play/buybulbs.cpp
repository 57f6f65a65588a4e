/*
 * Connects five power buttons and their labels to the purchase rules: setup() loads the rules for
 * a side, and each press goes through buy(), which applies them and redraws the dialog.
 */
#include "play/buybulbs.h"

#include "model/nations.h"
#include "play/Research.h"

TBuyBulbForm::TBuyBulbForm(ui::Form* owner)
    : power_purchase_form("BuyBulbForm", owner), GermanyBtn(this), ItalyBtn(this), BritainBtn(this), USBtn(this),
      RussiaBtn(this), GermanyLbl(this), ItalyLbl(this), BritainLbl(this), USLbl(this), RussiaLbl(this),
      CloseBtn(this) {
    set_caption("Buy Research Points");
    lay_out({{{&GermanyBtn, &GermanyLbl, "Germany", "AXIS", GERMANY, 0},
              {&ItalyBtn, &ItalyLbl, "Italy", "ITALY", ITALY, 1},
              {&BritainBtn, &BritainLbl, "Britain", "ALLIES", BRITAIN, 0},
              {&USBtn, &USLbl, "US", "US", USA, 1},
              {&RussiaBtn, &RussiaLbl, "Russia", "RUSSIA", RUSSIA, 0}}},
            CloseBtn, 112);
}

void TBuyBulbForm::setup(int research_side, int side_to_move) {
    rules_.setup(research_side, side_to_move);
    show_rules(rules_);
}

void TBuyBulbForm::buy(int power) {
    // The spare points are redrawn only after a successful purchase and while the research window
    // exists; the dialog itself is refreshed either way.
    if (rules_.press(power) && ResearchForm) ResearchForm->draw_spare();
    show_rules(rules_);
}
