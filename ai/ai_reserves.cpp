#include "ai/ai_reserves.h"

// The reserve, operational and engineer rules are still to come.
void ai_reserve_moves(int) {}
void ai_operational_moves(int) {}
void ai_build_fort(int) {}
