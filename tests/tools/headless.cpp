#include "tests/tools/headless.h"

#include <cstdio>
#include <cstdlib>

#include "play/Popup.h"
#include "ui/application.h"
#include "ui/testing.h"

namespace headless {
namespace {

bool echo = false;
int printed = 0;
std::string last;

void answer(ui::test::ModalRun& run) {
    if (run.kind != ui::test::ModalKind::Form || run.form_name != "PopupForm") return;
    TPopupForm& window = popup();
    if (window.line_count() < printed) printed = 0;  // cleared since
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
    ui::test::set_modal_handler(answer);
    ui::test::set_failure_hook([](const std::string& why) {
        std::fprintf(stderr, "unanswered: %s\n", why.c_str());
        std::abort();
    });
}

const std::string& last_message() { return last; }

}  // namespace headless
