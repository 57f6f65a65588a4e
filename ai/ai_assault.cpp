#include "ai/ai_assault.h"

ai_assault computer_assault;

// The attacks are still to come: the computer makes no overrun, assault or
// invasion yet, and never evacuates Norway.
bool ai_assault::overrun_pass() { return false; }
bool ai_assault::assault_pass(bool, bool) { return false; }
void ai_assault::plan_invasion(int) {}
bool ai_assault::norway_evacuation_due(int) { return false; }
