// The handicap dialog: nine check boxes of handicap rules for the Axis, the
// Allies and both; each writes its option at once.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "ui/controls.h"

class TMenuHandicapForm : public ui::Form {
public:
    explicit TMenuHandicapForm(ui::Form* owner = nullptr);
    // The nine flags in the order of the boxes from top to bottom.
    void set_checks(const std::array<bool, 9>& flags);
    ui::CheckBox& box(int i) { return *boxes_[std::size_t(i)]; }
    ui::CheckBox *ChaosChk, *HoldChk, *PartisansChk, *VichyChk, *EnglandInterceptChk, *JapanChk, *LiberationChk,
        *ForceBuyChk, *IgnoreAmphibWeatherChk;
    ui::Label AxisLbl, AlliedLbl, MiscLbl;

private:
    std::vector<std::unique_ptr<ui::CheckBox>> boxes_;
};

// The game menu's "Handicap": the dialog beside the menu, modal.
void show_handicap_dialog(ui::Form* menu);
