/*
 * Decides which of the ten order buttons the selected unit gets, and carries out the orders behind
 * them. setup() stores the unit and runs the rules, which also record the sea zone that
 * transport_request() and evacuate() use later. A move by OPERAT or REBASE takes steps: a start
 * function swaps the button for MOVE, an update function enables MOVE for the clicked hex, and the
 * move itself checks the target again. The other orders act on the unit at once.
 */
#include "warfare/unit_orders.h"

#include "model/bases.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/supply.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "warfare/movement.h"
#include "warfare/naval_logistics.h"
#include "warfare/unit_insert_list.h"

namespace {

constexpr int last_sea_impulse = 2;
// A land hex next to the sea.
constexpr int coastal = 2;

// Operational and reserve moves are counted for the major power behind the unit's nation, not for
// the nation itself.
int paying_power(const unit& u) { return nations.major_power(u.nation()); }

bool on_coast(const unit& u) { return hex_grid.coast_type(u.x(), u.y()) == coastal; }

}  // namespace

unit_orders::unit_orders() {
    // The captions are matched to the buttons by position, so they must stay in the order of the
    // order_button enum.
    const char* captions[ORDER_BUTTON_COUNT] = {"OPERAT", "MOVE",  "RESERVE", "AMPHIB", "REBASE",
                                                "MOVE",   "PREPARE", "GUARD", "EVAC",   "FORTIFY"};
    for (int b = 0; b < ORDER_BUTTON_COUNT; ++b) buttons_[std::size_t(b)].caption = captions[b];
    at(OPERAT_BUTTON).visible = true;
    at(RESERVE_BUTTON).visible = true;
}

bool unit_orders::move_mode() const {
    return button(OPERATIONAL_MOVE_BUTTON).visible || button(MOVE_PLANE_BUTTON).visible;
}

void unit_orders::set_all_enabled(bool on) {
    for (order_button_state& b : buttons_) b.enabled = on;
}

bool unit_orders::setup(unit* u) {
    unit_ = u;
    // Without a unit only the enabled flags change; the buttons stay shown or hidden as they were.
    if (!u) {
        set_all_enabled(false);
        return false;
    }
    // The order matters, because AMPHIB and REBASE share a place, as do EVAC, GUARD and PREP, and
    // each rule may undo what an earlier one showed.
    operat_rule();
    reserve_rule();
    amphib_rule();
    evac_rule();
    rebase_rule();
    guard_rule();
    prepare_rule();
    fortify_rule();
    // A button counts only when both shown and enabled, since a rule can leave a hidden one
    // enabled: OPERAT during a pending operational move, for instance. The two MOVE buttons are
    // not counted.
    for (order_button b : {OPERAT_BUTTON, RESERVE_BUTTON, AMPHIB_BUTTON, EVAC_BUTTON, REBASE_BUTTON, GUARD_BUTTON,
                           PREP_BUTTON, FORTIFY_BUTTON})
        if (button(b).visible && button(b).enabled) return true;
    return false;
}

void unit_orders::operat_rule() {
    const unit& u = *unit_;
    // OPERAT and its MOVE share a row: one of them shows.
    at(OPERAT_BUTTON).visible = !button(OPERATIONAL_MOVE_BUTTON).visible;
    at(OPERAT_BUTTON).enabled = !button(MOVE_PLANE_BUTTON).visible && !u.is_on_guard() &&
                                u.can_operational_move(game_data.side());
}

void unit_orders::reserve_rule() {
    const unit& u = *unit_;
    order_button_state& b = at(RESERVE_BUTTON);
    b.enabled = game_data.impulse() <= last_sea_impulse && !move_mode() && u.can_move_to_reserve();
    // The number is the paying power's reserve moves: with 3 the caption reads "RESV (3)".
    b.caption = b.enabled ? "RESV (" + std::to_string(general_data::reserve_moves(paying_power(u))) + ")" : "RESERVE";
}

