// What the long-lived windows show of a game when the player opens them on
// it, read as window-offers reads it in a program started anew (its
// "views" reading): the research window's last rolls of each research side,
// the politics window as Info > Politics opens it for the side to move (the
// nation in its info panel, War and Press, the conflicts' marked choice, the
// Balkan Pact's highlight), the Hex Control marks of the map and the unit
// editor. None of these is a section of the game file; a game loaded shows
// what the same save shows in a fresh program only when the close road
// resets each of them.
#pragma once

#include <string>

#include "economy/research.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "play/Map.h"
#include "play/Politics.h"
#include "play/Research.h"
#include "play/UeditFrm.h"
#include "tests/play/offers.h"

namespace play_test {

inline offers window_view_offers() {
    offers out;
    TResearchForm& research_form = research_window();
    for (int power : {RUSSIA, GERMANY, BRITAIN}) {
        research_form.show_research(power);
        std::string rolls;
        for (int a = research_state::first_area; a <= research_state::last_area; ++a)
            rolls += (a > research_state::first_area ? " " : "") +
                     (research_form.row(a).RollLbl.caption().empty() ? "-" : research_form.row(a).RollLbl.caption());
        out["research rolls of " + nations.name(power)] = rolls;
    }
    TPoliticForm& politics_form = politics_window();
    politics_form.setup(game_data.side());
    out["politics nation"] = politics_form.NameLbl.caption() + " | " + politics_form.BreakLbl.caption() + " | " +
                             politics_form.PolValLbl.caption();
    out["politics War"] = on_off(politics_form.WarBtn);
    out["politics Press"] = on_off(politics_form.PressBtn);
    std::string marked;
    for (int c = 0; c < CONFLICT_COUNT; ++c)
        if (politics_form.ConflictRows[std::size_t(c)]->ChoiceLbl.font().color == ui::clRed)
            marked += std::to_string(c) + " ";
    out["politics conflict marked"] = marked;
    std::string highlighted;
    for (int n = 0; n < TPoliticForm::nations_shown; ++n)
        if (politics_form.NationLbl[std::size_t(n)]->color() == ui::clWhite) highlighted += nations.name(n) + " ";
    out["politics labels in white"] = highlighted;
    const int marks = map_window().marked_alliance();
    out["map Hex Control marks"] = marks < 0 ? "none" : "of alliance " + std::to_string(marks);
    TUnitEditForm& editor = unit_editor_window();
    out["unit editor"] = editor.visible() ? "shown: " + editor.NameEdit.text() : "hidden";
    return out;
}

}  // namespace play_test
