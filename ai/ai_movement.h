// The computer's movement of its land units toward the enemy.
#pragma once

// Moves the power's free land units, all of them or type by type, only into
// assaults or anywhere; the number of moves made.
int ai_move_units_by_type(int power, bool assault_only, bool by_type);
