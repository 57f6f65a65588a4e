#include "model/bases.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <span>

#include "model/field_ranges.h"
#include "model/record_fields.h"
#include "model/file_check.h"
#include "model/gamefile.h"
#include "model/hexmap.h"
#include "model/limits.h"
#include "model/list_section.h"
#include "model/nations.h"
#include "model/places.h"
#include "model/section_check.h"
#include "model/supply.h"
#include "model/unit_list.h"
#include "model/game_options.h"
#include "model/messages.h"

b_list bases;

namespace {

base_links the_links;

// The powers whose capitals are seeded, in this order, with the partition
// ids 1..4.
constexpr int seeded_capitals[] = {RUSSIA, GERMANY, BRITAIN, ITALY};
constexpr int first_free_partition = int(std::size(seeded_capitals)) + 1;
static_assert(max_partition_id == first_free_partition - 1 + max_bases);

bool debug_base_supply() { return options.debug_supply_messages() != 0; }

// Reading a base makes its hex a city hex; the map window then draws it.
void place_on_map(base& b) {
    hex_grid.set_terrain(b.x(), b.y(), TERRAIN_CITY);
    call_hook(the_links.place_base, b);
}

}  // namespace

base_links& links_of_bases() { return the_links; }

// ---------------------------------------------------------------------------
// The record.

bool base::is_controlled_by_side(const base* b, int code) {
    return b && nations.is_on_side(hex_grid.controller(b->x_, b->y_), code);
}

bool base::is_captured(const base* b) {
    if (!b) return false;
    return nations.alliance(hex_grid.owner(b->x_, b->y_)) != nations.alliance(hex_grid.controller(b->x_, b->y_));
}

int base::effective_bmod(const base* b) {
    if (!b) return 0;
    if (b->bmod_ == 2 && is_captured(b)) return 1;
    return b->bmod_;
}

void base::add_priority(base* b, int n) {
    if (!b) return;
    if (b->priority_ == AI_NO_THREAT)
        b->priority_ = 0;
    else if (b->priority_ == AI_AMPHIB_THREAT)
        b->priority_ = 2;
    b->priority_ = held_sum(b->priority_, n, base_priority_floor, base_priority_ceiling);
}

void base::set_priority(int v) { priority_ = std::clamp(v, base_priority_floor, base_priority_ceiling); }

// ---------------------------------------------------------------------------
// The list.

b_list::~b_list() { clear(); }

void b_list::clear() {
    while (head_) {
        base* b = head_;
        head_ = b->next_;
        delete b;
    }
    for (auto& column : at_)
        for (base*& b : column) b = nullptr;
}

void b_list::push(base* b) {
    b->next_ = head_;
    head_ = b;
    // The new head is the first base in list order on its hex.
    if (on_grid(b->x_, b->y_)) at_[b->x_][b->y_] = b;
}

void b_list::append(base**& at, base* b) {
    b->next_ = nullptr;
    *at = b;
    at = &b->next_;
    // The first base in list order on its hex stays the one found there.
    if (on_grid(b->x_, b->y_) && !at_[b->x_][b->y_]) at_[b->x_][b->y_] = b;
}

base* b_list::find_at_hex(int x, int y) const { return on_grid(x, y) ? at_[x][y] : nullptr; }

base* first_base() { return bases.first(); }
void clear_bases() { bases.clear(); }

std::string base_name_at_hex(int x, int y) {
    const base* b = bases.find_at_hex(x, y);
    return b ? b->name() : std::string();
}

// ---------------------------------------------------------------------------
// The "BASES" section.

// The numbers of a base's line after its name.
struct base_line {
    // clang-format off
    // In the order of the line, with the width each is written in and the
    // values the rules count with.
    static auto fields(base& b) {
        return std::to_array<field_slot>({
            {b.x_, 3, {"x", 0, map_columns - 1}},
            {b.y_, 3, {"y", 0, map_rows - 1}},
            // What the base's partition gives (a supply table's values).
            {b.supply_value_, 3, {"supply value", 0, 999}},
            {b.port_, 3, {"port flag", 0, 1}},
            {b.critical_, 3, {"critical flag", 0, 1}},
            // A signed byte: the weight of the base in its partition's count.
            {b.bmod_, 3, {"bmod", 0, 2}},
            {b.value_, 3, {"value", 0, 999}},
            // A byte: a partition type, or no partition, reset, being reached;
            // the reader keeps the start value for another.
            field_slot(b.supply_state_, 3, {"supply state", 0, MAX_PARTITION - 1}).invalid_keeps_value(),
            {b.partition_, 3, {"partition", 0, max_partition_id}},
            // The computer's sums of threats and strengths near the base.
            {b.priority_, 3, {"AI priority", base_priority_floor, base_priority_ceiling}},
            {b.enemy_count_, 3, {"AI enemy count", 0, 9999}},
        });
    }
    // clang-format on
    // The name and the numbers of one record line into the record: one word
    // (cut to 15 characters, so a long word never shifts the later fields),
    // then the integers of its table, each as its read rule holds it. What
    // the line does not hold keeps the record's value. Answers the number of
    // fields read, the name counted, with the values as read in `v`.
    static int read(const std::string& line, base& b, std::span<int> v);
};

