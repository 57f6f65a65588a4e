// The technology window: one development's page (its picture and text from
// the program folder's "tech/", its name, area, prerequisites and effect),
// shown when it is developed, when the player views an area from the
// research window, and from the main window's three technology views. The
// page and its browsing are economy/research_pages.h's.
#pragma once

#include "economy/research_pages.h"
#include "ui/controls.h"

class TBreakthruForm : public ui::Form {
public:
    explicit TBreakthruForm(ui::Form* owner = nullptr);

    // Sets the owner (research side), area, development and mode (1 a
    // breakthrough, 0 a view) and shows that page.
    void show_tech(int owner, int area, int id, int mode);
    // Shows the page of the development held.
    void refresh();
    const tech_page& page() const { return page_; }

    void PrevBtnClick();
    void NextBtnClick();
    void PrevAreaBtnClick();
    void NextAreaBtnClick();
    void CloseBtnClick();

    ui::Image Image1;
    ui::Label AreaLbl;
    ui::Label NameLbl;
    ui::CheckBox DoneChk;
    ui::Label DoneLbl;
    ui::Label Req1Lbl, Req2Lbl;
    ui::Label Effect1Lbl, Effect2Lbl;
    ui::Memo Memo1;
    ui::Button PrevAreaBtn, PrevBtn, NextBtn, NextAreaBtn, CloseBtn;

private:
    tech_page page_;
};

// Shows the page modally at left 160, top 100 and deletes the window after.
void show_technology(int owner, int area, int id, int mode);
