#include "model/general_data.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "model/field_ranges.h"
#include "model/file_check.h"
#include "model/gamefile.h"
#include "model/limits.h"
#include "model/messages.h"

general_data game_data;

namespace {

std::uint64_t generator = 0;
std::string program_folder;
bool program_folder_set = false;

// The folder of the running program, with a trailing '/'.
std::string executable_folder() {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    std::string dir = error ? std::string(".") : exe.parent_path().string();
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

bool in_range(int v, int lo, int hi) { return v >= lo && v <= hi; }

status_links the_status_links;

}  // namespace

status_links& links_of_status() { return the_status_links; }
void status_changed() { call_hook(the_status_links.status_changed); }

std::array<int, 14> general_data::positions_ = {20, 20, 20, 30, 10, 10, 10, 10, 300, 300, 50, 200, 482, 501};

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

// The four levels' ranges, which the "ADATA" check holds a file to.
constexpr field_range mrls_range{"MRLS level", side_level_floor, side_level_ceiling};
constexpr field_range aws_range{"AWS level", side_level_floor, side_level_ceiling};
constexpr field_range rockets_range{"ROCKETS level", side_level_floor, side_level_ceiling};
constexpr field_range aa_radar_range{"AA-Radar level", aa_radar_level_floor, side_level_ceiling};

// The effects raise and lower a level within its floor and its ceiling
// (model/limits.h).
int raised(int level, int points, int floor) { return held_sum(level, points, floor, side_level_ceiling); }

}  // namespace

void general_data::add_mrls(int side, int points) { sd(side).mrls = raised(sd(side).mrls, points, side_level_floor); }
void general_data::add_aws(int side, int points) { sd(side).aws = raised(sd(side).aws, points, side_level_floor); }
void general_data::add_rockets(int side, int points) {
    sd(side).rockets = raised(sd(side).rockets, points, side_level_floor);
}
void general_data::add_aa_radar(int side, int points) {
    sd(side).aa_radar = raised(sd(side).aa_radar, points, aa_radar_level_floor);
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

// --- Dice ---------------------------------------------------------------------

namespace {

std::uint32_t clock_seconds() { return std::uint32_t(std::time(nullptr)); }
general_data::clock_seed_function clock_seed = clock_seconds;

}  // namespace

void general_data::set_clock_seed(clock_seed_function source) { clock_seed = source ? source : clock_seconds; }

void general_data::seed_from_clock() { seed(clock_seed(), 0); }

void general_data::seed(std::uint32_t low, std::uint32_t high) { generator = (std::uint64_t(high) << 32) | low; }

std::uint64_t general_data::generator_state() { return generator; }

int general_data::random(int n) {
    if (n < 1) return 0;
    std::uint32_t low = std::uint32_t(generator) * 22695477u + 1u;
    generator = (generator & 0xFFFFFFFF00000000ull) | low;
    int value = int((low >> 16) & 0x7FFF);
    return int(value % (static_cast<long long>(n) + 1));
}

int general_data::random_wide() {
    generator = generator * ((0x15Aull << 32) + 0x4E35ull) + 1ull;
    return int((generator >> 32) & 0x7FFFFFFF);
}

// --- Arithmetic ---------------------------------------------------------------

int general_data::half(int n, bool round_up) {
    if (n == 0) return 0;
    return n / 2 + (round_up && is_odd(n) ? 1 : 0);
}

float general_data::percent_of(int n, int p) {
    if (n == 0) return 0.0f;
    return float(n) * (float(p) * 0.01f);
}

// In whole numbers: the product through a float would give 28 for 29 percent
// of 100.
int general_data::percent_of_int(int n, int p) {
    if (n == 0) return 0;
    long long v = (long long)n * p / 100;
    return int(std::clamp(v, (long long)INT_MIN, (long long)INT_MAX));
}

int int_abs(int n) { return n < 0 ? (n == INT_MIN ? INT_MAX : -n) : n; }

int str_to_int(std::string_view text) {
    std::size_t p = 0;
    while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    long long v = 0;
    while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
        if (v <= INT_MAX) v = v * 10 + (text[p] - '0');
        ++p;
    }
    if (negative) v = -v;
    return int(std::clamp(v, (long long)INT_MIN, (long long)INT_MAX));
}

// --- Files and folders --------------------------------------------------------

