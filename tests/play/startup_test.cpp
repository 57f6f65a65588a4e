// The start-up installs every hook between the layers: none is left empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/politics.h"
#include "model/general_data.h"
#include "model/hooks.h"
#include "play/startup.h"
#include "sequence/turns.h"
#include "tests/model/game_files.h"

namespace {

TEST(StartUp, InstallsEveryHook) { EXPECT_EQ(unset_hooks(), std::vector<std::string>{}); }

// A hook the start-up should have set and did not is named.
TEST(StartUp, AHookLeftEmptyIsNamed) {
    links_of_turns().finish_unit_action = nullptr;
    EXPECT_EQ(unset_hooks(), std::vector<std::string>{"turn.finish_unit_action"});
    install_hooks();
    EXPECT_EQ(unset_hooks(), std::vector<std::string>{});
}

// The politics ask the computer each question through its own answer: on a
// roll of 80 the computer refuses Vichy (below 76) and accepts Russia's
// preparation (below 91).
TEST(StartUp, ThePoliticsAskTheComputerTheirOwnQuestions) {
    politics_links& p = links_of_politics();
    ASSERT_TRUE(test_files::seed_for(general_data::roll_d100, 80));
    EXPECT_FALSE(p.ai_accepts_vichy());
    ASSERT_TRUE(test_files::seed_for(general_data::roll_d100, 80));
    EXPECT_TRUE(p.ai_accepts_russian_preparation());
}

}  // namespace
