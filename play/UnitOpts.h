// The unit-orders window, captioned "Options": a small grey column of
// buttons that stays on top and offers the special orders of the unit
// selected on the map (warfare/unit_orders.h decides them). It is kept for
// the whole run, set up each time a unit is selected or has moved, and
// closed after every order.
#pragma once

#include <array>

#include "ui/controls.h"
#include "warfare/unit_orders.h"

class TUnitOptionsForm : public ui::Form {
public:
    TUnitOptionsForm();
    ~TUnitOptionsForm() override;

    // For the map's selected unit; true when an order is available.
    bool setup_for_selected_unit();
    void reset_move_buttons();
    // A closed game takes its unit with it: the window closes, and no order
    // nor waiting MOVE of that unit is left for the next game.
    void forget_unit();
    // For the clicked hex of the map.
    void update_operational_move_button();
    void update_plane_move_button();
    bool operational_move_pending() const { return orders_.operational_move_pending(); }
    const unit_orders& orders() const { return orders_; }

    void OperatBtnClick();
    void OperationalMoveBtnClick();
    void ReserveBtnClick();
    void AmphibBtnClick();
    void EvacBtnClick();
    void RebaseBtnClick();
    void MovePlaneBtnClick();
    void GuardBtnClick();
    void PrepBtnClick();
    void FortifyBtnClick();

    ui::BitButton OperatBtn, OperationalMoveBtn, ReserveBtn, AmphibBtn, RebaseBtn, MovePlaneBtn, PrepBtn, GuardBtn,
        EvacBtn, FortifyBtn;

private:
    ui::BitButton& button(order_button b) { return *buttons_[std::size_t(b)]; }
    // The buttons show the orders' state.
    void show_state();
    // A transport of the stored sea zone the player picks for the cargo.
    unit* choose_transport(bool evacuating);
    // The order's unit is the map's selection.
    bool unit_selected() const;
    // The order is carried out: the selection ends (when the unit was the
    // selection as the order began), which closes the window.
    void order_done(bool was_selected);

    unit_orders orders_;
    std::array<ui::BitButton*, ORDER_BUTTON_COUNT> buttons_{};
};

extern TUnitOptionsForm* UnitOptionsForm;
TUnitOptionsForm& unit_options();
