#include "ai/ai_bases.h"

ai_bases computer_bases;

// The base rules are still to come: the computer sets no priority, swaps no
// defender and takes no open base yet.
void ai_bases::set_base_priorities(int) {}
void ai_bases::swap_defenders(int) {}
void ai_bases::take_open_bases(int) {}