std::string general_data::exe_dir() {
    if (!program_folder_set) {
        program_folder = executable_folder();
        program_folder_set = true;
    }
    return program_folder;
}

void general_data::set_exe_dir(const std::string& folder) {
    program_folder = folder;
    if (!program_folder.empty() && program_folder.back() != '/') program_folder += '/';
    program_folder_set = true;
}

std::string general_data::bmp_path(const std::string& name) { return exe_dir() + "bmp/" + name; }
std::string general_data::runtime_path(const std::string& name) { return exe_dir() + "runtime/" + name; }
std::string general_data::stratmap_path() { return runtime_path("stratmap.bmp"); }

bool general_data::make_runtime_dir() {
    std::error_code error;
    std::filesystem::create_directories(exe_dir() + "runtime", error);
    return !error;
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

// The "GDATA" line's fields: widths 2 2 2 3, 2 for each zone's weather, 2 2 2
// 2; the dice delay is the last field of the line and is read whole, so every
// value written comes back. The number of fields read.
constexpr int gdata_fields = 13;
int scan_gdata(const std::string& line, int (&v)[gdata_fields]) {
    gamefile::Fields f(line);
    const int widths[12] = {2, 2, 2, 3, 2, 2, 2, 2, 2, 2, 2, 2};
    int n = 0;
    while (n < 12 && f.integer(v[n], widths[n])) ++n;
    if (n == 12 && f.integer(v[12])) ++n;
    return n;
}

// An "ADATA" line: the four levels, the invasion and dissolution chances and
// the partisan range in widths 3 3 3 4 3 3 3, then the seven invasion flags
// in width 2. The number of fields read.
constexpr int adata_fields = 7 + side_data::sea_zones;
int scan_adata(const std::string& line, int (&v)[adata_fields]) {
    gamefile::Fields f(line);
    const int widths[7] = {3, 3, 3, 4, 3, 3, 3};
    int n = 0;
    while (n < adata_fields && f.integer(v[n], n < 7 ? widths[n] : 2)) ++n;
    return n;
}

// clang-format off
// The numbers of an "ADATA" line, in the order of the line: what the game
// holds in play. The effects raise and lower the four levels; a raid makes
// its bomber points times the ROCKETS level attacks, and each attack that
// gets through scores up to 15 x the AA-Radar level / 100 hits, each hit a
// round of damage: those two are kept to what a raid gets through in time.
constexpr field_range adata_ranges[adata_fields] = {
    mrls_range,                       aws_range,                            rockets_range,
    aa_radar_range,                   {"invasion chance", 0, 100},          {"dissolution chance", 0, 100},
    {"partisan range", 0, 999},       {"invasion flag", 0, 1},              {"invasion flag", 0, 1},
    {"invasion flag", 0, 1},          {"invasion flag", 0, 1},              {"invasion flag", 0, 1},
    {"invasion flag", 0, 1},          {"invasion flag", 0, 1},
};
// clang-format on

}  // namespace

