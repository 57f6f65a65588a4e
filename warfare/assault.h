// The land assault and overrun of the combat (warfare/combat.h) as the
// windows see it: what the combat shows of its units on the map window and
// asks the player.
#pragma once

#include <cstdint>

#include "model/hooks.h"

class unit;

// The counter colours of a combat (0x00BBGGRR).
constexpr std::uint32_t defender_colour = 0xFF00FF;
constexpr std::uint32_t attacker_colour = 0xFFFFFF;

// What the combat needs of the map window and the dialogs; an empty member
// does nothing or answers as noted.
struct assault_links {
    // unit::highlight_counter: the counter in the colour of its part.
    hook<void(unit& u, std::uint32_t colour)> highlight_counter{"assault.highlight_counter"};
    // The counter in its own colours again.
    hook<void(unit& u)> repaint_counter{"assault.repaint_counter"};
    // unit::show_info (detailed) in the information panel.
    hook<void(unit& u)> show_unit_info{"assault.show_unit_info"};
    // The map window's selection is cleared (after a combat or a boarding).
    hook<void()> clear_selection{"assault.clear_selection"};
    // The assault question for one attacker; empty: yes.
    hook<bool()> ask_assault{"assault.ask_assault"};
};
assault_links& links_of_assault();
