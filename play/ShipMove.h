// The ship list of one location: the side to move's ships lying there, one
// row each with its counter icon, and the "Move" button that marks the
// selected ship to move (the navy window's "MOVE TO" then moves it). It shows
// a ship_move_list (warfare/naval_moves.h).
#pragma once

#include "play/paged_unit_list.h"
#include "warfare/naval_moves.h"

class TShipMoveForm : public paged_unit_form {
public:
    explicit TShipMoveForm(ui::Form* owner = nullptr);

    // Clears and fills the list for the location.
    void setup(int location);
    const ship_move_list& list() const { return list_; }
    int selected_row() const override { return list_.selected_row(); }

    void UnitBoxClick() override;
    void MoveBtnClick();
    void InfoBtnClick();
    void CloseBtnClick();
    void UpBtnClick();
    void DownBtnClick();
    void PageUpBtnClick();
    void PageDownBtnClick();
    void close2btnClick();

    ui::Button PageUpBtn, UpBtn, DownBtn, PageDownBtn, InfoBtn, MoveBtn, close2btn;
    ui::Panel UnitInfoPanel;
    ui::Label InfoLabel, LocLabel, StrLabel, CostLabel, APLabel, SpeedLabel, TransDestLabel;
    ui::Button CloseBtn;

private:
    void select_row(int row) override;
    void update_buttons();
    void draw_row(int index, ui::Canvas& c, ui::Rect rect, bool selected) override;

    ship_move_list list_;
};
