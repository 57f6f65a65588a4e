// The research window and its dialogs on the scenario: the rows of a side,
// the bulbs in their groups, the commands, buying, the standings, the
// technology pages from the research window, the main window and a
// breakthrough, and the research sections through the roads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "economy/research.h"
#include "economy/research_purchase.h"
#include "model/general_data.h"
#include "model/log_file.h"
#include "model/nations.h"
#include "model/skills.h"
#include "model/techs.h"
#include "play/MainForm.h"
#include "play/RShowDev.h"
#include "play/Research.h"
#include "play/Rstand.h"
#include "play/buybulbs.h"
#include "sequence/game_road.h"
#include "sequence/turns.h"
#include "tests/play/poland_fixture.h"
#include "ui/application.h"
#include "ui/testing.h"
#include "model/dice.h"

namespace {

constexpr ui::TColor lit_probe = ui::rgb(250, 20, 20);
constexpr ui::TColor unlit_probe = ui::rgb(20, 20, 250);

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The 24 lines after "RESEARCH" and the line after "RESEARCHMISC".
std::vector<std::string> research_lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = text.find("\r\nRESEARCH\r\n");
    if (at == std::string::npos) return out;
    at += 12;
    for (int i = 0; i < 24; ++i) {
        std::size_t end = text.find("\r\n", at);
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    at = text.find("\r\nRESEARCHMISC\r\n");
    if (at == std::string::npos) return out;
    at += 16;
    out.push_back(text.substr(at, text.find("\r\n", at) - at));
    return out;
}

// "New (Poland)" in a program folder that also holds the technology pages.
class ResearchWindow : public map_test::NewPoland {
protected:
    ResearchWindow() {
        std::filesystem::create_directory_symlink(map_test::game_file("tech"), dir.file("tech"));
        ui::test::clear_answers();
    }
    ~ResearchWindow() override {
        ui::test::clear_modal_handler();
        ui::test::clear_answers();
        TResearchForm& w = research_window();
        w.BulbList.load_strip(map_test::game_file("bmp/bulb.bmp"));
        w.hide();
        research = research_state();
    }
    void start_poland() {
        start(1920, 1200);
        ASSERT_FALSE(units.is_empty());
    }
    // Solid strips: a lit bulb all red, an unlit one all blue.
    static void probe_bulbs(TResearchForm& w) {
        ui::Bitmap strip(20, 17, lit_probe);
        for (int x = 10; x < 20; ++x)
            for (int y = 0; y < 17; ++y) strip.set_pixel(x, y, unlit_probe);
        w.BulbList.set_strip(strip);
    }
    // The middle of bulb i in an area's picture: lit, unlit or none.
    static char bulb_at(TResearchForm& w, int a, int i) {
        const ui::TColor c = w.row(a).BulbBox.surface_picture().pixel(TResearchForm::bulb_left(i) + 5, 11) & 0xFFFFFF;
        return c == lit_probe ? 'L' : c == unlit_probe ? 'U' : '-';
    }
    static std::string bulbs_drawn(TResearchForm& w, int a) {
        std::string out;
        for (int i = 1; i <= 10; ++i) out += bulb_at(w, a, i);
        return out;
    }
    // Moves n of the side's spare bulbs (bought first) onto the area.
    static void put(int side, int area, int n) {
        research.add_spare_bulbs(side, n);
        research.add_bulbs(n, side, area, false);
    }
    std::vector<std::string> game_log_lines() {
        game_log.close();
        std::string text = read_file(dir.file("runtime/templog.log"));
        game_log.open_append(game_log_name);
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }
};

// The scenario's research comes from its two sections, and a save writes
// them back as they were.
TEST_F(ResearchWindow, TheScenariosResearchSectionsAreReadAndSavedBack) {
    start_poland();
    EXPECT_EQ(research.spare_bulbs(0), 1);
    EXPECT_EQ(research.spare_bulbs(1), 2);
    EXPECT_EQ(research.spare_bulbs(2), 2);
    EXPECT_EQ(research.bulb_price(1), 8);
    EXPECT_EQ(research.bulbs(1, 8), 3);
    EXPECT_TRUE(research.preset_priority(1, 8));
    EXPECT_EQ(research.ai_preference(2, 4), 2);
    ASSERT_TRUE(save_to_file(dir.file("research.vhx")));
    const std::vector<std::string> saved = research_lines(read_file(dir.file("research.vhx")));
    ASSERT_EQ(saved.size(), 25u);
    EXPECT_EQ(saved, research_lines(read_file(map_test::game_file("Poland.sce"))));
    EXPECT_EQ(saved[15], " 3 0 1 1   //TANK DEVELOPMENT ");
    EXPECT_EQ(saved[24], "  1  2  2  6  6  6");
    // The turn sequence asks the research state about unplaced bulbs.
    EXPECT_EQ(rules_of_turn().spare_bulbs(1), 2);
}

TEST_F(ResearchWindow, ShowsTheRowsOfTheSideOfThePowerItIsOpenedFor) {
    start_poland();
    TResearchForm& w = research_window();
    w.show_research(GERMANY);
    EXPECT_EQ(w.TitleLbl.caption(), "Research - AXIS");
    EXPECT_EQ(w.current_side(), 1);
    std::vector<std::string> names, counts, chances;
    for (int a = 1; a <= 8; ++a) {
        names.push_back(w.row(a).NameLbl.caption());
        counts.push_back(w.row(a).CountLbl.caption());
        chances.push_back(w.row(a).ChanceLbl.caption());
        EXPECT_EQ(w.row(a).Frame.visible(), a == 1);
        EXPECT_EQ(w.row(a).RollLbl.caption(), "");
        EXPECT_EQ(w.row(a).CountLbl.font().color, ui::clWhite);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"MRLS", "Panzerfaust", "AA - Radar", "AWS - Sonar", "Rockets",
                                               "Jet Plane", "AT Guns", "Heavy Tanks"}));
    EXPECT_EQ(counts, (std::vector<std::string>{"4(0)", "4(0)", "4(0)", "3(0)", "2(0)", "4(0)", "5(1)", "6(1)"}));
    EXPECT_EQ(chances, (std::vector<std::string>{"0%", "0%", "0%", "0%", "0%", "0%", "7%", "14%"}));
    // Germany is played by a person: bulbs go on and off, and can be bought.
    EXPECT_TRUE(w.MoreBtn.enabled());
    EXPECT_FALSE(w.LessBtn.enabled());
    EXPECT_TRUE(w.BuyBtn.enabled());
    // The combat skills: only Exploitation is researched at the start; the
    // boxes show, they take no click.
    EXPECT_TRUE(w.ExploitationChk.checked());
    for (ui::CheckBox* box : {&w.InfiltrationChk, &w.ExploitationChk, &w.KampfgruppeChk, &w.MobilDefenseChk})
        EXPECT_FALSE(box->enabled());
    EXPECT_FALSE(w.KampfgruppeChk.checked());
    EXPECT_EQ(w.KampfgruppeChk.hint(), "50% chance German unit ignores strength point loss.  Starts in Mar 43.");

    // Britain is the computer's: no bulb moves, nothing is bought.
    w.show_research(BRITAIN);
    EXPECT_EQ(w.TitleLbl.caption(), "Research - ALLIED");
    EXPECT_FALSE(w.MoreBtn.enabled());
    EXPECT_FALSE(w.BuyBtn.enabled());
    // Russia is named; it has no development of AWS - Sonar: the area is finished.
    w.show_research(RUSSIA);
    EXPECT_EQ(w.TitleLbl.caption(), "Research - Russia");
    EXPECT_EQ(w.row(4).CountLbl.caption(), "0(0)");
    EXPECT_EQ(w.row(4).CountLbl.font().color, ui::clMaroon);
    EXPECT_EQ(w.row(1).CountLbl.font().color, ui::clWhite);
}

