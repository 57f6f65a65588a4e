/*
 * Runs the balance dialog over the global options. The two check boxes and the strength level are
 * stored the moment they are clicked, so closing the dialog in whatever way undoes nothing.
 * Choosing a level only records it; units change when Apply or the improvement button is pressed.
 * show_balance_dialog builds a new form each time, fills it through setup and shows it modally.
 */
#include "play/Menu_Bal.h"

#include "model/balance.h"
#include "model/game_options.h"
#include "model/nations.h"
#include "model/unit_mods.h"

TMenuBalanceForm::TMenuBalanceForm(ui::Form* owner)
    : ui::Form("MenuBalanceForm", owner), HiddenChk(this), FavoredChk(this), BalanceBtn(this), BalanceLbl(this),
      ApplyButton(this), ImproveAlliedBtn(this) {
    set_caption("MenuBalanceForm");
    set_color(ui::clBtnFace);
    set_border_style(ui::BorderStyle::Dialog);
    set_show_hints(true);
    set_client_size(215, 205);
    HiddenChk.set_name("HiddenChk");
    HiddenChk.set_caption("Computer Hidden");
    HiddenChk.set_hint("Computer units are hidden from view.");
    HiddenChk.set_bounds(16, 12, 180, 17);
    // The box state is written as 1 or 0 at once; there is no later confirming step.
    HiddenChk.on_click = [this] { options.set_computer_hidden(HiddenChk.checked() ? 1 : 0); };
    FavoredChk.set_name("FavoredChk");
    FavoredChk.set_caption("Computer Favored");
    FavoredChk.set_hint("Comp. pays 75% per unit.  Human pays 50% for dissolved units.");
    FavoredChk.set_bounds(16, 36, 180, 17);
    FavoredChk.on_click = [this] { options.set_computer_favored(FavoredChk.checked() ? 1 : 0); };
    ui::Font bold;
    bold.bold = true;
    BalanceBtn.set_name("BalanceBtn");
    BalanceBtn.set_caption("BALANCE");
    BalanceBtn.set_hint("Modify Computer units strength by this.");
    BalanceBtn.set_font(bold);
    BalanceBtn.set_bounds(16, 68, 80, 25);
    BalanceBtn.on_click = [this] { BalanceBtnClick(); };
    BalanceLbl.set_name("BalanceLbl");
    BalanceLbl.set_caption("Str Mod.");
    BalanceLbl.set_font(bold);
    BalanceLbl.set_bounds(104, 73, 108, 16);
    ApplyButton.set_name("ApplyButton");
    ApplyButton.set_caption("Apply");
    ApplyButton.set_hint("Modify Computer units strength by this.");
    ApplyButton.set_bounds(16, 102, 80, 25);
    // Stays disabled until show_level, called from setup, has looked at the level.
    ApplyButton.set_enabled(false);
    ApplyButton.on_click = [this] { ApplyButtonClick(); };
    ImproveAlliedBtn.set_name("ImproveAlliedBtn");
    ImproveAlliedBtn.set_caption("Improve Allied Units?");
    ImproveAlliedBtn.set_hint("Add Strength to Allied or Neutral Units by Country.");
    ImproveAlliedBtn.set_bounds(16, 156, 183, 25);
    ImproveAlliedBtn.on_click = [this] { ImproveAlliedBtnClick(); };
    set_close_on_escape(true);
}

void TMenuBalanceForm::setup(bool computer_hidden, bool computer_favored, int strength_level, bool allied_improved) {
    HiddenChk.set_checked(computer_hidden);
    FavoredChk.set_checked(computer_favored);
    (void)strength_level;  // shown from the option, which holds it
    show_level();
    // The improvement can be chosen only while the option says it hasn't been made yet.
    ImproveAlliedBtn.set_enabled(!allied_improved);
}

// Brings the label and the Apply button into line with the stored level, and so must run after
// each change of it. Apply is offered only when the level, passed through level_or_normal, differs
// from normal.
void TMenuBalanceForm::show_level() {
    const int level = options.strength_level();
    BalanceLbl.set_caption(balance::strength_level_name(level));
    ApplyButton.set_enabled(balance::level_or_normal(level) != balance::normal_level);
}

void TMenuBalanceForm::BalanceBtnClick() {
    // The new level goes into the option first, because show_level reads it from there and not
    // from an argument.
    options.set_strength_level(static_cast<unsigned char>(balance::next_level(options.strength_level())));
    show_level();
}

void TMenuBalanceForm::ApplyButtonClick() {
    const int level = balance::level_or_normal(options.strength_level());
    // Tested again although the button is disabled at the normal level, since this method is
    // public and can be called without the button.
    if (level == balance::normal_level) return;
    apply_balance(balance::strength_level_percent(level));
    // With Apply hidden and BALANCE disabled, this form offers no way to apply a second percentage
    // on top of the first.
    ApplyButton.hide();
    BalanceBtn.set_enabled(false);
}

void TMenuBalanceForm::ImproveAlliedBtnClick() {
    // The button is locked and the option set before the units are improved. The option is what
    // setup reads at the next opening, so the button stays disabled then too.
    ImproveAlliedBtn.set_enabled(false);
    options.set_allied_improved(1);
    nations.improve_allied_neutral_units();
}

void show_balance_dialog(ui::Form* menu) {
    TMenuBalanceForm form(menu);
    form.setup(options.computer_hidden() != 0, options.computer_favored() != 0, options.strength_level(),
               options.allied_improved() != 0);
    // Needs a menu, as the pointer is followed untested. The dialog opens against its right edge:
    // a menu at 100 that is 265 wide puts it at 365.
    form.set_left(menu->left() + menu->width());
    form.set_top(50);
    form.show_modal();
}
