// The start of the program, shared by the game, the tests that play it and
// the map window's benchmark: the long-lived windows made in their order,
// then the rules' own hooks (sequence/wiring.h) and every hook that joins the
// windows to the layers below them installed, in one place.
#pragma once

// Makes the windows (the first one made is the main window) and installs the
// hooks. The application must be initialised first.
void start_program();
// Installs every hook and link on the windows made, on top of the rules' own
// (sequence/wiring.h); a test that put spies in their place puts the game's
// own back with it.
void install_hooks();
