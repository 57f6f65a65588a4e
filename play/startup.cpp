#include "play/startup.h"

#include "model/bases.h"
#include "model/messages.h"
#include "model/platform.h"
#include "model/upkeep.h"
#include "play/game_road.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "play/Menu.h"
#include "play/Popup.h"
#include "play/Research.h"
#include "play/counters.h"
#include "play/mousemap.h"
#include "play/turns.h"
#include "ui/application.h"

namespace {

void install_platform() {
    platform_hooks& p = platform();
    p.process_messages = [] { ui::process_messages(); };
    p.set_busy_cursor = [](bool busy) {
        const bool was = ui::cursor() == ui::Cursor::Hourglass;
        ui::set_cursor(busy ? ui::Cursor::Hourglass : ui::Cursor::Normal);
        return was;
    };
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

}  // namespace

void start_program() {
    // The windows, in their order; the first is the main window.
    Form1 = new TForm1();
    MapForm = new TMapForm();
    ResearchForm = new TResearchForm();
    PopupForm = new TPopupForm();
    MenuForm = new TMenuForm();
    MouseMapForm = new TMouseMapForm();
    install_hooks();
}

void start_headless() { install_rule_hooks(); }

void install_rule_hooks() {
    install_platform();
    install_model_links();
    install_research_rules();
}

void install_hooks() {
    install_rule_hooks();
    install_message_window(PopupForm);
    install_counter_links();
    install_map_links();
    install_turn_hooks();
    install_game_road();
    install_research_windows();
}
