/*
 * Shows the units a unit_insert_list offers and lets the player pick one. setup() builds the
 * form's own list from a request, and show_list() copies it line by line into the list box, so a
 * row number is also an index into list_.listed(). Clicks and the Up and Down buttons all go
 * through highlight(), which remembers the unit and decides whether Insert is live. Insert records
 * the unit in the list and closes; the caller then reads chosen_unit().
 */
#include "play/InsUnit.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "model/nations.h"
#include "model/unit.h"
#include "play/MainForm.h"
#include "play/paged_unit_list.h"
#include "play/placing.h"
#include "play/unit_icons.h"

namespace {

constexpr int margin = 8;
constexpr int title_height = 24;
constexpr int row_height = 16;
constexpr int list_rows = 12;
// Room for the unit's icon, which is drawn to the left of the text in the same row.
constexpr int text_left = 28;
constexpr int command_width = 75;
constexpr int command_step = 30;
constexpr ui::TColor text_colour = 0x808080;
constexpr int dialog_left = 140;
constexpr int dialog_top = 50;

// Used both to measure the widest line and to draw the rows; a different font in one of the two
// would make the text miss the computed width.
ui::Font list_font() {
    ui::Font f;
    f.name = "Courier New";
    f.height = 12;
    f.bold = true;
    return f;
}

// The widest line the list shows: the formats are 42 characters long.
int line_width() { return row_text_width(list_font(), 42); }

}  // namespace

TUnitInsertForm::TUnitInsertForm(ui::Form* owner)
    : ui::Form("UnitInsertForm", owner),
      TitlePanel(this), UListLabel(&TitlePanel), UnitBox(this), UpBtn(this), DownBtn(this), InsertBtn(this),
      CloseBtn(this) {
    set_caption("UnitInsertForm");
    set_color(ui::clGray);
    set_border_style(ui::BorderStyle::Dialog);
    const int list_width = text_left + line_width() + 8;
    // Twelve rows of 16 and 2 more make 194, which puts the client height at 8 + 24 + 4 + 194 + 8
    // = 238.
    const int list_height = list_rows * row_height + 2;
    const int commands_left = margin + list_width + margin;
    set_client_size(commands_left + command_width + margin, margin + title_height + 4 + list_height + margin);

    place(TitlePanel, "TitlePanel", margin, margin, list_width, title_height);
    TitlePanel.set_bevel_outer(ui::Bevel::Raised);
    TitlePanel.set_color(ui::clSilver);
    fixed_label(UListLabel, "UListLabel", 2, 4, list_width - 4, title_height - 8, "UNITS AVAILABLE");
    UListLabel.set_alignment(ui::Alignment::Center);
    ui::Font heading;
    heading.bold = true;
    UListLabel.set_font(heading);

    place(UnitBox, "UnitBox", margin, margin + title_height + 4, list_width, list_height);
    UnitBox.set_item_height(row_height);
    UnitBox.set_font(list_font());
    // The rows are painted by UnitBoxDrawItem, but the box still holds their text, which is read
    // back there with UnitBox.item().
    UnitBox.set_owner_draw(true);
    UnitBox.on_draw_item = [this](int index, ui::Canvas& c, ui::Rect r, bool selected) {
        UnitBoxDrawItem(index, c, r, selected);
    };
    UnitBox.on_click = [this] { UnitBoxClick(); };

    int row = 0;
    // clang-format off
    for (auto [button, name, caption] : {std::tuple{&UpBtn, "UpBtn", "Up"}, std::tuple{&DownBtn, "DownBtn", "Down"},
                                         std::tuple{&InsertBtn, "InsertBtn", "Insert"},
                                         std::tuple{&CloseBtn, "CloseBtn", "Close"}}) {
        // The buttons stand 0, 30, 60 and 90 below the top of the list; at 25 high they leave a
        // gap of 5.
        place(*button, name, commands_left, UnitBox.top() + command_step * row++, command_width, 25, caption);
        button->set_enabled(false);
    }
    // clang-format on
    // Close stays disabled: the frame's close box cancels.
    CloseBtn.set_cancel(true);
    set_cancel_button(&CloseBtn);
    UpBtn.on_click = [this] { UpBtnClick(); };
    DownBtn.on_click = [this] { DownBtnClick(); };
    InsertBtn.on_click = [this] { InsertBtnClick(); };
    CloseBtn.on_click = [this] { CloseBtnClick(); };
}

