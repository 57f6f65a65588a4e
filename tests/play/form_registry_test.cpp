// The registry of the game's windows: every form declared in play/ is held to
// the layout check (tests/play/layout_check.h) by a named test, which fails
// when it ends without checking that form, or is listed as omitted with its
// reason. A new window fails this test until it joins one list or the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/play/layout_check.h"

namespace {

// A form and the test that shows it and runs the layout check on it (its
// full name, as --gtest_filter takes it). The test fails when it ends
// without a check of the form.
struct held_form {
    const char* form;
    const char* test;
};

// clang-format off
const held_form held_forms[] = {
    {"TForm1",             "Layout/EveryForm.ShowsEveryTextWithinItsControlAndItsWindow/TForm1"},
    {"TMapForm",           "Layout/EveryForm.ShowsEveryTextWithinItsControlAndItsWindow/TMapForm"},
    {"TAboutBox",          "Layout/EveryForm.ShowsEveryTextWithinItsControlAndItsWindow/TAboutBox"},
    {"TPopupForm",         "Layout/EveryForm.ShowsEveryTextWithinItsControlAndItsWindow/TPopupForm"},
    {"TMenuForm",          "Layout/EveryForm.ShowsEveryTextWithinItsControlAndItsWindow/TMenuForm"},
    {"TMouseMapForm",      "Layout/EveryForm.ShowsEveryTextWithinItsControlAndItsWindow/TMouseMapForm"},
    {"TImpulseForm",       "Layout/EveryForm.ShowsEveryTextWithinItsControlAndItsWindow/TImpulseForm"},
    {"TNavalCombatForm",   "Layout/EveryForm.ShowsEveryTextWithinItsControlAndItsWindow/TNavalCombatForm_TNavalJoinForm"},
    {"TNavalJoinForm",     "Layout/EveryForm.ShowsEveryTextWithinItsControlAndItsWindow/TNavalCombatForm_TNavalJoinForm"},
    {"TAssSelectForm",     "Layout/EveryForm.ShowsEveryTextWithinItsControlAndItsWindow/TAssSelectForm"},
    {"TResultsForm",       "Layout/EveryForm.ShowsEveryTextWithinItsControlAndItsWindow/TResultsForm"},
    {"TResearchForm",      "Layout/EveryForm.ShowsEveryTextWithinItsControlAndItsWindow/TResearchForm"},
    {"TBreakthruForm",     "Layout/EveryForm.ShowsEveryTextWithinItsControlAndItsWindow/TBreakthruForm"},
    {"TRStandingsForm",    "Layout/EveryForm.ShowsEveryTextWithinItsControlAndItsWindow/TRStandingsForm"},
    {"TBuyBulbForm",       "Layout/EveryForm.ShowsEveryTextWithinItsControlAndItsWindow/TBuyBulbForm"},
    {"TBomberForm",        "Layout/EveryForm.ShowsEveryTextWithinItsControlAndItsWindow/TBomberForm_TBuyBomberForm_TBombResultsForm_TInfoForm"},
    {"TBuyBomberForm",     "Layout/EveryForm.ShowsEveryTextWithinItsControlAndItsWindow/TBomberForm_TBuyBomberForm_TBombResultsForm_TInfoForm"},
    {"TBombResultsForm",   "Layout/EveryForm.ShowsEveryTextWithinItsControlAndItsWindow/TBomberForm_TBuyBomberForm_TBombResultsForm_TInfoForm"},
    {"TInfoForm",          "Layout/EveryForm.ShowsEveryTextWithinItsControlAndItsWindow/TBomberForm_TBuyBomberForm_TBombResultsForm_TInfoForm"},
    {"TProductionForm",    "NewPoland.TheOverviewChartsEachPowerAndOpensItsStatistics"},
    {"TNewUnitsForm",      "NewPoland.ProductionShowsTheUnitsInProductionByTheTurnTheyAreReady"},
    {"TStatusForm",        "NewPoland.TheStatisticsOfRussiaShowTheirLongestLines"},
    {"TUnitBuyForm",       "PurchaseWindow.ListsBritainsUnitsAndBuysAndCancelsOne"},
    {"TNavyForm",          "NavyWindow.OpensFromTheMainWindowWithTheSideToMoveInItsTitle"},
    {"TShipFormationForm", "NavyWindow.AShipGetsTheRoleOfThePanelItIsMovedTo"},
    {"TShipInsertForm",    "NavyWindow.ANewShipIsMarkedInTheDialogAndPlacedInThePortOnClose"},
    {"TShipMoveForm",      "NavyWindow.AShipMarkedInTheListSailsToTheSelectedZoneForOneAP"},
    {"TTransTargetForm",   "ClickRoad.PicturesOfTheOrdersPlacementAndTransportTargetDialogs"},
    {"TUnitInsertForm",    "ClickRoad.PicturesOfTheOrdersPlacementAndTransportTargetDialogs"},
    {"TUnitOptionsForm",   "ClickRoad.PicturesOfTheOrdersPlacementAndTransportTargetDialogs"},
    {"TGinfoForm",         "InfoWindows.PanelPursesMinimapAndTheWindowsPictures"},
    {"TConvoyForm",        "InfoWindows.PanelPursesMinimapAndTheWindowsPictures"},
    {"TMenuHandicapForm",  "InfoWindows.OptionDialogsWriteTheirOptions"},
    {"TMenuSettingsForm",  "InfoWindows.OptionDialogsWriteTheirOptions"},
    {"TMenuBalanceForm",   "InfoWindows.OptionDialogsWriteTheirOptions"},
    {"TMenuDebugForm",     "InfoWindows.OptionDialogsWriteTheirOptions"},
    {"TStratMapForm",      "InfoWindows.PanelPursesMinimapAndTheWindowsPictures"},
    {"TWeatherForm",       "InfoWindows.PanelPursesMinimapAndTheWindowsPictures"},
    {"TUnitEditForm",      "InfoWindows.PanelPursesMinimapAndTheWindowsPictures"},
    {"TUnitListForm",      "InfoWindows.PanelPursesMinimapAndTheWindowsPictures"},
    {"TPoliticForm",       "PoliticsWindow.Screenshot"},
};
// clang-format on

// A form that no test holds to the layout check, and why.
struct omitted_form {
    const char* form;
    const char* reason;
};

// A window joins this list only with a reason a reader can check.
const std::vector<omitted_form> omitted_forms = {};

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The forms the headers of play/ declare, straight on ui::Form or on one of
// the window bases the lists share.
std::set<std::string> declared_forms() {
    std::set<std::string> out;
    const std::regex form(
        R"(class (T\w+)\s*(?:final\s*)?:\s*public (?:ui::Form|paged_unit_form|power_purchase_form)\b)");
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VARNHOLT_SOURCE_DIR) / "play")) {
        if (entry.path().extension() != ".h") continue;
        const std::string text = read_file(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), form), end; it != end; ++it) out.insert((*it)[1]);
    }
    return out;
}

