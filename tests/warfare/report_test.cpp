// The results report: the labels of an assault and of a strike, the log
// line with its odds, the caption, and the pictures of the strip with the
// rivers counted.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/log_file.h"
#include "tests/model/model_fixture.h"
#include "warfare/combat.h"
#include "warfare/combat_report.h"

namespace {

class Report : public model_test::ModelTest {
protected:
    void SetUp() override { ASSERT_TRUE(game_log.open_new("game.log")); }
    void TearDown() override {
        game_log.close();
        report = combat_report{};
    }
    std::string logged() {
        const std::string path = game_log.path();
        game_log.close();
        return dir.read(path.substr(path.find("runtime/")));
    }
    combat_report report;
};

TEST_F(Report, TheLabelsOfAnAssaultAndOfAStrike) {
    report.fill_results(false, "Army A", 12.5f, 4.0f, 7, 4, 3.125f, RESULT_NO_CHANGE, "Assault");
    EXPECT_EQ(report.die_type_text(), "D10:");
    EXPECT_EQ(report.die_text(), " 7");
    EXPECT_EQ(report.odds_text(), "12.50 / 4.00    3.12");
    EXPECT_EQ(report.column_text(), "3:1");
    EXPECT_EQ(report.caption(), "No Change ");
    report.append_caption(", DD-0 Str");
    EXPECT_EQ(report.caption(), "No Change , DD-0 Str");
    EXPECT_EQ(report.lines(), (std::vector<std::string>{"No Change "}));

    report.fill_results(true, "Army A", 3.7f, 0, 2, 0, 55.0f, RESULT_NO_CHANGE, "Stuka");
    EXPECT_EQ(report.die_type_text(), "D6:");
    EXPECT_EQ(report.column_text(), " 3");
    EXPECT_EQ(report.odds_text(), "3.70");
    EXPECT_EQ(report.caption(), "Def. Morale Loss ");
    EXPECT_EQ(report.title(), "Stuka");
    // Each behind the date stamp; a ratio of 55 stands for no odds.
    const std::string log = logged();
    const std::size_t first = log.find(":Die:7 Odds:3.12\r\n");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_NE(log.find(":Die:2 Odds:N/A.\r\n", first), std::string::npos) << log;
}

// Specials in id order (a river once per river counted), then the results;
// the names each followed by a blank; no river once the count is cleared.
TEST_F(Report, ThePicturesOfTheStrip) {
    report.mark_result(RESULT_RETREAT);
    report.mark_special(SPECIAL_RIVER);
    report.mark_special(SPECIAL_FORT);
    report.mark_special(SPECIAL_RIVER);
    report.mark_special(SPECIAL_MRLS);
    report.mark_result(RESULT_BOTH_1);
    report.mark_special(12);  // no such special
    report.mark_result(-1);
    using pic = std::vector<std::pair<bool, int>>;
    auto slots = [&] {
        pic out;
        for (const combat_report::picture& p : report.strip()) out.push_back({p.special, p.index});
        return out;
    };
    EXPECT_EQ(slots(), (pic{{true, 2}, {true, 8}, {true, 8}, {true, 9}, {false, 2}, {false, 6}}));
    EXPECT_EQ(report.specials_text(), "MRLS_SHATTER RIVER DEF FORT_DEFENSE ");
    report.clear_rivers();
    EXPECT_EQ(slots(), (pic{{true, 2}, {true, 9}, {false, 2}, {false, 6}}));
    EXPECT_EQ(report.specials_text(), "MRLS_SHATTER  FORT_DEFENSE ");
    report.reset_flags();
    EXPECT_TRUE(report.strip().empty());
}

}  // namespace
