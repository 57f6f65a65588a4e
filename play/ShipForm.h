// The fleet roles of one sea zone: a panel per role (1st and 2nd fleet,
// transports, raiders) and one for the coastal air units, each with a button
// per unit. A click on a ship takes it out of its panel, a click on a panel
// chooses its role, "MOVE TO" gives the ship that role. A ship still taken
// out when the dialog closes goes back to its role. It shows a
// fleet_formation (warfare/naval_moves.h).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "ui/controls.h"
#include "warfare/naval_moves.h"

class TShipFormationForm : public ui::Form {
public:
    static constexpr int role_panels = 6;  // roles 0..3 and 5 ("Land Based"); 4 has none

    explicit TShipFormationForm(ui::Form* owner = nullptr);

    // Lists the units and places their buttons.
    void setup(int zone);
    const fleet_formation& formation() const { return formation_; }

    void ShipButtonClick(int index);
    void RolePanelClick(int role);
    void MoveToBtnClick();
    void CloseBtnClick();

    // The unit's button; null for a unit not listed.
    ui::Button* button_of(const unit& u) const;

    ui::Panel Fleet1Panel, Fleet2Panel, TransportPanel, Raider1Panel, LandPanel;
    ui::Label Fleet1Lbl, Fleet2Lbl, TransportLbl, RaiderLbl, LandLbl;
    ui::Panel SelectedPanel;
    ui::Label ShipNameLbl, ShipSpeedLbl;
    ui::Button MoveToBtn, BitBtn1, CloseBtn;

private:
    void lay_out();
    void sync();

    fleet_formation formation_;
    std::array<ui::Panel*, role_panels> panels_{};
    std::vector<std::unique_ptr<ui::Button>> buttons_;
};
