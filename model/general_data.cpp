#include "model/general_data.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "model/dice.h"
#include "model/field_ranges.h"
#include "model/limits.h"
#include "model/record_fields.h"
#include "model/file_check.h"
#include "model/gamefile.h"
#include "model/messages.h"

general_data game_data;

namespace {

bool in_range(int v, int lo, int hi) { return v >= lo && v <= hi; }

status_links the_status_links;

}  // namespace

status_links& links_of_status() { return the_status_links; }
void status_changed() { call_hook(the_status_links.status_changed); }

general_data::general_data() = default;

// --- Calendar ---------------------------------------------------------------

void general_data::set_impulse(int i) {
    impulse_ = std::clamp(i, 0, 999);
    status_changed();
}

void general_data::set_side(int s) {
    side_ = s == allied_side ? allied_side : axis_side;
    status_changed();
}

void general_data::switch_side() {
    side_ = side_ == axis_side ? allied_side : axis_side;
    status_changed();
}

void general_data::advance_date() {
    if (date_ >= dates - 1) {
        date_ = 0;
        ++year_;
    } else {
        ++date_;
    }
    status_changed();
}

void general_data::advance() {
    if (impulse_ == 0) {
        advance_date();
        reset_turn_allowances();
        clear_adata_flags();
    } else {
        switch_side();
    }
    reset_impulse_allowances();
}

std::string general_data::status_text(const std::array<int, powers>& purse) const {
    // Powers: 0 Russia, 1 Germany, 2 Britain, 3 USA, 4 Italy.
    std::string text;
    if (side_ == axis_side)
        text = gamefile::format("   AXIS(%i)  ITALY(%i)      ALLIED(%i)  RUSSIA(%i)  US(%i)", purse[1], purse[4],
                                purse[2], purse[0], purse[3]);
    else
        text = gamefile::format("   ALLIED(%i)  RUSSIA(%i)  US(%i)       AXIS(%i)  ITALY(%i)", purse[2], purse[0],
                                purse[3], purse[1], purse[4]);
    text +=
        gamefile::format("      %s %s    Impulse .%i", date_name(date_).c_str(), year_name(year_).c_str(), impulse_);
    return text;
}

// --- Per-side data ----------------------------------------------------------

namespace {

// The four levels' ranges, which the "ADATA" check holds a file to: the
// effects raise them no further, so that a game played on from a file
// saves what loads again (and a raid stays in its time). The lows are what
// the columns of the line carry.
constexpr field_range mrls_range{"MRLS level", side_level_floor, side_level_ceiling};
constexpr field_range aws_range{"AWS level", side_level_floor, side_level_ceiling};
constexpr field_range rockets_range{"ROCKETS level", side_level_floor, side_level_ceiling};
constexpr field_range aa_radar_range{"AA-Radar level", aa_radar_level_floor, side_level_ceiling};

int raised(int level, int points, const field_range& range) { return held_sum(level, points, range.low, range.high); }

}  // namespace

void general_data::add_mrls(int side, int points) { sd(side).mrls = raised(sd(side).mrls, points, mrls_range); }
void general_data::add_aws(int side, int points) { sd(side).aws = raised(sd(side).aws, points, aws_range); }
void general_data::add_rockets(int side, int points) {
    sd(side).rockets = raised(sd(side).rockets, points, rockets_range);
}
void general_data::add_aa_radar(int side, int points) {
    sd(side).aa_radar = raised(sd(side).aa_radar, points, aa_radar_range);
}

bool general_data::invasion_flag(int side, int zone) const {
    return in_range(zone, 0, side_data::sea_zones - 1) && sd(side).invasion[std::size_t(zone)];
}
void general_data::set_invasion_flag(int side, int zone, bool value) {
    if (in_range(zone, 0, side_data::sea_zones - 1)) sd(side).invasion[std::size_t(zone)] = value;
}
bool general_data::evacuation_flag(int side, int zone) const {
    return in_range(zone, 0, side_data::sea_zones - 1) && sd(side).evacuation[std::size_t(zone)];
}
void general_data::set_evacuation_flag(int side, int zone, bool value) {
    if (in_range(zone, 0, side_data::sea_zones - 1)) sd(side).evacuation[std::size_t(zone)] = value;
}

