// What the rules need of the window system while they work: letting it
// handle the messages that wait, the hourglass while a long step runs, the
// pauses that let the player follow a move, and holding the player's input
// while the turn sequence runs. The start-up sets them; without a screen they
// do nothing.
#pragma once

#include <functional>

#include "model/hooks.h"

struct platform_links {
    // Lets the window system process the messages that wait.
    hook<void()> process_messages{"platform.process_messages"};
    // Shows the hourglass (true) or the normal cursor; answers whether the
    // hourglass was shown before.
    hook<bool(bool busy)> set_busy_cursor{"platform.set_busy_cursor"};
    // Waits the milliseconds (the pauses of computer moves and of a naval
    // battle).
    hook<void(int ms)> sleep_ms{"platform.sleep_ms"};
    // Runs the work while only the dialogs it opens take the player's input.
    hook<void(const std::function<void()>& work)> hold_input{"platform.hold_input"};
};
platform_links& links_of_platform();

// Shows the hourglass for its lifetime and puts the cursor back as it was.
class busy_cursor {
public:
    busy_cursor();
    ~busy_cursor();
    busy_cursor(const busy_cursor&) = delete;
    busy_cursor& operator=(const busy_cursor&) = delete;

private:
    bool was_busy_ = false;
};

inline void process_messages() { call_hook(links_of_platform().process_messages); }
inline void sleep_ms(int ms) { call_hook(links_of_platform().sleep_ms, ms); }
// The hourglass (true) or the normal cursor.
inline void set_busy_cursor(bool busy) { call_hook(links_of_platform().set_busy_cursor, busy); }
// Runs the work with the input held (without a screen: at once).
inline void with_input_held(const std::function<void()>& work) {
    if (links_of_platform().hold_input)
        links_of_platform().hold_input(work);
    else
        work();
}
