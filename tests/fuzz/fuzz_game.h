// What the fuzz targets share: a program folder of their own for the run,
// and the state of a program just started before every input, so that an
// input that breaks the game breaks it again on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz_game {

// Starts the game headless in a temporary program folder (removed at the
// exit), with no sync of saves to the disk.
void start();
// The program folder, with a trailing '/'.
const std::string& folder();
// Writes the input to the folder's "in.vhx" and puts the state that the
// close road keeps (the options, the general data, the map, the supply net,
// the combat tables and results, the research, the bombers, the politics and
// the computer player) back as a program starts with it; the path written.
std::string fresh_input(const std::uint8_t* data, std::size_t size);
// True when the check before a load accepts the bytes as a game file (they
// are written to the folder's "mutant.vhx" for it).
bool check_accepts(const std::uint8_t* data, std::size_t size);
// What the message windows keep of an input goes.
void forget_messages();

}  // namespace fuzz_game
