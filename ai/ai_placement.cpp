// The computer's placement of new and reserve units, and of new ships in its
// home ports.
#include "ai/ai_player.h"

// The placement rules are still to come: new units and ships stay off the
// map.
void ai_player::place_new_units() {}
void ai_player::place_nation_ships(int) {}
bool ai_player::place_around_base(int, int, int, int, int, bool, int, bool) { return true; }
