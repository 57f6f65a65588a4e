/*
 * Shows the units due for both sides as small icons, one row per turn and one column per side. The
 * constructor builds the fixed parts: labels, panels and empty pictures. build_timeline then names
 * the rows by date, wipes the cells and hands each entry of the global unit list to place, where
 * the cell's counter gives the icon its position and moves on for the next one.
 * show_new_units_window runs these steps in that order before the modal loop, and the close
 * handler stores the window's bounds in general_data for the next opening.
 */
#include "play/newunits.h"

#include "model/general_data.h"
#include "model/nations.h"
#include "model/order_of_battle.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "play/unit_icons.h"

namespace {

constexpr int axis_left = 64;
constexpr int allied_left = 270;
constexpr int first_row_top = 26;
constexpr int row_step = 46;
constexpr ui::TColor cell_colour = ui::clSilver;
// The picture's left offset in its panel and the panel's frame on the right.
constexpr int cell_frame = 4;

// The panels' names by row and column, as the window was designed.
// clang-format off
constexpr int panel_number[TNewUnitsForm::rows][2] = {{0, 15}, {1, 2},  {3, 9},  {4, 10},
                                                       {5, 11}, {6, 12}, {7, 13}, {8, 14}};
// clang-format on

}  // namespace

TNewUnitsForm::TNewUnitsForm(ui::Form* owner)
    : ui::Form("NewUnitsForm", owner),
      AxisLbl(this), AlliedLbl(this), NowLbl(this), Next1Lbl(this), Next2Lbl(this), Next3Lbl(this), Next4Lbl(this),
      Next5Lbl(this), Next6Lbl(this), Next7Lbl(this), CloseBtn(this) {
    set_caption("New Units");
    set_color(ui::clGray);
    set_border_style(ui::BorderStyle::Sizeable);
    set_show_hints(true);
    set_bounds(general_data::new_units_form_left(), general_data::new_units_form_top(),
               general_data::new_units_form_width(), general_data::new_units_form_height());
    ui::Font heading;
    heading.bold = true;
    heading.color = ui::clWhite;
    AxisLbl.set_name("AxisLbl");
    AxisLbl.set_bounds(axis_left, 6, cell_width, 16);
    AxisLbl.set_caption("Axis Units");
    AlliedLbl.set_name("AlliedLbl");
    AlliedLbl.set_bounds(allied_left, 6, cell_width, 16);
    AlliedLbl.set_caption("Allied Units");
    // Filled before the loop, which reaches the labels through this array.
    row_labels = {&NowLbl, &Next1Lbl, &Next2Lbl, &Next3Lbl, &Next4Lbl, &Next5Lbl, &Next6Lbl, &Next7Lbl};
    for (int row = 0; row < rows; ++row) {
        ui::Label& l = *row_labels[std::size_t(row)];
        l.set_name(row == 0 ? "NowLbl" : "Next" + std::to_string(row) + "Lbl");
        // The 11 centres a 16 pixel label on a 38 pixel panel, (38 - 16) / 2. Row 2 has its panel
        // at 26 + 2 * 46 = 118 and its label at 129.
        l.set_bounds(4, first_row_top + row * row_step + 11, axis_left - 8, 16);
        l.set_font(heading);
        for (int column = 0; column < 2; ++column) {
            cell& c = cell_at(row, column);
            c.panel = std::make_unique<ui::Panel>(this);
            c.panel->set_name("Panel" + std::to_string(panel_number[row][column]));
            c.panel->set_bounds(column == 0 ? axis_left : allied_left, first_row_top + row * row_step, cell_width,
                                cell_height);
            c.panel->set_color(cell_colour);
            c.panel->set_bevel_outer(ui::Bevel::Lowered);
            // The panel is the picture's parent, so it has to exist first.
            c.picture = std::make_unique<ui::Image>(c.panel.get());
        }
    }
    for (ui::Label* l : {&AxisLbl, &AlliedLbl}) l->set_font(heading);
    NowLbl.set_caption("Now");
    CloseBtn.set_name("CloseBtn");
    CloseBtn.set_caption("Close");
    CloseBtn.set_bounds(allied_left + cell_width - 75, first_row_top + rows * row_step + 4, 75, 25);
    CloseBtn.set_cancel(true);
    set_cancel_button(&CloseBtn);
    set_default_button(&CloseBtn);
    CloseBtn.on_click = [this] { CloseBtnClick(); };
    on_close = [this](ui::CloseAction&) { FormClose(); };
}

int TNewUnitsForm::row_of(const unit& u) { return order_of_battle::timeline_row(u); }

void TNewUnitsForm::build_timeline(int /*side*/) {
    int date = game_data.date();
    // Rows 1 to 6 each take the date after the previous row's; row 0 keeps the "Now" set by the
    // constructor.
    for (int row = 1; row < rows - 1; ++row) {
        date = general_data::next_date(date);
        row_labels[std::size_t(row)]->set_caption(general_data::date_name(date));
    }
    Next7Lbl.set_caption("later");
    // Bitmaps, counters and hints start afresh, so a second call neither draws over old icons nor
    // goes on from old counts.
    for (auto& row : cells_)
        for (cell& c : row) {
            c.picture->set_bounds(2, 2, cell_width - 2, cell_height - 2);
            c.picture->set_picture(ui::Bitmap(cell_width - 2, cell_height - 2, cell_colour));
            c.count = 1;
            c.picture->set_hint("");
        }
    for (const unit& u : units) place(u);
}

void TNewUnitsForm::place(const unit& u) {
    const int row = row_of(u);
    const int column = alliance_side(nations.alliance(u.nation()));
    // Has to come before cell_at, which casts the row to unsigned and checks no range.
    if (row < 0 || column > 1) return;
    cell& c = cell_at(row, column);
    const int per_line = cell_width / icon_step;
    int k = c.count;
    int y = 0;
    // With 193 / 25 = 7 icons to a line, the ninth unit gets k = 2 and stands at x 25, y 17. One
    // line is taken off at most, so the 16th has k = 9 and x = 200, beyond the cell, and gets no
    // icon.
    if (k > per_line) {
        k -= per_line;
        y = second_line;
    }
    const int x = icon_step * (k - 1);
    // An icon past the second line would run over the panel's frame: only
    // the hint names the unit.
    if (x + unit_icon_width <= cell_width - cell_frame) {
        ui::Canvas canvas = c.picture->canvas();
        draw_framed_icon(canvas, x, y, u.type(),
                         ui::Rect{x + 1, y + 1, x + unit_icon_width - 1, y + unit_icon_height - 1},
                         unit_frame_colour(u.nation(), u.is_german_afv(), cell_colour));
    }
    c.picture->set_hint(c.picture->hint() + u.name() + " ");
    c.picture->invalidate();
    ++c.count;
}

void TNewUnitsForm::FormClose() {
    general_data::set_new_units_form_top(top());
    general_data::set_new_units_form_left(left());
    general_data::set_new_units_form_height(height());
    general_data::set_new_units_form_width(width());
}

void TNewUnitsForm::CloseBtnClick() { close(); }

void show_new_units_window(ui::Form* owner) {
    show_new_units_window(owner, general_data::new_units_form_top(), general_data::new_units_form_left());
}

void show_new_units_window(ui::Form* owner, int top, int left) {
    TNewUnitsForm form(owner);
    // The constructor has already applied the remembered bounds, so only the place is replaced and
    // the size stays. FormClose stores this place too, which makes it the remembered one.
    form.set_top(top);
    form.set_left(left);
    form.build_timeline(game_data.side());
    form.show_modal();
}
