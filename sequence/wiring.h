// The hooks between the layers of the rules, which need no window: the
// model's links to the naval rules and to the politics, and the politics'
// links to the computer opponent. The game without windows (the tools, the
// headless game) runs on these alone: the windows' hooks stay empty, which
// is the game without them. The start-up installs the windows' own on top
// of these (play/startup.h).
#pragma once

// The hooks between the layers of the rules; also the start of the game
// without windows.
void install_rule_hooks();