using base_table = decltype(base_line::fields(std::declval<base&>()));
constexpr int base_fields = int(std::tuple_size_v<base_table>);

int base_line::read(const std::string& line, base& b, std::span<int> v) {
    gamefile::Fields f(line);
    std::string word;
    if (f.word(word)) b.name_ = word.substr(0, base_name_limit);
    const base_table t = fields(b);
    scan_fields(f, t, line_form::separated, v);
    store_fields(t, v);
    return f.count();
}

bool base::is_of_start_values() const {
    const base fresh;
    return name_ == fresh.name_ && x_ == fresh.x_ && y_ == fresh.y_ && value_ == fresh.value_ && bmod_ == fresh.bmod_ &&
           critical_ == fresh.critical_;
}

std::string base::format() const {
    std::string line = gamefile::format("%-12s", name_.c_str());
    // The table reads the members only.
    append_fields(line, base_line::fields(const_cast<base&>(*this)), line_form::separated);
    return line;
}

// An empty line leaves the start values. A hex off the map makes no base.
bool b_list::parse_record(const std::string& line, base& b, std::vector<std::string>&) {
    int v[base_fields];
    base_line::read(line, b, v);
    return hex_grid.is_on_map(b.x(), b.y());
}

bool b_list::read(const std::string& file_name) {
    gamefile::LineReader in;
    if (!open_or_report(in, file_name) || !in.find_keyword(section.keyword)) return false;
    base** at = &head_;
    while (*at) at = &(*at)->next_;
    read_checked_list(in, section.keyword, section.closing,
                      [&](const std::string& line, std::vector<std::string>& problems) {
                          base* b = new base;
                          if (!parse_record(line, *b, problems)) {
                              delete b;
                              return;
                          }
                          append(at, b);
                          place_on_map(*b);
                      });
    return true;
}

namespace {

// The bases the bases' check read, for the units' check after it.
constexpr std::string_view kept_bases = "BASES records";

}  // namespace

std::vector<base_record> b_list::checked_bases(const std::string& file_name, file_findings& findings) {
    std::vector<base_record> made_bases;
    const terrain_after_load terrain(file_name);
    gamefile::LineReader in(file_name);
    if (!in.find_keyword(section.keyword)) {
        findings.note(section.keyword, "the file holds no such section; the game has no bases.");
        return made_bases;
    }
    range_check ranges(section.keyword);
    // The line and name of the first base read on each hex (x * map_rows + y;
    // line 0: none yet).
    struct seen {
        int line = 0;
        std::string name;
    };
    std::vector<seen> first_on_hex(std::size_t(map_columns * map_rows));
    int records = 0, made = 0, on_sea = 0, shared = 0;
    std::string sea_note, shared_note;
    line_notes notes(section.keyword, findings);
    in.read_list(section.closing, [&](const std::string& line) {
        ++records;
        // Read into a record of the start values, as the reader reads it.
        base fresh;
        int v[base_fields];
        const int read = base_line::read(line, fresh, v);
        check_fields(ranges, in.line_number(), base_line::fields(fresh), v, read - 1);
        if (!ranges.ok()) return;
        std::string name = fresh.name();
        const int x = fresh.x(), y = fresh.y();
        if (!hex_grid.is_on_map(x, y))
            return notes.add(in.line_number(), gamefile::format("%s stands on the hex %i,%i off the map and is left "
                                                                "out.",
                                                                name.c_str(), x, y));
        if (read < base_fields + 1)
            notes.add(in.line_number(),
                      gamefile::format("%s holds %i of the %i values of a base; the others keep their start values.",
                                       name.c_str(), read, base_fields + 1));
        ++made;
        const int at = in.line_number();
        made_bases.push_back({at, name, x, y, fresh.is_of_start_values()});
        if (terrain.at(x, y) == TERRAIN_SEA && on_sea++ == 0)
            sea_note = gamefile::format(
                "line %i: %s stands on the sea hex %i,%i; reading a base makes its hex a "
                "city hex, so the game plays that hex as land from then on",
                at, name.c_str(), x, y);
        // A base of the start values (a line holding nothing, or its save)
        // is said by its own note above, however many share its hex.
        if (fresh.is_of_start_values()) return;
        seen& first = first_on_hex[std::size_t(x * map_rows + y)];
        if (first.line == 0) {
            first = {at, std::move(name)};
        } else if (shared++ == 0) {
            shared_note = gamefile::format(
                "lines %i and %i: %s and %s stand on one hex, %i,%i; the base read last "
                "answers for the hex, and as a save writes the list turned round, the other "
                "one answers after the next load",
                first.line, at, first.name.c_str(), name.c_str(), x, y);
        }
    });
    // More would number the supply partitions past the ids a unit in reserve
    // keeps, and each impulse's numbering walks every base once a partition.
    if (ranges.ok() && made > max_bases)
        ranges.fault(0,
                     gamefile::format("the list holds %i bases, more than the %i hexes of the map", made, max_bases));
    findings.take(ranges);
    if (findings.refused()) return made_bases;
    if (records == 0) findings.note(section.keyword, "the list holds no base; the game has no bases.");
    if (on_sea > 0)
        findings.note(
            section.keyword,
            sea_note + (on_sea > 1 ? gamefile::format(" (%i bases stand on sea hexes).", on_sea) : std::string(".")));
    if (shared > 0)
        findings.note(section.keyword,
                      shared_note + (shared > 1 ? gamefile::format(" (%i bases share a hex with one read "
                                                                   "before them).",
                                                                   shared)
                                                : std::string(".")));
    return made_bases;
}

