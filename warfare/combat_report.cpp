#include "warfare/combat_report.h"

combat_report combat_results;

void combat_report::reset_flags() {
    specials_.fill(false);
    results_.fill(false);
    rivers_ = 0;
}

void combat_report::mark_special(int id) {
    if (id < 0 || id >= SPECIAL_COUNT) return;
    specials_[std::size_t(id)] = true;
    if (id == SPECIAL_RIVER) ++rivers_;
}

void combat_report::mark_result(int code) {
    if (code >= 0 && code < result_count) results_[std::size_t(code)] = true;
}

bool combat_report::has_special(int id) const { return id >= 0 && id < SPECIAL_COUNT && specials_[std::size_t(id)]; }

bool combat_report::has_result(int code) const {
    return code >= 0 && code < result_count && results_[std::size_t(code)];
}
