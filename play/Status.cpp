/*
 * Shows one power's production figures and sells it upgrades, with the figures worked out by
 * status_of_power and the purchase done by the economy. show_power fills the window and keeps the
 * power in power_, which the upgrade button then uses. The window's place goes into general_data
 * on closing, and the next opening without a given place starts there.
 */
#include "play/Status.h"

#include "economy/production.h"
#include "model/general_data.h"
#include "play/Ginfo.h"
#include "play/Map.h"

TStatusForm::TStatusForm(ui::Form* owner)
    : ui::Form("StatusForm", owner), StatusLst(this), BreakLbl(this), CostLabel(this), UpgradeBtn(this) {
    set_caption("Status");
    set_border_style(ui::BorderStyle::Dialog);
    set_stay_on_top(true);
    set_color(ui::clTeal);
    set_client_size(268, 262);
    StatusLst.set_name("StatusLst");
    StatusLst.set_bounds(8, 8, 252, 184);
    StatusLst.set_item_height(16);
    ui::Font list_font;
    list_font.bold = true;
    list_font.color = ui::clWhite;
    StatusLst.set_font(list_font);
    StatusLst.set_color(ui::clNavy);
    ui::Font label_font;
    label_font.bold = true;
    label_font.color = ui::clWhite;
    BreakLbl.set_name("BreakLbl");
    BreakLbl.set_bounds(8, 198, 252, 16);
    BreakLbl.set_font(label_font);
    BreakLbl.set_caption("Russian Break value is at 99");
    CostLabel.set_name("CostLabel");
    CostLabel.set_bounds(8, 234, 80, 16);
    CostLabel.set_font(label_font);
    UpgradeBtn.set_name("UpgradeBtn");
    UpgradeBtn.set_caption("UPGRADE");
    UpgradeBtn.set_bounds(170, 229, 90, 25);
    UpgradeBtn.on_click = [this] { UpgradeBtnClick(); };
    on_close = [this](ui::CloseAction&) { FormClose(); };
}

// The leading :: picks the economy's function of the same name; without it the member would call
// itself without end.
int TStatusForm::base_production(int power) { return ::base_production(power); }
int TStatusForm::modified_production(int power) { return ::modified_production(power); }

void TStatusForm::show_power(int power) {
    const power_status s = status_of_power(power);
    // An unknown power leaves the window before anything is cleared, so the figures and power_
    // still belong to the power shown before.
    if (!s.known) return;
    StatusLst.clear();
    power_ = power;
    set_caption(s.caption);
    for (const std::string& line : s.lines) StatusLst.add(line);
    BreakLbl.set_caption(s.break_text);
    CostLabel.set_caption(s.cost_text);
    UpgradeBtn.set_enabled(s.upgrade_enabled);
}

void TStatusForm::buy_upgrade(int power) { ::buy_upgrade(power); }

void TStatusForm::UpgradeBtnClick() {
    buy_upgrade(power_);
    // The purchase comes first, so that the info panel, the map caption and this window's own
    // figures are all redrawn from the state after it.
    info_panel_window().update_title_and_purses();
    map_window().update_caption();
    show_power(power_);
}

void TStatusForm::FormClose() {
    general_data::set_status_form_top(top());
    general_data::set_status_form_left(left());
}

void show_power_statistics(ui::Form* owner, int power) {
    show_power_statistics(owner, power, general_data::status_form_top(), general_data::status_form_left());
}

void show_power_statistics(ui::Form* owner, int power, int top, int left) {
    TStatusForm form(owner);
    form.set_top(top);
    form.set_left(left);
    // The form must be filled and placed before show_modal, which returns only once the window is
    // closed.
    form.show_power(power);
    form.show_modal();
}
