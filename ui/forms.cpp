// Controls in general, forms and scroll boxes.
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMenuBar>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QWheelEvent>
#include <QElapsedTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "ui/forms_internal.h"

namespace ui {

// ================================================================ disabled text

namespace {

double luminance(const QColor& c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

constexpr double legible_contrast = 4.5;

}  // namespace

double contrast_ratio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor legible_disabled_text(const QColor& background) {
    const bool dark = contrast_ratio(background, Qt::white) > contrast_ratio(background, Qt::black);
    // From the background's side towards the far end: the first grey that is
    // legible, so that the text still looks greyed.
    for (int i = 0; i <= 255; ++i) {
        const int v = dark ? i : 255 - i;
        const QColor grey(v, v, v);
        if (contrast_ratio(grey, background) >= legible_contrast) return grey;
    }
    return dark ? QColor(Qt::white) : QColor(Qt::black);
}

void keep_disabled_text_legible(QPalette& p, QPalette::ColorRole background, QPalette::ColorRole text) {
    p.setColor(QPalette::Disabled, text, legible_disabled_text(p.color(QPalette::Active, background)));
}

// ================================================================ ControlImpl

ControlImpl::ControlImpl(QWidget* w) : w_(w) {}

ControlImpl::~ControlImpl() { delete w_.data(); }

void ControlImpl::apply_color(TColor c) {
    QWidget* w = widget();
    QPalette p = w->palette();
    p.setColor(QPalette::Window, qcolor(c));
    keep_disabled_text_legible(p, QPalette::Window, QPalette::WindowText);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void ControlImpl::apply_font(const Font& f) {
    QWidget* w = widget();
    w->setFont(qfont(f));
    QPalette p = w->palette();
    // Disabled controls keep their greyed text, legible on their background.
    for (auto group : {QPalette::Active, QPalette::Inactive})
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(group, role, qcolor(f.color));
    w->setPalette(p);
}

void ControlImpl::do_click() {
    auto fn = owner->on_click;  // the handler may delete the control
    guarded(fn);
}

void ControlImpl::repaint() {
    if (QWidget* w = widget()) w->repaint();
}

void ControlImpl::invalidate() {
    if (QWidget* w = widget()) w->update();
}

void ControlImpl::geometry_changed() {
    resized();
    if (auto* c = dynamic_cast<Container*>(owner))
        for (Control* child : std::vector<Control*>(c->children())) child->impl()->parent_resized();
}

namespace {

MouseButton mouse_button(Qt::MouseButton b) {
    switch (b) {
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return MouseButton::Left;
    }
}

}  // namespace

void ControlImpl::mouse_press(QMouseEvent* e) {
    if (!owner) return;
    pressed_ = e->button() == Qt::LeftButton;
    Control* c = owner;
    MouseButton b = mouse_button(e->button());
    QPoint p = mouse_point(e->position().toPoint());
    QPoint g = e->globalPosition().toPoint();
    QPointer<QWidget> self(widget());
    if (c->on_mouse_down) detail::dispatch([c, b, p] {
            auto fn = c->on_mouse_down;
            fn(b, p.x(), p.y());
        });
    if (self && b == MouseButton::Right) detail::dispatch([c, g] { detail::auto_popup(c, {g.x(), g.y()}); });
}

void ControlImpl::mouse_release(QMouseEvent* e) {
    if (!owner) return;
    Control* c = owner;
    QPointer<QWidget> self(widget());
    MouseButton b = mouse_button(e->button());
    QPoint local = e->position().toPoint(), p = mouse_point(local);
    bool click = pressed_ && e->button() == Qt::LeftButton && click_on_release() && widget()->rect().contains(local);
    pressed_ = false;
    if (c->on_mouse_up) detail::dispatch([c, b, p] {
            auto fn = c->on_mouse_up;
            fn(b, p.x(), p.y());
        });
    if (click && self) detail::dispatch([this] { do_click(); });
}

void ControlImpl::mouse_move(QMouseEvent* e) {
    if (!owner || !owner->on_mouse_move) return;
    if (!detail::input_allowed(owner->form())) return;
    Control* c = owner;
    QPoint p = mouse_point(e->position().toPoint());
    detail::dispatch([c, p] {
        auto fn = c->on_mouse_move;
        fn(p.x(), p.y());
    });
}

void ControlImpl::mouse_double(QMouseEvent*) {
    if (!owner || !owner->on_dbl_click) return;
    Control* c = owner;
    detail::dispatch([c] {
        auto fn = c->on_dbl_click;
        fn();
    });
}

// ================================================================ updates

namespace {
std::vector<PendingUpdate*>& pending_updates() {
    static std::vector<PendingUpdate*> v;
    return v;
}
}  // namespace

PendingUpdate::~PendingUpdate() {
    if (posted_) std::erase(pending_updates(), this);
}

void PendingUpdate::add(const QRect& r) {
    // A hidden widget is painted whole when it is shown.
    if (!w_ || !w_->isVisible()) return;
    if (r.isEmpty())
        whole_ = true;
    else
        rect_ |= r;
    if (posted_) return;
    posted_ = true;
    pending_updates().push_back(this);
    QTimer::singleShot(0, w_, [this] { flush(); });
}

void PendingUpdate::flush() {
    if (!posted_) return;
    posted_ = false;
    std::erase(pending_updates(), this);
    if (w_) {
        if (whole_)
            w_->update();
        else
            w_->update(rect_);
    }
    rect_ = QRect();
    whole_ = false;
}

void flush_updates() {
    for (PendingUpdate* p : std::vector<PendingUpdate*>(pending_updates())) p->flush();
}

// ================================================================ stacking

namespace {

// The offscreen platform has no stacking of windows (and says so).
bool platform_stacks() { return QGuiApplication::platformName() != "offscreen"; }

// The stacking level of a form: the innermost modal run still open that was
// already open when the form was shown (for a modal form its own run); 0 for
// none. A modal run and the windows shown in it lie above every window shown
// before it, those that stay on top included; within a level the windows
// that stay on top lie above the others. A window that does not stay on top,
// shown in the run of one that does (the map that a scenario chosen in the
// game menu opens), belongs to the level around that run: under the run's
// window and under the windows that stayed on top before.
int stack_level(const Form* f) {
    const int under = form_impl(f)->shown_under;
    int level = 0;
    for (const detail::ModalFrame* m : detail::state().modal) {
        if (m->serial > under) break;
        if (m->form == f || f->stay_on_top() || !m->form->stay_on_top()) level = m->serial;
    }
    return level;
}

// The stack in its order, bottom first: by level, then stay-on-top, then the
// order in which the forms came up.
std::vector<Form*> ordered_stack() {
    std::vector<Form*> out = detail::state().stack;
    std::stable_sort(out.begin(), out.end(), [](const Form* a, const Form* b) {
        const int la = stack_level(a), lb = stack_level(b);
        if (la != lb) return la < lb;
        return !a->stay_on_top() && b->stay_on_top();
    });
    return out;
}

// Whether the window system keeps the form above the windows that do not
// stay on top: a form that stays on top while no modal run opened after it is
// open, and the form of the innermost modal run while it runs, so that a
// click on a window under the run (the map beside a report) cannot bury the
// window that holds the input.
bool keeps_on_top(const Form* f) {
    const int top = detail::top_modal_serial();
    if (stack_level(f) != top) return false;
    if (f->stay_on_top()) return true;
    const FormImpl* fi = form_impl(f);
    return top > 0 && fi->in_modal && fi->modal_serial == top;
}

// Tells the window system whether a form stays on top, without hiding it.
void apply_on_top_hint(Form* f) {
    FormImpl* fi = form_impl(f);
    const bool want = keeps_on_top(f);
    if (fi->hinted_on_top == want) return;
    fi->hinted_on_top = want;
    Qt::WindowFlags flags = fi->fw->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, want);
    fi->fw->overrideWindowFlags(flags);
    if (QWindow* h = fi->fw->windowHandle()) h->setFlags(flags);
}

// Brings the form to the top of its level: it is raised, and the forms
// ranked above it are raised again over it, so that the order holds also
// when no window manager keeps the stay-on-top hint.
void raise_in_order(Form* f) {
    if (!platform_stacks()) return;
    apply_on_top_hint(f);
    form_impl(f)->fw->raise();
    const std::vector<Form*> order = ordered_stack();
    auto at = std::find(order.begin(), order.end(), f);
    for (auto it = at + 1; it < order.end(); ++it)
        if ((*it)->visible()) form_impl(*it)->fw->raise();
}

void stack_up(Form* f) {
    auto& stack = detail::state().stack;
    std::erase(stack, f);
    stack.push_back(f);
    raise_in_order(f);
}

}  // namespace

// A modal run began or ended: the windows shown before it give up staying on
// top while it runs, and take it back when it ends.
void restack_for_modal_runs() {
    if (!platform_stacks()) return;
    for (Form* f : ordered_stack())
        if (f->visible()) apply_on_top_hint(f);
    for (Form* f : ordered_stack())
        if (f->visible()) form_impl(f)->fw->raise();
}

std::vector<Form*> stacking_bottom_first() { return ordered_stack(); }

// Input to a window under a modal run was dropped: the run's window comes
// forward again (the window manager may have raised the clicked one over it).
void bring_modal_run_forward() {
    if (!platform_stacks()) return;
    const auto& modal = detail::state().modal;
    if (modal.empty()) return;
    Form* f = modal.back()->form;
    if (!f || !f->visible()) return;
    raise_in_order(f);
    form_impl(f)->fw->activateWindow();
}

// ================================================================ compose

QImage compose(QWidget* host, QWidget* overlay, const QImage& over, QRect area, TColor background) {
    QImage out(area.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    out.fill(qrgb(background));
    QPainter p(&out);
    p.translate(-area.topLeft());
    for (QObject* o : host->children()) {
        if (o == overlay) break;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isHidden() || w->isWindow()) continue;
        QRect g = w->geometry() & area;
        if (g.isEmpty()) continue;
        w->render(&p, w->pos() + (g.topLeft() - w->pos()), QRegion(g.translated(-w->pos())),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    if (overlay && !over.isNull()) p.drawImage(area.topLeft(), over, area);
    return out;
}

// ================================================================ overlay

OverlayWidget::OverlayWidget(QWidget* parent, std::shared_ptr<SurfaceImpl> s) : QWidget(parent), surface(std::move(s)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    QPointer<OverlayWidget> self(this);
    surface->changed = [self](const QRect& r) {
        if (self) self->pending.add(r);
    };
}

void OverlayWidget::clear() {
    if (surface->image.isNull()) return;
    if (surface->image.size() != size().expandedTo(QSize(1, 1)))
        surface->image = transient_image(size());
    else
        surface->image.fill(Qt::transparent);
    update();
}

Canvas OverlayWidget::canvas() {
    // The picture is made on first use: most windows never draw on theirs.
    if (surface->image.isNull()) surface->image = transient_image(size());
    return Canvas(surface);
}

void OverlayWidget::fit() {
    QSize want = size().expandedTo(QSize(1, 1));
    if (surface->image.isNull() || surface->image.size() == want) return;
    QImage img = transient_image(want);
    if (!surface->image.isNull()) {
        QPainter p(&img);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, surface->image);
    }
    surface->image = img;
}

void OverlayWidget::paintEvent(QPaintEvent* e) {
    if (surface->image.isNull()) return;
    QPainter p(this);
    p.drawImage(e->rect(), surface->image, e->rect());
}

// ================================================================ Control

Control::Control(Container* parent, std::unique_ptr<ControlImpl> d) : d_(std::move(d)), parent_(parent) {
    if (!application_ready()) throw std::logic_error("ui: a control was created before init_application");
    d_->owner = this;
    if (parent) {
        QWidget* w = d_->widget();
        w->setParent(parent->d_->client());
        if (QWidget* ov = parent->d_->overlay()) {
            if (d_->under_overlay())
                w->stackUnder(ov);
            else
                w->raise();
        }
        w->setToolTipDuration(detail::hint_pause());
        w->show();
        parent->children_.push_back(this);
    }
}

Control::~Control() {
    if (parent_) {
        std::erase(parent_->children_, this);
        for (Container* p = parent_; p; p = p->parent_) {
            if (auto* f = dynamic_cast<Form*>(p)) {
                FormImpl* fi = form_impl(f);
                if (fi->default_button == this) fi->default_button = nullptr;
                if (fi->cancel_button == this) fi->cancel_button = nullptr;
                break;
            }
        }
    }
}

int Control::left() const { return d_->widget()->x(); }
int Control::top() const { return d_->widget()->y(); }
int Control::width() const { return d_->widget()->width(); }
int Control::height() const { return d_->widget()->height(); }
void Control::set_left(int x) { set_bounds(x, top(), width(), height()); }
void Control::set_top(int y) { set_bounds(left(), y, width(), height()); }
void Control::set_width(int w) { set_bounds(left(), top(), w, height()); }
void Control::set_height(int h) { set_bounds(left(), top(), width(), h); }

void Control::set_bounds(int l, int t, int w, int h) {
    QWidget* wd = d_->widget();
    w = std::max(0, w);
    h = std::max(0, h);
    QSize old = wd->size();
    wd->move(l, t);
    if (auto* f = dynamic_cast<Form*>(this)) {
        FormImpl* fi = form_impl(f);
        wd->setMinimumSize(0, 0);
        wd->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        wd->resize(w, h);
        fi->fix_size();
    } else {
        wd->resize(w, h);
    }
    if (wd->size() != old) d_->geometry_changed();
}

bool Control::visible() const {
    QWidget* w = d_->widget();
    return w->isWindow() ? w->isVisible() : !w->isHidden();
}

void Control::set_visible(bool v) {
    if (auto* f = dynamic_cast<Form*>(this)) {
        FormImpl* fi = form_impl(f);
        if (v) {
            f->show_form();
        } else if (fi->in_modal) {
            // A hidden modal form could never be answered: hiding ends its run.
            f->set_modal_result(ModalResult::Cancel);
        } else {
            fi->fw->hide();
        }
        return;
    }
    d_->widget()->setVisible(v);
}

bool Control::enabled() const { return !d_->widget()->testAttribute(Qt::WA_ForceDisabled); }
void Control::set_enabled(bool e) { d_->widget()->setEnabled(e); }

const std::string& Control::hint() const { return d_->hint; }
void Control::set_hint(const std::string& h) {
    d_->hint = h;
    d_->widget()->setToolTip(qs(h));
    d_->widget()->setToolTipDuration(detail::hint_pause());
}

std::string Control::caption() const { return d_->caption(); }
void Control::set_caption(const std::string& text) { d_->set_caption(text); }

TColor Control::color() const {
    if (d_->color) return *d_->color;
    return parent_ ? parent_->color() : clBtnFace;
}
void Control::set_color(TColor c) {
    d_->color = c;
    d_->apply_color(c);
}

Font Control::font() const {
    if (d_->font) return *d_->font;
    return parent_ ? parent_->font() : Font{};
}
void Control::set_font(const Font& f) {
    d_->font = f;
    d_->apply_font(f);
}

void Control::set_popup_menu(PopupMenu* m) { popup_menu_ = m; }

Form* Control::form() const {
    for (const Control* c = this; c; c = c->parent_)
        if (auto* f = dynamic_cast<const Form*>(c)) return const_cast<Form*>(f);
    return nullptr;
}

void Control::repaint() { d_->repaint(); }
void Control::invalidate() { d_->invalidate(); }
void Control::bring_to_front() {
    QWidget* w = d_->widget();
    if (auto* f = dynamic_cast<Form*>(this)) {
        if (f->visible()) stack_up(f);
        return;
    }
    QWidget* ov = parent_ ? parent_->d_->overlay() : nullptr;
    if (ov && d_->under_overlay())
        w->stackUnder(ov);
    else
        w->raise();
}
void Control::send_to_back() { d_->widget()->lower(); }
void Control::set_focus() { d_->widget()->setFocus(Qt::OtherFocusReason); }

Point Control::client_to_screen(Point p) const {
    QPoint q = d_->client()->mapToGlobal(QPoint(p.x, p.y));
    return {q.x(), q.y()};
}

bool Control::clickable() const {
    for (const Control* c = this; c; c = c->parent_) {
        if (!c->enabled() || !c->visible()) return false;
    }
    Form* f = form();
    return f && detail::input_allowed(f, answers_while_busy());
}

void Control::set_answers_while_busy(bool on) {
    d_->answers_while_busy = on;
    d_->widget()->setProperty(detail::answers_while_busy_property, on);
}
bool Control::answers_while_busy() const { return d_->answers_while_busy; }

bool Control::click() {
    if (!clickable()) return false;
    d_->do_click();
    return true;
}

// ================================================================ Container

Container::~Container() {
    while (!children_.empty()) delete children_.back();
}

int Container::client_width() const { return d_->client_size().width(); }
int Container::client_height() const { return d_->client_size().height(); }

void Container::set_client_size(int w, int h) {
    int dw = width() - client_width(), dh = height() - client_height();
    set_bounds(left(), top(), w + dw, h + dh);
}

void repaint_surfaces(Control* c) {
    auto* box = dynamic_cast<Container*>(c);
    if (!box) return;
    for (Control* child : std::vector<Control*>(box->children())) {
        if (dynamic_cast<PaintBox*>(child) || dynamic_cast<ScrollBox*>(child)) child->repaint();
        if (!dynamic_cast<Form*>(child)) repaint_surfaces(child);
    }
}

// ================================================================ Form

FormImpl* form_impl(const Form* f) { return static_cast<FormImpl*>(f->impl()); }

Form* form_of_widget(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (auto* fw = dynamic_cast<FormWidget*>(w)) return fw->impl ? fw->impl->form() : nullptr;
        if (w->isWindow()) return nullptr;
    }
    return nullptr;
}

FormWidget::FormWidget(FormImpl* i) : QWidget(nullptr, Qt::Window), impl(i) {}

void FormWidget::closeEvent(QCloseEvent* e) {
    e->ignore();
    if (impl) impl->user_close();
}

void FormWidget::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (impl) impl->geometry_changed();
}

namespace {

// Notes that the window system exposed the window.
class ExposeFilter : public QObject {
public:
    ExposeFilter(QWindow* parent, bool* exposed) : QObject(parent), window_(parent), exposed_(exposed) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Expose && window_->isExposed()) *exposed_ = true;
        return false;
    }

private:
    QWindow* window_;
    bool* exposed_;
};

