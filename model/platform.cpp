#include "model/platform.h"

platform_hooks& platform() {
    static platform_hooks hooks;
    return hooks;
}

busy_cursor::busy_cursor() { was_busy_ = platform().set_busy_cursor.call_or(false, true); }

busy_cursor::~busy_cursor() { call_hook(platform().set_busy_cursor, was_busy_); }