// The skills' hints name the chance and the date the scenario's skill slots
// give them.
TEST_F(ResearchWindow, TheSkillHintsMatchTheScenariosSkillSlots) {
    start_poland();
    TResearchForm& w = research_window();
    struct Skill {
        ui::CheckBox* box;
        int development;
        bool names_chance;
    };
    // clang-format off
    for (Skill k : {Skill{&w.InfiltrationChk, 750, true}, {&w.ExploitationChk, 52, false},
                    {&w.KampfgruppeChk, 50, true}, {&w.MobilDefenseChk, 51, true}}) {
        const int kind = techs.effect_id(k.development);
        const std::string hint = k.box->hint();
        const std::string month = general_data::date_name(skills.start_date(kind)).substr(0, 3);
        const std::string year = general_data::year_name(skills.start_year(kind)).substr(2);
        EXPECT_NE(hint.find(month), std::string::npos) << hint << " " << month;
        EXPECT_NE(hint.find(year + "."), std::string::npos) << hint << " " << year;
        if (k.names_chance) {
            EXPECT_NE(hint.find(std::to_string(skills.chance(kind)) + "%"), std::string::npos) << hint;
        }
    }
    // clang-format on
}

// Ten bulbs make four complete groups with a gap before each; two bulbs are
// one lit and one unlit, a chance of 7 percent; the spare bulbs stand in
// their own panel.
TEST_F(ResearchWindow, BulbsAreDrawnInTheirGroups) {
    start_poland();
    TResearchForm& w = research_window();
    probe_bulbs(w);
    put(1, 1, 10);
    put(1, 2, 2);
    put(1, 3, 5);
    w.show_research(GERMANY);
    w.show_form();
    ui::process_messages();
    EXPECT_EQ(bulbs_drawn(w, 1), "LLLLLLLLLL");
    EXPECT_EQ(bulbs_drawn(w, 2), "LU--------");
    EXPECT_EQ(bulbs_drawn(w, 3), "LLLUU-----");
    EXPECT_EQ(bulbs_drawn(w, 4), "----------");
    EXPECT_EQ(w.row(2).ChanceLbl.caption(), "7%");
    EXPECT_EQ(w.row(1).ChanceLbl.caption(), "28%");
    std::vector<int> lefts;
    for (int i = 1; i <= 10; ++i) lefts.push_back(TResearchForm::bulb_left(i));
    EXPECT_EQ(lefts, (std::vector<int>{14, 31, 43, 60, 72, 84, 101, 113, 125, 137}));
    // The gap before the second group shows no bulb.
    const ui::Bitmap area1 = w.row(1).BulbBox.surface_picture();
    EXPECT_NE(area1.pixel(27, 11) & 0xFFFFFF, lit_probe);
    // The two spare bulbs.
    const ui::Bitmap spare = w.SpareBox.surface_picture();
    EXPECT_EQ(spare.pixel(12 + 2 + 5, 11) & 0xFFFFFF, lit_probe);
    EXPECT_EQ(spare.pixel(24 + 2 + 5, 11) & 0xFFFFFF, lit_probe);
    EXPECT_NE(spare.pixel(36 + 2 + 5, 11) & 0xFFFFFF, lit_probe);

    // More refuses an eleventh bulb.
    ui::test::click(w.MoreBtn);
    EXPECT_EQ(research.bulbs(1, 1), 10);
    EXPECT_EQ(research.spare_bulbs(1), 2);
}

