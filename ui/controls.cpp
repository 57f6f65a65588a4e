// The controls: buttons, labels, panels, lists, edits, pictures and the rest.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QToolButton>

#include <algorithm>

#include "ui/forms_internal.h"

namespace ui {

namespace {

// Lists and edits show their colour behind the text.
void set_base_colour(QWidget* w, TColor c) {
    // The palette is copied, changed and set back whole. The legibility step comes after the new
    // Base is in place, since it gets that same palette to work on, and before setPalette, so the
    // widget takes both changes at once.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, qcolor(c));
    keep_disabled_text_legible(p, QPalette::Base, QPalette::Text);
    w->setPalette(p);
}

// QRect::right() is left + width - 1, so the far edges are built from width and height instead.
// They lie one past the last pixel: a QRect at (2, 3) sized 10 by 5 gives {2, 3, 12, 8}.
Rect rect_of(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// A text as a control shows it: laid out in `room` with the flags, wider
// than the room when it does not fit.
test::ShownText shown(const QString& text, const QRect& drawn, const QRect& room) {
    return {ss(text), rect_of(drawn), rect_of(room)};
}

// The alignment flags place the text inside the room, but the result is not clipped to it, so a
// text that is too long comes back as a rectangle larger than the room.
QRect laid_out(const QWidget* w, const QRect& room, int flags, const QString& text) {
    return w->fontMetrics().boundingRect(room, flags, text);
}

// An empty bitmap gives a null pixmap. The set_glyph methods turn that into a null icon, which
// removes the old picture and makes shown_texts measure the caption alone.
QPixmap glyph_pixmap(const Bitmap& b) {
    if (b.empty()) return QPixmap();
    // As on the classic bitmap buttons, the colour of the bottom-left pixel
    // is transparent.
    const QImage& img = b.surface()->image;
    return QPixmap::fromImage(keyed_image(img, tcolor(img.pixel(0, img.height() - 1))));
}

}  // namespace

// ================================================================ buttons

namespace {

// Serves push buttons and tool buttons alike through QAbstractButton. A click by the user arrives
// as Qt's clicked signal and goes through dispatch to do_click, so both kinds share one path for
// the modal result and the handler.
class ButtonImpl : public ControlImpl {
public:
    explicit ButtonImpl(QAbstractButton* b) : ControlImpl(b), button(b) {
        // The widget itself is the context object of the connection, so the connection ends with
        // the widget.
        QObject::connect(b, &QAbstractButton::clicked, b, [this] { detail::dispatch([this] { do_click(); }); });
        b->resize(75, 25);
    }
    QAbstractButton* button;
    std::string caption() const override { return ss(button->text()); }
    void set_caption(const std::string& c) override { button->setText(qs(c)); }
    void apply_color(TColor c) override {
        QPalette p = button->palette();
        p.setColor(QPalette::Button, qcolor(c));
        keep_disabled_text_legible(p, QPalette::Button, QPalette::ButtonText);
        button->setPalette(p);
    }
    // The clicks of this control come from the clicked signal connected in the constructor, so the
    // mouse release is not to be counted as another one.
    bool click_on_release() const override { return false; }
    void shown_texts(std::vector<test::ShownText>& out) const override {
        const QString text = button->text();
        if (text.isEmpty()) return;
        QRect room;
        if (auto* push = qobject_cast<QPushButton*>(button)) {
            // QPushButton keeps initStyleOption protected, so the option is filled in by hand. The
            // feature flags matter because a style may reserve room around a default button, which
            // shrinks the contents rectangle.
            QStyleOptionButton o;
            o.initFrom(push);
            o.rect = push->rect();
            o.text = text;
            o.icon = push->icon();
            o.iconSize = push->iconSize();
            if (push->isDefault()) o.features |= QStyleOptionButton::DefaultButton;
            if (push->autoDefault()) o.features |= QStyleOptionButton::AutoDefaultButton;
            if (push->isFlat()) o.features |= QStyleOptionButton::Flat;
            room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &o, push);
        } else {
            // For a tool button the room is the whole area less the frame on each side: with a
            // frame of 2, a button of 23 by 22 leaves 19 by 18.
            const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
            room = button->rect().adjusted(frame, frame, -frame, -frame);
        }
        // The picture and the caption are centred together.
        int width = button->fontMetrics().horizontalAdvance(text);
        // The 4 is the gap between picture and caption: a 16 pixel icon beside a 40 pixel caption
        // makes 60.
        if (!button->icon().isNull()) width += button->iconSize().width() + 4;
        // alignedRect only centres and never shrinks. Content wider than the room sticks out on
        // both sides, and that is how a caption that does not fit shows up in the report.
        const QRect drawn = QStyle::alignedRect(button->layoutDirection(), Qt::AlignCenter,
                                                QSize(width, button->fontMetrics().height()), room);
        out.push_back(shown(text, drawn, room));
    }
    void do_click() override {
        auto* b = static_cast<Button*>(owner);
        // The form gets the modal result before ControlImpl::do_click runs, so code run by the
        // click finds it set and can still change it. With None the form's present result is left
        // alone.
        ModalResult r = b->modal_result();
        if (r != ModalResult::None)
            if (Form* f = b->form()) f->set_modal_result(r);
        ControlImpl::do_click();
    }
};

template <class W>
std::unique_ptr<ControlImpl> button_impl() {
    // Widget and impl point at each other. The impl needs the widget for its constructor, so the
    // pointer back can only be filled in afterwards.
    auto* w = new Hosted<W>();
    auto impl = std::make_unique<ButtonImpl>(w);
    w->impl = impl.get();
    return impl;
}

}  // namespace

Button::Button(Container* parent) : Control(parent, button_impl<QPushButton>()) {}
// Lets the derived buttons bring an impl around another widget type. Their later casts to
// ButtonImpl and QToolButton rest on what they pass in here.
Button::Button(Container* parent, std::unique_ptr<ControlImpl> d) : Control(parent, std::move(d)) {}
Button::~Button() = default;

// Qt's own default flag exists on QPushButton only, so a tool button skips that step and is just
// recorded in the form. Switching off clears the form's default button only if it is this one: if
// A has since taken over from B, B.set_default(false) leaves A in place.
void Button::set_default(bool on) {
    if (auto* b = qobject_cast<QPushButton*>(impl()->widget())) b->setDefault(on);
    Form* f = form();
    if (!f) return;
    if (on)
        f->set_default_button(this);
    else if (form_impl(f)->default_button == this)
        f->set_default_button(nullptr);
}

// Qt has no flag for a cancel button, so the form's pointer is the only record. As with the
// default button, switching off does not disturb another button that holds the role.
void Button::set_cancel(bool on) {
    Form* f = form();
    if (!f) return;
    if (on)
        f->set_cancel_button(this);
    else if (form_impl(f)->cancel_button == this)
        f->set_cancel_button(nullptr);
}

BitButton::BitButton(Container* parent) : Button(parent, button_impl<QPushButton>()) {}

void BitButton::set_glyph(const Bitmap& b) {
    auto* button = static_cast<ButtonImpl*>(impl())->button;
    QPixmap pm = glyph_pixmap(b);
    button->setIcon(QIcon(pm));
    // Without its own icon size the button would use the style's default and scale a larger
    // picture down.
    button->setIconSize(pm.size());
}

// A QToolButton shows only its icon by default. Text beside the icon has to be asked for, or a
// caption would stay hidden.
SpeedButton::SpeedButton(Container* parent) : Button(parent, button_impl<QToolButton>()) {
    auto* t = static_cast<QToolButton*>(static_cast<ButtonImpl*>(impl())->button);
    t->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    t->resize(23, 22);
}

void SpeedButton::set_glyph(const Bitmap& b) {
    auto* t = static_cast<QToolButton*>(static_cast<ButtonImpl*>(impl())->button);
    QPixmap pm = glyph_pixmap(b);
    t->setIcon(QIcon(pm));
    t->setIconSize(pm.size());
}

// With auto-raise the frame is drawn only while the mouse is over the button or it is pressed.
void SpeedButton::set_flat(bool on) {
    static_cast<QToolButton*>(static_cast<ButtonImpl*>(impl())->button)->setAutoRaise(on);
}

// ================================================================ Label

namespace {

// Keeps the label as large as its text while auto_size holds. Each change that can alter the
// text's extent (caption, font, wrapping, a size given from outside) therefore ends in fit().
class LabelImpl : public ControlImpl {
public:
    LabelImpl() : ControlImpl(new Hosted<QLabel>()) {
        label = static_cast<Hosted<QLabel>*>(widget());
        label->impl = this;
        // QLabel otherwise guesses whether a text is rich text. As plain text, a caption such as
        // "<b>" is shown letter by letter.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setAutoFillBackground(true);
        label->setMargin(0);
        label->setIndent(0);
        fit();
    }
    Hosted<QLabel>* label;
    bool auto_size = true;
    bool transparent = false;

