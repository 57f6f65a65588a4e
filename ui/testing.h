// Test seams of the platform layer: answering modal runs, a virtual clock,
// and reading what the windows show.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/graphics.h"
#include "ui/types.h"

namespace ui {
class Control;
class Form;
class FileDialog;
class PopupMenu;
class MenuItem;
}  // namespace ui

namespace ui::test {

enum class ModalKind { Form, FileDialog, PopupMenu, MessageBox };

// One modal run, handed to the handler. The handler answers it:
// - a form: it is shown when the handler runs (on_show has run, then a paint
//   of the form and its paint boxes); click its buttons, set its fields, or
//   set `result`; when the run has not ended when the handler returns,
//   `result` ends it (None: closed by its frame, which counts as Cancel).
//   on_close runs after the handler; it cannot refuse a test's answer;
// - a file dialog: set `file` to the chosen path, or leave it empty to cancel
//   (a relative name lies in the dialog's initial folder; the default
//   extension is added; a missing file for an open dialog that wants an
//   existing one calls the failure hook);
// - a pop-up menu: set `item` to the index of the item chosen (-1 none); the
//   item's on_click runs as a user's choice would;
// - a message box: nothing to answer.
struct ModalRun {
    ModalKind kind = ModalKind::Form;
    Form* form = nullptr;
    std::string form_name;  // the form's name, as "PopupForm"
    FileDialog* dialog = nullptr;
    PopupMenu* menu = nullptr;
    std::string text;     // message box text
    std::string caption;  // form caption, dialog title or message caption

    ModalResult result = ModalResult::None;
    std::optional<std::string> file;
    int item = -1;
};

using ModalHandler = std::function<void(ModalRun&)>;

// The handler answers every modal run that the queue does not.
void set_modal_handler(ModalHandler h);
void clear_modal_handler();
// Scripted answers, used first, one per run, in order.
void push_answer(ModalHandler h);
void clear_answers();
// The runs seen so far (kind, name, caption and text), oldest first.
const std::vector<ModalRun>& modal_log();
void clear_modal_log();

// In test mode a modal run that nobody answers calls the failure hook (which
// should fail the test and throw) instead of waiting for a user. The
// exception barrier lets the hook's exception through; when it is thrown in
// a handler that Qt runs, it comes out of the next process_messages.
void set_test_mode(bool on);
bool test_mode();
void set_failure_hook(std::function<void(const std::string&)> hook);
std::function<void(const std::string&)> failure_hook();

// The virtual clock: sleeps return at once and are recorded in milliseconds.
void use_virtual_clock(bool on);
const std::vector<int>& sleeps();
void clear_sleeps();
// Called at the start of every sleep, with its milliseconds, to look at the
// windows as the pause leaves them; an empty function ends it.
void on_sleep(std::function<void(int)> observer);

// Synthetic input, as a user's: it reaches only enabled, visible controls on
// a shown form that takes input (not while busy, nor under a modal run).
void click(Control& c);
// on_mouse_down at (x, y) of the control; a right press then pops up an
// attached pop-up menu that pops up by itself.
void mouse_down(Control& c, MouseButton b, int x, int y);
void right_press(Control& c, int x = 1, int y = 1);
// The frame's close box.
void close_by_frame(Form& f);
// Enter and Escape: the default and the cancel button. False when no button
// answered.
bool press_enter(Form& f);
bool press_escape(Form& f);

// Inspection.
Cursor current_cursor();
// Forms shown without waiting, by name, oldest first.
const std::vector<std::string>& shown_log();
void clear_shown_log();
bool save_png(const Form& f, const std::string& path);
void set_screen_size(int w, int h);

// One text a control shows itself (a caption, a check box, a list line): the
// box it is laid out in and the room the control gives it, both in the
// control's own coordinates. A text wider than its room overflows it, on the
// side its alignment says.
struct ShownText {
    std::string text;  // "[check]" for a check box's box
    Rect drawn;
    Rect room;
};
// The texts of a visible control, empty ones left out: the caption of a
// label, button, panel or check box (and the box of a check box); each list
// line in view.
std::vector<ShownText> shown_texts(const Control& c);
// The forms shown, from the bottom of the stack to its top, as the layer
// stacked them (the offscreen platform keeps no stacking of its own): a modal
// run and the windows shown in it above the windows shown before it, and
// within that the windows that stay on top above the others.
std::vector<const Form*> stacking_order();
// Where the form lies in that stacking, bottom 0; -1 when it is not shown.
int stacking_place(const Form& f);
// The strongest contrast ratio (1 to 21, by relative luminance) between a
// pixel of the control's caption, as its window shows it, and the pixel just
// right of the caption; 0 when the control shows no caption.
double caption_contrast(const Form& form, const Control& c);
// What the window system shows of the window now: the pixels it was last
// painted with, not a fresh drawing of its controls.
Bitmap screen_picture(const Form& f);
// Whether the window has been drawn on the screen since it was last shown.
bool drawn_on_screen(const Form& f);
// Whether the control, or a widget between it and its window, is a window of
// the window system's own: its paint then goes to the screen apart from its
// window's.
bool has_native_window(const Control& c);
// A user's press and release at (x, y) of the control, delivered by the
// window system to the widget under the point, as a real click is.
void user_click(Control& c, int x, int y);

}  // namespace ui::test