void b_list::check_file(const std::string& file_name, file_findings& findings) {
    gamefile::HeldFile::keep(file_name, kept_bases, checked_bases(file_name, findings));
}

std::vector<base_record> b_list::bases_in_file(const std::string& file_name) {
    if (const auto* kept = gamefile::HeldFile::kept<std::vector<base_record>>(file_name, kept_bases)) return *kept;
    file_findings unsaid;
    return checked_bases(file_name, unsaid);
}

void b_list::write(std::ostream& out) const {
    gamefile::Writer w(out);
    w.keyword_a(section.keyword);
    for (const base& b : *this) w.line(b.format());
    w.closing_a(section.closing);
}

void b_list::draw_on_map() const {
    if (!the_links.draw_base) return;
    for (base& b : *this) the_links.draw_base(b);
}

// ---------------------------------------------------------------------------
// Queries.

void b_list::set_critical_at(int x, int y, bool flag) {
    if (base* b = find_at_hex(x, y)) b->set_critical(flag);
}

int b_list::count_cities(int n) const {
    int count = 0;
    for (const base& b : *this)
        if (b.value() > 0 && hex_grid.controller(b.x(), b.y()) == n) ++count;
    return count;
}

int b_list::count_alliance_cities(int code) const {
    int count = 0;
    for (const base& b : *this) {
        int c = hex_grid.controller(b.x(), b.y());
        if (b.value() > 0 && nations.alliance(c) == code && !is_independent_major(c)) ++count;
    }
    return count;
}

void b_list::mark_nation_conquered(int n) {
    for (base& b : *this) {
        if (hex_grid.owner(b.x(), b.y()) != n) continue;
        if (b.bmod() == 2) b.set_bmod(1);
        b.set_critical(false);
    }
}

int b_list::count_lost_bases(int n, bool critical_only) const {
    int count = 0;
    for (const base& b : *this) {
        if (hex_grid.owner(b.x(), b.y()) != n || !base::is_captured(&b)) continue;
        if (critical_only && !b.is_critical()) continue;
        ++count;
        // The one wording serves both counts: callers only ever ask for it
        // about critical bases.
        messages().add_line(gamefile::format("%s critical and lost.", b.name().c_str()));
    }
    return count;
}

base* b_list::nth_critical_base(int n, int k) const {
    if (k < 1) return nullptr;
    for (base& b : *this) {
        int owner = hex_grid.owner(b.x(), b.y());
        bool owned = owner == n || (n == USA && owner == BRITAIN);
        if (!owned || !b.is_critical() || base::is_captured(&b)) continue;
        if (--k == 0) return &b;
    }
    return nullptr;
}

int b_list::count_open_russian_cities() const {
    int count = 0;
    for (const base& b : *this)
        if (hex_grid.owner(b.x(), b.y()) == RUSSIA && base::is_captured(&b) && !units.has_unit_at(b.x(), b.y()))
            ++count;
    return count;
}

int count_bases_in_partition(int n, int p) {
    int count = 0;
    for (const base& b : bases)
        if (hex_grid.owner(b.x(), b.y()) == n && b.partition() == p) ++count;
    return count;
}

