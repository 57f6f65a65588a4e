#include "economy/bomber.h"

#include <algorithm>
#include <array>

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/log_file.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/record_fields.h"
#include "model/section_check.h"
#include "model/unit_list.h"
#include "model/unit_mods.h"

bomber_state bombers;

namespace {

bomber_windows windows;

// What a side outside the two reads, and where writes to one go.
const bomber_fleet no_fleet;
bomber_fleet ignored_fleet;

bool valid_side(int side) { return side == general_data::axis_side || side == general_data::allied_side; }

constexpr int interceptor_step = 10;
constexpr int interception_cap = 50;
constexpr int factory_base = 15;
constexpr int oil_base = 50;
// The damage rounds made at once: the lines past the kept ones are counted,
// not held.
constexpr int damage_batch = 1000;

}  // namespace

bomber_windows& links_of_bomber() { return windows; }

int bomber_raid::interceptor_total() const {
    int total = 0;
    for (int n : interceptors) total += n;
    return total;
}

// --- The fleets -------------------------------------------------------------------------

const bomber_fleet& bomber_state::fleet(int side) const {
    return valid_side(side) ? fleets_[std::size_t(side)] : no_fleet;
}

bomber_fleet& bomber_state::fleet_ref(int side) {
    if (!valid_side(side)) return ignored_fleet = bomber_fleet();
    return fleets_[std::size_t(side)];
}

// Both are bytes, as the fleet's line reads them.
void bomber_state::set_target_type(int side, int type) {
    fleet_ref(side).target_type = static_cast<unsigned char>(type);
}
void bomber_state::set_target_owner(int side, int owner) {
    fleet_ref(side).target_owner = static_cast<unsigned char>(owner);
}

void bomber_state::add_bomber_points(int side, int n) {
    bomber_fleet& f = fleet_ref(side);
    f.points = int(std::clamp(0LL + f.points + n, 0LL, 0LL + point_limit));
}

std::string bomber_state::target_type_name(int type) {
    static const char* const names[] = {"Factories", "Harbors", "OIL Production"};
    return type >= BOMB_FACTORIES && type <= BOMB_OIL ? names[type] : "??";
}

int bomber_state::attack_count(int side) const { return bomber_points(side) * game_data.rockets_level(side); }

// --- The raid ------------------------------------------------------------------------------

int bomber_state::interception_threshold(int interceptors) {
    return int(std::min(0LL + interceptor_step * 1LL * interceptors, 0LL + interception_cap));
}

int bomber_state::hit_chance(int type, int aa_radar_level) {
    const int base = type == BOMB_OIL ? oil_base : factory_base;
    return base * aa_radar_level / 100;
}

void bomber_state::fly(bomber_raid& raid) const {
    const int through = interception_threshold(raid.interceptor_total());
    if (raid.interceptor_total() < 1) {
        raid.cleared = raid.attacks;
    } else {
        for (int i = 0; i < raid.attacks; ++i) {
            if (general_data::roll_d100() >= through)
                ++raid.cleared;
            else if (general_data::coin_flip())
                ++raid.shot_down;
            else
                ++raid.turned_back;
        }
    }
    const int c = hit_chance(raid.target_type, game_data.aa_radar_level(enemy_side(raid.side)));
    for (int i = 0; i < raid.cleared; ++i) {
        if (raid.target_type == BOMB_OIL)
            raid.hits += general_data::roll_d100() <= c ? 1 : 0;
        else
            raid.hits += general_data::random(c) + 1;
    }
}

std::optional<bomber_raid> bomber_state::strategic_bombing(int side) {
    interceptors_.fill(0);
    bomber_raid raid;
    raid.side = side;
    raid.target_owner = target_owner(side);
    raid.target_type = target_type(side);
    raid.attacks = attack_count(side);
    if (!nations.is_at_war(raid.target_owner)) return std::nullopt;
    units.collect_interceptors(raid.target_owner, interceptors_, raid.interceptor_names);
    raid.interceptors = interceptors_;
    fly(raid);
    raid.damage_lines = apply_bomb_damage(side, raid.hits);
    game_log.log_line(gamefile::format("%i Bomb Hits on %s  %s\n", raid.hits,
                                       nations.adjective(raid.target_owner).c_str(),
                                       target_type_name(raid.target_type).c_str()));
    call_hook(windows.show_raid_results, raid);
    // Every attack of a bomber point may be shot down: with more than one
    // attack a point, the losses can outnumber the points, which stop at 0.
    add_bomber_points(side, -raid.shot_down);
    return raid;
}

