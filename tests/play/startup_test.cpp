// The start-up installs every hook between the layers; the only empty ones
// are those that parts of the game still to be built fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "economy/politics.h"
#include "model/general_data.h"
#include "model/hooks.h"
#include "play/startup.h"
#include "sequence/turns.h"
#include "tests/model/game_files.h"

namespace {

// The hooks that the parts of the game still to be built fill; this list
// shrinks as they land.
const std::set<std::string> filled_later = {
};

// The hooks that are empty and should not be.
std::vector<std::string> missing_hooks() {
    std::vector<std::string> missing;
    for (const std::string& name : unset_hooks())
        if (!filled_later.count(name)) missing.push_back(name);
    return missing;
}

TEST(StartUp, InstallsEveryHookButThoseOfPartsToCome) {
    EXPECT_EQ(missing_hooks(), std::vector<std::string>{});
}

// A hook the start-up should have set and did not is named.
TEST(StartUp, AHookLeftEmptyIsNamed) {
    links_of_turns().finish_unit_action = nullptr;
    EXPECT_EQ(missing_hooks(), std::vector<std::string>{"turn.finish_unit_action"});
    install_hooks();
    EXPECT_EQ(missing_hooks(), std::vector<std::string>{});
}

// Every name on the list belongs to a hook that exists, so that the list
// shrinks as the parts land instead of keeping names of hooks long set.
TEST(StartUp, EveryHookFilledLaterExistsAndIsEmpty) {
    std::set<std::string> unset;
    for (const std::string& name : unset_hooks()) unset.insert(name);
    for (const std::string& name : filled_later) EXPECT_TRUE(unset.count(name)) << name;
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
