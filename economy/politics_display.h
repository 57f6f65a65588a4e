// What the politics window shows, worked out from the politics state: each
// nation's label, the info panel's lines, the points list, the German
// garrison line and the conflict choices. Colours are 0x00BBGGRR values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct politic_label {
    std::string text;
    std::uint32_t colour = 0;       // the label's face
    std::uint32_t font_colour = 0;  // its text
};

// "AX", "AL", the absolute attitude for NEUTRAL and the friendly codes,
// "---" for CONQUERED, "???" otherwise; Russia "**" while it prepares for a
// war it is not yet at. Silver on the Axis side, olive on the Allied side,
// teal NEUTRAL, grey CONQUERED, purple otherwise; navy text for a negative
// attitude, maroon otherwise, white when conquered.
politic_label nation_label(int n);

// "Breakvalue: %i", or "Breakvalue: n/a" once the nation can no longer
// enter the war; "Politic value: %i".
std::string break_value_text(int n);
std::string politic_value_text(int n);

// "Politpoints:", "Axis: %i", "Allies: %i", "", "Balkan Pact: %i".
std::vector<std::string> points_lines();

// "n/a" once Russia can no longer enter the war; in 1939 the German border
// strength alone; from 1940 on the year's required strength, the border
// strength and Russia's preparation chance.
std::string garrison_line();

// The nation a side backs in a conflict, or "Neutral".
std::string conflict_choice_name(int nation);
