// The test seams: answers to modal runs, the virtual clock, synthetic input.
#include <algorithm>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include "ui/dialogs.h"
#include "ui/forms_internal.h"
#include "ui/menus.h"
#include "ui/testing.h"

namespace ui {

namespace detail {

namespace {

std::string describe(const test::ModalRun& run) {
    switch (run.kind) {
    case test::ModalKind::Form: return "the modal form " + run.form_name + " \"" + run.caption + "\"";
    case test::ModalKind::FileDialog: return "the file dialog \"" + run.caption + "\"";
    case test::ModalKind::PopupMenu: return "a pop-up menu";
    case test::ModalKind::MessageBox: return "the message box \"" + run.caption + "\": " + run.text;
    }
    // Reached only if `kind` holds a value outside the four enumerators; each case above returns
    // by itself.
    return "a modal run";
}

}  // namespace

// Answers come from the queue first, then from the standing handler, and in test mode a run with
// neither goes to `fail`. False means nobody answered and nothing was logged, so the caller has to
// run the modal itself. The answer travels back through `run`, which the handler changes in place.
bool answer_modal(test::ModalRun& run) {
    auto& s = state();
    test::ModalHandler h;
    if (!s.answers.empty()) {
        // Taken off the queue before it is called, so a modal run opened inside this answer gets
        // the next one, and the answer may itself push more.
        h = std::move(s.answers.front());
        s.answers.erase(s.answers.begin());
    } else if (s.handler) {
        h = s.handler;  // a copy: the handler may replace itself
    } else if (s.test_mode) {
        // Logged before `fail`, because the failure hook may throw and the run would then be
        // missing from the log.
        s.log.push_back(run);
        fail("nobody answered " + describe(run));
        return true;
    } else {
        return false;
    }
    // The copy is made before the handler runs, so the log holds the run as it was asked, without
    // the `result`, `file` or `item` the handler sets.
    s.log.push_back(run);
    h(run);
    return true;
}

}  // namespace detail

namespace test {

using detail::state;

void set_modal_handler(ModalHandler h) { state().handler = std::move(h); }
void clear_modal_handler() { state().handler = nullptr; }
void push_answer(ModalHandler h) { state().answers.push_back(std::move(h)); }
void clear_answers() { state().answers.clear(); }
const std::vector<ModalRun>& modal_log() { return state().log; }
void clear_modal_log() { state().log.clear(); }

void set_test_mode(bool on) { state().test_mode = on; }
bool test_mode() { return state().test_mode; }
void set_failure_hook(std::function<void(const std::string&)> hook) { state().failure_hook = std::move(hook); }
std::function<void(const std::string&)> failure_hook() { return state().failure_hook; }

void use_virtual_clock(bool on) { state().virtual_clock = on; }
const std::vector<int>& sleeps() { return state().sleeps; }
void clear_sleeps() { state().sleeps.clear(); }
void on_sleep(std::function<void(int)> observer) { state().sleep_observer = std::move(observer); }

void click(Control& c) { c.click(); }

void mouse_down(Control& c, MouseButton b, int x, int y) {
    if (!c.clickable()) return;
    // The screen point is worked out first, since the handler may move or delete the control.
    Point screen = c.client_to_screen({x, y});
    QPointer<QWidget> alive(c.impl()->widget());
    // A copy, so the handler can replace `on_mouse_down` or delete the control while it is
    // running.
    auto fn = c.on_mouse_down;
    if (fn) guarded([&] { fn(b, x, y); });
    // `alive` turns null when the widget is destroyed, and `c` must not be touched after that.
    if (alive && b == MouseButton::Right) guarded([&] { detail::auto_popup(&c, screen); });
}

bool press_enter(Form& f) { return detail::press_key(&f, true); }
bool press_escape(Form& f) { return detail::press_key(&f, false); }

void right_press(Control& c, int x, int y) { mouse_down(c, MouseButton::Right, x, y); }

void close_by_frame(Form& f) {
    if (!f.visible() || !detail::input_allowed(&f, f.answers_while_busy())) return;
    f.close();
}

Cursor current_cursor() { return cursor(); }
const std::vector<std::string>& shown_log() { return state().shown; }
void clear_shown_log() { state().shown.clear(); }

bool save_png(const Form& f, const std::string& path) {
    // `grab` renders the widget afresh, unlike `screen_picture`. The format is PNG whatever the
    // extension of `path`, and false means the file could not be written.
    return form_impl(&f)->fw->grab().toImage().save(qs(path), "PNG");
}

std::vector<ShownText> shown_texts(const Control& c) {
    std::vector<ShownText> out;
    c.impl()->shown_texts(out);
    return out;
}

std::vector<const Form*> stacking_order() {
    std::vector<const Form*> out;
    for (Form* f : stacking_bottom_first())
        if (f->visible()) out.push_back(f);
    return out;
}

// Hidden forms take no place: with A shown, B hidden and C shown, bottom first, C lies at 1.
int stacking_place(const Form& f) {
    const auto order = stacking_order();
    auto it = std::find(order.begin(), order.end(), &f);
    return it == order.end() ? -1 : int(it - order.begin());
}

double caption_contrast(const Form& form, const Control& c) {
    const Bitmap shot = form.grab();
    // Both origins are taken in screen coordinates, so their difference is the control's offset
    // within the form's picture, however deeply it is nested.
    const Point origin = c.client_to_screen({0, 0}), form_origin = form.client_to_screen({0, 0});
    const int dx = origin.x - form_origin.x, dy = origin.y - form_origin.y;
    const auto texts = shown_texts(c);
    auto caption = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text != "[check]"; });
    if (caption == texts.end()) return 0;
    const Rect r = caption->drawn;
    // Samples two pixels past the drawn box at half its height. For a control at (10, 20) with a
    // caption drawn from (4, 2) to (40, 14), that is pixel (52, 28).
    const QColor background = qcolor(shot.pixel(dx + r.right + 2, dy + (r.top + r.bottom) / 2) & 0xFFFFFF);
    // 1 is the lowest ratio there is, so 0 stays reserved for a control without a caption.
    double best = 1;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            best = std::max(best, contrast_ratio(qcolor(shot.pixel(dx + x, dy + y) & 0xFFFFFF), background));
    return best;
}

