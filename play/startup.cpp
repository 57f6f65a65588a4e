#include "play/startup.h"

#include <functional>
#include <string>

#include "model/bases.h"
#include "model/capture.h"
#include "model/general_data.h"
#include "model/messages.h"
#include "model/platform.h"
#include "model/unit.h"
#include "model/upkeep.h"
#include "play/Bomber.h"
#include "play/BuyUnits.h"
#include "play/ConForm.h"
#include "play/Debug.h"
#include "play/Ginfo.h"
#include "play/Handicap.h"
#include "play/ImpForm.h"
#include "play/InsUnit.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "play/Menu.h"
#include "play/Menu_Bal.h"
#include "play/Menu_Set.h"
#include "play/Politics.h"
#include "play/Popup.h"
#include "play/Research.h"
#include "play/UeditFrm.h"
#include "play/UnitOpts.h"
#include "play/about.h"
#include "play/counters.h"
#include "play/mousemap.h"
#include "play/navycomb.h"
#include "play/results.h"
#include "play/unit_icons.h"
#include "sequence/game_road.h"
#include "sequence/turns.h"
#include "sequence/wiring.h"
#include "ui/application.h"
#include "warfare/combat.h"
#include "warfare/movement.h"

namespace {

void install_platform() {
    platform_hooks& p = platform();
    p.process_messages = [] { ui::process_messages(); };
    p.set_busy_cursor = [](bool busy) {
        const bool was = ui::cursor() == ui::Cursor::Hourglass;
        ui::set_cursor(busy ? ui::Cursor::Hourglass : ui::Cursor::Normal);
        return was;
    };
    p.sleep_ms = [](int ms) { ui::sleep_ms(ms); };
    p.hold_input = [](const std::function<void()>& work) {
        ui::BusyGuard busy;
        work();
    };
}

// The strike value and the bombarding ships shown on the attack buttons.
void install_strike_links() {
    attack_links a = links_of_attacks();
    a.best_strike_value = [](unit& target) { return current_combat.best_strike_value(target); };
    a.count_bombard_ships = [](unit& target) {
        return current_combat.count_bombard_ships(target.x(), target.y(), false);
    };
    set_attack_links(std::move(a));
}

// The map window draws the bases as they are read and the forts as they are
// built, and shows a unit's lines in the information panel.
void install_map_links() {
    base_links b;
    b.place_base = [](base& x) { MapForm->place_base(&x); };
    b.draw_base = [](base& x) { MapForm->draw_base(&x); };
    set_base_links(std::move(b));
    upkeep_links u;
    u.draw_fort = [](int x, int y) { MapForm->draw_fort(x, y); };
    u.show_unit_info = [](unit& x, bool stand_and_die) { show_info(x, true, stand_and_die); };
    set_upkeep_links(std::move(u));
    capture_links c;
    c.redraw_hex = [](int x, int y) { MapForm->draw_hex_base_layers(x, y); };
    set_capture_links(std::move(c));
}

// The load and save road's window steps; the game menu's game buttons follow
// the main window's commands.
void install_game_road() {
    game_road_links r;
    r.disable_commands = [] {
        Form1->disable_commands();
        game_menu().disable_game_buttons();
    };
    r.enable_commands = [] {
        Form1->enable_commands();
        game_menu().enable_game_buttons();
    };
    r.arrange_windows = [] { Form1->arrange_windows(); };
    r.redraw_map = [](bool keep_background) { MapForm->redraw_map(keep_background); };
    r.update_map_caption = [] { MapForm->update_caption(); };
    r.show_computer_players = [] { game_menu().show_computer_players(); };
    r.show_game_name = [](const std::string& name) { game_menu().show_game_name(name); };
    set_game_road_links(std::move(r));
}

// The impulse dialog at its remembered position, shown modally.
int run_impulse_dialog(int impulse, int value, bool automatic) {
    TImpulseForm form(Form1);
    form.setup(impulse, value, automatic);
    form.set_top(general_data::impulse_form_top());
    form.set_left(general_data::impulse_form_left());
    form.show_modal();
    return form.face();
}

// A unit's move scrolls the map to it, moves its counter, shows its lines in
// the information panel and switches "OOPS".
void install_movement_links() {
    movement_links m;
    m.scroll_to_hex = [](int x, int y) { MapForm->scroll_to_hex(x, y, true); };
    m.show_unit_info = [](unit& u, bool detailed) { show_info(u, detailed, false); };
    m.move_to_hex = [](unit& u, int x, int y) { move_to_hex(u, x, y); };
    m.set_oops_enabled = [](bool enable, bool force_off) { Form1->set_oops_enabled(enable, force_off); };
    set_movement_links(std::move(m));
}

// The game menu's option dialogs and the convoy window.
void install_option_dialogs() {
    TMenuForm& menu = game_menu();
    menu.open_handicap_dialog = [&menu] { show_handicap_dialog(&menu); };
    menu.open_balance_dialog = [&menu] { show_balance_dialog(&menu); };
    menu.open_settings_dialog = [&menu] { show_settings_dialog(&menu); };
    menu.open_debug_dialog = [&menu] { show_debug_dialog(&menu); };
    links_of_turns().convoy_window = [](int mode) { show_convoy_window(Form1, mode); };
}

}  // namespace

void start_program() {
    // The windows, in their order; the first is the main window.
    Form1 = new TForm1();
    MapForm = new TMapForm();
    ResearchForm = new TResearchForm();
    BomberForm = new TBomberForm();
    PopupForm = new TPopupForm();
    MenuForm = new TMenuForm();
    UnitOptionsForm = new TUnitOptionsForm();
    PoliticForm = new TPoliticForm();
    GinfoForm = new TGinfoForm();
    MouseMapForm = new TMouseMapForm();
    AboutBox = new TAboutBox();
    ResultsForm = new TResultsForm();
    UnitEditForm = new TUnitEditForm();
    install_hooks();
}

void install_hooks() {
    install_rule_hooks();
    install_platform();
    install_message_window(PopupForm);
    install_counter_links();
    install_map_links();
    install_turn_hooks();
    install_game_road();
    install_movement_links();
    install_naval_battle_windows();
    install_research_windows();
    install_bomber_windows();
    install_politics_windows();
    install_combat_links();
    install_strike_links();
    install_unit_icon_links();
    install_unit_options_links();
    install_unit_insert_dialog();
    links_of_turns().purchase_window = [](int side) { run_purchase_window(side); };
    links_of_turns().impulse_dialog = run_impulse_dialog;
    links_of_turns().repaint_map_picture = repaint_map_picture;
    install_info_panel_links();
    install_option_dialogs();
}
