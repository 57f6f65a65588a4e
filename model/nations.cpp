/*
 * Holds the nations as a linked list, loads, checks and saves them, and answers the rules'
 * questions about sides, leaders and means. One table of fields drives reading, checking and
 * writing, so the three agree on a line's order and ranges. Queries look a record up by id and
 * give a fixed fallback when there is none. Many of the later rules start from the alliance code,
 * reduced to side 0 (Axis), 1 (Allied) or 2 (neither), from which leaders, technology owners and
 * computer control follow.
 */
#include "model/nations.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "model/field_ranges.h"
#include "model/limits.h"
#include "model/record_fields.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/list_section.h"
#include "model/game_options.h"
#include "model/messages.h"
#include "model/techs.h"
#include "model/unit_mods.h"

n_list nations;

namespace {

// Fallbacks of the queries for an id that no record holds.
constexpr int unknown_alliance = NEUTRAL;
constexpr int unknown_purse = 99;
// A nation that no record holds thus counts as fully upgraded: can_upgrade refuses it as long as
// the limit is 99 or less.
constexpr int unknown_upgrade_level = 99;
constexpr int unknown_colour = 0x00FFFF;
constexpr int no_nation_colour = 0x800080;

// clang-format off
// The numbers of a nation's line after its two names, in the order of the
// line, with the width each is written in and the values the rules count with.
auto nation_fields_of(nation& r) {
    // The order of the slots is the order of the numbers on the line, and their count, 12, becomes
    // nation_fields. A slot added, dropped or moved therefore changes the file format for reading,
    // checking and writing at once. The slots refer to the fields of r, so r must outlive the
    // table.
    return std::to_array<field_slot>({
        // Bytes: an id or alliance code outside its table keeps the start value.
        field_slot(r.id, 2, {"id", 0, NO_NATION}).valid_if(is_nation_or_none, no_nation_words).invalid_keeps_value(),
        field_slot(r.alliance, 2, {"alliance", 0, MAX_ALLIANCE - 1}).invalid_keeps_value(),
        // 0x00BBGGRR, written left-aligned.
        {r.colour, -8, {"colour", 0, 0xFFFFFF}},
        {r.purse, 3, {"purse", 0, purse_ceiling}},
        // The levels bought; the price of one the balance and the upgrades raise.
        {r.upgrade_level, 3, {"upgrade level", 0, upgrade_level_ceiling}},
        {r.upgrade_cost, 3, {"upgrade cost", 0, cost_ceiling}},
        {r.break_value, 3, {"break value", -999, 999}},
        {r.politic_value, 3, {"politic value", -999, 999}},
        // -100 toward the Axis .. +100 toward the Allies.
        {r.attitude, 4, {"attitude", -100, 100}},
        {r.balkan_pact, 2, {"Balkan Pact flag", 0, 1}},
        // Indexes of the palette's 18 colours.
        {r.counter_colour_index, 2, {"counter colour", 0, 17}},
        {r.text_colour_index, 2, {"text colour", 0, 17}},
    });
}
// clang-format on

constexpr int nation_fields = int(std::tuple_size_v<decltype(nation_fields_of(std::declval<nation&>()))>);

// Reads one record line into a record: two words, cut to 14 characters, so a
// long word never shifts the later fields, then the integers of its table,
// each as its read rule holds it, and stored as the table says. What the line
// does not hold keeps the record's value. Answers the number of fields read,
// the names counted, with the values as read.
int read_record(const std::string& line, nation& r, int (&v)[nation_fields]) {
    gamefile::Fields f(line);
    std::string word;
    if (f.word(word)) r.adjective = word.substr(0, nation_name_limit);
    if (f.word(word)) r.name = word.substr(0, nation_name_limit);
    const auto t = nation_fields_of(r);
    scan_fields(f, t, line_form::separated, v);
    store_fields(t, v);
    return f.count();
}

}  // namespace