    bool under_overlay() const override { return true; }
    void shown_texts(std::vector<test::ShownText>& out) const override {
        if (label->text().isEmpty()) return;
        const QRect room = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        out.push_back(shown(label->text(), laid_out(label, room, flags, label->text()), room));
    }
    std::string caption() const override { return ss(label->text()); }
    void set_caption(const std::string& c) override {
        label->setText(qs(c));
        fit();
    }
    void apply_color(TColor c) override {
        QPalette p = label->palette();
        p.setColor(QPalette::Window, qcolor(c));
        keep_disabled_text_legible(p, QPalette::Window, QPalette::WindowText);
        label->setPalette(p);
        // A new colour does not make a transparent label opaque. It waits in the palette and shows
        // once set_transparent(false) turns the filling back on.
        label->setAutoFillBackground(!transparent);
    }
    void apply_font(const Font& f) override {
        ControlImpl::apply_font(f);
        fit();
    }
    // An auto-sized label keeps the size of its text whatever it is given.
    void resized() override { fit(); }
    void fit() {
        // A wrapped label keeps its width and takes the height its lines need; an unwrapped one
        // takes both from its size hint. The floor of 1 keeps an empty label from vanishing.
        // geometry_changed is called only when the size really differs, so a resize that leads
        // back here through resized() settles on the second pass.
        if (!auto_size) return;
        QSize old = label->size();
        if (label->wordWrap())
            label->resize(label->width(), std::max(1, label->heightForWidth(label->width())));
        else
            label->resize(label->sizeHint().expandedTo(QSize(1, 1)));
        if (label->size() != old) geometry_changed();
    }
};

// The cast holds because Label's constructor always installs a LabelImpl. The like helpers for the
// other controls rest on the same pairing, so a constructor and its helper must change together.
LabelImpl* label_impl(const Label* l) { return static_cast<LabelImpl*>(l->impl()); }

}  // namespace

Label::Label(Container* parent) : Control(parent, std::make_unique<LabelImpl>()) {}
Label::~Label() = default;

void Label::set_alignment(Alignment a) {
    Qt::Alignment h = a == Alignment::Center ? Qt::AlignHCenter : a == Alignment::Right ? Qt::AlignRight : Qt::AlignLeft;
    label_impl(this)->label->setAlignment(h | Qt::AlignTop);
}
void Label::set_transparent(bool on) {
    label_impl(this)->transparent = on;
    label_impl(this)->label->setAutoFillBackground(!on);
}
void Label::set_auto_size(bool on) {
    // The flag goes first because fit() returns at once while it is off. Switching off leaves the
    // label at its present size.
    label_impl(this)->auto_size = on;
    label_impl(this)->fit();
}
void Label::set_word_wrap(bool on) {
    // Wrapping has to be set before fit(), which chooses its way of measuring by it.
    label_impl(this)->label->setWordWrap(on);
    label_impl(this)->fit();
}

// ================================================================ Panel, bevel

namespace {

// Draws a one pixel edge along r, then shrinks r by one on each side, so the next bevel or the
// text lies inside it. None leaves r as it was. The second colour is drawn last and so owns the
// bottom-left and top-right corner pixels.
void draw_bevel(QPainter& p, QRect& r, Bevel b) {
    if (b == Bevel::None) return;
    QColor light = Qt::white, dark = qcolor(clGray);
    if (b == Bevel::Lowered) std::swap(light, dark);
    p.setPen(light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    r.adjust(1, 1, -1, -1);
}

class PanelImpl;

// Only forwards painting to the state kept in PanelImpl. Its paintEvent is defined after that
// class because it needs the complete type.
class PanelWidget : public Hosted<QWidget> {
public:
    PanelImpl* panel = nullptr;

protected:
    void paintEvent(QPaintEvent*) override;
};

class PanelImpl : public ControlImpl {
public:
    PanelImpl() : ControlImpl(new PanelWidget) {
        auto* w = static_cast<PanelWidget*>(widget());
        w->impl = this;
        w->panel = this;
        w->setAutoFillBackground(true);
        w->resize(185, 41);
    }
    Bevel outer = Bevel::Raised, inner = Bevel::None;
    int border = 0;
    Alignment align = Alignment::Center;
    void set_caption(const std::string& c) override {
        // A plain QWidget has no text of its own, so the caption is kept here and a repaint is
        // requested for paintEvent to draw it.
        caption_ = c;
        widget()->update();
    }
    // Inside the bevels and the border.
    QRect inner_rect() const {
        // Each visible bevel takes one pixel and the border its own width. A raised outer bevel,
        // no inner one and a border of 3 make 1 + 0 + 3 = 4, so a panel of 185 by 41 leaves 177 by
        // 33.
        const int in = int(outer != Bevel::None) + int(inner != Bevel::None) + border;
        return widget()->rect().adjusted(in, in, -in, -in);
    }
    // Both the painting and shown_texts take their flags from here, so the reported text is laid
    // out as the drawn one. TextSingleLine turns line breaks into spaces.
    int text_flags() const {
        Qt::Alignment h = align == Alignment::Left    ? Qt::AlignLeft
                          : align == Alignment::Right ? Qt::AlignRight
                                                      : Qt::AlignHCenter;
        return int(h | Qt::AlignVCenter | Qt::TextSingleLine);
    }
    void shown_texts(std::vector<test::ShownText>& out) const override {
        if (caption_.empty()) return;
        const QRect room = inner_rect();
        out.push_back(shown(qs(caption_), laid_out(widget(), room, text_flags(), qs(caption_)), room));
    }
};

void PanelWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect().adjusted(0, 0, -1, -1);
    draw_bevel(p, r, panel->outer);
    r.adjust(panel->border, panel->border, -panel->border, -panel->border);
    draw_bevel(p, r, panel->inner);
    if (!panel->caption().empty()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r, panel->text_flags(), qs(panel->caption()));
    }
}

PanelImpl* panel_impl(const Panel* p) { return static_cast<PanelImpl*>(p->impl()); }

}  // namespace