void unit_orders::amphib_rule() {
    const unit& u = *unit_;
    // REBASE takes the place of AMPHIB for units not on land. For those that are not air units
    // either, rebase_rule() turns this round again.
    if (!u.is_land()) {
        at(AMPHIB_BUTTON).enabled = false;
        at(AMPHIB_BUTTON).visible = false;
        at(REBASE_BUTTON).visible = !button(MOVE_PLANE_BUTTON).visible;
        return;
    }
    bool ok = u.morale() >= min_sea_morale && on_coast(u) && bases.find_at_hex(u.x(), u.y()) && u.aps() >= 1 &&
              game_data.impulse() <= last_sea_impulse && !u.is_used() && !move_mode();
    // The zone and the room are stored whatever the outcome so far.
    sea_zone_ = hex_grid.adjacent_sea_zone(u.x(), u.y());
    transport_capacity_ = max_free_transport_capacity(sea_zone_);
    // The unit must fit into the single transport with the most room: a cargo size of 30 fails
    // when that is 25.
    ok = ok && u.cargo_size(false) <= transport_capacity_;
    ok = ok && !supply_net.is_cut_off(u.x(), u.y(), u.alliance());
    at(AMPHIB_BUTTON).enabled = ok;
}

void unit_orders::evac_rule() {
    const unit& u = *unit_;
    // Unlike AMPHIB, an evacuation needs neither a base on the hex nor an early impulse, but it
    // does need a wholly empty transport in the zone.
    bool ok = u.is_land() && on_coast(u) && u.aps() >= 1 && !u.is_used() && u.morale() >= min_sea_morale &&
              !move_mode();
    if (ok) {
        sea_zone_ = hex_grid.adjacent_sea_zone(u.x(), u.y());
        ok = count_empty_transports_at(game_data.side(), sea_zone_) >= 1;
    }
    at(EVAC_BUTTON).enabled = ok;
    // GUARD shows here for the moment. For a land unit guard_rule() brings EVAC back, so a refused
    // evacuation ends up disabled, not hidden.
    if (!ok) {
        at(EVAC_BUTTON).visible = false;
        at(GUARD_BUTTON).visible = true;
        at(PREP_BUTTON).visible = false;
    }
}

void unit_orders::rebase_rule() {
    const unit& u = *unit_;
    // This is also where AMPHIB becomes visible for a land unit, as amphib_rule() sets only its
    // enabled flag.
    if (!u.is_air()) {
        at(REBASE_BUTTON).enabled = false;
        at(AMPHIB_BUTTON).visible = true;
        at(REBASE_BUTTON).visible = false;
        return;
    }
    at(REBASE_BUTTON).enabled = !button(OPERATIONAL_MOVE_BUTTON).visible && u.is_on_side(game_data.side()) &&
                                u.can_rebase(paying_power(u));
}

void unit_orders::guard_rule() {
    const unit& u = *unit_;
    order_button_state& b = at(GUARD_BUTTON);
    if (!u.is_air()) {
        b.enabled = false;
        at(EVAC_BUTTON).visible = true;
        b.visible = false;
        at(PREP_BUTTON).visible = false;
        return;
    }
    b.caption = u.is_on_guard() ? "UNGUARD" : "GUARD";
    b.enabled = !move_mode() && u.can_guard();
}

void unit_orders::prepare_rule() {
    const unit& u = *unit_;
    order_button_state& b = at(PREP_BUTTON);
    // Other units keep what guard_rule() showed. A paratroop gets PREP in place of EVAC, which may
    // stay enabled but hidden.
    if (u.type() != PARATROOP) {
        b.enabled = false;
        return;
    }
    at(EVAC_BUTTON).visible = false;
    at(GUARD_BUTTON).visible = false;
    b.visible = true;
    b.caption = u.is_prepared_paratroop() ? "UNPREP" : "PREP";
    // Preparing takes full APs, while a prepared paratroop can be released with any number left.
    b.enabled = (u.aps() == u.ap_max() || u.is_prepared_paratroop()) && !move_mode();
}

