// The information panel's research buttons and the information buttons,
// walked on both sides of their conditions: the side to move, each power at
// war or at peace, Russia conquered, the USA on either side or none, and
// each power played by the player or by the computer.
#include <gtest/gtest.h>

#include <string>

#include "model/nations.h"
#include "play/Ginfo.h"
#include "play/Politics.h"
#include "play/Research.h"
#include "play/Rstand.h"
#include "play/info.h"
#include "tests/play/window_states_fixture.h"

namespace {

using namespace window_states;

// A small button's state: enabled, or not.
struct research_states {
    bool russia, british, usa, germany, italy;
    bool operator==(const research_states&) const = default;
};

std::ostream& operator<<(std::ostream& out, const research_states& s) {
    return out << "Russia " << s.russia << " Britain " << s.british << " USA " << s.usa << " Germany " << s.germany
               << " Italy " << s.italy;
}

research_states shown(const TGinfoForm& panel) {
    return {panel.RussiaBitBtn.enabled(), panel.BritishBitBtn.enabled(), panel.USABitBtn.enabled(),
            panel.GermanyBitBtn.enabled(), panel.ItalyBitBtn.enabled()};
}

bool at_war(int code) { return code == AXIS || code == ALLIED; }

// On an Allied impulse: Britain's while Britain is at war, Russia's while
// Russia is not conquered, no Axis button; on an Axis impulse: Germany's,
// Italy's while Italy is at war, no Allied button. The USA's exactly when
// its alliance is the side to move. Each case set up at a load and again at
// the start of an impulse.
TEST_F(WindowStates, TheResearchButtonsFollowTheSideAndEachPowersWar) {
    TGinfoForm& panel = info_panel_window();
    int cases = 0;
    for (int side : {AXIS, ALLIED})
        for (int britain : {ALLIED, NEUTRAL, ALLIED_FRIENDLY})
            for (int russia : {ALLIED, NEUTRAL, CONQUERED})
                for (int italy : {AXIS, NEUTRAL, AXIS_FRIENDLY})
                    for (int usa : {AXIS, ALLIED, NEUTRAL, ALLIED_FRIENDLY, AXIS_FRIENDLY}) {
                        nations.set_alliance(BRITAIN, britain);
                        nations.set_alliance(RUSSIA, russia);
                        nations.set_alliance(ITALY, italy);
                        nations.set_alliance(USA, usa);
                        game_data.set_side(side);
                        const bool allied = side == ALLIED;
                        const research_states expected{allied && russia != CONQUERED, allied && at_war(britain),
                                                       usa == side, !allied, !allied && at_war(italy)};
                        const std::string what = "side " + std::to_string(side) + ", Britain " +
                                                 std::to_string(britain) + ", Russia " + std::to_string(russia) +
                                                 ", Italy " + std::to_string(italy) + ", USA " + std::to_string(usa);
                        panel.disable_buttons();
                        panel.setup();
                        EXPECT_EQ(shown(panel), expected) << "at a load: " << what;
                        panel.update_research_buttons();
                        EXPECT_EQ(shown(panel), expected) << "at an impulse: " << what;
                        ++cases;
                    }
    EXPECT_EQ(cases, 2 * 3 * 3 * 3 * 5);
}

// What a small button opens: the research window of its power (Italy's of
// Germany, on whichever side Italy is; the USA's of its alliance's leader) when the player plays that
// power, else the research standings.
TEST_F(WindowStates, ASmallButtonOpensThePlayersResearchOrTheComputersStandings) {
    struct open_case {
        const char* what;
        int power, usa, italy;
        bool axis_computer, allied_computer, russia_computer;
        const char* form;
        int research_of;  // the power whose research the window shows, -1 none
    };
    // clang-format off
    const open_case cases[] = {
        {"Russia, the player's",                   RUSSIA,  NEUTRAL, AXIS, false, false, false, "ResearchForm",   RUSSIA},
        {"Russia, the computer's",                 RUSSIA,  NEUTRAL, AXIS, false, false, true,  "RStandingsForm", -1},
        {"Russia, the Allies the computer's",      RUSSIA,  NEUTRAL, AXIS, false, true,  false, "ResearchForm",   RUSSIA},
        {"Britain, the player's",                  BRITAIN, NEUTRAL, AXIS, false, false, true,  "ResearchForm",   BRITAIN},
        {"Britain, the Allies the computer's",     BRITAIN, NEUTRAL, AXIS, false, true,  false, "RStandingsForm", -1},
        {"Germany, the player's",                  GERMANY, NEUTRAL, AXIS, false, true,  true,  "ResearchForm",   GERMANY},
        {"Germany, the Axis the computer's",       GERMANY, NEUTRAL, AXIS, true,  false, false, "RStandingsForm", -1},
        {"Italy, the Axis the player's",           ITALY,   NEUTRAL, AXIS, false, true,  true,  "ResearchForm",   GERMANY},
        {"Italy, the Axis the computer's",         ITALY,   NEUTRAL, AXIS, true,  false, false, "RStandingsForm", -1},
        {"Italy Allied, the Axis the player's",    ITALY,   NEUTRAL, ALLIED, false, true,  true,  "ResearchForm",   GERMANY},
        {"Italy Allied, the Axis the computer's",  ITALY,   NEUTRAL, ALLIED, true,  false, false, "RStandingsForm", -1},
        {"the USA Allied, the Allies the player's", USA,    ALLIED, AXIS,  true,  false, true,  "ResearchForm",   BRITAIN},
        {"the USA Allied, the Allies the computer's", USA,  ALLIED, AXIS,  false, true,  false, "RStandingsForm", -1},
        {"the USA Axis, the Axis the player's",    USA,     AXIS, AXIS,    false, true,  true,  "ResearchForm",   GERMANY},
        {"the USA Axis, the Axis the computer's",  USA,     AXIS, AXIS,    true,  false, false, "RStandingsForm", -1},
    };
    // clang-format on
    TGinfoForm& panel = info_panel_window();
    for (const open_case& c : cases) {
        SCOPED_TRACE(c.what);
        nations.set_alliance(USA, c.usa);
        nations.set_alliance(ITALY, c.italy);
        options.set_axis_computer(c.axis_computer);
        options.set_allied_computer(c.allied_computer);
        options.set_russia_computer(c.russia_computer);
        std::string title;
        ui::test::clear_modal_log();
        ui::test::push_answer([&title](ui::test::ModalRun& run) {
            if (run.form_name == "ResearchForm") title = static_cast<TResearchForm&>(*run.form).TitleLbl.caption();
        });
        panel.BritishBitBtnClick(c.power);
        ui::test::clear_answers();
        ASSERT_EQ(ui::test::modal_log().size(), 1u);
        EXPECT_EQ(ui::test::modal_log()[0].form_name, c.form);
        if (c.research_of >= 0) {
            research_window().show_research(c.research_of);
            EXPECT_EQ(title, research_window().TitleLbl.caption());
        }
    }
}

// "Research" of the information buttons opens the research of the side to
// move's leader, "Politics" the politics window acting for the side to move; "SeaZone" shows the zones until pressed again or the
// buttons close.
TEST_F(WindowStates, TheInformationButtonsOpenTheSidesResearchAndToggleTheZones) {
    TInfoForm info(Form1);
    for (int side : {AXIS, ALLIED}) {
        game_data.set_side(side);
        std::string title;
        ui::test::push_answer([&title](ui::test::ModalRun& run) {
            ASSERT_EQ(run.form_name, "ResearchForm");
            title = static_cast<TResearchForm&>(*run.form).TitleLbl.caption();
        });
        info.ResearchBtnClick();
        research_window().show_research(side == AXIS ? GERMANY : BRITAIN);
        EXPECT_EQ(title, research_window().TitleLbl.caption()) << "side " << side;
        int acting = -1;
        ui::test::push_answer([&acting](ui::test::ModalRun& run) {
            ASSERT_EQ(run.form_name, "PoliticForm");
            acting = politics_window().acting_side();
        });
        info.PoliticsBtnClick();
        EXPECT_EQ(acting, side);
    }
    unit& u = add_unit(1, CORPS, GERMANY, 10, 10);
    ASSERT_TRUE(u.counter().shown);
    info.SeaZoneBtnClick();
    EXPECT_EQ(info.SeaZoneBtn.caption(), "Clear");
    EXPECT_FALSE(u.counter().shown);
    info.SeaZoneBtnClick();
    EXPECT_EQ(info.SeaZoneBtn.caption(), "SeaZone");
    EXPECT_TRUE(u.counter().shown);
    info.SeaZoneBtnClick();
    ASSERT_FALSE(u.counter().shown);
    info.FormClose();
    EXPECT_EQ(info.SeaZoneBtn.caption(), "SeaZone");
    EXPECT_TRUE(u.counter().shown);
    info.FormClose();  // closed with the zones cleared: nothing changes
    EXPECT_EQ(info.SeaZoneBtn.caption(), "SeaZone");
}

}  // namespace
