#include "play/buybulbs.h"

#include "model/nations.h"
#include "play/Research.h"

namespace {

constexpr int powers = 5;

}  // namespace

TBuyBulbForm::TBuyBulbForm(ui::Form* owner)
    : ui::Form("BuyBulbForm", owner), GermanyBtn(this), ItalyBtn(this), BritainBtn(this), USBtn(this),
      RussiaBtn(this), GermanyLbl(this), ItalyLbl(this), BritainLbl(this), USLbl(this), RussiaLbl(this),
      CloseBtn(this) {
    set_caption("Buy Research Points");
    set_border_style(ui::BorderStyle::Dialog);
    set_stay_on_top(true);
    set_color(ui::clBtnFace);
    set_client_size(300, 112);
    struct Pair {
        ui::Button* button;
        ui::Label* label;
        const char* name;
        const char* caption;
        int line;
    };
    // A side's powers share the lines: the set-up shows one side's.
    const Pair pairs[] = {
        {&GermanyBtn, &GermanyLbl, "Germany", "AXIS", 0}, {&ItalyBtn, &ItalyLbl, "Italy", "ITALY", 1},
        {&BritainBtn, &BritainLbl, "Britain", "ALLIES", 0}, {&USBtn, &USLbl, "US", "US", 1},
        {&RussiaBtn, &RussiaLbl, "Russia", "RUSSIA", 0},
    };
    for (const Pair& p : pairs) {
        const int top = 12 + p.line * 34;
        p.button->set_name(std::string(p.name) + "Btn");
        p.button->set_caption(p.caption);
        p.button->set_bounds(12, top, 70, 25);
        p.button->hide();
        p.label->set_name(std::string(p.name) + "Lbl");
        p.label->set_auto_size(false);
        p.label->set_bounds(92, top + 5, 196, 16);
        p.label->hide();
    }
    CloseBtn.set_name("CloseBtn");
    CloseBtn.set_caption("Close");
    CloseBtn.set_bounds(213, 80, 75, 25);
    set_default_button(&CloseBtn);
    set_cancel_button(&CloseBtn);

    GermanyBtn.on_click = [this] { GermanyBtnClick(); };
    ItalyBtn.on_click = [this] { ItalyBtnClick(); };
    BritainBtn.on_click = [this] { BritainBtnClick(); };
    USBtn.on_click = [this] { USBtnClick(); };
    RussiaBtn.on_click = [this] { RussiaBtnClick(); };
    CloseBtn.on_click = [this] { close(); };
}

ui::Button& TBuyBulbForm::button(int power) {
    ui::Button* buttons[powers] = {&RussiaBtn, &GermanyBtn, &BritainBtn, &USBtn, &ItalyBtn};
    return *buttons[power];
}

ui::Label& TBuyBulbForm::label(int power) {
    ui::Label* labels[powers] = {&RussiaLbl, &GermanyLbl, &BritainLbl, &USLbl, &ItalyLbl};
    return *labels[power];
}

void TBuyBulbForm::setup(int research_side, int side_to_move) {
    rules_.setup(research_side, side_to_move);
    show_rules();
}

void TBuyBulbForm::show_rules() {
    for (int power = 0; power < powers; ++power) {
        const bulb_purchase::power_row& row = rules_.row(power);
        button(power).set_visible(row.visible);
        button(power).set_enabled(row.enabled);
        label(power).set_visible(row.visible);
        label(power).set_caption(row.label);
    }
}

void TBuyBulbForm::buy(int power) {
    if (rules_.press(power) && ResearchForm) ResearchForm->draw_spare();
    show_rules();
}
