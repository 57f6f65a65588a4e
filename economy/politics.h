// Politics: the political points of both sides, the pressure and reaction
// values of the scenario, the sides' choices in three regional conflicts,
// the Balkan Pact, the one-time events (Blitzkrieg, Russian winter, Vichy,
// the Norway campaign), Russia's war preparation with its planned entry, the
// Russian collapse count and the German garrison table of the Russian
// border; the "POLITICS", "MOREPOLITICS" and "RUSSIA_PREP" sections; and the
// rules that use them: war entry, pressure on neutrals, each side's turn
// politics, surrenders, the Russian collapse and winter, and the victory
// level. One instance: `politics`; the politics window (play/Politics)
// shows and edits it, and keeps its own selections.
//
// Sides are 0 AXIS and 1 ALLIED; a nation's attitude runs from -100 (Axis)
// to +100 (Allies).
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "model/limits.h"
#include "model/file_check.h"
#include "model/hooks.h"
#include "model/politics_flags.h"

// The regional conflicts; in each a side backs one of two nations or none.
enum politic_conflict : int {
    BESSARABIA = 0,  // Russia - Rumania
    MACEDONIA = 1,   // Bulgaria - Yugoslavia
    DOBRUCHA = 2,    // Rumania - Bulgaria
    CONFLICT_COUNT = 3,
};

// The Norway campaign.
enum norway_campaign : int {
    NORWAY_QUIET = 0,
    NORWAY_INVASION_POSSIBLE = 1,
    NORWAY_INVASION_UNDER_WAY = 2,
    NORWAY_CAMPAIGN_OVER = 3,
};

// What the victory level says; all but the last end the game.
enum victory_code : int {
    AXIS_HAS_WON = 0,
    AXIS_DICTATES = 1,
    AGREED_END = 2,
    ALLIES_HAVE_WON = 3,
    ALLIES_DICTATE = 4,
    GAME_GOES_ON = 5,
};

// One year of the German garrison table: the border strength that counts as
// a strong garrison, and Russia's chance per Allied turn to start its war
// preparation against a strong and against a weak garrison.
struct russia_prep_year {
    int required_strength = 0;
    int strong_garrison_chance = 0;
    int weak_garrison_chance = 0;
};

// The values the game file keeps, in the order of their sections.
struct politic_values {
    // --- "POLITICS"
    std::array<int, 2> points{};  // political points of side 0 and side 1
    int balkan_pact_value = 0;    // added to a member's break value when pressed
    int points_drift_range = 0;
    int press_gain_range = 0;
    int press_cost_range = 0;
    int backfire_chance = 0;     // percent
    int collapse_threshold = 0;  // Russian collapse points at which Russia surrenders
    int reserved_value = 0;      // kept, used by no rule
    int balkan_join_chance = 0;  // percent
    int balkan_growth_range = 0;
    int us_reaction_range = 0;
    // The nation each side backs in each conflict; 30 none.
    std::array<std::array<unsigned char, CONFLICT_COUNT>, 2> conflict_choice = {{{30, 30, 30}, {30, 30, 30}}};
    int conflict_swing_range = 0;
    int italy_russian_bases = 0;  // lost Russian bases that bring Italy into the war
    bool blitzkrieg = false;
    // The Russian winter and the first Russian war turn follow the Blitzkrieg
    // in the section; they live in the model's record (model/politics_flags.h).
    bool vichy_installed = false;
    bool french_forces_dispersed = false;
    int french_cities_lost = 0;  // at France's last surrender test
    unsigned char norway_state = NORWAY_QUIET;
    // --- "MOREPOLITICS"
    int us_turn_range = 10;
    int greece_chance = 10;  // percent
    std::array<int, 5> reserved = {70, 70, 5, 50, 20};
    int baltic_reaction_chance = 80;  // percent
    int war_entry_delay = 3;          // two-month periods from Russia's preparation to its entry
    int russian_collapse_value = 0;
    bool russia_preparing = false;
    int russian_entry_date = 5;  // date index 0..5
    int russian_entry_year = 6;  // year index 0..7
    // --- "RUSSIA_PREP": year indexes 1..7; year 0 is never read or written
    std::array<russia_prep_year, 8> russia_prep{};
};

class politic_state {
public:
    static constexpr int no_side = 2;
    static constexpr int last_nation = 22;  // the nations that take part in politics: 0..22