// Rebuilds the table from id to record as a whole. Ids without a record stay null, and the change
// count noted at the end tells which state of the list the table belongs to.
void n_list::index_ids() const {
    by_id_.fill(nullptr);
    // From the tail up, so that the first of an id in list order stays.
    std::vector<nation*> order;
    for (nation* r = first(); r; r = r->next) order.push_back(r);
    // Of two records with the same id the later is entered first and then overwritten by the
    // earlier. An id of ids or above gets no slot, which keeps the write inside the table.
    for (auto r = order.rbegin(); r != order.rend(); ++r)
        if ((*r)->id < ids) by_id_[(*r)->id] = *r;
    made_at_ = changes();
}

nation* first_nation() { return nations.first(); }
void clear_nations() { nations.clear(); }

// Adds the file's nations behind those already in the list, so a caller that wants the file's
// alone has to call clear_nations first. False means that the file did not open or lacks the
// keyword; no record is added then.
bool n_list::read(const std::string& file_name) {
    gamefile::LineReader in;
    if (!open_or_report(in, file_name) || !in.find_keyword(section.keyword)) return false;
    nation** at = end_of_list();
    read_checked_list(in, section.keyword, section.closing, [&](const std::string& line, std::vector<std::string>&) {
        nation* r = new nation;
        append(at, r);
        int v[nation_fields];
        read_record(line, *r, v);
    });
    return true;
}

namespace {

// The alliances the nations' check read, for the units' check after it.
constexpr std::string_view kept_alliances = "NATIONS alliances";

// The check of the list, which answers the alliance code of each nation id
// as the loaded list would answer it.
std::map<int, int> checked_nations(const std::string& file_name, file_findings& findings) {
    const list_frame& section = n_list::section;
    std::map<int, int> alliance_of;
    gamefile::LineReader in(file_name);
    if (!in.find_keyword(section.keyword)) return alliance_of;  // the file is no game file: the frame says so
    range_check ranges(section.keyword);
    std::map<int, int> line_of_id;
    int records = 0;
    line_notes notes(section.keyword, findings);
    // The list holds the lines in their order, and a lookup takes the first
    // record of an id: the first line of the id.
    in.read_list(section.closing, [&](const std::string& line) {
        ++records;
        nation r;
        int v[nation_fields];
        const int read = read_record(line, r, v);
        const int id = r.id;
        // Filled before the range test, so the map also covers lines after the first fault.
        // try_emplace keeps the first code of a repeated id, the one a lookup would give.
        alliance_of.try_emplace(id, r.alliance);
        // The count read includes the two names, the table does not: a line of two names and five
        // numbers counts 7 and hands over 5.
        check_fields(ranges, in.line_number(), nation_fields_of(r), v, read - 2);
        // After a fault neither this line nor a later one adds a note or a duplicate fault.
        if (!ranges.ok()) return;
        if (read < nation_fields + 2 && !(in.last_was_rest() && gamefile::is_blank(line)))
            notes.add(in.line_number(), gamefile::format("%s holds %i of the %i values of a nation; the others keep "
                                                         "their start values.",
                                                         r.name.c_str(), read, nation_fields + 2));
        // The records of empty lines name no nation.
        if (id == NO_NATION) return;
        // Records without a nation have left just above, so several of them are not taken for
        // duplicates.
        if (auto [held, fresh] = line_of_id.try_emplace(id, in.line_number()); !fresh)
            ranges.fault(
                0, gamefile::format("lines %i and %i both hold the nation id %i", held->second, in.line_number(), id));
    });
    // A fault on an early line can leave this map empty although the list holds nations, hence the
    // test of ok() beside it.
    if (line_of_id.empty() && ranges.ok())
        ranges.fault(0, records == 0 ? "the list holds no nation" : "the list holds no nation of an id of its own");
    findings.take(ranges);
    return alliance_of;
}

}  // namespace

void n_list::check_file(const std::string& file_name, file_findings& findings) {
    // The map is kept with the file so that alliances_in_file can answer from it without reading
    // the list again.
    gamefile::HeldFile::keep(file_name, kept_alliances, checked_nations(file_name, findings));
}