Panel::Panel(Container* parent) : Container(parent, std::make_unique<PanelImpl>()) {}
Panel::~Panel() = default;
void Panel::set_bevel_outer(Bevel b) {
    panel_impl(this)->outer = b;
    // update() only schedules a paint, and Qt merges the requests, so setting several properties
    // in a row costs one paint.
    impl()->widget()->update();
}
void Panel::set_bevel_inner(Bevel b) {
    panel_impl(this)->inner = b;
    impl()->widget()->update();
}
void Panel::set_border_width(int w) {
    // A negative width counts as 0; otherwise the rectangles would grow outwards instead of
    // shrinking.
    panel_impl(this)->border = std::max(0, w);
    impl()->widget()->update();
}
void Panel::set_alignment(Alignment a) {
    panel_impl(this)->align = a;
    impl()->widget()->update();
}

namespace {

class BevelWidget : public Hosted<QWidget> {
public:
    BevelBox::Shape shape = BevelBox::Shape::Box;
    Bevel style = Bevel::Lowered;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QColor a = qcolor(clGray), b = Qt::white;
        if (style == Bevel::Raised) std::swap(a, b);
        QRect r = rect().adjusted(0, 0, -1, -1);
        // A line is a pair of one pixel strokes in the two colours, at y and y + 1. BottomLine and
        // RightLine therefore start one pixel before the edge of r, so that the second stroke
        // still falls on it.
        auto hline = [&](int y) {
            p.setPen(a);
            p.drawLine(0, y, r.right(), y);
            p.setPen(b);
            p.drawLine(0, y + 1, r.right(), y + 1);
        };
        auto vline = [&](int x) {
            p.setPen(a);
            p.drawLine(x, 0, x, r.bottom());
            p.setPen(b);
            p.drawLine(x + 1, 0, x + 1, r.bottom());
        };
        switch (shape) {
        case BevelBox::Shape::TopLine:
            hline(0);
            break;
        case BevelBox::Shape::BottomLine:
            hline(r.bottom() - 1);
            break;
        case BevelBox::Shape::LeftLine:
            vline(0);
            break;
        case BevelBox::Shape::RightLine:
            vline(r.right() - 1);
            break;
        case BevelBox::Shape::Frame:
            // Two rectangles of equal size, the second moved one pixel right and down and drawn
            // over the first, give the look of an engraved or raised groove, depending on which
            // colour is a.
            p.setPen(a);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(b);
            p.drawRect(r.adjusted(1, 1, 0, 0));
            break;
        case BevelBox::Shape::Box:
            p.setPen(a);
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(b);
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
            break;
        }
    }
};

// For widgets that keep their whole state themselves. W needs a default constructor and the impl
// pointer that Hosted widgets carry.
template <class W>
class SimpleImpl : public ControlImpl {
public:
    SimpleImpl() : ControlImpl(new W) { static_cast<W*>(widget())->impl = this; }
    W* w() const { return static_cast<W*>(widget()); }
};

}  // namespace

BevelBox::BevelBox(Container* parent) : Control(parent, std::make_unique<SimpleImpl<BevelWidget>>()) {}
void BevelBox::set_shape(Shape s) {
    static_cast<BevelWidget*>(impl()->widget())->shape = s;
    impl()->widget()->update();
}
void BevelBox::set_style(Bevel b) {
    static_cast<BevelWidget*>(impl()->widget())->style = b;
    impl()->widget()->update();
}

// ================================================================ CheckBox

namespace {

class CheckBoxImpl : public ControlImpl {
public:
    CheckBoxImpl() : ControlImpl(new Hosted<QCheckBox>()) {
        box = static_cast<Hosted<QCheckBox>*>(widget());
        box->impl = this;
        // A user's click has toggled the box already: only the handler runs.
        QObject::connect(box, &QCheckBox::clicked, box,
                         [this] { detail::dispatch([this] { ControlImpl::do_click(); }); });
        box->resize(97, 17);
    }
    Hosted<QCheckBox>* box;
    void shown_texts(std::vector<test::ShownText>& out) const override {
        QStyleOptionButton o;
        // initFrom also copies the layout direction, so the mark and the contents change sides in
        // the report when the caption is on the left.
        o.initFrom(box);
        o.rect = box->rect();
        o.text = box->text();
        const QRect room = box->rect();
        const QRect mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, box);
        // The mark is reported even when the caption is empty, under a fixed text that tells it
        // from a caption.
        out.push_back(shown("[check]", mark, room));
        if (box->text().isEmpty()) return;
        const QRect contents = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &o, box);
        const QSize size(box->fontMetrics().horizontalAdvance(box->text()), box->fontMetrics().height());
        // alignedRect mirrors AlignLeft when the layout runs right to left, so the text stays next
        // to the mark in both arrangements.
        const QRect drawn =
            QStyle::alignedRect(box->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, size, contents);
        out.push_back(shown(box->text(), drawn, room));
    }
    std::string caption() const override { return ss(box->text()); }
    void set_caption(const std::string& c) override { box->setText(qs(c)); }
    bool click_on_release() const override { return false; }
    void do_click() override {
        // A click made by the program has not passed through Qt, so the box is toggled here first
        // and the handler then reads the new state. setChecked does not emit clicked, so the
        // handler is not run a second time by the connection above.
        box->setChecked(!box->isChecked());
        ControlImpl::do_click();
    }
};

}  // namespace