TEST_F(ResearchWindow, CommandsMoveTheSelectionAndTheBulbs) {
    start_poland();
    TResearchForm& w = research_window();
    w.show_research(GERMANY);
    w.show_form();
    auto selected = [&w] {
        int shown = 0;
        for (int a = 1; a <= 8; ++a)
            if (w.row(a).Frame.visible()) shown = shown == 0 ? a : -1;
        EXPECT_EQ(shown, w.selected_area());
        return shown;
    };
    ui::test::click(w.UpBtn);
    EXPECT_EQ(selected(), 8);
    ui::test::click(w.DownBtn);
    EXPECT_EQ(selected(), 1);
    ui::test::click(w.row(3).CountLbl);
    EXPECT_EQ(selected(), 3);
    ui::test::click(w.row(5).ChanceLbl);
    EXPECT_EQ(selected(), 5);

    // More and Less on the selected area.
    ui::test::click(w.MoreBtn);
    EXPECT_EQ(research.bulbs(1, 5), 1);
    EXPECT_EQ(research.spare_bulbs(1), 1);
    EXPECT_EQ(w.row(5).ChanceLbl.caption(), "7%");
    EXPECT_TRUE(w.LessBtn.enabled());
    ui::test::click(w.LessBtn);
    EXPECT_EQ(research.bulbs(1, 5), 0);
    EXPECT_FALSE(w.LessBtn.enabled());

    // A double-click on a name selects its row and puts a bulb there; the
    // right button on a name takes one from the selected area.
    w.row(2).NameLbl.on_dbl_click();
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(research.bulbs(1, 2), 1);
    ui::test::right_press(w.row(6).NameLbl);
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(research.bulbs(1, 2), 0);
    EXPECT_EQ(research.spare_bulbs(1), 2);

    // The last spare bulb placed: More goes off.
    ui::test::click(w.MoreBtn);
    ui::test::click(w.MoreBtn);
    EXPECT_FALSE(w.MoreBtn.enabled());
    EXPECT_EQ(research.bulbs(1, 2), 2);

    // Escape closes it; what was placed stays.
    EXPECT_TRUE(ui::test::press_escape(w));
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(research.bulbs(1, 2), 2);
}

