// Production and income of the five powers (0 Russia, 1 Germany, 2 Britain,
// 3 USA, 4 Italy): each earns production points (PP) at the start of a turn
// from the cities and resource hexes it controls, the resources neutrals
// leaning to its side lend it and the points its convoys deliver, scaled by
// the multiplier of the power and the year. Germany and Britain count what
// every nation of their alliance code holds, except Russia, the USA and
// Italy, which count for themselves. A power also buys strength-point
// upgrades for its units here. The production windows show these figures;
// the rules need no window.
#pragma once

#include <string>
#include <vector>

// What a power's income is made of this turn.
struct production_figures {
    int cities = 0;
    int resources = 0;       // resource hexes; they count double
    int lent_resources = 0;  // Germany and Britain only; they count double
    int convoys = 0;         // points delivered by the active convoys it owns
    int inactive_convoys = 0;  // base points of its convoys that are not active
    int spared = 0;          // the purse
    int multiplier = 0;      // the year's production multiplier, in tenths
    int divisor = 1;         // Russia's: 4 while neither at war nor preparing
};
production_figures production_figures_of(int power);

// 2 x (resources + lent resources) + cities + convoy points.
int base_production(int power);
// The income of a turn, without the spared PP: the base times the year's
// multiplier in tenths, then for Russia divided by its divisor; each division
// drops its remainder.
int modified_production(int power);
// 1 while Russia is at war or preparing for war, otherwise 4.
int russian_divisor();

// The number of researched anti-tank gun and tank developments of the
// power's research side: the highest upgrade level it may reach.
int max_upgrade_level(int power);
// The upgrade may be bought in the statistics window: the power may upgrade
// (below its maximum level, the purse covers the cost, its side to move;
// Russia only at war or from 1943), it is played by a human and its side is
// the side to move.
bool may_buy_upgrade(int power);
// One strength-point upgrade level: the level rises by one, the purse pays
// the cost (not below 0) and the power's units receive the upgrade.
void buy_upgrade(int power);

// What the statistics window of a power shows.
struct power_status {
    bool known = false;  // the power is a nation of the game
    std::string caption;
    std::vector<std::string> lines;
    std::string break_text;  // Russia's break value or its war entry date
    std::string cost_text;
    bool upgrade_enabled = false;
};
power_status status_of_power(int power);
