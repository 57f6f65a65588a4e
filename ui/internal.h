// The layer's own insides: Qt types live here and in the .cpp files only.
// Nothing outside ui/ includes this header.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <cstdint>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/controls.h"
#include "ui/graphics.h"
#include "ui/testing.h"
#include "ui/types.h"

class QEventLoop;
class QMenuBar;

namespace ui {

// ---------------------------------------------------------------- conversions
inline QColor qcolor(TColor c) { return QColor(red_of(c), green_of(c), blue_of(c)); }
inline QRgb qrgb(TColor c) { return qRgb(red_of(c), green_of(c), blue_of(c)); }
inline TColor tcolor(QRgb p) { return rgb(qRed(p), qGreen(p), qBlue(p)); }
inline TColor tcolor(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }
QString qs(const std::string& s);
std::string ss(const QString& s);
QFont qfont(const Font& f);

// ---------------------------------------------------------------- disabled text
// The text of a disabled control is greyed, yet stays legible: its colour is
// the palest grey (on a dark background the darkest) that keeps a contrast of
// 4.5:1 with the background, or black or white where no grey does.
QColor legible_disabled_text(const QColor& background);
// The contrast ratio of two colours (1 to 21), by their relative luminance.
double contrast_ratio(const QColor& a, const QColor& b);
// Sets the disabled `text` colour of the palette for its `background` role.
void keep_disabled_text_legible(QPalette& p, QPalette::ColorRole background, QPalette::ColorRole text);

// ---------------------------------------------------------------- surfaces
// The pixels behind a canvas, with the canvas's pen, brush and font.
class SurfaceImpl {
public:
    QImage image;
    // Canvas point (0, 0) lies at `origin` of the image (scroll boxes).
    QPoint origin;
    // The canvas size when it is not the whole image.
    std::optional<QSize> view;
    TColor pen = clBlack;
    int pen_width = 1;
    TColor brush = clWhite;
    bool brush_clear = false;
    Font font;
    QPoint pen_pos;
    // Told about every change, with the changed rectangle in image coordinates.
    std::function<void(const QRect&)> changed;
    // Pixel reads of window surfaces: what the window shows at a canvas point.
    std::function<TColor(int, int)> read;

    // The image with pixels of `key` made fully transparent, cached.
    const QImage& keyed(TColor key) const;
    void touched(const QRect& r) {
        if (changed) changed(r);
    }

private:
    mutable QImage keyed_;
    mutable qint64 keyed_source_ = 0;
    mutable TColor keyed_colour_ = 0;
};

QImage keyed_image(const QImage& src, TColor key);
// Draws an image at a canvas point of the surface.
void draw_image(SurfaceImpl& s, int x, int y, const QImage& img);
// A new transparent window surface image of the given size.
QImage transient_image(QSize size);

// ---------------------------------------------------------------- controls
class ControlImpl {
public:
    explicit ControlImpl(QWidget* w);
    virtual ~ControlImpl();
    ControlImpl(const ControlImpl&) = delete;
    ControlImpl& operator=(const ControlImpl&) = delete;

    QWidget* widget() const { return w_.data(); }
    // Where children go.
    virtual QWidget* client() const { return widget(); }
    // The window surface drawn over the images and labels of this container.
    virtual QWidget* overlay() const { return nullptr; }
    // The client area's size (the visible part for scroll boxes).
    virtual QSize client_size() const { return client()->size(); }

    // A mouse point of the widget in the control's own coordinates.
    virtual QPoint mouse_point(QPoint p) const { return p; }
    virtual std::string caption() const { return caption_; }
    virtual void set_caption(const std::string& c) { caption_ = c; }
    virtual void apply_color(TColor c);
    virtual void apply_font(const Font& f);
    // A click that got through: runs the control's own click behaviour.
    virtual void do_click();
    virtual void repaint();
    virtual void invalidate();
    virtual void parent_resized() {}
    virtual void resized() {}
    // After a size change: resized(), then the children's parent_resized().
    void geometry_changed();
    // Images and labels lie under the window surface of their container.
    virtual bool under_overlay() const { return false; }
    // A user's left button press and release inside the control runs on_click
    // (for controls without a click signal of their own).
    virtual bool click_on_release() const { return true; }
    // The texts the control shows itself (test::shown_texts).
    virtual void shown_texts(std::vector<test::ShownText>&) const {}

    Control* owner = nullptr;
    std::string hint;
    bool answers_while_busy = false;
    std::optional<Font> font;
    std::optional<TColor> color;

