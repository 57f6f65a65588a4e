#include "ai/ai_air.h"

// The plane rules are still to come: no plane strikes, overruns or rebases.
void ai_overrun_enemy_planes(int) {}
int ai_strike_targets(int) { return 0; }
void ai_rebase_threatened_planes(int) {}
void ai_rebase_unmoved_planes(int, bool) {}
