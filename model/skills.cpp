#include "model/skills.h"

#include "model/field_ranges.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/list_section.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/section_check.h"

skill_slots skills;

void clear_skills() { skills.clear(); }

void skill_slots::clear() {
    for (skill_slot& s : slots_) {
        s.kind = NO_SKILL;
        s.chance = 0;
    }
}

namespace {

// clang-format off
// The numbers of a "SKILLS" line, in the order of the line: what the game
// holds in play. The owner is a nation; the dated developments compare it
// with the research sides 0..2 (the ids of their leading powers). A kind
// past the four skills is "unknown skill effect.", which no combat rule
// asks for: the two columns of the line.
constexpr field_range skill_ranges[7] = {
    {"kind", NO_SKILL, 99},                  {"chance", 0, 100},     {"owner", 0, skill_slots::no_owner},
    {"start date", 0, general_data::dates - 1},  {"start year", 0, general_data::years - 1},
    {"end date", 0, general_data::dates - 1},    {"end year", 0, general_data::years - 1},
};
// clang-format on

}  // namespace

int skill_slots::scan(const std::string& line, int (&v)[7]) {
    // A line of five characters or fewer takes its slot and leaves it cleared.
    if (line.size() <= 5) return 0;
    gamefile::Fields f(line);
    for (int& field : v)
        if (!f.integer(field)) break;
    return f.count();
}

bool skill_slots::read(const std::string& file_name) {
    message_window& window = messages();
    window.clear_lines();
    window.set_caption("Loading Skill Records.");
    clear();
    gamefile::LineReader in;
    if (!open_list_section(in, file_name, "SKILLS")) return false;
    int next = 0;
    read_checked_list(in, "SKILLS", "ENDSKILLS", [&](const std::string& line, std::vector<std::string>& problems) {
        if (next >= slot_count) {
            problems.push_back(gamefile::format("the %i slots are taken; the line is passed over.", slot_count));
            return;
        }
        skill_slot& s = slots_[static_cast<std::size_t>(next++)];
        if (line.size() <= 5) return;  // the slot taken and left cleared
        int v[7] = {s.kind, s.chance, s.owner, s.start_date, s.start_year, s.end_date, s.end_year};
        const int read = scan(line, v);
        s.kind = v[0];
        s.chance = v[1];
        s.owner = static_cast<unsigned char>(v[2]);
        s.start_date = static_cast<unsigned char>(v[3]);
        s.start_year = static_cast<unsigned char>(v[4]);
        s.end_date = static_cast<unsigned char>(v[5]);
        s.end_year = static_cast<unsigned char>(v[6]);
        if (read < 7)
            problems.push_back(
                gamefile::format("the line holds %i of the 7 values of a skill; the others keep their "
                                 "start values.",
                                 read));
    });
    return true;
}

void skill_slots::check_file(const std::string& file_name, file_findings& findings) const {
    // The load clears each slot's kind and chance and keeps the rest.
    int slot = 0;
    auto record = [&](int line, const std::string& text, range_check& ranges) {
        const skill_slot& s = slots_[static_cast<std::size_t>(slot++)];
        int v[7] = {NO_SKILL, 0, s.owner, s.start_date, s.start_year, s.end_date, s.end_year};
        if (scan(text, v) == 0) return;
        ranges.record(line, skill_ranges, v);
        const int owner = v[2];
        if (ranges.ok() && owner >= NATION_COUNT && owner != no_owner)
            ranges.fault(
                line, gamefile::format("owner %i is no nation (0..%i or %i)", owner, NATION_COUNT - 1, int(no_owner)));
    };
    const char* without = "no nation has a combat skill.";
    const std::string past =
        gamefile::format("the %i slots keep the first %i; the others are passed over.", slot_count, slot_count);
    check_list_section(file_name, "SKILLS", "ENDSKILLS", {without, without, slot_count, past.c_str()}, findings,
                       record);
}

void skill_slots::write(std::ostream& out) const {
    gamefile::Writer w(out);
    w.keyword_b("SKILLS");
    for (const skill_slot& s : slots_)
        if (s.kind != NO_SKILL)
            w.line(gamefile::format("%2i %3i %2i %2i %2i %2i %2i", s.kind, s.chance, int(s.owner), int(s.start_date),
                                    int(s.start_year), int(s.end_date), int(s.end_year)));
    w.closing_b("ENDSKILLS");
}

int skill_slots::slot_of(int kind) const {
    if (kind == NO_SKILL) return -1;
    for (int i = 0; i < slot_count; ++i)
        if (slots_[static_cast<std::size_t>(i)].kind == kind) return i;
    return -1;
}

const skill_slot* skill_slots::find(int kind) const {
    int i = slot_of(kind);
    return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

int skill_slots::chance(int kind) const {
    const skill_slot* s = find(kind);
    return s ? s->chance : 0;
}

int skill_slots::owner(int kind) const {
    const skill_slot* s = find(kind);
    return s ? s->owner : no_owner;
}

int skill_slots::start_date(int kind) const {
    const skill_slot* s = find(kind);
    return s ? s->start_date : 0;
}

int skill_slots::start_year(int kind) const {
    const skill_slot* s = find(kind);
    return s ? s->start_year : 0;
}

int skill_slots::end_date(int kind) const {
    const skill_slot* s = find(kind);
    return s ? s->end_date : 0;
}

int skill_slots::end_year(int kind) const {
    const skill_slot* s = find(kind);
    return s ? s->end_year : 0;
}

std::string skill_slots::describe(int kind, bool first_half) const {
    if (kind == NO_SKILL) return "No skill effect.";
    if (first_half)
        return gamefile::format("%i: Starting in %s %s, %i%c chance", kind,
                                general_data::date_name(start_date(kind)).c_str(),
                                general_data::year_name(start_year(kind)).c_str(), chance(kind), '%');
    std::string end_date_name = general_data::date_name(end_date(kind));
    std::string end_year_name = general_data::year_name(end_year(kind));
    const char* date = end_date_name.c_str();
    const char* year = end_year_name.c_str();
    switch (kind) {
    case SKILL_IGNORE_LOSS: return gamefile::format("to ignore str pt loss.  Ends %s %s", date, year);
    case SKILL_IGNORE_RETREAT: return gamefile::format("to ignore retreat.  Ends %s %s", date, year);
    case SKILL_OVERRUN_AP_LOSS: return gamefile::format("to lose random overrun APs.  Ends %s %s", date, year);
    case SKILL_DEFENDER_LOSS: return gamefile::format("defender loses 20%c strength.  Ends %s %s", '%', date, year);
    default: return "unknown skill effect.";
    }
}

std::string combat_skill_name(int code) {
    static const char* const names[] = {"INFILTRATION",  "PARA_SHATTER", "MRLS_SHATTER",    "KAMPFGRUPPE",
                                        "PANZER_BATTLE", "AT_BARRIER",   "MOBILE_DEF",      "EXPLOITATION",
                                        "RIVER DEF",     "FORT_DEFENSE", "MAX COMBAT SKILL"};
    return code >= 0 && code <= 10 ? names[code] : "??";
}
