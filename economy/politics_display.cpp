/*
 * Turns the politics, nation and unit state into the short texts and colours of a display,
 * changing none of it. Each function reads the current values when called, so a caller has to ask
 * again after a change.
 */
#include "economy/politics_display.h"

#include <cstdlib>

#include "economy/politics.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "model/unit_list.h"

namespace {

// The lowest byte is red and the third is blue, so navy is 0x800000 and maroon 0x000080.
constexpr std::uint32_t silver = 0xC0C0C0;
constexpr std::uint32_t olive = 0x008080;
constexpr std::uint32_t teal = 0x808000;
constexpr std::uint32_t grey = 0x808080;
constexpr std::uint32_t purple = 0x800080;
constexpr std::uint32_t navy = 0x800000;
constexpr std::uint32_t maroon = 0x000080;
constexpr std::uint32_t white = 0xFFFFFF;

}  // namespace

politic_label nation_label(int n) {
    politic_label l;
    const int code = nations.alliance(n);
    const int attitude = nations.attitude(n);
    switch (code) {
    case AXIS: l.text = "AX"; break;
    case ALLIED: l.text = "AL"; break;
    case NEUTRAL:
    case AXIS_FRIENDLY:
    // The sign is dropped here and shown by the font colour: -40 gives "40" in navy, +40 gives
    // "40" in maroon.
    case ALLIED_FRIENDLY: l.text = std::to_string(std::abs(attitude)); break;
    case CONQUERED: l.text = "---"; break;
    default: l.text = "???"; break;
    }
    // Comes after the switch because it replaces the text chosen there.
    if (n == RUSSIA && !nations.is_at_war(RUSSIA) && politics.is_russia_preparing()) l.text = "**";
    switch (alliance_side(code)) {
    case 0: l.colour = silver; break;
    case 1: l.colour = olive; break;
    default: l.colour = code == NEUTRAL ? teal : code == CONQUERED ? grey : purple; break;
    }
    // Conquered is tested first, so white wins whatever the attitude; an attitude of 0 counts as
    // maroon.
    l.font_colour = code == CONQUERED ? white : attitude < 0 ? navy : maroon;
    return l;
}

std::string break_value_text(int n) {
    if (!politic_state::can_enter_war(n)) return "Breakvalue: n/a";
    return gamefile::format("Breakvalue: %i", nations.break_value(n));
}

std::string politic_value_text(int n) { return gamefile::format("Politic value: %i", nations.politic_value(n)); }

std::vector<std::string> points_lines() {
    return {"Politpoints:", gamefile::format("Axis: %i", politics.political_points(0)),
            gamefile::format("Allies: %i", politics.political_points(1)), "",
            gamefile::format("Balkan Pact: %i", politics.balkan_pact_value())};
}

std::string garrison_line() {
    const int strength = units.axis_strength_on_border();
    const int year = game_data.year();
    if (!politic_state::can_enter_war(RUSSIA)) return "n/a";
    // Year index 0 has no garrison figures to compare with, so only the strength is shown. In
    // other years a required 40, a strength of 35 and a chance of 20 give "40 | 35 | 20%".
    if (year == 0) return gamefile::format("-- | %2i| --", strength);
    return gamefile::format("%2i | %2i | %2i%%", politics.russia_prep_required_strength(year), strength,
                            politics.preparation_chance());
}

// NO_NATION marks the lack of a choice, so it is caught before the name lookup.
std::string conflict_choice_name(int nation) { return nation == NO_NATION ? "Neutral" : nations.name(nation); }
