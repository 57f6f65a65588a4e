#include "ai/ai_movement.h"

// The movement is still to come: no unit moves yet.
int ai_move_units_by_type(int, bool, bool) { return 0; }
