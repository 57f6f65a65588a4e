// The computer's reserve and operational moves of impulses 1 and 2, and its
// engineers' forts.
#pragma once

void ai_reserve_moves(int power);
void ai_operational_moves(int power);
// One engineer of the nation builds a fort.
void ai_build_fort(int nation);
