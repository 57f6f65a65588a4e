// Windows and controls. A control is created with its parent container and
// belongs to it: the container deletes the controls still in it (a control
// may be deleted earlier, or be a member of a form class, destroyed before
// the form). Forms are the top-level windows. Every event handler is a
// std::function that the layer calls behind its exception barrier; a handler
// may delete its own control.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/graphics.h"
#include "ui/types.h"

namespace ui {

class Container;
class Form;
class PopupMenu;
class MainMenu;
class ControlImpl;

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Position and size, relative to the parent's client area.
    int left() const;
    int top() const;
    int width() const;
    int height() const;
    void set_left(int x);
    void set_top(int y);
    void set_width(int w);
    void set_height(int h);
    void set_bounds(int left, int top, int width, int height);

    bool visible() const;
    void set_visible(bool v);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    bool enabled() const;
    void set_enabled(bool e);

    const std::string& hint() const;
    void set_hint(const std::string& h);
    int tag() const { return tag_; }
    void set_tag(int t) { tag_ = t; }
    // The component's name, for tests and traces.
    const std::string& name() const { return name_; }
    void set_name(const std::string& n) { name_ = n; }

    // Caption of buttons, labels, panels, check boxes and forms; text of edits.
    std::string caption() const;
    void set_caption(const std::string& text);

    TColor color() const;
    void set_color(TColor c);
    Font font() const;
    void set_font(const Font& f);

    // The pop-up menu of the control; it pops up on a right press only when
    // it is set to (PopupMenu::set_auto_popup), otherwise the game pops it.
    PopupMenu* popup_menu() const { return popup_menu_; }
    void set_popup_menu(PopupMenu* m);

    Container* parent() const { return parent_; }
    // The form the control lies on (itself for a form).
    Form* form() const;

    // Redraws the control now (paint boxes call their paint handler).
    virtual void repaint();
    // Asks for a redraw at the next chance (coalesced).
    void invalidate();
    void bring_to_front();
    void send_to_back();
    void set_focus();

    // Position of a client point of this control on the screen.
    Point client_to_screen(Point p) const;

    std::function<void()> on_click;
    std::function<void()> on_dbl_click;
    std::function<void(MouseButton, int x, int y)> on_mouse_down;
    std::function<void(MouseButton, int x, int y)> on_mouse_up;
    std::function<void(int x, int y)> on_mouse_move;

    // Runs the click as a user's click would: only when the control and its
    // form are enabled and visible, and not while the game is busy or a modal
    // run holds the input. False when the click was ignored.
    bool click();
    // Whether a user's click would reach the control now.
    bool clickable() const;
    // A control that answers the player while the game is busy (the commands
    // that stop or hand back a long run of the computer's); only a modal run
    // opened before the game became busy holds it. A form flagged so answers
    // its close box.
    void set_answers_while_busy(bool on);
    bool answers_while_busy() const;

    ControlImpl* impl() const { return d_.get(); }

protected:
    Control(Container* parent, std::unique_ptr<ControlImpl> d);
    std::unique_ptr<ControlImpl> d_;

private:
    Container* parent_ = nullptr;
    PopupMenu* popup_menu_ = nullptr;
    int tag_ = 0;
    std::string name_;
};

// A control that holds other controls.
class Container : public Control {
public:
    // Deletes the children that are still there.
    ~Container() override;
    int client_width() const;
    int client_height() const;
    void set_client_size(int w, int h);
    const std::vector<Control*>& children() const { return children_; }

protected:
    using Control::Control;

private:
    friend class Control;
    std::vector<Control*> children_;
};

// A top-level window. Forms may be used without ever being shown. A form
// belongs to its owner, which deletes it when it is deleted itself (a form may
// be deleted earlier; it leaves its owner then).
class Form : public Container {
public:
    explicit Form(const std::string& name, Form* owner = nullptr);
    ~Form() override;

    Form* owner() const { return owner_; }

    // The window's outer size on the screen, its frame and title bar
    // included, as the window system drew them when it last showed it; the
    // same as width() and height() before that, or where it draws no frame.
    int frame_width() const;
    int frame_height() const;
    // Sizes the window so that its outer size is w x h.
    void set_frame_size(int w, int h);

    void set_border_style(BorderStyle s);
    BorderStyle border_style() const;
    void set_stay_on_top(bool on);
    bool stay_on_top() const;
    // Only the system menu (close box) in the frame, no minimise or maximise.
    void set_system_menu_only(bool on);
    void set_show_hints(bool on);
    void set_menu(MainMenu* m);
    MainMenu* menu() const { return menu_; }

