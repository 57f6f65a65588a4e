// The ceilings of the numbers the rules raise in play: the balance and the
// improvement, the unit upgrades, the effects on full strength, strength, AP
// max, efficiency and cost, the bomb hits, the purses, the political points,
// the side levels, the bases' AI priorities, the Balkan Pact value, the
// Russian collapse points and the research prices. Every rule that raises one of them holds it at its
// ceiling, and a game file's check takes the same number as the top of the
// value's range, so that whatever the game reaches in play it saves and loads
// again. Each ceiling says why it is where it is: a number past it would
// overflow, make a walk or loop of the computer run for minutes, or no longer
// fit the columns its writer gives it. None is what whole games happen to
// reach.
#pragma once

#include <algorithm>

// A unit's full strength and strength, in tenths of a point. The unit editor
// takes a strength of three digits of whole points (999.9 points is its
// "999" with the tenths a record may carry); the combat values multiply the
// points by a morale of at most 150 and sum ten attackers, far within an
// int, and a transport's capacity counts cargo sizes of 10 and 20 tenths, so
// that the units on one transport are bounded by the load limits long before
// this. Five columns keep a unit's line within the 119 characters a reader
// takes with every number at its ceiling.
constexpr int strength_ceiling_tenths = 9999;

// A unit's AP max and APs. The AP max bounds every walk the computer
// measures for a unit; at 99 a walk reaches every hex of the map. With every
// land and air unit of New (Poland) at 20, 40 or 99 APs ten computer impulses
// took 11.8, 17.9 and 22.8 s (1.6 s as the scenario stands; Release), no
// loop stopped at its guard: seconds, not minutes. The unit editor's box takes
// two digits.
constexpr int ap_max_ceiling = 99;

// A unit's efficiency: the chance of its efficiency checks (a d100 at most
// the efficiency) and the ceiling morale recovers to; a ship's marks (200 to
// move, 300 to enter a port) stand in the same field. The unit editor's box
// takes three digits.
constexpr int efficiency_ceiling = 999;

// A unit's cost, raised by one with every bombing hit on factories or
// harbours: a cost above the fullest purse is never paid, so the hits stop
// where the purses do.
constexpr int cost_ceiling = 99999;

// A power's purse: the turn's income is added to it. Five digits hold more
// than the cost of every unit a power may buy in a turn; every sum of the
// purchases (reorganization pays at most what the purse holds) stays far
// within an int.
constexpr int purse_ceiling = 99999;

// A nation's upgrade level: the reorganization pays (level + 1) x the missing
// points for each unit (twice for a plane), and the nations' line gives it
// two columns.
constexpr int upgrade_level_ceiling = 99;

// A fleet's bomber points, bought one at a time: a raid makes bomber
// points x ROCKETS level attacks (see the side levels below), and the
// "BOMBER" line gives the points two columns.
constexpr int bomber_points_ceiling = 99;

// A side's political points: "POLITICS" reads them from four columns, so
// that -999 and 9999 are the furthest its writer can give.
constexpr int political_points_floor = -999;
constexpr int political_points_ceiling = 9999;

// The levels the MRLS, AWS, ROCKETS and AA-Radar effects raise, each
// "ADATA" field's three digits (the AA-Radar level may fall as far below 0
// as above). A raid makes bomber points x ROCKETS level attacks, and each
// attack that gets through scores up to 15 x AA-Radar level / 100 hits, each
// hit one round of damage: with 99 bomber points and both levels at 999 a
// raid scores 7.5 million hits in 1.6 s (bench_bombing_raid), no minutes.
constexpr int side_level_floor = -99;
constexpr int side_level_ceiling = 999;
constexpr int aa_radar_level_floor = -999;

// A base's AI priority: the enemy's strength that can reach the base (doubled
// at a critical one) less its own. With every unit at its ceilings the sum
// passes a hundred thousand, more than the five columns of its "BASES" field
// carry; held there, a placement pass still ends: each round marks the base
// 100 lower, so that at most 1000 rounds a base stand in the placement's
// guard, which counts them.
constexpr int base_priority_floor = -99999;
constexpr int base_priority_ceiling = 99999;

// The Balkan Pact value: added to a member's break value when it is pressed
// and raised by each such press, lowered by half a politic value when a
// member leaves. A break value above 100 only makes every press fail; the
// four columns of "POLITICS" carry -999..9999.
constexpr int balkan_pact_floor = -999;
constexpr int balkan_pact_ceiling = 9999;

// The Russian collapse points, added as Russian cities fall and compared
// with the collapse threshold: three columns of "MOREPOLITICS". The
// threshold ("POLITICS", four columns) is held at the same top as it is
// read, so that every threshold can be reached.
constexpr int collapse_points_ceiling = 999;

// A research side's price base (a bulb costs it + 2 production points, and
// each bulb bought raises it by 2) and its spare bulbs: three columns of
// "RESEARCHMISC". A price past the fullest purse is never paid; a price base
// below 0, as far as the columns carry, makes bulbs cheap or pays for them
// (the purse is held within its floor and ceiling), and each one bought
// raises it on.
constexpr int price_base_floor = -99;
constexpr int price_base_ceiling = 999;
constexpr int spare_bulbs_ceiling = 999;

// v + d, not below the floor and raised no further than the ceiling; a value
// already above the ceiling (a file made by hand) is not lowered by a rise.
constexpr int held_sum(int v, int d, int floor, int ceiling) {
    long long to = 0LL + v + d;
    if (d > 0) to = std::min(to, 0LL + std::max(v, ceiling));
    return int(std::max(to, 0LL + floor));
}
