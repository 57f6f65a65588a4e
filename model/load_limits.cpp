#include "model/load_limits.h"

#include <functional>
#include <set>
#include <vector>

#include "model/file_check.h"
#include "model/gamefile.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "model/unit.h"

int load_world::alliance(int nation) const {
    auto it = alliance_of.find(nation);
    return it == alliance_of.end() ? NEUTRAL : it->second;
}

int load_world::controller(int x, int y) const {
    auto it = controller_of.find({x, y});
    return it == controller_of.end() ? NO_NATION : it->second;
}

namespace {

bool is_real(const unit_record& u) { return !(u.type == NOUNIT && u.status == NO_LOCATION); }
bool is_land_or_air(const unit_record& u) { return unit_type_domain(u.type) != NAVAL_DOMAIN; }
bool is_at_sea(const unit_record& u) { return u.status == SEA_TRANS || u.status == EVAC; }
bool is_at_war(int alliance) { return alliance == AXIS || alliance == ALLIED; }

std::string who(const unit_record& u) { return gamefile::format("%s (id %i)", u.name.c_str(), u.id); }

// A land or air unit on the map takes the hex it stands on for its nation
// when the load makes its counter, unless the hex's nation is its own or on
// its side. The game itself leaves a unit on such a hex only where that
// nation has been conquered; where one of the two is at peace (or the unit has
// no nation) the load would hand a neutral's hex to a warring nation, or a
// warring nation's hex to a neutral, and the file would not load back the same.
std::string hex_taken_on_load(const unit_record& u, const load_world& world) {
    if (u.status != ON_MAP || !is_land_or_air(u) || !is_map_hex(u.x, u.y)) return {};
    // A hex no nation holds is taken with no nation's hex handed over.
    const int holder = world.controller(u.x, u.y);
    if (holder == NO_NATION) return {};
    const bool known = world.alliance_of.count(u.nation) > 0;
    if (holder == u.nation || (known && same_side(world.alliance(u.nation), world.alliance(holder)))) return {};
    auto at_peace = [](int alliance) { return !is_at_war(alliance) && alliance != CONQUERED; };
    if (!known || at_peace(world.alliance(u.nation)))
        return gamefile::format(
            "line %i: %s, of %s, stands on the hex %i,%i of a nation of another side; the "
            "load would hand it the hex",
            u.line, who(u).c_str(), known ? "a nation at peace" : "no nation", u.x, u.y);
    if (at_peace(world.alliance(holder)))
        return gamefile::format(
            "line %i: %s stands on the hex %i,%i of a nation at peace; the load would hand it "
            "the hex",
            u.line, who(u).c_str(), u.x, u.y);
    return {};
}

// The counts of the bounds, each refused past its most with the hex or the
// transport that holds too many: the section and the reason, or no reason.
struct fault {
    const char* section = "UNITS";
    std::string reason;
};

fault bound_fault(const std::vector<unit_record>& units, const std::vector<base_record>& bases,
                  const load_world& world) {
    std::map<std::pair<int, int>, int> on_hex;
    std::map<int, int> aboard;
    int on_map = 0;
    for (const unit_record& u : units) {
        if (!is_real(u)) continue;
        if (std::string taken = hex_taken_on_load(u, world); !taken.empty()) return {"UNITS", taken};
        if (u.status == ON_MAP && is_land_or_air(u)) {
            ++on_map;
            if (++on_hex[{u.x, u.y}] > most_units_on_a_hex)
                return {"UNITS",
                        gamefile::format("line %i: %i units stand on the hex %i,%i; the most a hex holds is %i", u.line,
                                         on_hex[{u.x, u.y}], u.x, u.y, most_units_on_a_hex)};
        }
        if (is_at_sea(u) && ++aboard[u.order] > most_units_on_a_transport)
            return {"UNITS", gamefile::format("line %i: %i units are at sea on the transport id %i; the most a "
                                              "transport carries is %i",
                                              u.line, aboard[u.order], u.order, most_units_on_a_transport)};
    }
    if (on_map > most_units_on_the_map)
        return {"UNITS", gamefile::format("%i land and air units stand on the map; the most the map holds is %i",
                                          on_map, most_units_on_the_map)};
    std::map<std::pair<int, int>, const base_record*> base_on_hex;
    for (const base_record& b : bases) {
        auto [held, fresh] = base_on_hex.try_emplace({b.x, b.y}, &b);
        if (!fresh)
            return {"BASES", gamefile::format("lines %i and %i: %s and %s stand on the hex %i,%i; the most a hex "
                                              "holds is %i base",
                                              held->second->line, b.line, held->second->name.c_str(), b.name.c_str(),
                                              b.x, b.y, most_bases_on_a_hex)};
    }
    return {};
}

// The records the game never writes and plays on from, one note each.
void note_records(const std::vector<unit_record>& units, file_findings& findings) {
    std::map<int, const unit_record*> by_id;
    for (const unit_record& u : units)
        if (is_real(u)) by_id.try_emplace(u.id, &u);
    auto note = [&](const unit_record& u, const std::string& text) {
        findings.note("UNITS", gamefile::format("line %i: %s %s", u.line, who(u).c_str(), text.c_str()));
    };
    std::set<int> in_a_ring;
    for (const unit_record& u : units) {
        if (!is_real(u) || !is_at_sea(u)) continue;
        auto carrier = by_id.find(u.order);
        if (u.order == u.id) {
            note(u, "is at sea on itself; it stays at sea, out of play.");
        } else if (carrier != by_id.end() && is_at_sea(*carrier->second) && carrier->second->order == u.id) {
            if (in_a_ring.insert(u.id).second && in_a_ring.insert(carrier->second->id).second)
                note(u, gamefile::format("and %s are at sea, each on the other; they stay at sea, out of play.",
                                         who(*carrier->second).c_str()));
        } else if (carrier != by_id.end() && carrier->second->type == TRANSPORT && carrier->second->status != ON_MAP &&
                   !is_at_sea(*carrier->second)) {
            note(u, gamefile::format("is at sea on %s, which is %s; it stays at sea until the transport is back on "
                                     "the map.",
                                     who(*carrier->second).c_str(), unit_status_name(carrier->second->status).c_str()));
        }
    }
}

// The "BASES" records on the map: a name, then the hex.
std::vector<base_record> scan_bases(gamefile::LineReader& in) {
    std::vector<base_record> found;
    if (!in.find_keyword("BASES")) return found;
    in.read_list("ENDBASES", [&](const std::string& line) {
        base_record r;
        r.line = in.line_number();
        gamefile::Fields f(line);
        if (!f.word(r.name) || !f.integer(r.x) || !f.integer(r.y) || !is_map_hex(r.x, r.y)) return;
        found.push_back(r);
    });
    return found;
}

}  // namespace

