/*
 * Shows one die roll and works out what it decides: the initiative when the impulse is 0,
 * otherwise whether the turn goes on. setup() stores the mode and table value, then a press of
 * Roll, the first paint or the close leads to roll(), which animates the die, applies the face and
 * shows the result. The caller reads the outcome from next_impulse() or has_axis_initiative().
 * face_ stays 0 until the animation ends and, with rolling_, keeps the roll to one per dialog.
 */
#include "play/ImpForm.h"

#include <algorithm>

#include "model/messages.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "sequence/turns.h"
#include "ui/application.h"

TImpulseForm::TImpulseForm(ui::Form* owner)
    : ui::Form("ImpulseForm", owner),
      ImpLabel(this), Label1(this), Panel1(this), PaintBox1(&Panel1), TurnLabel(this), RollBtn(this),
      ExitBtn(this), DieList(30, 30) {
    set_caption("Impulse");
    set_color(ui::clTeal);
    set_border_style(ui::BorderStyle::Dialog);
    set_stay_on_top(true);
    set_client_size(183, 120);

    auto place = [](ui::Control& c, const char* name, int left, int top, int width, int height,
                    const char* caption = nullptr) {
        c.set_name(name);
        c.set_bounds(left, top, width, height);
        if (caption) c.set_caption(caption);
    };
    // The two result labels span the dialog and centre their text: they stop
    // sizing to their text before they are given their width.
    for (ui::Label* centred : {&ImpLabel, &TurnLabel}) {
        centred->set_auto_size(false);
        centred->set_alignment(ui::Alignment::Center);
    }
    place(ImpLabel, "ImpLabel", 0, 6, 183, 16);
    place(Label1, "Label1", 44, 38, 24, 16, "D6:");
    place(Panel1, "Panel1", 74, 28, 36, 36);
    place(PaintBox1, "PaintBox1", 3, 3, 30, 30);
    place(TurnLabel, "TurnLabel", 0, 70, 183, 16);
    place(RollBtn, "RollBtn", 16, 89, 70, 25, "Roll");
    place(ExitBtn, "ExitBtn", 97, 89, 70, 25, "Close");
    Panel1.set_bevel_outer(ui::Bevel::Raised);
    // The box paints its own face, so the animation can repaint it without going through the
    // form's on_paint, which may start a roll.
    PaintBox1.on_paint = [this] { draw_face(); };
    ExitBtn.set_default(true);
    ExitBtn.set_cancel(true);
    ExitBtn.set_enabled(false);
    set_default_button(&ExitBtn);
    set_cancel_button(&ExitBtn);

    RollBtn.on_click = [this] { RollBtnClick(); };
    ExitBtn.on_click = [this] { ExitBtnClick(); };
    on_paint = [this] { DrawBlankClick(); };
    on_close = [this](ui::CloseAction&) { FormClose(); };

    load_die_images();
    set_caption(images_failed_ ? "load failed" : "Impulse");
    // Without pictures the dialog can be closed at once; the roll still counts, as FormClose makes
    // it.
    if (images_failed_) ExitBtn.set_enabled(true);
}

void TImpulseForm::load_die_images() { images_failed_ = !DieList.load_strip(general_data::bmp_path("DIELIST.bmp")); }

void TImpulseForm::setup(int impulse, int value, bool automatic) {
    impulse_ = impulse;
    value_ = value;
    automatic_ = automatic;
    // The initiative is shown one higher than the stored value, so a value of 3 reads "AXIS
    // Initiative: 4"; the roll itself uses the stored 3.
    ImpLabel.set_caption(impulse == 0 ? gamefile::format("AXIS Initiative: %i", value + 1)
                                      : gamefile::format("Impulse: %i", impulse));
    TurnLabel.set_caption("");
    RollBtn.set_enabled(!automatic);
    ExitBtn.set_enabled(images_failed_);
    // A paint handled here can already start the automatic roll, so the fields above must be set
    // first.
    ui::process_messages();
}

void TImpulseForm::RollBtnClick() { roll(); }

void TImpulseForm::ExitBtnClick() { close(); }

void TImpulseForm::DrawBlankClick() {
    draw_face();
    // face_ is still 0 during the animation, so paints arriving then call roll() again and are
    // turned away there by rolling_.
    if (automatic_ && face_ == 0) roll();
}

void TImpulseForm::FormClose() {
    // The pause lets a roll made by the close itself be seen; after a roll
    // the result has stood until the player closed.
    if (face_ == 0) {
        roll();
        ui::sleep_ms(900);
    }
    general_data::set_impulse_form_top(top());
    general_data::set_impulse_form_left(left());
    ui::process_messages();
}

void TImpulseForm::roll() {
    // One roll per dialog, also when a paint or a close comes while the die
    // is still rolling.
    if (face_ != 0 || rolling_) return;
    // Set before the animation, which handles messages and can therefore bring a paint, click or
    // close back into roll().
    rolling_ = true;
    roll_animated();
    apply_roll();
    show_result();
    rolling_ = false;
}

void TImpulseForm::roll_animated() {
    // Each frame waits eight times this delay, so 5 gives at least 40 ms a frame; the short pauses
    // keep the window answering.
    int delay = std::clamp(game_data.dice_delay(), 1, 99);
    int face = 0;
    for (int frame = 0; frame < impulse_die_frames; ++frame) {
        face = impulse_die_face();
        shown_face_ = face;
        PaintBox1.repaint();
        for (int pause = 0; pause < 8; ++pause) {
            ui::sleep_ms(delay);
            ui::process_messages();
        }
    }
    // The face of the last frame is the result, so the die comes to rest on the number that
    // counts.
    face_ = face;
}

void TImpulseForm::apply_roll() {
    if (impulse_ > 0)
        next_impulse_ = impulse_after_roll(impulse_, value_, face_);
    else
        axis_initiative_ = axis_wins_initiative(value_, face_);
}

void TImpulseForm::show_result() {
    RollBtn.set_enabled(false);
    ExitBtn.set_enabled(true);
    if (impulse_ > 0)
        TurnLabel.set_caption(next_impulse_ == 0 ? "Turn over" : "Turn continues");
    else
        TurnLabel.set_caption(axis_initiative_ ? "Axis Initiative" : "Allied Initiative");
}

void TImpulseForm::draw_face() {
    if (images_failed_ || shown_face_ == 0) return;
    ui::Canvas c = PaintBox1.canvas();
    // The face number is the picture index as it stands, so face 1 draws picture 1, not picture 0.
    DieList.draw(c, 0, 0, shown_face_);
}
