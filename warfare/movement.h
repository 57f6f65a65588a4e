// The move of one land unit toward a hex, one hex per step, paying action
// points, with the undo record of the last move and the player's overrun at
// its end. The player's clicks on the map and the computer opponent both
// move units through `move_unit_or_overrun`.
#pragma once

#include "model/hooks.h"

class unit;

// What a move shows and asks of the windows built on top of the rules; an
// empty member does nothing or answers as noted.
struct movement_links {
    // TMapForm::scroll_to_hex, centred.
    hook<void(int x, int y)> scroll_to_hex{"moves.scroll_to_hex"};
    // unit::show_info (detailed, no "Stand & Die!" line) in the information
    // panel.
    hook<void(unit& u, bool detailed)> show_unit_info{"moves.show_unit_info"};
    // unit::move_to_hex: the unit and its counter go to the hex; empty: the
    // unit's record goes there (unit::place_at_hex).
    hook<void(unit& u, int x, int y)> move_to_hex{"moves.move_to_hex"};
    // TForm1::set_oops_enabled: "OOPS" enabled, then disabled again by
    // force off.
    hook<void(bool enable, bool force_off)> set_oops_enabled{"moves.set_oops_enabled"};
    // TUnitOptionsForm::operational_move_pending: an operational move waits
    // for its target; empty: false.
    hook<bool()> operational_move_pending{"moves.operational_move_pending"};
    // The unit-orders window shown when it offers an order for the unit the
    // player has picked, else closed.
    hook<void()> setup_unit_orders{"moves.setup_unit_orders"};
    // The unit-orders window closed.
    hook<void()> close_unit_orders{"moves.close_unit_orders"};
};
movement_links& links_of_movement();
// Centres the map window on the hex, so that the player sees where the
// computer acts (nothing without a window).
void centre_on(int x, int y);

// The walking-distance limit of the step choice.
constexpr int step_search_limit = 20;
// The pause after each step of a player's unit, in milliseconds.
constexpr int player_step_pause_ms = 5;

// The unit and its counter go to the hex (unit::move_to_hex).
void move_unit_to_hex(unit& u, int x, int y);

// Moves the unit toward the target and, for the player, overruns a defender
// standing there once the unit stands next to it. Refused (false, nothing
// changes) for a unit not on the side to move, one that is not a land unit,
// and while an operational move waits for its target. The player passes
// by_computer = false and ignore_zoc = true. True when the unit moved.
bool move_unit_or_overrun(int target_x, int target_y, unit& u, bool by_computer, bool ignore_zoc);

// Steps toward the target until the unit stands there, has no APs left,
// stands next to an occupied target or finds no acceptable step. Every step
// is recorded in the undo record. A computer-played unit never steps out of
// an enemy zone of control unless `ignore_zoc` is set. True when at least
// one step was taken; a unit that is not on a map hex takes none.
bool move_unit_toward(int target_x, int target_y, unit& u, bool ignore_zoc);

// The neighbour of (x, y) to step to: the player's units only strictly
// closer to the target by walking distance, the computer's also sideways;
// never the excluded hex. On success x and y hold the chosen neighbour.
bool best_next_step(int& x, int& y, int target_x, int target_y, int aps, int nation, bool trace, int excluded_x,
                    int excluded_y, bool must_be_empty, bool target_costs_one);

// Whether a unit of the nation with the APs may step from one hex into its
// neighbour.
bool step_allowed(int from_x, int from_y, int to_x, int to_y, int aps, int excluded_x, int excluded_y, int nation,
                  bool must_be_empty, bool target_costs_one, bool target_met);

// The target is one walking step away and a unit stands on it.
bool next_to_occupied_target(int x, int y, int target_x, int target_y);

// "OOPS": the unit the undo record names (the last one moved) takes its
// move back, when it still stands on the map; once only. Whatever unit is
// selected meanwhile, no other unit is ever sent to that unit's hex. The
// unit, or null when there was nothing to take back.
unit* take_back_last_move();

// Takes the last move back: the unit gets the APs it had, returns to
// the hex it came from, and every hex the move entered gets its controller
// back.
void undo_last_move(unit& u);