std::map<int, int> n_list::alliances_in_file(const std::string& file_name) {
    if (const auto* kept = gamefile::HeldFile::kept<std::map<int, int>>(file_name, kept_alliances)) return *kept;
    // With no map kept, the list is checked again just for its codes, and the findings are dropped
    // with this local.
    file_findings unsaid;
    return checked_nations(file_name, unsaid);
}

void n_list::write(std::ostream& out) const {
    gamefile::Writer w(out);
    w.keyword_a(section.keyword);
    for (nation* p = head_; p; p = p->next) {
        // The format pads a short name to 14 characters but does not cut a long one; the cut is
        // made in read_record.
        std::string line = gamefile::format("%-14s %-14s", gamefile::as_word(p->adjective).c_str(),
                                            gamefile::as_word(p->name).c_str());
        append_fields(line, nation_fields_of(*p), line_form::separated);
        w.line(line);
    }
    w.closing_a(section.closing);
}

// ---------------------------------------------------------------------------
// Queries by id.

std::string n_list::adjective(int n) const {
    const nation* p = find_by_id(n);
    return p ? p->adjective : "NOTFOUND";
}

std::string n_list::name(int n) const {
    const nation* p = find_by_id(n);
    return p ? p->name : "NOTFOUND";
}

// A missing nation counts as neutral, so its side is 2 and its leader NO_NATION.
int n_list::alliance(int n) const {
    const nation* p = find_by_id(n);
    return p ? p->alliance : unknown_alliance;
}

void n_list::set_alliance(int n, int code) {
    if (nation* p = find_by_id(n)) p->alliance = static_cast<unsigned char>(code);
}

int n_list::purse(int n) const {
    const nation* p = find_by_id(n);
    return p ? p->purse : unknown_purse;
}

// Spending is a negative d. The sum is held within 0 and purse_ceiling: 3 with -5 gives 0, so a
// caller that needs the whole amount paid has to compare the purse first. The change is signalled
// only when the stored value moved.
void n_list::add_purse(int n, int d) {
    nation* p = find_by_id(n);
    if (!p) return;
    const int before = p->purse;
    p->purse = held_sum(p->purse, d, 0, purse_ceiling);
    if (p->purse != before) status_changed();
}

int n_list::upgrade_level(int n) const {
    const nation* p = find_by_id(n);
    return p ? p->upgrade_level : unknown_upgrade_level;
}

void n_list::add_upgrade_level(int n, int d) {
    if (nation* p = find_by_id(n)) p->upgrade_level = held_sum(p->upgrade_level, d, 0, upgrade_level_ceiling);
}

int n_list::upgrade_cost(int n) const {
    const nation* p = find_by_id(n);
    return p ? p->upgrade_cost : 0;
}

int n_list::break_value(int n) const {
    const nation* p = find_by_id(n);
    return p ? p->break_value : 0;
}

void n_list::set_break_value(int n, int v) {
    if (nation* p = find_by_id(n)) p->break_value = v;
}

int n_list::politic_value(int n) const {
    const nation* p = find_by_id(n);
    return p ? p->politic_value : 0;
}

int n_list::attitude(int n) const {
    const nation* p = find_by_id(n);
    return p ? p->attitude : 0;
}

void n_list::add_attitude(int n, int d) {
    // 90 with +20 ends at 100. set_attitude stores its value as given, so there the range is the
    // caller's to keep.
    if (nation* p = find_by_id(n)) p->attitude = std::clamp(p->attitude + d, -100, 100);
}

void n_list::set_attitude(int n, int v) {
    if (nation* p = find_by_id(n)) p->attitude = v;
}

bool n_list::is_balkan_pact_member(int n) const {
    const nation* p = find_by_id(n);
    return p && p->balkan_pact;
}

void n_list::set_balkan_pact_member(int n, bool flag) {
    if (nation* p = find_by_id(n)) p->balkan_pact = flag;
}

