// Landings from the sea as the main window's commands make them: the "Evac"
// command lands a unit evacuated by sea, the "Amph" command invades a hex
// (the invasion itself is `combat::amphibious_invasion`, warfare/combat.h).
// The player picks the unit in the unit placement dialog
// (warfare/unit_insert_list.h).
#pragma once

// An evacuated unit of the side to move may land on the hex: an empty coast
// hex of a nation at war on the side, next to a sea zone where the side has
// evacuated units.
bool can_land_evacuated_unit(int x, int y);
// Once per side, sea zone and impulse: the evacuated unit the player picks
// lands on the hex with no APs, morale 20 and strength 1. True when one
// landed.
bool land_evacuated_unit(int x, int y);

// The side to move may invade the hex from the sea: impulses 1 and 2, units
// at sea, a landing hex, units that can leave the ships there, and a loaded
// transport bound for the zone (or a harbour at sea with a transport that
// has unloaded there).
bool can_invade_from_sea(int x, int y);
// The player's invasion of the hex, then the landing of a harbour.
void invade_from_sea(int x, int y);
