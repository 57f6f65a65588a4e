// Shared helpers of the map and nation tests, beside the game-file helpers
// of game_files.h: nation and development records made in place, and what
// the message window holds.
#pragma once

#include <string>
#include <vector>

#include "game_files.h"
#include "model/nations.h"
#include "model/game_options.h"
#include "model/messages.h"
#include "model/techs.h"

namespace model_test {

// Puts a nation record of the given id, alliance code and attitude at the
// head of the nation list; its name is "N" and the id.
inline nation& add_nation(int id, int alliance, int attitude = 0) {
    nation* n = new nation;
    n->id = static_cast<unsigned char>(id);
    n->alliance = static_cast<unsigned char>(alliance);
    n->attitude = attitude;
    n->name = "N" + std::to_string(id);
    nations.push(n);
    return *n;
}

// Puts a development of the area (category) and owner at the head of the
// development list.
inline tech& add_tech(int category, int owner, bool researched) {
    tech* t = new tech;
    t->set_category(category);
    t->set_owner(owner);
    t->set_researched(researched);
    techs.push(t);
    return *t;
}

// The lines the message window holds now.
inline std::vector<std::string> popup_lines() {
    std::vector<std::string> out;
    for (int i = 0; i < messages().line_count(); ++i) out.push_back(messages().line(i));
    return out;
}

// A test with a scratch folder for its files and a watch on the message
// window, which starts empty.
class ModelTest : public ::testing::Test {
protected:
    // Each test starts as the program does: every option 0, the messages empty.
    ModelTest() {
        options.reset();
        headless_message_window().reset();
        messages().clear_lines();
    }
    ~ModelTest() override { messages().clear_lines(); }
    std::string file(const std::string& text) { return dir.write("game" + std::to_string(files_++) + ".sce", text); }
    std::string missing() const { return dir.file("missing.sce"); }
    int shown() const { return int(popups.shown.size()); }

    test_files::ScratchDir dir;
    test_files::PopupWatch popups;

private:
    int files_ = 0;
};

}  // namespace model_test
