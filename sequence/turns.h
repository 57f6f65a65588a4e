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

#include "model/hooks.h"

// The phases and window refreshes the sequence calls at their fixed places,
// each filled by the part of the game that owns it; an empty member does
// nothing (queries answer as noted). The map window's caption, the
// information panel's refreshes and the map redraw come through the game
// road's links (sequence/game_road.h).
struct turn_phases {
    // --- main window, map selection (TForm1, TMapForm, TGinfoForm)
    hook<void()> disable_amph_evac{"turn.disable_amph_evac"};       // "Amph" and "Evac" disabled
    hook<void()> finish_unit_action{"turn.finish_unit_action"};      // the selected unit's selection ends
    hook<void()> focus_impulse_button{"turn.focus_impulse_button"};    // keyboard focus to "Impulse"
    hook<void()> update_title_and_purses{"turn.update_title_and_purses"};  // TGinfoForm::update_title_and_purses
    hook<void()> update_research_buttons{"turn.update_research_buttons"};  // TGinfoForm::update_research_buttons
    // --- politics (TPoliticForm)
    hook<int(int side)> check_surrenders{"turn.check_surrenders"};  // the number of surrenders; empty: 0
    hook<bool()> check_russian_collapse{"turn.check_russian_collapse"};   // true when Russia collapsed; empty: false
    hook<void(int side)> side_turn_politics{"turn.side_turn_politics"};
    hook<void(int flag)> set_first_russian_war_turn{"turn.set_first_russian_war_turn"};
    hook<void()> check_italy_entry{"turn.check_italy_entry"};
    hook<void(int side)> update_blitzkrieg{"turn.update_blitzkrieg"};
    hook<void()> check_russian_winter{"turn.check_russian_winter"};
    hook<int()> victory_level{"turn.victory_level"};  // 0..4 the game is over, 5 it goes on; empty: 5
    // --- strategic bombing (TBomberForm)
    hook<void(int side)> check_bomber_target_change{"turn.check_bomber_target_change"};
    hook<void(int side)> strategic_bombing{"turn.strategic_bombing"};
    // --- research (TResearchForm); research sides 0 Russia, 1 Axis, 2 Allies
    hook<int(int research_side)> spare_bulbs{"turn.spare_bulbs"};  // empty: 0
    hook<void(int side)> research_phase{"turn.research_phase"};
    // --- production and purchases (TStatusForm, the unit purchase window)
    hook<int(int power)> modified_production{"turn.modified_production"};  // the income of a turn; empty: 0
    hook<void(int side)> purchase_window{"turn.purchase_window"};      // shown when anything can be bought
    // --- the convoy window, mode 1 at the start of a turn, 0 otherwise
    hook<void(int mode)> convoy_window{"turn.convoy_window"};
    // --- the navy
    hook<void(int side)> escape_lost_ports{"turn.escape_lost_ports"};
    hook<void(int side)> naval_combat_phase{"turn.naval_combat_phase"};
    hook<void(int side)> repair_ships{"turn.repair_ships"};
    hook<void(int side)> damage_ships_without_harbor{"turn.damage_ships_without_harbor"};
    hook<void(int side)> reset_transports{"turn.reset_transports"};
    hook<void()> check_artificial_harbors{"turn.check_artificial_harbors"};
    hook<void()> free_idle_transports{"turn.free_idle_transports"};
    // --- the computer opponent (ai_player), each for the side's computer-played nations
    hook<void(int side)> ai_change_bomber_target{"turn.ai_change_bomber_target"};
    hook<void(int side)> ai_send_ships_for_repair{"turn.ai_send_ships_for_repair"};
    hook<void(int side)> ai_move_computer_ships{"turn.ai_move_computer_ships"};
    hook<void(int side)> ai_buy_engineers{"turn.ai_buy_engineers"};
    hook<void(int side)> ai_buy_harbor{"turn.ai_buy_harbor"};
    hook<void(int side)> ai_buy_army_groups{"turn.ai_buy_army_groups"};
    hook<void(int side)> ai_upgrade_units{"turn.ai_upgrade_units"};
    hook<void(int side)> ai_buy_bombers{"turn.ai_buy_bombers"};
    hook<void(int side)> ai_buy_research{"turn.ai_buy_research"};
    hook<void(int side)> ai_buy_units{"turn.ai_buy_units"};
    hook<void(int side)> ai_allocate_research{"turn.ai_allocate_research"};
    // The phases of the computer's impulse for the side, after its log header.
    hook<void(int side)> computer_impulse{"turn.computer_impulse"};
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
// One round of `end_impulse`: the automatic save, the end-of-impulse phase
// and, unless the game is over, the start of the next turn and impulse with
// the computer's moves. True when the game is over. A headless game plays
// one impulse at a time with it.
bool end_one_impulse();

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