    // --- The values, as the game file keeps them ------------------------------------
    politic_values& values() { return v_; }
    const politic_values& values() const { return v_; }

    // Side 0 or 1; any other side has no points and takes none.
    int political_points(int side) const;
    void add_political_points(int side, int n);
    // Year index 0..7; others read 0.
    int russia_prep_required_strength(int year) const;
    int strong_garrison_chance(int year) const;
    int weak_garrison_chance(int year) const;
    int balkan_pact_value() const { return v_.balkan_pact_value; }
    void add_balkan_pact_value(int n) {
        v_.balkan_pact_value = held_sum(v_.balkan_pact_value, n, balkan_pact_floor, balkan_pact_ceiling);
    }
    bool is_russia_preparing() const { return v_.russia_preparing; }
    void set_russia_preparing(bool flag) { v_.russia_preparing = flag; }
    // Date index 0..5 and year index 0..7 of Russia's planned war entry.
    int russian_entry_date() const { return v_.russian_entry_date; }
    int russian_entry_year() const { return v_.russian_entry_year; }
    void set_russian_entry(int date, int year) {
        v_.russian_entry_date = date;
        v_.russian_entry_year = year;
    }
    int russian_collapse_value() const { return v_.russian_collapse_value; }
    void add_collapse_points(int n) {
        v_.russian_collapse_value = held_sum(v_.russian_collapse_value, n, 0, collapse_points_ceiling);
    }
    void reset_collapse_points() { v_.russian_collapse_value = 0; }
    int norway_state() const { return v_.norway_state; }
    void set_norway_state(int state) { v_.norway_state = static_cast<unsigned char>(state); }
    bool is_russian_winter() const { return politics_flags.russian_winter; }
    // Russia entered the war this turn and is at war.
    bool is_first_russian_war_turn() const { return ::is_first_russian_war_turn(); }
    void set_first_russian_war_turn(bool flag) { politics_flags.first_russian_war_turn = flag; }
    bool blitzkrieg() const { return v_.blitzkrieg; }
    bool vichy_installed() const { return v_.vichy_installed; }
    // The nation side s backs in conflict c (30: none).
    int conflict_choice(int side, int c) const;
    // Steps side s's choice in conflict c through its two nations and none,
    // and back to the first.
    void change_conflict_choice(int side, int c);

    // --- The side the rules last acted for ---------------------------------------------------
    // Set by each side's turn politics, the start of its impulse, its
    // surrender check and the politics window's set-up (the side it opens
    // for); a game read starts without one: a war entry's reactions (the
    // Balkan reaction, the Blitzkrieg) act against it, also an entry by an
    // event at the start of an impulse, before the side to move takes over.
    int last_side() const { return last_side_; }
    void set_last_side(int side) { last_side_ = static_cast<unsigned char>(side); }

    // --- The game file --------------------------------------------------------------------
    // "POLITICS", then always "MOREPOLITICS" and "RUSSIA_PREP"; true when
    // "POLITICS" was found. A file that cannot be opened changes nothing and
    // says nothing; a missing keyword is reported and only its section is
    // skipped. Flags read as 1 when not 0; bytes keep their low eight bits.
    bool read_politics(const std::string& file_name);
    void write_politics(std::ostream& out) const;
    // The check before a load: every number of the three sections within
    // what the game holds (a flag set by any number but 0), each conflict
    // choice one of its nations or none. A missing section or a line short of
    // values is noted with what the politics keep.
    static void check_file(const std::string& file_name, file_findings& findings);
    static constexpr const char* politics_keyword = "POLITICS";
    static constexpr const char* more_politics_keyword = "MOREPOLITICS";
    static constexpr const char* russia_prep_keyword = "RUSSIA_PREP";
    // The keywords of its sections, in the order of the file.
    static std::vector<std::string> keywords() {
        return {politics_keyword, more_politics_keyword, russia_prep_keyword};
    }

