// The insides of forms and scroll boxes, shared by the layer's .cpp files.
#pragma once

#include <QScrollBar>
#include <QWidget>
#include <QWindow>

#include "ui/internal.h"
#include "ui/menus.h"

class QMenuBar;

namespace ui {

// Shows a window surface: a transparent picture over the container's images
// and labels, under its panels and buttons; it never takes the mouse.
class OverlayWidget : public QWidget {
public:
    OverlayWidget(QWidget* parent, std::shared_ptr<SurfaceImpl> s);
    std::shared_ptr<SurfaceImpl> surface;
    // Clears the picture (a repaint) and sizes it to the widget.
    void clear();
    void fit();
    Canvas canvas();
    PendingUpdate pending{this};

protected:
    void paintEvent(QPaintEvent* e) override;
};

class FormImpl;

class FormWidget : public QWidget {
public:
    explicit FormWidget(FormImpl* impl);
    FormImpl* impl;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};

class FormImpl : public ControlImpl {
public:
    FormImpl();
    ~FormImpl() override;

    FormWidget* fw;
    Hosted<QWidget>* clientw;
    OverlayWidget* ov;
    QMenuBar* bar = nullptr;

    QWidget* client() const override { return clientw; }
    QWidget* overlay() const override { return ov; }
    std::string caption() const override;
    void set_caption(const std::string& c) override;
    void apply_color(TColor c) override;
    void apply_font(const Font& f) override;
    void repaint() override;
    void invalidate() override;
    void resized() override;
    bool click_on_release() const override { return true; }

    Form* form() const { return static_cast<Form*>(owner); }
    void relayout();
    void apply_flags();
    void fix_size();
    int menu_height() const;
    // The frame's close box, pressed by a user.
    void user_close();
    // Ends the form's modal run with a result (a result of None does not).
    void end_run();
    bool run_over() const;

    BorderStyle border = BorderStyle::Sizeable;
    bool on_top = false, system_menu_only = false, show_hints = true;
    Control* default_button = nullptr;
    Control* cancel_button = nullptr;
    bool close_on_escape = false;

    bool in_modal = false;
    ModalResult result = ModalResult::None;
    detail::ModalFrame* frame = nullptr;
    int modal_serial = -1;  // the serial of the form's own modal run, -1 when none
    int shown_under = 0;    // the innermost modal run when the form was shown
    bool paint_pending = false;
    // What the window system was last told about staying on top.
    bool hinted_on_top = false;
    // The window has been drawn on the screen since it was last shown.
    bool drawn = false;
    // The window system has exposed the window since it was last shown.
    bool exposed = false;
    QPointer<QWindow> watched;  // the native window whose exposures are noted

    std::vector<Form*> owned;
    std::vector<PopupMenu*> popups;
};

// Repaints the paint boxes and scroll boxes among the control's descendants.
void repaint_surfaces(Control* c);

// The forms as they are stacked, bottom first, shown or not.
std::vector<Form*> stacking_bottom_first();
// After a modal run began or ended: who stays on top, and the stacking.
void restack_for_modal_runs();
// Input to a window under the innermost modal run was dropped: its window is
// raised and activated again.
void bring_modal_run_forward();

}  // namespace ui
