#include "play/startup.h"

#include "ai/ai_player.h"
#include "ai/ai_politics.h"
#include "economy/politics.h"
#include "economy/production.h"
#include "model/bases.h"
#include "model/capture.h"
#include "model/messages.h"
#include "model/platform.h"
#include "model/supply.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "model/upkeep.h"
#include "play/Bomber.h"
#include "play/ConForm.h"
#include "play/Debug.h"
#include "play/Ginfo.h"
#include "play/Handicap.h"
#include "play/Menu_Bal.h"
#include "play/Menu_Set.h"
#include "play/UeditFrm.h"
#include "play/about.h"
#include "play/BuyUnits.h"
#include "sequence/game_road.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "play/Menu.h"
#include "play/Politics.h"
#include "play/Popup.h"
#include "play/InsUnit.h"
#include "play/Research.h"
#include "play/UnitOpts.h"
#include "play/counters.h"
#include "play/mousemap.h"
#include "play/navycomb.h"
#include "play/results.h"
#include "sequence/turns.h"
#include "play/unit_icons.h"
#include "ui/application.h"
#include "warfare/assault.h"
#include "warfare/combat.h"
#include "warfare/movement.h"
#include "warfare/naval_battle.h"
#include "warfare/naval_logistics.h"
#include "warfare/naval_repair.h"
#include "warfare/naval_search.h"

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
}

// The naval phase's rules in the turn sequence; its battles are fought
// without a window until the windows' links are installed.
void install_naval_rules() {
    turn_phases& t = turn_phase_hooks();
    t.naval_combat_phase = naval_combat_phase;
    t.repair_ships = repair_ships;
    t.damage_ships_without_harbor = damage_ships_without_harbor;
    install_headless_naval_battle();
}

// Transports made ready, ships fleeing lost ports, artificial harbours and
// the raid points of convoy raiding.
void install_naval_logistics() {
    turn_phases& t = turn_phase_hooks();
    t.escape_lost_ports = escape_lost_ports;
    t.reset_transports = reset_transports;
    t.check_artificial_harbors = check_artificial_harbors;
    t.free_idle_transports = free_idle_transports;
    supply_links s = links_of_supply();
    s.total_raid_points = total_raid_points;
    set_supply_links(std::move(s));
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

// The load and save road's window steps.
void install_game_road() {
    game_road_links r;
    r.disable_commands = [] { Form1->disable_commands(); };
    r.enable_commands = [] { Form1->enable_commands(); };
    r.arrange_windows = [] { Form1->arrange_windows(); };
    r.redraw_map = [](bool keep_background) { MapForm->redraw_map(keep_background); };
    r.update_map_caption = [] { MapForm->update_caption(); };
    set_game_road_links(std::move(r));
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

// The computer player's parts of the turn sequence.
void install_computer_player() {
    turn_phases& t = turn_phase_hooks();
    t.ai_change_bomber_target = [](int side) { computer_player.change_bomber_target(side); };
    t.ai_send_ships_for_repair = [](int side) { computer_player.send_ships_for_repair(side); };
    t.ai_move_computer_ships = [](int side) { computer_player.move_computer_ships(side); };
    t.ai_buy_engineers = [](int side) { computer_player.buy_engineers(side); };
    t.ai_buy_harbor = [](int side) { computer_player.buy_harbor(side); };
    t.ai_buy_army_groups = [](int side) { computer_player.buy_army_groups(side); };
    t.ai_upgrade_units = [](int side) { computer_player.upgrade_units(side); };
    t.ai_buy_bombers = [](int side) { computer_player.buy_bombers(side); };
    t.ai_buy_research = [](int side) { computer_player.buy_research(side); };
    t.ai_buy_units = [](int side) { computer_player.buy_units(side); };
    t.ai_allocate_research = [](int side) { computer_player.allocate_research(side); };
    t.computer_impulse = [](int side) { computer_player.impulse_phases(side); };
    politics_links& p = politics_hooks();
    p.ai_accepts_vichy = ai_accepts_vichy;
    p.ai_accepts_russian_preparation = ai_accepts_russian_preparation;
}

// The game menu's option dialogs and the convoy window.
void install_option_dialogs() {
    TMenuForm& menu = game_menu();
    menu.open_handicap_dialog = [&menu] { show_handicap_dialog(&menu); };
    menu.open_balance_dialog = [&menu] { show_balance_dialog(&menu); };
    menu.open_settings_dialog = [&menu] { show_settings_dialog(&menu); };
    menu.open_debug_dialog = [&menu] { show_debug_dialog(&menu); };
    turn_phase_hooks().convoy_window = [](int mode) { show_convoy_window(Form1, mode); };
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

void start_headless() { install_rule_hooks(); }

void install_rule_hooks() {
    install_platform();
    install_naval_rules();
    install_computer_player();
    install_research_rules();
    install_bomber_rules();
    install_politics_rules();
    install_naval_logistics();
    turn_phase_hooks().modified_production = [](int power) { return modified_production(power); };
}

void install_hooks() {
    install_rule_hooks();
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
    turn_phase_hooks().purchase_window = [](int side) { run_purchase_window(side); };
    install_info_panel_links();
    install_option_dialogs();
}