// Notes that the window was drawn on the screen.
class DrawnFilter : public QObject {
public:
    DrawnFilter(QObject* parent, bool* drawn) : QObject(parent), drawn_(drawn) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) *drawn_ = true;
        return false;
    }

private:
    bool* drawn_;
};

}  // namespace

FormImpl::FormImpl() : ControlImpl(new FormWidget(this)) {
    fw = static_cast<FormWidget*>(widget());
    clientw = new Hosted<QWidget>(fw);
    clientw->impl = this;
    clientw->installEventFilter(new DrawnFilter(clientw, &drawn));
    ov = new OverlayWidget(clientw, std::make_shared<SurfaceImpl>());
    QPointer<QWidget> client(clientw);
    QPointer<OverlayWidget> over(ov);
    ov->surface->read = [client, over](int x, int y) -> TColor {
        if (!client || !over) return 0;
        FormImpl* self = static_cast<FormImpl*>(static_cast<Hosted<QWidget>*>(client.data())->impl);
        QImage img = compose(client, over, over->surface->image, QRect(x, y, 1, 1), self->owner->color());
        return tcolor(img.pixel(0, 0));
    };
    fw->resize(400, 300);
    fw->setFont(qfont(Font{}));
    QPalette p = clientw->palette();
    p.setColor(QPalette::Window, qcolor(clBtnFace));
    keep_disabled_text_legible(p, QPalette::Window, QPalette::WindowText);
    clientw->setPalette(p);
    clientw->setAutoFillBackground(true);
    relayout();
}