void unit_orders::fortify_rule() {
    const unit& u = *unit_;
    order_button_state& b = at(FORTIFY_BUTTON);
    if (u.type() != ENGINEER) {
        b.visible = false;
        b.enabled = false;
        return;
    }
    b.visible = true;
    b.caption = u.is_fortifying_engineer() ? "NORMAL" : "FORT";
    // A fort on the hex disables the button in both directions, so it blocks NORMAL as well as
    // FORT.
    b.enabled = !hex_grid.has_fort(u.x(), u.y()) && !move_mode();
}

// Only the visibility is swapped back: OPERAT and REBASE keep the disabled state the start
// functions gave them until setup() runs. Call this before setup() for a new selection, since a
// MOVE still shown makes move_mode() block most orders.
void unit_orders::reset_move_buttons() {
    if (button(OPERATIONAL_MOVE_BUTTON).visible) {
        at(OPERATIONAL_MOVE_BUTTON).visible = false;
        at(OPERATIONAL_MOVE_BUTTON).enabled = false;
        at(OPERAT_BUTTON).visible = true;
    }
    if (button(MOVE_PLANE_BUTTON).visible) {
        at(MOVE_PLANE_BUTTON).visible = false;
        at(MOVE_PLANE_BUTTON).enabled = false;
        at(REBASE_BUTTON).visible = true;
    }
}

void unit_orders::update_operational_move_button(int x, int y) {
    if (!button(OPERATIONAL_MOVE_BUTTON).visible) return;
    // The null check comes first, so with no unit MOVE is disabled and no hex is tested.
    at(OPERATIONAL_MOVE_BUTTON).enabled =
        unit_ && units.can_operational_move_to(unit_->x(), unit_->y(), x, y, unit_->alliance());
}

void unit_orders::update_plane_move_button(int x, int y) {
    if (!button(MOVE_PLANE_BUTTON).visible) return;
    at(MOVE_PLANE_BUTTON).enabled = unit_ && units.can_rebase_to(unit_->x(), unit_->y(), x, y, unit_->alliance());
}

// --- the orders ----------------------------------------------------------------------

void unit_orders::start_operational_move() {
    // MOVE is disabled along with the rest and stays so until a clicked hex passes
    // update_operational_move_button().
    set_all_enabled(false);
    at(OPERAT_BUTTON).visible = false;
    at(OPERATIONAL_MOVE_BUTTON).visible = true;
}

void unit_orders::start_rebase() {
    set_all_enabled(false);
    at(REBASE_BUTTON).visible = false;
    at(MOVE_PLANE_BUTTON).visible = true;
}

bool unit_orders::operational_move(int x, int y) {
    if (!unit_ || !button(OPERATIONAL_MOVE_BUTTON).visible) return false;
    // The check comes before the move is charged, so a target out of reach costs the power
    // nothing.
    update_operational_move_button(x, y);
    if (!button(OPERATIONAL_MOVE_BUTTON).enabled) return false;
    general_data::use_operational_move(paying_power(*unit_));
    move_unit_to_hex(*unit_, x, y);
    unit_->set_ap(0);
    at(OPERATIONAL_MOVE_BUTTON).visible = false;
    at(OPERATIONAL_MOVE_BUTTON).enabled = false;
    at(OPERAT_BUTTON).visible = true;
    return true;
}

// Works like operational_move(), but charges no operational move to the paying power.
bool unit_orders::rebase(int x, int y) {
    if (!unit_ || !button(MOVE_PLANE_BUTTON).visible) return false;
    update_plane_move_button(x, y);
    if (!button(MOVE_PLANE_BUTTON).enabled) return false;
    at(MOVE_PLANE_BUTTON).visible = false;
    at(MOVE_PLANE_BUTTON).enabled = false;
    at(REBASE_BUTTON).visible = true;
    move_unit_to_hex(*unit_, x, y);
    unit_->set_ap(0);
    return true;
}

