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

// Loads the file as the Load command loads it (`load_saved_game`: the check
// before the load, the running game closed, the check's notes shown under
// "Load Game", every reader): true when it was loaded. `shown` gets every line
// the message window showed meanwhile, with its window's title in front ("Load
// Game: Information: ..."), the refusal's reason among them; `reason` the
// reason alone, when the file was refused.
bool load_as_the_load_command(const std::string& path, std::vector<std::string>& shown, std::string& reason);

// While `into` is given, every line the message window shows is added to it
// with its window's title in front ("Load Game: ..."); null ends it.
void collect_messages(std::vector<std::string>* into);

}  // namespace headless
