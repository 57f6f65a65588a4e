#include "tests/fuzz/number_mutator.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace fuzz_game {
namespace {

bool is_digit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// A number as the readers see it: blanks, an optional '-', digits.
struct number_span {
    std::size_t begin;   // the first blank before it (or the sign or digit)
    std::size_t digits;  // the first digit
    std::size_t end;     // one past the last digit
};

// A keyword line: capitals and '_' alone on their line ("UNITS", "ENDUNITS").
bool is_keyword_line(const std::uint8_t* data, std::size_t size, std::size_t at) {
    std::size_t end = at;
    while (end < size && ((data[end] >= 'A' && data[end] <= 'Z') || data[end] == '_')) ++end;
    return end - at >= 3 && (end == size || data[end] == '\r' || data[end] == '\n');
}

// The numbers of the file, each section's apart (the first list holds what
// stands before the first keyword), sections without numbers left out.
std::vector<std::vector<number_span>> numbers_of(const std::uint8_t* data, std::size_t size) {
    std::vector<std::vector<number_span>> sections(1);
    for (std::size_t i = 0; i < size;) {
        if ((i == 0 || data[i - 1] == '\n') && is_keyword_line(data, size, i) && !sections.back().empty())
            sections.emplace_back();
        if (!is_digit(data[i])) {
            ++i;
            continue;
        }
        number_span n{i, i, i};
        while (n.end < size && is_digit(data[n.end])) ++n.end;
        if (n.begin > 0 && data[n.begin - 1] == '-') --n.begin;
        while (n.begin > 0 && data[n.begin - 1] == ' ') --n.begin;
        sections.back().push_back(n);
        i = n.end;
    }
    if (sections.back().empty()) sections.pop_back();
    return sections;
}

long long new_value(long long old, const std::string& digits, std::mt19937& dice) {
    static constexpr long long edges[] = {0,           1,          -1,          2,     9,       10,      99,
                                          100,         127,        128,         255,   256,     999,     1000,
                                          32767,       32768,      65535,       65536, 999999,  1000000, 2147483647,
                                          -2147483648, 4294967295, 99999999999, -100,  -1000000};
    switch (dice() % 5) {
    case 0: return edges[dice() % std::size(edges)];
    case 1: {  // a power of ten, or one less
        long long p = 1;
        for (unsigned k = dice() % 12; k > 0; --k) p *= 10;
        return dice() % 2 ? p : p - 1;
    }
    case 2: return old + static_cast<long long>(dice() % 21) - 10;
    case 3: return -old;
    default: {  // one digit changed
        std::string d = digits;
        d[dice() % d.size()] = char('0' + dice() % 10);
        return std::stoll(d);
    }
    }
}

}  // namespace

std::size_t mutate_one_number(std::uint8_t* data, std::size_t size, std::size_t max_size, unsigned seed) {
    // A section first, then one of its numbers: the few numbers of a small
    // section are chosen as often as the thousands of the units'.
    const std::vector<std::vector<number_span>> sections = numbers_of(data, size);
    if (sections.empty()) return 0;
    std::mt19937 dice(seed);
    const std::vector<number_span>& numbers = sections[dice() % sections.size()];
    const number_span n = numbers[dice() % numbers.size()];
    // A long run of digits is a row of a grid: one of its cells changes.
    if (n.end - n.digits > 18) {
        data[n.digits + dice() % (n.end - n.digits)] = std::uint8_t('0' + dice() % 10);
        return size;
    }
    const std::string digits(reinterpret_cast<const char*>(data + n.digits), n.end - n.digits);
    long long old = std::stoll(digits);
    if (n.digits > n.begin && data[n.digits - 1] == '-') old = -old;
    std::string text = std::to_string(new_value(old, digits, dice));
    // In the old number's columns where it fits; one blank before it where
    // there was one, so that it stays a field of its own.
    const std::size_t width = n.end - n.begin;
    const bool blank = n.begin < n.digits && data[n.begin] == ' ';
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    else if (blank)
        text.insert(0, 1, ' ');
    if (text.size() == width && std::memcmp(data + n.begin, text.data(), width) == 0) return 0;  // the same
    const std::size_t new_size = size - width + text.size();
    if (new_size > max_size) return 0;
    std::memmove(data + n.begin + text.size(), data + n.end, size - n.end);
    std::memcpy(data + n.begin, text.data(), text.size());
    return new_size;
}

}  // namespace fuzz_game
