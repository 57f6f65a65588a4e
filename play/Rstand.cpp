/*
 * Builds a table of research standings: a heading, one label per research area and a Close button.
 * The constructor sizes the window from measured text and sets the heading, but the rows get their
 * text only in fill(). The texts arrive ready formatted, so the columns line up only while heading
 * and rows share one fixed-pitch font.
 */
#include "play/Rstand.h"

#include <string>

#include "economy/research_purchase.h"

namespace {

constexpr int margin = 12;
constexpr int line_height = 18;
// The name column's width in characters: the heading's columns stand over
// the numbers after it.
constexpr int name_columns = 15;

ui::Font table_font() {
    ui::Font f;
    f.name = "Courier New";
    f.height = 12;
    return f;
}

}  // namespace

TRStandingsForm::TRStandingsForm(ui::Form* owner)
    : ui::Form("RStandingsForm", owner), HeadingLbl(this),
      RowLbl{ui::Label(this), ui::Label(this), ui::Label(this), ui::Label(this), ui::Label(this), ui::Label(this),
             ui::Label(this), ui::Label(this)},
      CloseBtn(this) {
    set_caption("Research Standings");
    set_border_style(ui::BorderStyle::Dialog);
    set_stay_on_top(true);
    set_color(ui::clBtnFace);
    set_left(200);
    set_top(150);

    const ui::Font font = table_font();
    // This bitmap is never shown; it lends a canvas on which the text can be measured before the
    // window has its size.
    ui::Bitmap measure(1, 1);
    ui::Canvas c = measure.canvas();
    c.set_font(font);
    const int row_width = c.text_width(std::string(46, '0'));
    const int indent = c.text_width(std::string(name_columns, ' '));
    // With eight areas the height is 12 + 9 * 18 + 44 = 218: the last row ends at 174 and the
    // Close button starts at 181.
    set_client_size(row_width + 2 * margin, margin + (research_state::last_area + 1) * line_height + 44);

    HeadingLbl.set_name("HeadingLbl");
    HeadingLbl.set_font(font);
    HeadingLbl.set_bounds(margin + indent, margin, row_width - indent, line_height);
    HeadingLbl.set_caption(research_standings_heading());
    for (std::size_t i = 0; i < RowLbl.size(); ++i) {
        ui::Label& l = RowLbl[i];
        l.set_name("RowLbl" + std::to_string(i + 1));
        l.set_font(font);
        l.set_bounds(margin, margin + int(i + 1) * line_height, row_width, line_height);
    }
    CloseBtn.set_name("CloseBtn");
    CloseBtn.set_caption("Close");
    CloseBtn.set_bounds(client_width() - margin - 75, client_height() - margin - 25, 75, 25);
    set_default_button(&CloseBtn);
    set_cancel_button(&CloseBtn);
    CloseBtn.on_click = [this] { CloseBtnClick(); };
}

// Area a goes to label a - 1. A repeated call replaces the texts.
void TRStandingsForm::fill() {
    for (int a = research_state::first_area; a <= research_state::last_area; ++a)
        RowLbl[std::size_t(a - 1)].set_caption(research_standings_row(a));
}

void TRStandingsForm::CloseBtnClick() { close(); }
