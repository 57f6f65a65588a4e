// War entry and pressure on neutrals: the plain entry and the entry with its
// reactions, the attitude drift, the press, each side's turn politics,
// Italy's entry, the Blitzkrieg and the queries of the computer opponent.
#include <algorithm>
#include <cstdlib>

#include "economy/politics.h"
#include "model/bases.h"
#include "model/events.h"
#include "model/gamefile.h"
#include "model/game_options.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/places.h"
#include "model/unit_list.h"
#include "model/unit_mods.h"

namespace {

// An attitude runs from -100, fully Axis, to 100, fully Allied. The rules compare its size with
// this value for equality, so they rely on attitudes never passing it.
constexpr int full_attitude = 100;
constexpr int press_bonus = 5;         // added to every press gain, backfire and small cost
constexpr int points_drift_turn = 21;  // points below it drift up, from it down
constexpr int turkey_factor = 3;
constexpr int blitzkrieg_morale_range = 25;
constexpr int blitzkrieg_year = 1;      // 1940
constexpr int norway_supply_years = 2;  // the Norway supply rule is told before 1941
constexpr int max_axis_units_in_norway = 5;
constexpr int last_norway_invasion_year = 1;
constexpr int computer_russia_accepts_below = 91;
// The row number is the conflict number handed to conflict_choice. The checks of the politics
// section keep the same pairs in the same order, so a change here has to be made there too.
constexpr int conflict_pairs[CONFLICT_COUNT][2] = {{RUSSIA, RUMANIA}, {BULGARIA, YUGOSLAVIA}, {BULGARIA, RUMANIA}};

void refresh_window() { call_hook(links_of_politics().refresh_window); }

// "AXIS" or "ALLIES".

// A nation leans against a side: toward the Allies against the Axis, toward
// the Axis against the Allies.
bool leans_against(int n, int side) {
    // An attitude of 0 leans against neither side, so a strictly neutral nation neither reacts
    // through the pact nor backfires when pressed.
    const int attitude = nations.attitude(n);
    return (side == AXIS && attitude >= 1) || (side == ALLIED && attitude < 0);
}

// Folds a period and a year into one running count, so that two dates can be compared with a
// single <. Periods count from 0 within the year.
int dates_of(int date, int year) { return year * general_data::dates + date; }

bool hex_controlled_by_axis(hex_pos h) { return nations.alliance(hex_grid.controller(h.x, h.y)) == AXIS; }

std::string date_text(int date, int year) {
    return general_data::date_name(date) + " " + general_data::year_name(year);
}

}  // namespace

// ---------------------------------------------------------------------------
// Entries.

int politic_state::side_attitude(int code) {
    // Several alliance codes can share a side, so the code is first reduced to its side; a code on
    // neither side gives 0.
    switch (alliance_side(code)) {
    case 0: return -full_attitude;
    case 1: return full_attitude;
    default: return 0;
    }
}

// The gate in front of most entry rules. The range and lookup tests come first, so the alliance is
// read only for a nation that exists.
bool politic_state::can_enter_war(int n) {
    // Only the nations that take part in politics, and only those the game holds.
    if (n < 0 || n > last_nation || !nations.find_by_id(n)) return false;
    // Friendly codes pass as well as NEUTRAL: a nation that leans to a side without being at war
    // can still enter, on either side.
    const int code = nations.alliance(n);
    return code != AXIS && code != ALLIED && code != CONQUERED;
}

