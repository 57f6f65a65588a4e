// Terrain pictures: one hex tile per terrain code in each weather.
#pragma once

#include <QColor>
#include <QImage>

#include <array>
#include <string>

namespace art {

enum class Weather { Dry, Mud, Snow };

enum class Terrain { City, Plains, Steppe, Forest, Hills, Rough, Mountains, Marsh, Desert, Resource, Water, Sea };

// What the eleven terrain codes show. Codes 0 (city), 6 (resource), 7 (inland
// water, also the first sea shade) and 8 (open sea, the second shade) are fixed
// by the rules; the land codes follow the names of the scenario's terrain table
// when it has one, else the default table.
std::array<Terrain, 11> terrain_kinds(const std::array<std::string, 11>& names, bool have_names);
// A terrain name's picture, or fallback when the name says nothing known.
Terrain terrain_from_name(const std::string& name, Terrain fallback);
const char* terrain_label(Terrain t);

// The hex tile (40 x 60, lime outside the hex) of a terrain in a weather.
// shade 0 is the first water shade (image 7), 1 the second (image 8).
QImage terrain_tile(Terrain t, Weather w, int shade = 0);

// The colour that stands for a terrain in small maps.
QColor terrain_colour(Terrain t, int shade = 0);

}  // namespace art
