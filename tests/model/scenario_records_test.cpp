// The scenario's developments, effects, skills and events read by their own
// readers: they load without a message, write back as they were after two
// rounds, and hold the ids the rules take by number.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "model/effects.h"
#include "model/events.h"
#include "model/skills.h"
#include "model/techs.h"
#include "model_fixture.h"
#include "record_sections.h"

namespace {

class ScenarioRecords : public model_test::ModelTest {
protected:
    void SetUp() override {
        close();
        path = std::string(VARNHOLT_SOURCE_DIR) + "/data/Poland.sce";
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (text.find("\nTECHS\r\n") == std::string::npos) GTEST_SKIP() << path << " holds no developments yet";
    }
    void TearDown() override { close(); }
    static void close() {
        clear_nations();
        clear_techs();
        clear_effects();
        clear_events();
        clear_skills();
    }
    // Reads, writes, reads that and writes again: the second writing is the
    // file's own section.
    template <typename Section>
    void expect_round_trip(Section& s) {
        ASSERT_TRUE(s.read(path));
        std::string once = model_test::written(s);
        s.clear();
        ASSERT_TRUE(s.read(file(once)));
        std::string twice = model_test::written(s);
        EXPECT_NE(text.find(twice), std::string::npos) << twice;
    }
    std::string path, text;
};

TEST_F(ScenarioRecords, LoadWithoutAMessageAndWriteBackAsTheyWere) {
    expect_round_trip(techs);
    expect_round_trip(effects);
    expect_round_trip(events);
    ASSERT_TRUE(skills.read(path));
    EXPECT_NE(text.find(model_test::written(skills)), std::string::npos);
    EXPECT_EQ(shown(), 0);
}

TEST_F(ScenarioRecords, HoldTheIdsTheRulesUse) {
    ASSERT_TRUE(nations.read(path));
    ASSERT_TRUE(techs.read(path));
    ASSERT_TRUE(effects.read(path));
    ASSERT_TRUE(skills.read(path));
    ASSERT_TRUE(events.read(path));
    EXPECT_EQ(shown(), 0);

    // The skill developments hold their kind, and each kind has its slot.
    const int skill_developments[][2] = {{kampfgruppe_development, SKILL_IGNORE_LOSS},
                                         {mobile_defence_development, SKILL_IGNORE_RETREAT},
                                         {exploitation_development, SKILL_OVERRUN_AP_LOSS},
                                         {infiltration_development, SKILL_DEFENDER_LOSS}};
    for (auto [id, kind] : skill_developments) {
        const tech* t = techs.find_by_id(id);
        ASSERT_NE(t, nullptr) << id;
        EXPECT_EQ(t->category(), 9) << id;
        EXPECT_EQ(t->effect_id(), kind) << id;
        EXPECT_GE(skills.slot_of(kind), 0) << id;
        EXPECT_EQ(skills.owner(kind), t->owner()) << id;
    }
    // Every other development's effect exists, as do the Russian winter and
    // the five upgrades.
    for (const tech* t = techs.first(); t; t = t->next) {
        if (t->category() == 9 || !t->has_effect()) continue;
        EXPECT_NE(effects.find_by_id(t->effect_id()), nullptr) << t->name();
    }
    for (int id : {russian_winter_effect, 20, 21, 22, 23, 24}) EXPECT_NE(effects.find_by_id(id), nullptr) << id;
    EXPECT_NE(events.find_by_id(greek_war_event), nullptr);
}

}  // namespace
