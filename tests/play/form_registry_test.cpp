// The registry of the game's windows: every form declared in play/ is held to
// the layout check (tests/play/layout_check.h) by a named test file, or is
// listed as omitted with its reason. A new window fails this test until it
// joins one list or the other.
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

namespace {

// A form and the test file that shows it and runs `layout_check` on it.
struct held_form {
    const char* form;
    const char* test_file;  // under tests/play/
};

const held_form held_forms[] = {
    {"TForm1", "layout_test.cpp"},
    {"TMapForm", "layout_test.cpp"},
    {"TAboutBox", "layout_test.cpp"},
    {"TPopupForm", "layout_test.cpp"},
    {"TMenuForm", "layout_test.cpp"},
    {"TMouseMapForm", "layout_test.cpp"},
    {"TImpulseForm", "layout_test.cpp"},
    {"TNavalCombatForm", "layout_test.cpp"},
    {"TNavalJoinForm", "layout_test.cpp"},
    {"TAssSelectForm", "layout_test.cpp"},
    {"TResultsForm", "layout_test.cpp"},
    {"TResearchForm", "layout_test.cpp"},
    {"TBreakthruForm", "layout_test.cpp"},
    {"TRStandingsForm", "layout_test.cpp"},
    {"TBuyBulbForm", "layout_test.cpp"},
    {"TBomberForm", "layout_test.cpp"},
    {"TBuyBomberForm", "layout_test.cpp"},
    {"TBombResultsForm", "layout_test.cpp"},
    {"TInfoForm", "layout_test.cpp"},
    {"TProductionForm", "production_windows_test.cpp"},
    {"TNewUnitsForm", "production_windows_test.cpp"},
    {"TStatusForm", "production_windows_test.cpp"},
    {"TUnitBuyForm", "production_windows_test.cpp"},
    {"TNavyForm", "navy_window_test.cpp"},
    {"TShipFormationForm", "navy_window_test.cpp"},
    {"TShipInsertForm", "navy_window_test.cpp"},
    {"TShipMoveForm", "navy_window_test.cpp"},
    {"TTransTargetForm", "click_road_test.cpp"},
    {"TUnitInsertForm", "click_road_test.cpp"},
    {"TUnitOptionsForm", "click_road_test.cpp"},
    {"TGinfoForm", "info_windows_test.cpp"},
    {"TConvoyForm", "info_windows_test.cpp"},
    {"TMenuHandicapForm", "info_windows_test.cpp"},
    {"TMenuSettingsForm", "info_windows_test.cpp"},
    {"TMenuBalanceForm", "info_windows_test.cpp"},
    {"TMenuDebugForm", "info_windows_test.cpp"},
    {"TStratMapForm", "info_windows_test.cpp"},
    {"TWeatherForm", "info_windows_test.cpp"},
    {"TUnitEditForm", "info_windows_test.cpp"},
    {"TPoliticForm", "politics_window_test.cpp"},
};

// A form that no test holds to the layout check, and why.
struct omitted_form {
    const char* form;
    const char* reason;
};

// A window joins this list only with a reason a reader can check.
const std::vector<omitted_form> omitted_forms = {
    {"TUnitListForm",
     "the order of battle's unit lines are drawn 294 pixels wide in a list box with 258 of room "
     "(InfoWindows.PanelPursesMinimapAndTheWindowsPictures shows it): a layout fault still to mend"},
};

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The forms the headers of play/ declare.
std::set<std::string> declared_forms() {
    std::set<std::string> out;
    const std::regex form(R"(class (T\w+)\s*(?:final\s*)?:\s*public ui::Form\b)");
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VARNHOLT_SOURCE_DIR) / "play")) {
        if (entry.path().extension() != ".h") continue;
        const std::string text = read_file(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), form), end; it != end; ++it) out.insert((*it)[1]);
    }
    return out;
}

// The faults of the registry against the forms declared: a form in neither
// list, in both, a held form whose test file does not name it or runs no
// layout check, an omitted form without a reason, an entry for no form.
std::vector<std::string> registry_faults(const std::set<std::string>& forms) {
    std::vector<std::string> faults;
    std::set<std::string> listed;
    const std::filesystem::path tests = std::filesystem::path(VARNHOLT_SOURCE_DIR) / "tests" / "play";
    for (const held_form& h : held_forms) {
        if (!listed.insert(h.form).second) faults.push_back(std::string(h.form) + " is listed twice");
        const std::string text = read_file(tests / h.test_file);
        if (text.find("layout_check::") == std::string::npos)
            faults.push_back(std::string(h.test_file) + " runs no layout check (" + h.form + ")");
        if (!std::regex_search(text, std::regex(std::string("\\b") + h.form + "\\b")))
            faults.push_back(std::string(h.test_file) + " does not name " + h.form);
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

std::string joined(const std::vector<std::string>& faults) {
    std::ostringstream out;
    for (const std::string& f : faults) out << "\n  " << f;
    return out.str();
}

TEST(FormRegistry, EveryFormIsHeldToTheLayoutCheckOrOmittedWithItsReason) {
    const std::set<std::string> forms = declared_forms();
    ASSERT_GE(forms.size(), std::size(held_forms));
    const std::vector<std::string> faults = registry_faults(forms);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(FormRegistry, ANewFormOutsideBothListsFails) {
    std::set<std::string> forms = declared_forms();
    forms.insert("TNewForm");
    const std::vector<std::string> faults = registry_faults(forms);
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_EQ(faults[0], "TNewForm is neither held to the layout check nor omitted with its reason");
    forms.erase("TNewForm");
    forms.erase("TWeatherForm");
    EXPECT_EQ(registry_faults(forms),
              std::vector<std::string>{"TWeatherForm is listed but no header of play/ declares it"});
}

}  // namespace
