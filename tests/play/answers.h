// Answers for tests that play on through the sequence's dialogs.
#pragma once

#include "play/ImpForm.h"
#include "play/Popup.h"
#include "play/ShipJoin.h"
#include "play/navycomb.h"
#include "ui/testing.h"

namespace play_test {

// The impulse dialog is rolled and closed, a naval battle is fought round by
// round and left by "Exit" (its order panels closed as they stand), every
// question is answered yes, a message is closed.
inline void play_on(ui::test::ModalRun& run) {
    if (run.form_name == "NavalCombatForm") {
        auto& form = static_cast<TNavalCombatForm&>(*run.form);
        // Three rounds at the most; a round that cannot be clicked ends it.
        for (int round = 0; round < 4 && form.BattleButton.visible(); ++round)
            if (!form.BattleButton.click()) break;
        ui::test::click(form.EndButton);
    } else if (run.form_name == "NavalJoinForm") {
        ui::test::click(static_cast<TNavalJoinForm&>(*run.form).CloseBtn);
    } else if (run.form_name == "ImpulseForm") {
        auto& form = static_cast<TImpulseForm&>(*run.form);
        if (form.RollBtn.enabled()) ui::test::click(form.RollBtn);
        ui::test::click(form.ExitBtn);
    } else if (popup().YesButton.visible()) {
        ui::test::click(popup().YesButton);
    }
}

}  // namespace play_test