    // Mouse events from the widget, dispatched behind the barrier.
    void mouse_press(QMouseEvent* e);
    void mouse_release(QMouseEvent* e);
    void mouse_move(QMouseEvent* e);
    void mouse_double(QMouseEvent* e);

protected:
    std::string caption_;

private:
    QPointer<QWidget> w_;
    bool pressed_ = false;
};

// Widgets that tell their control about mouse events. A press belongs to
// the control under the mouse alone: what the widget leaves unhandled does
// not travel on to the controls it lies on, so one press runs one handler.
template <class Base>
class Hosted : public Base {
public:
    template <class... A>
    explicit Hosted(A&&... a) : Base(std::forward<A>(a)...) {
        this->setMouseTracking(true);
        this->setAttribute(Qt::WA_NoMousePropagation);
    }
    ControlImpl* impl = nullptr;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        QPointer<QWidget> self(this);
        if (impl) impl->mouse_press(e);
        if (self) Base::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QPointer<QWidget> self(this);
        if (impl) impl->mouse_release(e);
        if (self) Base::mouseReleaseEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        QPointer<QWidget> self(this);
        if (impl) impl->mouse_move(e);
        if (self) Base::mouseMoveEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QPointer<QWidget> self(this);
        if (impl) impl->mouse_double(e);
        if (self) Base::mouseDoubleClickEvent(e);
    }
    void resizeEvent(QResizeEvent* e) override {
        Base::resizeEvent(e);
        if (impl) impl->geometry_changed();
    }
};

// Collects what is drawn on a widget's picture into one rectangle and asks for
// one repaint at the next chance: a map redraw is thousands of draws.
class PendingUpdate {
public:
    explicit PendingUpdate(QWidget* w) : w_(w) {}
    ~PendingUpdate();
    PendingUpdate(const PendingUpdate&) = delete;
    PendingUpdate& operator=(const PendingUpdate&) = delete;
    // An empty rectangle stands for the whole widget.
    void add(const QRect& r);
    void flush();

private:
    QPointer<QWidget> w_;
    QRect rect_;
    bool whole_ = false;
    bool posted_ = false;
};
// Asks for the repaints that are still collecting.
void flush_updates();

class FormImpl;
FormImpl* form_impl(const Form* f);
// The form a widget belongs to, if it is one of ours.
Form* form_of_widget(QWidget* w);

// Paints a window surface: the container's background, the widgets under the
// surface, then the surface itself; `area` in host coordinates.
QImage compose(QWidget* host, QWidget* overlay, const QImage& over, QRect area, TColor background);

// ---------------------------------------------------------------- run time
namespace detail {

// Runs a handler called from Qt: behind the barrier, and an exception that
// gets through even that (a test's failure) is kept until control is back in
// our own code (rethrow_pending).
void dispatch(const std::function<void()>& fn);
void rethrow_pending();

// Whether user input may reach the form now (busy guard, modal runs). A
// control that answers while busy passes the guard and the modal runs opened
// under it.
bool input_allowed(const Form* f, bool answers_while_busy = false);
// The widget's dynamic property of a control that answers while busy.
inline constexpr const char* answers_while_busy_property = "ui_answers_while_busy";
// The test seams: true when the run was answered; false means run it for real.
bool answer_modal(test::ModalRun& run);
// Reports a failure in test mode (unanswered modal run ...).
void fail(const std::string& why);
bool is_test_failure(const std::exception_ptr& e);
// Enter and Escape on a form: clicks its default or cancel button.
bool press_key(Form* f, bool enter);
// A right press on a control whose pop-up menu pops up by itself.
void auto_popup(Control* c, Point screen);

struct ModalFrame {
    Form* form = nullptr;
    QEventLoop* loop = nullptr;  // null while a test's handler answers the run
    int serial = 0;
};

// Everything the layer keeps for the life of the program.
struct State {
    std::vector<std::string> params;
    Form* main = nullptr;
    bool creating = false;  // inside run_application's create_forms
    bool terminating = false;
    bool main_loop = false;  // run_application's loop is running
    std::vector<Form*> forms;

    int busy_depth = 0;
    Form* live = nullptr;
    int busy_serial = 0;  // modal runs with a higher serial take input while busy

    std::vector<ModalFrame*> modal;
    int modal_serial = 0;  // the serial of the last modal run started

    Cursor cursor = Cursor::Normal;
    int hint_pause = 5000;
    // The forms as the layer stacked them, bottom first.
    std::vector<Form*> stack;
    std::exception_ptr pending;

    bool test_mode = false;
    std::function<void(const std::string&)> failure_hook;
    std::exception_ptr failure;
    bool virtual_clock = false;
    std::vector<int> sleeps;
    std::function<void(int)> sleep_observer;
    std::int64_t virtual_ms = 0;
    test::ModalHandler handler;
    std::vector<test::ModalHandler> answers;
    std::vector<test::ModalRun> log;
    std::vector<std::string> shown;
    std::optional<QSize> screen;
};
State& state();
// The serial of the innermost modal run (0 when none runs).
int top_modal_serial();
void end_all_modal_runs();

void register_form(Form* f);
void unregister_form(Form* f);
void record_shown(const std::string& name);
int hint_pause();

}  // namespace detail
}  // namespace ui
