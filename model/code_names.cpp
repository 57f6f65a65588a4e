/*
 * Turns the game's integer codes into fixed display names and colours. Each function is a lookup
 * that depends on its arguments alone and has an answer for codes it does not list. Only
 * `partition_colour` needs data from its caller, the map colours of the powers.
 */
#include "model/code_names.h"

#include "model/general_data.h"

// `partition_colour` takes exactly five colours and indexes them up to 4, so a change in the
// number of powers must be carried through there.
static_assert(general_data::powers == 5, "a partition colour takes the five powers' map colours");

namespace code_names {

std::string alliance_name(int code, bool allied_form) {
    // clang-format off
    static const char* const names[] = {"AXIS", "ALLIES", "NEUTRAL", "AXIS_FRIENDLY", "ALLIED_FRIENDLY", "CONQUERED",
                                        "MAX_ALLIANCE"};
    // clang-format on
    if (code == 1 && allied_form) return "ALLIED";
    return code >= 0 && code <= 6 ? names[code] : "??";
}

std::string weather_name(int code) {
    static const char* const names[] = {"DRY", "MUD", "SNOW"};
    // The bound comes from the general data but the names from this table, so the two must grow
    // together.
    return code >= 0 && code < general_data::weather_codes ? names[code] : "??";
}

std::string zone_name(int zone) {
    static const char* const names[] = {"ARCTIC CIRCLE", "ARCTIC", "TEMPERATE", "MEDITERRANEAN"};
    return zone >= 0 && zone < general_data::weather_zones ? names[zone] : "??";
}

std::string date_name(int date) {
    static const char* const names[] = {"Jan/Feb", "Mar/Apr", "May/Jun", "Jul/Aug", "Sep/Oct", "Nov/Dec", "MAX_DATE"};
    return date >= 0 && date <= 6 ? names[date] : "Date??";
}

std::string year_name(int year) {
    static const char* const names[] = {"1939", "1940", "1941", "1942", "1943", "1944", "1945", "1946", "MAX_YEAR"};
    // Years count from 1939: 3 gives "1942".
    return year >= 0 && year <= 8 ? names[year] : "Year??";
}

std::uint32_t weather_colour(int code) {
    switch (code) {
    case 0: return 0x008000;
    case 1: return 0x008080;
    case 2: return 0xFFFFFF;
    default: return 0x800080;
    }
}

std::uint32_t zone_colour(int zone) {
    static const std::uint32_t colours[] = {0xFFFFFF, 0xFFFF00, 0xFF0000, 0x008000, 0xFF00FF, 0x00FFFF};
    return zone >= 0 && zone <= 5 ? colours[zone] : 0;
}

std::uint32_t partition_colour(int id, const std::array<std::uint32_t, 5>& nation_map_colour) {
    // Ids 1, 3, 4 and 15 take the colours of nations 0, 2, 4 and 1. The others listed are fixed,
    // and an unlisted id gives 0xFFFFFF.
    switch (id) {
    case 0: return 0;
    case 1: return nation_map_colour[0];
    case 2: return 0x808080;
    case 3: return nation_map_colour[2];
    case 4: return nation_map_colour[4];
    case 5: return 0x008080;
    case 6: return 0x808000;
    case 7: return 0xFF0000;
    case 8: return 0xFC6142;
    case 9: return 0x0000FF;
    case 10: return 0xFFFF00;
    case 11: return 0x00FFFF;
    case 12: return 0x008000;
    case 13: return 0x804818;
    case 14: return 0x800080;
    case 15: return nation_map_colour[1];
    case 16: return 0x00FF00;
    case 17: return 0xFF00FF;
    case 18: return 0x000080;
    case 19: return 0x800000;
    case 20:
    case 21:
    case 22: return 0xC0C0C0;
    default: return 0xFFFFFF;
    }
}

// Some entries repeat, such as 0x808080 at 3 and 5, so a colour does not lead back to one index.
// An index outside 0 to 17 gets 0x808000, the same as index 15.
std::uint32_t palette_colour(int index) {
    // clang-format off
    static const std::uint32_t colours[] = {0xFFFF00, 0,        0xFF0000, 0x808080, 0xFF00FF, 0x808080,
                                         0x008000, 0x00FF00, 0xC0C0C0, 0x000080, 0x800000, 0x008080,
                                         0x800080, 0x0000FF, 0xC0C0C0, 0x808000, 0xFFFFFF, 0x00FFFF};
    // clang-format on
    return index >= 0 && index <= 17 ? colours[index] : 0x808000;
}

}  // namespace code_names
