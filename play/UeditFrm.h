// The unit editor: a scenario author takes a unit as a template, changes its
// values and appends the result as one "UNITS" line to "UNITS.txt" in the
// current folder (model/unit_editor). It never changes the game in progress.
#pragma once

#include <memory>
#include <string>

#include "model/unit_editor.h"
#include "ui/controls.h"
#include "ui/menus.h"

class unit;

class TUnitEditForm : public ui::Form {
public:
    TUnitEditForm();
    ~TUnitEditForm() override;

    void set_edit_unit(unit* u);
    // The unit of a closed game is gone with it (the close road): the
    // window lets go of it and closes, as in a program started anew.
    void forget_unit();
    void FormShow();
    void SaveBtnClick();
    void CloseBtnClick();
    void CarrierEditChange();
    // The menus' choices.
    void choose_location(int status);
    void choose_type(int type);
    void choose_owner(int nation);
    void choose_sea_location(int location);
    void choose_amphib_dest(int zone);
    // The values as the boxes hold them now.
    unit_editor::fields fields() const;

    ui::Panel UnitEditPanel;
    ui::Label NameLbl, IDLbl, UTypeLbl, OwnerLbl, LocLbl, XLbl, YLbl, SeaLocLbl, StrLbl, APLbl, CostLbl, TurnsLbl,
        TurnsLeftLbl, EffLbl, MoralLbl, SupplyLbl, AmphibDestLbl, CarrierLbl, CarrierNameLbl;
    ui::Edit NameEdit, IDEdit, UTypeEdit, OwnerEdit, LocEdit, XEdit, YEdit, StrEdit, APEdit, CostEdit, TurnsEdit,
        TurnsLeftEdit, EffEdit, MoralEdit, SupplyEdit, AmphibDestEdit, CarrierEdit;
    ui::Button SaveBtn, CloseBtn;
    std::unique_ptr<ui::PopupMenu> LocPopupMenu, UTypePopupMenu, SeaLocPopupMenu, AmphibDestPopupMenu, OwnerPopupMenu;

private:
    void build_menus();
    void layout_for_domain(int domain);
    void show_status_fields();
    void show_fields(const unit_editor::fields& f);
    unit* template_ = nullptr;
};

extern TUnitEditForm* UnitEditForm;
TUnitEditForm& unit_editor_window();