void TUnitInsertForm::setup(const insert_request& request, int cargo) {
    // Set before the list is built, so that the request is worked out with this cargo size and not
    // an earlier one.
    list_.set_cargo(cargo);
    list_.setup(request);
    // A unit remembered from an earlier list must not stay open to Insert.
    highlighted_ = nullptr;
    InsertBtn.set_caption(request.transport_mode ? "LOAD" : "Insert");
    show_list();
}

void TUnitInsertForm::show_list() {
    UnitBox.clear();
    for (const unit* u : list_.listed()) UnitBox.add(list_.line(*u));
    UListLabel.set_caption(list_.title());
    // Both depend only on there being a unit at all; at the ends of the list highlight() holds the
    // row in range.
    UpBtn.set_enabled(!list_.is_empty());
    DownBtn.set_enabled(!list_.is_empty());
    update_insert_button();
}

void TUnitInsertForm::highlight(int index) {
    const int n = int(list_.listed().size());
    // Must come before the clamp, whose upper bound would be -1 on an empty list, below its lower
    // bound.
    if (n == 0) return;
    // With three units, Down on row 2 asks for row 3 and stays on 2; Up on row 0 asks for -1 and
    // stays on 0.
    index = std::clamp(index, 0, n - 1);
    UnitBox.set_item_index(index);
    highlighted_ = list_.listed()[std::size_t(index)];
    update_insert_button();
}

void TUnitInsertForm::update_insert_button() {
    // The null test comes first, so can_take() is not asked about a missing unit. A unit may be
    // listed and highlighted and still be refused here.
    InsertBtn.set_enabled(highlighted_ && !list_.is_empty() && list_.can_take(highlighted_));
}

void TUnitInsertForm::UnitBoxClick() {
    // A click may leave no row selected; the unit highlighted before then stays.
    if (UnitBox.item_index() >= 0) highlight(UnitBox.item_index());
}

void TUnitInsertForm::UpBtnClick() { highlight(UnitBox.item_index() - 1); }

void TUnitInsertForm::DownBtnClick() { highlight(UnitBox.item_index() + 1); }

void TUnitInsertForm::InsertBtnClick() {
    // The choice is recorded before the close, as the caller reads it once show_modal() returns.
    // CloseBtnClick records none.
    list_.choose(highlighted_);
    close();
}

void TUnitInsertForm::CloseBtnClick() { close(); }

void TUnitInsertForm::UnitBoxDrawItem(int index, ui::Canvas& c, ui::Rect rect, bool selected) {
    const ui::TColor background = selected ? ui::clSilver : UnitBox.color();
    c.set_brush_color(background);
    c.fill_rect(rect);
    // Tested after the fill, so a row without a unit still gets its background.
    if (index < 0 || index >= int(list_.listed().size())) return;
    const unit& u = *list_.listed()[std::size_t(index)];
    // The frame runs one pixel outside the icon on the left and right: the icon starts at left +
    // 2, the frame at left + 1.
    draw_framed_icon(c, rect.left + 2, rect.top, u.type(),
                     ui::Rect{rect.left + 1, rect.top, rect.left + unit_icon_width + 3, rect.bottom},
                     unit_frame_colour(u.nation(), u.is_german_afv(), background));
    ui::Font f = c.font();
    f.color = selected ? ui::clBlack : text_colour;
    c.set_font(f);
    // The text is drawn without a background of its own, leaving the row's fill as it is; the
    // brush is set back afterwards because the canvas belongs to the caller.
    c.set_brush_clear(true);
    c.text_out(rect.left + text_left, rect.top + 1, UnitBox.item(index));
    c.set_brush_clear(false);
}

unit* choose_in_insert_dialog(unit_insert_list& list) {
    TUnitInsertForm form(Form1);
    form.set_left(dialog_left);
    form.set_top(dialog_top);
    // The form builds a second list from the same request and cargo, so the choice is recorded in
    // the form's list and reaches the caller as the return value.
    form.setup(list.request(), list.cargo());
    form.show_modal();
    return form.chosen_unit();
}
