// Every test program runs headless: offscreen windows, a virtual clock, and a
// modal run that nobody answers fails the test instead of waiting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "ui/application.h"
#include "ui/testing.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    ui::init_application(argc, argv);
    ui::test::set_test_mode(true);
    ui::test::use_virtual_clock(true);
    ui::test::set_failure_hook([](const std::string& why) {
        ADD_FAILURE() << why;
        throw std::logic_error(why);
    });
    return RUN_ALL_TESTS();
}