void general_data::check_file(const std::string& file_name, file_findings& findings) {
    // clang-format off
    // The numbers of the "GDATA" line, in the order of the line.
    static constexpr field_range gdata_ranges[gdata_fields] = {
        {"side to move", 0, 1},                {"date", 0, dates - 1},              {"year", 0, years},
        {"impulse", 0, 999},                   {"weather", 0, weather_codes - 1},   {"weather", 0, weather_codes - 1},
        {"weather", 0, weather_codes - 1},     {"weather", 0, weather_codes - 1},   {"first flag", 0, 1},
        {"second flag", 0, 1},                 {"end date", 0, dates - 1},          {"end year", 0, years - 1},
        {"dice delay", 0, 9999},
    };
    // clang-format on
    gamefile::LineReader in(file_name);
    if (!in.find_keyword("GDATA")) return;  // the file is no game file: the frame says so
    const std::string line = in.read_line();
    int v[gdata_fields] = {};
    const int n = scan_gdata(line, v);
    range_check ranges("GDATA");
    ranges.record(in.line_number(), std::span(gdata_ranges).first(std::size_t(n)), v);
    findings.refuse(ranges);
    if (n < gdata_fields)
        findings.note("GDATA", gamefile::format("line %i holds %i of its %i values; the others keep what they had "
                                                "(the calendar, the weather, the end of the game, the dice delay).",
                                                in.line_number(), n, gdata_fields));
    if (findings.refused()) return;

    in.rewind();
    if (!in.find_keyword("ADATA")) {
        findings.note("ADATA",
                      "the file holds no such section; the game keeps both sides' levels, chances and "
                      "invasion flags of the game before.");
    } else {
        range_check adata("ADATA");
        int lines = 0;
        for (; lines < 2; ++lines) {
            const std::string line = in.read_line();
            if (in.at_end() && line.empty()) break;
            int v[adata_fields] = {};
            const int read = scan_adata(line, v);
            adata.record(in.line_number(), std::span(adata_ranges).first(std::size_t(read)), v);
        }
        findings.refuse(adata);
        note_cut_table(findings, "ADATA", lines, 2);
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
    seed_from_clock();
    // The evacuations of an impulse are not saved: a game read has none, also
    // when it follows a game closed in the middle of an impulse.
    clear_impulse_flags();
    bool found = false;
    gamefile::LineReader in;
    if (open_section(in, file_name, "GDATA")) {
        found = true;
        int v[gdata_fields] = {side_,
                               date_,
                               year_,
                               impulse_,
                               zone_weather_[0],
                               zone_weather_[1],
                               zone_weather_[2],
                               zone_weather_[3],
                               flag1_,
                               flag2_,
                               end_date_,
                               end_year_,
                               dice_delay_};
        const int n = scan_gdata(in.read_line(), v);
        // A value outside its range is an index the game cannot use: that
        // field keeps what it had.
        if (n > 0 && in_range(v[0], 0, 1)) side_ = v[0];
        if (n > 1 && in_range(v[1], 0, dates - 1)) date_ = v[1];
        if (n > 2 && in_range(v[2], 0, years)) year_ = v[2];
        if (n > 3 && in_range(v[3], 0, 999)) impulse_ = v[3];
        for (int z = 0; z < weather_zones; ++z)
            if (n > 4 + z && in_range(v[4 + z], 0, weather_codes - 1)) zone_weather_[std::size_t(z)] = v[4 + z];
        if (n > 8) flag1_ = v[8] != 0;
        if (n > 9) flag2_ = v[9] != 0;
        if (n > 10 && in_range(v[10], 0, dates - 1)) end_date_ = v[10];
        if (n > 11 && in_range(v[11], 0, years - 1)) end_year_ = v[11];
        if (n > 12) dice_delay_ = v[12];  // the impulse dialog keeps its pause within 1..99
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
    if (!open_section(in, file_name, "ADATA")) return false;
    for (side_data& s : sides_) {
        // clang-format off
        int v[adata_fields] = {
            s.mrls, s.aws, s.rockets, s.aa_radar, s.invasion_chance, s.dissolution_chance, s.partisan_range};
        // clang-format on
        for (int z = 0; z < side_data::sea_zones; ++z) v[7 + z] = s.invasion[std::size_t(z)];
        scan_adata(in.read_line(), v);
        s.mrls = v[0];
        s.aws = v[1];
        s.rockets = v[2];
        s.aa_radar = v[3];
        s.invasion_chance = v[4];
        s.dissolution_chance = v[5];
        s.partisan_range = v[6];
        for (int z = 0; z < side_data::sea_zones; ++z) s.invasion[std::size_t(z)] = v[7 + z] != 0;
    }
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
    w.keyword_b("GDATA");
    gamefile::FieldLine line;
    line.add(side_, 2).add(date_, 2).add(year_, 2).add(impulse_, 3);
    for (int weather : zone_weather_) line.add(weather, 2);
    line.add(flag1_ ? 1 : 0, 2).add(flag2_ ? 1 : 0, 2).add(end_date_, 2).add(end_year_, 2).add(dice_delay_, 3);
    w.line(line.str());
}

void general_data::write_adata(std::ostream& out) const {
    gamefile::Writer w(out);
    w.keyword_b("ADATA");
    for (const side_data& s : sides_) {
        gamefile::FieldLine line;
        line.add(s.mrls, 3).add(s.aws, 3).add(s.rockets, 3).add(s.aa_radar, 4);
        line.add(s.invasion_chance, 3).add(s.dissolution_chance, 3).add(s.partisan_range, 3);
        for (bool flag : s.invasion) line.add(flag ? 1 : 0, 2);
        w.line(line.str());
    }
}
