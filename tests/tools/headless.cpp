#include "tests/tools/headless.h"

#include <cstdio>
#include <string>
#include <vector>

#include "model/messages.h"
#include "sequence/game_road.h"
#include "sequence/wiring.h"

namespace headless {
namespace {

bool echo = false;
std::string last;
std::vector<std::string>* collected = nullptr;

// The message window's lines as the player would have read them: every line
// shown once, with the window's title.
void read_messages(const message_window& window, bool) {
    static const message_window* seen = nullptr;
    // The lines read before, to know whether the window was cleared since
    // (also when it now holds as many lines again).
    static std::vector<std::string> read;
    bool same = seen == &window && window.line_count() >= int(read.size());
    for (std::size_t i = 0; same && i < read.size(); ++i) same = window.line(int(i)) == read[i];
    if (!same) read.clear();
    seen = &window;
    for (int printed = int(read.size()); printed < window.line_count(); ++printed) {
        last = window.line(printed);
        read.push_back(last);
        if (collected) collected->push_back(window.caption() + ": " + last);
        if (echo) std::fprintf(stderr, "%s: %s\n", window.caption().c_str(), last.c_str());
    }
}

}  // namespace

void start(bool echo_messages) {
    echo = echo_messages;
    install_rule_hooks();
    set_message_watch(read_messages);
}

const std::string& last_message() { return last; }

void collect_messages(std::vector<std::string>* into) { collected = into; }

bool load_as_the_load_command(const std::string& path, std::vector<std::string>& shown, std::string& reason) {
    std::vector<std::string>* before = collected;
    shown.clear();
    collected = &shown;
    const bool loaded = load_saved_game(path);
    collected = before;
    reason = loaded ? std::string() : last;
    return loaded;
}

}  // namespace headless
