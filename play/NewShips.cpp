#include "play/NewShips.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "play/ship_rows.h"

namespace {

constexpr int margin = 8;
constexpr int list_top = 30;
constexpr int page_rows = 8;
constexpr int command_width = 75;
constexpr int command_step = 28;

}  // namespace

TShipInsertForm::TShipInsertForm(ui::Form* owner)
    : ui::Form("ShipInsertForm", owner), UListLabel(this), UnitBox(this), InsertBtn(this), UpBtn(this),
      DownBtn(this) {
    set_caption("Select New Ships");
    set_border_style(ui::BorderStyle::Dialog);
    set_color(ui::clSilver);
    const ui::Font list_font = ship_row_font();
    const int list_width = ship_row_width(list_font);
    const int list_height = page_rows * ship_row_height + 2;
    const int commands_left = margin + list_width + margin;
    set_client_size(commands_left + command_width + margin, list_top + list_height + margin);

    UListLabel.set_name("UListLabel");
    UListLabel.set_caption("NEW SHIPS AVAILABLE");
    UListLabel.set_bounds(margin, 8, list_width, 18);
    UListLabel.set_font(ship_heading_font());
    UnitBox.set_name("UnitBox");
    UnitBox.set_bounds(margin, list_top, list_width, list_height);
    UnitBox.set_item_height(ship_row_height);
    UnitBox.set_font(list_font);
    UnitBox.set_owner_draw(true);
    UnitBox.on_draw_item = [this](int index, ui::Canvas& c, ui::Rect r, bool selected) {
        draw_row(index, c, r, selected);
    };
    UnitBox.on_click = [this] { UnitBoxClick(); };
    int row = 0;
    for (auto [button, name, caption] : {std::tuple{&InsertBtn, "InsertBtn", "Insert"},
                                         std::tuple{&UpBtn, "UpBtn", "Up"}, std::tuple{&DownBtn, "DownBtn", "Down"}}) {
        button->set_name(name);
        button->set_caption(caption);
        button->set_bounds(commands_left, list_top + command_step * row++, command_width, 24);
        button->set_enabled(false);
    }
    InsertBtn.on_click = [this] { InsertBtnClick(); };
    UpBtn.on_click = [this] { UpBtnClick(); };
    DownBtn.on_click = [this] { DownBtnClick(); };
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

void TShipInsertForm::select_row(int row) {
    list_.select(row);
    UnitBox.set_item_index(list_.selected_row());
    update_buttons();
}

void TShipInsertForm::update_buttons() {
    InsertBtn.set_enabled(list_.selected() != nullptr);
    if (InsertBtn.enabled()) InsertBtn.set_caption(list_.insert_caption());
}

void TShipInsertForm::UnitBoxClick() { select_row(UnitBox.item_index()); }

void TShipInsertForm::UpBtnClick() {
    if (list_.count() > 0) select_row(list_.selected_row() <= 0 ? 0 : list_.selected_row() - 1);
}

void TShipInsertForm::DownBtnClick() {
    if (list_.count() > 0) select_row(std::min(list_.selected_row() + 1, list_.count() - 1));
}

void TShipInsertForm::InsertBtnClick() {
    list_.toggle_selected();
    const int row = list_.selected_row();
    if (row >= 0) UnitBox.set_item(row, list_.row_text(row));
    select_row(row);
}

void TShipInsertForm::draw_row(int index, ui::Canvas& c, ui::Rect rect, bool selected) {
    draw_ship_row(c, rect, UnitBox.item(index), list_.ship(index), false, selected, UnitBox.color());
}
