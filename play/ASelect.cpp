/*
 * Asks a yes or no question in a small modal dialog that reopens where it last stood. ask_assault
 * places a new form at the stored position, and closing it stores the position again through
 * on_close.
 */
#include "play/ASelect.h"

#include "model/general_data.h"

TAssSelectForm::TAssSelectForm(ui::Form* owner)
    : ui::Form("AssSelectForm", owner), Panel1(this), AssaultYes(&Panel1), AssaultNo(&Panel1) {
    set_caption("Assault?");
    set_color(ui::clTeal);
    set_border_style(ui::BorderStyle::Dialog);
    set_stay_on_top(true);
    set_client_size(107, 109);

    Panel1.set_name("Panel1");
    Panel1.set_bounds(8, 8, 91, 93);
    Panel1.set_color(ui::clSilver);
    Panel1.set_bevel_outer(ui::Bevel::Raised);

    ui::Font font;
    font.bold = true;
    AssaultYes.set_name("AssaultYes");
    AssaultYes.set_bounds(18, 16, 55, 25);
    AssaultYes.set_caption("YES");
    AssaultYes.set_font(font);
    // The modal result ends show_modal with this answer, so the buttons need no click handlers.
    AssaultYes.set_modal_result(ui::ModalResult::Yes);
    AssaultYes.set_default(true);
    set_default_button(&AssaultYes);
    AssaultNo.set_name("AssaultNo");
    AssaultNo.set_bounds(18, 52, 55, 25);
    AssaultNo.set_caption("NO");
    AssaultNo.set_font(font);
    AssaultNo.set_modal_result(ui::ModalResult::No);

    on_close = [this](ui::CloseAction&) { FormClose(); };
}

void TAssSelectForm::FormClose() {
    general_data::set_ass_select_form_top(top());
    general_data::set_ass_select_form_left(left());
}

bool ask_assault(ui::Form* owner) {
    TAssSelectForm form(owner);
    // The constructor sets only the size, so the position must be given before the form is shown.
    form.set_left(general_data::ass_select_form_left());
    form.set_top(general_data::ass_select_form_top());
    return form.show_modal() == ui::ModalResult::Yes;
}