TEST_F(ResearchWindow, BuyOpensTheDialogAndAPurchaseShowsItsBulbAndTheNewPrice) {
    start_poland();
    TResearchForm& w = research_window();
    probe_bulbs(w);
    w.show_research(GERMANY);
    w.show_form();
    bool bought = false;
    ui::test::push_answer([&](ui::test::ModalRun& run) {
        ASSERT_EQ(run.form_name, "BuyBulbForm");
        auto& d = static_cast<TBuyBulbForm&>(*run.form);
        EXPECT_EQ(d.left(), 200);
        EXPECT_EQ(d.top(), 100);
        EXPECT_TRUE(d.GermanyBtn.visible());
        EXPECT_TRUE(d.ItalyBtn.visible());
        EXPECT_FALSE(d.BritainBtn.visible());
        EXPECT_FALSE(d.RussiaLbl.visible());
        EXPECT_EQ(d.GermanyLbl.caption(), "Pay 8 Axis PP for R&D?");
        EXPECT_EQ(d.ItalyLbl.caption(), "Pay 8 Italian PP for R&D?");
        ui::test::click(d.ItalyBtn);
        EXPECT_EQ(d.GermanyLbl.caption(), "Pay 10 Axis PP for R&D?");
        EXPECT_EQ(d.ItalyLbl.caption(), "Pay 10 Italian PP for R&D?");
        EXPECT_FALSE(d.ItalyBtn.enabled());  // 2 PP left
        EXPECT_TRUE(d.GermanyBtn.enabled());
        // The research window shows the third spare bulb at once.
        EXPECT_EQ(w.SpareBox.surface_picture().pixel(36 + 2 + 5, 11) & 0xFFFFFF, lit_probe);
        bought = true;
        ui::test::click(d.CloseBtn);
    });
    ui::test::click(w.BuyBtn);
    EXPECT_TRUE(bought);
    EXPECT_EQ(nations.purse(ITALY), 2);
    EXPECT_EQ(research.spare_bulbs(1), 3);
    EXPECT_TRUE(w.BuyBtn.enabled());
}

TEST_F(ResearchWindow, ViewShowsTheStandingsOfEveryArea) {
    start_poland();
    TResearchForm& w = research_window();
    w.show_research(GERMANY);
    w.show_form();
    bool shown = false;
    ui::test::push_answer([&](ui::test::ModalRun& run) {
        ASSERT_EQ(run.form_name, "RStandingsForm");
        auto& s = static_cast<TRStandingsForm&>(*run.form);
        EXPECT_EQ(s.left(), 120);
        EXPECT_EQ(s.top(), 120);
        EXPECT_EQ(s.HeadingLbl.caption(), "   Axis   Allied   Russia   Max");
        EXPECT_EQ(s.RowLbl[0].caption(), "MRLS                 0       0       0       3");
        EXPECT_EQ(s.RowLbl[7].caption(), "TANK DEVELOPMENT     1       1       1       6");
        shown = true;
    });
    ui::test::click(w.ViewBtn);
    EXPECT_TRUE(shown);
}

// A page viewed from the research window writes nothing to the game log.
TEST_F(ResearchWindow, AnAreasButtonShowsItsFirstDevelopmentInView) {
    start_poland();
    TResearchForm& w = research_window();
    w.show_research(GERMANY);
    w.show_form();
    const std::size_t log_lines = game_log_lines().size();
    bool shown = false;
    ui::test::push_answer([&](ui::test::ModalRun& run) {
        ASSERT_EQ(run.form_name, "BreakthruForm");
        auto& f = static_cast<TBreakthruForm&>(*run.form);
        EXPECT_EQ(f.caption(), "German technology.");
        EXPECT_EQ(f.left(), 160);
        EXPECT_EQ(f.top(), 100);
        EXPECT_EQ(f.AreaLbl.caption(), "TANK DEVELOPMENT");
        EXPECT_EQ(f.NameLbl.caption(), "Panzer III/IV");
        EXPECT_TRUE(f.DoneChk.checked());
        EXPECT_FALSE(f.Req1Lbl.visible());
        EXPECT_FALSE(f.Req2Lbl.visible());
        ASSERT_FALSE(f.Memo1.lines().empty());
        EXPECT_EQ(f.Memo1.lines()[0], "Panzer III/IV");
        EXPECT_EQ(f.Image1.picture().width(), 240);
        // It lies over the research window.
        const auto order = ui::test::stacking_order();
        EXPECT_EQ(order.back(), &f);
        shown = true;
    });
    ui::test::click(w.row(8).AreaBtn);
    EXPECT_TRUE(shown);
    EXPECT_EQ(game_log_lines().size(), log_lines);
}

