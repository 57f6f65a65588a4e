// The application object, the message loop, sleeping, the busy guard and the
// exception barrier.
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "ui/dialogs.h"
#include "ui/menus.h"
#include "ui/forms_internal.h"
#include "ui/internal.h"

namespace ui {

namespace detail {

State& state() {
    static State s;
    return s;
}

int top_modal_serial() {
    auto& m = state().modal;
    return m.empty() ? 0 : m.back()->serial;
}

void end_all_modal_runs() {
    for (ModalFrame* f : state().modal)
        if (f->loop) f->loop->exit(0);
}

void dispatch(const std::function<void()>& fn) {
    try {
        guarded(fn);
    } catch (...) {
        auto& s = state();
        if (!s.pending) s.pending = std::current_exception();
    }
}

void rethrow_pending() {
    auto& s = state();
    if (s.pending) {
        std::exception_ptr e = s.pending;
        s.pending = nullptr;
        std::rethrow_exception(e);
    }
}

bool input_allowed(const Form* f, bool answers_while_busy) {
    if (!f) return true;
    auto& s = state();
    const FormImpl* fi = form_impl(f);
    const bool held = s.busy_depth > 0;
    if (held && !answers_while_busy && f != s.live && !(fi->modal_serial > s.busy_serial)) return false;
    // A modal run takes input away from every window that was shown before
    // it; one that the busy work opened does not, from a control that
    // answers while busy.
    int top = 0;
    for (const ModalFrame* m : s.modal)
        if (!(held && answers_while_busy && m->serial > s.busy_serial)) top = m->serial;
    if (top > 0 && fi->shown_under < top && fi->modal_serial != top) return false;
    return true;
}

void fail(const std::string& why) {
    auto& s = state();
    if (s.failure_hook) {
        try {
            s.failure_hook(why);
        } catch (...) {
            s.failure = std::current_exception();
            throw;
        }
        return;
    }
    std::fprintf(stderr, "ui: %s\n", why.c_str());
    s.failure = std::make_exception_ptr(std::logic_error(why));
    std::rethrow_exception(s.failure);
}

bool is_test_failure(const std::exception_ptr& e) {
    auto& s = state();
    return s.failure && e == s.failure;
}

void register_form(Form* f) {
    auto& s = state();
    s.forms.push_back(f);
    if (s.creating && !s.main) s.main = f;
}

void unregister_form(Form* f) {
    auto& s = state();
    std::erase(s.forms, f);
    std::erase(s.stack, f);
    if (s.live == f) s.live = nullptr;
    if (s.main == f) {
        s.main = nullptr;
        if (!s.creating) terminate_application();
    }
}

void record_shown(const std::string& name) { state().shown.push_back(name); }

bool press_key(Form* f, bool enter) {
    if (!f || !f->visible() || !input_allowed(f)) return false;
    FormImpl* fi = form_impl(f);
    Control* b = enter ? fi->default_button : fi->cancel_button;
    if (!b && !enter && fi->close_on_escape) {
        f->close();
        return true;
    }
    return b && b->click();
}

void auto_popup(Control* c, Point screen) {
    PopupMenu* m = c->popup_menu();
    if (!m || !m->auto_popup()) return;
    m->set_popup_component(c);
    m->popup(screen.x, screen.y);
}
int hint_pause() { return state().hint_pause; }

}  // namespace detail

using detail::state;

namespace {

QApplication* g_app = nullptr;

// Whether the widget is, or lies in, a control that answers while the game is
// busy; a menu bar answers when an item of it does.
bool answers_while_busy(Form* f, QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (w->property(detail::answers_while_busy_property).toBool()) return true;
        if (qobject_cast<QMenuBar*>(w)) return f->menu() && f->menu()->root().answers_while_busy_below();
        if (w->isWindow()) return false;
    }
    return false;
}

// Drops user input that the busy guard or a modal run takes away from a game
// window, answers Enter and Escape with the default and cancel buttons, and
// keeps hints off on forms that do not show them.
class InputFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!o->isWidgetType()) return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::ContextMenu: {
            if (!e->spontaneous()) return false;
            auto* w = static_cast<QWidget*>(o);
            Form* f = form_of_widget(w);
            if (!f) return false;
            if (!detail::input_allowed(f, answers_while_busy(f, w))) {
                if (e->type() == QEvent::MouseButtonPress) bring_modal_run_forward();
                return true;
            }
            if (e->type() == QEvent::KeyPress) return key(f, static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e));
            return false;
        }
        case QEvent::ToolTip: {
            Form* f = form_of_widget(static_cast<QWidget*>(o));
            return f && !form_impl(f)->show_hints;
        }
        default:
            return false;
        }
    }

private:
    static bool key(Form* f, QWidget* target, QKeyEvent* k) {
        bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (!enter && k->key() != Qt::Key_Escape) return false;
        if (enter && (qobject_cast<QPlainTextEdit*>(target) || qobject_cast<QPushButton*>(target)))
            return false;  // a new line, or the focused button answers
        bool done = false;
        detail::dispatch([&] { done = detail::press_key(f, enter); });
        return done;
    }
};

std::string describe(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return x.what();
    } catch (...) {
        return "Unknown error";
    }
}

const auto g_start = std::chrono::steady_clock::now();

}  // namespace