int n_list::colour(int n) const {
    const nation* p = find_by_id(n);
    if (!p) return unknown_colour;
    // The record of no nation has a fixed colour whatever its line holds; an id without a record
    // gets the yellow fallback instead.
    return p->id == NO_NATION ? no_nation_colour : p->colour;
}

int n_list::counter_colour(int n) const {
    const nation* p = find_by_id(n);
    if (!p) return colour(n);
    int c = int(game_data.palette_colour(p->counter_colour_index));
    // Palette value 0, black, is taken as no counter colour and gives way to the nation's own
    // colour.
    return c == 0 ? colour(n) : c;
}

int n_list::text_colour(int n) const {
    const nation* p = find_by_id(n);
    return p ? int(game_data.palette_colour(p->text_colour_index)) : 0;
}

bool n_list::is_at_war(int n) const {
    const nation* p = find_by_id(n);
    return p && (p->alliance == AXIS || p->alliance == ALLIED);
}

// An id without a record is on no side, not even for the code NEUTRAL, although alliance answers
// NEUTRAL for it.
bool n_list::is_on_side(int n, int code) const {
    const nation* p = find_by_id(n);
    return p && same_side(p->alliance, code);
}

bool n_list::is_aligned(int n) const {
    const nation* p = find_by_id(n);
    if (!p) return true;
    int a = p->alliance;
    // The USA counts as aligned only inside one of the two alliances, while for other nations a
    // friendly code is enough.
    if (n == USA) return a == AXIS || a == ALLIED;
    return a == AXIS || a == ALLIED || a == AXIS_FRIENDLY || a == ALLIED_FRIENDLY;
}

// ---------------------------------------------------------------------------
// Derived nations.

int n_list::major_power(int n) const {
    // The order matters: ids from NO_NATION up leave first, then Russia, the USA and Italy answer
    // for themselves whatever their alliance, and the rest give their side's leader. Italy in the
    // Axis gives ITALY, a minor friendly to the Axis GERMANY, a neutral minor NO_NATION.
    if (n >= NO_NATION) return NO_NATION;
    if (is_independent_major(n)) return n;
    return alliance_leader(alliance(n));
}

// The four nations named here are run by their side's leader, and by NO_NATION while neutral. Any
// other id comes back unchanged, even one without a record.
int n_list::controlling_nation(int n) const {
    if (n == USA || n == SWITZERLAND || n == IRELAND || n == BALTIC_STATES) return alliance_leader(alliance(n));
    return n;
}

// Differs from major_power for the USA and Italy, which go by their side's leader here: Italy in
// the Axis gives GERMANY.
int n_list::tech_owner(int n) const {
    if (n == RUSSIA) return RUSSIA;
    return alliance_leader(alliance(n));
}

// Not symmetric, so the arguments cannot be swapped. An independent major as a accepts only
// itself, yet a minor Axis nation as a accepts an Axis Italy as b. Germany and Britain as a refuse
// the independent majors even on their own side.
bool n_list::can_cooperate(int a, int b) const {
    if (is_independent_major(a)) return a == b;
    if (is_leading_power(a) && is_independent_major(b)) return false;
    return is_on_side(b, alliance(a));
}

bool n_list::can_upgrade(int n) const {
    // This bound rests on the order of the nation ids: those after ITALY cannot upgrade.
    if (n < 0 || n > ITALY) return false;
    int owner = tech_owner(n);
    int limit = 0;
    // The owner's counts of technologies 7 and 8 together cap the level: with 2 and 1 the limit is
    // 3, so level 2 may go on and level 3 may not.
    limit = techs.count(7, owner, true) + techs.count(8, owner, true);
    if (upgrade_level(n) >= limit) return false;
    if (purse(n) < upgrade_cost(n)) return false;
    if (alliance_side(alliance(n)) != int(game_data.side())) return false;
    // Russia at peace has to wait until the year number reaches 4; being at war lifts the wait.
    if (n == RUSSIA && !is_at_war(RUSSIA) && game_data.year() < 4) return false;
    return true;
}

