// The application: start-up, the message loop, the cursor, sleeping and the
// exception barrier around every event handler.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/types.h"

namespace ui {

class Form;

// Creates the application. Qt's own arguments (-platform ...) are taken out of
// argc/argv; the rest are the program's parameters.
void init_application(int& argc, char** argv);
bool application_ready();

// Runs create_forms behind the barrier (an exception there is shown and the
// program ends with 0), then the message loop until the main form (the first
// form created) closes. Closing the main form from inside a modal run ends the
// open modal runs first.
int run_application(const std::function<void()>& create_forms);
Form* main_form();
// Ends the program as closing the main form would.
void terminate_application();
bool terminating();

// The program's parameters after the program name, as the game sees them.
const std::vector<std::string>& params();
// The folder of the executable, with a trailing '/'.
std::string exe_dir();

int screen_width();
int screen_height();

// The cursor is set, not stacked: the last setting holds.
void set_cursor(Cursor c);
Cursor cursor();

// How long a hint stays up, in milliseconds.
void set_hint_hide_pause(int ms);

// Lets the window system handle the events that are waiting.
void process_messages();
// Sleeps through the layer's clock (virtual in tests).
void sleep_ms(int ms);
void sleep_s(int s);
// Milliseconds since start-up on the layer's clock.
std::int64_t tick_ms();

// While a guard lives, user input to the game's windows is dropped, except
// input to the live form (and to modal runs opened meanwhile).
class BusyGuard {
public:
    explicit BusyGuard(Form* live = nullptr);
    ~BusyGuard();
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    Form* previous_live_;
    int previous_serial_;
};
bool busy();

// Runs an event handler behind the exception barrier: an exception is shown in
// a message box and the loop goes on. Returns false when one was caught.
bool guarded(const std::function<void()>& handler);

}  // namespace ui
