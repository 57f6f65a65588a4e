// The computer's reserve and operational moves of impulses 1 and 2, its
// engineers' forts, and the general way of getting a unit to a hex: by
// walking, by the reserve and an insertion near the hex, or by clearing a
// unit that blocks it.
#pragma once

#include <string>

class unit;

// The operational range of a type: 6 for army groups, 8 for the others.
int ai_ops_range(int type);
// An enemy unit stands within the unit's operational range (a trace of
// range 10, one per hex).
bool ai_enemy_in_range(const unit& u);

// The power's units go into reserve: its army groups, three reserve moves
// spent, then the other types while moves are left.
void ai_reserve_moves(int power);
// The power's candidates of the type go into reserve; true when a move was
// kept for the army group Germany inserts at Konigsberg.
bool ai_reserve_pass(int power, int type);
// The unit leaves the map into its partition's reserve; false for none or
// when it has no partition.
bool ai_put_in_reserve(unit* u);

// Operational moves toward the enemy, type by type until one type moved.
void ai_operational_moves(int power);
// True when a unit of the type moved.
bool ai_ops_move_type(int power, int type);

// One engineer of the nation builds a fort on the first valid site.
void ai_build_fort(int nation);
// The first planned site with no fort, held by the nation's side, no enemy
// next to it.
bool ai_find_fort_site(int nation, int& x, int& y);

// Gets the unit to or near (x, y); `prefix` opens its log lines. True when
// it got there or near.
bool ai_bring_unit_to_hex(int nation, unit* u, int x, int y, const std::string& prefix);
bool ai_move_to_target(unit& u, int x, int y, int nation, bool near, const std::string& prefix);
// True when (x, y) is still blocked.
bool ai_clear_target_hex(int nation, int x, int y, const std::string& prefix);
bool ai_reserve_for_insert(unit& u, const std::string& prefix);
bool ai_insert_near_target(unit& u, int x, int y, int nation, const std::string& prefix);
void ai_place_unit(int x, int y, unit& u, int aps);
// Up to n of the nation's units next to the base on (x, y) step off it.
void ai_make_room_on_base(int nation, int n, int x, int y);
