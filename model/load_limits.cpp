#include "model/load_limits.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "model/bases.h"
#include "model/file_check.h"
#include "model/gamefile.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"

namespace {

bool is_real(const unit_record& u) { return !(u.type == NOUNIT && u.status == NO_LOCATION); }
bool is_land_or_air(const unit_record& u) { return unit_type_domain(u.type) != NAVAL_DOMAIN; }
bool is_at_sea(const unit_record& u) { return u.status == SEA_TRANS || u.status == EVAC; }

// A land or air unit that stands on its hex. The rules bring others onto a
// hex only where none stands: a nation entering the war deploys a waiting
// unit at its own hex only when the hex is free (else the unit is made NEW),
// and every placement, move, rebase and landing asks for a free hex.
bool stands_on_its_hex(const unit_record& u) { return is_land_or_air(u) && u.status == ON_MAP; }

std::string who(const unit_record& u) { return gamefile::format("%s (id %i)", u.name.c_str(), u.id); }

// Values by a key nearly always within 0..size-1 (a hex of the grid, a unit
// id): a vector for those, a tree for the others a damaged file may hold.
template <typename T>
class keyed {
public:
    explicit keyed(int size) : dense_(std::size_t(size)) {}
    T& operator[](long long key) {
        return key >= 0 && key < static_cast<long long>(dense_.size()) ? dense_[std::size_t(key)] : sparse_[key];
    }
    // The value of the key, or a T{} when none was set.
    T at(long long key) const {
        if (key >= 0 && key < static_cast<long long>(dense_.size())) return dense_[std::size_t(key)];
        auto it = sparse_.find(key);
        return it == sparse_.end() ? T{} : it->second;
    }

private:
    std::vector<T> dense_;
    std::map<long long, T> sparse_;
};

// One past the largest id the units name (by `of`), at most the ids a list
// holds: the keys a vector takes.
int ids_named(const std::vector<unit_record>& units, int unit_record::*of) {
    int most = -1;
    for (const unit_record& u : units)
        if (u.*of < max_unit_records) most = std::max(most, u.*of);
    return most + 1;
}

// A hex as a key: its place on the grid, or a negative key of its own off it.
long long hex_key(int x, int y) {
    if (on_grid(x, y)) return static_cast<long long>(x) * map_rows + y;
    return -1 - ((static_cast<long long>(std::uint32_t(x)) << 32) | std::uint32_t(y));
}

// The counts of the bounds, each refused past its most with the hex or the
// transport that holds too many: the section and the reason, or no reason.
struct fault {
    const char* section = u_list::section.keyword;
    std::string reason;
};

fault bound_fault(const std::vector<unit_record>& units, const std::vector<base_record>& bases) {
    keyed<unsigned char> on_hex(map_columns * map_rows);  // refused past a few
    keyed<int> aboard(ids_named(units, &unit_record::order));
    int on_map = 0;
    for (const unit_record& u : units) {
        if (!is_real(u)) continue;
        if (stands_on_its_hex(u)) {
            ++on_map;
            if (const int here = ++on_hex[hex_key(u.x, u.y)]; here > most_units_on_a_hex)
                return {u_list::section.keyword,
                        gamefile::format("line %i: %i land and air units stand on the hex %i,%i; the most a hex "
                                         "holds is %i",
                                         u.line, here, u.x, u.y, most_units_on_a_hex)};
        }
        if (!is_at_sea(u)) continue;
        if (const int carried = ++aboard[u.order]; carried > most_units_on_a_transport)
            return {u_list::section.keyword,
                    gamefile::format("line %i: %i units are at sea on the transport id %i; the most a "
                                     "transport carries is %i",
                                     u.line, carried, u.order, most_units_on_a_transport)};
    }
    if (on_map > most_units_on_the_map)
        return {u_list::section.keyword,
                gamefile::format("%i land and air units stand on the map; the most the map holds is %i", on_map,
                                 most_units_on_the_map)};
    // The first base on each hex, as its place in the list from 1.
    keyed<int> base_on_hex(map_columns * map_rows);
    for (std::size_t i = 0; i < bases.size(); ++i) {
        const base_record& b = bases[i];
        if (b.of_start_values) continue;
        int& held = base_on_hex[hex_key(b.x, b.y)];
        if (held == 0) {
            held = int(i) + 1;
            continue;
        }
        const base_record& first = bases[std::size_t(held - 1)];
        return {
            b_list::section.keyword,
            gamefile::format("lines %i and %i: %s and %s stand on the hex %i,%i; the most a hex "
                             "holds is %i base",
                             first.line, b.line, first.name.c_str(), b.name.c_str(), b.x, b.y, most_bases_on_a_hex)};
    }
    return {};
}

// The records the game never writes and plays on from, one note each.
void note_records(const std::vector<unit_record>& units, file_findings& findings) {
    keyed<const unit_record*> by_id(ids_named(units, &unit_record::id));
    bool any_at_sea = false;
    for (const unit_record& u : units) {
        if (!is_real(u)) continue;
        const unit_record*& first = by_id[u.id];
        if (!first) first = &u;
        any_at_sea = any_at_sea || is_at_sea(u);
    }
    if (!any_at_sea) return;
    auto note = [&](const unit_record& u, const std::string& text) {
        findings.note(u_list::section.keyword,
                      gamefile::format("line %i: %s %s", u.line, who(u).c_str(), text.c_str()));
    };
    std::set<int> in_a_ring;
    for (const unit_record& u : units) {
        if (!is_real(u) || !is_at_sea(u)) continue;
        const unit_record* carrier = by_id.at(u.order);
        if (u.order == u.id) {
            note(u, "is at sea on itself; it stays at sea, out of play.");
        } else if (carrier && is_at_sea(*carrier) && carrier->order == u.id) {
            if (in_a_ring.insert(u.id).second && in_a_ring.insert(carrier->id).second)
                note(u, gamefile::format("and %s are at sea, each on the other; they stay at sea, out of play.",
                                         who(*carrier).c_str()));
        } else if (carrier && carrier->type == TRANSPORT && carrier->status != ON_MAP && !is_at_sea(*carrier)) {
            note(u, gamefile::format("is at sea on %s, which is %s; it stays at sea until the transport is back on "
                                     "the map.",
                                     who(*carrier).c_str(), unit_status_name(carrier->status).c_str()));
        }
    }
}

}  // namespace

void check_load_limits(const std::vector<unit_record>& units, const std::vector<base_record>& bases,
                       file_findings& findings) {
    if (const fault f = bound_fault(units, bases); !f.reason.empty()) {
        // "UNITS line 12: ..." for a record, "UNITS: ..." for the whole list.
        const bool of_a_line = f.reason.rfind("line", 0) == 0;
        findings.refuse(gamefile::format("%s%s %s", f.section, of_a_line ? "" : ":", f.reason.c_str()));
        return;
    }
    note_records(units, findings);
}

void check_load_limits(const std::string& path, const std::vector<unit_record>& units, file_findings& findings) {
    check_load_limits(units, b_list::bases_in_file(path), findings);
}
