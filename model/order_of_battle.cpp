/*
 * Builds the texts the order of battle shows from the global unit list, asking the nations which
 * side a unit's nation is on. rows picks and orders the units and hands each to row_of, which
 * copies what the drawing needs; details_of and timeline_row answer for a single unit. No state is
 * kept here, so a row made before its unit changes still shows the old values.
 */
#include "model/order_of_battle.h"

#include <algorithm>

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"

namespace order_of_battle {

row row_of(const unit& u) {
    row r;
    r.id = u.id();
    r.status_letter = unit_status_letter(u.status());
    r.nation = u.nation();
    r.german_afv = u.is_german_afv();
    // Sunk is tested first, so a unit that is both sunk and damaged is marked 'S'.
    r.ship_mark = u.is_sunk() ? 'S' : u.is_damaged() ? 'D' : ' ';
    r.type = u.type();
    // The widths pad but do not cut: a name longer than 13 characters pushes the later columns to
    // the right.
    r.text = gamefile::format("%-13s %2.0f (%3i) %1i               %c%2i%c%c", u.name().c_str(), u.full_strength(),
                              u.efficiency(), u.ap_max(), r.status_letter, r.nation, r.german_afv ? '*' : ' ',
                              r.ship_mark);
    return r;
}

std::string title(int alliance) { return gamefile::format("%-s OB", general_data::alliance_name(alliance, true).c_str()); }

std::vector<row> rows(int alliance, int grouping) {
    std::vector<row> out;
    if (alliance == no_alliance) return out;
    auto on_side = [alliance](const unit& u) { return nations.is_on_side(u.nation(), alliance); };
    // Every status but NO_LOC, in order.
    auto by_status = [&](auto wanted) {
        // A pass over the whole unit list for each status does the sorting, so units of equal
        // status stay in list order.
        for (int status = ON_MAP; status < NO_LOCATION; ++status)
            for (const unit& u : units)
                if (u.status() == status && wanted(u)) out.push_back(row_of(u));
    };
    switch (grouping) {
        case by_location: by_status(on_side); break;
        case by_nation:
            // The range takes in the ids below NATION_COUNT (0..22) and leaves out NO_NATION (30).
            // Each nation's units come in status order.
            for (int n = 0; n <= 22; ++n)
                if (nations.is_on_side(n, alliance)) by_status([n](const unit& u) { return u.nation() == n; });
            break;
        case by_type:
            for (int type = 0; type < NOUNIT; ++type)
                for (const unit& u : units)
                    if (u.type() == type && on_side(u)) out.push_back(row_of(u));
            break;
        default: break;
    }
    return out;
}

// The values are 0x00BBGGRR: 0xFF0000 for 'B' is pure blue and 0x000080 for 'D' dark red. A letter
// without a case, such as the 'X' a row starts with, shows as magenta.
std::uint32_t text_colour(char letter) {
    switch (letter) {
        case 'M': return 0x008000;
        case 'B': return 0xFF0000;
        case 'P': case 'I': return 0xFFFFFF;
        case 'R': case 'N': return 0x808000;
        case 'D': return 0x000080;
        case 'E': return 0x808080;
        case 'S': return 0x800000;
        case 'V': return 0xFFFF00;
        case 'G': case 'T': return 0x000000;
        default: return 0xFF00FF;
    }
}

std::uint32_t icon_background(char ship_mark) {
    if (ship_mark == 'D') return 0x0000FF;
    if (ship_mark == 'S') return 0x000000;
    return 0xC0C0C0;
}

// With 10 rows, index 8 and step 6 give 14, held at 9. The empty list is answered first because
// std::clamp needs a lower bound that is not above the upper one.
int moved_selection(int index, int step, int count) {
    if (count <= 0) return -1;
    return std::clamp(index + step, 0, count - 1);
}

details details_of(const unit& u) {
    details d;
    const std::string status = unit_status_name(u.status());
    d.name = gamefile::format("%s - %s", u.name().c_str(), unit_type_name(u.type()).c_str());
    switch (u.status()) {
        case BUILDABLE: d.location = gamefile::format("%s Bld Turns:%i.", status.c_str(), u.build_time()); break;
        case IN_PRODUCTION:
        case ELIMINATED: d.location = gamefile::format("%s Turns:%i.", status.c_str(), u.countdown()); break;
        case RECRUITABLE:
            d.location = gamefile::format("%s in %s.", status.c_str(), nations.name(u.recruit_country()).c_str());
            break;
        default: d.location = status; break;
    }
    d.strength = gamefile::format("Str      %2.1f (%2.1f)", u.strength(), u.full_strength());
    d.ap = gamefile::format("AP       %i", u.ap_max());
    d.efficiency = gamefile::format("Eff      %i", u.efficiency());
    d.cost = gamefile::format("Cost     %i", u.cost());
    const char* name = u.name().c_str();
    if (u.status() == ON_MAP && !u.is_naval()) {
        d.where1 = gamefile::format("%-s is located", name);
        d.where2 = gamefile::format("in %s", nations.name(u.hex_owner()).c_str());
    } else if (u.status() == ON_MAP) {
        d.where1 = gamefile::format("%-s is in the", name);
        d.where2 = sea_zone_name(u.sea_zone());
    } else if (u.status() == SEA_TRANS || u.status() == EVAC) {
        // For anything but a HARBOR in these two statuses, the unit's order is read as the id of
        // the unit that carries it.
        if (u.type() == HARBOR) {
            d.where1 = gamefile::format("%-s szone: %s", name, sea_zone_name(u.sea_zone()).c_str());
        } else {
            // A transport sunk or removed since leaves its cargo without one.
            const unit* carrier = units.find_by_id(u.order());
            d.where1 = gamefile::format("%-s is in the", name);
            d.where2 = carrier ? carrier->name() : "(no transport)";
        }
    }
    return d;
}

int timeline_row(const unit& u) {
    // This test comes before the status. A long countdown is held in the last row: 9 turns give
    // row 7.
    if (u.is_new_or_reserve()) return 0;
    if (u.status() != IN_PRODUCTION) return -1;
    // A countdown read from a file below 0 stands in the first row.
    return std::clamp(u.countdown(), 0, 7);
}

}  // namespace order_of_battle