// The full name of every test of this program.
std::set<std::string> tests_of_program() {
    std::set<std::string> out;
    const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < all.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *all.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j)
            out.insert(std::string(suite.name()) + "." + suite.GetTestInfo(j)->name());
    }
    return out;
}

// The faults of the registry against the forms declared and the tests of
// the program: a form in neither list, in both, a held form whose test is no
// test of this program, an omitted form without a reason, an entry for no
// form.
std::vector<std::string> registry_faults(const std::set<std::string>& forms, const std::set<std::string>& tests) {
    std::vector<std::string> faults;
    std::set<std::string> listed;
    for (const held_form& h : held_forms) {
        if (!listed.insert(h.form).second) faults.push_back(std::string(h.form) + " is listed twice");
        if (!tests.count(h.test))
            faults.push_back(std::string(h.form) + " is held by " + h.test + ", no test of tests_play");
    }
    for (const omitted_form& o : omitted_forms) {
        if (!listed.insert(o.form).second) faults.push_back(std::string(o.form) + " is listed twice");
        if (std::string(o.reason).empty()) faults.push_back(std::string(o.form) + " is omitted without a reason");
    }
    for (const std::string& f : forms)
        if (!listed.count(f)) faults.push_back(f + " is neither held to the layout check nor omitted with its reason");
    for (const std::string& f : listed)
        if (!forms.count(f)) faults.push_back(f + " is listed but no header of play/ declares it");
    return faults;
}