FormImpl::~FormImpl() {
    if (QWidget* w = widget()) static_cast<FormWidget*>(w)->impl = nullptr;
    clientw->impl = nullptr;
}

std::string FormImpl::caption() const { return ss(fw->windowTitle()); }
void FormImpl::set_caption(const std::string& c) { fw->setWindowTitle(qs(c)); }

void FormImpl::apply_color(TColor c) {
    QPalette p = clientw->palette();
    p.setColor(QPalette::Window, qcolor(c));
    keep_disabled_text_legible(p, QPalette::Window, QPalette::WindowText);
    clientw->setPalette(p);
    clientw->setAutoFillBackground(true);
}

void FormImpl::apply_font(const Font& f) {
    fw->setFont(qfont(f));
    QPalette p = fw->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text})
        p.setColor(role, qcolor(f.color));
    fw->setPalette(p);
}

int FormImpl::menu_height() const { return bar ? bar->sizeHint().height() : 0; }

void FormImpl::relayout() {
    int mh = menu_height();
    if (bar) bar->setGeometry(0, 0, fw->width(), mh);
    clientw->setGeometry(0, mh, fw->width(), std::max(0, fw->height() - mh));
    ov->setGeometry(clientw->rect());
    ov->fit();
}

void FormImpl::resized() { relayout(); }

