// The player's placement of a new or reserve unit on a clicked hex (the main
// window's "New" command): whether it is offered there, the list the player
// picks from, and the placing itself.
#pragma once

#include <string>
#include <vector>

class base;
struct insert_request;
class unit;

// "New" for the hex: not on a hex controlled by a computer-played nation;
// with a unit selected the command keeps its state (`current`); else only in
// impulses 1 and 2 on a free friendly hex of the side to move, and, when a
// base of the hex's alliance lies within 4 hexes, only when some new or
// reserve unit may be placed from it.
bool new_unit_offered(int x, int y, bool unit_selected, bool current);

// The new and reserve units that may be placed on the hex: by the nearest
// friendly base within 4 hexes (its supply partition and distance; 0 and 0
// when there is none), planes included, no ships. Of bases equally near, the
// first by hex (column, then row) counts, here and for "New".
insert_request new_unit_request(int x, int y);

// The unit the player picks is placed on the hex (not a ship) with no APs,
// without the morale cut; null when none was picked. A new unit comes with
// at least the morale the computer's placement gives: a rebuilt one still
// holds the morale it was destroyed with.
unit* place_new_unit(int x, int y);

// The cities (bases) next to which the player may place a unit of a nation
// now: the nearest friendly base of every hex that offers "New" with one of
// the nation's units in its list, each once: first the cities of the nation
// that stands behind it (its own, Britain's for the USA), then the others,
// each group by city value, the highest first, then by hex (column, row):
// never by the base list's order, which says nothing of the map.
struct cities_for_nation {
    int nation;
    std::vector<const base*> cities;
};
// For every nation with new or reserve land or air units of the side to move
// (in nation order), the cities taking them; none when no hex takes one.
// Nothing after impulse 2.
std::vector<cities_for_nation> cities_taking_new_units();
// The line that tells the player where the nation's units may be placed:
// "%s units: next to %s and %i more." (adjective, the first city, how many
// more), "%s units: next to %s." with one city, "%s units: no free hex takes
// them now." with none.
std::string waiting_units_line(const cities_for_nation& c);