TEST_F(ResearchWindow, TheMainWindowShowsEachSidesFirstDevelopment) {
    start_poland();
    struct View {
        ui::MenuItem* item;
        const char* caption;
        const char* name;
    };
    for (View v : {View{Form1->ResearchAxis, "German technology.", "Nebelwerfer 41"},
                   View{Form1->ResearchAllied, "British technology.", "Land Mattress"},
                   View{Form1->ResearchRussian, "Russian technology.", "BM-13 Katyusha"}}) {
        ASSERT_TRUE(v.item->enabled()) << v.caption;
        bool shown = false;
        ui::test::push_answer([&](ui::test::ModalRun& run) {
            ASSERT_EQ(run.form_name, "BreakthruForm");
            auto& f = static_cast<TBreakthruForm&>(*run.form);
            EXPECT_EQ(f.caption(), v.caption);
            EXPECT_EQ(f.NameLbl.caption(), v.name);
            EXPECT_EQ(f.AreaLbl.caption(), "MRLS");
            EXPECT_EQ(f.page().mode(), 0);
            EXPECT_EQ(f.left(), 160);
            shown = true;
        });
        EXPECT_TRUE(v.item->click());
        EXPECT_TRUE(shown) << v.caption;
    }
}

// Browsing, a page without a development, and pages whose files are missing.
TEST_F(ResearchWindow, TechnologyPagesBrowseAndSayWhatTheyCouldNotOpen) {
    start_poland();
    TBreakthruForm f(Form1);
    f.show_tech(1, 8, 82, 0);
    f.show_form();
    EXPECT_EQ(f.NameLbl.caption(), "Panzer IV F2");
    EXPECT_EQ(f.Req1Lbl.caption(), "Requires:Panzer III/IV");
    EXPECT_TRUE(f.Req1Lbl.visible());
    EXPECT_FALSE(f.Req2Lbl.visible());
    EXPECT_FALSE(f.DoneChk.checked());
    ui::test::click(f.NextBtn);
    EXPECT_EQ(f.NameLbl.caption(), "Tiger I");
    ui::test::click(f.PrevBtn);
    ui::test::click(f.PrevBtn);
    EXPECT_EQ(f.NameLbl.caption(), "Panzer III/IV");
    EXPECT_TRUE(f.DoneChk.checked());

    // Area 9 holds the skills, described by their slots; then it wraps to 1.
    ui::test::click(f.NextAreaBtn);
    EXPECT_EQ(f.AreaLbl.caption(), "SKILLS");
    EXPECT_EQ(f.NameLbl.caption(), "Kampfgruppe");
    EXPECT_EQ(f.Effect1Lbl.caption(), "1: Starting in Mar/Apr 1943, 50% chance");
    EXPECT_EQ(f.Effect2Lbl.caption(), "to ignore str pt loss.  Ends Nov/Dec 1946");
    ui::test::click(f.NextAreaBtn);
    EXPECT_EQ(f.AreaLbl.caption(), "MRLS");
    EXPECT_EQ(f.page().id(), 1);

    // Russia has no AWS - Sonar: the blank page, and nothing left over from
    // the page before.
    f.show_tech(1, 8, 82, 0);
    f.show_tech(0, 4, techs.lowest_id(4, 0), 0);
    EXPECT_EQ(f.page().id(), 999);
    EXPECT_EQ(f.NameLbl.caption(), "Not Applicable");
    EXPECT_EQ(f.Effect1Lbl.caption(), "N/A");
    EXPECT_EQ(f.Effect2Lbl.caption(), "");
    EXPECT_TRUE(f.Memo1.lines().empty() || f.Memo1.text().empty());
    EXPECT_FALSE(f.Req1Lbl.visible());
    EXPECT_FALSE(f.DoneChk.checked());
    EXPECT_EQ(f.Image1.picture().width(), 240);

    // A page whose files are not there says so, and still shows.
    nations.find_by_id(GERMANY)->name = "Xanten";
    f.show_tech(1, 1, 2, 0);
    EXPECT_EQ(f.Memo1.lines(), (std::vector<std::string>{"Could not open " + dir.file("tech/TechX2.bmp") + ".",
                                                         "Could not open " + dir.file("tech/TechX2.txt") + "."}));
    EXPECT_EQ(f.NameLbl.caption(), "Wurfgerat 40");
    f.hide();
}