// The plain entry, without the US, Balkan or Russian follow-ups of nation_joins_war. It makes no
// check of its own, so the caller must know that n may enter. With clear false the new line is
// added below those already in the window; with show false the entry is not put up for the player.
void politic_state::enter_war(int n, int code, bool clear, bool show, const std::string& caption) {
    // The alliance is set before anything else because the message reads the side's name back from
    // it, and because the units deployed further down should find their nation already on its new
    // side.
    nations.set_alliance(n, code);
    nations.set_attitude(n, side_attitude(code));
    refresh_window();
    message_window& w = messages();
    w.set_caption(caption);
    if (clear) w.clear_lines();
    w.add_line(gamefile::format("%s joins the %s", nations.name(n).c_str(),
                                general_data::alliance_name(nations.alliance(n)).c_str()));
    if (show) w.show_modal();
    if (n == NORWAY && game_data.year() < norway_supply_years) {
        w.set_caption("Special Norway Supply Rule:");
        w.clear_lines();
        w.add_line("Axis units in Norway receive 9 supply if:");
        w.add_line("1. The year is 1940");
        w.add_line("2. The unit is on a coastal hex");
        w.add_line("3. There is an Axis ship in the North Sea");
        w.show_modal();
    }
    units.deploy_nation_units(n);
    refresh_window();
}

// The entry with all its reactions. The order matters: the nation enters, the pact answers, the US
// shifts, and only then does the nation leave the pact. Russia's flags and the Blitzkrieg come
// last.
void politic_state::nation_joins_war(int n, int side, bool clear, bool show, const std::string& caption) {
    // A nation joins a side at war; a side read from a game file that is
    // neither is no entry.
    if (!can_enter_war(n) || (side != AXIS && side != ALLIED)) return;
    enter_war(n, side, clear, show, caption);
    // This must run before leave_balkan_pact, which clears the membership tested here.
    if (nations.is_balkan_pact_member(n)) balkan_reaction();
    if (side == AXIS && n == TURKEY) refresh_window();
    if (n != RUSSIA) {
        // The shift follows the side the nation joins: an entry on the Axis side moves the US
        // toward the Axis, an entry on the Allied side toward the Allies. When n is the USA,
        // add_politic_value does nothing, since it is already at war.
        int points = general_data::random(v_.us_reaction_range) + press_bonus;
        if (side == AXIS) points = -points;
        add_politic_value(USA, points, "US reacts to war declaration.");
    }
    leave_balkan_pact(n);
    if (n == RUSSIA) {
        politics_flags.first_russian_war_turn = true;
        v_.russia_preparing = false;
    }
    // The Axis attack on Benelux in a dry 1940 starts the Blitzkrieg; while
    // it lasts, it strikes again at every nation's entry.
    if (last_side_ == AXIS && n == BENELUX && game_data.year() == blitzkrieg_year &&
        general_data::zone_weather(general_data::zone_temperate) == general_data::weather_dry)
        v_.blitzkrieg = true;
    if (v_.blitzkrieg) {
        message_window& w = messages();
        w.set_caption("Blitzkrieg!");
        w.clear_lines();
        w.add_line("Blitzkrieg Strikes!");
        w.add_line("Random Allied units in France");
        w.add_line("get new morale between 10% - 35%,");
        w.add_line("and 1 - 2 supply");
        w.show_modal();
        apply_blitzkrieg(blitzkrieg_morale_range, false);
    }
}

// A leaving member takes half its politic value out of the pact, rounded down: a nation worth 7
// lowers the pact value by 3. A nation outside the pact changes nothing.
void politic_state::leave_balkan_pact(int n) {
    if (!nations.is_balkan_pact_member(n)) return;
    nations.set_balkan_pact_member(n, false);
    add_balkan_pact_value(-(nations.politic_value(n) / 2));
}

// Lets at most one pact member answer the side that acted last. Members are tried in order of
// their number, and the first that is neutral, leans against that side and passes its roll joins
// the enemy. It goes through enter_war, so one reaction cannot set off another.
void politic_state::balkan_reaction() {
    for (int n = 0; n <= last_nation; ++n) {
        if (!nations.is_balkan_pact_member(n) || nations.alliance(n) != NEUTRAL || !leans_against(n, last_side_))
            continue;
        // Here a high break value helps: with 30, a roll of 29 reacts and a roll of 30 does not.
        // This is the reverse of the press, where the roll has to beat the value.
        if (general_data::roll_d100() >= nations.break_value(n)) continue;
        message_window& w = messages();
        w.set_caption("Balkans React!");
        w.clear_lines();
        w.add_line(gamefile::format("%s executes balkan pact", nations.name(n).c_str()));
        w.show_modal();
        enter_war(n, enemy_side(last_side_), true, true, "Balkan reaction.");
        return;
    }
}

