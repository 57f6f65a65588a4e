// The game's arithmetic: halves, percentages and absolute values that hold
// at the ends of an int, and the number typed into an edit box. The general
// data answers the rules' names of them (model/general_data.h).
#pragma once

#include <string_view>

constexpr bool is_odd(int n) { return n % 2 != 0; }
// n / 2, and one more for an odd n when rounding up.
int half(int n, bool round_up);
// p per cent of n.
float percent_of(int n, int p);
// The same in whole numbers, held within an int.
int percent_of_int(int n, int p);
// Absolute value (of INT_MIN: INT_MAX).
int int_abs(int n);
// The decimal integer at the start of a text (leading blanks and a sign
// allowed; 0 when there is none): numbers typed into edit boxes.
int str_to_int(std::string_view text);
