// The order of battle: every unit of an alliance in owner-drawn rows grouped
// by status, nation or type (model/order_of_battle), the details of the unit
// chosen and, while "Allow Unit Edit" is on, the unit editor on it.
#pragma once

#include <vector>

#include "model/order_of_battle.h"
#include "ui/controls.h"

class unit;

class TUnitListForm : public ui::Form {
public:
    explicit TUnitListForm(ui::Form* owner = nullptr);
    void clear();
    void LoadBtnClick();
    void UnitBoxDrawItem(int index, ui::Canvas& canvas, ui::Rect rect, bool selected);
    void UnitBoxClick();
    void UpBtnClick();
    void PageUpBtnClick();
    void DownBtnClick();
    void PageDownBtnClick();
    void UInfoBtnClick();
    void CloseBtnClick();
    void EditBtnClick();
    void AllianceGroupClick();
    unit* selected_unit() const { return selected_; }
    const std::vector<order_of_battle::row>& rows() const { return rows_; }

    ui::Label UListLabel;
    ui::ListBox UnitBox;
    ui::Button PageUpBtn, UpBtn, DownBtn, PageDownBtn, UInfoBtn, LoadBtn;
    ui::RadioGroup AllianceGroup, SortRadio;
    ui::Panel UnitInfoPanel;
    ui::Label UNameLabel, LocLabel, StrLabel, APLabel, EffLabel, CostLabel, LocDescLabel1, LocDescLabel2;
    ui::Button CloseBtn, EditBtn;

private:
    void select(int index);
    std::vector<order_of_battle::row> rows_;
    unit* selected_ = nullptr;
};

// At Top 100, Left 160, emptied, modal.
void show_order_of_battle(ui::Form* owner);