// Shifts an attitude, reports it and turns a full attitude into an entry at once. Negative points
// go toward the Axis, positive ones toward the Allies. A nation at war or conquered is left
// untouched and no message appears.
void politic_state::add_politic_value(int n, int points, const std::string& caption) {
    if (!can_enter_war(n)) return;
    nations.add_attitude(n, points);
    const int attitude = nations.attitude(n);
    message_window& w = messages();
    w.set_caption(caption);
    w.clear_lines();
    w.add_line(gamefile::format("%s reacts %i points toward the %s.(%i)", nations.name(n).c_str(), std::abs(points),
                                points < 0 ? "AXIS" : "ALLIES", attitude));
    w.show_modal();
    refresh_window();
    // The test is for exactly 100 either way, so it depends on add_attitude stopping at that
    // limit. The sign then picks the side.
    if (std::abs(attitude) == full_attitude && can_enter_war(n))
        enter_war(n, attitude < 0 ? AXIS : ALLIED, true, true, "Political points exceeded!");
}

// ---------------------------------------------------------------------------
// The press.

std::string politic_state::press_nation(int n, int side, bool log) {
    // One attempt to win over a nation. The roll must be higher than the break value, to which a
    // pact member adds the pact value: 70 with a pact value of 10 makes 80, so 81 succeeds and 80
    // fails. Nothing is checked first; press_enabled holds the conditions. The returned text tells
    // the outcome.
    const int sign = side == AXIS ? -1 : 1;
    const int gain = general_data::random(v_.press_gain_range) + press_bonus;
    const int roll = general_data::roll_d100();
    int break_value = nations.break_value(n);
    if (nations.is_balkan_pact_member(n)) {
        // The old pact value counts for this attempt, and only afterwards does the pact grow, so
        // pressing a member makes the next attempt on any member harder. The nation's stored break
        // value stays as it is.
        break_value += v_.balkan_pact_value;
        add_balkan_pact_value(general_data::random(v_.balkan_growth_range));
    }
    std::string result;
    if (roll > break_value) {
        result = gamefile::format("Success! (+%i)   Break Val:%i   Die:%i", gain, break_value, roll);
        nations.add_attitude(n, gain * sign);
        if (std::abs(nations.attitude(n)) == full_attitude) enter_war(n, side, true, true, "Press successfull.");
    } else {
        // Political points are spent only on a failure. A draw of 5 or less is raised by 5, so 3
        // costs 8 while 6 costs 6.
        int cost = general_data::random(v_.press_cost_range);
        if (cost <= press_bonus) cost += press_bonus;
        add_political_points(side, -cost);
        result = gamefile::format("Failed.   Break Val:%i   Die:%i", break_value, roll);
        // Both follow-ups may replace the result text. The join test runs second, so its text is
        // the one returned when both take effect.
        if (leans_against(n, side)) backfire(n, side, result);
        if (n == HUNGARY || n == BULGARIA) balkan_join_test(n, result);
    }
    if (log) ai_log.write(result + "\n");
    return result;
}

// Pushes the nation away from the side that pressed: an Axis attempt gives positive points, toward
// the Allies. As it goes through add_politic_value, a backfire can bring the nation into the war
// against the presser.
void politic_state::backfire(int n, int side, std::string& result) {
    int points = general_data::random(v_.press_gain_range) + press_bonus;
    if (side == ALLIED) points = -points;
    if (!general_data::chance(v_.backfire_chance)) return;
    result = "Attempt Backfired!";
    add_politic_value(n, points,
                      gamefile::format("The %s Pressed and Backfired!", general_data::alliance_name(side).c_str()));
}

void politic_state::balkan_join_test(int n, std::string& result) {
    if (nations.is_balkan_pact_member(n) || !general_data::chance(v_.balkan_join_chance)) return;
    result = gamefile::format("%s Joins Balkan Pact", nations.name(n).c_str());
    nations.set_balkan_pact_member(n, true);
}

