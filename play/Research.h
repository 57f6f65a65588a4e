// The research window: one row per research area with its developments,
// its bulbs drawn in their groups, the chance and the last roll; the spare
// bulbs, the four combat skills, and the commands that move bulbs, buy them
// and show the standings and the technology pages. It shows and edits the
// research state (economy/research.h), which lives as long as the program;
// the side it shows and its selected area are its own.
#pragma once

#include <array>
#include <memory>
#include <ostream>
#include <string>

#include "economy/research.h"
#include "ui/controls.h"
#include "ui/graphics.h"

class TResearchForm : public ui::Form {
public:
    static constexpr int client_width = 472;
    static constexpr int client_height = 503;

    TResearchForm();
    ~TResearchForm() override;

    // --- The research state, which this window shows and edits ------------------
    int bulbs(int s, int a) const { return research.bulbs(s, a); }
    int spare_bulbs(int s) const { return research.spare_bulbs(s); }
    int bulb_price(int s) const { return research.bulb_price(s); }
    void add_spare_bulbs(int s, int n) { research.add_spare_bulbs(s, n); }
    void add_to_price_base(int s, int n) { research.add_to_price_base(s, n); }
    void add_bulbs(int n, int s, int a, bool log) { research.add_bulbs(n, s, a, log); }
    bool can_buy_bulbs(int s) const { return research.can_buy_bulbs(s); }
    static std::string tech_category_name(int a) { return research_state::tech_category_name(a); }
    static int breakthrough_chance(int bulbs) { return research_state::breakthrough_chance(bulbs); }
    static int bulbs_to_next_group(int bulbs) { return research_state::bulbs_to_next_group(bulbs); }
    bool read_research(const std::string& file_name) { return research.read_research(file_name); }
    void write_research(std::ostream& out) const { research.write_research(out); }
    void research_phase(int side) { research.research_phase(side); }
    void research_side_turn(int s) { research.research_side_turn(s); }
    void breakthrough(int a, int s) { research.breakthrough(a, s); }
    void announce_development(int s, int a, int id, int mode) { research.announce_development(s, a, id, mode); }
    void dated_developments(int s) { research.dated_developments(s); }
    void ai_allocate_bulbs(int s) { research.ai_allocate_bulbs(s); }
    void choose_priority(int s) { research.choose_priority(s); }

    // --- The window's own state, read by no rule --------------------------------------
    // The research side shown and its selected area (1..8).
    int current_side() const { return current_side_; }
    int selected_area() const { return selected_area_; }

    // --- The window -------------------------------------------------------------------
    // Prepares the window for power 0, 1 or 2 (its research side, area 1
    // selected); the caller shows it modally.
    void show_research(int power);
    // One area's row: its count, bulbs, chance and roll.
    void draw_area(int a);
    void draw_spare();
    // More and Less by their rules; Buy as show_research sets it.
    void set_more_less();
    void set_buy();

    void UpBtnClick();
    void DownBtnClick();
    void MoreBtnClick();
    void LessBtnClick();
    void BuyBtnClick();
    void ViewBtnClick();
    void CloseBtnClick();
    // A click on a row's name, count, panel or a label in the panel.
    void AreaClick(int a);
    // The row's button: the area's first development for the side, in view.
    void AreaBtnClick(int a);
    // A double-click on a name label: its row, then More.
    void NameDblClick(int a);
    // A right press on a name label: Less.
    void NameMouseDown(int a, ui::MouseButton button);

    // The controls of one area's row.
    struct AreaRow {
        explicit AreaRow(ui::Form* form);
        ui::BevelBox Frame;
        ui::Label NameLbl;
        ui::Label CountLbl;
        ui::Panel BulbPanel;
        ui::PaintBox BulbBox;
        ui::Label ChanceLbl;
        ui::Label RollLbl;
        ui::Button AreaBtn;
    };
    AreaRow& row(int a) { return *rows_[std::size_t(a - 1)]; }

    ui::Label TitleLbl;
    ui::Label SpareLbl;
    ui::Panel SparePanel;
    ui::PaintBox SpareBox;
    ui::Panel ExtrasPanel;
    ui::CheckBox InfiltrationChk, ExploitationChk, KampfgruppeChk, MobilDefenseChk;
    ui::Button UpBtn, DownBtn, MoreBtn, LessBtn, BuyBtn, ViewBtn, CloseBtn;
    ui::ImageList BulbList;

    // Where bulb i (1..10) of an area is drawn in its picture: 12 per bulb
    // and a gap of 5 before each new group.
    static int bulb_left(int i);

private:
    void select(int a);
    void paint_bulbs(int a);
    void paint_spare();
    void show_skills();

    std::array<std::unique_ptr<AreaRow>, research_state::last_area> rows_;
    int power_ = 0;
    int current_side_ = 0;
    int selected_area_ = research_state::first_area;
};

extern TResearchForm* ResearchForm;

// The research window made at start-up.
TResearchForm& research_window();