void FormImpl::fix_size() {
    if (border == BorderStyle::Sizeable)
        return;
    fw->setFixedSize(fw->size());
}

void FormImpl::apply_flags() {
    Qt::WindowFlags f;
    switch (border) {
    case BorderStyle::Dialog:
        f = Qt::Dialog;
        break;
    case BorderStyle::ToolWindow:
        f = Qt::Tool;
        break;
    case BorderStyle::None:
        f = Qt::Window | Qt::FramelessWindowHint;
        break;
    default:
        f = Qt::Window;
        break;
    }
    if (system_menu_only)
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (on_top) f |= Qt::WindowStaysOnTopHint;
    hinted_on_top = on_top;
    bool was = fw->isVisible();
    QPoint pos = fw->pos();
    fw->setWindowFlags(f);
    fw->move(pos);
    fw->setMinimumSize(0, 0);
    fw->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    fix_size();
    if (was) fw->show();
}

void FormImpl::repaint() {
    paint_pending = false;
    ov->clear();
    auto fn = form()->on_paint;
    guarded(fn);
    repaint_surfaces(owner);
    clientw->update();
}

void FormImpl::invalidate() {
    if (paint_pending) return;
    paint_pending = true;
    QTimer::singleShot(0, fw, [this] {
        if (paint_pending) detail::dispatch([this] { repaint(); });
    });
}

