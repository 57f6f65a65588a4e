// The settings dialog: eleven check boxes (those of features the game does
// not have are shown disabled and keep their saved value) and the three
// delays, written when the dialog closes.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "ui/controls.h"

class TMenuSettingsForm : public ui::Form {
public:
    explicit TMenuSettingsForm(ui::Form* owner = nullptr);
    // select assault, combat sound, panzer sound, impulse end request,
    // auto-close popups, attack request, dice with sound, animated dice,
    // sliding moves, allow unit edit, show hex grid.
    void setup(const std::array<bool, 11>& flags);
    void FormClose();
    ui::CheckBox& box(int i) { return *boxes_[std::size_t(i)]; }
    ui::CheckBox *AssaultChk, *CombatSChk, *PanzerSChk, *ImpulseChk, *AutoCloseChk, *AttackChk, *DiceSChk, *DiceChk,
        *HexChk, *SlideChk, *UnitEditChk;
    ui::Label CompDelayLbl, HumanDelayLbl, CompMoveDelayLbl;
    ui::Edit CompDelayEdit, HumanDelayEdit, CompMoveDelayEdit;
    ui::UpDown CompUpDown, HumanUpDown, CompMoveUpDown;

private:
    std::vector<std::unique_ptr<ui::CheckBox>> boxes_;
};

void show_settings_dialog(ui::Form* menu);