    // --- War entry and pressure ---------------------------------------------------------------
    // -100 for AXIS and AXIS_FRIENDLY, +100 for ALLIED and ALLIED_FRIENDLY, else 0.
    static int side_attitude(int code);
    // Neither at war nor conquered.
    static bool can_enter_war(int n);
    // The plain entry: the nation takes the code and its attitude, the
    // message "%s joins the %s" (with the Norway supply rule for Norway
    // before 1941), its units deployed.
    void enter_war(int n, int code, bool clear, bool show, const std::string& caption);
    // The entry with its reactions: the Balkan reaction, the USA's reaction,
    // the Balkan Pact left, Russia's first war turn, the Blitzkrieg.
    void nation_joins_war(int n, int side, bool clear, bool show, const std::string& caption);
    // The attitude drift of a nation that can still enter the war, with its
    // message; at -100 or +100 it enters the war.
    void add_politic_value(int n, int points, const std::string& caption);
    // Side `side` presses nation n; the result line (with `log` also written
    // to the computer-opponent log).
    std::string press_nation(int n, int side, bool log);
    // The politics window's war: nation n joins the enemy of the declaring
    // side, without reactions.
    void declare_war(int n, int side);
    // At the start of every turn for side 0, then side 1.
    void side_turn_politics(int side);
    // At the start of every impulse.
    void check_italy_entry();
    void update_blitzkrieg(int side);
    // Queries for the computer opponent.
    bool can_invade_norway(int n) const;
    bool border_strength_below_required() const;
    int best_press_target(int side) const;
    // Russia's chance this year to start its war preparation: by the German
    // border strength, tripled while Turkey is AXIS.
    int preparation_chance() const;
    // The date `war_entry_delay` periods after the current one, not past
    // Nov/Dec of the calendar's last year.
    void planned_entry(int& date, int& year) const;
    // The politics window's War button: a nation not at -100 or +100, not on
    // the side to move, id at most 22 (the map's war declaration asks the same).
    static bool update_war_button(int n);
    // The Press button: attitude not at -100 or +100, break value not 100,
    // a political point for the pressing side, and the nation can still
    // enter the war.
    bool press_enabled(int n, int side) const;

    // --- Surrenders, collapse and victory ------------------------------------------------------
    // At the end of every impulse for the side that moved; the surrenders.
    int check_surrenders(int side);
    // The nation surrenders to the winner with its followers.
    void nation_surrenders(int n, int winner, bool owner_flag, const std::string& caption);
    // Once per turn; true when Russia surrendered.
    bool check_russian_collapse();
    // At every impulse start: the winter begins once, with the first snow
    // of the ARCTIC zone while Russia is at war.
    void check_russian_winter();
    int victory_level() const;
    // The nation owns a critical base and every critical base it owns is captured.
    static bool all_critical_lost(int n);

private:
    void balkan_reaction();
    void leave_balkan_pact(int n);
    void backfire(int n, int side, std::string& result);
    void balkan_join_test(int n, std::string& result);
    void points_drift(int side);
    void conflict_swings(int side);
    void greece_test();
    void russian_preparation_test();
    void russia_planned_entry();
    void baltic_reaction();
    void norway_state_update();
    void announce_preparation(const std::string& caption);
    bool france_test(std::string& caption);
    void nation_falls(int n, int winner, const std::string& caption, bool owner_flag, bool quiet);
    void follower_falls(int n, int winner, const std::string& caption, bool quiet);
    void vichy_question();
    void divide_poland();

    politic_values v_;
    unsigned char last_side_ = no_side;
};

extern politic_state politics;

// What the politics rules ask of the parts of the game built on top of them.
// An empty window member does nothing; an empty computer member leaves the
// answer to the die the rule names.
struct politics_links {
    // --- the politics window (TPoliticForm): labels, info panel, points,
    // garrison line and buttons shown again from the state
    hook<void()> refresh_window{"politics.refresh_window"};
    // --- the map window (TMapForm)
    hook<void(int nation)> redraw_nation_hexes{"politics.redraw_nation_hexes"};
    // Every border drawn again and the picture saved for the strategic map.
    hook<void()> redraw_borders{"politics.redraw_borders"};
    hook<void(int x, int y)> scroll_to_hex{"politics.scroll_to_hex"};
    // --- the computer opponent's answers
    hook<bool()> ai_accepts_vichy{"politics.ai_accepts_vichy"};
    hook<bool()> ai_accepts_russian_preparation{"politics.ai_accepts_russian_preparation"};
};
politics_links& links_of_politics();

// The events' actions (model/events.h) filled with the politics' own war
// entry, surrender and attitude drift; sequence/wiring.cpp installs them.
struct event_actions;
event_actions politics_event_actions();
