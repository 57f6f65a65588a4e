// The order panel of one side in a naval battle: twelve rows, one per battle
// group, each with a button showing the group's order (a click changes it)
// and a strip with the group's units. It shows the side's naval_join_panel
// (warfare/naval_battle.h) and passes the clicks on to it.
#pragma once

#include <memory>
#include <vector>

#include "ui/controls.h"
#include "ui/graphics.h"

class naval_battle;
class naval_join_panel;

class TNavalJoinForm : public ui::Form {
public:
    static constexpr int rows = 12;
    static constexpr int rows_shown = 8;  // rows 8..11 only when they are in use

    TNavalJoinForm(naval_battle& battle, int side, ui::Form* owner = nullptr);

    naval_join_panel& panel() const;
    // Shows the rows as they stand.
    void sync();

    // The handler of every row button; `row` is the button's tag.
    void Button0Click(int row);
    void CloseBtnClick();
    // The paint handler of a row's strip: the icons of its units.
    void FormPaint(int row);

    // Row i is Button[i] and Panel[i]; RowBox[i] is the strip on Panel[i].
    std::vector<std::unique_ptr<ui::Button>> Button;
    std::vector<std::unique_ptr<ui::Panel>> Panel;
    std::vector<std::unique_ptr<ui::PaintBox>> RowBox;
    ui::Button CloseBtn;
    ui::ImageList UnitIcons;

private:
    naval_battle& battle_;
    int side_;
};
