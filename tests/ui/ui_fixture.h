// Every test of the layer starts with no answers, no handler and empty logs,
// and leaves none behind.
#pragma once

#include <gtest/gtest.h>

#include "ui/ui.h"
#include "ui/testing.h"

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        ui::test::clear_modal_handler();
        ui::test::clear_answers();
        ui::test::clear_modal_log();
        ui::test::clear_sleeps();
        ui::test::on_sleep(nullptr);
        ui::test::clear_shown_log();
        ui::test::set_screen_size(0, 0);
        ui::set_cursor(ui::Cursor::Normal);
    }
};