CheckBox::CheckBox(Container* parent) : Control(parent, std::make_unique<CheckBoxImpl>()) {}
CheckBox::~CheckBox() = default;
bool CheckBox::checked() const { return static_cast<CheckBoxImpl*>(impl())->box->isChecked(); }
// Setting the state from the program emits no clicked signal, so on_click does not run.
void CheckBox::set_checked(bool on) { static_cast<CheckBoxImpl*>(impl())->box->setChecked(on); }
void CheckBox::set_caption_left(bool on) {
    static_cast<CheckBoxImpl*>(impl())->box->setLayoutDirection(on ? Qt::RightToLeft : Qt::LeftToRight);
}

// ================================================================ RadioGroup

namespace {

// index is the truth about the selection and the radio buttons only show it. The buttons can
// therefore be thrown away and built again from items without losing the choice.
class RadioGroupImpl : public ControlImpl {
public:
    RadioGroupImpl() : ControlImpl(new Hosted<QGroupBox>()) {
        box = static_cast<Hosted<QGroupBox>*>(widget());
        box->impl = this;
        // The button group and the grid are children of the box, so Qt deletes them together with
        // it.
        group = new QButtonGroup(box);
        group->setExclusive(true);
        grid = new QGridLayout(box);
        grid->setContentsMargins(8, 4, 8, 4);
        grid->setSpacing(2);
        // The id is the item's number, given to addButton in rebuild(). index is stored before the
        // handler is dispatched, so item_index() already tells the new choice there.
        QObject::connect(group, &QButtonGroup::idClicked, box, [this](int id) {
            index = id;
            detail::dispatch([this] { ControlImpl::do_click(); });
        });
        box->resize(185, 105);
    }
    Hosted<QGroupBox>* box;
    QButtonGroup* group;
    QGridLayout* grid;
    std::vector<std::string> items;
    std::vector<QRadioButton*> buttons;
    int index = -1;
    int columns = 1;

    std::string caption() const override { return ss(box->title()); }
    void set_caption(const std::string& c) override { box->setTitle(qs(c)); }
    bool click_on_release() const override { return false; }

    void rebuild() {
        for (QRadioButton* b : buttons) delete b;
        buttons.clear();
        // Rows are rounded up and the items run down each column first. Five items in two columns
        // give (5 + 2 - 1) / 2 = 3 rows: items 0 to 2 fill column 0, and item 3 lands at 3 / 3 =
        // column 1, 3 % 3 = row 0.
        int rows = (int(items.size()) + columns - 1) / std::max(1, columns);
        for (size_t i = 0; i < items.size(); ++i) {
            auto* b = new QRadioButton(qs(items[i]), box);
            group->addButton(b, int(i));
            int col = rows ? int(i) / rows : 0, row = rows ? int(i) % rows : 0;
            grid->addWidget(b, row, col);
            buttons.push_back(b);
        }
        // The new buttons all start unchecked, so the kept index has to be shown again.
        show_index();
    }
    void show_index() {
        // An exclusive group does not let its checked button be unchecked, so without lifting the
        // rule an index of -1 could not be shown. setChecked emits no idClicked, so no handler
        // runs.
        group->setExclusive(false);
        for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->setChecked(int(i) == index);
        group->setExclusive(true);
    }
};

RadioGroupImpl* rg(const RadioGroup* r) { return static_cast<RadioGroupImpl*>(r->impl()); }

}  // namespace

RadioGroup::RadioGroup(Container* parent) : Control(parent, std::make_unique<RadioGroupImpl>()) {}
RadioGroup::~RadioGroup() = default;
void RadioGroup::set_items(const std::vector<std::string>& items) {
    rg(this)->items = items;
    // This comes before rebuild(), which shows whatever index holds. With three new items an index
    // of 3 becomes -1, while 2 stays, even if it now names another text.
    if (rg(this)->index >= int(items.size())) rg(this)->index = -1;
    rg(this)->rebuild();
}
const std::vector<std::string>& RadioGroup::items() const { return rg(this)->items; }
int RadioGroup::item_index() const { return rg(this)->index; }
void RadioGroup::set_item_index(int i) {
    // Any number outside the items means no selection.
    if (i < -1 || i >= int(rg(this)->items.size())) i = -1;
    rg(this)->index = i;
    rg(this)->show_index();
}
void RadioGroup::set_columns(int n) {
    // rebuild() divides by the number of columns, so at least one is kept.
    rg(this)->columns = std::max(1, n);
    rg(this)->rebuild();
}
void RadioGroup::click_item(int i) {
    // A click by the program is ignored for an item that does not exist or a control that cannot
    // be clicked. Otherwise the choice is set before the handler runs, as with a real click. The
    // handler is copied first, so it may replace on_click while it is running.
    if (i < 0 || i >= int(rg(this)->items.size()) || !clickable()) return;
    set_item_index(i);
    auto fn = on_click;
    guarded(fn);
}

// ================================================================ ListBox

namespace {

class ListBoxImpl;

// Gives the rows their size and look from the settings in ListBoxImpl. It is a child of the list
// and so does not outlive it.
class ListDelegate : public QStyledItemDelegate {
public:
    ListDelegate(ListBoxImpl* lb, QObject* parent) : QStyledItemDelegate(parent), lb_(lb) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ListBoxImpl* lb_;
};

class ListBoxImpl : public ControlImpl {
public:
    ListBoxImpl() : ControlImpl(new Hosted<QListWidget>()) {
        list = static_cast<Hosted<QListWidget>*>(widget());
        list->impl = this;
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // With uniform sizes the view measures one item and uses the result for them all. That
        // holds only while each row has the same height, so set_word_wrap turns it off.
        list->setUniformItemSizes(true);
        list->setItemDelegate(new ListDelegate(this, list));
        // Qt has moved the current row and the selection by the time itemClicked arrives, so the
        // handler reads the new item_index(). A click on the empty space below the items emits
        // nothing.
        QObject::connect(list, &QListWidget::itemClicked, list,
                         [this] { detail::dispatch([this] { ControlImpl::do_click(); }); });
        list->resize(121, 97);
    }
    Hosted<QListWidget>* list;
    int item_height = 13;
    bool owner_draw = false;
    bool wrap = false;

