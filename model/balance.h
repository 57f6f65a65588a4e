// The balance dialog's strength levels: their names and the percentage each
// applies to the computer's land and air units.
#pragma once

#include <string>

namespace balance {

constexpr int normal_level = 2;
constexpr int levels = 5;

// A level outside 0..4 counts as the normal one.
inline int level_or_normal(int level) { return level >= 0 && level < levels ? level : normal_level; }
inline std::string strength_level_name(int level) {
    static const char* const names[levels] = {"PACIFIST -50%", "PRIVATE -25%", "SERGEANT normal", "MAJOR +25%",
                                              "GENERAL +50%"};
    return names[level_or_normal(level)];
}
inline int strength_level_percent(int level) {
    static constexpr int percent[levels] = {-50, -25, 0, 25, 50};
    return percent[level_or_normal(level)];
}
inline int next_level(int level) { return (level_or_normal(level) + 1) % levels; }

}  // namespace balance
