// What a game file may hold for the rules to play it in time, and the records
// of units the game itself never writes. The game stands one land or air unit
// on a hex, carries at most a transport's capacity (four cargo of ten tenths
// in the scenario) and keeps one base on a hex; a file may hold more, up to
// the bounds below, each measured on computer impulses of New (Poland) with
// every hex, transport or base of the scenario holding that many (Release,
// autoplay): past them the computer's loops run for minutes or stop at their
// guards. A file past a bound is refused with the reason; a record the game
// never writes but plays on from is noted.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "model/limits.h"

struct file_findings;

// A unit record as the check looks at it: the line, the name and the numbers
// of the "UNITS" line that say where the unit is.
struct unit_record {
    int line = 0;
    std::string name;
    int id = 0, type = 0, nation = 0, status = 0, x = 0, y = 0, order = -1;
};

// A base record: its line, its name and its hex, and whether a line holding
// nothing made it (a blank line, or the blanks past a padded line's 119
// characters: a base of the start values, NOINIT on 0,0).
struct base_record {
    int line = 0;
    std::string name;
    int x = 0, y = 0;
    bool of_start_values = false;
};

// The figures: ten impulses of the computer playing New (Poland) from Jul/Aug
// 1939 (Release, on a machine shared by several builds), 1.6 s as the
// scenario stands.
//
// Land and air units ON MAP on one hex. No rule brings a unit onto a hex
// that holds one (a nation entering the war deploys a waiting unit at its
// hex only when the hex is free), so that what a file holds is the most a
// hex will hold. With every hex of the scenario's units holding 2, 3, 4, 5
// or 10 units ten impulses took 2.8, 4.8, 8.4, 13.2 and 23.8 s; with 15 or
// 20 the computer's overruns stopped at their guard ("LOOP:Doing Overruns
// stopped after 100 passes") in the first impulses.
constexpr int most_units_on_a_hex = 4;
// Land and air units ON MAP on the whole map, one a hex near their own:
// 264, 477, 647 and 1029 units took 1.5, 5.6, 7.0 and 9.8 s. The units that
// come onto the map in play (bought, recruited, placed or deployed) come
// only onto free hexes, one a hex, which the map's some 1300 land hexes
// bound.
constexpr int most_units_on_the_map = 1000;
// Units at sea on one transport: as many as its capacity at its ceiling
// holds of the smallest cargo (an evacuated unit, 5 tenths), 1999; 2000
// units on one transport at sea played twenty impulses in the usual time.
// They land on the map, so that no more than the map holds count.
constexpr int most_units_on_a_transport = std::min(strength_ceiling_tenths / 5, most_units_on_the_map);
// Bases on one hex: every base of the scenario written twice stopped the
// computer's placement at its guard ("LOOP:PLACE stopped after 100 rounds"),
// ten times its ports' ("LOOP:PORT stopped after 100 rounds"). Bases of the
// start values (`base::is_of_start_values`: NOINIT on 0,0 of no value, what
// a line holding nothing makes, as a padded line's blanks past its 119
// characters do, and their saves) are not counted: with 2, 100, 1000 and
// 2000 of them ten impulses took 0.12, 0.11, 0.20 and 0.48 s (0.15 s as the
// scenario stands), and 1.2 s with the 2000 on a German land hex next to a
// British unit, no loop stopped at its guard; the list's bound holds them.
constexpr int most_bases_on_a_hex = 1;

// Refuses records past the bounds (the first found, with its reason) and
// notes the records the game never writes.
void check_load_limits(const std::vector<unit_record>& units, const std::vector<base_record>& bases,
                       file_findings& findings);

// The same for a game file: its units as the check of its "UNITS" read them,
// its bases as the check of its "BASES" reads them.
void check_load_limits(const std::string& path, const std::vector<unit_record>& units, file_findings& findings);
