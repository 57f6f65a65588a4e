#include "tests/tools/headless.h"

#include <cstdio>
#include <cstdlib>

#include "model/messages.h"
#include "play/startup.h"
#include "ui/application.h"
#include "ui/testing.h"

namespace headless {
namespace {

bool echo = false;
std::string last;

// The message window's lines as the player would have read them: every line
// shown once, with the window's title.
void read_messages(const message_window& window, bool) {
    static int printed = 0;
    static const message_window* seen = nullptr;
    if (seen != &window || window.line_count() < printed) printed = 0;  // cleared since
    seen = &window;
    for (; printed < window.line_count(); ++printed) {
        last = window.line(printed);
        if (echo) std::fprintf(stderr, "%s: %s\n", window.caption().c_str(), last.c_str());
    }
}

}  // namespace

void start(int& argc, char** argv, bool echo_messages) {
    echo = echo_messages;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ui::init_application(argc, argv);
    ui::test::set_test_mode(true);
    ui::test::use_virtual_clock(true);
    // Every modal run closes at once, as its Close button would.
    ui::test::set_modal_handler([](ui::test::ModalRun&) {});
    ui::test::set_failure_hook([](const std::string& why) {
        std::fprintf(stderr, "unanswered: %s\n", why.c_str());
        std::abort();
    });
    start_headless();
    set_message_watch(read_messages);
}

const std::string& last_message() { return last; }

}  // namespace headless
