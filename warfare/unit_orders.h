// The special orders of the unit selected on the map, as the unit-orders
// window offers them: an operational move, a move to the reserve (or around
// the Cape of Good Hope), boarding a transport for an invasion, an evacuation
// by sea, a plane's rebase or interception duty, a paratroop's preparation and
// an engineer's fort. The state of the window's ten buttons (shown, enabled,
// caption) is kept here so that the rules decide them; the window mirrors it.
#pragma once

#include <array>
#include <string>

class unit;
struct insert_request;

enum order_button : int {
    OPERAT_BUTTON,
    OPERATIONAL_MOVE_BUTTON,
    RESERVE_BUTTON,
    AMPHIB_BUTTON,
    REBASE_BUTTON,
    MOVE_PLANE_BUTTON,
    PREP_BUTTON,
    GUARD_BUTTON,
    EVAC_BUTTON,
    FORTIFY_BUTTON,
    ORDER_BUTTON_COUNT,
};

struct order_button_state {
    bool visible = false;
    bool enabled = false;
    std::string caption;
};

class unit_orders {
public:
    // Below this morale a unit neither boards nor evacuates.
    static constexpr int min_sea_morale = 25;

    // The buttons as the window is designed: OPERAT and RESERVE shown, the
    // others hidden, all disabled.
    unit_orders();

    // Sets the buttons up for the unit (none: all disabled) by the eight
    // availability rules in their order, a later rule winning on a button it
    // shares with an earlier one. True when an order is offered.
    bool setup(unit* u);
    // A shown MOVE gives way to OPERAT or REBASE again.
    void reset_move_buttons();
    // While the operational MOVE is shown: enabled exactly when the unit can
    // reach the clicked hex by an operational move.
    void update_operational_move_button(int x, int y);
    // While the plane's MOVE is shown: enabled exactly when the plane can
    // rebase to the clicked hex.
    void update_plane_move_button(int x, int y);

    const order_button_state& button(order_button b) const { return buttons_[std::size_t(b)]; }
    unit* selected() const { return unit_; }
    // An operational move waits for its target.
    bool operational_move_pending() const { return button(OPERATIONAL_MOVE_BUTTON).visible; }
    // Either MOVE is shown.
    bool move_mode() const;
    int sea_zone() const { return sea_zone_; }
    int chosen_zone() const { return chosen_zone_; }
    void set_chosen_zone(int zone) { chosen_zone_ = zone; }
    int transport_capacity() const { return transport_capacity_; }

    // --- the orders --------------------------------------------------------------
    // OPERAT and REBASE: every button disabled, MOVE shown in their place,
    // waiting for a target hex.
    void start_operational_move();
    void start_rebase();
    // MOVE: the unit goes to the hex with no APs left; an operational move
    // uses one of the paying power's operational moves. The target is checked
    // again, since the clicked hex may have changed since MOVE was enabled:
    // a hex it can no longer reach moves nothing and disables MOVE. True when
    // the unit moved.
    bool operational_move(int x, int y);
    bool rebase(int x, int y);
    // RESERVE: the Cape of Good Hope question first, when it applies; then
    // around the Cape, or into the reserve. False when the unit stayed (no
    // base traced for the reserve).
    bool reserve();
    // The Allies hold a base in Africa and the unit is Allied on a British hex.
    bool cape_question_applies() const;
    // The transports the unit could board (the side's, in the stored sea zone).
    insert_request transport_request() const;
    // AMPHIB: the unit boards the transport, which sails for the zone. False
    // without a zone (30) or when the transport takes it not.
    bool board(unit& transport, int zone);
    // EVAC: the unit boards the transport to be evacuated from the stored
    // zone; it leaves the map. False when the transport takes it not.
    bool evacuate(unit& transport);
    // GUARD, PREP and FORTIFY toggle the unit's duty.
    void toggle_guard();
    void toggle_prepared();
    void toggle_fortify();

private:
    order_button_state& at(order_button b) { return buttons_[std::size_t(b)]; }
    void set_all_enabled(bool on);
    void operat_rule();
    void reserve_rule();
    void amphib_rule();
    void evac_rule();
    void rebase_rule();
    void guard_rule();
    void prepare_rule();
    void fortify_rule();

    std::array<order_button_state, ORDER_BUTTON_COUNT> buttons_;
    unit* unit_ = nullptr;
    int sea_zone_ = 30;
    int chosen_zone_ = 30;
    int transport_capacity_ = 0;
};