void general_data::clear_turn_flags() {
    clear_adata_flags();
    clear_impulse_flags();
}
void general_data::clear_impulse_flags() {
    for (auto& s : sides_) s.evacuation.fill(false);
}
void general_data::clear_adata_flags() {
    for (auto& s : sides_) s.invasion.fill(false);
}

// --- Undo -------------------------------------------------------------------

void general_data::add_undo_hex(int x, int y, int controller) { undo_hexes_.push_back({x, y, controller}); }

void general_data::restore_undo_hexes(const std::function<void(int, int, int)>& give_back) const {
    for (const undo_hex& h : undo_hexes_) give_back(h.x, h.y, h.controller);
}

// --- Sections -------------------------------------------------------------------

bool general_data::find_section(gamefile::LineReader& in, std::string_view keyword) {
    if (in.find_keyword(keyword)) return true;
    message_window& window = messages();
    window.add_line(gamefile::format("%s not found!", std::string(keyword).c_str()));
    window.show_modal();
    return false;
}

bool general_data::open_section(gamefile::LineReader& in, const std::string& file_name, std::string_view keyword) {
    if (!in.open(file_name)) return false;
    return find_section(in, keyword);
}

namespace {

constexpr int gdata_fields = 13;
constexpr int adata_fields = 7 + side_data::sea_zones;

}  // namespace

// The numbers of the "GDATA" and "ADATA" lines.
struct general_lines {
    using gdata_table = std::array<field_slot, gdata_fields>;
    using adata_table = std::array<field_slot, adata_fields>;

    // clang-format off
    // The "GDATA" line, width-limited fields in the order of the line, with
    // the values the calendar and the tables index with. The dice delay is
    // the last field and read whole, so every value written comes back.
    static gdata_table gdata(general_data& g) {
        return {{
            {g.side_, 2, {"side to move", 0, 1}},
            {g.date_, 2, {"date", 0, general_data::dates - 1}},
            // One past the last year: the game has ended.
            {g.year_, 2, {"year", 0, general_data::years}},
            // The impulses of a turn, which the calendar holds at 999.
            {g.impulse_, 3, {"impulse", 0, 999}},
            {g.zone_weather_[0], 2, {"weather", 0, general_data::weather_codes - 1}},
            {g.zone_weather_[1], 2, {"weather", 0, general_data::weather_codes - 1}},
            {g.zone_weather_[2], 2, {"weather", 0, general_data::weather_codes - 1}},
            {g.zone_weather_[3], 2, {"weather", 0, general_data::weather_codes - 1}},
            {g.flag1_, 2, {"first flag", 0, 1}},
            {g.flag2_, 2, {"second flag", 0, 1}},
            {g.end_date_, 2, {"end date", 0, general_data::dates - 1}},
            {g.end_year_, 2, {"end year", 0, general_data::years - 1}},
            // The impulse dialog keeps its pause within 1..99.
            field_slot(g.dice_delay_, 3, {"dice delay", 0, 9999}).read_whole(),
        }};
    }

    // An "ADATA" line: the four levels, the invasion and dissolution chances
    // and the partisan range, then the seven invasion flags. The effects
    // raise and lower the four levels; a raid makes its bomber points times
    // the ROCKETS level attacks, and each attack that gets through scores up
    // to 15 x the AA-Radar level / 100 hits, each hit a round of damage.
    static adata_table adata(side_data& s) {
        return {{
            {s.mrls, 3, mrls_range},
            {s.aws, 3, aws_range},
            {s.rockets, 3, rockets_range},
            {s.aa_radar, 4, aa_radar_range},
            {s.invasion_chance, 3, {"invasion chance", 0, 100}},
            {s.dissolution_chance, 3, {"dissolution chance", 0, 100}},
            // The range of the partisans' die.
            {s.partisan_range, 3, {"partisan range", 0, 999}},
            {s.invasion[0], 2, {"invasion flag", 0, 1}},
            {s.invasion[1], 2, {"invasion flag", 0, 1}},
            {s.invasion[2], 2, {"invasion flag", 0, 1}},
            {s.invasion[3], 2, {"invasion flag", 0, 1}},
            {s.invasion[4], 2, {"invasion flag", 0, 1}},
            {s.invasion[5], 2, {"invasion flag", 0, 1}},
            {s.invasion[6], 2, {"invasion flag", 0, 1}},
        }};
    }
    // clang-format on
};

