// The main command window, captioned "Menu": a narrow column of command
// buttons at the top left of the screen with the File, Show and Info menus.
// It lays out the map window, keeps the commands' states and answers them.
// A command whose handler is not part of the game yet stays disabled.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/hooks.h"
#include "ui/controls.h"
#include "ui/menus.h"

class unit;

class TForm1 : public ui::Form {
public:
    // The column of commands fills the panel but for a small margin, so that
    // the bold captions of the two half-width pairs keep room at their edges.
    static constexpr int button_left = 6;
    static constexpr int button_width = 79;
    static constexpr int narrow_width = 38;
    static constexpr int narrow_right_left = 47;

    TForm1();
    ~TForm1() override;

    // --- layout and command states ---------------------------------------------
    // The map window's size and place by the command line; nothing when the
    // map window is already visible.
    void arrange_windows();
    void arrange_windows(const std::vector<std::string>& params);
    void disable_commands();
    void enable_commands();
    void reset_attack_buttons();
    void set_attack_buttons(int x, int y);
    // "New", "Evac" and "Amph" for the clicked hex.
    void update_new_button(int x, int y);
    void update_evac_button(int x, int y);
    void update_amphib_button(int x, int y);
    // Below the question about units to place: that a selected unit keeps
    // "New" off, and the cities next to which the units may be placed.
    std::vector<std::string> placement_notes() const;
    // "OOPS" enabled by `enable`, then disabled again by `force_off`.
    void set_oops_enabled(bool enable, bool force_off);
    // The Hex Control view ends (its marks are gone with a repaint of the map
    // picture): the counters it hid come back and the button reads "Hex
    // Control" again. Nothing when the view is not on.
    void end_hex_control_view();
    // While the impulse sequence runs, "Menu", File > Exit and the close box
    // are asked for and answered between two impulses: the game menu (where
    // the player may hand a side back), or the window closed. True when the
    // sequence is to stop: the game was closed or another one started.
    bool answer_player_requests();

    // --- the message window's services -------------------------------------------
    void show_message(const std::string& text);
    unsigned char confirm_continue(const std::string& text);

    // --- handlers ------------------------------------------------------------------
    void MenuBtnClick();
    void EndBtnClick();
    void AssaultBtnClick();
    void StrikeBtnClick();
    void BombardBtnClick();
    void NewBtnClick();
    void OOPSBtnClick();
    void EvacBtnClick();
    void AmphibBtnClick();
    void NavyBtnClick();
    void ControlBtnClick();
    void ProductBtnClick();
    void InfoBtnClick();
    void StratMapBtnClick();
    void ShowGinfoClick();
    void Convoys1Click();
    void Info1Click();
    void ClearBtnClick();
    void ShowSeaZones1Click();
    void ShowMouseMap1Click();
    void ShowMap1Click();
    void DumpWeatherBtnClick();
    void BitBtn1Click();
    void ResearchAxisClick();
    void ResearchAlliedClick();
    void ResearchRussianClick();
    void Exit1Click();

    ui::Panel Panel1;
    ui::Button MenuBtn, EndBtn, AssaultBtn, StrikeBtn, BombardBtn, NewBtn, AmphibBtn, EvacBtn, NavyBtn, ProductBtn,
        StratMapBtn, InfoBtn, ControlBtn, ClearBtn, OOPSBtn, DumpWeatherBtn;
    ui::BitButton BitBtn1;
    ui::MainMenu* MainMenu1 = nullptr;
    ui::MenuItem *File1 = nullptr, *New1 = nullptr, *Load1 = nullptr, *Save1 = nullptr, *Exit1 = nullptr;
    ui::MenuItem *Show1 = nullptr, *ShowGinfo = nullptr, *ShowStratMap = nullptr, *ShowSeaZones1 = nullptr,
                 *ShowMouseMap1 = nullptr, *ShowMap1 = nullptr, *ResearchAxis = nullptr, *ResearchAllied = nullptr,
                 *ResearchRussian = nullptr, *Convoys1 = nullptr;
    ui::MenuItem* Info1 = nullptr;

private:
    void show_attack_values(int strike, int bombard);

    // The side whose counters the Hex Control view hid.
    int hex_control_side_ = 0;
    // What the player asked for while the sequence ran; the games closed so
    // far; whether the requests are being answered now.
    bool menu_requested_ = false, exit_requested_ = false;
    int closed_games_ = 0;
    bool answering_ = false;
    bool held_by_sequence() const;
    bool held_by_other_work() const;
};

extern TForm1* Form1;

// Enables a command only when it answers its click.
void enable_wired(ui::Control& c, bool on = true);
void enable_wired(ui::MenuItem& m, bool on = true);