// Rolls once for each nation it does not skip, in list order, so the order of the records decides
// which nation gets which roll. The window opens only if at least one outcome was listed.
void n_list::improve_allied_neutral_units() {
    message_window& p = messages();
    p.clear_lines();
    p.set_caption("Improving Allied & Neutral Units.");
    for (nation* r = head_; r; r = r->next) {
        // Only side 0 is left out by alliance; neutrals, side 2, are rolled for like the Allies.
        if (alliance_side(r->alliance) == 0 || r->id >= NATION_COUNT) continue;
        int roll = game_data.roll_d100();
        // Both ends of the middle band belong to it: 32 gives 50 percent, 33 and 67 give 25, and
        // 68 gives none.
        int percent = roll < 33 ? 50 : roll <= 67 ? 25 : 0;
        if (percent > 0) {
            p.add_line(gamefile::format("Improving %s units by %i%%.", r->name.c_str(), percent));
            improve_nation_units(r->id, percent);
        } else {
            p.add_line(gamefile::format("%s not improved.", r->name.c_str()));
        }
    }
    p.show_if_not_empty();
}

// ---------------------------------------------------------------------------
// Free functions.

int alliance_side(int code) {
    if (code == AXIS || code == AXIS_FRIENDLY) return 0;
    if (code == ALLIED || code == ALLIED_FRIENDLY) return 1;
    return 2;
}

// A neutral has no enemy and gets 2, the number alliance_side gives it as well, so a match of the
// two results means enmity only for 0 and 1.
int enemy_side(int code) {
    if (code == AXIS || code == AXIS_FRIENDLY) return 1;
    if (code == ALLIED || code == ALLIED_FRIENDLY) return 0;
    return 2;
}

// Full and friendly members of one camp count together; two neutrals match through the plain
// equality.
bool same_side(int a, int b) {
    if (a == b) return true;
    auto pair = [&](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
    return pair(AXIS, AXIS_FRIENDLY) || pair(ALLIED, ALLIED_FRIENDLY);
}

// Compares the exact codes, so an Axis nation and one friendly to the Axis differ here although
// same_side joins them. Two ids without records both count as neutral and match.
bool same_alliance(int a, int b) { return nations.alliance(a) == nations.alliance(b); }

int alliance_leader(int code) {
    switch (alliance_side(code)) {
    case 0: return GERMANY;
    case 1: return BRITAIN;
    default: return NO_NATION;
    }
}

bool is_independent_major(int n) { return n == RUSSIA || n == USA || n == ITALY; }
bool is_leading_power(int n) { return n == GERMANY || n == BRITAIN; }

// Both thresholds are inclusive: an attitude of -50 leans to side 0, -49 to neither, and a side
// other than 0 or 1 gets false.
bool nation_leans_to_side(int n, int side) {
    const nation* p = nations.find_by_id(n);
    if (!p) return false;
    if (side == 0) return p->attitude <= -50;
    if (side == 1) return p->attitude >= 50;
    return false;
}

bool is_computer_nation(int n) {
    const game_options& menu = options;
    // Russia comes first because it has an option of its own, which holds whatever its alliance.
    // The other nations follow their side's option, so a neutral one is not the computer's.
    if (n == RUSSIA) return menu.russia_computer();
    switch (alliance_side(nations.alliance(n))) {
    case 0: return menu.axis_computer();
    case 1: return menu.allied_computer();
    default: return false;
    }
}

bool is_human_side(int side) {
    const game_options& menu = options;
    if (side == 0) return !menu.axis_computer();
    // Side 1 hangs on two options. When the computer plays only one of the Allies and Russia, the
    // side is neither human here nor computer in is_computer_side, so one answer cannot be had by
    // negating the other.
    if (side == 1) return !menu.allied_computer() && !menu.russia_computer();
    return true;
}

bool is_computer_side(int side) {
    const game_options& menu = options;
    if (side == 0) return menu.axis_computer();
    // Both options have to be set, as the side counts as the computer's only when no human plays a
    // part of it.
    if (side == 1) return menu.allied_computer() && menu.russia_computer();
    return false;
}
