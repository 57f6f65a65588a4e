// The turn and impulse sequence: the only road by which the game advances.
// The player ends the impulse of the side to move with the main window's
// "Impulse" button; the sequence asks about what may have been forgotten,
// saves the game, runs the end-of-impulse phase (surrenders, the naval phase,
// the impulse die), tests for the end of the game and starts the next impulse,
// with the start-of-turn phase before it when the turn is over. Impulses of a
// wholly computer-played side follow one another without waiting.
//
// The sequence owns the order of the phases, their conditions and a few rules
// of its own (German and Russian dissolution, Malta, Russian partisans, the
// end of the game). The phases themselves belong to the parts of the game
// that own their rules; those reach the sequence through `turn_phases`.
#pragma once

#include <functional>

// The phases and window refreshes the sequence calls at their fixed places,
// each filled by the part of the game that owns it; an empty member does
// nothing (queries answer as noted). The map window's caption, the
// information panel's refreshes and the map redraw come through the game
// road's links (play/GameFile.h).
struct turn_phases {
    // --- main window, map selection (TForm1, TMapForm, TGinfoForm)
    std::function<void()> disable_amph_evac;       // "Amph" and "Evac" disabled
    std::function<void()> finish_unit_action;      // the selected unit's selection ends
    std::function<void()> focus_impulse_button;    // keyboard focus to "Impulse"
    std::function<void()> update_title_and_purses;  // TGinfoForm::update_title_and_purses
    std::function<void()> update_research_buttons;  // TGinfoForm::update_research_buttons
    // --- politics (TPoliticForm)
    std::function<int(int side)> check_surrenders;  // the number of surrenders; empty: 0
    std::function<bool()> check_russian_collapse;   // true when Russia collapsed; empty: false
    std::function<void(int side)> side_turn_politics;
    std::function<void(int flag)> set_first_russian_war_turn;
    std::function<void()> check_italy_entry;
    std::function<void(int side)> update_blitzkrieg;
    std::function<void()> check_russian_winter;
    std::function<int()> victory_level;  // 0..4 the game is over, 5 it goes on; empty: 5
    // --- strategic bombing (TBomberForm)
    std::function<void(int side)> check_bomber_target_change;
    std::function<void(int side)> strategic_bombing;
    // --- research (TResearchForm); research sides 0 Russia, 1 Axis, 2 Allies
    std::function<int(int research_side)> spare_bulbs;  // empty: 0
    std::function<void(int side)> research_phase;
    // --- production and purchases (TStatusForm, the unit purchase window)
    std::function<int(int power)> modified_production;  // the income of a turn; empty: 0
    std::function<void(int side)> purchase_window;      // shown when anything can be bought
    // --- the convoy window, mode 1 at the start of a turn, 0 otherwise
    std::function<void(int mode)> convoy_window;
    // --- the navy
    std::function<void(int side)> escape_lost_ports;
    std::function<void(int side)> naval_combat_phase;
    std::function<void(int side)> repair_ships;
    std::function<void(int side)> damage_ships_without_harbor;
    std::function<void(int side)> reset_transports;
    std::function<void()> check_artificial_harbors;
    std::function<void()> free_idle_transports;
    // --- the computer opponent (ai_player), each for the side's computer-played nations
    std::function<void(int side)> ai_change_bomber_target;
    std::function<void(int side)> ai_send_ships_for_repair;
    std::function<void(int side)> ai_move_computer_ships;
    std::function<void(int side)> ai_buy_engineers;
    std::function<void(int side)> ai_buy_harbor;
    std::function<void(int side)> ai_buy_army_groups;
    std::function<void(int side)> ai_upgrade_units;
    std::function<void(int side)> ai_buy_bombers;
    std::function<void(int side)> ai_buy_research;
    std::function<void(int side)> ai_buy_units;
    std::function<void(int side)> ai_allocate_research;
    // The phases of the computer's impulse for the side, after its log header.
    std::function<void(int side)> computer_impulse;
};
void set_turn_phases(turn_phases phases);
// Each part fills its own members in place at start-up.
turn_phases& turn_phase_hooks();

// --- the "Impulse" command ------------------------------------------------------

// What the main window's "Impulse" button runs (TForm1::EndBtnClick): the
// end-of-impulse checks, then, unless the player stopped, `end_impulse`.
void impulse_command();
// The player's warnings in impulses 1 and 2 of a side that is not wholly
// computer-played; false as soon as the player answers "Stop".
bool end_of_impulse_checks();
// Ends the impulse of the side to move and starts the next one; impulses of
// wholly computer-played sides then follow one another in this loop until a
// side with a human nation is to move or the game is over. A call made while
// the sequence is running (a click that got through) does nothing.
void end_impulse();
// True while `end_impulse` runs.
bool impulse_sequence_running();

// --- the phases, in the order the sequence runs them ------------------------------

// Ends the map window's selection (also the Evac, Amph and Hex Control commands).
void finish_unit_action();
// The side that has just moved; true when the game is over (and closed).
bool end_impulse_phase();
void naval_phase();
void impulse_end_dialog();
bool check_game_over();
void game_over(int code);
void start_of_turn();
void initiative_dialog();
void start_of_impulse();
void ai_impulse();

// --- steps and rules of the phases ----------------------------------------------------

// Re-creates the computer-opponent log with its header line.
void write_ai_turn_header();
void add_turn_income();
void production_phase(int side);
void production_dialog(int side);
void convoy_dialog(int mode);
void german_dissolution();
void russian_dissolution();
void malta_check();
void russian_partisans();
