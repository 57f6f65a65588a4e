// Runs the game's roads without windows and without the window system, for
// the autoplay, the round-trip tool, the fuzz target and the benchmarks: the
// rules' hooks installed, the windows' steps left empty. The messages' new
// lines go to standard error (or nowhere), as the player would have read them.
#pragma once

#include <string>
#include <vector>

namespace headless {

// Starts the game without windows; with `echo_messages` the message window's
// lines go to standard error.
void start(bool echo_messages);

// Lines the message window showed since start, for a one-line reason.
const std::string& last_message();

// While `into` is given, every line the message window shows is added to it
// with its window's title in front ("Load Game: ..."); null ends it.
void collect_messages(std::vector<std::string>* into);

}  // namespace headless