// A breakthrough in the research phase shows its page and goes to the game
// log; its effect raises the side's MRLS level.
TEST_F(ResearchWindow, ABreakthroughAtTheTurnStartShowsItsPageAndIsLogged) {
    start_poland();
    put(1, 1, 10);
    const int mrls = game_data.mrls_value(0);
    std::vector<std::string> captions;
    ui::test::set_modal_handler([&](ui::test::ModalRun& run) {
        if (run.form_name != "BreakthruForm") return;
        auto& f = static_cast<TBreakthruForm&>(*run.form);
        captions.push_back(f.caption() + " " + f.NameLbl.caption());
        ui::test::click(f.CloseBtn);
    });
    ASSERT_TRUE(test_files::seed_where(
        [] {
            // MRLS develops; the anti-tank guns and tanks do not.
            return general_data::roll_d100() <= 28 && general_data::roll_d100() > 7 && general_data::roll_d100() > 14;
        },
        "a breakthrough in MRLS alone"));
    // The window was last shown for Russia, on its third area: the Axis
    // phase leaves it so.
    TResearchForm& w = research_window();
    w.show_research(RUSSIA);
    w.AreaClick(3);
    rules_of_turn().research_phase(general_data::axis_side);
    EXPECT_EQ(w.current_side(), RUSSIAN_RESEARCH);
    EXPECT_EQ(w.selected_area(), 3);
    EXPECT_EQ(captions, (std::vector<std::string>{"A German technological breakthrough! Nebelwerfer 41"}));
    EXPECT_TRUE(techs.is_researched(1));
    EXPECT_EQ(game_data.mrls_value(0), mrls + 5);
    const std::vector<std::string> log = game_log_lines();
    ASSERT_GE(log.size(), 2u);
    EXPECT_TRUE(log[log.size() - 2].ends_with("Imp1:AXIS Technological Breakthrough!")) << log[log.size() - 2];
    EXPECT_TRUE(log.back().ends_with("Imp1:Nebelwerfer 41 developed!")) << log.back();
}

// ---------------------------------------------------------------------------
// Pictures of the research window after a research phase and of a
// technology page, written beside the test and to the paths in
// VARNHOLT_RESEARCH_SCREENSHOT and VARNHOLT_TECHNOLOGY_SCREENSHOT
// (scripts/screenshot.sh).

void save_picture(const ui::Bitmap& picture, const char* name, const char* variable) {
    ASSERT_TRUE(picture.save(name));
    if (const char* path = std::getenv(variable)) {
        ASSERT_TRUE(picture.save(path)) << path;
    }
}

TEST_F(ResearchWindow, ScreenshotOfTheResearchWindow) {
    start_poland();
    put(1, 3, 3);
    put(1, 6, 6);
    ui::test::set_modal_handler([](ui::test::ModalRun&) {});
    dice::seed(11);
    research.research_side_turn(1);
    TResearchForm& w = research_window();
    w.show_research(GERMANY);
    w.show_form();
    ui::process_messages();
    save_picture(w.grab(), "research-window.png", "VARNHOLT_RESEARCH_SCREENSHOT");
}

TEST_F(ResearchWindow, ScreenshotOfATechnologyPage) {
    start_poland();
    // Tiger I as its breakthrough shows it: just developed.
    techs.set_researched(82, true);
    techs.set_researched(83, true);
    TBreakthruForm f(Form1);
    f.show_tech(1, 8, 83, 1);
    f.show_form();
    ui::process_messages();
    save_picture(f.grab(), "technology-page.png", "VARNHOLT_TECHNOLOGY_SCREENSHOT");
    f.hide();
}

}  // namespace
