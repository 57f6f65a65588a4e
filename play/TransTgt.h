// The transport-target dialog: which sea zone a transport that has no
// destination yet shall sail to. A zone button picks its zone (the dialog
// stays open); "CLOSE" ends it. Made for one question and deleted after it.
#pragma once

#include <array>

#include "ui/controls.h"

class TTransTargetForm : public ui::Form {
public:
    static constexpr int zones = 7;
    explicit TTransTargetForm(ui::Form* owner);

    // The zone the transport sails from: a zone button is enabled exactly
    // when the passage from it is open to the side to move.
    void setup(int from_zone);
    // The zone picked, 30 when none.
    int chosen_zone() const { return chosen_; }

    void ZoneBtnClick(int zone);
    void CloseBtnClick();

    ui::Label ZoneLabel;
    ui::BitButton BalticBtn, NSeaBtn, NAtlanticBtn, SAtlanticBtn, WMedBtn, EMedBtn, BlackSeaBtn;
    ui::Button CloseBtn;
    std::array<ui::BitButton*, zones> zone_buttons{};

private:
    int from_ = 30;
    int chosen_ = 30;
};

// Shows the dialog for a transport in the zone (at Left 300, Top 70); the
// zone picked, 30 when none.
int choose_transport_target(int from_zone);
