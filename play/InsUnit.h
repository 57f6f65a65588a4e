// The unit placement dialog, captioned "UnitInsertForm": the one list from
// which a unit is picked (a new or reserve unit to place, a transport to
// board, an evacuated unit to land, a unit leaving the ships). Which units it
// lists is decided by the rules (warfare/unit_insert_list.h); the dialog
// shows the list with the units' icons and takes the player's pick.
#pragma once

#include "ui/controls.h"
#include "warfare/unit_insert_list.h"

class TUnitInsertForm : public ui::Form {
public:
    explicit TUnitInsertForm(ui::Form* owner);

    // Builds the list by the request (the cargo size for a transport list
    // first) and shows it.
    void setup(const insert_request& request, int cargo = 0);
    void set_cargo(int size) { list_.set_cargo(size); }
    bool is_empty() const { return list_.is_empty(); }
    unit* chosen_unit() const { return list_.chosen_unit(); }
    unit_insert_list& list() { return list_; }

    void UnitBoxClick();
    void UpBtnClick();
    void DownBtnClick();
    void InsertBtnClick();
    void CloseBtnClick();
    void UnitBoxDrawItem(int index, ui::Canvas& c, ui::Rect rect, bool selected);

    ui::Panel TitlePanel;
    ui::Label UListLabel;
    ui::ListBox UnitBox;
    ui::Button UpBtn, DownBtn, InsertBtn, CloseBtn;

private:
    void show_list();
    void highlight(int index);
    void update_insert_button();

    unit_insert_list list_;
    unit* highlighted_ = nullptr;
};

// The player picks from the list in the dialog (modally, at Left 140, Top
// 50); the unit taken, none when the dialog was closed without one.
unit* choose_in_insert_dialog(unit_insert_list& list);
