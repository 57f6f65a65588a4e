// The game information panel along the bottom of the screen: the lines of
// the hex or unit last looked at, a minimap of the whole theatre with every
// visible unit marked, three strips of unit icons (new, at sea, in reserve),
// the date and impulse, each power's money and the buttons that open the
// production overview, the powers' statistics and research. What it shows
// is worked out by model/info_panel; this window paints it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ui/controls.h"

class unit;
struct unit_info;

class TGinfoForm : public ui::Form {
public:
    static constexpr int strip_new = 1, strip_sea = 2, strip_reserve = 3;

    TGinfoForm();
    ~TGinfoForm() override;

    void setup();
    void disable_buttons();
    void update_research_buttons();
    void update_title_and_purses();
    void update_panel();
    // One strip by its tag, or all three (0) in the order new, sea, reserve.
    void refresh_unit_strips(int strip = 0);
    void draw_minimap();
    void draw_unit_mark(const unit& u);
    void erase_unit_mark(const unit& u);
    // The description list: a hex's lines, or a unit's.
    void show_hex_info(int x, int y);
    void show_info(const unit_info& info);

    void FormPaint();
    void MiniImageMouseDown(int x, int y);
    void DateButtonClick();
    void UKBtnClick(int power);
    void BritishBitBtnClick(int power);

    ui::Panel Panel1;
    ui::ListBox UnitInfoListBox;
    ui::Panel MinimapPanel;
    ui::Image MiniImage;
    ui::PaintBox NewUnitPBox;
    ui::Panel Panel2;
    ui::PaintBox SeaUnitPBox;
    ui::PaintBox ResUnitPBox;
    ui::SpeedButton DateButton;
    ui::BitButton RussianBtn, UKBtn, USABtn, GermanBtn, ItalyBtn;
    ui::BitButton RussiaBitBtn, BritishBitBtn, USABitBtn, GermanyBitBtn, ItalyBitBtn;

    // The strip of a tag (1..3).
    ui::PaintBox& strip(int tag);

private:
    // The description list's lines in the colour, in a shade legible on it.
    void show_lines(const std::vector<std::string>& lines, ui::TColor colour);
    void paint_strip(int tag);
    void paint_cell(int column, int row, unsigned colour);
    std::array<ui::BitButton*, 5> power_buttons() { return {&RussianBtn, &GermanBtn, &UKBtn, &USABtn, &ItalyBtn}; }
    std::array<ui::BitButton*, 5> research_buttons() {
        return {&RussiaBitBtn, &GermanyBitBtn, &BritishBitBtn, &USABitBtn, &ItalyBitBtn};
    }
};

extern TGinfoForm* GinfoForm;

// The panel made at start-up.
TGinfoForm& info_panel_window();
