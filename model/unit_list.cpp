#include "model/unit_list.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <utility>
#include <unordered_set>
#include <vector>

#include "model/bases.h"
#include "model/field_ranges.h"
#include "model/limits.h"
#include "model/load_limits.h"
#include "model/record_fields.h"
#include "model/file_check.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/list_section.h"
#include "model/log_file.h"
#include "model/nations.h"
#include "model/messages.h"
#include "model/platform.h"
#include "model/section_check.h"

u_list units;

namespace {

// The countdown of a unit IN RESERVE keeps the partition id of the base it
// left the map from; every other use counts down from at most "Stand & Die!".
constexpr int countdown_limit = std::max(COUNTDOWN_STAND_AND_DIE, max_partition_id);

// The reader's own rules: APs and the countdown never below 0; a morale
// below 0 is read as 1, one above the limit as the limit.
int not_below_zero(int v) { return std::max(v, 0); }
int held_morale(int v) { return v < 0 ? 1 : std::min(v, MORALE_LIMIT); }

}  // namespace

// The numbers of a unit's line, after its name.
struct unit_line {
    // clang-format off
    // In the order of the line, with the width each is written in and the
    // values the rules count with. A ship's line is the second layout: its x
    // is its location, its y its fleet role, its supply its damage.
    static auto fields(unit& u) {
        return std::to_array<field_slot>({
            // The game's units are ids 0..9999, one each.
            {u.id_, 3, {"id", 0, max_unit_records - 1}},
            // Bytes; a type, nation or status outside its table makes no unit.
            field_slot(u.type_, 2, {"type", 0, NOUNIT}).invalid_makes_no_record(),
            field_slot(u.nation_, 2, {"nation", 0, NO_NATION})
                .valid_if(is_nation_or_none, no_nation_words).invalid_makes_no_record(),
            {u.full_strength_, 3, {"full strength", 0, strength_ceiling_tenths}},
            {u.strength_, 3, {"strength", 0, strength_ceiling_tenths}},
            // A ship's AP max is its raid value: the die of a raid rolls below it.
            {u.ap_max_, 2, {"AP max", 0, ap_max_ceiling}},
            field_slot(u.aps_, 2, {"APs", 0, ap_max_ceiling}).held_by(not_below_zero),
            // A ship's efficiency holds its marks (200 to move, 300 to enter a port).
            {u.efficiency_, 3, {"efficiency", 0, efficiency_ceiling}},
            field_slot(u.morale_, 3, {"morale", 0, MORALE_LIMIT}).held_by(held_morale),
            {u.cost_, 2, {"cost", 0, cost_ceiling}},
            // Turns of production the purchase counts down: two columns.
            {u.build_time_, 2, {"build time", 0, 99}},
            field_slot(u.status_, 2, {"status", 0, NO_LOCATION}).invalid_makes_no_record(),
            field_slot(u.x_, 2, {"x", 0, map_columns - 1}).second_layout({"location", 0, 31}),
            field_slot(u.y_, 2, {"y", 0, map_rows - 1}).second_layout({"fleet role", 0, MAX_SHIP_ROLE}),
            // The supply traced to, as the bases give it; a ship's damage is
            // below 0 in the battle being fought, sunk from 15 on.
            field_slot(u.supply_, 3, {"supply", 0, 999}).second_layout({"damage", -99, 99}),
            {u.used_, 2, {"used", 0, 1}},
            // A transport's destination, a carrier's id, a prepared unit's 300.
            {u.order_, 3, {"order", ORDER_NONE, max_unit_records - 1}},
            field_slot(u.countdown_, 2, {"countdown", 0, countdown_limit}).held_by(not_below_zero),
        });
    }
    // clang-format on
};

// The table holds as many numbers as it has rows.
using unit_table = decltype(unit_line::fields(std::declval<unit&>()));

std::string unit::format() const {
    // Written from the record, which holds at most 12 characters of name, so
    // the numbers always start after the reader's name column. The table
    // reads the members only.
    std::string line = gamefile::format("%-15s", name_.substr(0, unit_name_limit).c_str());
    append_fields(line, unit_line::fields(const_cast<unit&>(*this)), line_form::separated);
    return line;
}

