// The debug dialog: eleven check boxes of diagnostics and five rows of
// spinners naming the unit, bases and hexes whose searches are traced; a
// spinner's click names what its numbers point at. The numbers are written
// when the dialog closes.
#pragma once

#include <memory>
#include <vector>

#include "ui/controls.h"

class TMenuDebugForm : public ui::Form {
public:
    explicit TMenuDebugForm(ui::Form* owner = nullptr);
    void FormClose();
    ui::CheckBox& box(int i) { return *boxes_[std::size_t(i)]; }
    // The rows' labels after a spinner click.
    void name_supply_unit();
    void name_base();
    void name_trace();
    void name_hexctrl();
    void name_ai_unit();

    ui::BevelBox Divider;
    ui::Label UnitLbl, BaseLbl, TraceLbl, HexCtrlLbl, AIUnitLbl;
    ui::Edit UnitEdit, BaseXEdit, BaseYEdit, TraceXEdit, TraceYEdit, HexCtrlXEdit, HexCtrlYEdit, AIUnitEdit;
    ui::UpDown UnitUpDown, BaseXUpDown, BaseYUpDown, TraceXUpDown, TraceYUpDown, HexCtrlXUpDown, HexCtrlYUpDown,
        AIUnitUpDown;

private:
    std::vector<std::unique_ptr<ui::CheckBox>> boxes_;
};

void show_debug_dialog(ui::Form* menu);
