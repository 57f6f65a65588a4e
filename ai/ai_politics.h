// The computer's politics: a computer-played power's war declarations and
// pressure on minor countries in its impulse, and its answers to the two
// questions the politics rules ask it (Vichy, Russia's war preparation).
//
// Every declaration needs the nation it is made on to be able to enter the
// war still; the entry takes the nation out of neutrality, so each
// announcement is made once and not again in later impulses.
#pragma once

#include <string>

// The checks of a power, in their order: Russia the Hungary check; Germany
// the press, Benelux, Axis Spain, Vichy, Persia, Russia and Turkey; Britain
// the press and Allied Spain; the USA and Italy none.
void ai_politics_for_nation(int power);

// From 1940 on, with at least 15 political points, the side presses the
// best target the politics rules name.
void ai_press_best(int side);
// The side presses the nation until its points fall below 1 or the nation
// is no longer neutral.
void ai_press(int n, int side);

// A computer Germany installs Vichy on a d100 below 76.
bool ai_accepts_vichy();
// A computer Russia starts its war preparation on a d100 below 91.
bool ai_accepts_russian_preparation();

// The message window captioned "AI Politics." with the text as its only
// line, shown modally.
void ai_politics_message(const std::string& text);
