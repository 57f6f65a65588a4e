// The research standings: for every research area the developments the
// Axis, the Allies and Russia have researched, and the Allies' number of
// developments of the area.
#pragma once

#include <array>

#include "economy/research.h"
#include "ui/controls.h"

class TRStandingsForm : public ui::Form {
public:
    explicit TRStandingsForm(ui::Form* owner = nullptr);

    // One row per area 1..8 under the heading.
    void fill();
    void CloseBtnClick();

    ui::Label HeadingLbl;
    std::array<ui::Label, research_state::last_area> RowLbl;
    ui::Button CloseBtn;
};