void init_application(int& argc, char** argv) {
    auto& s = state();
    if (!g_app) {
        // An owned window (Info over the main window) is made a window of the
        // window system's own before it is shown; by default the toolkit then
        // makes its siblings such windows too, the main window's menu bar and
        // client among them, and after a while of play their paint no longer
        // reached the screen: a button enabled again kept its grey look. The
        // controls stay painted with their window.
        QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
        g_app = new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        if (QStyle* style = QStyleFactory::create("Fusion")) QApplication::setStyle(style);
        // The style's greyed text is barely darker than its grey: every
        // disabled text is made legible on the background it is drawn on.
        QPalette p = QApplication::palette();
        keep_disabled_text_legible(p, QPalette::Window, QPalette::WindowText);
        keep_disabled_text_legible(p, QPalette::Button, QPalette::ButtonText);
        keep_disabled_text_legible(p, QPalette::Base, QPalette::Text);
        QApplication::setPalette(p);
        g_app->installEventFilter(new InputFilter(g_app));
    }
    s.params.clear();
    for (int i = 1; i < argc; ++i)
        if (argv[i]) s.params.emplace_back(argv[i]);
}

bool application_ready() { return g_app != nullptr; }

int run_application(const std::function<void()>& create_forms) {
    auto& s = state();
    if (!g_app) throw std::logic_error("run_application before init_application");
    struct Reset {
        ~Reset() {
            auto& s = state();
            s.creating = false;
            s.terminating = false;
            s.main = nullptr;
        }
    } reset;
    s.terminating = false;
    s.main = nullptr;
    s.creating = true;
    bool ok = guarded(create_forms);
    s.creating = false;
    if (!ok || !s.main || s.terminating) return 0;
    Form* m = s.main;
    guarded([m] { m->show_form(); });
    if (s.terminating || !s.main) return 0;
    if (s.test_mode) {
        process_messages();
        if (!s.terminating) detail::fail("run_application in a test: the main form is still open");
        return 0;
    }
    s.main_loop = true;
    int rc = QApplication::exec();
    s.main_loop = false;
    detail::rethrow_pending();
    return rc;
}

Form* main_form() { return state().main; }

void terminate_application() {
    auto& s = state();
    if (s.terminating) return;
    s.terminating = true;
    detail::end_all_modal_runs();
    // The main loop quits; before it runs, run_application sees the flag and
    // does not start it.
    if (g_app && s.main_loop) QCoreApplication::exit(0);
}

bool terminating() { return state().terminating; }

const std::vector<std::string>& params() { return state().params; }

std::string exe_dir() {
    std::string dir;
    if (g_app) {
        dir = ss(QCoreApplication::applicationDirPath());
    } else {
        std::error_code ec;
        auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
        dir = ec ? std::string(".") : p.parent_path().string();
    }
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

int screen_width() {
    auto& s = state();
    if (s.screen) return s.screen->width();
    QScreen* sc = g_app ? QGuiApplication::primaryScreen() : nullptr;
    return sc ? sc->size().width() : 800;
}

int screen_height() {
    auto& s = state();
    if (s.screen) return s.screen->height();
    QScreen* sc = g_app ? QGuiApplication::primaryScreen() : nullptr;
    return sc ? sc->size().height() : 600;
}

void set_cursor(Cursor c) {
    auto& s = state();
    if (s.cursor == c) return;
    s.cursor = c;
    if (!g_app) return;
    if (c == Cursor::Hourglass) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
}

Cursor cursor() { return state().cursor; }

void set_hint_hide_pause(int ms) {
    state().hint_pause = ms;
    if (g_app)
        for (QWidget* w : QApplication::allWidgets()) w->setToolTipDuration(ms);
}

void process_messages() {
    if (!g_app) return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    detail::rethrow_pending();
}

void sleep_ms(int ms) {
    auto& s = state();
    ms = std::max(0, ms);
    if (s.sleep_observer) {
        auto observe = s.sleep_observer;  // it may replace itself
        observe(ms);
    }
    if (s.virtual_clock) {
        s.sleeps.push_back(ms);
        s.virtual_ms += ms;
        return;
    }
    // What was drawn before the pause is shown during it.
    if (g_app) {
        flush_updates();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        // What is drawn reaches the window system before the pause.
        QGuiApplication::sync();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void sleep_s(int s) { sleep_ms(s * 1000); }

std::int64_t tick_ms() {
    auto& s = state();
    if (s.virtual_clock) return s.virtual_ms;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_start)
        .count();
}

BusyGuard::BusyGuard(Form* live) {
    auto& s = state();
    previous_live_ = s.live;
    previous_serial_ = s.busy_serial;
    if (s.busy_depth == 0 || live) {
        s.live = live;
        s.busy_serial = s.modal_serial;
    }
    ++s.busy_depth;
}

BusyGuard::~BusyGuard() {
    auto& s = state();
    --s.busy_depth;
    s.live = previous_live_;
    s.busy_serial = previous_serial_;
}

bool busy() { return state().busy_depth > 0; }

bool guarded(const std::function<void()>& handler) {
    if (!handler) return true;
    try {
        handler();
        return true;
    } catch (...) {
        std::exception_ptr e = std::current_exception();
        if (detail::is_test_failure(e)) throw;
        message_box(describe(e));
        return false;
    }
}

}  // namespace ui