// Every base of a partition takes its type when the partitions are numbered;
// a base captured since holds ISOLATED and one the Malta interdiction cut off
// a later state of the same kind, both above the type. The least state held
// is the partition's type whatever the order of the list: the first base in
// list order could be a base captured since.
int partition_supply_state(int p) {
    int state = MAX_PARTITION;
    for (const base& b : bases)
        if (b.partition() == p) state = std::min(state, b.supply_state());
    return state == MAX_PARTITION ? ISO_NOHOME_NOSEA : state;
}

int count_african_bases(int code) {
    int count = 0;
    for (const base& b : bases)
        if (hex_grid.is_in_africa(b.x(), b.y()) && hex_grid.controller_alliance(b.x(), b.y()) == code) ++count;
    return count;
}

// ---------------------------------------------------------------------------
// Supply partitions.

void b_list::reset_base_supply() {
    for (base& b : *this) {
        b.set_supply_state(INITIALIZED);
        b.set_port(supply_net.has_sea_link(b.x(), b.y(), hex_grid.controller_alliance(b.x(), b.y())));
    }
}

void b_list::compute_supply_partitions() {
    supply_pass pass;
    reset_base_supply();
    // A missing or captured capital leaves its id without bases.
    for (int i = 0; i < int(std::size(seeded_capitals)); ++i) {
        const hex_pos capital = power_capital_hex(seeded_capitals[i]);
        base* b = find_at_hex(capital.x, capital.y);
        if (b && !base::is_captured(b)) do_1_partition(b, i + 1);
    }
    int id = first_free_partition;
    for (base& b : *this)
        if (b.supply_state() == INITIALIZED) id = do_1_partition(&b, id);
}

int b_list::do_1_partition(base* b, int id) {
    if (!b) return id;
    message_window& p = messages();
    const bool debug = debug_base_supply();
    p.set_caption(gamefile::format("do_1_partition - id:%i.", id));
    p.clear_lines();
    int result = id;
    if (b->supply_state() == INITIALIZED) {
        if (debug) p.add_line(gamefile::format("Check %s supply.", b->name().c_str()));
        b->set_supply_state(CALCULATING);
        int type = supply_net.base_partition_type(b->x(), b->y(), hex_grid.controller_alliance(b->x(), b->y()));
        set_partition_bases(type, id);
        p.add_line(gamefile::format("Setting partition %i to %s.", id, partition_type_name(type).c_str()));
        result = id + 1;
    }
    if (p.has_lines() && debug) p.show_if_not_empty();
    return result;
}

void b_list::set_partition_bases(int type, int id) {
    const bool debug = debug_base_supply();
    for (base& b : *this) {
        if (b.supply_state() != CALCULATING) continue;
        b.set_supply_state(type);
        b.set_partition(id);
        b.set_supply_value(supply_net.partition_supply_value(type, b.is_port(), base::is_captured(&b)));
        if (debug) messages().add_line(gamefile::format("Setting %s:pid%i", b.name().c_str(), id));
    }
}

// ---------------------------------------------------------------------------
// Malta and the control around bases.

void b_list::apply_malta_interdiction() {
    message_window& p = messages();
    p.clear_lines();
    p.set_caption("Malta interdiction.");
    for (base& b : *this) {
        const int x = b.x(), y = b.y();
        if (hex_grid.coast_type(x, y) != 2 || hex_grid.controller_alliance(x, y) != AXIS) continue;
        if (hex_pos{x, y} == places::malta || x < 10 || x > 26 || y < 38) continue;
        int zone = hex_grid.adjacent_sea_zone(x, y);
        if (zone != W_MEDITERRANEAN && zone != E_MEDITERRANEAN) continue;
        switch (b.supply_state()) {
        case HOME_SUPPLY: b.set_supply_state(ISO_HOME_NOSEA); break;
        case LIMITED_SEA: b.set_supply_state(LIMITED_NOSEA); break;
        case ISO_HOME_SEA: b.set_supply_state(ISO_HOME_NOSEA); break;
        case ISO_NOHOME_SEA: b.set_supply_state(ISO_NOHOME_NOSEA); break;
        default: break;
        }
        p.add_line(gamefile::format("Malta interdicts %s supply.", b.name().c_str()));
    }
    p.show_if_not_empty();
}

void b_list::project_control() {
    supply_pass pass;
    for (const base& b : *this) {
        const int controller = hex_grid.controller(b.x(), b.y());
        if (!nations.is_at_war(controller)) continue;
        const int code = nations.alliance(controller);
        for (int d = 0; d < 6; ++d) {
            hex_pos n = hex_grid.neighbour(d, b.x(), b.y());
            if (!hex_grid.is_on_map(n.x, n.y) || !hex_grid.can_change_control(n.x, n.y)) continue;
            if (hex_grid.zoc_state(n.x, n.y, code) == 2) hex_grid.set_controller(n.x, n.y, controller);
        }
    }
}