// Here side is the one that declares the war, and the nation attacked joins its enemy. The
// reactions of nation_joins_war are not part of this call.
void politic_state::declare_war(int n, int side) { enter_war(n, enemy_side(side), true, true, "War is declared!"); }

// Tells whether war can be declared on n by the side to move; it does not touch the button itself.
// The range is tested first, so a negative n for no selection is not looked up.
bool politic_state::update_war_button(int n) {
    return n >= 0 && n <= last_nation && std::abs(nations.attitude(n)) != full_attitude &&
           !nations.is_on_side(n, game_data.side());
}

// A break value of 100 rules a nation out because no roll of a hundred-sided die can beat it. One
// political point is enough to try, even though a failure may cost more.
bool politic_state::press_enabled(int n, int side) const {
    return std::abs(nations.attitude(n)) != full_attitude && nations.break_value(n) != full_attitude &&
           political_points(side) >= 1 && can_enter_war(n);
}

// ---------------------------------------------------------------------------
// Each side's turn politics.

void politic_state::side_turn_politics(int side) {
    // Set before any entry below, because the Balkan reaction and the Blitzkrieg read the last
    // side to know who acted.
    set_last_side(side);
    points_drift(side);
    // Collects nations whose attitude is full but which are still out of the war. The conflict
    // swings move attitudes without an entry and run after this loop, so a nation they bring to
    // the limit joins on that side's next turn.
    for (int n = 0; n <= last_nation; ++n) {
        if (!can_enter_war(n)) continue;
        const int attitude = nations.attitude(n);
        if ((side == AXIS && attitude == -full_attitude) || (side == ALLIED && attitude == full_attitude))
            enter_war(n, side, true, true, gamefile::format("%s enters the war!", nations.name(n).c_str()));
    }
    conflict_swings(side);
    if (side == ALLIED) {
        add_politic_value(USA, general_data::random(v_.us_turn_range), "US turn increase.");
        greece_test();
        // The order of the three Russian steps decides the timing. With an entry delay of 0, a
        // preparation accepted here leads to war in the very next call, while one begun by the
        // Baltic reaction waits at least until the next Allied turn.
        russian_preparation_test();
        russia_planned_entry();
        baltic_reaction();
    } else if (side == AXIS) {
        norway_state_update();
    }
}

void politic_state::points_drift(int side) {
    // Pulls the points toward the middle: a side with 20 gains the draw, a side with 21 loses it.
    const int drift = general_data::random(v_.points_drift_range);
    add_political_points(side, political_points(side) < points_drift_turn ? drift : -drift);
}

void politic_state::conflict_swings(int side) {
    for (int c = 0; c < CONFLICT_COUNT; ++c) {
        // The backed nation moves toward the side and its rival the same distance away. If the
        // Axis backs Rumania over Russia and draws 3, Rumania gets -3 and Russia +3. A side that
        // backs nobody matches neither nation, so nothing moves.
        int swing = general_data::random(v_.conflict_swing_range);
        if (side == AXIS) swing = -swing;
        const int a = conflict_pairs[c][0], b = conflict_pairs[c][1];
        const int choice = conflict_choice(side, c);
        if (choice == a) {
            nations.add_attitude(a, swing);
            nations.add_attitude(b, -swing);
        } else if (choice == b) {
            nations.add_attitude(b, swing);
            nations.add_attitude(a, -swing);
        }
    }
}

void politic_state::greece_test() {
    // Greece joins only once Italy is at war and while Russia is not; the chance is rolled last,
    // after all the conditions hold.
    if (!can_enter_war(GREECE) || !nations.is_at_war(ITALY) || nations.is_at_war(RUSSIA) ||
        !general_data::chance(v_.greece_chance))
        return;
    enter_war(GREECE, ALLIED, true, true, "Greece war entry test passed.");
    events.fire_by_id(greek_war_event);
}