void general_data::check_file(const std::string& file_name, file_findings& findings) {
    gamefile::LineReader in(file_name);
    if (!in.find_keyword(gdata_keyword)) return;  // the file is no game file: the frame says so
    const std::string line = in.read_line();
    general_data scratch;
    range_check ranges(gdata_keyword);
    const int n = check_line(ranges, in.line_number(), line, general_lines::gdata(scratch), line_form::packed);
    findings.take(ranges);
    if (n < gdata_fields)
        findings.note(gdata_keyword,
                      gamefile::format("line %i holds %i of its %i values; the others keep what they had "
                                       "(the calendar, the weather, the end of the game, the dice delay).",
                                       in.line_number(), n, gdata_fields));
    if (findings.refused()) return;

    in.rewind();
    if (!in.find_keyword(adata_keyword)) {
        findings.note(adata_keyword,
                      "the file holds no such section; the game keeps both sides' levels, chances and "
                      "invasion flags of the game before.");
    } else {
        range_check adata(adata_keyword);
        side_data side;
        int lines = 0;
        for (; lines < 2; ++lines) {
            const std::string line = in.read_line();
            if (in.at_end() && line.empty()) break;
            check_line(adata, in.line_number(), line, general_lines::adata(side), line_form::packed);
        }
        findings.take(adata);
        note_cut_table(findings, adata_keyword, lines, 2);
    }
    if (findings.refused()) return;
    check_tables(in, findings);
}

void general_data::note_cut_table(file_findings& findings, const char* keyword, int lines, int of) {
    if (lines >= of) return;
    findings.note(keyword, gamefile::format("the section ends with the file after %i of its %i lines; the others "
                                            "keep what they had.",
                                            lines, of));
}

bool general_data::read(const std::string& file_name) {
    dice::seed_from_clock();
    // The evacuations of an impulse are not saved: a game read has none, also
    // when it follows a game closed in the middle of an impulse.
    clear_impulse_flags();
    bool found = false;
    gamefile::LineReader in;
    if (open_section(in, file_name, gdata_keyword)) {
        found = true;
        // A value outside its range is an index the game cannot use: that
        // field keeps what it had.
        const general_lines::gdata_table t = general_lines::gdata(*this);
        int v[gdata_fields];
        const int n = scan_fields(in.read_line(), t, line_form::packed, v);
        for (int i = 0; i < n; ++i)
            if (t[std::size_t(i)].range().holds(v[i])) t[std::size_t(i)].set(v[i]);
    }
    read_adata(file_name);
    read_ordata(file_name);
    read_navysearch(file_name);
    read_production(file_name);
    for (int z = 0; z < weather_zones; ++z) read_weather_table(file_name, z);
    read_impulse_table(file_name);
    read_initiative_table(file_name);
    return found;
}

bool general_data::read_adata(const std::string& file_name) {
    gamefile::LineReader in;
    if (!open_section(in, file_name, adata_keyword)) return false;
    for (side_data& s : sides_) read_fields(in.read_line(), general_lines::adata(s), line_form::packed);
    return true;
}

void general_data::write(std::ostream& out) const {
    if (!out) return;
    write_gdata(out);
    write_adata(out);
    write_ordata(out);
    write_navysearch(out);
    write_production(out);
    for (int z = 0; z < weather_zones; ++z) write_weather_table(out, z);
    write_impulse_table(out);
    write_initiative_table(out);
}

void general_data::write_gdata(std::ostream& out) const {
    gamefile::Writer w(out);
    w.keyword_b(gdata_keyword);
    // The tables read the members only.
    w.line(line_of(general_lines::gdata(const_cast<general_data&>(*this)), line_form::packed));
}

void general_data::write_adata(std::ostream& out) const {
    gamefile::Writer w(out);
    w.keyword_b(adata_keyword);
    for (side_data s : sides_) w.line(line_of(general_lines::adata(s), line_form::packed));
}
