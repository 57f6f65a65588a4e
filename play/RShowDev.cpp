/*
 * Shows one technology page at a time and lets the player browse to others. The tech_page member
 * holds which development is shown and supplies its paths and texts; the form only displays them.
 * Every move follows the same path: a button or show_tech changes page_, then refresh fills all
 * the controls from it again. Picture and text are read from disk on each refresh, and a file that
 * cannot be read is reported in the memo. show_technology wraps all this in one modal call.
 */
#include "play/RShowDev.h"

#include <fstream>
#include <iterator>

#include "model/gamefile.h"
#include "model/techs.h"
#include "play/MainForm.h"
#include "play/Research.h"
#include "play/placing.h"

namespace {

// A page's text is a few lines; a larger file is shown as far as this.
constexpr std::size_t text_limit = 64 * 1024;

// The text file without its carriage returns; false when it cannot be read.
bool read_page_text(const std::string& path, std::string& text) {
    // Binary mode passes the bytes through unchanged on every platform, so the carriage returns
    // are dropped by the loop below. The limit counts only the characters kept, and newlines at
    // the end are trimmed: "A\\r\\n\\r\\n" becomes "A". When the file does not open, text is left
    // as it was.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.clear();
    for (std::istreambuf_iterator<char> it(in), end; it != end && text.size() < text_limit; ++it)
        if (*it != '\r') text += *it;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return true;
}

}  // namespace

TBreakthruForm::TBreakthruForm(ui::Form* owner)
    : ui::Form("BreakthruForm", owner), Image1(this), AreaLbl(this), NameLbl(this), DoneChk(this), DoneLbl(this), Req1Lbl(this),
      Req2Lbl(this), Effect1Lbl(this), Effect2Lbl(this), Memo1(this), PrevAreaBtn(this), PrevBtn(this),
      NextBtn(this), NextAreaBtn(this), CloseBtn(this) {
    set_caption("Technology");
    set_border_style(ui::BorderStyle::Dialog);
    set_stay_on_top(true);
    set_color(ui::clBtnFace);
    set_client_size(532, 329);

    place(Image1, "Image1", 8, 8, 240, 150);
    // Pictures of other sizes are scaled to the 240 by 150 frame.
    Image1.set_stretch(true);
    ui::Font bold;
    bold.bold = true;
    // With automatic sizing off, the labels keep the bounds set below whatever text a page puts in
    // them, and the two effect labels can wrap within theirs.
    for (ui::Label* l : {&AreaLbl, &NameLbl, &DoneLbl, &Req1Lbl, &Req2Lbl, &Effect1Lbl, &Effect2Lbl}) l->set_auto_size(false);
    place(AreaLbl, "AreaLbl", 260, 8, 264, 16);
    AreaLbl.set_font(bold);
    place(NameLbl, "NameLbl", 260, 28, 264, 20);
    ui::Font big = bold;
    big.height = 15;
    NameLbl.set_font(big);
    // The box only shows the flag; its caption stands beside it as a label,
    // which stays readable where a disabled box would grey its own.
    place(DoneChk, "DoneChk", 260, 54, 18, 18);
    DoneChk.set_enabled(false);
    place(DoneLbl, "DoneLbl", 280, 56, 100, 15, "Developed");
    place(Req1Lbl, "Req1Lbl", 260, 76, 264, 15);
    place(Req2Lbl, "Req2Lbl", 260, 91, 264, 15);
    // An effect's text may take two lines.
    place(Effect1Lbl, "Effect1Lbl", 260, 108, 264, 26);
    place(Effect2Lbl, "Effect2Lbl", 260, 134, 264, 26);
    Effect1Lbl.set_word_wrap(true);
    Effect2Lbl.set_word_wrap(true);
    place(Memo1, "Memo1", 8, 166, 516, 122);
    Memo1.set_read_only(true);
    Memo1.set_word_wrap(true);
    place(PrevAreaBtn, "PrevAreaBtn", 8, 296, 80, 25, "<< Area");
    PrevAreaBtn.set_hint("The area before, at its first development.");
    place(PrevBtn, "PrevBtn", 94, 296, 70, 25, "< Prev");
    place(NextBtn, "NextBtn", 170, 296, 70, 25, "Next >");
    place(NextAreaBtn, "NextAreaBtn", 246, 296, 80, 25, "Area >>");
    NextAreaBtn.set_hint("The next area, at its first development.");
    place(CloseBtn, "CloseBtn", 444, 296, 80, 25, "Close");
    // Close is both the default and the cancel button.
    set_default_button(&CloseBtn);
    set_cancel_button(&CloseBtn);

    PrevBtn.on_click = [this] { PrevBtnClick(); };
    NextBtn.on_click = [this] { NextBtnClick(); };
    PrevAreaBtn.on_click = [this] { PrevAreaBtnClick(); };
    NextAreaBtn.on_click = [this] { NextAreaBtnClick(); };
    CloseBtn.on_click = [this] { CloseBtnClick(); };
}

