/*
 * Builds the handicap dialog and fills it from the global options. Each check box is made by
 * make_option_boxes from a name, two texts and a getter and setter of game_options, and the three
 * groups are then joined in one vector, boxes_. Its order is what ties the code together: the
 * named pointers, set_checks and the flag list in show_handicap_dialog go by position in it.
 */
#include "play/Handicap.h"

#include "play/option_boxes.h"

TMenuHandicapForm::TMenuHandicapForm(ui::Form* owner)
    : ui::Form("MenuHandicapForm", owner), AxisLbl(this), AlliedLbl(this), MiscLbl(this) {
    set_caption("Handicap");
    set_color(ui::clBtnFace);
    set_border_style(ui::BorderStyle::Dialog);
    set_show_hints(true);
    set_client_size(198, 333);
    using o = game_options;
    // Rows of 26 leave little room between the groups: five from 30 end at 160, just above the
    // next heading at 166, and three from 188 end at 266, above the one at 274. A box added to a
    // group means moving what lies below it.
    make_heading(AxisLbl, "HandiCap Rules For Axis", 8, 8, 182);
    // clang-format off
    auto axis = make_option_boxes(
        this,
        {{"ChaosChk", "Chaos at OKW", "50% AG gets 1AP", &o::chaos_at_okw, &o::set_chaos_at_okw},
         {"HoldChk", "HOLD - Stand and Die", "West move may fail", &o::hold_stand_and_die, &o::set_hold_stand_and_die},
         {"PartisansChk", "Partisans", "Reduce Axis unit supply in Russia", &o::partisans, &o::set_partisans},
         {"VichyChk", "Allow Vichy units", "Vichy units deployed on map.", &o::allow_vichy_units,
          &o::set_allow_vichy_units},
         {"EnglandInterceptChk", "Auto defend England Air",
          "Planes in England always guard against strategic bombers", &o::auto_defend_england_air,
          &o::set_auto_defend_england_air}},
        8, 30, 26, 182, true);
    // clang-format on
    make_heading(AlliedLbl, "HandiCap Rules For Allies", 8, 166, 182);
    auto allied = make_option_boxes(
        this,
        {{"JapanChk", "JAPAN War in Siberia", "Shock not available", &o::japan_war_in_siberia,
          &o::set_japan_war_in_siberia},
         {"LiberationChk", "Liberation Politics", "Certain conquered cities create units", &o::liberation_politics,
          &o::set_liberation_politics},
         {"ForceBuyChk", "Must buy Pol/Fra units", "Must buy French/Polish units if not conquered yet.",
          &o::must_buy_pol_fra, &o::set_must_buy_pol_fra}},
        8, 188, 26, 182, true);
    make_heading(MiscLbl, "Misc. HandiCap Rules", 8, 274, 182);
    auto misc = make_option_boxes(this,
                                  {{"IgnoreAmphibWeatherChk", "Ignore Amphib Weather?",
                                    "Aphibious Invasions can occur in all Weather", &o::ignore_amphib_weather,
                                    &o::set_ignore_amphib_weather}},
                                  8, 296, 26, 182, true);
    // Moving the unique_ptrs hands over ownership but leaves the boxes at their addresses. Axis
    // takes indices 0 to 4, Allied 5 to 7 and Misc 8.
    for (auto* group : {&axis, &allied, &misc})
        for (auto& b : *group) boxes_.push_back(std::move(b));
    // Plain pointers into boxes_, which keeps the ownership. A box inserted in the middle shifts
    // the indices after it.
    ChaosChk = boxes_[0].get();
    HoldChk = boxes_[1].get();
    PartisansChk = boxes_[2].get();
    VichyChk = boxes_[3].get();
    EnglandInterceptChk = boxes_[4].get();
    JapanChk = boxes_[5].get();
    LiberationChk = boxes_[6].get();
    ForceBuyChk = boxes_[7].get();
    IgnoreAmphibWeatherChk = boxes_[8].get();
    set_close_on_escape(true);
}

// Needs at least nine boxes, since the index into boxes_ is not checked.
void TMenuHandicapForm::set_checks(const std::array<bool, 9>& flags) {
    for (std::size_t i = 0; i < flags.size(); ++i) boxes_[i]->set_checked(flags[i]);
}

void show_handicap_dialog(ui::Form* menu) {
    TMenuHandicapForm form(menu);
    // The flags are all plain bools, so two in the wrong order would still compile and tick the
    // wrong boxes.
    form.set_checks({options.chaos_at_okw() != 0, options.hold_stand_and_die() != 0, options.partisans() != 0,
                     options.allow_vichy_units() != 0, options.auto_defend_england_air() != 0,
                     options.japan_war_in_siberia() != 0, options.liberation_politics() != 0,
                     options.must_buy_pol_fra() != 0, options.ignore_amphib_weather() != 0});
    // The menu is dereferenced here, so it must not be null, though the constructor accepts a null
    // owner.
    form.set_left(menu->left() + menu->width());
    form.set_top(50);
    form.show_modal();
}
