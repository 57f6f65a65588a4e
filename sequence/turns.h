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
// impulse die, the end of the game). The phases themselves belong to the
// parts of the game that own their rules, which the sequence calls through
// its table of rules (`turn_rules`); the windows it opens and refreshes it
// reaches through its links (`turn_links`), so that it runs without them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/hooks.h"

// The rules the sequence runs at their fixed places, in one table so that a
// test can put recording stand-ins in their place. The game's own table
// (`game_turn_rules`) calls the politics, the strategic bombing, the
// research, the production, the navy and the computer opponent directly.
struct turn_rules {
    // --- politics (economy/politics.h)
    rule<int(int side)> check_surrenders{"turn.check_surrenders"};       // the number of surrenders
    rule<bool()> check_russian_collapse{"turn.check_russian_collapse"};  // true when Russia collapsed
    rule<void(int side)> side_turn_politics{"turn.side_turn_politics"};
    rule<void(int flag)> set_first_russian_war_turn{"turn.set_first_russian_war_turn"};
    rule<void()> check_italy_entry{"turn.check_italy_entry"};
    rule<void(int side)> update_blitzkrieg{"turn.update_blitzkrieg"};
    rule<void()> check_russian_winter{"turn.check_russian_winter"};
    rule<int()> victory_level{"turn.victory_level"};  // 0..4 the game is over, 5 it goes on
    // --- strategic bombing (economy/bomber.h)
    rule<void(int side)> check_bomber_target_change{"turn.check_bomber_target_change"};
    rule<void(int side)> strategic_bombing{"turn.strategic_bombing"};
    // --- research (economy/research.h); research sides 0 Russia, 1 Axis, 2 Allies
    rule<int(int research_side)> spare_bulbs{"turn.spare_bulbs"};
    rule<void(int side)> research_phase{"turn.research_phase"};
    // --- production (economy/production.h): the income of a turn
    rule<int(int power)> modified_production{"turn.modified_production"};
    // --- the navy (warfare/naval_*.h)
    rule<void(int side)> escape_lost_ports{"turn.escape_lost_ports"};
    rule<void(int side)> naval_combat_phase{"turn.naval_combat_phase"};
    rule<void(int side)> repair_ships{"turn.repair_ships"};
    rule<void(int side)> damage_ships_without_harbor{"turn.damage_ships_without_harbor"};
    rule<void(int side)> reset_transports{"turn.reset_transports"};
    rule<void()> check_artificial_harbors{"turn.check_artificial_harbors"};
    rule<void()> free_idle_transports{"turn.free_idle_transports"};
    // --- the computer opponent (ai/ai_player.h), each for the side's computer-played nations
    rule<void(int side)> ai_change_bomber_target{"turn.ai_change_bomber_target"};
    rule<void(int side)> ai_send_ships_for_repair{"turn.ai_send_ships_for_repair"};
    rule<void(int side)> ai_move_computer_ships{"turn.ai_move_computer_ships"};
    rule<void(int side)> ai_buy_engineers{"turn.ai_buy_engineers"};
    rule<void(int side)> ai_buy_harbor{"turn.ai_buy_harbor"};
    rule<void(int side)> ai_buy_army_groups{"turn.ai_buy_army_groups"};
    rule<void(int side)> ai_upgrade_units{"turn.ai_upgrade_units"};
    rule<void(int side)> ai_buy_bombers{"turn.ai_buy_bombers"};
    rule<void(int side)> ai_buy_research{"turn.ai_buy_research"};
    rule<void(int side)> ai_buy_units{"turn.ai_buy_units"};
    rule<void(int side)> ai_allocate_research{"turn.ai_allocate_research"};
    // The phases of the computer's impulse for the side, after its log header.
    rule<void(int side)> computer_impulse{"turn.computer_impulse"};
};
// The game's own rules.
turn_rules game_turn_rules();
// The rules the sequence calls now.
turn_rules& rules_of_turn();

// The windows the sequence shows and refreshes, installed at start-up; an
// empty member does nothing (the game without windows) or does as noted. The
// map window's caption, the information panel's refreshes and the map redraw
// come through the game road's links (sequence/game_road.h).
struct turn_links {
    // --- the main window, the map window's selection, the information panel
    // "Amph", "Evac" and "New" disabled: each answers a hex clicked in the impulse.
    hook<void()> disable_amph_evac{"turn.disable_amph_evac"};
    hook<void()> finish_unit_action{"turn.finish_unit_action"};      // the selected unit's selection ends
    // The lines below the question about units to place: why "New" is off
    // and where they may be placed. Empty: the question alone.
    hook<std::vector<std::string>()> placement_notes{"turn.placement_notes"};
    hook<void()> focus_impulse_button{"turn.focus_impulse_button"};  // keyboard focus to "Impulse"
    hook<void()> update_title_and_purses{"turn.update_title_and_purses"};
    hook<void()> update_research_buttons{"turn.update_research_buttons"};
    // The map picture repainted (the marks of the last impulse's views go).
    hook<void()> repaint_map_picture{"turn.repaint_map_picture"};
    // Between two impulses of the sequence: what the player asked for while
    // the computer played (the game menu, Exit, the main window's close box)
    // is answered now. True when the sequence is to stop there: the game was
    // closed, or another one started. Empty: nothing was asked.
    hook<bool()> answer_player{"turn.answer_player"};
    // --- the dialogs
    // The unit purchase window of a side with a human nation, shown when
    // anything can be bought.
    hook<void(int side)> purchase_window{"turn.purchase_window"};
    // The convoy window, mode 1 at the start of a turn, 0 otherwise.
    hook<void(int mode)> convoy_window{"turn.convoy_window"};
    // The impulse dialog, shown modally until closed: the die of the impulse
    // end (impulse 1.., rolled by itself: `automatic`) or of the initiative
    // (impulse 0) against the table value; the face rolled, 1..6. Empty: the
    // die is rolled without a window (`roll_impulse_die`).
    hook<int(int impulse, int value, bool automatic)> impulse_dialog{"turn.impulse_dialog"};
};
turn_links& links_of_turns();

// --- the impulse die ----------------------------------------------------------------

// The faces the die shows while it rolls; the last one counts.
constexpr int impulse_die_frames = 5;
// One face of the die, 1..6.
int impulse_die_face();
// The die rolled without a window: every frame's face drawn, the last one.
int roll_impulse_die();
// The impulse that follows impulse 1.. when the die shows `face` against the
// table value: the next one, or 0 when the turn is over.
int impulse_after_roll(int impulse, int value, int face);
// The Axis wins the initiative when the die shows at most the table value.
bool axis_wins_initiative(int value, int face);

// --- the "Impulse" command ------------------------------------------------------

// What the main window's "Impulse" button runs: the end-of-impulse checks,
// then, unless the player stopped, `end_impulse`.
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

// Ends the map window's selection at the end of an impulse.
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
