#include "play/BuyBomb.h"

#include "model/nations.h"
#include "play/Bomber.h"

namespace {

constexpr int powers = 5;

}  // namespace

TBuyBomberForm::TBuyBomberForm(ui::Form* owner)
    : ui::Form("BuyBomberForm", owner), AxisBtn(this), ItalyBtn(this), AlliedBtn(this), USBtn(this), RussiaBtn(this),
      AxisLbl(this), ItalyLbl(this), AlliedLbl(this), USLbl(this), RussiaLbl(this), CloseBtn(this) {
    set_caption("Buy Bombers");
    set_border_style(ui::BorderStyle::Dialog);
    set_stay_on_top(true);
    set_color(ui::clBtnFace);
    set_client_size(300, 148);
    struct Pair {
        ui::Button* button;
        ui::Label* label;
        const char* name;
        const char* caption;
        int power;
        int line;
    };
    // A side's powers share the lines: the set-up shows one side's.
    const Pair pairs[] = {
        {&AxisBtn, &AxisLbl, "Axis", "AXIS", GERMANY, 0},       {&ItalyBtn, &ItalyLbl, "Italy", "ITALY", ITALY, 1},
        {&AlliedBtn, &AlliedLbl, "Allied", "ALLIED", BRITAIN, 0}, {&USBtn, &USLbl, "US", "US", USA, 1},
        {&RussiaBtn, &RussiaLbl, "Russia", "RUSSIA", RUSSIA, 2},
    };
    for (const Pair& p : pairs) {
        const int top = 12 + p.line * 34;
        p.button->set_name(std::string(p.name) + "Btn");
        p.button->set_caption(p.caption);
        p.button->set_bounds(12, top, 70, 25);
        p.button->hide();
        const int power = p.power;
        p.button->on_click = [this, power] { AnyBtnClick(power); };
        p.label->set_name(std::string(p.name) + "Lbl");
        p.label->set_auto_size(false);
        p.label->set_bounds(92, top + 5, 196, 16);
        p.label->hide();
    }
    CloseBtn.set_name("CloseBtn");
    CloseBtn.set_caption("Close");
    CloseBtn.set_bounds(213, 114, 75, 25);
    set_default_button(&CloseBtn);
    set_cancel_button(&CloseBtn);
    CloseBtn.on_click = [this] { close(); };
}

ui::Button& TBuyBomberForm::button(int power) {
    ui::Button* buttons[powers] = {&RussiaBtn, &AxisBtn, &AlliedBtn, &USBtn, &ItalyBtn};
    return *buttons[power];
}

ui::Label& TBuyBomberForm::label(int power) {
    ui::Label* labels[powers] = {&RussiaLbl, &AxisLbl, &AlliedLbl, &USLbl, &ItalyLbl};
    return *labels[power];
}

void TBuyBomberForm::set_side(int side) {
    rules_.set_side(side);
    show_rules();
}

void TBuyBomberForm::show_rules() {
    for (int power = 0; power < powers; ++power) {
        const bomber_purchase::power_row& row = rules_.row(power);
        button(power).set_visible(row.visible);
        button(power).set_enabled(row.enabled);
        label(power).set_visible(row.visible);
        label(power).set_caption(row.label);
    }
}

void TBuyBomberForm::buy_bomber_point(int nation, int side) {
    if (::buy_bomber_point(nation, side) && BomberForm) BomberForm->draw_sides();
    rules_.refresh();
    show_rules();
}

void TBuyBomberForm::AnyBtnClick(int power) {
    if (!rules_.row(power).enabled) return;
    buy_bomber_point(power, rules_.side());
}