    // Shows the form and returns once it is drawn on the screen. Showing a
    // hidden form runs on_show and paints it; a form already shown comes to
    // the front. A form shown in a modal run lies above the windows shown
    // before the run, those that stay on top included.
    void show_form();
    // Shows the form modally and returns its modal result. A form that is
    // shown without waiting is hidden first. The run ends when a modal result
    // is set or the form is closed (closing gives Cancel); on_close runs at
    // the end of every run (its position is still readable), and CloseAction::
    // None there keeps the run going. Windows shown without waiting from
    // inside the run stay usable; the windows shown before it do not take
    // input until it ends.
    ModalResult show_modal();
    bool in_modal_run() const;
    ModalResult modal_result() const;
    // Setting a result other than None ends a running modal run.
    void set_modal_result(ModalResult r);

    // Runs on_close (which may refuse with CloseAction::None) and hides the
    // form; in a modal run it sets the result Cancel, which ends the run.
    // Closing the main form ends the program. CloseAction::Free hides as
    // well: the owner deletes its forms.
    void close();
    // Clears the window surface and paints again: on_paint, then the paint
    // boxes and the other controls.
    void repaint() override;

    // The default button answers Enter, the cancel button Escape.
    void set_default_button(Control* b);
    void set_cancel_button(Control* b);
    // Escape closes a form that has no cancel button (a window whose frame
    // may offer no close box).
    void set_close_on_escape(bool on);

    // The window's transient surface: what is drawn lasts until the next
    // repaint. It lies over the images and labels of the form, under its
    // panels and buttons.
    Canvas canvas();
    // What the transient surface holds now, for tests.
    Bitmap surface_picture() const;
    // The whole window as the screen would show it.
    Bitmap grab() const;

    std::function<void()> on_create;  // not called by the layer; for symmetry
    std::function<void()> on_show;
    std::function<void(CloseAction&)> on_close;
    std::function<void()> on_paint;

private:
    std::string form_name_;
    Form* owner_ = nullptr;
    MainMenu* menu_ = nullptr;
};

// A scrolling area with one large content area (the map's 2040 x 1840 picture
// and the counters over it). Children created with the scroll box as parent
// lie on the content. Scroll bars track while dragged.
class ScrollBox : public Container {
public:
    explicit ScrollBox(Container* parent);
    ~ScrollBox() override;
    // Fills the parent's client area and follows its size.
    void set_fill_parent(bool on);
    void set_content_size(int w, int h);
    int content_width() const;
    int content_height() const;
    int scroll_x() const;
    int scroll_y() const;
    void set_scroll(int x, int y);
    // The visible part's size.
    int view_width() const;
    int view_height() const;
    // Transient surface of the visible part, in window coordinates (content
    // coordinates minus the scroll position); cleared by repaint.
    Canvas canvas();
    Bitmap surface_picture() const;
    // Clears the transient surface and runs on_paint (also when the form
    // repaints).
    void repaint() override;
    std::function<void()> on_paint;
    // After the scroll position changed (by the user or by set_scroll).
    std::function<void()> on_scroll;
    // Mouse events of the scroll box come in window coordinates.
};

class Button : public Control {
public:
    explicit Button(Container* parent);
    ~Button() override;
    void set_default(bool on);
    void set_cancel(bool on);
    // Clicking sets this result on the form, which ends its modal run.
    void set_modal_result(ModalResult r) { modal_result_ = r; }
    ModalResult modal_result() const { return modal_result_; }

protected:
    Button(Container* parent, std::unique_ptr<ControlImpl> d);

private:
    ModalResult modal_result_ = ModalResult::None;
};

// A button with a picture beside its caption.
class BitButton : public Button {
public:
    explicit BitButton(Container* parent);
    void set_glyph(const Bitmap& b);
};

// A flat button with an optional picture.
class SpeedButton : public Button {
public:
    explicit SpeedButton(Container* parent);
    void set_glyph(const Bitmap& b);
    void set_flat(bool on);
};

class Label : public Control {
public:
    explicit Label(Container* parent);
    ~Label() override;
    void set_alignment(Alignment a);
    void set_transparent(bool on);
    void set_auto_size(bool on);
    void set_word_wrap(bool on);
};

class Panel : public Container {
public:
    explicit Panel(Container* parent);
    ~Panel() override;
    void set_bevel_outer(Bevel b);
    void set_bevel_inner(Bevel b);
    void set_border_width(int w);
    void set_alignment(Alignment a);
};

// A framed box or a dividing line.
class BevelBox : public Control {
public:
    enum class Shape { Box, Frame, TopLine, BottomLine, LeftLine, RightLine };
    explicit BevelBox(Container* parent);
    void set_shape(Shape s);
    void set_style(Bevel b);
};

