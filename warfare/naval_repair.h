// The naval phase's care of damaged ships: repairs in port, damage to ships
// at sea far from a friendly harbour, and the computer's damaged ships sent
// to port.
#pragma once

// Each damaged ship of the side in a port is repaired on a d100 of 33 or
// less: no damage, full strength.
void repair_ships(int side);
// Each intact active ship of the side at sea in a zone without a port its
// side holds is damaged (5) on a d100 of 25 or less; submarines, and German
// ships in the North Sea and the Atlantic, never are.
void damage_ships_without_harbor(int side);
// The nation's damaged ships at sea go to the first port its side holds in
// their zone, else to the first port of the nation they can reach.
void move_damaged_ships(int nation);
