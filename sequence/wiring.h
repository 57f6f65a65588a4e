// The hooks between the layers of the rules, which need no window: the
// model's links to the naval rules and to the politics, the politics' links
// to the computer opponent, and the naval battle fought without a window.
// The windows' own hooks are installed on top of these (play/startup.h).
#pragma once

// The game without windows (the tools, the headless game): the hooks between
// the rules installed; the messages go to the headless message window, and
// the windows' steps of the roads and of the turn sequence do nothing.
void start_headless();
// The hooks between the layers of the rules.
void install_rule_hooks();