void TBreakthruForm::show_tech(int owner, int area, int id, int mode) {
    // The page must be set first, because refresh reads everything from page_.
    page_.show(owner, area, id, mode);
    refresh();
}

void TBreakthruForm::refresh() {
    // Cleared before the picture is tried, because a failed picture writes its message here and
    // the page text is then added below it.
    Memo1.clear();
    const std::string picture = page_.bitmap_path();
    if (!Image1.load(picture)) {
        // A blank in the form's colour replaces the picture of the page shown before.
        Image1.set_picture(ui::Bitmap(240, 150, ui::clBtnFace));
        Memo1.add_line(gamefile::format("Could not open %s.", picture.c_str()));
    }
    // A page without a development has no text to read, so a missing text file is reported only
    // for a real one.
    if (page_.id() != tech_page::no_id) {
        std::string text;
        if (read_page_text(page_.text_path(), text))
            Memo1.set_text(Memo1.text().empty() ? text : Memo1.text() + "\n" + text);
        else
            Memo1.add_line(gamefile::format("Could not open %s.", page_.text_path().c_str()));
    }
    set_caption(page_.caption());
    AreaLbl.set_caption(page_.area_text());
    NameLbl.set_caption(page_.name_text());
    // Null when the page holds no development; the flag below then shows unchecked.
    const tech* d = page_.development();
    // A page without a development shows none of another's prerequisites
    // or flags.
    DoneChk.set_checked(d && d->is_researched());
    // A development may have fewer than two prerequisites. An empty text hides its label, and a
    // later page with a text shows it again.
    for (auto [label, which] : {std::pair{&Req1Lbl, 1}, {&Req2Lbl, 2}}) {
        const std::string text = page_.prerequisite_text(which);
        label->set_caption(text);
        label->set_visible(!text.empty());
    }
    // The flag picks the effect: true gives the first line, false the second.
    Effect1Lbl.set_caption(page_.effect_text(true));
    Effect2Lbl.set_caption(page_.effect_text(false));
}

// The four browsing handlers work alike: page_ decides where the move ends, and refresh shows the
// result, even if the page did not change.
void TBreakthruForm::PrevBtnClick() {
    page_.previous();
    refresh();
}

void TBreakthruForm::NextBtnClick() {
    page_.next();
    refresh();
}

void TBreakthruForm::PrevAreaBtnClick() {
    page_.previous_area();
    refresh();
}

void TBreakthruForm::NextAreaBtnClick() {
    page_.next_area();
    refresh();
}

void TBreakthruForm::CloseBtnClick() { close(); }

void show_technology(int owner, int area, int id, int mode) {
    // Over the research window when it is up, else over the main window.
    ui::Form* over = ResearchForm && ResearchForm->visible() ? static_cast<ui::Form*>(ResearchForm)
                                                             : static_cast<ui::Form*>(Form1);
    // The owner is chosen at the moment of the call; the research window clears ResearchForm when
    // it is destroyed, so the test above does not meet a stale pointer. The page is filled before
    // the modal call, which blocks until the window closes.
    TBreakthruForm form(over);
    form.set_left(160);
    form.set_top(100);
    form.show_tech(owner, area, id, mode);
    form.show_modal();
}