void check_load_limits(const std::vector<unit_record>& units, const std::vector<base_record>& bases,
                       const load_world& world, file_findings& findings) {
    if (const fault f = bound_fault(units, bases, world); !f.reason.empty()) {
        // "UNITS line 12: ..." for a record, "UNITS: ..." for the whole list.
        const bool of_a_line = f.reason.rfind("line", 0) == 0;
        findings.refuse(gamefile::format("%s%s %s", f.section, of_a_line ? "" : ":", f.reason.c_str()));
        return;
    }
    note_records(units, findings);
}

void check_load_limits(const std::string& path, const std::vector<unit_record>& units,
                       const std::map<int, int>& alliance_of, file_findings& findings) {
    gamefile::LineReader in(path);
    if (!in.is_open()) return;
    const std::vector<base_record> bases = scan_bases(in);
    load_world world;
    world.alliance_of = alliance_of;
    in.rewind();
    // The controllers of the hexes a unit stands on are all the check asks for.
    std::vector<bool> asked(std::size_t(map_columns * map_rows));
    for (const unit_record& u : units)
        if (on_grid(u.x, u.y)) asked[std::size_t(u.x * map_rows + u.y)] = true;
    if (in.find_keyword("HEXOCC"))
        scan_grid(in, [&](int x, int y, int v) {
            if (asked[std::size_t(x * map_rows + y)]) world.controller_of[{x, y}] = v & 0xFF;
        });
    check_load_limits(units, bases, world, findings);
}
