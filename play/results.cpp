/*
 * Builds the combat results window and keeps it in step with one stored combat report. A caller
 * either hands over a finished report through show_results, or changes the stored one step by step
 * with the marking, line and filling operations. From there refresh copies the report's texts into
 * the labels, the caption and the list, while the strip of pictures is drawn from the report when
 * the paint box paints. Closing the window, by whichever way, stores its position for the next
 * showing and releases the input hold that a non-modal showing took.
 */
#include "play/results.h"

#include <algorithm>

#include "model/general_data.h"
#include "play/ASelect.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "play/counters.h"
#include "warfare/assault.h"
#include "warfare/combat.h"
#include "warfare/combat_report.h"

TResultsForm* ResultsForm = nullptr;

namespace {

constexpr int messages_glyph = 9;  // glyphs.bmp: a sheet with lines
constexpr int glyph_size = 16;
constexpr int list_top = 156;
constexpr int design_width = 183;
constexpr int panel_margin = 4;
// The caption's font in a title bar, the room of the window manager's icon
// and buttons beside it, and the widest the window grows for a caption.
constexpr int title_font_height = 15;
constexpr int title_bar_room = 110;
constexpr int widest = 480;

}  // namespace

TResultsForm& results_window() { return *ResultsForm; }

// Panel1 is declared before the labels and the paint box, so it already exists when they take its
// address as their parent. Keep that order of members in the class.
TResultsForm::TResultsForm()
    : ui::Form("ResultsForm"), Panel1(this), AttackLbl(&Panel1), UNameLbl(&Panel1), OddsLbl(&Panel1),
      DieTypeLbl(&Panel1), DieLbl(&Panel1), ColLbl(&Panel1), ResultsLbl(&Panel1), ImagePBox(&Panel1), ShowListBtn(this),
      CloseBtn(this), ListBox1(this), SpecialsImageList(picture_width, picture_height),
      ResultsImageList(picture_width, picture_height) {
    set_caption("Results");
    set_color(ui::clBtnFace);
    set_border_style(ui::BorderStyle::ToolWindow);
    set_stay_on_top(true);
    set_client_size(design_width, 184);

    Panel1.set_name("Panel1");
    Panel1.set_bounds(panel_margin, panel_margin, design_width - 2 * panel_margin, 118);
    Panel1.set_color(ui::clNavy);
    Panel1.set_bevel_outer(ui::Bevel::Lowered);
    ui::Font silver;
    silver.bold = true;
    silver.color = ui::clSilver;
    struct Row {
        ui::Label* label;
        const char* name;
        const char* caption;
        int left, top;
    };
    // clang-format off
    const Row rows[] = {
        {&AttackLbl, "AttackLbl", "Assault!", 8, 6},   {&UNameLbl, "UNameLbl", "Unit Name", 8, 24},
        {&OddsLbl, "OddsLbl", "AtkOdds/DefOdds", 8, 42}, {&DieTypeLbl, "DieTypeLbl", "D10:", 8, 62},
        {&DieLbl, "DieLbl", "99", 44, 62},             {&ColLbl, "ColLbl", "col:", 76, 62},
        {&ResultsLbl, "ResultsLbl", "10:1", 108, 62},
    };
    // clang-format on
    for (const Row& r : rows) {
        r.label->set_name(r.name);
        r.label->set_caption(r.caption);
        r.label->set_font(silver);
        r.label->set_transparent(true);
        r.label->set_left(r.left);
        r.label->set_top(r.top);
    }
    ImagePBox.set_name("ImagePBox");
    ImagePBox.set_bounds(12, 86, 151, 23);
    ImagePBox.set_hint("Graphic Descriptions");
    // Painting reads the report at that moment, so the report must be up to date before the box is
    // invalidated.
    ImagePBox.on_paint = [this] { ImagePBoxPaint(); };

    ShowListBtn.set_name("ShowListBtn");
    ShowListBtn.set_bounds(12, 128, 25, 25);
    ShowListBtn.set_hint("Show the combat steps.");
    ui::ImageList glyphs(glyph_size, glyph_size, ui::clLime);
    if (glyphs.load_strip(general_data::bmp_path("glyphs.bmp"))) ShowListBtn.set_glyph(glyphs.image(messages_glyph));
    ShowListBtn.on_click = [this] { ShowListBtnClick(); };
    CloseBtn.set_name("CloseBtn");
    CloseBtn.set_bounds(96, 128, 75, 25);
    CloseBtn.set_caption("Close");
    CloseBtn.set_cancel(true);
    set_cancel_button(&CloseBtn);
    CloseBtn.on_click = [this] { CloseBtnClick(); };
    ListBox1.set_name("ListBox1");
    ListBox1.set_bounds(4, list_top, hidden_list_width, 150);
    // The list starts hidden, which is the state ShowListBtnClick tests, so the first click opens
    // it.
    ListBox1.hide();

    // The saving and the release hang on the close event and not on the button, so a close()
    // called from elsewhere runs them too.
    on_close = [this](ui::CloseAction&) { FormClose(); };

    // The results pictures are read only when the specials' were.
    const bool specials = SpecialsImageList.load_strip(general_data::bmp_path("speimage.bmp"));
    // The caption tells how the loading went until show_caption puts a report's caption in its
    // place.
    set_caption(specials ? "sp loaded ok" : "sp load failed");
    bool results = false;
    if (specials) {
        results = ResultsImageList.load_strip(general_data::bmp_path("resimage.bmp"));
        set_caption(results ? "res loaded ok" : "res load failed");
    }
    // One missing set switches off the whole strip, since a report may mix pictures from both
    // lists.
    pictures_missing_ = !specials || !results;
}

