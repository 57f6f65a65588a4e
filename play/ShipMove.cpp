/*
 * Shows the ships of one location as rows of text and lets the player mark the selected one to
 * move. The rows, the selection and the toggle rule live in list_; the form copies the row texts
 * into UnitBox, hands the clicks to list_ and reads the outcome back. Both are filled in the same
 * order by setup, so an index in UnitBox is also a row of list_. Clicking a row and pressing Move
 * both end in select_row, which brings the box and the buttons into line with list_.
 */
#include "play/ShipMove.h"

#include <string>

#include "model/nations.h"
#include "model/unit.h"
#include "play/navycomb.h"
#include "play/unit_icons.h"
#include "play/ship_rows.h"

namespace {

constexpr int list_top = 30;

}  // namespace

TShipMoveForm::TShipMoveForm(ui::Form* owner)
    : paged_unit_form("ShipMoveForm", owner), PageUpBtn(this), UpBtn(this), DownBtn(this), PageDownBtn(this),
      InfoBtn(this), MoveBtn(this), close2btn(this), UnitInfoPanel(this), InfoLabel(&UnitInfoPanel),
      LocLabel(&UnitInfoPanel), StrLabel(&UnitInfoPanel), CostLabel(&UnitInfoPanel), APLabel(&UnitInfoPanel),
      SpeedLabel(&UnitInfoPanel), TransDestLabel(&UnitInfoPanel), CloseBtn(&UnitInfoPanel) {
    set_caption("Ship Movement Form");
    set_border_style(ui::BorderStyle::Dialog);
    set_color(ui::clSilver);
    const ui::Font list_font = ship_row_font();
    const int list_width = ship_row_width(list_font);
    lay_out({8, list_top, list_width, 10, ship_row_height, ship_heading_font(), list_font, 28},
            {{&PageUpBtn, "PageUpBtn", "Pg Up", [this] { PageUpBtnClick(); }},
             {&UpBtn, "UpBtn", "Up", [this] { UpBtnClick(); }},
             {&DownBtn, "DownBtn", "Down", [this] { DownBtnClick(); }},
             {&PageDownBtn, "PageDownBtn", "Pg Down", [this] { PageDownBtnClick(); }},
             {&InfoBtn, "InfoBtn", "Info", [this] { InfoBtnClick(); }},
             {&MoveBtn, "MoveBtn", "Move", [this] { MoveBtnClick(); }}});
    // The dialog closes by its frame or Escape.
    close2btn.set_name("close2btn");
    close2btn.set_caption("close");
    close2btn.hide();
    close2btn.on_click = [this] { close2btnClick(); };
    set_close_on_escape(true);

    UnitInfoPanel.set_name("UnitInfoPanel");
    UnitInfoPanel.set_bounds(margin + 20, list_top + 10, list_width - 40, 170);
    UnitInfoPanel.set_color(ui::clTeal);
    UnitInfoPanel.set_caption("");
    int line = 0;
    // clang-format off
    for (auto [label, name] : {std::pair{&InfoLabel, "InfoLabel"}, std::pair{&LocLabel, "LocLabel"},
                               std::pair{&StrLabel, "StrLabel"}, std::pair{&CostLabel, "CostLabel"},
                               std::pair{&APLabel, "APLabel"}, std::pair{&SpeedLabel, "SpeedLabel"},
                               std::pair{&TransDestLabel, "TransDestLabel"}}) {
        label->set_name(name);
        label->set_auto_size(false);
        // The seventh label starts at 6 + 18 * 6 = 114 and ends at 130, clear of the panel's Close
        // button, which starts at 140.
        label->set_bounds(8, 6 + 18 * line++, list_width - 56, 16);
        label->set_font(ship_info_font());
        label->set_transparent(true);
    }
    // clang-format on
    TransDestLabel.hide();
    CloseBtn.set_name("CloseBtn");
    CloseBtn.set_caption("Close");
    // The place is relative to the panel, which is list_width - 40 wide and 170 high: the button
    // ends 8 short of the right edge and 6 short of the bottom.
    CloseBtn.set_bounds(list_width - 40 - 8 - 75, 170 - 30, 75, 24);
    CloseBtn.on_click = [this] { CloseBtnClick(); };
    UnitInfoPanel.hide();
}

void TShipMoveForm::setup(int location) {
    list_.setup(location);
    UnitBox.clear();
    UListLabel.set_caption(list_.title());
    for (int row = 0; row < list_.count(); ++row) UnitBox.add(list_.row_text(row), list_.id(row));
    // Both stay off until select_row runs, when update_buttons decides from the selected ship.
    InfoBtn.set_enabled(false);
    MoveBtn.set_enabled(false);
    for (ui::Button* b : {&PageUpBtn, &UpBtn, &DownBtn, &PageDownBtn}) b->set_enabled(true);
}

void TShipMoveForm::select_row(int row) {
    list_.select(row);
    // The row is read back from list_ instead of taken from the argument, so the box shows the
    // selection as the list holds it.
    UnitBox.set_item_index(list_.selected_row());
    update_buttons();
}

void TShipMoveForm::update_buttons() {
    InfoBtn.set_enabled(list_.selected() != nullptr);
    MoveBtn.set_enabled(list_.can_toggle());
    // When the ship cannot be toggled, the disabled button keeps its last caption.
    if (MoveBtn.enabled()) MoveBtn.set_caption(list_.move_caption());
}

void TShipMoveForm::UnitBoxClick() { select_row(UnitBox.item_index()); }

void TShipMoveForm::MoveBtnClick() {
    list_.toggle_selected();
    const int row = list_.selected_row();
    // The row text is fetched again because toggling may change it. Without a selection the row is
    // negative and no box item may be written.
    if (row >= 0) UnitBox.set_item(row, list_.row_text(row));
    select_row(row);
}

void TShipMoveForm::InfoBtnClick() {
    const ship_move_list::info i = list_.selected_info();
    // The destination is hidden and emptied first, so that one shown for an earlier ship does not
    // stay when this ship has none.
    TransDestLabel.hide();
    TransDestLabel.set_caption("");
    InfoLabel.set_caption(i.name);
    LocLabel.set_caption(i.status);
    StrLabel.set_caption(i.capacity);
    APLabel.set_caption(i.raid);
    CostLabel.set_caption(i.cost);
    SpeedLabel.set_caption(i.speed);
    if (!i.destination.empty()) {
        TransDestLabel.set_caption(i.destination);
        TransDestLabel.show();
    }
    UnitInfoPanel.show();
    UnitInfoPanel.bring_to_front();
}

void TShipMoveForm::CloseBtnClick() { UnitInfoPanel.hide(); }
void TShipMoveForm::UpBtnClick() { move_selection(-1); }
void TShipMoveForm::DownBtnClick() { move_selection(1); }
void TShipMoveForm::PageUpBtnClick() { move_selection(-ship_move_list::page_step); }
void TShipMoveForm::PageDownBtnClick() { move_selection(ship_move_list::page_step); }
void TShipMoveForm::close2btnClick() { close(); }

void TShipMoveForm::draw_row(int index, ui::Canvas& c, ui::Rect rect, bool selected) {
    const std::string row = UnitBox.item(index);
    // Damage is read from the row's own text, as a '*' in the marker column. The length is tested
    // first, so a row too short to reach that column counts as undamaged and is not read past its
    // end.
    const bool damaged = row.size() > std::size_t(damage_marker_column) && row[std::size_t(damage_marker_column)] == '*';
    draw_ship_row(c, rect, row, list_.ship(index), damaged, selected, UnitBox.color());
}