bool FormImpl::run_over() const { return result != ModalResult::None || detail::state().terminating; }

void FormImpl::end_run() {
    if (frame && frame->loop && run_over()) frame->loop->exit(0);
}

void FormImpl::user_close() {
    Form* f = form();
    if (!detail::input_allowed(f, answers_while_busy)) return;
    detail::dispatch([f] { f->close(); });
}

namespace {

// How long a window that was just shown may take to be exposed.
constexpr int expose_wait_ms = 1000;

// Before a form is shown: its exposures from now on are noted. (Whether the
// native window counts as exposed may still be the answer of its last
// showing until the window system's news of its hiding is read.)
void watch_exposure(FormImpl* fi) {
    fi->fw->winId();
    QWindow* h = fi->fw->windowHandle();
    if (h && h != fi->watched) {
        h->installEventFilter(new ExposeFilter(h, &fi->exposed));
        fi->watched = h;
    }
    fi->exposed = false;
}

// A window manager keeps a window above the window it is transient for, but
// may place a new window under the window that has the focus, the main
// window most of the time: a window of our own that stays on top, or a modal
// one, is made transient for the main window. (An owned form is transient for
// its owner already.)
void keep_over_main_form(Form* f) {
    Form* main = main_form();
    QWindow* h = form_impl(f)->fw->windowHandle();
    if (!h || f->owner() || f == main) return;
    QWindow* parent = nullptr;
    if (main && main->visible() && (keeps_on_top(f) || form_impl(f)->in_modal))
        parent = form_impl(main)->fw->windowHandle();
    if (h->transientParent() != parent) h->setTransientParent(parent);
}

// A window is drawn on the screen only once the window system has mapped and
// exposed it, which it does in its own time; a caller that pauses right after
// showing a window (the results window during the computer's moves) would
// leave an empty frame on the screen for the whole pause. So showing waits
// for the exposure, for a while at most, and draws the window at once. True
// when the window is on the screen.
bool present(FormImpl* fi) {
    QPointer<QWidget> w(fi->fw);
    QPointer<QWindow> h(w->windowHandle());
    if (!h) return false;
    QElapsedTimer waited;
    waited.start();
    while (w && h && w->isVisible() && !fi->exposed && waited.elapsed() < expose_wait_ms) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (w && !fi->exposed) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!w || !h || !w->isVisible() || !fi->exposed) return false;
    flush_updates();
    w->repaint();
    QGuiApplication::sync();
    detail::rethrow_pending();
    return true;
}

}  // namespace

