// The assault question: asked once for each attacker while the player's
// assault collects its attackers.
#pragma once

#include "ui/controls.h"

class TAssSelectForm : public ui::Form {
public:
    explicit TAssSelectForm(ui::Form* owner);

    ui::Panel Panel1;
    ui::BitButton AssaultYes;
    ui::BitButton AssaultNo;

    // Stores the position for the next question.
    void FormClose();
};

// Shows the question at its remembered position; true only for "YES" (a
// frame close is a no).
bool ask_assault(ui::Form* owner);
