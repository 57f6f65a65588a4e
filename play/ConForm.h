// The convoy window: for each of the six convoy routes its name, its
// owner's flag and one crate per production point, marked delivered, lost
// to raiders or idle (model/convoy_view works them out).
#pragma once

#include <array>
#include <memory>

#include "ui/controls.h"
#include "ui/graphics.h"

class TConvoyForm : public ui::Form {
public:
    explicit TConvoyForm(ui::Form* owner = nullptr);
    void setup(int mode);
    void FormPaint();
    void CloseBtnClick();

    ui::Label HeaderLbl;
    std::array<std::unique_ptr<ui::Label>, 6> Labels;        // Label1..Label6, rows from the top
    std::array<std::unique_ptr<ui::Panel>, 6> PoolPanels;    // Panel7..Panel12
    std::array<std::unique_ptr<ui::Panel>, 6> StatusPanels;  // Panel1..Panel6
    std::array<std::unique_ptr<ui::Image>, 6> PoolPictures, StatusPictures;
    ui::Panel Panel13;
    ui::Image LegendPicture;
    ui::Label LegendLbl;
    ui::Button CloseBtn;
    ui::ImageList CrateImageList, FlagImageList;
};

// At Top 100, Left 180, modal.
void show_convoy_window(ui::Form* owner, int mode);