bool unit_orders::cape_question_applies() const {
    return unit_ && count_african_bases(ALLIED) > 0 && unit_->is_allied_on_british_hex();
}

bool unit_orders::reserve() {
    if (!unit_) return false;
    bool around_cape = false;
    if (cape_question_applies()) {
        message_window& window = messages();
        window.clear_lines();
        window.set_caption("Ask Good Hope special move.");
        window.add_line("Ship unit around Cape of Good Hope?");
        window.add_line("Moves units between England & Africa w/o ships.");
        window.add_line("Does not count toward reserve moves.");
        window.set_question_buttons("Yes", "No");
        window.show_question_buttons(true);
        window.show_modal();
        // Any answer other than 1 falls through to the ordinary reserve move.
        around_cape = window.answer() == 1;
    }
    if (around_cape) {
        unit_->send_around_cape();
        return true;
    }
    return unit_->move_to_reserve();
}

// The size of the unit to be carried is not part of the request; the list needs it through
// set_cargo() before can_take() means anything.
insert_request unit_orders::transport_request() const {
    insert_request r;
    r.list_mode = ON_MAP;
    r.transport_mode = true;
    r.sea_zone = sea_zone_;
    r.ships_allowed = true;
    r.side = game_data.side();
    return r;
}

bool unit_orders::board(unit& transport, int zone) {
    if (!unit_ || zone == NO_ZONE) return false;
    // The zone is set only once the unit is aboard, so a refused loading leaves the transport's
    // order zone alone. unit_insert_list::setup() later matches that zone to find the units
    // landing.
    if (!load_unit_on_transport(transport, *unit_, false)) return false;
    transport.set_order_zone(zone);
    return true;
}

bool unit_orders::evacuate(unit& transport) {
    if (!unit_) return false;
    // An evacuated unit stays in the zone it embarked from, so no zone is asked for. The value is
    // stored even if the loading then fails.
    chosen_zone_ = sea_zone_;
    if (!load_unit_on_transport(transport, *unit_, true)) return false;
    unit_->hide_counter();
    // Zone and status together are what the EVAC list of unit_insert_list::setup() looks for when
    // the unit is to land.
    unit_->set_sea_zone(sea_zone_);
    unit_->set_status(EVAC);
    return true;
}

void unit_orders::toggle_guard() {
    if (!unit_) return;
    if (unit_->is_on_guard()) {
        // The used flag must be cleared before the rules below run again, as they ask for the
        // unit's state. Only the three orders open to a plane are worked out anew.
        unit_->set_used(false);
        at(GUARD_BUTTON).caption = "GUARD";
        operat_rule();
        reserve_rule();
        rebase_rule();
    } else {
        unit_->set_used(true);
        at(GUARD_BUTTON).caption = "UNGUARD";
        // Everything is switched off first and GUARD back on after, so that the duty can still be
        // ended.
        set_all_enabled(false);
        at(GUARD_BUTTON).enabled = true;
    }
    unit_->refresh_counter(true);
}

void unit_orders::toggle_prepared() {
    if (!unit_) return;
    if (unit_->is_prepared_paratroop()) {
        unit_->set_prepared(false);
        at(PREP_BUTTON).caption = "PREP";
        // Ending the preparation costs all APs, so prepare_rule() will not offer PREP again until
        // they are back at the maximum; preparing costs none here.
        unit_->set_ap(0);
    } else {
        unit_->set_prepared(true);
        at(PREP_BUTTON).caption = "UNPREP";
    }
    unit_->refresh_counter(true);
}

void unit_orders::toggle_fortify() {
    if (!unit_) return;
    if (unit_->is_fortifying_engineer()) {
        unit_->set_order(0);
        at(FORTIFY_BUTTON).caption = "FORT";
    } else {
        unit_->set_order(ORDER_PREPARED);
        // The countdown is set at each start; cancelling only clears the order.
        unit_->set_fort_countdown();
        at(FORTIFY_BUTTON).caption = "NORMAL";
    }
    unit_->refresh_counter(true);
}
