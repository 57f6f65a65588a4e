/*
 * Looks up a nation's name and colours by number. A number outside 0 to 6 gets the last entry, and
 * the table is static, so the returned reference stays valid for the whole run.
 */
#include "art/nations.h"

namespace art {

const NationStyle& nation_style(int nation) {
    // clang-format off
    static const NationStyle styles[7] = {
        {"Russia", QColor(0xB8322A), QColor(0xF6D9D2), true},
        {"Germany", QColor(0x4E5A66), QColor(0xDCE2E8), true},
        {"Britain", QColor(0xC49A5C), QColor(0xF4E6C8), false},
        {"USA", QColor(0x5E7436), QColor(0xE4EACB), true},
        {"Italy", QColor(0x3E9A5A), QColor(0xD6F0DC), true},
        {"France", QColor(0x3A62C0), QColor(0xD8E2F8), true},
        {"Other", QColor(0xD8D4CC), QColor(0xF2F0EC), false},
    };
    // clang-format on
    if (nation < 0 || nation > 6) nation = 6;
    return styles[nation];
}

}  // namespace art