    // Qt's common style insets the text of an item by this same amount, so measured and drawn
    // texts line up.
    int text_margin() const { return list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1; }
    // The box of an item's text: one row, or as many rows as the list's
    // width takes when the lines wrap.
    QRect text_box(const QString& text, QPoint at) const {
        const QFontMetrics fm = list->fontMetrics();
        if (!wrap) return QRect(at, QSize(fm.horizontalAdvance(text), item_height));
        const int width = std::max(1, list->viewport()->width() - 2 * text_margin());
        // The height of 1 << 20 is as good as unlimited, so only the width breaks the lines.
        const QRect b = fm.boundingRect(QRect(0, 0, width, 1 << 20), int(Qt::TextWordWrap), text);
        // The text height is rounded up to whole rows. With a line spacing of 15, a height of 31
        // gives (31 + 14) / 15 = 3 rows, which at an item height of 13 makes a box 39 high.
        const int rows = std::max(1, (b.height() + fm.lineSpacing() - 1) / fm.lineSpacing());
        return QRect(at, QSize(b.width(), rows * item_height));
    }

    bool click_on_release() const override { return false; }
    void apply_color(TColor c) override { set_base_colour(list, c); }
    // The view keeps the sizes it has measured. A new layout makes it ask sizeHint again, so this
    // is needed after each change to the item height or the wrapping.
    void relist() { list->doItemsLayout(); }
    void shown_texts(std::vector<test::ShownText>& out) const override {
        QWidget* view = list->viewport();
        // The room is given in the list's coordinates while visualItemRect answers in the
        // viewport's, so view->pos() is added to each line before the two are compared.
        const QRect room = view->geometry();
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* it = list->item(i);
            const QRect line = list->visualItemRect(it);
            // Rows scrolled out of view are left out, so the report holds only what can be seen,
            // including rows that are partly visible.
            if (!line.intersects(view->rect()) || it->text().isEmpty()) continue;
            const QRect box = text_box(it->text(), line.topLeft() + QPoint(text_margin(), 0) + view->pos());
            out.push_back(shown(it->text(), QRect(box.topLeft(), QSize(box.width(), line.height())), room));
        }
    }
};

void ListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    auto* lb = static_cast<ListBox*>(lb_->owner);
    // Without a handler the normal painting is used, even when owner drawing is switched on.
    if (!lb_->owner_draw || !lb->on_draw_item) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QRect r = option.rect;
    if (r.isEmpty()) return;
    bool selected = option.state & QStyle::State_Selected;
    auto s = std::make_shared<SurfaceImpl>();
    s->image = QImage(r.size(), QImage::Format_RGB32);
    // The handler gets the row's rectangle in viewport coordinates, but the image starts at the
    // row's own corner. The origin bridges the two: for a row at y = 26 it is -26, so drawing at y
    // = 26 lands in the image's first line.
    s->origin = -r.topLeft();
    s->font = lb->font();
    // Brush, font colour and background are set up for the selected or normal state beforehand, so
    // a handler that only writes text still gets a proper row.
    s->brush = selected ? clNavy : lb->color();
    if (selected) s->font.color = clWhite;
    s->image.fill(qrgb(s->brush));
    Canvas c(s);
    int i = index.row();
    // Rect ends one past the last pixel, hence the + 1 on QRect's inclusive edges.
    Rect rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    // The canvas is captured by reference and the image is painted straight afterwards, so
    // dispatch must have finished the handler when it returns. Deferring this call would leave a
    // dangling reference and a blank row.
    detail::dispatch([lb, i, &c, rect, selected] {
        auto fn = lb->on_draw_item;
        fn(i, c, rect, selected);
    });
    painter->drawImage(r.topLeft(), s->image);
}

QSize ListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // A wrapped row spans the viewport and is as high as its text needs, so its height depends on
    // the list's width.
    if (lb_->wrap) {
        const QRect box = lb_->text_box(index.data(Qt::DisplayRole).toString(), QPoint());
        return QSize(std::max(1, lb_->list->viewport()->width()), box.height());
    }
    // An item height of 0 or less leaves the height to the style.
    if (lb_->item_height > 0) s.setHeight(lb_->item_height);
    return s;
}

ListBoxImpl* lbi(const ListBox* l) { return static_cast<ListBoxImpl*>(l->impl()); }

}  // namespace

ListBox::ListBox(Container* parent) : Control(parent, std::make_unique<ListBoxImpl>()) {
    set_color(clWhite);
}
ListBox::~ListBox() = default;
void ListBox::add(const std::string& item, int data) {
    auto* it = new QListWidgetItem(qs(item));
    // The number travels with the item under UserRole, so it stays with its text when other rows
    // are removed.
    it->setData(Qt::UserRole, data);
    lbi(this)->list->addItem(it);
}
void ListBox::clear() {
    // The next lines start at their start, not where the last ones were read.
    lbi(this)->list->clear();
    scroll_sideways(0);
}
int ListBox::count() const { return lbi(this)->list->count(); }
std::string ListBox::item(int i) const {
    QListWidgetItem* it = lbi(this)->list->item(i);
    // QListWidget::item returns null outside the list. Such an index reads as an empty text here
    // and as 0 in item_data, and set_item ignores it.
    return it ? ss(it->text()) : std::string();
}
void ListBox::set_item(int i, const std::string& text) {
    if (QListWidgetItem* it = lbi(this)->list->item(i)) it->setText(qs(text));
}
int ListBox::item_data(int i) const {
    QListWidgetItem* it = lbi(this)->list->item(i);
    return it ? it->data(Qt::UserRole).toInt() : 0;
}
void ListBox::remove(int i) {
    // takeItem hands the item over to the caller, so it has to be deleted here.
    if (i >= 0 && i < count()) delete lbi(this)->list->takeItem(i);
}
int ListBox::item_index() const {
    auto* l = lbi(this)->list;
    int row = l->currentRow();
    // Qt keeps a current row for the keyboard focus even when nothing is selected. Such a row
    // counts as no selection.
    if (row >= 0 && l->item(row) && !l->item(row)->isSelected()) return -1;
    return row;
}
void ListBox::set_item_index(int i) {
    auto* l = lbi(this)->list;
    if (i < 0 || i >= count()) {
        // The current row and the selection are separate in Qt, so both are cleared.
        l->setCurrentRow(-1);
        l->clearSelection();
    } else {
        l->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
    }
}
int ListBox::top_index() const {
    auto* l = lbi(this)->list;
    // The point (2, 2) lies just inside the top left corner of the viewport, so the item there is
    // the first visible one. When none is found there, the answer is 0 for a list with items and
    // -1 for an empty one.
    QListWidgetItem* it = l->itemAt(2, 2);
    return it ? l->row(it) : (count() ? 0 : -1);
}
void ListBox::set_top_index(int i) {
    auto* l = lbi(this)->list;
    if (QListWidgetItem* it = l->item(i)) l->scrollToItem(it, QAbstractItemView::PositionAtTop);
}
void ListBox::set_item_height(int h) {
    lbi(this)->item_height = h;
    lbi(this)->relist();
}
int ListBox::item_height() const { return lbi(this)->item_height; }
void ListBox::set_border(bool on) { lbi(this)->list->setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame); }
void ListBox::set_owner_draw(bool on) {
    lbi(this)->owner_draw = on;
    lbi(this)->list->viewport()->update();
}
void ListBox::set_word_wrap(bool on) {
    ListBoxImpl* d = lbi(this);
    d->wrap = on;
    d->list->setWordWrap(on);
    // Wrapped rows differ in height, so each must be measured. Adjust repeats the layout when the
    // width changes, because that changes the line breaks, and the sideways bar goes because the
    // lines now fit. relist() comes last, when all of these settings are in place.
    d->list->setUniformItemSizes(!on);
    d->list->setResizeMode(on ? QListView::Adjust : QListView::Fixed);
    d->list->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    d->relist();
}
void ListBox::scroll_sideways(int pixels) {
    QScrollBar* bar = lbi(this)->list->horizontalScrollBar();
    // Zero or less goes back to the left end, whatever the amount. A positive number is added to
    // the present position, and the bar stops at its maximum: from 30, a step of 50 with a maximum
    // of 60 ends at 60.
    bar->setValue(pixels <= 0 ? bar->minimum() : bar->value() + pixels);
}
void ListBox::click_item(int i) {
    if (i < 0 || i >= count() || !clickable()) return;
    set_item_index(i);
    auto fn = on_click;
    guarded(fn);
}

