// What the four list readers of developments, effects, skills and events
// share: a file that cannot be opened is noted and not shown; a keyword that
// is not found (a trailing blank is enough) is reported once, and nothing is
// read.
#include <gtest/gtest.h>

#include <functional>

#include "model/effects.h"
#include "model/events.h"
#include "model/skills.h"
#include "model/techs.h"
#include "model_fixture.h"

namespace {

struct reader_case {
    const char* keyword;
    std::function<bool(const std::string&)> read;
    std::function<bool()> is_empty;
};

class RecordSectionReaders : public model_test::ModelTest {
protected:
    void SetUp() override { close(); }
    void TearDown() override { close(); }
    static void close() {
        clear_techs();
        clear_effects();
        clear_events();
        clear_skills();
    }
};

TEST_F(RecordSectionReaders, MissingFileIsNotedUnshownAndMissingKeywordIsReported) {
    const reader_case cases[] = {
        {"TECHS", [](const std::string& f) { return techs.read(f); }, [] { return techs.first() == nullptr; }},
        {"EFFECTS", [](const std::string& f) { return effects.read(f); }, [] { return effects.first() == nullptr; }},
        {"SKILLS", [](const std::string& f) { return skills.read(f); }, [] { return skills.slot(0).kind == 0; }},
        {"EVENTS", [](const std::string& f) { return events.read(f); }, [] { return events.first() == nullptr; }},
    };
    for (const reader_case& c : cases) {
        SCOPED_TRACE(c.keyword);
        messages().clear_lines();
        popups.shown.clear();
        EXPECT_FALSE(c.read(missing()));
        EXPECT_EQ(model_test::popup_lines(), std::vector<std::string>{"could not open " + missing()});
        EXPECT_EQ(shown(), 0);

        std::string keyword = c.keyword;
        EXPECT_FALSE(c.read(file(keyword + " \n 1  1  1  1  1  1  1  1  1  1  1\nEND" + keyword + "\n")));
        EXPECT_EQ(popups.shown, std::vector<std::string>{keyword + " not found!"});
        EXPECT_TRUE(c.is_empty());
    }
}

}  // namespace
