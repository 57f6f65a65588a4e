// The politics window: a map of Europe with a label per nation (its side or
// attitude), the selected nation's break and politic values, both sides'
// political points, the German garrison on the Russian border, and the
// commands that declare war, press a neutral, choose sides in the three
// regional conflicts and show the Balkan Pact. It shows and edits the
// politics state (economy/politics.h), which lives as long as the program;
// the side it acts for and its selections are its own, read by no rule.
#pragma once

#include <array>
#include <memory>
#include <ostream>
#include <string>

#include "economy/politics.h"
#include "model/nations.h"
#include "ui/controls.h"

class TPoliticForm : public ui::Form {
public:
    static constexpr int client_width = 587;
    static constexpr int client_height = 398;
    static constexpr int shown_left = 100;
    static constexpr int shown_top = 50;
    static constexpr int nations_shown = politic_state::last_nation + 1;

    TPoliticForm();
    ~TPoliticForm() override;

    // --- The politics state, which this window shows and edits --------------------
    int political_points(int side) const { return politics.political_points(side); }
    void add_political_points(int side, int n) { politics.add_political_points(side, n); }
    int russia_prep_required_strength(int year) const { return politics.russia_prep_required_strength(year); }
    int strong_garrison_chance(int year) const { return politics.strong_garrison_chance(year); }
    int weak_garrison_chance(int year) const { return politics.weak_garrison_chance(year); }
    int balkan_pact_value() const { return politics.balkan_pact_value(); }
    void add_balkan_pact_value(int n) { politics.add_balkan_pact_value(n); }
    bool is_russia_preparing() const { return politics.is_russia_preparing(); }
    void set_russia_preparing(bool flag) { politics.set_russia_preparing(flag); }
    int russian_entry_date() const { return politics.russian_entry_date(); }
    int russian_entry_year() const { return politics.russian_entry_year(); }
    int russian_collapse_value() const { return politics.russian_collapse_value(); }
    void add_collapse_points(int n) { politics.add_collapse_points(n); }
    void reset_collapse_points() { politics.reset_collapse_points(); }
    int norway_state() const { return politics.norway_state(); }
    void set_norway_state(int state) { politics.set_norway_state(state); }
    bool is_russian_winter() const { return politics.is_russian_winter(); }
    bool is_first_russian_war_turn() const { return politics.is_first_russian_war_turn(); }
    void set_first_russian_war_turn(bool flag) { politics.set_first_russian_war_turn(flag); }
    bool read_politics(const std::string& file_name) { return politics.read_politics(file_name); }
    void write_politics(std::ostream& out) const { politics.write_politics(out); }
    // The rules.
    static bool can_enter_war(int n) { return politic_state::can_enter_war(n); }
    void enter_war(int n, int code, bool clear, bool show, const std::string& caption) {
        politics.enter_war(n, code, clear, show, caption);
    }
    // The entry selects the nation here (the map's war declaration comes this way).
    void nation_joins_war(int n, int side, bool clear, bool show, const std::string& caption) {
        set_selected_nation(n);
        politics.nation_joins_war(n, side, clear, show, caption);
    }
    void add_politic_value(int n, int points, const std::string& caption) {
        politics.add_politic_value(n, points, caption);
    }
    // The acting side presses the nation, which the window selects.
    std::string press_nation(int n, bool log) {
        set_selected_nation(n);
        return politics.press_nation(n, acting_side_, log);
    }
    void side_turn_politics(int side) { politics.side_turn_politics(side); }
    void check_italy_entry() { politics.check_italy_entry(); }
    void update_blitzkrieg(int side) { politics.update_blitzkrieg(side); }
    bool can_invade_norway(int n) const { return politics.can_invade_norway(n); }
    bool border_strength_below_required() const { return politics.border_strength_below_required(); }
    int best_press_target(int side) const { return politics.best_press_target(side); }
    int check_surrenders(int side) { return politics.check_surrenders(side); }
    void nation_surrenders(int n, int winner, bool owner_flag, const std::string& caption) {
        politics.nation_surrenders(n, winner, owner_flag, caption);
    }
    bool check_russian_collapse() { return politics.check_russian_collapse(); }
    void check_russian_winter() { politics.check_russian_winter(); }
    int victory_level() const { return politics.victory_level(); }

    // --- The window's own state: the side it acts for and its selections ----------
    int acting_side() const { return acting_side_; }
    int selected_nation() const { return selected_nation_; }
    void set_selected_nation(int n) { selected_nation_ = static_cast<unsigned char>(n); }
    int selected_conflict() const { return selected_conflict_; }
    // Conflicts outside 0..2 select nothing new.
    void select_conflict(int c);
    bool balkan_highlight() const { return balkan_highlight_; }
    void set_balkan_highlight(bool on) { balkan_highlight_ = on; }
    // The selections of a closed game go with it (the close road): no
    // nation, the first conflict, no highlight, as in a program started anew.
    void forget_selections();

    // --- The window -------------------------------------------------------------------
    // Prepares the window for the side to move: the labels, the info panel
    // of the selected nation, the points, the conflicts, the garrison line
    // and the War and Press buttons. The caller places it and shows it modally.
    void setup(int side);
    // Everything shown again from the state (the rules call it after a change).
    void refresh();
    // Enables War for the nation by its rule; the rule's answer.
    bool update_war_button(int n);
    void update_press_button(int n);
    // Where nation n's label stands on the map picture (its centre).
    static ui::Point label_centre(int n);

    void NationLblClick(int n);
    void WarBtnClick();
    void YesBtnClick();
    void NoBtnClick();
    void PressBtnClick();
    void PressResultLblClick();
    void ConflictBtnClick();
    void ConflictClick(int c);
    void ChangeBtnClick();
    void ConflictCloseBtnClick();
    void BalkanBtnClick();
    void CloseBtnClick();
    // A click on the window, the map or the points list.
    void ClosePanels();

    // One conflict's labels in the conflict panel.
    struct ConflictRow {
        explicit ConflictRow(ui::Container* panel);
        ui::Label NameLbl;
        ui::Label PairLbl;
        ui::Label ChoiceLbl;
    };

    ui::Image MapImage;
    std::array<std::unique_ptr<ui::Label>, nations_shown> NationLbl;
    ui::Panel VichyPanel, PersiaPanel;
    ui::Panel InfoPanel;
    ui::Label NameLbl, BreakLbl, PolValLbl;
    ui::ListBox PointsList;
    ui::Panel GarrisonPanel;
    ui::Label GarrisonTitleLbl, GarrisonHeadLbl, GarrisonLbl;
    ui::Button WarBtn, PressBtn, ConflictBtn, BalkanBtn, CloseBtn;
    ui::Panel WarPanel;
    ui::Label WarLbl, WarNationLbl;
    ui::Button YesBtn, NoBtn;
    ui::Panel PressPanel;
    ui::Label PressResultLbl;
    ui::Panel ConflictPanel;
    ui::Label ConflictTitleLbl;
    std::array<std::unique_ptr<ConflictRow>, CONFLICT_COUNT> ConflictRows;
    ui::Button ChangeBtn, ConflictCloseBtn;

private:
    void load_map_picture();
    void show_labels();
    void show_info();
    void show_points();
    void show_conflicts();

    bool balkan_highlight_ = false;
    unsigned char selected_nation_ = NO_NATION;
    unsigned char selected_conflict_ = 0;
    unsigned char acting_side_ = politic_state::no_side;
};

extern TPoliticForm* PoliticForm;

// The politics window made at start-up.
TPoliticForm& politics_window();