Form::Form(const std::string& name, Form* owner)
    : Container(nullptr, std::make_unique<FormImpl>()), form_name_(name), owner_(owner) {
    set_name(name);
    FormImpl* fi = form_impl(this);
    if (owner) {
        // Owned windows stay above their owner.
        FormImpl* oi = form_impl(owner);
        fi->fw->setParent(oi->fw, fi->fw->windowFlags());
        oi->owned.push_back(this);
    }
    detail::register_form(this);
}

Form::~Form() {
    FormImpl* fi = form_impl(this);
    if (fi->in_modal) {
        fi->result = ModalResult::Cancel;
        fi->end_run();
    }
    while (!fi->owned.empty()) delete fi->owned.back();
    while (!fi->popups.empty()) delete fi->popups.back();
    if (menu_) {
        MainMenu* m = menu_;
        menu_ = nullptr;
        delete m;
    }
    if (owner_) std::erase(form_impl(owner_)->owned, this);
    detail::unregister_form(this);
    // The children go in ~Container, while the window still exists.
}

// The offscreen platform counts a frame of its own around every window, which
// no one sees: there a window's outer size is its own.
int Form::frame_width() const {
    if (!platform_stacks()) return width();
    return std::max(width(), form_impl(this)->fw->frameGeometry().width());
}
int Form::frame_height() const {
    if (!platform_stacks()) return height();
    return std::max(height(), form_impl(this)->fw->frameGeometry().height());
}

void Form::set_frame_size(int w, int h) {
    set_bounds(left(), top(), w - (frame_width() - width()), h - (frame_height() - height()));
}

void Form::set_border_style(BorderStyle s) {
    FormImpl* fi = form_impl(this);
    fi->border = s;
    fi->apply_flags();
}
BorderStyle Form::border_style() const { return form_impl(this)->border; }
void Form::set_stay_on_top(bool on) {
    FormImpl* fi = form_impl(this);
    if (fi->on_top == on) return;
    fi->on_top = on;
    fi->apply_flags();
}
bool Form::stay_on_top() const { return form_impl(this)->on_top; }
void Form::set_system_menu_only(bool on) {
    FormImpl* fi = form_impl(this);
    if (fi->system_menu_only == on) return;
    fi->system_menu_only = on;
    fi->apply_flags();
}
void Form::set_show_hints(bool on) { form_impl(this)->show_hints = on; }

void Form::set_menu(MainMenu* m) {
    menu_ = m;
    // The menu bar itself is made by the menu (menus.cpp); here it is placed.
    form_impl(this)->relayout();
}


void Form::show_form() {
    auto& s = detail::state();
    if (s.terminating) return;
    FormImpl* fi = form_impl(this);
    if (fi->fw->isVisible()) {
        stack_up(this);
        return;
    }
    if (!fi->in_modal) fi->shown_under = detail::top_modal_serial();
    fi->drawn = false;
    watch_exposure(fi);
    if (platform_stacks()) {
        apply_on_top_hint(this);
        keep_over_main_form(this);
    }
    fi->fw->show();
    stack_up(this);
    if (platform_stacks()) fi->fw->activateWindow();
    if (!fi->in_modal) detail::record_shown(name());
    auto fn = on_show;
    guarded(fn);
    repaint();
    // A window manager places a window when it maps it, at times under the
    // window that has the focus: once it is on the screen it is raised again.
    if (present(fi)) raise_in_order(this);
}

