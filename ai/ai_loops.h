// The repeated passes of the computer's impulse (moves and overruns, the
// overrun passes, the air strikes) end. A pass counts as progress only when
// it reports progress and some unit's action points, hex or status changed,
// so that a pass that reports success without changing anything does not
// keep a loop turning; and a cap ends a loop whose passes go on changing
// units, with a line in the computer-opponent log.
#pragma once

#include <functional>
#include <string>

// The most passes a loop runs.
constexpr int ai_pass_cap = 100;

// Runs `pass` until a pass makes no progress or `cap` passes have run; the
// number of passes that made progress. When the cap stops it, the log gets
// "LOOP:<name> stopped after <cap> passes that all changed units.".
int repeat_while_progress(const char* name, int cap, const std::function<bool()>& pass);

// Runs `pass` once: true when it reported progress and changed a unit.
bool pass_made_progress(const std::function<bool()>& pass);

// A loop of the rules stopped by a cap of its own: the line (without its
// line end) goes to the computer-opponent log and counts as a tripped cap.
void report_tripped_cap(const std::string& line);

// Runs `round` while it asks for another one, at most `cap` rounds; for
// loops whose end rests on the state they spend (points, money), not on the
// units. True when the loop ended by itself; when the cap stops it, the log
// gets "LOOP:<name> stopped after <cap> rounds." and the trip is counted.
bool repeat_capped(const char* name, int cap, const std::function<bool()>& round);

// The loops stopped by their cap since the program started, and the log
// line of the last one (without its line end).
int tripped_loop_caps();
const std::string& last_tripped_loop();
