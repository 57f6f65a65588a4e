#include "ai/ai_loops.h"

#include <tuple>
#include <vector>

#include "model/gamefile.h"
#include "model/log_file.h"
#include "model/unit.h"
#include "model/unit_list.h"

namespace {

int caps_tripped = 0;
std::string last_trip;

// What a pass may change of the units: each one's APs, hex and status, in
// list order (a unit made or deleted changes the list).
using unit_state = std::tuple<int, int, int, int, int>;

std::vector<unit_state> state_of_units() {
    std::vector<unit_state> state;
    for (const unit& u : units) state.emplace_back(u.id(), u.aps(), u.x(), u.y(), u.status());
    return state;
}

// A loop stopped by its cap: counted and logged.
void trip(const std::string& line) {
    last_trip = line;
    ++caps_tripped;
    ai_log.write(last_trip + "\n");
}

// The units as they stand now differ from the state taken before.
bool units_changed_since(const std::vector<unit_state>& before) {
    std::size_t k = 0;
    for (const unit& u : units) {
        if (k == before.size() || before[k] != unit_state(u.id(), u.aps(), u.x(), u.y(), u.status())) return true;
        ++k;
    }
    return k != before.size();
}

}  // namespace

bool pass_made_progress(const std::function<bool()>& pass) {
    const std::vector<unit_state> before = state_of_units();
    const bool reported = pass();
    return reported && units_changed_since(before);
}

int repeat_while_progress(const char* name, int cap, const std::function<bool()>& pass) {
    int progress = 0;
    for (int passes = 0; passes < cap; ++passes) {
        if (!pass_made_progress(pass)) return progress;
        ++progress;
    }
    trip(gamefile::format("LOOP:%s stopped after %i passes that all changed units.", name, cap));
    return progress;
}

bool repeat_capped(const char* name, int cap, const std::function<bool()>& round) {
    for (int rounds = 0; rounds < cap; ++rounds)
        if (!round()) return true;
    trip(gamefile::format("LOOP:%s stopped after %i rounds.", name, cap));
    return false;
}

void report_tripped_cap(const std::string& line) { trip(line); }

int tripped_loop_caps() { return caps_tripped; }
const std::string& last_tripped_loop() { return last_trip; }
