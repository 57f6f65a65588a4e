// The computer's purchases at the start of a turn, its research allocation
// and its bomber target.
#include "ai/ai_player.h"

// The purchase rules are still to come: the computer buys nothing and
// allocates no research yet; the bomber target stays.
void ai_player::buy_engineers(int) {}
void ai_player::buy_harbor(int) {}
void ai_player::buy_army_groups(int) {}
void ai_player::upgrade_units(int) {}
void ai_player::buy_bombers(int) {}
void ai_player::change_bomber_target(int) {}
void ai_player::buy_research(int) {}
void ai_player::buy_units(int) {}
void ai_player::allocate_research(int) {}
