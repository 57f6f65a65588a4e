// Runs the game's roads without windows, for the round-trip tool and the
// fuzz target: the game started headless, a virtual clock, and every modal
// run answered at once. The messages' new lines go to standard error (or
// nowhere), as the player would have read them.
#pragma once

#include <string>

namespace headless {

// Starts the application offscreen and the game without windows; a modal run
// of the platform layer is answered at once (a dialog closed, a file dialog
// cancelled).
void start(int& argc, char** argv, bool echo_messages);

// Lines the message window showed since start, for a one-line reason.
const std::string& last_message();

}  // namespace headless
