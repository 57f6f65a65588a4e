/*
 * Turns the notes of a check into lines of the findings, with a cap on how many line notes are
 * written out.
 */
#include "model/file_check.h"

#include "model/gamefile.h"

void file_findings::note(std::string_view section, const std::string& text) {
    notes.push_back(gamefile::format("Information: %s: %s", std::string(section).c_str(), text.c_str()));
}

void file_findings::take(const range_check& check) {
    refuse(check);
    if (check.notes().empty()) return;
    line_notes said(check.section(), *this);
    for (const range_check::line_note& n : check.notes()) said.add(n.line, n.text);
}

void line_notes::add(int line, const std::string& text) {
    if (++count_ <= kept_at_most)
        findings_.notes.push_back(
            gamefile::format("Information: %s line %i: %s", section_.c_str(), line, text.c_str()));
}

// How many notes were left out is known only when adding ends, so the findings must outlive this
// object.
line_notes::~line_notes() {
    if (count_ > kept_at_most)
        findings_.note(section_, gamefile::format("%i more notes like these.", count_ - kept_at_most));
}
