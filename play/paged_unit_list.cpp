/*
 * Sizes and wires a window made of a heading, a list and a column of buttons, leaving what a row
 * shows and what selecting means to the derived class. lay_out places the controls and routes the
 * list's events to the virtual draw_row and UnitBoxClick; move_selection goes through selected_row
 * and select_row.
 */
#include "play/paged_unit_list.h"

#include <algorithm>
#include <string>

int row_text_width(const ui::Font& f, int columns) {
    // Text is only measured here, never drawn, so one pixel is enough to get a canvas.
    ui::Bitmap b(1, 1);
    ui::Canvas c = b.canvas();
    c.set_font(f);
    return c.text_width(std::string(std::size_t(columns), 'W'));
}

paged_unit_form::paged_unit_form(const char* name, ui::Form* owner)
    : ui::Form(name, owner), UListLabel(this), UnitBox(this) {}

void paged_unit_form::lay_out(const list_shape& shape, std::initializer_list<command> commands) {
    // Stored first because commands_left() computes from it below.
    list_width_ = shape.list_width;
    // Ten rows of 16 pixels give 162.
    const int list_height = shape.page_rows * shape.row_height + 2;
    const int column_height = int(commands.size()) * shape.command_step;
    set_client_size(commands_left() + command_width + margin,
                    shape.list_top + std::max(list_height, column_height) + margin);

    UListLabel.set_name("UListLabel");
    UListLabel.set_bounds(margin, shape.heading_top, shape.list_width, 18);
    UListLabel.set_font(shape.heading_font);
    UnitBox.set_name("UnitBox");
    UnitBox.set_bounds(margin, shape.list_top, shape.list_width, list_height);
    UnitBox.set_item_height(shape.row_height);
    UnitBox.set_font(shape.list_font);
    UnitBox.set_owner_draw(true);
    UnitBox.on_draw_item = [this](int index, ui::Canvas& c, ui::Rect r, bool selected) {
        draw_row(index, c, r, selected);
    };
    UnitBox.on_click = [this] { UnitBoxClick(); };

    int row = 0;
    for (const command& c : commands) {
        c.button->set_name(c.name);
        c.button->set_caption(c.caption);
        c.button->set_bounds(commands_left(), shape.list_top + shape.command_step * row++, command_width, 24);
        c.button->on_click = c.click;
    }
}

void paged_unit_form::move_selection(int rows) {
    // An empty list would give std::clamp an upper bound of -1, below its lower bound, which is
    // undefined.
    if (UnitBox.count() == 0) return;
    select_row(std::clamp(selected_row() + rows, 0, UnitBox.count() - 1));
}