int politic_state::preparation_chance() const {
    // A border garrison that meets the year's required strength selects the strong garrison
    // chance, a smaller one the weak. A Turkey on the Axis side triples it: 20 becomes 60, and 40
    // becomes 120, which every roll passes.
    const int year = game_data.year();
    const int chance = units.axis_strength_on_border() >= russia_prep_required_strength(year)
                           ? strong_garrison_chance(year)
                           : weak_garrison_chance(year);
    return nations.alliance(TURKEY) == AXIS ? chance * turkey_factor : chance;
}

void politic_state::planned_entry(int& date, int& year) const {
    date = game_data.date();
    year = game_data.year();
    // The plan never runs past the last period of the calendar.
    const int last = dates_of(general_data::dates - 1, general_data::years - 1);
    // Walks the calendar one period at a time; a period of 0 means a new year has begun. A delay
    // of 3 from the last period of a year ends on period 2 of the next.
    for (int step = 0; step < v_.war_entry_delay && dates_of(date, year) < last; ++step) {
        date = general_data::next_date(date);
        if (date == 0) ++year;
    }
}

// Shared by the preparation test and the Baltic reaction. The entry date is stored together with
// the flag, because russia_planned_entry reads the date as soon as the flag is set.
void politic_state::announce_preparation(const std::string& caption) {
    int date = 0, year = 0;
    planned_entry(date, year);
    set_russian_entry(date, year);
    v_.russia_preparing = true;
    message_window& w = messages();
    w.set_caption(caption);
    w.clear_lines();
    w.add_line(gamefile::format("%s prepares for war.", nations.name(RUSSIA).c_str()));
    w.add_line(gamefile::format("Entry on %s", date_text(date, year).c_str()));
    w.show_modal();
    refresh_window();
}

void politic_state::russian_preparation_test() {
    if (game_data.year() < 1 || !can_enter_war(RUSSIA) || v_.russia_preparing) return;
    const int chance = preparation_chance();
    const int roll = general_data::roll_d100();
    if (roll > chance) return;
    message_window& w = messages();
    if (options.debug_russian_winter()) {
        w.set_caption("Russia Prepares Check");
        show_message(gamefile::format("Check Russia Prep: Val:%i Die:%i", chance, roll));
    }
    bool accepted = false;
    // A computer Russia asks the linked decision if there is one and otherwise accepts on a roll
    // of 90 or less. A player gets the question with the date the entry would have.
    if (is_computer_nation(RUSSIA)) {
        const politics_links& l = links_of_politics();
        accepted = l.ai_accepts_russian_preparation ? l.ai_accepts_russian_preparation()
                                                    : general_data::roll_d100() < computer_russia_accepts_below;
    } else {
        int date = 0, year = 0;
        planned_entry(date, year);
        w.set_caption("Begin Russian war preparation?");
        w.clear_lines();
        w.set_question_buttons("Do this", "Deny");
        w.show_question_buttons(true);
        w.add_line("Stalin Urges for War");
        w.add_line("You have the option to start");
        w.add_line(gamefile::format("war on %s", date_text(date, year).c_str()));
        w.show_modal();
        accepted = w.answer() != 0;
    }
    // A refusal stores nothing, so the test can come up again on a later Allied turn.
    if (accepted) announce_preparation("Russia prepares check passed.");
}

void politic_state::russia_planned_entry() {
    if (!can_enter_war(RUSSIA) || !v_.russia_preparing) return;
    // Only an earlier date holds the entry back, so a planned date that has already gone by still
    // brings Russia in.
    if (dates_of(game_data.date(), game_data.year()) < dates_of(v_.russian_entry_date, v_.russian_entry_year)) return;
    enter_war(RUSSIA, ALLIED, true, true, "Russia prepare date reached.");
}

void politic_state::baltic_reaction() {
    // Needs the Baltic States at war and a Russia neither preparing nor fighting. Unlike the
    // preparation test it asks no one: a roll up to the chance starts the preparation directly.
    if (!nations.is_at_war(BALTIC_STATES) || v_.russia_preparing || nations.is_at_war(RUSSIA)) return;
    const int roll = general_data::roll_d100();
    if (roll > v_.baltic_reaction_chance) return;
    ai_log.write(
        gamefile::format("Russia reacts to Baltics at war. Chance:%i Die:%i)\n", v_.baltic_reaction_chance, roll));
    announce_preparation("Russia reacts to the Baltic war.");
}

