#include "play/Menu.h"

TMenuForm* MenuForm = nullptr;

TMenuForm& game_menu() {
    if (!MenuForm) MenuForm = new TMenuForm();
    return *MenuForm;
}

TMenuForm::TMenuForm()
    : ui::Form("MenuForm"),
      GameBtn(this), ScenarioBtn(this), LoadBtn(this), SaveBtn(this), AxisBtn(this), AlliedBtn(this),
      RussiaBtn(this), HandicapBtn(this), BalanceBtn(this), EditBtn(this), DebugBtn(this), EndBtn(this),
      ScenarioLbl(this), AxisChk(this), AlliedChk(this), RussiaChk(this) {
    set_caption("Game Menu");
    set_border_style(ui::BorderStyle::Dialog);
    set_stay_on_top(true);
    set_color(ui::clTeal);
    set_client_size(259, 452);
    GameBtn.set_caption("GAME");
    ScenarioBtn.set_caption("SCEN");
    LoadBtn.set_caption("LOAD");
    SaveBtn.set_caption("SAVE");
    AxisBtn.set_caption("AXIS");
    AlliedBtn.set_caption("ALLIED");
    RussiaBtn.set_caption("RUSSIA");
    HandicapBtn.set_caption("HANDICAP");
    BalanceBtn.set_caption("Balance");
    EditBtn.set_caption("Settings");
    DebugBtn.set_caption("DEBUG");
    EndBtn.set_caption("END");
    ScenarioLbl.set_caption("No game loaded.");
}
