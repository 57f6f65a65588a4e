// The check of a game file before the load road closes the running game: a
// file that the game could only be played on from a broken state (its clock
// unreadable, its map or bases missing or cut short, units twice) is refused
// with the reason, and the running game goes on. What the readers can read on
// from, they read on from and say so themselves.
#pragma once

#include <string>

// Why the game file cannot be loaded, naming the file; empty when it can.
// The file is taken to be open and to hold "GDATA" and "NATIONS" (the road's
// first check).
std::string game_file_damage(const std::string& path);
