// The new ships of the side to move that may enter one port, one row each;
// "Insert" marks the selected ship to enter, and the navy window places the
// marked ships when the dialog closes. It shows a ship_insert_list
// (warfare/naval_moves.h).
#pragma once

#include "play/paged_unit_list.h"
#include "warfare/naval_moves.h"

class TShipInsertForm : public paged_unit_form {
public:
    explicit TShipInsertForm(ui::Form* owner = nullptr);

    // Stores the port and the mode and fills the list.
    void setup(int port, bool computer);
    bool is_empty() const { return list_.is_empty(); }
    void mark_all() { list_.mark_all(); }
    const ship_insert_list& list() const { return list_; }
    int selected_row() const override { return list_.selected_row(); }

    void UnitBoxClick() override;
    void UpBtnClick();
    void DownBtnClick();
    void InsertBtnClick();

    ui::Button InsertBtn, UpBtn, DownBtn;

private:
    void select_row(int row) override;
    void update_buttons();
    void draw_row(int index, ui::Canvas& c, ui::Rect rect, bool selected) override;

    ship_insert_list list_;
};
