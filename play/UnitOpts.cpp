/*
 * Turns button presses into calls on one unit_orders object and shows that object's state on the
 * buttons. setup_for_selected_unit() gives it the map's selected unit, after which a handler
 * either changes a setting or tries to carry out an order. Operational moves and rebasing take two
 * presses: the first starts the move, and the second uses the hex the map then holds. A completed
 * order passes through order_done(), which hides the window and ends the selection.
 */
#include "play/UnitOpts.h"

#include "model/unit.h"
#include "play/Ginfo.h"
#include "play/Map.h"
#include "play/TransTgt.h"
#include "play/counters.h"
#include "play/placing.h"
#include "warfare/movement.h"
#include "warfare/unit_insert_list.h"

TUnitOptionsForm* UnitOptionsForm = nullptr;

// The window must exist before this is called, since the pointer is followed directly.
TUnitOptionsForm& unit_options() { return *UnitOptionsForm; }

namespace {

constexpr int button_left = 5;
constexpr int button_width = 69;
constexpr int button_height = 22;
constexpr int form_width = 90;

}  // namespace

TUnitOptionsForm::TUnitOptionsForm()
    : ui::Form("UnitOptionsForm"),
      OperatBtn(this), OperationalMoveBtn(this), ReserveBtn(this), AmphibBtn(this), RebaseBtn(this),
      MovePlaneBtn(this), PrepBtn(this), GuardBtn(this), EvacBtn(this), FortifyBtn(this) {
    set_caption("Options");
    set_color(ui::clSilver);
    set_border_style(ui::BorderStyle::ToolWindow);
    set_stay_on_top(true);
    set_bounds(10, 497, 104, 153);
    set_client_size(104, 153);
    // This order must match the order_button values and the rows table below, because both loops
    // use one index for the button, its row and its state.
    buttons_ = {&OperatBtn, &OperationalMoveBtn, &ReserveBtn, &AmphibBtn, &RebaseBtn,
                &MovePlaneBtn, &PrepBtn, &GuardBtn, &EvacBtn, &FortifyBtn};
    struct row {
        const char* name;
        int top;
        void (TUnitOptionsForm::*handler)();
    };
    // Buttons with equal or nearly equal tops share one place in the column, such as the three at
    // 65. The visible flags in the orders' state decide which of them shows.
    const row rows[ORDER_BUTTON_COUNT] = {
        {"OperatBtn", 6, &TUnitOptionsForm::OperatBtnClick},
        {"OperationalMoveBtn", 6, &TUnitOptionsForm::OperationalMoveBtnClick},
        {"ReserveBtn", 36, &TUnitOptionsForm::ReserveBtnClick},
        {"AmphibBtn", 65, &TUnitOptionsForm::AmphibBtnClick},
        {"RebaseBtn", 65, &TUnitOptionsForm::RebaseBtnClick},
        {"MovePlaneBtn", 65, &TUnitOptionsForm::MovePlaneBtnClick},
        {"PrepBtn", 94, &TUnitOptionsForm::PrepBtnClick},
        {"GuardBtn", 95, &TUnitOptionsForm::GuardBtnClick},
        {"EvacBtn", 96, &TUnitOptionsForm::EvacBtnClick},
        {"FortifyBtn", 122, &TUnitOptionsForm::FortifyBtnClick},
    };
    ui::Font bold;
    bold.bold = true;
    for (int b = 0; b < ORDER_BUTTON_COUNT; ++b) {
        ui::BitButton& btn = *buttons_[std::size_t(b)];
        place(btn, rows[b].name, button_left, rows[b].top, button_width, button_height);
        btn.set_font(bold);
        // The handler is copied into the lambda because the rows table is gone once the
        // constructor returns.
        const auto handler = rows[b].handler;
        btn.on_click = [this, handler] { (this->*handler)(); };
    }
    show_state();
}

TUnitOptionsForm::~TUnitOptionsForm() {
    if (UnitOptionsForm == this) UnitOptionsForm = nullptr;
}

// The buttons hold no state of their own, so this must run after a change to orders_ or they keep
// showing the old one.
void TUnitOptionsForm::show_state() {
    for (int b = 0; b < ORDER_BUTTON_COUNT; ++b) {
        const order_button_state& s = orders_.button(order_button(b));
        ui::BitButton& btn = *buttons_[std::size_t(b)];
        btn.set_caption(s.caption);
        btn.set_enabled(s.enabled);
        btn.set_visible(s.visible);
    }
}