TResultsForm::~TResultsForm() {
    holding_input_.reset();
    // The global is cleared when it points at this window, so destroying another instance leaves
    // it alone.
    if (ResultsForm == this) ResultsForm = nullptr;
}

// --- the operations ------------------------------------------------------------

void TResultsForm::reset_flags() { report_.reset_flags(); }
// The marks go into the report alone; nothing here asks for a repaint, so a picture shows when the
// strip is next painted.
void TResultsForm::mark_special(int id) { report_.mark_special(id); }
void TResultsForm::mark_result(int code) { report_.mark_result(code); }
void TResultsForm::clear_lines() {
    report_.clear_lines();
    ListBox1.clear();
}
// The line goes to both the report and the list box, because refresh rebuilds the box from the
// report and would drop a line that was added to the box alone.
void TResultsForm::add_line(const std::string& text) {
    report_.add_line(text);
    ListBox1.add(text);
}
void TResultsForm::fill_results(bool strike, const std::string& unit_name, float attack, float defence, int die,
                                int column, float ratio, int result, const std::string& title) {
    report_.fill_results(strike, unit_name, attack, defence, die, column, ratio, result, title);
    refresh();
}
void TResultsForm::append_caption(const std::string& text) {
    report_.append_caption(text);
    show_caption(report_.caption());
}

void TResultsForm::show_caption(const std::string& text) {
    set_caption(text);
    // The window widens until its title bar has room for the whole caption
    // beside the window manager's icon and buttons, and narrows back to its
    // design width with a short one.
    ui::Bitmap probe(1, 1);
    // The one-pixel bitmap is never drawn on; it lends a canvas on which the text can be measured.
    ui::Canvas c = probe.canvas();
    ui::Font f;
    f.bold = true;
    f.height = title_font_height;
    c.set_font(f);
    // A caption 100 pixels wide gives 100 + 110 = 210. One of 73 pixels or less stays at 183, and
    // one above 370 is held at 480.
    const int wanted = std::clamp(c.text_width(text) + title_bar_room, design_width, widest);
    if (wanted == client_width()) return;
    // The height is passed back unchanged, so a new caption does not fold away an open narration
    // list.
    set_client_size(wanted, client_height());
    Panel1.set_width(wanted - 2 * panel_margin);
}

void TResultsForm::refresh() {
    const combat_report& r = report_;
    ListBox1.clear();
    // The narration is copied before the test below, so lines already collected are shown even
    // while no result has been filled in.
    for (const std::string& line : r.lines()) ListBox1.add(line);
    if (!r.filled()) return;
    AttackLbl.set_caption(r.title());
    UNameLbl.set_caption(r.unit_name());
    OddsLbl.set_caption(r.odds_text());
    DieTypeLbl.set_caption(r.die_type_text());
    DieLbl.set_caption(r.die_text());
    // The column's text goes into ResultsLbl; ColLbl keeps the fixed "col:" in front of it.
    ResultsLbl.set_caption(r.column_text());
    show_caption(r.caption());
    // A hidden window paints its strip when it is shown.
    if (visible()) ImagePBox.invalidate();
}

void TResultsForm::show_results(const combat_report& report, bool modal) {
    report_ = report;
    refresh();
    set_left(general_data::results_form_left());
    set_top(general_data::results_form_top());
    if (modal) {
        // The modal showing needs no input hold of its own and returns here after the window has
        // closed.
        show_modal();
        return;
    }
    show_form();
    // The hold outlives this call, since the caller goes on while the window is open; FormClose or
    // the destructor ends it.
    holding_input_ = std::make_unique<ui::BusyGuard>(this);
}

// --- handlers --------------------------------------------------------------------

void TResultsForm::ImagePBoxPaint() {
    combat_report& r = report_;
    if (!pictures_missing_) {
        ui::Canvas c = ImagePBox.canvas();
        int slot = 0;
        for (const combat_report::picture& p : r.strip()) {
            const ui::ImageList& list = p.special ? SpecialsImageList : ResultsImageList;
            // Slots count the pictures drawn from either list, so the two kinds stand side by side
            // without gaps.
            list.draw(c, combat_report::picture_step * slot++, 1, p.index);
        }
    }
    // The hint is put together before the rivers are cleared, and it is set even when the pictures
    // are missing.
    ImagePBox.set_hint(r.specials_text() + r.caption());
    // The rivers are drawn at the first painting only.
    r.clear_rivers();
}

void TResultsForm::ShowListBtnClick() {
    if (!ListBox1.visible()) {
        set_bounds(left(), top(), list_shown_width, list_shown_height);
        ListBox1.set_width(shown_list_width);
        ListBox1.show();
    } else {
        set_bounds(left(), top(), list_hidden_width, list_hidden_height);
        ListBox1.set_width(hidden_list_width);
        ListBox1.hide();
    }
}

void TResultsForm::CloseBtnClick() { close(); }

void TResultsForm::FormClose() {
    general_data::set_results_form_top(top());
    general_data::set_results_form_left(left());
    report_.clear_rivers();
    holding_input_.reset();
}
