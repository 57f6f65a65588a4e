// The balance dialog: whether the computer's units are hidden and favoured,
// the strength level of the computer's units with its one-off "Apply", and
// the one-time improvement of the Allied and neutral units.
#pragma once

#include "ui/controls.h"

class TMenuBalanceForm : public ui::Form {
public:
    explicit TMenuBalanceForm(ui::Form* owner = nullptr);
    void setup(bool computer_hidden, bool computer_favored, int strength_level, bool allied_improved);
    void BalanceBtnClick();
    void ApplyButtonClick();
    void ImproveAlliedBtnClick();

    ui::CheckBox HiddenChk, FavoredChk;
    ui::Button BalanceBtn;
    ui::Label BalanceLbl;
    ui::Button ApplyButton, ImproveAlliedBtn;

private:
    void show_level();
};

void show_balance_dialog(ui::Form* menu);