class CheckBox : public Control {
public:
    explicit CheckBox(Container* parent);
    ~CheckBox() override;
    bool checked() const;
    // Sets the state without running on_click; a user's click toggles the
    // state and then runs on_click.
    void set_checked(bool on);
    void set_caption_left(bool on);
};

class RadioGroup : public Control {
public:
    explicit RadioGroup(Container* parent);
    ~RadioGroup() override;
    void set_items(const std::vector<std::string>& items);
    const std::vector<std::string>& items() const;
    // -1 when no button is chosen.
    int item_index() const;
    void set_item_index(int i);
    void set_columns(int n);
    // Chooses button i as a user would, then runs on_click.
    void click_item(int i);
};

class ListBox : public Control {
public:
    explicit ListBox(Container* parent);
    ~ListBox() override;
    void add(const std::string& item, int data = 0);
    void clear();
    int count() const;
    std::string item(int i) const;
    void set_item(int i, const std::string& text);
    int item_data(int i) const;
    void remove(int i);
    // -1 when nothing is selected.
    int item_index() const;
    void set_item_index(int i);
    int top_index() const;
    void set_top_index(int i);
    void set_item_height(int h);
    int item_height() const;
    void set_border(bool on);
    // Owner-drawn items: on_draw_item draws each visible item on the canvas
    // within its rectangle.
    void set_owner_draw(bool on);
    // A line wider than the list goes on in the rows below it, at its word
    // breaks, instead of running off the right edge.
    void set_word_wrap(bool on);
    // Scrolls the lines sideways by that many pixels (a user's drag of the
    // scroll bar); 0 and below shows them from their start.
    void scroll_sideways(int pixels);
    std::function<void(int index, Canvas& canvas, Rect rect, bool selected)> on_draw_item;
    // Selects item i as a user's click would, then runs on_click.
    void click_item(int i);
};

class Edit : public Control {
public:
    explicit Edit(Container* parent);
    ~Edit() override;
    std::string text() const { return caption(); }
    void set_text(const std::string& t);
    void set_max_length(int n);
    void set_read_only(bool on);
    // Runs whenever the text changes, by typing or by set_text.
    std::function<void()> on_change;
    // Types the text as a user would (the text is replaced, on_change runs).
    void type_text(const std::string& t);
};

// An up-down spinner joined to an edit, whose text shows the position.
class UpDown : public Control {
public:
    explicit UpDown(Container* parent);
    ~UpDown() override;
    void set_associate(Edit* e);
    void set_min(int v);
    void set_max(int v);
    void set_increment(int v);
    int min() const;
    int max() const;
    int increment() const;
    int position() const;
    void set_position(int v);
    // A click on the up or down arrow: moves the position by the increment
    // within min..max and runs on_click. Typing into the edit does not.
    void click_up();
    void click_down();
};

// A picture control whose bitmap persists: what is drawn on its canvas stays.
class Image : public Control {
public:
    explicit Image(Container* parent);
    ~Image() override;
    Bitmap& picture();
    const Bitmap& picture() const;
    // Replaces the picture (and sizes the control to it unless stretched).
    void set_picture(const Bitmap& b);
    bool load(const std::string& path);
    bool save(const std::string& path) const;
    void set_stretch(bool on);
    void set_auto_size(bool on);
    // Draws into the picture; call invalidate() or repaint() to show it (the
    // layer also shows it at the next chance by itself).
    Canvas canvas();
    // Presses the mouse at (x, y) of the picture as a user would.
    void press(MouseButton b, int x, int y);
};

// A control that is drawn by its on_paint handler each time it is painted.
class PaintBox : public Control {
public:
    explicit PaintBox(Container* parent);
    ~PaintBox() override;
    // The transient surface; inside on_paint it is the fresh picture.
    Canvas canvas();
    Bitmap surface_picture() const;
    std::function<void()> on_paint;
    void repaint() override;
};

class Shape : public Control {
public:
    enum class Kind { Rectangle, Square, RoundRect, Ellipse, Circle };
    explicit Shape(Container* parent);
    void set_kind(Kind k);
    void set_brush_color(TColor c);
    void set_pen_color(TColor c);
};

class Memo : public Control {
public:
    explicit Memo(Container* parent);
    ~Memo() override;
    void clear();
    void add_line(const std::string& line);
    std::vector<std::string> lines() const;
    std::string text() const;
    void set_text(const std::string& t);
    void set_read_only(bool on);
    void set_word_wrap(bool on);
};

}  // namespace ui
