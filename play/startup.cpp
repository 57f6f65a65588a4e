#include "play/startup.h"

#include <functional>
#include <string>

#include "economy/bomber.h"
#include "economy/politics.h"
#include "economy/research.h"
#include "model/bases.h"
#include "model/capture.h"
#include "model/general_data.h"
#include "model/messages.h"
#include "model/platform.h"
#include "model/unit.h"
#include "model/upkeep.h"
#include "play/ASelect.h"
#include "play/BombRes.h"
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
#include "play/RShowDev.h"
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
#include "warfare/assault.h"
#include "warfare/combat.h"
#include "warfare/combat_report.h"
#include "warfare/movement.h"
#include "warfare/naval_battle.h"
#include "warfare/unit_insert_list.h"

namespace {

// Every hook below is reached as `links_of_...()` and set member by member;
// the rules' tables (`rules_of_...()`) start out holding the game's rules and
// are not installed here.

void install_platform() {
    platform_links& p = links_of_platform();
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

// The information panel's unit strips, which the unit records and the game
// road both refresh.
void refresh_panel_strips() { GinfoForm->refresh_unit_strips(); }

// The unit records drive the counters of the map window and load and free
// the icons; the information panel's unit strips follow them.
void install_unit_links() {
    unit_links& u = links_of_units();
    u.counter_changed = [](unit& x) {
        if (MapForm) MapForm->counters().changed(x);
    };
    u.recolour_label = [](unit& x) { refresh_label(x, true); };
    u.free_counter = [](unit& x) {
        if (MapForm) MapForm->counters().free(x);
    };
    u.load_counter_strips = [] {
        if (MapForm) MapForm->counters().load_strips();
    };
    u.load_unit_icons = [] { load_unit_icons(); };
    u.free_unit_icons = [] { free_unit_icons(); };
    u.refresh_unit_strips = refresh_panel_strips;
}

// The map window draws the bases as they are read and the forts as they are
// built, and shows a unit's lines in the information panel.
void install_map_links() {
    base_links& b = links_of_bases();
    b.place_base = [](base& x) { MapForm->place_base(&x); };
    b.draw_base = [](base& x) { MapForm->draw_base(&x); };
    upkeep_links& u = links_of_upkeep();
    u.draw_fort = [](int x, int y) { MapForm->draw_fort(x, y); };
    u.show_unit_info = [](unit& x, bool stand_and_die) { show_info(x, true, stand_and_die); };
    links_of_capture().redraw_hex = [](int x, int y) { MapForm->draw_hex_base_layers(x, y); };
}

// Every caption that shows a purse, the date or the impulse follows each
// change of them: the information panel's title, money and date line, the
// map window's title.
void install_status_links() {
    links_of_status().status_changed = [] {
        if (GinfoForm) GinfoForm->update_panel();
        if (MapForm) MapForm->update_caption();
    };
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

// The turn sequence's steps in the main window, the map window's selection,
// the information panel and the dialogs it opens.
void install_turn_links() {
    turn_links& t = links_of_turns();
    // The commands that answer the hex clicked in the impulse: the next
    // impulse has no hex clicked yet, and "New" on the hex of the impulse
    // before would open a placement that lists nothing.
    t.disable_amph_evac = [] {
        if (!Form1) return;
        Form1->AmphibBtn.set_enabled(false);
        Form1->EvacBtn.set_enabled(false);
        Form1->NewBtn.set_enabled(false);
    };
    t.focus_impulse_button = [] {
        if (Form1 && Form1->EndBtn.enabled()) Form1->EndBtn.set_focus();
    };
    t.finish_unit_action = end_map_selection;
    t.placement_notes = [] { return Form1 ? Form1->placement_notes() : std::vector<std::string>{}; };
    t.update_title_and_purses = [] { GinfoForm->update_title_and_purses(); };
    t.update_research_buttons = [] { GinfoForm->update_research_buttons(); };
    t.repaint_map_picture = repaint_map_picture;
    t.purchase_window = [](int side) { run_purchase_window(side); };
    t.convoy_window = [](int mode) { show_convoy_window(Form1, mode); };
    t.impulse_dialog = run_impulse_dialog;
    t.answer_player = [] { return Form1 && Form1->answer_player_requests(); };
}

// The load and save road's window steps; the game menu's game buttons follow
// the main window's commands.
void install_game_road() {
    game_road_links& r = links_of_game_road();
    r.disable_commands = [] {
        Form1->disable_commands();
        game_menu().disable_game_buttons();
        if (UnitOptionsForm) UnitOptionsForm->forget_unit();
    };
    r.enable_commands = [] {
        Form1->enable_commands();
        game_menu().enable_game_buttons();
    };
    r.arrange_windows = [] { Form1->arrange_windows(); };
    r.redraw_map = [](bool keep_background) { MapForm->redraw_map(keep_background); };
    r.update_map_caption = [] { MapForm->update_caption(); };
    r.panel_setup = [] { GinfoForm->setup(); };
    r.draw_minimap = [] { GinfoForm->draw_minimap(); };
    r.update_panel = [] { GinfoForm->update_panel(); };
    r.refresh_unit_strips = refresh_panel_strips;
    r.show_computer_players = [] { game_menu().show_computer_players(); };
    r.show_game_name = [](const std::string& name) { game_menu().show_game_name(name); };
    r.forget_views = [] {
        if (PoliticForm) PoliticForm->forget_selections();
        if (UnitEditForm) UnitEditForm->forget_unit();
    };
}

// A unit's move scrolls the map to it, moves its counter, shows its lines in
// the information panel and switches "OOPS"; the unit-options window is set
// up, closed and asked whether an operational move waits.
void install_movement_links() {
    movement_links& m = links_of_movement();
    m.scroll_to_hex = [](int x, int y) { MapForm->scroll_to_hex(x, y, true); };
    m.show_unit_info = [](unit& u, bool detailed) { show_info(u, detailed, false); };
    m.move_to_hex = [](unit& u, int x, int y) { move_to_hex(u, x, y); };
    m.set_oops_enabled = [](bool enable, bool force_off) { Form1->set_oops_enabled(enable, force_off); };
    m.operational_move_pending = [] { return UnitOptionsForm && UnitOptionsForm->operational_move_pending(); };
    m.setup_unit_orders = [] {
        if (!UnitOptionsForm) return;
        if (UnitOptionsForm->setup_for_selected_unit())
            UnitOptionsForm->show_form();
        else
            UnitOptionsForm->hide();
    };
    m.close_unit_orders = [] {
        if (UnitOptionsForm) UnitOptionsForm->hide();
    };
}

// The counters reach the unit-options window and the information panel.
void install_counter_links() {
    counter_links& c = links_of_counters();
    c.reset_move_buttons = [] {
        if (UnitOptionsForm) UnitOptionsForm->reset_move_buttons();
    };
    c.show_unit_options = [](unit&) {
        if (UnitOptionsForm && UnitOptionsForm->setup_for_selected_unit()) UnitOptionsForm->show_form();
    };
    c.close_unit_options = [] {
        if (UnitOptionsForm) UnitOptionsForm->hide();
    };
    c.show_unit_info = [](const unit_info& info) { GinfoForm->show_info(info); };
    c.show_hex_info = [](int x, int y) { GinfoForm->show_hex_info(x, y); };
    c.minimap_mark = [](unit& u, bool draw) {
        if (draw)
            GinfoForm->draw_unit_mark(u);
        else
            GinfoForm->erase_unit_mark(u);
    };
}

// The combat rules show their results in the results window and their units
// on the map window; the player is asked before an assault.
void install_combat_links() {
    results_links& r = links_of_results();
    r.show_modal = [](const combat_report& report) { results_window().show_results(report, true); };
    r.show = [](const combat_report& report) { results_window().show_results(report, false); };
    r.is_shown = [] { return results_window().visible(); };
    r.close = [] {
        if (results_window().visible()) results_window().close();
    };
    assault_links& a = links_of_assault();
    a.highlight_counter = [](unit& u, std::uint32_t colour) { highlight_counter(u, ui::TColor(colour)); };
    a.repaint_counter = [](unit& u) { repaint_counter(u); };
    a.show_unit_info = [](unit& u) { show_info(u, true, false); };
    a.clear_selection = [] { map_window().set_selected_unit(nullptr); };
    a.ask_assault = [] { return ask_assault(Form1); };
    // The rules' list of units to insert is shown in the dialog when the player picks.
    links_of_unit_insert().choose_unit = choose_in_insert_dialog;
    naval_battle_links& n = links_of_naval_battle();
    n.show_battle = show_naval_battle;
    n.show_orders = show_naval_orders;
    n.battle_changed = sync_naval_battle;
}

// The windows the politics, the research and the bombing refresh and show.
void install_economy_links() {
    politics_links& p = links_of_politics();
    p.refresh_window = [] {
        if (PoliticForm) PoliticForm->refresh();
    };
    p.redraw_nation_hexes = [](int n) {
        if (MapForm) MapForm->redraw_owner_hexes(n);
    };
    p.redraw_borders = [] {
        if (!MapForm) return;
        MapForm->draw_all_borders();
        MapForm->save_for_strategic_map();
    };
    p.scroll_to_hex = [](int x, int y) {
        if (MapForm) MapForm->scroll_to_hex(x, y, true);
    };
    links_of_research().show_development = [](int side, int area, int id, int mode) {
        show_technology(side, area, id, mode);
    };
    links_of_bomber().show_raid_results = [](const bomber_raid& raid) { show_bomb_results(raid); };
}

// The game menu's option dialogs.
void install_option_dialogs() {
    TMenuForm& menu = game_menu();
    menu.open_handicap_dialog = [&menu] { show_handicap_dialog(&menu); };
    menu.open_balance_dialog = [&menu] { show_balance_dialog(&menu); };
    menu.open_settings_dialog = [&menu] { show_settings_dialog(&menu); };
    menu.open_debug_dialog = [&menu] { show_debug_dialog(&menu); };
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
    set_message_window(PopupForm);
    install_unit_links();
    install_map_links();
    install_status_links();
    install_turn_links();
    install_game_road();
    install_movement_links();
    install_counter_links();
    install_combat_links();
    install_economy_links();
    install_option_dialogs();
}