// Prepares the buttons but does not show the window; the caller can use the result to decide that.
bool TUnitOptionsForm::setup_for_selected_unit() {
    set_width(form_width);
    set_caption("Options");
    const bool any = orders_.setup(map_window().selected_unit());
    show_state();
    return any;
}

void TUnitOptionsForm::reset_move_buttons() {
    orders_.reset_move_buttons();
    show_state();
}

void TUnitOptionsForm::forget_unit() {
    // Fresh orders replace the old ones, so the pointer to the unit and a move still waiting for
    // its hex go together.
    orders_ = unit_orders();
    show_state();
    hide();
}

void TUnitOptionsForm::update_operational_move_button() {
    const TMapForm& map = map_window();
    orders_.update_operational_move_button(map.hex_x(), map.hex_y());
    show_state();
}

void TUnitOptionsForm::update_plane_move_button() {
    const TMapForm& map = map_window();
    orders_.update_plane_move_button(map.hex_x(), map.hex_y());
    show_state();
}

// The first test keeps an empty order and an empty map selection from counting as a match.
bool TUnitOptionsForm::unit_selected() const {
    return orders_.selected() && map_window().selected_unit() == orders_.selected();
}

// end_selection() clears the map's selection whichever unit it is given, so it runs just when the
// order's unit was the selected one. Otherwise another unit would lose its selection.
void TUnitOptionsForm::order_done(bool was_selected) {
    unit* u = orders_.selected();
    show_state();
    hide();
    if (u && was_selected) end_selection(*u);
}

void TUnitOptionsForm::OperatBtnClick() {
    orders_.start_operational_move();
    show_state();
}

void TUnitOptionsForm::OperationalMoveBtnClick() {
    const TMapForm& map = map_window();
    // Asked before the move, because carrying out an order may change the map's selection. The
    // buttons are refreshed even if the move fails.
    const bool selected = unit_selected();
    const bool moved = orders_.operational_move(map.hex_x(), map.hex_y());
    show_state();
    if (moved) order_done(selected);
}

void TUnitOptionsForm::ReserveBtnClick() {
    const bool selected = unit_selected();
    if (orders_.reserve()) order_done(selected);
}

// Null means that there is no unit to carry or that no transport was chosen; both callers then
// stop before giving an order. The cargo size depends on whether the unit is being evacuated.
unit* TUnitOptionsForm::choose_transport(bool evacuating) {
    unit* u = orders_.selected();
    if (!u) return nullptr;
    unit_insert_list list;
    list.set_cargo(u->cargo_size(evacuating));
    list.setup(orders_.transport_request());
    return player_choice(list);
}

void TUnitOptionsForm::AmphibBtnClick() {
    unit* transport = choose_transport(false);
    if (!transport) return;
    int zone = transport->order_zone();
    // An order zone of 30 is replaced by the target chosen for the orders' sea zone; other values
    // are used as they stand.
    if (zone == 30) zone = choose_transport_target(orders_.sea_zone());
    orders_.set_chosen_zone(zone);
    // Loading clears the map's selection; the selection still ends as after
    // every order.
    const bool selected = unit_selected();
    if (!orders_.board(*transport, zone)) return;
    info_panel_window().refresh_unit_strips();
    order_done(selected);
}

void TUnitOptionsForm::EvacBtnClick() {
    unit* transport = choose_transport(true);
    if (!transport) return;
    const bool selected = unit_selected();
    if (!orders_.evacuate(*transport)) return;
    order_done(selected);
    info_panel_window().refresh_unit_strips();
}

// First of the two presses; the unit moves in MovePlaneBtnClick(), once the map holds a target
// hex.
void TUnitOptionsForm::RebaseBtnClick() {
    orders_.start_rebase();
    show_state();
}

void TUnitOptionsForm::MovePlaneBtnClick() {
    const TMapForm& map = map_window();
    const bool selected = unit_selected();
    const bool moved = orders_.rebase(map.hex_x(), map.hex_y());
    show_state();
    if (moved) order_done(selected);
}

// Guard, prepare and fortify are switches, so these handlers refresh the buttons and leave the
// window and the selection as they are.
void TUnitOptionsForm::GuardBtnClick() {
    orders_.toggle_guard();
    show_state();
}

void TUnitOptionsForm::PrepBtnClick() {
    orders_.toggle_prepared();
    show_state();
}

void TUnitOptionsForm::FortifyBtnClick() {
    orders_.toggle_fortify();
    show_state();
}
