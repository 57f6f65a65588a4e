// The names and colours of the game's codes: the alliance codes, the
// weather and its zones, the calendar's dates and years, the supply
// partitions and the palette of the nations' counters. "??" (or the
// calendar's "Date??" and "Year??") names a code outside its table. The
// general data answers the rules' names of them (model/general_data.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace code_names {

std::string alliance_name(int code, bool allied_form = false);
std::string weather_name(int code);
std::string zone_name(int zone);
std::string date_name(int date);
std::string year_name(int year);
std::uint32_t weather_colour(int code);
std::uint32_t zone_colour(int zone);
// Ids 1..4 and 15 take the map colours of nations 0, 2, 4 and 1 (the five
// powers' colours, 0 Russia .. 4 Italy).
std::uint32_t partition_colour(int id, const std::array<std::uint32_t, 5>& nation_map_colour);
std::uint32_t palette_colour(int index);

}  // namespace code_names
