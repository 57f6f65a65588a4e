// The values behind the computer's purchase decisions at the start of a
// turn. Each purchase is a percent test whose chance grows with the power's
// base production against its threshold, its purse and the year; these are
// the chances themselves, without the die, so that they can be read and
// tested on their own. `ai_player` rolls them (ai/ai_player.h).
#pragma once

// The base production a power needs for its purchases to be likely:
// Russia 50, Germany 36, Britain 26, the USA 20, Italy 10; other nations 0.
int production_threshold(int power);

// The engineer value: the test is a chance of 10 times it. Russia y + 6, or
// y - 4 from 1945 on; Germany y + 6, or y + 9 once Russia is conquered;
// Britain, the USA and Italy y + 4 (y the year index); never below 0.
int engineer_value(int power);

// The army groups (and limited army groups) a power has or will have: on the
// map, new, in reserve, at sea, in production or a rebuild in production,
// and destroyed ones that may be rebuilt.
int army_groups_held(int power);

// The percent chances of an upgrade, a bomber point (for the side's fleet)
// and a research point.
int upgrade_percent(int power);
int bomber_percent(int power, int side);
int research_percent(int power);

// The computer may buy an upgrade level for the power now: below the level
// its research allows, the purse covers the cost, and Russia only at war or
// from 1943. Unlike the statistics window it does not ask whose move it is:
// the purchases of both sides run at the start of a turn.
bool ai_may_upgrade(int power);