namespace {

constexpr int unit_fields = int(std::tuple_size_v<unit_table>);

// The name and the numbers of one record line, in the order of the line:
// the name from the first 12 characters, then the integers of the record's
// table `t`, each as its read rule holds it. What the line does not hold
// keeps the record's value. Returns the number of integers read.
int scan_record(const std::string& line, const unit& u, const unit_table& t, std::string& name, int (&v)[unit_fields]) {
    name = u.name();
    if (!line.empty()) {
        name = line.substr(0, std::min<std::size_t>(line.size(), unit_name_limit));
        while (!name.empty() && static_cast<unsigned char>(name.back()) <= ' ') name.pop_back();
    }
    gamefile::Fields f(line);
    f.seek(unit_name_limit);
    return scan_fields(f, t, line_form::separated, v);
}

// A record that no line made a unit of: an empty line's, or its save.
bool is_placeholder(int type, int status) { return type == NOUNIT && status == NO_LOCATION; }

// Reads one record line into a record. A line the table makes no record of
// (a type, nation or status outside its table) makes no unit: false, and the
// record is left as it was.
bool parse_record(const std::string& line, unit& u) {
    std::string name;
    int v[unit_fields];
    const unit_table t = unit_line::fields(u);
    scan_record(line, u, t, name, v);
    if (unmade_by(t, v) >= 0) return false;
    u.set_name(name);
    store_fields(t, v);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// The list.

u_list::~u_list() {
    // At exit only the records go; the windows are gone by then.
    while (head_) {
        unit* u = head_;
        head_ = u->next_;
        delete u;
    }
}

void u_list::push(unit* u) {
    u->next_ = head_;
    head_ = u;
    unit::moved();
}

void u_list::clear() {
    const unit_links& links = links_of_units();
    while (head_) {
        unit* u = head_;
        head_ = u->next_;
        unit::moved();  // no longer in the list, whatever the counter's freeing asks
        if (u->counter_.made) call_hook(links.free_counter, *u);
        delete u;
    }
}

void clear_units_and_icons() {
    units.clear();
    call_hook(links_of_units().free_unit_icons);
}

// ---------------------------------------------------------------------------
// The "UNITS" section.

bool u_list::read(const std::string& file_name) {
    gamefile::LineReader in;
    bool found = false;
    if (open_list_section(in, file_name, section.keyword)) {
        found = true;
        // A second unit of an id already read is left out: the game finds its
        // units by id, and the file check refuses a file whose ids clash, so a
        // save of what was read must not hold such a pair either.
        std::unordered_set<int> ids;
        unit** at = &head_;
        while (*at) at = &(*at)->next_;
        auto record = [&](const std::string& line, std::vector<std::string>&) {
            unit* u = new unit;
            if (!parse_record(line, *u) || (!is_placeholder(u->type(), u->status()) && !ids.insert(u->id()).second)) {
                delete u;
                return;
            }
            *at = u;
            at = &u->next_;
            unit::moved();
        };
        read_checked_list(in, section.keyword, section.closing, record);
    }
    return found;
}

void u_list::make_counters() {
    const unit_links& links = links_of_units();
    call_hook(links.load_counter_strips);
    for (unit& u : *this) u.create_counter();
    call_hook(links.load_unit_icons);
    for (unit& u : *this)
        if (u.is_on_map() && !u.is_naval()) u.refresh_counter();
}

void u_list::check_file(const std::string& file_name, file_findings& findings) {
    gamefile::LineReader in(file_name);
    if (!in.find_keyword(section.keyword)) {
        findings.note(section.keyword, "the file holds no such section; the game has no units.");
        return;
    }
    range_check ranges(section.keyword);
    std::map<int, int> alliance_of = n_list::alliances_in_file(file_name);
    auto side_of = [&](int nation) {
        auto it = alliance_of.find(nation);
        return it == alliance_of.end() ? 2 : alliance_side(it->second);
    };
    // The real unit of each id and the first unit of each side on each hex,
    // as places in the list of the records read, `listed` (-1: none); the
    // ids as far as the list names them.
    std::vector<int> record_of_id;
    std::vector<int> side_on_hex[2] = {std::vector<int>(std::size_t(map_columns * map_rows), -1),
                                       std::vector<int>(std::size_t(map_columns * map_rows), -1)};
    const terrain_after_load terrain(file_name);
    line_notes notes(section.keyword, findings);
    // Units at sea on a transport, as places in `listed`: the transport must
    // be one of the list, which is known at its end.
    std::vector<int> at_sea;
    // The records as read, for the bounds of what the rules can play.
    std::vector<unit_record> listed;
    listed.reserve(1024);  // a game holds some hundreds
    int records = 0;
    in.read_list(section.closing, [&](const std::string& line) {
        ++records;
        // Read into a record of the start values, as the reader reads it.
        unit fresh;
        const unit_table table = unit_line::fields(fresh);
        std::string name;
        int v[unit_fields];
        const int read = scan_record(line, fresh, table, name, v);
        store_fields(table, v);
        const int id = fresh.id(), type = fresh.type(), nation = fresh.nation(), full = fresh.full_strength_tenths(),
                  strength = fresh.strength_tenths(), status = fresh.status(), x = fresh.x(), y = fresh.y(),
                  order = fresh.order();
        const bool naval = unit_type_domain(type) == NAVAL_DOMAIN;
        check_fields(ranges, in.line_number(), table, v, read, naval);
        if (!ranges.ok()) return;
        listed.push_back({in.line_number(), name, id, type, nation, status, x, y, order});
        // What the reader reads on from. A line of blanks that is the rest of
        // a longer one makes a record of no unit, as the writer writes one.
        const int at = in.line_number();
        if (line.empty())
            notes.add(at, "the line is empty: it makes a record of no unit, which keeps the start values.");
        else if (read < unit_fields && !(in.last_was_rest() && gamefile::is_blank(line)))
            notes.add(at, gamefile::format("%s (id %i) holds %i of the %i values of a unit; the others keep their "
                                           "start values.",
                                           name.c_str(), id, read, unit_fields));
        if (is_placeholder(type, status)) return;
        if (strength > full)
            notes.add(at, gamefile::format("%s (id %i) has the strength %i tenths beside its full strength of %i.",
                                           name.c_str(), id, strength, full));
        if (status == ON_MAP && !naval && !is_map_hex(x, y))
            notes.add(
                at, gamefile::format("%s (id %i) stands ON MAP on the hex %i,%i off the map.", name.c_str(), id, x, y));
        // Records the game itself never writes, which the game reads on
        // from: a land or air unit ON MAP on water (it takes the hex), a
        // ship ON MAP at a location that is neither a sea zone nor a port.
        if (status == ON_MAP && !naval && is_map_hex(x, y)) {
            const int t = terrain.at(x, y);
            if (t == TERRAIN_WATER || t == TERRAIN_SEA)
                notes.add(at, gamefile::format("%s (id %i) stands ON MAP on the hex %i,%i, which is water.",
                                               name.c_str(), id, x, y));
        }
        if (status == ON_MAP && naval && x > LAST_PORT)
            notes.add(at, gamefile::format("%s (id %i) is ON MAP at the location %i, neither a sea zone nor a port.",
                                           name.c_str(), id, x));
        if (id < 0 || id >= max_unit_records) return;  // refused by its range above
        const int record = int(listed.size()) - 1;
        if (std::size_t(id) >= record_of_id.size()) record_of_id.resize(std::size_t(id) + 1, -1);
        int& held = record_of_id[std::size_t(id)];
        if (held >= 0)
            return ranges.fault(0, gamefile::format("lines %i and %i both hold the unit id %i",
                                                    listed[std::size_t(held)].line, at, id));
        held = record;
        // A finished harbour unit waits at sea on no transport: no transport
        // carries one.
        if (!naval && type != HARBOR && (status == SEA_TRANS || status == EVAC)) at_sea.push_back(record);
        // Units of the two sides never share a hex: no rule brings a unit onto
        // an enemy's, and an assault takes a hex only once its defenders are
        // gone, so that nothing plays a hex the two sides hold.
        const int side = side_of(nation);
        if (status != ON_MAP || naval || side > 1 || !on_grid(x, y)) return;
        const std::size_t hex = std::size_t(x * map_rows + y);
        if (side_on_hex[side][hex] < 0) side_on_hex[side][hex] = record;
        if (const int enemy = side_on_hex[1 - side][hex]; enemy >= 0) {
            const unit_record& e = listed[std::size_t(enemy)];
            ranges.fault(0, gamefile::format("lines %i and %i: %s (id %i) and %s (id %i) of the two sides stand on "
                                             "the hex %i,%i",
                                             e.line, at, e.name.c_str(), e.id, name.c_str(), id, x, y));
        }
    });
    // A unit at sea on a transport the list does not hold stays at sea for
    // good.
    for (const int record : at_sea) {
        const unit_record& u = listed[std::size_t(record)];
        const int t =
            u.order >= 0 && std::size_t(u.order) < record_of_id.size() ? record_of_id[std::size_t(u.order)] : -1;
        if (t < 0 || listed[std::size_t(t)].type != TRANSPORT)
            notes.add(u.line, gamefile::format("%s (id %i) is at sea on the transport id %i, which no transport of "
                                               "the list has.",
                                               u.name.c_str(), u.id, u.order));
    }
    if (records == 0) findings.note(section.keyword, "the list holds no units; the game has none.");
    // Every rule walks the whole list, many times an impulse: a list of more
    // records than the game has unit ids (empty lines make records too)
    // would make every impulse crawl.
    if (records > max_unit_records)
        ranges.fault(0, gamefile::format("the list holds %i records, more than the %i units a game can hold", records,
                                         max_unit_records));
    findings.take(ranges);
    if (!findings.refused()) check_load_limits(file_name, listed, findings);
}

void u_list::write(std::ostream& out) const {
    gamefile::Writer w(out);
    w.keyword_b(section.keyword);
    for (const unit& u : *this) w.line(u.format());
    w.closing_b(section.closing);
}

// ---------------------------------------------------------------------------
// Finders.

unit* u_list::find_by_id(int id) const {
    for (unit& u : *this)
        if (u.id() == id) return &u;
    return nullptr;
}

namespace {

constexpr int cell_of(int x, int y) { return x * map_rows + y; }

// The nations of a mask of nation bits.
template <typename Visit>
void for_nations_in(std::uint32_t mask, Visit visit) {
    for (int n = 0; mask != 0; ++n, mask >>= 1)
        if (mask & 1u) visit(n);
}

}  // namespace

const u_list::hex_index& u_list::index() const {
    hex_index& x = index_;
    if (x.made_at == unit::layout_changes()) return x;
    for (int cell : x.filled) {
        x.first[std::size_t(cell)] = nullptr;
        x.land_nations[std::size_t(cell)] = x.any_nations[std::size_t(cell)] = 0;
    }
    x.filled.clear();
    for (unit& u : *this) {
        if (!u.is_on_map() || u.is_naval() || !on_grid(u.x(), u.y())) continue;
        const std::size_t cell = std::size_t(cell_of(u.x(), u.y()));
        if (!x.first[cell]) {
            x.first[cell] = &u;
            x.filled.push_back(int(cell));
        }
        // A unit's nation is 0..22 or 30 (none), a bit of the mask each.
        const std::uint32_t bit = 1u << (u.nation() & 31);
        x.any_nations[cell] |= bit;
        if (u.is_land()) x.land_nations[cell] |= bit;
    }
    x.made_at = unit::layout_changes();
    return x;
}

unit* u_list::find_at_hex(int x, int y) const {
    if (on_grid(x, y)) return index().first[std::size_t(cell_of(x, y))];
    for (unit& u : *this)
        if (u.is_on_map() && !u.is_naval() && u.x() == x && u.y() == y) return &u;
    return nullptr;
}

unit* u_list::find_free_engineer(int nation) const {
    for (unit& u : *this) {
        if (u.type() != ENGINEER || u.nation() != nation || u.aps() < 1 || u.is_fortifying_engineer()) continue;
        if (u.status() == ON_MAP || u.status() == IN_RESERVE || u.status() == NEW) return &u;
    }
    return nullptr;
}

unit* u_list::find_harbor_unit(int alliance, int status) const {
    for (unit& u : *this)
        if (u.type() == HARBOR && u.alliance() == alliance && u.status() == status) return &u;
    return nullptr;
}

namespace {

bool is_buildable_status(const unit& u) { return u.status() == BUILDABLE || u.status() == DISSOLVED; }

}  // namespace

unit* u_list::find_cheapest_buildable(int nation, int type) const {
    unit* best = nullptr;
    int best_cost = 1000;
    for (unit& u : *this) {
        if (!is_buildable_status(u) || u.nation() != nation) continue;
        bool type_matches = type == ARMY_GROUP ? u.is_army_group() : u.type() == type;
        if (!type_matches || u.cost() > best_cost) continue;
        best = &u;
        best_cost = u.cost();
    }
    return best;
}

unit* u_list::find_buildable(int nation, int type) const {
    for (unit& u : *this)
        if (is_buildable_status(u) && u.nation() == nation && u.type() == type) return &u;
    return nullptr;
}

unit* u_list::find_new_or_reserve(int nation, int type) const {
    for (unit& u : *this)
        if (u.is_new_or_reserve() && u.nation() == nation && u.type() == type) return &u;
    return nullptr;
}

bool u_list::has_side_unit_at(int x, int y, int side) const {
    if (on_grid(x, y)) {
        bool found = false;
        for_nations_in(index().any_nations[std::size_t(cell_of(x, y))],
                       [&](int n) { found = found || nations.is_on_side(n, side); });
        return found;
    }
    for (const unit& u : *this)
        if (u.is_on_map() && !u.is_naval() && u.x() == x && u.y() == y && u.is_on_side(side)) return true;
    return false;
}

unsigned u_list::land_alliances_at(int x, int y) const {
    unsigned mask = 0;
    if (on_grid(x, y)) {
        for_nations_in(index().land_nations[std::size_t(cell_of(x, y))], [&](int n) {
            const int a = nations.alliance(n);
            if (a >= 0 && a < 32) mask |= 1u << a;
        });
        return mask;
    }
    for (const unit& u : *this) {
        if (!u.is_on_map() || !u.is_land() || u.x() != x || u.y() != y) continue;
        int a = u.alliance();
        if (a >= 0 && a < 32) mask |= 1u << a;
    }
    return mask;
}

// ---------------------------------------------------------------------------
// Counts.

namespace {

template <typename Pred>
int count_if_unit(const u_list& list, Pred pred) {
    int n = 0;
    for (const unit& u : list)
        if (pred(u)) ++n;
    return n;
}

bool is_land_on_map_of(const unit& u, int alliance) { return u.alliance() == alliance && u.is_on_map() && u.is_land(); }

}  // namespace

int u_list::count_side_new_reserve_domain(int side, int domain) const {
    return count_if_unit(
        *this, [&](const unit& u) { return u.is_on_side(side) && u.is_new_or_reserve() && u.domain() == domain; });
}

int u_list::count_side_evacuating_in_zone(int side, int location) const {
    return count_if_unit(
        *this, [&](const unit& u) { return u.is_on_side(side) && u.status() == EVAC && u.sea_zone() == location; });
}

int u_list::count_side_status(int side, int status) const {
    return count_if_unit(*this, [&](const unit& u) { return u.is_on_side(side) && u.status() == status; });
}

int u_list::count_side_type_status(int side, int type, int status) const {
    return count_if_unit(*this,
                         [&](const unit& u) { return u.is_on_side(side) && u.type() == type && u.status() == status; });
}

int u_list::count_nation_status(int nation, int status) const {
    return count_if_unit(*this, [&](const unit& u) { return u.nation() == nation && u.status() == status; });
}

int u_list::count_nation_type_status(int nation, int type, int status) const {
    return count_if_unit(
        *this, [&](const unit& u) { return u.nation() == nation && u.type() == type && u.status() == status; });
}

int u_list::count_side_new_reserve_type(int side, int type) const {
    return count_if_unit(
        *this, [&](const unit& u) { return u.is_on_side(side) && u.is_new_or_reserve() && u.type() == type; });
}

int u_list::count_side_new_reserve_land(int side) const {
    return count_if_unit(*this,
                         [&](const unit& u) { return u.is_on_side(side) && u.is_new_or_reserve() && !u.is_naval(); });
}

int u_list::count_power_new_reserve_type(int power, int type) const {
    return count_if_unit(*this, [&](const unit& u) {
        return u.is_new_or_reserve() && u.type() == type && nations.major_power(u.nation()) == power;
    });
}

int u_list::count_power_new_reserve(int power) const {
    return count_if_unit(
        *this, [&](const unit& u) { return u.is_new_or_reserve() && nations.major_power(u.nation()) == power; });
}

int u_list::count_nation_new_reserve(int nation) const {
    return count_if_unit(*this, [&](const unit& u) { return u.is_new_or_reserve() && u.nation() == nation; });
}

int u_list::count_land_units_in_nation(int owner, int alliance) const {
    return count_if_unit(*this,
                         [&](const unit& u) { return is_land_on_map_of(u, alliance) && u.hex_owner() == owner; });
}

int u_list::count_land_type_in_nation(int owner, int alliance, int type) const {
    return count_if_unit(*this, [&](const unit& u) {
        return is_land_on_map_of(u, alliance) && u.hex_owner() == owner && u.type() == type;
    });
}

int u_list::count_land_units_in_britain(int alliance) const {
    return count_if_unit(*this, [&](const unit& u) {
        return is_land_on_map_of(u, alliance) && hex_grid.is_in_british_isles(u.x(), u.y());
    });
}

int u_list::count_units_in_north_africa(int alliance) const {
    return count_if_unit(*this, [&](const unit& u) {
        return u.alliance() == alliance && u.is_on_map() && !u.is_naval() && hex_grid.is_in_africa(u.x(), u.y());
    });
}

int u_list::axis_strength_on_border() const {
    double sum = 0.0;
    for (const unit& u : *this)
        if (u.alliance() == AXIS && u.is_on_map() && !u.is_naval() && hex_grid.is_in_ggr_area(u.x(), u.y()))
            sum += u.strength();
    return static_cast<int>(sum);
}

int count_units_near_hex(int x, int y, int side, int distance) {
    return count_if_unit(units, [&](const unit& u) {
        return u.can_act(side, true) && hex_grid.rough_distance(x, y, u.x(), u.y()) <= distance &&
               hex_grid.is_same_landmass(x, y, u.x(), u.y());
    });
}

int count_ships_at_location(int location, int side) {
    return count_if_unit(units, [&](const unit& u) {
        return u.is_naval() && u.is_on_map() && nations.is_at_war(u.nation()) && u.is_on_side(side) &&
               u.type() != SUB && u.sea_zone() == location;
    });
}

// ---------------------------------------------------------------------------
// Tests on one unit.

bool unit::can_act(int side, bool at_war_test) const {
    return is_land() && is_on_map() && is_on_side(side) && aps_ >= 1 && (!at_war_test || nations.is_at_war(nation_));
}

bool unit::can_strike(int side) const {
    return type_ == PLANE && is_on_side(side) && is_on_map() && !used_ && aps_ >= 1 && nations.is_at_war(nation_);
}

bool unit::can_be_attacked_by(int side, bool used_test) const {
    return !is_naval() && is_on_map() && nations.is_at_war(nation_) && !is_on_side(side) && (!used_test || !used_);
}

bool unit::is_adjacent_to(const unit& other) const {
    if (!other.is_on_map() || other.is_naval()) return false;
    for (int d = 0; d < 6; ++d) {
        hex_pos n = hex_grid.neighbour(d, x_, y_);
        if (hex_grid.is_on_map(n.x, n.y) && other.x() == n.x && other.y() == n.y) return true;
    }
    return false;
}

bool unit::can_attack_adjacent(int x, int y, const unit& target) const {
    if (hex_grid.is_sea(x, y) || aps_ < 1) return false;
    if (hex_grid.walkpath_distance(x_, y_, x, y, 1, false) > 1) return false;
    if (is_air() || is_naval()) return false;
    return nations.is_at_war(target.nation()) && !target.is_on_side(game_data.side());
}

// ---------------------------------------------------------------------------
// Status changes.

void unit::change_status(int status) {
    order_ = 0;
    // A harbour unit that leaves play for a time is buildable again; one
    // that leaves the game (its nation surrendered) stays gone.
    if (type_ == HARBOR && status != GONE)
        set_status(BUILDABLE);
    else
        set_status(status);
    game_log.log_line(
        gamefile::format("Setting %s location to: %s.\n", name_.c_str(), unit_status_name(status_).c_str()));
    if (status_ == ELIMINATED) countdown_ = COUNTDOWN_ELIMINATED;
    if (status_ == NEW) countdown_ = 0;
    hide_counter();
    set_position(0, 0);
    strength_ = full_strength_;
    supply_ = 0;
    if (status_ == NEW || status_ == IN_RESERVE) call_hook(links_of_units().refresh_unit_strips);
}

void u_list::remove_nation_units(int nation) {
    for (unit& u : *this)
        if (u.nation() == nation) u.change_status(GONE);
}

void u_list::show_counters(int alliance, bool show) {
    for (unit& u : *this) {
        if (!u.is_on_map() || (alliance != 2 && u.alliance() != alliance)) continue;
        if (show)
            u.refresh_counter();
        else
            u.hide_counter();
    }
    process_messages();
}
