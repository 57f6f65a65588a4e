// The research phase at the start of a turn (the breakthrough rolls and the
// dated combat skills) and the computer's allocation of bulbs.
#include "economy/research.h"

#include <string>

#include "model/effects.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/log_file.h"
#include "model/nations.h"
#include "model/skills.h"
#include "model/techs.h"

namespace {

// The dated developments in the order they are tested, with the researched
// flag reaching the date gives them: the skill begins, or ends.
struct dated_development {
    int id;
    bool researched;
};
constexpr dated_development dated[] = {
    {kampfgruppe_development, true},
    {mobile_defence_development, true},
    {exploitation_development, false},
    {infiltration_development, true},
};

// The computer's preferences below this value mark the areas it may choose.
constexpr int no_preference = 100;

}  // namespace

// --- The rolls ------------------------------------------------------------------------

void research_state::research_phase(int side) {
    if (side == general_data::axis_side) {
        research_side_turn(AXIS_RESEARCH);
        return;
    }
    if (nations.is_at_war(BRITAIN)) research_side_turn(ALLIED_RESEARCH);
    if (nations.alliance(RUSSIA) != CONQUERED) research_side_turn(RUSSIAN_RESEARCH);
}

void research_state::forget_rolls() {
    for (auto& side : areas_)
        for (research_area& a : side) a.last_roll = 0;
}

void research_state::research_side_turn(int s) {
    if (!valid(s, first_area)) return;
    for (int a = first_area; a <= last_area; ++a) {
        if (bulbs(s, a) < 1) {
            area_ref(s, a).last_roll = 0;
            continue;
        }
        // Bulbs on an area with nothing left to develop stay until moved.
        if (area_finished(s, a)) continue;
        const int chance = breakthrough_chance(bulbs(s, a));
        const int roll = general_data::roll_d100();
        area_ref(s, a).last_roll = roll;
        if (roll > chance) continue;
        breakthrough(a, s);
        // The bulbs are not used up: they roll again next turn unless the
        // area has no development left.
        if (area_finished(s, a)) return_bulbs(s, a);
    }
    dated_developments(s);
}

void research_state::breakthrough(int a, int s) {
    const tech* d = techs.next_to_research(a, s);
    if (!d) return;
    const int id = d->id();
    const int effect = d->effect_id();
    techs.set_researched(id, true);
    announce_development(s, a, id, announce_mode);
    if (effect != 0) effects.apply(effect);
}

void research_state::announce_development(int s, int a, int id, int mode) {
    call_hook(links_of_research().show_development, s, a, id, mode);
    if (mode != announce_mode) return;
    game_log.log_line(gamefile::format("%s Technological Breakthrough!\n",
                                       general_data::alliance_name(nations.alliance(s), true).c_str()));
    game_log.log_line(gamefile::format("%s developed!\n", development_name(id).c_str()));
}

void research_state::dated_developments(int s) {
    for (const dated_development& d : dated) {
        const int kind = techs.effect_id(d.id);
        // The skill's slot says whose it is and when it comes: only in that
        // side's research turn of that very date.
        if (skills.owner(kind) != s || skills.start_year(kind) != game_data.year() ||
            skills.start_date(kind) != game_data.date())
            continue;
        announce_development(s, skills_area, d.id, announce_mode);
        techs.set_researched(d.id, d.researched);
    }
}

// --- The computer's allocation ----------------------------------------------------------

void research_state::ai_allocate_bulbs(int s) {
    if (!valid(s, first_area)) return;
    ai_log.write(gamefile::format("RESRCH: Resetting %s research.\n", nations.name(s).c_str()));
    for (int a = first_area; a <= last_area; ++a) return_bulbs(s, a);
    ai_log.write(gamefile::format("RESRCH: All bulbs set to spare:%i.\n", spare_bulbs(s)));
    choose_priority(s);
    // Every pass that changes anything places at least one bulb, so the
    // passes end once the spare bulbs run out or a pass places none.
    int before = 0;
    do {
        before = spare_bulbs(s);
        allocate_to_group_ends(s);
    } while (spare_bulbs(s) != before && spare_bulbs(s) > 0);
    if (spare_bulbs(s) < 1) return;
    if (int a = leftover_area(s)) add_bulbs(spare_bulbs(s), s, a, true);
}

void research_state::choose_priority(int s) {
    int best = 0;
    for (int a = first_area; a <= last_area; ++a) {
        research_area& r = area_ref(s, a);
        if (area_finished(s, a)) {
            r.ai_priority = false;
            r.preset_priority = false;
            r.ai_preference = 0;
            continue;
        }
        if (r.ai_priority || r.preset_priority || r.ai_preference >= no_preference) continue;
        if (best == 0 || r.ai_preference < ai_preference(s, best)) best = a;
    }
    if (best == 0) {
        ai_log.write(gamefile::format("RESRCH: No new research priority for %s.\n", nations.name(s).c_str()));
        return;
    }
    set_ai_priority(s, best, true);
    ai_log.write(gamefile::format("RESRCH: Adding %s to %s research priorities.\n", tech_category_name(best).c_str(),
                                  nations.name(s).c_str()));
}

int research_state::allocate_to_group_ends(int s) {
    int total = 0;
    for (int a = first_area; a <= last_area; ++a) {
        const research_area& r = area(s, a);
        if (!(r.ai_priority || r.preset_priority) || area_finished(s, a)) continue;
        const int need = bulbs_to_next_group(r.bulbs);
        if (need == 0 || need > spare_bulbs(s)) continue;
        add_bulbs(need, s, a, true);
        total += need;
    }
    ai_log.write(gamefile::format("RESRCH: Allocated %i bulbs total. (Spares left:%i)\n", total, spare_bulbs(s)));
    return total;
}

int research_state::leftover_area(int s) const {
    int best = 0;
    for (int a = first_area; a <= last_area; ++a) {
        const research_area& r = area(s, a);
        if (area_finished(s, a) || r.bulbs != 0 || r.ai_preference >= no_preference) continue;
        if (best == 0 || r.ai_preference < ai_preference(s, best)) best = a;
    }
    return best;
}
