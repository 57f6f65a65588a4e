// The impulse and initiative dialog: rolls the initiative at the start of a
// turn (the player presses Roll) and whether the turn goes on at the end of an
// impulse (the die rolls by itself when the dialog is first painted).
#pragma once

#include "ui/controls.h"
#include "ui/graphics.h"

class TImpulseForm : public ui::Form {
public:
    explicit TImpulseForm(ui::Form* owner = nullptr);

    // impulse 0 selects initiative mode; value is the INITIATIVE or IMPULSE
    // table entry.
    void setup(int impulse, int value, bool automatic);
    int next_impulse() const { return next_impulse_; }
    bool has_axis_initiative() const { return axis_initiative_; }
    // The last face rolled, 1..6; 0 before the roll.
    int face() const { return face_; }
    bool images_failed() const { return images_failed_; }

    ui::Label ImpLabel;
    ui::Label Label1;
    ui::Panel Panel1;
    ui::PaintBox PaintBox1;
    ui::Label TurnLabel;
    ui::Button RollBtn;
    ui::Button ExitBtn;
    ui::ImageList DieList;

    void RollBtnClick();
    void ExitBtnClick();
    // The window's paint: draws the face, and rolls in impulse-end mode when
    // nothing has been rolled yet.
    void DrawBlankClick();
    void FormClose();

private:
    void load_die_images();
    void roll();
    void roll_animated();
    void apply_roll();
    void show_result();
    void draw_face();

    bool images_failed_ = false;
    bool automatic_ = false;
    bool axis_initiative_ = false;
    int face_ = 0;
    int shown_face_ = 0;  // the face on the die, also during the animation
    int next_impulse_ = 0;
    int impulse_ = 0;
    int value_ = 0;
    bool rolling_ = false;
};
