// What the windows that list units one row each share: a heading, an
// owner-drawn list box of the rows below it and a column of commands to its
// right; the selection moves by a row or by a page and stays within the list.
// The navy window's two ship lists and the purchase window are built on it.
#pragma once

#include <functional>
#include <initializer_list>

#include "ui/controls.h"

// The width of a row of that many characters in the font (the rows' fonts
// are of fixed pitch).
int row_text_width(const ui::Font& f, int columns);

class paged_unit_form : public ui::Form {
public:
    ui::Label UListLabel;
    ui::ListBox UnitBox;

    // The row selected, -1 for none.
    virtual int selected_row() const = 0;
    // A click on the list.
    virtual void UnitBoxClick() = 0;

protected:
    static constexpr int margin = 8;
    static constexpr int command_width = 75;

    // Where the heading and the list stand and what they show.
    struct list_shape {
        int heading_top;
        int list_top;
        int list_width;
        int page_rows;  // whole rows inside the frame
        int row_height;
        ui::Font heading_font;
        ui::Font list_font;
        int command_step;  // from one command's top to the next
    };
    struct command {
        ui::Button* button;
        const char* name;
        const char* caption;
        std::function<void()> click;
    };

    paged_unit_form(const char* name, ui::Form* owner);

    // Lays out the heading, the list and the commands top down in their
    // column, and sizes the window round the list and the column.
    void lay_out(const list_shape& shape, std::initializer_list<command> commands);
    // The left edge of the command column.
    int commands_left() const { return margin + list_width_ + margin; }

    // Selects the row as a click does.
    virtual void select_row(int row) = 0;
    virtual void draw_row(int index, ui::Canvas& c, ui::Rect rect, bool selected) = 0;
    // Selects the row that many rows below the selected one (above for a
    // negative count), kept within the list; nothing on an empty list.
    void move_selection(int rows);

private:
    int list_width_ = 0;
};
