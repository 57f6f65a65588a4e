// The information button panel: the buttons that lead to the overviews of
// the game (production, bombers, research ...). The main window's "Info"
// opens it modally; a button whose window the game does not have yet stays
// disabled.
#pragma once

#include "ui/controls.h"

class TInfoForm : public ui::Form {
public:
    static constexpr int client_width = 188;
    static constexpr int client_height = 171;

    explicit TInfoForm(ui::Form* owner = nullptr);

    void StatusBtnClick();
    void BomberBtnClick();
    void ResearchBtnClick();
    void CloseBtnClick();

    ui::Button StatusBtn, SeaZoneBtn, HistoryBtn, OBBtn;
    ui::Button PoliticsBtn, BomberBtn, WeatherBtn, ResearchBtn;
    ui::Button CloseBtn;
};

// The panel at Left 140, Top 80, shown modally, owned by `owner`.
void show_info_panel(ui::Form* owner);
