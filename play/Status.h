// The production statistics of one power: what its income is made of, its
// upgrade level and the upgrade's cost, and the "UPGRADE" button that buys
// the next strength-point level. The figures and the rules are the economy's
// (economy/production.h); the window shows them.
#pragma once

#include "ui/controls.h"

class TStatusForm : public ui::Form {
public:
    explicit TStatusForm(ui::Form* owner = nullptr);

    static int base_production(int power);
    static int modified_production(int power);
    // Fills the window for the power (nothing for a power the game does not
    // know) and remembers it.
    void show_power(int power);
    void buy_upgrade(int power);
    int shown_power() const { return power_; }

    void UpgradeBtnClick();
    void FormClose();

    ui::ListBox StatusLst;
    ui::Label BreakLbl;
    ui::Label CostLabel;
    ui::Button UpgradeBtn;

private:
    int power_ = 30;
};

// Opens the statistics of the power modally, owned by `owner`, at the place
// given; the first form at the place the window was last closed.
void show_power_statistics(ui::Form* owner, int power);
void show_power_statistics(ui::Form* owner, int power, int top, int left);