ModalResult Form::show_modal() {
    auto& s = detail::state();
    FormImpl* fi = form_impl(this);
    if (s.terminating) return ModalResult::Cancel;
    if (fi->in_modal) throw std::logic_error("ui: " + name() + " is already in a modal run");
    if (fi->fw->isVisible()) fi->fw->hide();

    detail::ModalFrame frame;
    frame.form = this;
    frame.serial = ++s.modal_serial;
    fi->in_modal = true;
    fi->result = ModalResult::None;
    fi->frame = &frame;
    fi->modal_serial = frame.serial;
    fi->shown_under = frame.serial;
    s.modal.push_back(&frame);
    restack_for_modal_runs();
    struct End {
        FormImpl* fi;
        detail::ModalFrame* frame;
        ~End() {
            std::erase(detail::state().modal, frame);
            fi->in_modal = false;
            fi->frame = nullptr;
            fi->modal_serial = -1;
            fi->fw->hide();
            restack_for_modal_runs();
        }
    } end{fi, &frame};

    show_form();

    test::ModalRun run;
    run.kind = test::ModalKind::Form;
    run.form = this;
    run.form_name = name();
    run.caption = caption();
    bool answered = detail::answer_modal(run);
    if (answered && !fi->run_over()) fi->result = run.result == ModalResult::None ? ModalResult::Cancel : run.result;
    for (;;) {
        if (!answered) {
            QEventLoop loop;
            frame.loop = &loop;
            while (!fi->run_over()) {
                // A loop that Qt refuses to run (-1) cannot wait for the
                // result: the run ends as if closed.
                if (loop.exec() < 0 && !fi->run_over()) fi->result = ModalResult::Cancel;
            }
            frame.loop = nullptr;
        }
        if (s.terminating) break;
        CloseAction action = CloseAction::Hide;
        auto fn = on_close;
        if (fn) guarded([&] { fn(action); });
        // A test's answer cannot be refused: there is nobody to answer again.
        if (action != CloseAction::None || answered) break;
        fi->result = ModalResult::None;
    }
    ModalResult r = fi->result == ModalResult::None ? ModalResult::Cancel : fi->result;
    fi->result = r;
    return r;
}

bool Form::in_modal_run() const { return form_impl(this)->in_modal; }
ModalResult Form::modal_result() const { return form_impl(this)->result; }

void Form::set_modal_result(ModalResult r) {
    FormImpl* fi = form_impl(this);
    fi->result = r;
    fi->end_run();
}

void Form::close() {
    FormImpl* fi = form_impl(this);
    if (fi->in_modal) {
        set_modal_result(ModalResult::Cancel);
        return;
    }
    CloseAction action = CloseAction::Hide;
    auto fn = on_close;
    if (fn) guarded([&] { fn(action); });
    if (action == CloseAction::None) return;
    fi->fw->hide();
    if (this == main_form()) terminate_application();
}

void Form::repaint() { form_impl(this)->repaint(); }

void Form::set_default_button(Control* b) { form_impl(this)->default_button = b; }
void Form::set_cancel_button(Control* b) { form_impl(this)->cancel_button = b; }
void Form::set_close_on_escape(bool on) { form_impl(this)->close_on_escape = on; }

Canvas Form::canvas() { return form_impl(this)->ov->canvas(); }

Bitmap Form::surface_picture() const {
    FormImpl* fi = form_impl(this);
    QImage img = compose(fi->clientw, fi->ov, fi->ov->surface->image, fi->clientw->rect(), color());
    auto s = std::make_shared<SurfaceImpl>();
    s->image = img;
    return Bitmap(s);
}

Bitmap Form::grab() const {
    auto s = std::make_shared<SurfaceImpl>();
    s->image = form_impl(this)->fw->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return Bitmap(s);
}

// ================================================================ ScrollBox

