/*
 * Creates the shared platform hooks on first use, whatever the static start-up order; nested busy
 * cursors each restore the outer state.
 */
#include "model/platform.h"

platform_links& links_of_platform() {
    static platform_links hooks;
    return hooks;
}

busy_cursor::busy_cursor() { was_busy_ = links_of_platform().set_busy_cursor.call_or(false, true); }

busy_cursor::~busy_cursor() { call_hook(links_of_platform().set_busy_cursor, was_busy_); }