void politic_state::norway_state_update() {
    // The campaign ends when an invasion under way has no Axis land unit left in a Norway that is
    // still Allied.
    if (v_.norway_state == NORWAY_INVASION_UNDER_WAY && units.count_land_units_in_nation(NORWAY, AXIS) == 0 &&
        nations.alliance(NORWAY) == ALLIED)
        v_.norway_state = NORWAY_CAMPAIGN_OVER;
}

// ---------------------------------------------------------------------------
// Every impulse.

void politic_state::check_italy_entry() {
    if (!can_enter_war(ITALY)) return;
    // Any one of the three conditions is enough. Each overwrites the caption, so when several hold
    // the last one names the reason: the Russian cities before Paris, Paris before the Maginot
    // line.
    const char* caption = nullptr;
    int maginot = 0;
    for (hex_pos h : places::maginot_line)
        if (hex_controlled_by_axis(h)) ++maginot;
    if (maginot >= 2) caption = "2 Maginot hexes Axis controlled.";
    if (hex_controlled_by_axis(places::paris)) caption = "Paris Axis Controlled.";
    if (bases.count_lost_bases(RUSSIA, false) >= v_.italy_russian_bases) caption = "Russian cities lost.";
    if (caption) enter_war(ITALY, AXIS, false, true, caption);
}

void politic_state::update_blitzkrieg(int side) {
    set_last_side(side);
    // The first impulse ends the Blitzkrieg before it can be applied again; in later impulses it
    // strikes only when the Allied side is handled.
    if (v_.blitzkrieg && game_data.impulse() == 1) v_.blitzkrieg = false;
    if (!v_.blitzkrieg || side != ALLIED) return;
    apply_blitzkrieg(blitzkrieg_morale_range, true);
    message_window& w = messages();
    w.set_caption("Blitzkrieg!");
    show_message("Blitzkrieg continues...");
}

// ---------------------------------------------------------------------------
// The computer's queries.

bool politic_state::can_invade_norway(int n) const {
    // All the conditions must hold together. Poland has to be conquered already, which is why
    // divide_poland can ask this right after Poland's fall.
    return n == GERMANY && nations.alliance(hex_grid.controller(places::norway.x, places::norway.y)) != AXIS &&
           nations.alliance(POLAND) == CONQUERED && game_data.year() <= last_norway_invasion_year &&
           nations.alliance(RUSSIA) != ALLIED &&
           units.count_land_units_in_nation(NORWAY, AXIS) <= max_axis_units_in_norway;
}

bool politic_state::border_strength_below_required() const {
    // True when the German border garrison is too weak and no German base is lost. In 1939 nothing
    // is required. During Russia's preparation the requirement doubles, 40 becoming 80. The
    // strength is tested first, so the lost cities are listed only when the garrison falls short.
    const int year = game_data.year();
    if (year < 1) return false;
    int required = russia_prep_required_strength(year);
    if (v_.russia_preparing) required *= 2;
    if (units.axis_strength_on_border() >= required) return false;
    // The count lists each lost city in the message window, as it always does.
    return bases.count_lost_bases(GERMANY, true) < 1;
}

int politic_state::best_press_target(int side) const {
    // Picks the nation nearest to joining the side. For the Axis the goal is -100, so an attitude
    // of -30 is 70 away and beats 20, which is 120 away. Nations already at full attitude are
    // passed over, as press_enabled refuses them. With no candidate the result is NO_NATION.
    const int target = side_attitude(side);
    int best = NO_NATION;
    int best_distance = 0;
    for (int n = 0; n <= last_nation; ++n) {
        if (!can_enter_war(n) || n == SWITZERLAND || n == IRELAND) continue;
        const int attitude = nations.attitude(n);
        if (std::abs(attitude) == full_attitude) continue;
        const int distance = std::abs(attitude - target);
        // On equal distance the later nation wins.
        if (best == NO_NATION || distance <= best_distance) {
            best = n;
            best_distance = distance;
        }
    }
    return best;
}