namespace {

class ScrollBoxImpl;

class ScrollBoxWidget : public Hosted<QWidget> {
public:
    QScrollBar* vbar = nullptr;

protected:
    // The mouse belongs to the content; the box shows only scroll bars.
    void mousePressEvent(QMouseEvent* e) override { QWidget::mousePressEvent(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { QWidget::mouseReleaseEvent(e); }
    void mouseMoveEvent(QMouseEvent* e) override { QWidget::mouseMoveEvent(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { QWidget::mouseDoubleClickEvent(e); }
    void wheelEvent(QWheelEvent* e) override {
        if (vbar && vbar->isVisible()) QApplication::sendEvent(vbar, e);
    }
};

class ScrollBoxImpl : public ControlImpl {
public:
    ScrollBoxImpl() : ControlImpl(new ScrollBoxWidget) {
        box = static_cast<ScrollBoxWidget*>(widget());
        box->impl = this;
        viewport = new QWidget(box);
        content = new Hosted<QWidget>(viewport);
        content->impl = this;
        content->setAutoFillBackground(true);
        hbar = new QScrollBar(Qt::Horizontal, box);
        vbar = new QScrollBar(Qt::Vertical, box);
        box->vbar = vbar;
        ov = new OverlayWidget(content, std::make_shared<SurfaceImpl>());
        QObject::connect(hbar, &QScrollBar::valueChanged, box, [this](int) { scrolled(); });
        QObject::connect(vbar, &QScrollBar::valueChanged, box, [this](int) { scrolled(); });
        QPointer<QWidget> c(content);
        ov->surface->read = [this, c](int x, int y) -> TColor {
            if (!c) return 0;
            QPoint at = QPoint(x, y) + ov->surface->origin;
            QImage img = compose(content, ov, ov->surface->image, QRect(at, QSize(1, 1)), owner->color());
            return tcolor(img.pixel(0, 0));
        };
        box->resize(200, 200);
        set_content(200, 200);
    }
    ~ScrollBoxImpl() override {
        box->impl = nullptr;
        content->impl = nullptr;
    }

    ScrollBoxWidget* box;
    QWidget* viewport;
    Hosted<QWidget>* content;
    QScrollBar* hbar;
    QScrollBar* vbar;
    OverlayWidget* ov;
    bool fill = false;

    QWidget* client() const override { return content; }
    QWidget* overlay() const override { return ov; }
    QSize client_size() const override { return viewport->size(); }
    // Mouse points are in window coordinates, as the surface is.
    QPoint mouse_point(QPoint p) const override { return p - ov->surface->origin; }
    void apply_color(TColor c) override {
        QPalette p = content->palette();
        p.setColor(QPalette::Window, qcolor(c));
        content->setPalette(p);
        box->setPalette(p);
    }
    void resized() override { relayout(); }
    void parent_resized() override {
        if (!fill || !owner->parent()) return;
        QWidget* pc = owner->parent()->impl()->client();
        box->setGeometry(pc->rect());
        relayout();
    }
    void repaint() override {
        ov->clear();
        auto fn = static_cast<ScrollBox*>(owner)->on_paint;
        guarded(fn);
    }
    void invalidate() override { repaint(); }

    void set_content(int w, int h) {
        content->resize(std::max(1, w), std::max(1, h));
        ov->setGeometry(content->rect());
        ov->fit();
        relayout();
    }

    void relayout() {
        const int bw = vbar->sizeHint().width(), bh = hbar->sizeHint().height();
        int w = box->width(), h = box->height();
        bool needh = false, needv = false;
        for (int i = 0; i < 2; ++i) {
            needh = content->width() > w - (needv ? bw : 0);
            needv = content->height() > h - (needh ? bh : 0);
        }
        int vw = std::max(0, w - (needv ? bw : 0)), vh = std::max(0, h - (needh ? bh : 0));
        viewport->setGeometry(0, 0, vw, vh);
        hbar->setVisible(needh);
        vbar->setVisible(needv);
        if (needh) hbar->setGeometry(0, vh, vw, bh);
        if (needv) vbar->setGeometry(vw, 0, bw, vh);
        hbar->setRange(0, std::max(0, content->width() - vw));
        hbar->setPageStep(std::max(1, vw));
        hbar->setSingleStep(16);
        vbar->setRange(0, std::max(0, content->height() - vh));
        vbar->setPageStep(std::max(1, vh));
        vbar->setSingleStep(16);
        ov->surface->view = QSize(vw, vh);
        scrolled();
    }

    void scrolled() {
        QPoint at(hbar->value(), vbar->value());
        content->move(-at);
        if (ov->surface->origin == at) return;
        ov->surface->origin = at;
        if (auto* b = dynamic_cast<ScrollBox*>(owner); b && b->on_scroll) detail::dispatch([b] {
                auto fn = b->on_scroll;
                fn();
            });
    }
};

ScrollBoxImpl* sb(const ScrollBox* b) { return static_cast<ScrollBoxImpl*>(b->impl()); }

}  // namespace

ScrollBox::ScrollBox(Container* parent) : Container(parent, std::make_unique<ScrollBoxImpl>()) {}
ScrollBox::~ScrollBox() = default;

void ScrollBox::set_fill_parent(bool on) {
    sb(this)->fill = on;
    sb(this)->parent_resized();
}
void ScrollBox::set_content_size(int w, int h) { sb(this)->set_content(w, h); }
int ScrollBox::content_width() const { return sb(this)->content->width(); }
int ScrollBox::content_height() const { return sb(this)->content->height(); }
int ScrollBox::scroll_x() const { return sb(this)->hbar->value(); }
int ScrollBox::scroll_y() const { return sb(this)->vbar->value(); }
void ScrollBox::set_scroll(int x, int y) {
    {
        // One move, one on_scroll.
        QSignalBlocker h(sb(this)->hbar), v(sb(this)->vbar);
        sb(this)->hbar->setValue(x);
        sb(this)->vbar->setValue(y);
    }
    sb(this)->scrolled();
    detail::rethrow_pending();
}
int ScrollBox::view_width() const { return sb(this)->viewport->width(); }
int ScrollBox::view_height() const { return sb(this)->viewport->height(); }
Canvas ScrollBox::canvas() { return sb(this)->ov->canvas(); }

Bitmap ScrollBox::surface_picture() const {
    ScrollBoxImpl* d = sb(this);
    QRect area(d->ov->surface->origin, d->viewport->size());
    auto s = std::make_shared<SurfaceImpl>();
    s->image = compose(d->content, d->ov, d->ov->surface->image, area, color());
    return Bitmap(s);
}

void ScrollBox::repaint() { sb(this)->repaint(); }

}  // namespace ui