// ================================================================ Edit

namespace {

class EditImpl : public ControlImpl {
public:
    EditImpl() : ControlImpl(new Hosted<QLineEdit>()) {
        edit = static_cast<Hosted<QLineEdit>*>(widget());
        edit->impl = this;
        // textChanged is emitted for typing and for setText alike, so on_change also runs when the
        // program puts in a different text. Setting the same text again emits nothing.
        QObject::connect(edit, &QLineEdit::textChanged, edit, [this] {
            auto* e = static_cast<Edit*>(owner);
            if (e->on_change) detail::dispatch([e] {
                    auto fn = e->on_change;
                    fn();
                });
        });
        edit->resize(121, 21);
    }
    Hosted<QLineEdit>* edit;
    std::string caption() const override { return ss(edit->text()); }
    void set_caption(const std::string& c) override {
        // setText emits textChanged before it returns, so the change handler has been dispatched
        // by then. That is why rethrow_pending stands after it and not before.
        edit->setText(qs(c));
        detail::rethrow_pending();
    }
    void apply_color(TColor c) override { set_base_colour(edit, c); }
    bool click_on_release() const override { return false; }
};

EditImpl* ei(const Edit* e) { return static_cast<EditImpl*>(e->impl()); }

}  // namespace

Edit::Edit(Container* parent) : Control(parent, std::make_unique<EditImpl>()) {}
Edit::~Edit() = default;
void Edit::set_text(const std::string& t) { set_caption(t); }
// A limit of 0 or less means no limit of its own, which is QLineEdit's default of 32767. A text
// already longer than a new limit is cut.
void Edit::set_max_length(int n) { ei(this)->edit->setMaxLength(n > 0 ? n : 32767); }
void Edit::set_read_only(bool on) { ei(this)->edit->setReadOnly(on); }
void Edit::type_text(const std::string& t) {
    // Stands in for the user, so it respects a disabled or read-only edit, which set_text does
    // not. The text replaces the old one and is not appended.
    if (!clickable() || ei(this)->edit->isReadOnly()) return;
    set_caption(t);
}

// ================================================================ UpDown

namespace {

// The number lives in two places: pos, and the text of the associated edit, which the user may
// change at any time. Reading prefers the edit, and writing goes to both.
class UpDownImpl : public ControlImpl {
public:
    UpDownImpl() : ControlImpl(new Hosted<QWidget>()) {
        auto* w = static_cast<Hosted<QWidget>*>(widget());
        w->impl = this;
        up = new QToolButton(w);
        down = new QToolButton(w);
        up->setArrowType(Qt::UpArrow);
        down->setArrowType(Qt::DownArrow);
        for (QToolButton* b : {up, down}) {
            // A button held down keeps emitting clicked, so the number runs on. Without focus of
            // their own, the arrows leave the cursor in the edit.
            b->setAutoRepeat(true);
            b->setFocusPolicy(Qt::NoFocus);
        }
        QObject::connect(up, &QToolButton::clicked, w, [this] { detail::dispatch([this] { step(+1); }); });
        QObject::connect(down, &QToolButton::clicked, w, [this] { detail::dispatch([this] { step(-1); }); });
        w->resize(17, 21);
        // Qt puts off the resize event of a widget that is not shown yet, so the arrows are laid
        // out here directly.
        resized();
    }
    QToolButton* up;
    QToolButton* down;
    Edit* associate = nullptr;
    // Becomes null by itself when the edit's widget is destroyed. edit() checks it before giving
    // out the plain pointer in associate, which has no such protection.
    QPointer<QWidget> associate_widget;
    int min = 0, max = 100, increment = 1, pos = 0;

    bool click_on_release() const override { return false; }
    void resized() override {
        QWidget* w = widget();
        int h = w->height() / 2;
        up->setGeometry(0, 0, w->width(), h);
        // The lower arrow takes the odd pixel: a height of 21 gives 10 above and 11 below.
        down->setGeometry(0, h, w->width(), w->height() - h);
    }
    Edit* edit() const { return associate_widget ? associate : nullptr; }
    // std::clamp needs its lower bound first. set_min and set_max come one at a time, so the
    // limits can be crossed in between: with min 200 and max still 100, the range is 100 to 200.
    int clamp(int v) const { return std::clamp(v, std::min(min, max), std::max(min, max)); }
    // The position: the associated edit's number when it holds one.
    int position() const {
        if (Edit* e = edit()) {
            bool ok = false;
            // An empty or non-numeric text falls back to pos. A number is held to the limits: 250
            // typed with a maximum of 100 reads as 100, while the text in the edit stays as typed.
            int v = qs(e->text()).trimmed().toInt(&ok);
            if (ok) return clamp(v);
        }
        return pos;
    }
    void set_position(int v) {
        // pos is stored before the edit is written, because that write can run the edit's
        // on_change.
        pos = clamp(v);
        if (Edit* e = edit()) e->set_text(std::to_string(pos));
    }
    void step(int dir) {
        // Counts from what the edit shows: after the user types 40, one step up gives 41. At a
        // limit the number stays where it is, but the click handler still runs.
        set_position(position() + dir * increment);
        ControlImpl::do_click();
    }
};

UpDownImpl* udi(const UpDown* u) { return static_cast<UpDownImpl*>(u->impl()); }

}  // namespace

