/*
 * Stateless number helpers; the two whose results can outgrow an int compute in long long and
 * clamp on return.
 */
#include "model/arithmetic.h"

#include <algorithm>
#include <cctype>
#include <climits>

int half(int n, bool round_up) {
    if (n == 0) return 0;
    return n / 2 + (round_up && is_odd(n) ? 1 : 0);
}

float percent_of(int n, int p) {
    if (n == 0) return 0.0f;
    return float(n) * (float(p) * 0.01f);
}

// In whole numbers: the product through a float would give 28 for 29 percent
// of 100.
int percent_of_int(int n, int p) {
    if (n == 0) return 0;
    // Widening n first keeps the product from overflowing; the division drops the fraction, so 15
    // percent of 50 gives 7.
    long long v = (long long)n * p / 100;
    return int(std::clamp(v, (long long)INT_MIN, (long long)INT_MAX));
}

// INT_MIN has no positive counterpart in an int, so negating it would overflow.
int int_abs(int n) { return n < 0 ? (n == INT_MIN ? INT_MAX : -n) : n; }

int str_to_int(std::string_view text) {
    std::size_t p = 0;
    while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    long long v = 0;
    while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
        // Past INT_MAX further digits are consumed but not added, so a long text cannot overflow v
        // and still clamps to the limit.
        if (v <= INT_MAX) v = v * 10 + (text[p] - '0');
        ++p;
    }
    if (negative) v = -v;
    return int(std::clamp(v, (long long)INT_MIN, (long long)INT_MAX));
}
