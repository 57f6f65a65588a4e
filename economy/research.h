// Research: the research points ("bulbs") each research side has placed on
// its research areas, its unplaced bulbs and the price of a new one, the
// breakthrough rolls at the start of every turn, the dated combat-skill
// developments and the computer's allocation of bulbs. The "RESEARCH" and
// "RESEARCHMISC" sections. One instance: `research`; the research window
// (play/Research) shows and edits it.
//
// Research sides: 0 Russia, 1 Axis, 2 Allies (the ids of their leading
// powers). Research areas 1..8 take bulbs; area 9 holds the dated skills.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "model/file_check.h"
#include "model/hooks.h"

// Research sides.
enum research_side : int {
    RUSSIAN_RESEARCH = 0,
    AXIS_RESEARCH = 1,
    ALLIED_RESEARCH = 2,
};

// One research side's record of one area.
struct research_area {
    int bulbs = 0;
    int last_roll = 0;  // the d100 of the last roll; 0: the area held no bulb then
    bool ai_priority = false;
    bool preset_priority = false;  // set only from the game file
    int ai_preference = 0;         // the computer prefers the lower value
};

class research_state {
public:
    static constexpr int sides = 3;
    static constexpr int areas = 11;  // indexes 0..10, areas 1..8 in use
    static constexpr int first_area = 1;
    static constexpr int last_area = 8;
    static constexpr int skills_area = 9;
    // A side holding this many bulbs (placed and spare) buys no more.
    static constexpr int bulb_limit = 20;
    // The window puts no more bulbs than this on one area.
    static constexpr int area_bulb_limit = 10;
    // Announcement modes of the technology window.
    static constexpr int view_mode = 0;
    static constexpr int announce_mode = 1;

    // The start values: spare bulbs 99, 55, 0 and price bases 99, 99, 0.
    research_state();

    // --- The state (side s 0..2, area a 0..10; others read 0 and change nothing)
    int bulbs(int s, int a) const { return area(s, a).bulbs; }
    int last_roll(int s, int a) const { return area(s, a).last_roll; }
    // The rolls are no part of the file: a closed game's go with it, and the
    // next game shows none until its own research phase (the close road).
    void forget_rolls();
    int spare_bulbs(int s) const;
    int price_base(int s) const;
    // The price of one bulb in production points.
    int bulb_price(int s) const { return price_base(s) + 2; }
    void add_spare_bulbs(int s, int n);
    void add_to_price_base(int s, int n);
    bool ai_priority(int s, int a) const { return area(s, a).ai_priority; }
    void set_ai_priority(int s, int a, bool flag);
    bool preset_priority(int s, int a) const { return area(s, a).preset_priority; }
    void set_preset_priority(int s, int a, bool flag);
    int ai_preference(int s, int a) const { return area(s, a).ai_preference; }
    void set_ai_preference(int s, int a, int value);
    const research_area& area(int s, int a) const;

    // "MRLS" .. "SKILLS" for areas 0..9; "??" for others.
    static std::string tech_category_name(int a);

    // n bulbs from spare to the area (n < 0: back to spare); nothing when n > 0
    // and the side has no spare bulb. The caller keeps n within the spare
    // bulbs. With `log` the move goes to the computer-opponent log.
    void add_bulbs(int n, int s, int a, bool log);
    // Every bulb of the area back to spare.
    void return_bulbs(int s, int a);
    // The side has no development left to research in the area.
    bool area_finished(int s, int a) const;
    // Placed (areas 1..8) and spare bulbs together are fewer than 20.
    bool can_buy_bulbs(int s) const;

    // --- Bulb groups: runs of 1, 2, 3 and 4 bulbs, ending at 1, 3, 6 and 10.
    static int complete_groups(int bulbs);
    // 7 percent per complete group: 0, 7, 14, 21, 28.
    static int breakthrough_chance(int bulbs);
    // Bulbs to add to reach the next group end; 0 from 10 bulbs on.
    static int bulbs_to_next_group(int bulbs);

    // --- The research window's commands on side s and area a ----------------------
    // Areas 1..8, the ones that take bulbs.
    static bool is_bulb_area(int a) { return a >= first_area && a <= last_area; }
    // The next / previous area, wrapping from 8 to 1 and from 1 to 8.
    static int next_area(int a) { return a >= last_area ? first_area : a + 1; }
    static int previous_area(int a) { return a <= first_area ? last_area : a - 1; }
    // "More" may be pressed: a spare bulb, the area open, and the side's
    // leading power played by a person.
    bool more_enabled(int s, int a) const;
    // "Less" may be pressed: played by a person, a bulb on the area.
    bool less_enabled(int s, int a) const;
    // One bulb from spare to the area, while it holds fewer than 10; true
    // when one moved.
    bool more(int s, int a);
    // One bulb from the area back to spare.
    bool less(int s, int a);

    // --- The game file --------------------------------------------------------------
    // "RESEARCH", then always "RESEARCHMISC"; true when "RESEARCH" was found.
    // A file that cannot be opened changes nothing and says nothing; a missing
    // keyword is reported and only its section is skipped.
    bool read_research(const std::string& file_name);
    void write_research(std::ostream& out) const;
    // The check before a load: every number of both sections within what the
    // game holds. A missing section or a line short of values is noted with
    // what the research keeps.
    static void check_file(const std::string& file_name, file_findings& findings);
    // The keywords of its sections, in the order of the file.
    static std::vector<std::string> keywords();

    // --- The research phase ---------------------------------------------------------
    // The start-of-turn rolls of an alliance side (0 AXIS: the Axis; 1 ALLIED:
    // the Allies while Britain is at war, then Russia unless conquered).
    void research_phase(int side);
    // The rolls and the dated developments of one research side.
    void research_side_turn(int s);
    // The next development of the area whose prerequisites are met is
    // researched, announced and applied.
    void breakthrough(int a, int s);
    // Shows the page of the development; in announce mode the game log gets
    // the breakthrough's two lines.
    void announce_development(int s, int a, int id, int mode);
    // The combat skills granted, or ended, on their date.
    void dated_developments(int s);

    // --- The computer's allocation ------------------------------------------------------
    // Every bulb back to spare, one new priority area, bulbs to the priority
    // areas' next group ends, the rest to the preferred empty area. Each step
    // goes to the computer-opponent log.
    void ai_allocate_bulbs(int s);
    void choose_priority(int s);
    // One pass over the priority areas; the bulbs it placed.
    int allocate_to_group_ends(int s);
    // The open area without bulbs of the lowest preference below 100; 0 none.
    int leftover_area(int s) const;

private:
    friend struct research_lines;  // the numbers of the two sections (economy/research.cpp)

    research_area& area_ref(int s, int a);
    static bool valid(int s, int a) { return s >= 0 && s < sides && a >= 0 && a < areas; }

    std::array<std::array<research_area, areas>, sides> areas_{};
    std::array<int, sides> spare_{};
    std::array<int, sides> price_base_{};
};

extern research_state research;

// A development's name as the player reads it: without the blanks that pad
// its field ("NO TECH" for an id no development has).
std::string development_name(int id);

// What the research rules need from the windows above them; an empty member
// shows nothing (the game without windows).
struct research_windows {
    // TBreakthruForm: the page of a development, shown modally at left 160,
    // top 100, in the announce or the view mode.
    hook<void(int side, int area, int id, int mode)> show_development{"research.show_development"};
};
research_windows& links_of_research();