UpDown::UpDown(Container* parent) : Control(parent, std::make_unique<UpDownImpl>()) {}
UpDown::~UpDown() = default;
void UpDown::set_associate(Edit* e) {
    UpDownImpl* d = udi(this);
    d->associate = e;
    d->associate_widget = e ? e->impl()->widget() : nullptr;
    if (!e) return;
    // As the classic spinner does: it takes the right end of its edit.
    if (e->parent() == parent()) {
        // The two share the edit's old width: an edit 121 wide at left 10 with a spinner of 17
        // shrinks to 104, and the spinner goes to 114. This needs a common parent, since both
        // positions are measured from it.
        int w = width();
        e->set_width(std::max(1, e->width() - w));
        set_bounds(e->left() + e->width(), e->top(), w, e->height());
    }
    // Writes the spinner's own number into the edit, over the text it held.
    d->set_position(d->pos);
}
// The limits do not touch the stored pos. They are applied when a position is next set or a number
// is read from the edit.
void UpDown::set_min(int v) { udi(this)->min = v; }
void UpDown::set_max(int v) { udi(this)->max = v; }
void UpDown::set_increment(int v) { udi(this)->increment = v; }
int UpDown::min() const { return udi(this)->min; }
int UpDown::max() const { return udi(this)->max; }
int UpDown::increment() const { return udi(this)->increment; }
int UpDown::position() const { return udi(this)->position(); }
void UpDown::set_position(int v) { udi(this)->set_position(v); }
void UpDown::click_up() {
    if (clickable()) udi(this)->step(+1);
}
void UpDown::click_down() {
    if (clickable()) udi(this)->step(-1);
}

// ================================================================ Image

namespace {

class ImageImpl;

class ImageWidget : public Hosted<QWidget> {
public:
    ImageImpl* image = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class ImageImpl : public ControlImpl {
public:
    ImageImpl() : ControlImpl(new ImageWidget) {
        auto* w = static_cast<ImageWidget*>(widget());
        w->impl = this;
        w->image = this;
        w->resize(105, 105);
        // The callback below may be called when the widget is already gone. This pointer then
        // reads null and the callback does nothing.
        QPointer<QWidget> self(w);
        // Drawing only asks for a repaint: many draws make one paint.
        picture.surface()->changed = [this, self](const QRect& r) {
            if (!self) return;
            // The widget follows a picture whose size changed through its surface, and only then
            // is the new geometry reported.
            if (auto_size && !picture.empty() && self->size() != picture.surface()->image.size()) {
                self->resize(picture.surface()->image.size());
                geometry_changed();
            }
            // A stretched picture's pixels do not match the widget's, so r would name the wrong
            // area and an empty rectangle is passed instead.
            pending.add(stretch ? QRect() : r);
        };
    }
    // The callback captures this, so it is removed before the object goes, or a later change to
    // the surface would call into freed memory.
    ~ImageImpl() override { picture.surface()->changed = nullptr; }
    PendingUpdate pending{widget()};
    Bitmap picture;
    bool stretch = false;
    bool auto_size = false;
    bool under_overlay() const override { return true; }
    void fit() {
        // A stretched picture adapts to the control, and otherwise the control adapts to the
        // picture. set_picture and load call this whether or not auto_size is on.
        if (stretch || picture.empty()) return;
        QWidget* w = widget();
        if (w->size() != picture.surface()->image.size()) {
            w->resize(picture.surface()->image.size());
            geometry_changed();
        }
    }
};

void ImageWidget::paintEvent(QPaintEvent* e) {
    const QImage& img = image->picture.surface()->image;
    if (img.isNull()) return;
    QPainter p(this);
    if (image->stretch)
        p.drawImage(rect(), img);
    else
        p.drawImage(e->rect(), img, e->rect());
}

ImageImpl* ii(const Image* i) { return static_cast<ImageImpl*>(i->impl()); }

}  // namespace

Image::Image(Container* parent) : Control(parent, std::make_unique<ImageImpl>()) {}
Image::~Image() = default;
Bitmap& Image::picture() { return ii(this)->picture; }
const Bitmap& Image::picture() const { return ii(this)->picture; }
void Image::set_picture(const Bitmap& b) {
    ii(this)->picture = b;
    ii(this)->fit();
    impl()->widget()->update();
}
bool Image::load(const std::string& path) {
    // On failure neither the control's size nor its display is touched.
    if (!ii(this)->picture.load(path)) return false;
    ii(this)->fit();
    impl()->widget()->update();
    return true;
}
bool Image::save(const std::string& path) const { return ii(this)->picture.save(path); }
void Image::set_stretch(bool on) {
    ii(this)->stretch = on;
    impl()->widget()->update();
}
void Image::set_auto_size(bool on) {
    ii(this)->auto_size = on;
    if (on) ii(this)->fit();
}
Canvas Image::canvas() {
    Bitmap& b = ii(this)->picture;
    // A picture control without a picture gets one of its own size to draw on.
    if (b.empty()) b.set_size(std::max(1, width()), std::max(1, height()));
    return b.canvas();
}
void Image::press(MouseButton b, int x, int y) { test::mouse_down(*this, b, x, y); }

// ================================================================ PaintBox

namespace {

class PaintBoxImpl;

class PaintBoxWidget : public Hosted<QWidget> {
public:
    PaintBoxImpl* box = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// Keeps the drawing in an image of its own, so that on_paint runs only when needs_paint says the
// image is out of date. Plain exposures of the window just copy the image again.
class PaintBoxImpl : public ControlImpl {
public:
    PaintBoxImpl() : ControlImpl(new PaintBoxWidget) {
        auto* w = static_cast<PaintBoxWidget*>(widget());
        w->impl = this;
        w->box = this;
        w->resize(105, 105);
        surface = std::make_shared<SurfaceImpl>();
        surface->image = transient_image(w->size());
        surface->changed = [this](const QRect& r) {
            // Drawing from outside a paint event asks for one. During a paint event the image is
            // copied to the screen right after the handler, so a further request would only paint
            // it twice.
            if (!painting) pending.add(r);
        };
    }
    ~PaintBoxImpl() override { surface->changed = nullptr; }
    PendingUpdate pending{widget()};
    std::shared_ptr<SurfaceImpl> surface;
    bool needs_paint = true;
    bool painting = false;

