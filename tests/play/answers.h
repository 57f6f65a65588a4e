// Answers for tests that play on through the sequence's dialogs.
#pragma once

#include "play/ImpForm.h"
#include "play/Popup.h"
#include "ui/testing.h"

namespace play_test {

// The impulse dialog is rolled and closed, every question is answered yes,
// a message is closed.
inline void play_on(ui::test::ModalRun& run) {
    if (run.form_name == "ImpulseForm") {
        auto& form = static_cast<TImpulseForm&>(*run.form);
        if (form.RollBtn.enabled()) ui::test::click(form.RollBtn);
        ui::test::click(form.ExitBtn);
    } else if (popup().YesButton.visible()) {
        ui::test::click(popup().YesButton);
    }
}

}  // namespace play_test
