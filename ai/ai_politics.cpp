#include "ai/ai_politics.h"

#include <algorithm>
#include <climits>

#include "ai/ai_loops.h"
#include "economy/politics.h"
#include "model/bases.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/places.h"
#include "model/unit_list.h"

namespace {

constexpr int press_points = 15;
constexpr int press_year = 1;  // 1940
// The press ends when the points run out or the nation takes a side; the
// cap only guards against a press that neither spends nor moves.
constexpr int press_cap = 1000;
// Every press moves one of the two on by at least 5 (the bonus the politics
// add to every gain, backfire and small cost): a failure costs the side at
// least 5 points, and a success or a backfire moves the nation's attitude at
// least 5 along the 200 between the two sides' ends, where it takes a side.
constexpr int least_press_step = 5;
constexpr int attitude_span = 200;

// The rounds within which a press of a side holding `points` ends by its
// own progress: at most points / 5 + 1 failures, and between two of them at
// most 200 / 5 presses that do not fail.
int press_rounds(int points) {
    const long long failures = std::max(points, 0) / least_press_step + 1;
    const long long rounds = (failures + 1) * (attitude_span / least_press_step + 1);
    return int(std::min<long long>(rounds, INT_MAX));
}
constexpr int axis_spain_chance = 40;
constexpr int vichy_accepted_below = 76;
constexpr int preparation_accepted_below = 91;

bool is(int n, int code) { return nations.alliance(n) == code; }
bool neutral(int n) { return is(n, NEUTRAL); }
bool conquered(int n) { return is(n, CONQUERED); }
int year() { return game_data.year(); }
bool temperate_dry() { return general_data::zone_weather(general_data::zone_temperate) == general_data::weather_dry; }
// Britain fights on and the Axis has a foothold in the British Isles.
bool axis_in_fighting_britain() { return is(BRITAIN, ALLIED) && units.count_land_units_in_britain(AXIS) > 0; }

// --- the conditions of each declaration -------------------------------------------

bool benelux_ready() {
    return conquered(POLAND) && !nations.is_at_war(BENELUX) && !conquered(BENELUX) && year() >= 1 &&
           game_data.date() >= 1 && temperate_dry();
}

// The Axis presses Spain first when it may declare war this year; war only
// follows when Spain is still neutral after the press.
bool axis_spain_ready() {
    if (!neutral(SPAIN)) return false;
    const bool may = year() <= 2 && !politics.is_russia_preparing() && !is(RUSSIA, ALLIED) && conquered(FRANCE);
    if (!may) return false;
    ai_press(SPAIN, AXIS);
    return neutral(SPAIN) && general_data::chance(axis_spain_chance);
}

bool vichy_ready() {
    return neutral(VICHY) && year() <= 3 && !politics.is_russia_preparing() && conquered(FRANCE) && conquered(SPAIN);
}

bool persia_ready() {
    return neutral(PERSIA) && year() <= 3 && conquered(FRANCE) && conquered(SPAIN) &&
           count_african_bases(ALLIED) == 0 && is(hex_grid.controller(places::beirut.x, places::beirut.y), AXIS) &&
           units.count_units_in_north_africa(AXIS) >= 3;
}

bool russia_ready() {
    return is(RUSSIA, ALLIED_FRIENDLY) && conquered(FRANCE) && !axis_in_fighting_britain() && year() >= 2 &&
           politics.is_russia_preparing() && temperate_dry();
}

bool turkey_ready() { return conquered(RUSSIA) && !axis_in_fighting_britain(); }

bool allied_spain_ready() {
    return neutral(SPAIN) && year() >= 3 && units.count_units_in_north_africa(ALLIED) >= 12 &&
           units.count_units_in_north_africa(AXIS) == 0 && count_african_bases(AXIS) == 0;
}

bool hungary_ready() {
    return neutral(HUNGARY) && nations.break_value(HUNGARY) >= 0 &&
           hex_grid.controller(places::hungary_gate.x, places::hungary_gate.y) == RUSSIA &&
           units.count_land_units_in_nation(GERMANY, ALLIED) >= 10 && year() >= 5;
}

struct declaration {
    int declarer;  // must be played by the computer
    int nation;
    int joins;  // the side the nation joins: the declarer's enemy
    bool (*ready)();
    const char* announcement;
    bool logged;  // the announcement also goes to the computer-opponent log
    const char* caption;
};

// clang-format off
const declaration benelux      = {GERMANY, BENELUX, ALLIED, benelux_ready,
                                  "The AXIS declares war on BENELUX!",  false, "AI- Benelux war check passed."};
const declaration axis_spain   = {GERMANY, SPAIN,   ALLIED, axis_spain_ready,
                                  "The AXIS declare war on Spain!",     true,  "Axis AI- Spain war check passed."};
const declaration vichy        = {GERMANY, VICHY,   ALLIED, vichy_ready,
                                  "The AXIS declare war on Vichy!",     true,  "Axis AI- Vichy war check passed."};
const declaration persia       = {GERMANY, PERSIA,  ALLIED, persia_ready,
                                  "The AXIS declare war on Persia!",    true,  "Axis AI- Persia war check passed."};
const declaration russia       = {GERMANY, RUSSIA,  ALLIED, russia_ready,
                                  "The AXIS declare war on Russia!",    false, "AI- Russia war check passed."};
const declaration turkey       = {GERMANY, TURKEY,  ALLIED, turkey_ready,
                                  "The AXIS declare war on Turkey!",    false, "AI- Turkey war check passed."};
const declaration allied_spain = {BRITAIN, SPAIN,   AXIS,   allied_spain_ready,
                                  "The ALLIES declare war on Spain!",   false, "Allied AI- Spain war check passed."};
const declaration hungary      = {RUSSIA,  HUNGARY, AXIS,   hungary_ready,
                                  "The ALLIES declare war on Hungary!", false, "Allied AI- Hungary war check passed."};
// clang-format on

// A nation that can no longer enter the war is never declared on, so that
// no announcement comes without its entry (and Turkey's not in every impulse
// once Russia has fallen).
void check(const declaration& d) {
    if (!is_computer_nation(d.declarer) || !politic_state::can_enter_war(d.nation) || !d.ready()) return;
    ai_politics_message(d.announcement);
    if (d.logged) ai_log.write(std::string(d.announcement) + "\n");
    politics.nation_joins_war(d.nation, d.joins, true, true, d.caption);
}

}  // namespace