// The forms the registry holds to the test that are not among those it
// checked.
std::vector<std::string> unchecked_forms(const std::string& test, const std::set<std::string>& checked) {
    std::vector<std::string> faults;
    for (const held_form& h : held_forms)
        if (test == h.test && !checked.count(h.form))
            faults.push_back(std::string(h.form) + " is held to the layout check by " + test +
                             ", which never checked it");
    return faults;
}

// Holds every test the registry names to its forms: the test fails when it
// ends without a layout check of each of them. Test ends reach the
// listeners last to first, so the failure comes before the test's verdict.
class HeldFormWatch : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { layout_check::checked_forms().clear(); }
    void OnTestEnd(const ::testing::TestInfo& info) override {
        const std::string test = std::string(info.test_suite_name()) + "." + info.name();
        for (const std::string& fault : unchecked_forms(test, layout_check::checked_forms())) ADD_FAILURE() << fault;
    }
};

const bool watching = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new HeldFormWatch);
    return true;
}();

std::string joined(const std::vector<std::string>& faults) {
    std::ostringstream out;
    for (const std::string& f : faults) out << "\n  " << f;
    return out.str();
}

TEST(FormRegistry, EveryFormIsHeldToTheLayoutCheckOrOmittedWithItsReason) {
    const std::set<std::string> forms = declared_forms();
    ASSERT_GE(forms.size(), std::size(held_forms));
    const std::vector<std::string> faults = registry_faults(forms, tests_of_program());
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(FormRegistry, ANewFormOutsideBothListsFails) {
    std::set<std::string> forms = declared_forms();
    forms.insert("TNewForm");
    const std::set<std::string> tests = tests_of_program();
    const std::vector<std::string> faults = registry_faults(forms, tests);
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_EQ(faults[0], "TNewForm is neither held to the layout check nor omitted with its reason");
    forms.erase("TNewForm");
    forms.erase("TWeatherForm");
    EXPECT_EQ(registry_faults(forms, tests),
              std::vector<std::string>{"TWeatherForm is listed but no header of play/ declares it"});
}

// A test the registry names that ends without checking its form fails with
// the form's name; a test that checked it, or one the registry does not name,
// passes.
TEST(FormRegistry, AHeldFormsTestMustCheckIt) {
    EXPECT_EQ(unchecked_forms("PoliticsWindow.Screenshot", {"TMapForm"}),
              std::vector<std::string>{
                  "TPoliticForm is held to the layout check by PoliticsWindow.Screenshot, which never checked it"});
    EXPECT_TRUE(unchecked_forms("PoliticsWindow.Screenshot", {"TPoliticForm"}).empty());
    EXPECT_TRUE(unchecked_forms("PoliticsWindow.ShowsTheScenariosNationsAndPoints", {}).empty());
    std::set<std::string> tests = tests_of_program();
    tests.erase("PoliticsWindow.Screenshot");
    EXPECT_EQ(registry_faults(declared_forms(), tests),
              std::vector<std::string>{"TPoliticForm is held by PoliticsWindow.Screenshot, no test of tests_play"});
}

// --- the walks of the forms' states ---------------------------------------------------

// A form and the tests that walk its states: each button or menu item it
// enables or disables, each choice and each click, with a case on each side
// of the conditions its Part gives.
struct walked_form {
    const char* form;
    std::vector<const char*> tests;
};

// clang-format off
const std::vector<walked_form> walked_forms = {
    {"TForm1",             {"WindowStates.AClosedGameTurnsTheCommandsOffAndAStartedOneOn",
                            "AttackButtons.AssaultIsForATargetNotYetAttackedAndStrikeAndBombardForAnyWithAValue",
                            "AttackButtons.AStrikeOrABombardmentLeavesNoAssault",
                            "WindowStates.EvacIsOfferedOnlyWhereAnEvacuatedUnitCanLand",
                            "WindowStates.AmphIsOfferedOnlyForALandingThatCanBeMade",
                            "WindowStates.ClearUnitsHidesEveryCounterAndShowBringsThemBack",
                            "WindowStates.OopsFollowsItsFlagAndGoesOffAtItsTakeBack",
                            "MainWindow.CommandStatesFollowTheGame"}},
    {"TMapForm",           {"WindowStates.ALeftClickMovesTheSelectedUnitOnlyForThePlayer",
                            "WindowStates.ALeftClickDescribesTheHexAndAsksTheButtonsAgain",
                            "WindowStates.ARightClickOffersWarOnlyOnANationThatMayBeDeclaredOn",
                            "WindowStates.OverrunMovesOnlyThePlayersSelectedUnit"}},
    {"TUnitOptionsForm",   {"SeaOrderDialogs.AmphibNeedsRoomForTheWholeUnitAndEvacAnEmptyTransport",
                            "SeaOrderDialogs.GuardLeavesOnlyUnguardAndUnguardGivesTheOrdersBack",
                            "WindowStates.EachClickAsksTheOrdersMoveButtonsForItsHex"}},
    {"TTransTargetForm",   {"WindowStates.TheTargetZonesAreThePassagesOpenFromTheTransportsZone",
                            "WindowStates.AZoneButtonPicksItsZoneAndCloseAloneLeavesNone"}},
    {"TUnitInsertForm",    {"TransportList.LoadIsOfferedOnlyForATransportWithRoomForTheCargo",
                            "TransportList.UpAndDownStopAtTheEndsAndLoadFollowsTheHighlight",
                            "TransportList.AnEmptyListOffersNothing",
                            "SeaOrderDialogs.TheTransportsLoadTheUnitsFullSpaceOrHalfOfItWhenEvacuated",
                            "WindowStates.EvacOffersTheSidesEvacueesOfTheZoneBesideTheHex"}},
    {"TMenuBalanceForm",   {"BalanceStates.TheDialogShowsTheOptionsItIsOpenedWith",
                            "BalanceStates.TheCheckBoxesWriteTheirOptionsAtOnce",
                            "BalanceStates.BalanceStepsTheFiveLevelsAndStoresEach",
                            "BalanceStates.ApplyIsOnceAShowingAndOfferedAgainAtTheNext",
                            "BalanceStates.ImproveAlliedIsOnceAGame"}},
    {"TGinfoForm",         {"WindowStates.TheResearchButtonsFollowTheSideAndEachPowersWar",
                            "WindowStates.ASmallButtonOpensThePlayersResearchOrTheComputersStandings",
                            "WindowStates.TheStripsAreDrawnAfterTheNavyInTheFirstTwoImpulses"}},
    {"TInfoForm",          {"WindowStates.TheInformationButtonsOpenTheSidesResearchAndToggleTheZones"}},
    {"TNavyForm",          {"NavyStates.EachButtonFollowsTheSelectedBoxAndTheSidesShips",
                            "NavyStates.NoBoxSelectedOffersNothing",
                            "NavyWindow.AfterTheSecondImpulseNoShipCanBeMarked"}},
    {"TShipMoveForm",      {"NavyStates.TheShipListsMoveIsForAShipThatMayStillBeMarked",
                            "NavyStates.ThePageButtonsStopAtTheFirstAndTheLastShip"}},
    {"TShipInsertForm",    {"NavyStates.TheNewShipsInsertIsForTheSelectedShip"}},
    {"TShipFormationForm", {"NavyStates.AShipJoinsTheRaidersOnlyWhileThereIsRoomAndNeverATransport"}},
    {"TMenuForm",          {"GameMenu.StartsWithOnlyScenarioLoadAndEndWorking",
                            "GameMenu.OptionDialogButtonsWorkOnlyWithTheirDialog",
                            "GameMenu.SideButtonsToggleTheirBoxes",
                            "GameMenu.TheComputerPlayerBoxesShowAClickAtOnce"}},
    {"TResearchForm",      {"ResearchWindow.CommandsMoveTheSelectionAndTheBulbs",
                            "ResearchWindow.BuyOpensTheDialogAndAPurchaseShowsItsBulbAndTheNewPrice"}},
    {"TBuyBulbForm",       {"ResearchWindow.BuyOpensTheDialogAndAPurchaseShowsItsBulbAndTheNewPrice"}},
    {"TBreakthruForm",     {"ResearchWindow.TechnologyPagesBrowseAndSayWhatTheyCouldNotOpen"}},
    {"TBomberForm",        {"BomberWindows.TheTargetButtonsChooseTheKindAndTheEnemy"}},
    {"TBuyBomberForm",     {"BomberWindows.BuyOpensTheDialogAndEachPointShowsAtOnce"}},
    {"TImpulseForm",       {"ImpulseDialog.InitiativeRolledWithTheRollButton",
                            "ImpulseDialog.ClosedByItsFrameBeforeTheRollStillRollsAndWaits",
                            "ImpulseDialog.WithoutPicturesTheCaptionSaysSoAndCloseIsReady"}},
    {"TPopupForm",         {"MessageWindow.QuestionAnsweredYesThenNextMessageIsPlain",
                            "MessageWindow.QuestionAnsweredNo",
                            "MessageWindow.FrameCloseIsNoEvenAfterAnEarlierYes",
                            "MessageWindow.ConfirmContinueAsksContinueOrStop"}},
    {"TAssSelectForm",     {"MessageWindow.AssaultQuestionYesNoAndFrameWithRememberedPosition"}},
    {"TPoliticForm",       {"PoliticsWindow.ANationIsSelectedPressedAndDeclaredWarOn",
                            "PoliticsWindow.TheConflictsAndTheBalkanPact"}},
    {"TNavalCombatForm",   {"NavalBattleWindows.ABattleIsFoughtInItsWindowOneClickARound",
                            "NavalBattleWindows.ASunkAttackerIsGoneFromTheWindowWhenItsRoundEnds"}},
    {"TNavalJoinForm",     {"NavalBattleWindows.ABattleIsFoughtInItsWindowOneClickARound",
                            "NavalBattleWindows.ASunkAttackerIsGoneFromTheWindowWhenItsRoundEnds"}},
    {"TUnitBuyForm",       {"PurchaseWindow.ListsBritainsUnitsAndBuysAndCancelsOne",
                            "PurchaseWindow.IsNotShownWhenNoPowerOfTheSideMayBuy"}},
    {"TProductionForm",    {"NewPoland.TheOverviewChartsEachPowerAndOpensItsStatistics"}},
    {"TStatusForm",        {"NewPoland.TheStatisticsWindowBuysAnUpgradeAndRemembersItsPlace"}},
    {"TMenuHandicapForm",  {"BalanceStates.EachOptionBoxWritesItsOptionAloneAndKeepsItThroughASaveAndLoad"}},
    {"TMenuSettingsForm",  {"BalanceStates.EachOptionBoxWritesItsOptionAloneAndKeepsItThroughASaveAndLoad"}},
    {"TMenuDebugForm",     {"BalanceStates.EachOptionBoxWritesItsOptionAloneAndKeepsItThroughASaveAndLoad"}},
    {"TUnitEditForm",      {"UnitEditorWindow.AStatusChosenShowsItsFields",
                            "UnitEditorWindow.ATypeChosenLaysThePanelOutForItsDomain"}},
};
// clang-format on

// A form whose states no test walks yet, and why.
// clang-format off
const std::vector<omitted_form> unwalked_forms = {
    {"TAboutBox",         "a picture and its OK button: no state to walk"},
    {"TMouseMapForm",     "never shown: the map's hit mask, whose rules MapGeometry.MaskFollowsItsRules reads"},
    {"TResultsForm",      "a fight's narration with its Close: nothing it offers depends on a condition"},
    {"TRStandingsForm",   "a table of the standings with its Close: nothing it offers depends on a condition"},
    {"TBombResultsForm",  "a raid's results with its Close: nothing it offers depends on a condition"},
    {"TNewUnitsForm",     "a timeline of the units in production: nothing it offers depends on a condition"},
    {"TConvoyForm",       "only its picture and layout (InfoWindows.PanelPursesMinimapAndTheWindowsPictures)"},
    {"TStratMapForm",     "only its picture and layout (InfoWindows.PanelPursesMinimapAndTheWindowsPictures)"},
    {"TWeatherForm",      "only its picture and layout (InfoWindows.PanelPursesMinimapAndTheWindowsPictures)"},
    {"TUnitListForm",     "only its picture and the editor beside it (UnitEditorWindow.ItOpensBesideTheOrderOfBattleClearOfTheMainWindow)"},
};
// clang-format on

// The faults of the walks against the forms declared and the tests of the
// program: a form in neither list or in both, a walk naming no test or a
// test that is none of this program, a form left without a reason, an entry
// for no form.
std::vector<std::string> walk_faults(const std::vector<walked_form>& walked, const std::set<std::string>& forms,
                                     const std::set<std::string>& tests) {
    std::vector<std::string> faults;
    std::set<std::string> listed;
    for (const walked_form& w : walked) {
        if (!listed.insert(w.form).second) faults.push_back(std::string(w.form) + " is listed twice");
        if (w.tests.empty()) faults.push_back(std::string(w.form) + " is walked by no test");
        for (const char* t : w.tests)
            if (!tests.count(t))
                faults.push_back(std::string(w.form) + " is walked by " + t + ", no test of tests_play");
    }
    for (const omitted_form& o : unwalked_forms) {
        if (!listed.insert(o.form).second) faults.push_back(std::string(o.form) + " is listed twice");
        if (std::string(o.reason).empty()) faults.push_back(std::string(o.form) + " is left without a reason");
    }
    for (const std::string& f : forms)
        if (!listed.count(f)) faults.push_back(f + " is neither walked nor left with its reason");
    for (const std::string& f : listed)
        if (!forms.count(f)) faults.push_back(f + " is listed but no header of play/ declares it");
    return faults;
}

TEST(FormRegistry, EveryFormsStatesAreWalkedByNamedTestsOrLeftWithTheReason) {
    const std::vector<std::string> faults = walk_faults(walked_forms, declared_forms(), tests_of_program());
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// A walk naming a test that is gone, and a new form in neither list, fail
// with their names.
TEST(FormRegistry, AWalkByATestThatIsGoneFails) {
    std::set<std::string> tests = tests_of_program();
    tests.erase("NavyStates.NoBoxSelectedOffersNothing");
    EXPECT_EQ(walk_faults(walked_forms, declared_forms(), tests),
              std::vector<std::string>{
                  "TNavyForm is walked by NavyStates.NoBoxSelectedOffersNothing, no test of tests_play"});
    std::set<std::string> forms = declared_forms();
    forms.insert("TNewForm");
    EXPECT_EQ(walk_faults(walked_forms, forms, tests_of_program()),
              std::vector<std::string>{"TNewForm is neither walked nor left with its reason"});
}

}  // namespace