std::vector<std::string> bomber_state::apply_bomb_damage(int side, int hits) {
    const int owner = target_owner(side);
    const int type = target_type(side);
    std::vector<std::string> lines;
    if (type < BOMB_FACTORIES || type > BOMB_OIL) return lines;
    // The rounds go in batches so that a huge number of hits (levels far
    // beyond any scenario's) keeps only the lines a player can read. Every
    // round picks its unit from the same candidates, so the batches do what
    // one call would.
    int unlisted = 0;
    for (int done = 0; done < hits; done += damage_batch) {
        const int n = std::min(damage_batch, hits - done);
        std::vector<std::string> batch =
            type == BOMB_OIL ? unit_ap_loss(n, owner) : unit_cost_increase(n, owner, type == BOMB_HARBORS);
        for (std::string& line : batch) {
            if (int(lines.size()) < kept_damage_lines)
                lines.push_back(std::move(line));
            else
                ++unlisted;
        }
    }
    if (unlisted > 0) lines.push_back(gamefile::format("%i more hits not listed.", unlisted));
    return lines;
}

// --- Targets --------------------------------------------------------------------------------

void bomber_state::check_target_change(int side) {
    if (side != general_data::axis_side || is_computer_nation(GERMANY)) return;
    bomber_fleet& axis = fleet_ref(side);
    const char* text = nullptr;
    if (nations.alliance(RUSSIA) == CONQUERED && axis.target_owner == RUSSIA &&
        nations.alliance(BRITAIN) != CONQUERED) {
        axis.target_owner = BRITAIN;
        text = "BOMBER Target changed to BRITAIN.";
    } else if (nations.alliance(BRITAIN) == CONQUERED && axis.target_owner == BRITAIN &&
               nations.alliance(RUSSIA) == ALLIED) {
        axis.target_owner = RUSSIA;
        text = "BOMBER Target changed to RUSSIA.";
    }
    if (!text) return;
    messages().set_caption("BOMBER Target change.");
    show_message(text);
}

bool bomber_state::can_change_target_owner(int side) {
    return side == general_data::axis_side && nations.is_at_war(RUSSIA);
}

void bomber_state::change_target_owner(int side) {
    bomber_fleet& f = fleet_ref(side);
    if (f.target_owner != RUSSIA && nations.is_at_war(RUSSIA))
        f.target_owner = RUSSIA;
    else if (f.target_owner == RUSSIA)
        f.target_owner = BRITAIN;
}

// --- The game file --------------------------------------------------------------------------

namespace {

constexpr const char* bomber_keyword = bomber_state::keyword;

// clang-format off
// The numbers of a fleet's "BOMBER" line, in the order of the line.
std::array<field_slot, 4> fleet_fields(bomber_fleet& f) {
    return {{
        // Every rule that changes them holds them within 0 and their ceiling.
        {f.points, 2, {"bomber points", 0, bomber_state::point_limit}},
        // A byte: the raid knows its three kinds of target.
        {f.target_type, 2, {"target type", BOMB_FACTORIES, BOMB_OIL}},
        // A byte: the nation bombed, whose planes intercept and whose units
        // take the damage.
        {f.target_owner, 2, {"target owner", 0, NATION_COUNT - 1}},
        // The PP a purse pays for a point: within the three columns.
        {f.price, 3, {"price", 0, 999}},
    }};
}
// clang-format on

}  // namespace

bool bomber_state::read_bomber(const std::string& file_name) {
    gamefile::LineReader in;
    if (!general_data::open_section(in, file_name, bomber_keyword)) return false;
    // A field that does not scan keeps its value, and so do those after it.
    for (bomber_fleet& f : fleets_) read_fields(in.read_line(), fleet_fields(f), line_form::packed);
    return true;
}

void bomber_state::check_file(const std::string& file_name, file_findings& findings) {
    bomber_fleet scratch;
    const std::array<field_slot, 4> fields = fleet_fields(scratch);
    check_fixed_section(
        file_name, bomber_keyword, sides, int(fields.size()),
        {"both sides' bomber fleets keep what the game before left (or none).", "what the game before left (or none)."},
        findings, checked_lines(fields, line_form::packed));
}

void bomber_state::write_bomber(std::ostream& out) const {
    gamefile::Writer w(out);
    w.keyword_a(bomber_keyword);
    // Each value within what its field carries, and a blank before a value
    // that fills its field after one that does not, so that every field
    // reads back as it was. The table only reads the values.
    for (bomber_fleet f : fleets_) w.line(line_of(fleet_fields(f), line_form::packed) + " ");
    w.empty_line();
}
