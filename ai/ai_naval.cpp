#include "ai/ai_naval.h"

// The computer's ship moves are still to come: no ship moves yet.
void redeploy_computer_ships(int) {}
void ai_move_fleet(int, int, const std::string&) {}
void ai_hide_transports(int) {}
