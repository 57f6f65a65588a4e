/*
 * Shows the game settings and writes them back by two routes. The check boxes are built from a
 * table that pairs each one with the getter and setter of its option. The three delays are read
 * into spinners by the constructor and stored by FormClose when the window closes.
 * show_settings_dialog makes a new form for each opening, so the spinners start from the current
 * options.
 */
#include "play/Menu_Set.h"

#include "model/game_options.h"
#include "play/option_boxes.h"

namespace {

// Lays out one delay line: label, edit field and arrows. The edit field spans 184 to 234 and the
// arrows begin at 234, so the two touch and look like one control. The name is a stem: "CompDelay"
// yields "CompDelayEdit" and "CompDelayUpDown".
void place_spinner(ui::Label& l, ui::Edit& e, ui::UpDown& u, const char* name, const char* caption,
                   const char* hint, int top, int max, int step, int position) {
    l.set_caption(caption);
    l.set_hint(hint);
    l.set_bounds(16, top + 3, 160, 16);
    e.set_name(std::string(name) + "Edit");
    e.set_bounds(184, top, 50, 21);
    u.set_name(std::string(name) + "UpDown");
    u.set_bounds(234, top, 17, 21);
    u.set_associate(&e);
    u.set_min(0);
    u.set_max(max);
    u.set_increment(step);
    // Set after the minimum, maximum and step, so that the range is in place before the value.
    u.set_position(position);
    e.set_hint(hint);
}

}  // namespace

TMenuSettingsForm::TMenuSettingsForm(ui::Form* owner)
    : ui::Form("MenuSettingsForm", owner), CompDelayLbl(this), HumanDelayLbl(this), CompMoveDelayLbl(this),
      CompDelayEdit(this), HumanDelayEdit(this), CompMoveDelayEdit(this), CompUpDown(this), HumanUpDown(this),
      CompMoveUpDown(this) {
    set_caption("Game Settings");
    set_color(ui::clBtnFace);
    set_border_style(ui::BorderStyle::Dialog);
    set_show_hints(true);
    set_client_size(282, 421);
    using o = game_options;
    // The order of this table fixes the indexes used just below and by box(), so a row moved or
    // inserted here shifts them.
    boxes_ = make_option_boxes(
        this,
        {{"AssaultChk", "Select Assault", "Allows selection", &o::select_assault, &o::set_select_assault},
         {"CombatSChk", "Combat Sound", "", &o::combat_sound, &o::set_combat_sound, false},
         {"PanzerSChk", "Panzer Sound", "", &o::panzer_sound, &o::set_panzer_sound, false},
         {"ImpulseChk", "Impulse End Request", "", &o::impulse_end_request, &o::set_impulse_end_request, false},
         {"AutoCloseChk", "Auto-Close Popup Messages", "", &o::auto_close_popups, &o::set_auto_close_popups, false},
         {"AttackChk", "Attack Request", "", &o::attack_request, &o::set_attack_request, false},
         {"DiceSChk", "Dice with Sound", "", &o::dice_with_sound, &o::set_dice_with_sound, false},
         {"DiceChk", "Animated Dice", "", &o::animated_dice, &o::set_animated_dice, false},
         {"HexChk", "Show Hex Grid", "", &o::show_hex_grid, &o::set_show_hex_grid},
         {"SlideChk", "Sliding Moves", "", &o::sliding_moves, &o::set_sliding_moves, false},
         {"UnitEditChk", "Allow Unit Edit", "The order of battle offers the unit editor.", &o::allow_unit_edit,
          &o::set_allow_unit_edit}},
        16, 10, 26, 250, false);
    // The named pointers only borrow the boxes; boxes_ owns them, and they are valid as long as it
    // holds them.
    AssaultChk = boxes_[0].get();
    CombatSChk = boxes_[1].get();
    PanzerSChk = boxes_[2].get();
    ImpulseChk = boxes_[3].get();
    AutoCloseChk = boxes_[4].get();
    AttackChk = boxes_[5].get();
    DiceSChk = boxes_[6].get();
    DiceChk = boxes_[7].get();
    HexChk = boxes_[8].get();
    SlideChk = boxes_[9].get();
    UnitEditChk = boxes_[10].get();
    const char* delay_hint = "0 is don't show, >=10 is Manual Close, others are delay values";
    // The three lines lie 34 pixels apart, at 304, 338 and 372. The last ends at 393, within the
    // client height of 421.
    place_spinner(CompDelayLbl, CompDelayEdit, CompUpDown, "CompDelay", "Computer Results Delay", delay_hint, 304,
                  game_options::max_results_delay, 1, options.results_delay(true));
    place_spinner(HumanDelayLbl, HumanDelayEdit, HumanUpDown, "HumanDelay", "Human Results Delay", delay_hint, 338,
                  game_options::max_results_delay, 1, options.results_delay(false));
    place_spinner(CompMoveDelayLbl, CompMoveDelayEdit, CompMoveUpDown, "CompMoveDelay", "Computer Move Delay",
                  "Sleep this during AI moves.", 372, game_options::max_move_delay, 10, options.comp_move_delay());
    set_close_on_escape(true);
    // Attached to the close itself, so the delays are stored however the window is closed, Escape
    // included; there is no way to leave and discard them.
    on_close = [this](ui::CloseAction&) { FormClose(); };
}

// The flags come in an order of their own, which differs from that of boxes_: the hex grid is last
// here but has index 8 there. Flag 8, sliding moves, thus goes to SlideChk, which is boxes_[9].
// The array below does this translation, so the flags must not be matched to box() by index.
void TMenuSettingsForm::setup(const std::array<bool, 11>& flags) {
    ui::CheckBox* order[] = {AssaultChk, CombatSChk, PanzerSChk, ImpulseChk, AutoCloseChk, AttackChk,
                             DiceSChk,   DiceChk,    SlideChk,   UnitEditChk, HexChk};
    for (std::size_t i = 0; i < flags.size(); ++i) order[i]->set_checked(flags[i]);
}

void TMenuSettingsForm::FormClose() {
    // Reads the arrows' positions, not the text of the edit fields.
    options.set_computer_results_delay(short(CompUpDown.position()));
    options.set_human_results_delay(short(HumanUpDown.position()));
    options.set_comp_move_delay(short(CompMoveUpDown.position()));
}

void show_settings_dialog(ui::Form* menu) {
    TMenuSettingsForm form(menu);
    // This list must follow the order setup expects. All values are plain bools, so the compiler
    // wouldn't notice two of them swapped.
    form.setup({options.select_assault() != 0, options.combat_sound() != 0, options.panzer_sound() != 0,
                options.impulse_end_request() != 0, options.auto_close_popups() != 0, options.attack_request() != 0,
                options.dice_with_sound() != 0, options.animated_dice() != 0, options.sliding_moves() != 0,
                options.allow_unit_edit() != 0, options.show_hex_grid() != 0});
    form.set_left(menu->left() + menu->width());
    form.set_top(50);
    form.show_modal();
}
