#include "tests/tools/headless.h"

#include <cstdio>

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
    static int printed = 0;
    static const message_window* seen = nullptr;
    if (seen != &window || window.line_count() < printed) printed = 0;  // cleared since
    seen = &window;
    for (; printed < window.line_count(); ++printed) {
        last = window.line(printed);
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
