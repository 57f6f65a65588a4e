/*
 * Keeps the list of effect records and carries them out by id. A record is read and written
 * through its `fields` table, which `check_file` also uses to test the lines of a file without
 * touching the list. `e_list::apply` sends a matching record one of two ways: four types raise a
 * level of a side in the general data, the others go to the units. `effect_filter` holds the rule
 * for which unit types and nations a record reaches, and `describe` takes its clause on countries
 * from that same filter.
 */
#include "model/effects.h"

#include "model/field_ranges.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_mods.h"
#include "model/messages.h"
#include "model/section_check.h"

e_list effects;

// --- Which units a record reaches ----------------------------------------------------

effect_filter::effect_filter(int side_, int nation_, int domain_, int type_, int mode_, bool minors_)
    : side(side_), nation(nation_), domain(domain_), type(type_),
      mode(type_ == effect_any_unit_type ? ANY_TYPE : mode_), minors(nation_ == effect_all_nations && minors_) {}

bool effect_filter::passes_type(int unit_type) const {
    // The constructor sets ANY_TYPE when the record names no particular type, so `type` is
    // compared only when it is a real one.
    switch (mode) {
    case ALL_BUT_TYPE: return unit_type != type;
    case ONLY_TYPE: return unit_type == type;
    default: return true;
    }
}

bool effect_filter::passes_nation(int unit_nation) const {
    // A record for one nation looks at neither the side nor `minors`. For a whole side the nation
    // must belong to it, and without `minors` the independent majors are left out while the rest
    // of the side passes.
    if (nation != effect_all_nations) return unit_nation == nation;
    if (!nations.is_on_side(unit_nation, side)) return false;
    return minors || !is_independent_major(unit_nation);
}

// --- The record ---------------------------------------------------------------------------

void effect::parse(const std::string& line) { read_fields(line, fields(*this), line_form::separated); }

// `fields` binds its slots to a record that can be written, hence the cast; here the slots are
// only read.
std::string effect::line() const { return line_of_numbers(fields(const_cast<effect&>(*this))); }

// --- The list -------------------------------------------------------------------------------

void clear_effects() { effects.clear(); }

bool e_list::read(const std::string& file_name) {
    messages().set_caption("Loading Effect Records.");
    return read_records(file_name, section);
}

void e_list::write(std::ostream& out) const { write_records(out, section); }

void e_list::check_file(const std::string& file_name, file_findings& findings) {
    const char* without =
        "no development and no upkeep step (the Russian winter, the upgrades) changes the units or "
        "the levels.";
    effect fresh;  // scanned into only, so each line starts from the start values
    const auto table = effect::fields(fresh);
    auto record = [&](int line, const std::string& text, range_check& ranges) {
        const auto [read, v] = checked_record(ranges, line, text, table);
        // An empty line is a record of the start values.
        return line_values{read, text.empty() ? 0 : int(v.size())};
    };
    check_list_section(file_name, section.keyword, section.closing, {without, without}, findings, record);
}

void e_list::apply(int id) const {
    // The walk does not stop at the first match: records that share an id all take effect, in list
    // order.
    for (const effect* e = head_; e; e = e->next) {
        if (e->type == EFFECT_NONE || e->id != id) continue;
        // A level belongs to one of the two sides; a record of another side
        // has no level to raise.
        bool has_level = e->side == general_data::axis_side || e->side == general_data::allied_side;
        // The four level types use the points alone; `percent` counts only for the records passed
        // on to the units.
        switch (e->type) {
        case EFFECT_MRLS:
            if (has_level) game_data.add_mrls(e->side, e->points);
            break;
        case EFFECT_AA_RADAR:
            if (has_level) game_data.add_aa_radar(e->side, e->points);
            break;
        case EFFECT_AWS:
            if (has_level) game_data.add_aws(e->side, e->points);
            break;
        case EFFECT_ROCKETS:
            if (has_level) game_data.add_rockets(e->side, e->points);
            break;
        default:
            apply_effect_to_units(e->type, e->side, e->nation, e->points, e->unit_class, e->unit_type, e->type_mode,
                                  e->minors, e->percent);
            break;
        }
    }
}

std::string effect_type_name(int type) {
    static const char* const names[] = {"No Effect?", "Eff",  "Str",      "Cost", "APs",
                                        "Cur Str",    "MRLS", "AA-Radar", "AWS",  "ROCKETS"};
    // The names stand in the order of the type codes, so a new type needs its name at the matching
    // place.
    return type >= 0 && type <= 9 ? names[type] : "NO-MOD.";
}

namespace {

std::string unit_class_text(int unit_class) {
    switch (unit_class) {
    case 0: return "GROUND unit ";
    case 1: return "AIR unit ";
    case 2: return "NAVAL unit ";
    default: return "NO-GAN? ";
    }
}

}  // namespace

// Gives the text of one record in two halves: the first says what changes and by how much, the
// second which units are singled out or left out. An id without a record gives an empty text.
std::string e_list::describe(int id, bool first_half) const {
    const effect* e = find_by_id(id);
    if (!e) return {};
    if (e->type == EFFECT_NONE) return first_half ? "No Effect." : "";
    if (first_half) {
        std::string text = "Mod ";
        if (e->nation == effect_all_nations)
            text += general_data::alliance_name(e->side, true) + " ";
        else
            text += nations.name(e->nation) + " ";
        if (e->type < EFFECT_MRLS) text += unit_class_text(e->unit_class);
        text += effect_type_name(e->type);
        // Points win over percent: points 2 with percent 10 reads " by 2 pts.", points 0 with
        // percent 10 reads " by 10%.".
        text += e->points != 0 ? gamefile::format(" by %i pts.", e->points) : gamefile::format(" by %i%%.", e->percent);
        return text;
    }
    // A side's level (MRLS, AA-Radar, AWS, ROCKETS) serves every unit of the
    // side: no units are picked, so nothing is said of them.
    if (e->type >= EFFECT_MRLS && e->type <= EFFECT_ROCKETS) return {};
    std::string text;
    if (e->unit_type != effect_any_unit_type) {
        if (e->type_mode == ALL_BUT_TYPE)
            text += gamefile::format("eXcludes %s.", unit_type_name(e->unit_type).c_str());
        else if (e->type_mode == ONLY_TYPE)
            text += gamefile::format("Affects %s only.", unit_type_name(e->unit_type).c_str());
    }
    // The clause says what the selection does: with every nation of the side
    // and the flag clear, the other powers are the ones left out.
    effect_filter f = e->filter();
    // The filter's flag is read, not the record's: the constructor clears it for a record of one
    // nation, which therefore comes to the last branch.
    if (f.minors)
        text += " Includes minor countries.";
    else if (f.nation == effect_all_nations)
        text += " eXcludes Russia, the USA and Italy.";
    else
        text += " eXcludes minor countries.";
    return text;
}