    bool under_overlay() const override { return true; }
    void fit() {
        // At least one pixel each way is kept, so the image is never null and can always be drawn
        // on. A new size starts a new image and drops the old drawing.
        QSize s = widget()->size().expandedTo(QSize(1, 1));
        if (surface->image.size() != s) surface->image = transient_image(s);
    }
    // Clears the surface and lets on_paint draw it again.
    void paint(bool direct) {
        fit();
        surface->image.fill(Qt::transparent);
        // Cleared before the handler runs, so an invalidate() from inside it is not lost and
        // brings another paint.
        needs_paint = false;
        auto* pb = static_cast<PaintBox*>(owner);
        auto fn = pb->on_paint;
        // A direct call comes from repaint(), outside a paint event, so its drawing still reports
        // changes and the handler runs behind guarded. From paintEvent it goes through dispatch
        // with those reports held back.
        painting = !direct;
        if (direct)
            guarded(fn);
        else
            detail::dispatch(fn);
        painting = false;
    }
    void repaint() override {
        // on_paint has run when this returns; only the copy to the screen waits for the next paint
        // event. invalidate() puts off both, so many calls to it lead to one run of the handler.
        paint(true);
        widget()->update();
    }
    void invalidate() override {
        needs_paint = true;
        widget()->update();
    }
    void resized() override {
        needs_paint = true;
        fit();
    }
};

void PaintBoxWidget::paintEvent(QPaintEvent*) {
    if (box->needs_paint) box->paint(false);
    QPainter p(this);
    p.drawImage(0, 0, box->surface->image);
}

PaintBoxImpl* pbi(const PaintBox* b) { return static_cast<PaintBoxImpl*>(b->impl()); }

}  // namespace

PaintBox::PaintBox(Container* parent) : Control(parent, std::make_unique<PaintBoxImpl>()) {}
PaintBox::~PaintBox() = default;
Canvas PaintBox::canvas() {
    pbi(this)->fit();
    return Canvas(pbi(this)->surface);
}
Bitmap PaintBox::surface_picture() const {
    PaintBoxImpl* d = pbi(this);
    // Gives the surface as it is laid over the control's colour, because the surface itself is
    // transparent where nothing was drawn. on_paint is not run for this.
    d->fit();
    QImage img(d->surface->image.size(), QImage::Format_RGB32);
    img.fill(qrgb(color()));
    QPainter p(&img);
    p.drawImage(0, 0, d->surface->image);
    // QImage makes a deep copy while a painter is active on it, so the painter ends before the
    // image is handed on.
    p.end();
    auto s = std::make_shared<SurfaceImpl>();
    s->image = img;
    return Bitmap(s);
}
void PaintBox::repaint() { pbi(this)->repaint(); }

// ================================================================ Shape

namespace {

class ShapeWidget : public Hosted<QWidget> {
public:
    Shape::Kind kind = Shape::Kind::Rectangle;
    TColor brush = clWhite, pen = clBlack;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(qcolor(pen));
        p.setBrush(qcolor(brush));
        // Qt's one pixel outline reaches one pixel past the rectangle's width and height, so a
        // widget of 65 by 65 needs a rectangle of 64 by 64.
        QRect r = rect().adjusted(0, 0, -1, -1);
        if (kind == Shape::Kind::Square || kind == Shape::Kind::Circle) {
            // The shorter side decides and the figure is centred: a control of 101 by 61 gives s =
            // 60 and a left edge of (100 - 60) / 2 = 20.
            int s = std::min(r.width(), r.height());
            r = QRect(r.left() + (r.width() - s) / 2, r.top() + (r.height() - s) / 2, s, s);
        }
        switch (kind) {
        case Shape::Kind::Ellipse:
        case Shape::Kind::Circle:
            p.drawEllipse(r);
            break;
        case Shape::Kind::RoundRect:
            p.drawRoundedRect(r, 8, 8);
            break;
        default:
            p.drawRect(r);
            break;
        }
    }
};

}  // namespace

Shape::Shape(Container* parent) : Control(parent, std::make_unique<SimpleImpl<ShapeWidget>>()) {
    impl()->widget()->resize(65, 65);
}
void Shape::set_kind(Kind k) {
    static_cast<ShapeWidget*>(impl()->widget())->kind = k;
    impl()->widget()->update();
}
void Shape::set_brush_color(TColor c) {
    static_cast<ShapeWidget*>(impl()->widget())->brush = c;
    impl()->widget()->update();
}
void Shape::set_pen_color(TColor c) {
    static_cast<ShapeWidget*>(impl()->widget())->pen = c;
    impl()->widget()->update();
}

// ================================================================ Memo

namespace {

class MemoImpl : public ControlImpl {
public:
    MemoImpl() : ControlImpl(new Hosted<QPlainTextEdit>()) {
        memo = static_cast<Hosted<QPlainTextEdit>*>(widget());
        memo->impl = this;
        memo->resize(185, 89);
    }
    Hosted<QPlainTextEdit>* memo;
    bool click_on_release() const override { return false; }
    std::string caption() const override { return ss(memo->toPlainText()); }
    void set_caption(const std::string& c) override {
        QString t = qs(c);
        // Only the line feed separates lines here: "a\r\nb" becomes two lines, while a lone
        // carriage return just disappears.
        t.remove(QChar('\r'));
        memo->setPlainText(t);
    }
    void apply_color(TColor c) override { set_base_colour(memo, c); }
};

MemoImpl* mi(const Memo* m) { return static_cast<MemoImpl*>(m->impl()); }

}  // namespace

Memo::Memo(Container* parent) : Control(parent, std::make_unique<MemoImpl>()) { set_color(clWhite); }
Memo::~Memo() = default;
void Memo::clear() { mi(this)->memo->clear(); }
// Each call starts a new paragraph, except in an empty memo, where the text becomes the first
// line.
void Memo::add_line(const std::string& line) { mi(this)->memo->appendPlainText(qs(line)); }
std::vector<std::string> Memo::lines() const {
    std::vector<std::string> out;
    QTextDocument* doc = mi(this)->memo->document();
    // An empty document still holds one empty block. Without this check an empty memo would report
    // one line instead of none.
    if (doc->isEmpty()) return out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) out.push_back(ss(b.text()));
    return out;
}
std::string Memo::text() const { return caption(); }
void Memo::set_text(const std::string& t) { set_caption(t); }
void Memo::set_read_only(bool on) { mi(this)->memo->setReadOnly(on); }
void Memo::set_word_wrap(bool on) {
    // Wrapping changes only the display. lines() walks the paragraphs, so a long line broken over
    // several rows still counts as one.
    mi(this)->memo->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

}  // namespace ui
