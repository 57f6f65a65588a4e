// Runs the game's roads without a screen, for the round-trip tool and the
// fuzz target: offscreen windows, a virtual clock, and every modal run
// answered at once. The message window's new lines go to standard error
// (or nowhere), as the player would have read them.
#pragma once

#include <string>

namespace headless {

// Starts the application offscreen and answers every modal run: the message
// window is closed, a file dialog is cancelled, any other form is closed.
void start(int& argc, char** argv, bool echo_messages);

// Lines the message window showed since start, for a one-line reason.
const std::string& last_message();

}  // namespace headless