void ai_politics_for_nation(int power) {
    switch (power) {
    case RUSSIA: check(hungary); break;
    case GERMANY:
        if (is_computer_nation(GERMANY)) ai_press_best(AXIS);
        for (const declaration* d : {&benelux, &axis_spain, &vichy, &persia, &russia, &turkey}) check(*d);
        break;
    case BRITAIN:
        if (is_computer_nation(BRITAIN)) ai_press_best(ALLIED);
        check(allied_spain);
        break;
    default: break;
    }
}

void ai_press_best(int side) {
    if (year() < press_year || politics.political_points(side) < press_points) return;
    const int target = politics.best_press_target(side);
    if (target != NO_NATION) ai_press(target, side);
}

void ai_press(int n, int side) {
    ai_log.write(gamefile::format("PRESS:%s AI pressing %s \n", general_data::alliance_name(side, true).c_str(),
                                  nations.name(n).c_str()));
    if (politics.political_points(side) < 1) return;
    repeat_capped("PRESS", std::max(press_cap, press_rounds(politics.political_points(side))), [&] {
        politics.press_nation(n, side, true);
        if (!neutral(n)) {
            ai_log.write(gamefile::format("AI PRESS:%s joins the %s.\n", nations.name(n).c_str(),
                                          general_data::alliance_name(side, true).c_str()));
            return false;
        }
        return politics.political_points(side) >= 1;
    });
}

bool ai_accepts_vichy() { return general_data::roll_d100() < vichy_accepted_below; }
bool ai_accepts_russian_preparation() { return general_data::roll_d100() < preparation_accepted_below; }

void ai_politics_message(const std::string& text) {
    message_window& w = messages();
    w.set_caption("AI Politics.");
    w.clear_lines();
    w.add_line(text);
    w.show_modal();
}
