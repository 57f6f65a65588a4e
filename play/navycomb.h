// The naval battle window: both fleets drawn with their damage and strength,
// the narration of every shot, and the "Battle" button that fights each round
// ("Exit" once the battle is over). It shows a naval_battle (warfare/
// naval_battle.h), which holds the state and the rules; the window's
// handlers delegate to it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/graphics.h"

class naval_battle;
class unit;

// --- the layout of the window, from the number of units each side shows ---------

struct naval_combat_layout {
    int width = 0;
    int height = 0;
    int panel_width = 0;  // both fleet panels
    int attacker_panel_height = 0;
    int defender_panel_height = 0;
    int roles_top = 0, air_sea_top = 0, round_top = 0, results_top = 0, buttons_top = 0;
    int roles_left = 0, air_sea_left = 0, round_left = 0;
};
naval_combat_layout naval_combat_layout_for(int attacker_count, int defender_count);

// The place of the n-th unit (from 0) drawn on a fleet panel: six to a line.
ui::Point naval_ship_place(int n);
// The ship picture's index: CARRIER 0, ESCORT 1, SUB 2, TRANSPORT 3, PLANE 4,
// any other 5; 6 more when the unit is damaged (also in this battle).
int naval_ship_picture(const unit& u);
// The 15 pips of the damage bar, as images of "damage.bmp": 0 and 1 for the
// damage, 2 for what is left intact, 3 all through for a sunk ship.
std::array<int, 15> naval_damage_pips(int damage);
// The strength bar as images of "strength.bmp": a full pip per whole point,
// an empty one per point lost; empty for a unit without a whole point.
std::vector<int> naval_strength_pips(const unit& u);
// The colour of a unit's frame: its nation's, grey for Germany.
ui::TColor naval_frame_colour(const unit& u);

class TNavalCombatForm : public ui::Form {
public:
    static constexpr int places = 12;
    static constexpr int ship_width = 160;
    static constexpr int ship_height = 36;

    explicit TNavalCombatForm(naval_battle& battle, ui::Form* owner = nullptr);
    ~TNavalCombatForm() override;

    naval_battle& battle() const { return battle_; }
    // Shows the battle as it stands: labels, buttons, results, layout, fleets.
    void sync();

    void BattleButtonClick();
    void EndButtonClick();
    void FormPaint();
    // Lays the window out for the units each side shows and draws both fleets.
    void redraw();

    ui::Label SeaZoneNameLabel;
    ui::Panel AttackerPanel;
    ui::PaintBox AttackerBox;
    ui::Panel DefenderPanel;
    ui::PaintBox DefenderBox;
    ui::Label RolesLabel;
    ui::Label AirSeaLabel;
    ui::Label RoundLabel;
    ui::ListBox ResultsListBox;
    ui::Button BattleButton;
    ui::Button EndButton;
    std::vector<std::unique_ptr<ui::Label>> AShipLabel;  // AShipLabel1..12
    std::vector<std::unique_ptr<ui::Label>> DShipLabel;  // DShipLabel1..12
    ui::ImageList AlliedShipImageList;
    ui::ImageList AxisShipImageList;
    ui::ImageList DamageImageList;
    ui::ImageList StrengthImageList;
    ui::ImageList UnitIcons;

private:
    void apply_layout();
    void draw_fleet(int side, ui::PaintBox& box);

    naval_battle& battle_;
    bool was_over_ = false;
};

// The battle window that is open now; null when none.
TNavalCombatForm* open_naval_battle();

// The battle window, shown modally at Top 80, Left 20 while the main window
// is hidden; a side's order panel, modal; the open battle window shows the
// battle's new state.
void show_naval_battle(naval_battle& battle);
void show_naval_orders(naval_battle& battle, int side);
void sync_naval_battle(naval_battle& battle);

// Draws a unit's counter icon from "miniicon.bmp" on the background, framed
// in the unit's frame colour (the order panel's rows and a transport's cargo).
void draw_naval_icon(ui::Canvas& c, const ui::ImageList& icons, const unit& u, int x, int y, ui::TColor background);
