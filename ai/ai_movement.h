// The computer's movement of its land units toward the enemy: the rules
// that hold units back (the German-Russian border, Norway, Finland,
// Rumania), the movement pass with its fallback targets, and the sideways
// step that closes a ring around an enemy.
#pragma once

class unit;

// Moves the power's free land units, all of them or type by type, only into
// assaults or anywhere; the number of moves made. Nothing when the power is
// not computer-played.
int ai_move_units_by_type(int power, bool assault_only, bool by_type);
// One movement pass over the power's units, of one type (with
// `filter_type`) or all; the number of moves made.
int ai_move_nation_units(int power, bool assault_only, bool filter_type, int type);
// The unit steps into the first empty neighbour next to an enemy, when it
// stands next to one itself and has 3 APs or more.
void ai_attempt_surround(unit& u, int alliance);

// The hold rules: true when the general passes may move the unit. Some of
// them walk the unit somewhere of their own while they are asked.
bool ai_free_from_ggr(unit& u);
bool ai_norway_prep_move(unit& u);
bool ai_norway_evacuation_move(unit& u);
bool ai_finland_withdrawal_move(unit& u);
bool ai_finland_free(const unit& u);
bool ai_rumania_free(const unit& u);

// Germany, played by the computer, needs an army group at Konigsberg for
// the Norway invasion window.
bool ai_needs_konigsberg_army_group();
bool ai_army_group_covers_konigsberg(const unit& u);
int ai_count_konigsberg_army_groups();
