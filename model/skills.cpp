/*
 * Keeps the table of skill slots, loads and saves it, and answers questions about a skill by its
 * kind. read() empties the table and then fills it line by line, and write() puts out the used
 * slots. The getters go through find(), which takes the first slot holding the kind, and
 * describe() builds its text from those getters. check_file() runs the same field table over
 * copies of the slots, so a file can be judged without touching what is loaded.
 */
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

// Owner and dates keep their old values. The getters cannot reach them while the kind is NO_SKILL,
// but a later line that is short of numbers leaves them in its slot.
void skill_slots::clear() {
    for (skill_slot& s : slots_) {
        s.kind = NO_SKILL;
        s.chance = 0;
    }
}

namespace {

// A line of five characters or fewer takes its slot and leaves it cleared.
bool fills_slot(const std::string& line) { return line.size() > 5; }

}  // namespace

bool skill_slots::read(const std::string& file_name) {
    message_window& window = messages();
    window.clear_lines();
    window.set_caption("Loading Skill Records.");
    // Clearing comes before the section is opened, so a failed load returns false with no skills
    // left in the table.
    clear();
    gamefile::LineReader in;
    if (!open_list_section(in, file_name, section.keyword)) return false;
    // Lines past the ten slots are passed over (the check before a load says so).
    std::size_t next = 0;
    read_checked_list(in, section.keyword, section.closing, [&](const std::string& line, std::vector<std::string>&) {
        if (next >= slots_.size()) return;
        // The slot is taken before the length is tested, so a short line still uses one up: after
        // a full line and a short one, the third line goes to slot 2.
        skill_slot& s = slots_[next++];
        if (fills_slot(line)) read_fields(line, skill_slot::fields(s), line_form::separated);
    });
    return true;
}

void skill_slots::check_file(const std::string& file_name, file_findings& findings) const {
    // The load clears each slot's kind and chance and keeps the rest.
    std::size_t slot = 0;
    auto record = [&](int line, const std::string& text, range_check& ranges) {
        skill_slot scratch = slots_[slot++];
        if (!fills_slot(text)) return line_values{};
        // Same starting point as after clear(), so values missing from the line are judged as the
        // load would leave them.
        scratch.kind = NO_SKILL;
        scratch.chance = 0;
        const auto [read, v] = checked_record(ranges, line, text, skill_slot::fields(scratch));
        return line_values{read, int(v.size())};
    };
    const char* without = "no nation has a combat skill.";
    const std::string past =
        gamefile::format("the %i slots keep the first %i; the others are passed over.", slot_count, slot_count);
    check_list_section(file_name, section.keyword, section.closing, {without, without, slot_count, past.c_str()},
                       findings, record);
}

void skill_slots::write(std::ostream& out) const {
    gamefile::Writer w(out);
    w.keyword_b(section.keyword);
    // A copy, because fields() needs a slot it may change. Empty slots are not written, so gaps
    // close: used slots 0 and 2 come back as slots 0 and 1.
    for (skill_slot s : slots_)
        if (s.kind != NO_SKILL) w.line(line_of_numbers(skill_slot::fields(s)));
    w.closing_b(section.closing);
}

int skill_slots::slot_of(int kind) const {
    // Empty slots hold kind 0, so without this test the search would find one of them.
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

// The text comes in two halves: kind, start and chance first, effect and end second. A kind that
// no slot holds is still described, with chance 0 and the names of date 0 and year 0.
std::string skill_slots::describe(int kind, bool first_half) const {
    if (kind == NO_SKILL) return "No skill effect.";
    if (first_half)
        return gamefile::format("%i: Starting in %s %s, %i%c chance", kind,
                                general_data::date_name(start_date(kind)).c_str(),
                                general_data::year_name(start_year(kind)).c_str(), chance(kind), '%');
    std::string end_date_name = general_data::date_name(end_date(kind));
    std::string end_year_name = general_data::year_name(end_year(kind));
    // These pointers lead into the two strings above, which must stay alive until the text is
    // formatted.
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
    // The limit 10 is the last index of the eleven names and must move with the table.
    return code >= 0 && code <= 10 ? names[code] : "??";
}
