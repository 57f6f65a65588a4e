/*
 * Takes over from the inline check when a survey is looking or a number lies outside its range,
 * and words the fault. Only the first fault is kept, so checking may go on after one without
 * losing it.
 */
#include "model/field_ranges.h"

#include "model/gamefile.h"

#include <string>

namespace {

range_survey the_survey;

}  // namespace

void set_range_survey(range_survey survey) {
    the_survey = std::move(survey);
    // The inline value() tests this flag alone, so it must change together with the function, or
    // numbers within their range would never reach the survey.
    range_check::surveying = bool(the_survey);
}

void range_check::survey_or_refuse(int line, const field_range& range, long long value, std::string_view written) {
    if (the_survey) the_survey(section_, range, value);
    if (range.holds(value)) return;
    const std::string as_held = std::to_string(value);
    if (!written.empty() && written != as_held)
        fault(line, gamefile::format("%s %s (read as %lld) is outside %i..%i", range.name, std::string(written).c_str(),
                                     value, range.low, range.high));
    else
        fault(line, gamefile::format("%s %lld is outside %i..%i", range.name, value, range.low, range.high));
}

void range_check::record(int line, std::span<const field_range> table, std::span<const int> values) {
    for (std::size_t i = 0; i < table.size() && i < values.size(); ++i) value(line, table[i], values[i]);
}

void range_check::fault(int line, const std::string& text) {
    if (!fault_.empty()) return;
    fault_ = line > 0 ? gamefile::format("%s line %i: %s", section_.c_str(), line, text.c_str())
                      : gamefile::format("%s: %s", section_.c_str(), text.c_str());
}