Bitmap screen_picture(const Form& f) {
    auto s = std::make_shared<SurfaceImpl>();
    QWidget* w = form_impl(&f)->fw;
    QScreen* screen = w->screen();
    if (screen && w->windowHandle())
        s->image = screen->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    return Bitmap(s);
}

bool drawn_on_screen(const Form& f) { return f.visible() && form_impl(&f)->drawn; }

bool has_native_window(const Control& c) {
    // `internalWinId` only reports an existing native window, whereas `winId` would create one and
    // so change the answer. The walk stops before the top-level window, which does not count.
    for (QWidget* w = c.impl()->widget(); w && !w->isWindow(); w = w->parentWidget())
        if (w->internalWinId()) return true;
    return false;
}

void user_click(Control& c, int x, int y) {
    if (!c.clickable()) return;
    QWidget* host = c.impl()->client();
    const QPoint at(x, y);
    // `childAt` gives null where no child lies under the point; the host then takes the click.
    QWidget* target = host->childAt(at);
    if (!target) target = host;
    const QPoint local = target->mapFrom(host, at), global = host->mapToGlobal(at);
    QPointer<QWidget> alive(target);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // The press may have destroyed the target, and then no release is sent.
    if (alive) {
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
    detail::rethrow_pending();
}

void set_screen_size(int w, int h) {
    // One dimension of zero or less is enough to drop the set size: (0, 600) clears it just as (0,
    // 0) does.
    if (w <= 0 || h <= 0)
        state().screen.reset();
    else
        state().screen = QSize(w, h);
}

}  // namespace test
}  // namespace ui
