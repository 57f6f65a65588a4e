// The new ships of the side to move that may enter one port, one row each;
// "Insert" marks the selected ship to enter, and the navy window places the
// marked ships when the dialog closes. It shows a ship_insert_list
// (warfare/naval_moves.h).
#pragma once

#include "ui/controls.h"
#include "warfare/naval_moves.h"

class TShipInsertForm : public ui::Form {
public:
    explicit TShipInsertForm(ui::Form* owner = nullptr);

    // Stores the port and the mode and fills the list.
    void setup(int port, bool computer);
    bool is_empty() const { return list_.is_empty(); }
    void mark_all() { list_.mark_all(); }
    const ship_insert_list& list() const { return list_; }

    void UnitBoxClick();
    void UpBtnClick();
    void DownBtnClick();
    void InsertBtnClick();

    ui::Label UListLabel;
    ui::ListBox UnitBox;
    ui::Button InsertBtn, UpBtn, DownBtn;

private:
    void select_row(int row);
    void update_buttons();
    void draw_row(int index, ui::Canvas& c, ui::Rect rect, bool selected);

    ship_insert_list list_;
};
