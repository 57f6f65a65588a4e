// The reinforcement time-line: for each side the units waiting to be placed
// now and the units in production, by the turn in which they will be ready
// (the next six dates, then "later"). The main window's "Production" command
// and the purchase window's "Unit Prod" open it.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "ui/controls.h"

class unit;

class TNewUnitsForm : public ui::Form {
public:
    static constexpr int rows = 8;
    static constexpr int cell_width = 193;
    static constexpr int cell_height = 38;
    static constexpr int icon_step = 25;  // icons lie 25 pixels apart
    static constexpr int second_line = 17;

    explicit TNewUnitsForm(ui::Form* owner = nullptr);

    // One cell: its panel, the picture over it and the number of the next
    // icon (from 1).
    struct cell {
        std::unique_ptr<ui::Panel> panel;
        std::unique_ptr<ui::Image> picture;
        int count = 1;
    };
    // Column 0 the Axis, 1 the Allies.
    cell& cell_at(int row, int column) { return cells_[std::size_t(row)][std::size_t(column)]; }
    // The row a unit stands in: a NEW or IN RESERVE unit now (0), a unit in
    // production in the row of its countdown (7 "later" above 7); -1 for
    // any other.
    static int row_of(const unit& u);

    // The labels of the rows and every unit placed in its cell. The side is
    // not used: both sides are shown.
    void build_timeline(int side);
    void FormClose();
    void CloseBtnClick();

    ui::Label AxisLbl, AlliedLbl;
    std::array<ui::Label*, rows> row_labels{};
    ui::Label NowLbl, Next1Lbl, Next2Lbl, Next3Lbl, Next4Lbl, Next5Lbl, Next6Lbl, Next7Lbl;
    ui::Button CloseBtn;

private:
    void place(const unit& u);
    std::array<std::array<cell, 2>, rows> cells_;
};

// Opens the time-line modally, owned by `owner`, at its remembered place and
// size; the second form at the place given, with the remembered size.
void show_new_units_window(ui::Form* owner);
void show_new_units_window(ui::Form* owner, int top, int left);
