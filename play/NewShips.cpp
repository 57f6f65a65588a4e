/*
 * Shows a ship_insert_list as rows and lets the player mark the ships that are to enter. The list
 * holds the selection and the marks, while the window copies its texts and selected row into the
 * controls. Calls change the list first and then refresh the row and buttons from it; setup must
 * run before the window is shown.
 */
#include "play/NewShips.h"

#include <string>

#include "play/ship_rows.h"

TShipInsertForm::TShipInsertForm(ui::Form* owner)
    : paged_unit_form("ShipInsertForm", owner), InsertBtn(this), UpBtn(this), DownBtn(this) {
    set_caption("Select New Ships");
    set_border_style(ui::BorderStyle::Dialog);
    set_color(ui::clSilver);
    const ui::Font list_font = ship_row_font();
    lay_out({8, 30, ship_row_width(list_font), 8, ship_row_height, ship_heading_font(), list_font, 28},
            {{&InsertBtn, "InsertBtn", "Insert", [this] { InsertBtnClick(); }},
             {&UpBtn, "UpBtn", "Up", [this] { UpBtnClick(); }},
             {&DownBtn, "DownBtn", "Down", [this] { DownBtnClick(); }}});
    UListLabel.set_caption("NEW SHIPS AVAILABLE");
    for (ui::Button* b : {&InsertBtn, &UpBtn, &DownBtn}) b->set_enabled(false);
    // The dialog closes by its frame or Escape; the navy window then places
    // the ships marked.
    set_close_on_escape(true);
}

void TShipInsertForm::setup(int port, bool computer) {
    list_.setup(port, computer);
    UnitBox.clear();
    UListLabel.set_caption(list_.title());
    for (int row = 0; row < list_.count(); ++row) UnitBox.add(list_.row_text(row));
    UpBtn.set_enabled(!list_.is_empty());
    DownBtn.set_enabled(!list_.is_empty());
    update_buttons();
}

// The row is read back from the list after selecting, so the box shows what the list accepted and
// not merely what was asked for.
void TShipInsertForm::select_row(int row) {
    list_.select(row);
    UnitBox.set_item_index(list_.selected_row());
    update_buttons();
}

void TShipInsertForm::update_buttons() {
    InsertBtn.set_enabled(list_.selected() != nullptr);
    // The caption depends on the selected ship, so without one the old text stays on the disabled
    // button.
    if (InsertBtn.enabled()) InsertBtn.set_caption(list_.insert_caption());
}

void TShipInsertForm::UnitBoxClick() { select_row(UnitBox.item_index()); }

void TShipInsertForm::UpBtnClick() { move_selection(-1); }
void TShipInsertForm::DownBtnClick() { move_selection(1); }

void TShipInsertForm::InsertBtnClick() {
    list_.toggle_selected();
    const int row = list_.selected_row();
    // Marking changes the row's text. A negative row means nothing is selected and there is no
    // item to rewrite.
    if (row >= 0) UnitBox.set_item(row, list_.row_text(row));
    select_row(row);
}

void TShipInsertForm::draw_row(int index, ui::Canvas& c, ui::Rect rect, bool selected) {
    draw_ship_row(c, rect, UnitBox.item(index), list_.ship(index), false, selected, UnitBox.color());
}
