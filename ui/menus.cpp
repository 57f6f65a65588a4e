// Main menus (a menu bar built from the item tree) and pop-up menus.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <map>

#include "ui/application.h"
#include "ui/forms_internal.h"
#include "ui/menus.h"

namespace ui {

// Items are known to Qt by number, so that an action never calls an item that
// is gone.
class MenuImpl {
public:
    // Numbers start at 1, so 0 belongs to no item: the empty data of a separator or submenu action
    // reads as 0, and find_item() then returns null.
    int id = 0;
    // Set on the root item: told about every change below it.
    std::function<void()> notify;
    // The root of a main menu knows its form; pop-up roots have none.
    Form* form = nullptr;
    // click() goes through only below a root that has a form or this flag; items of a loose tree
    // refuse the click.
    bool popup = false;
};

namespace {

// A static inside the function is built on first use, so even an item constructed during static
// initialisation can register. The pointers own nothing; each item takes its entry out in its
// destructor.
std::map<int, MenuItem*>& registry() {
    static std::map<int, MenuItem*> r;
    return r;
}
// Only counts up, so a late action carrying the number of a deleted item finds nothing instead of
// a newer item.
int g_next_id = 0;

MenuItem* find_item(int id) {
    auto it = registry().find(id);
    return it == registry().end() ? nullptr : it->second;
}

// Drops each '&' and keeps the character after it as it is: "&File" gives "File", "A && B" gives
// "A & B", and a '&' at the very end stays.
std::string without_accelerator(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&' && i + 1 < s.size()) ++i;
        out += s[i];
    }
    return out;
}

// The action chooses the item from the event loop, after the menu has
// finished with the action.
void connect_item(QAction* a, const MenuItem& item) {
    // The number is captured rather than the item, because the item may be deleted between the
    // trigger and the queued call.
    int id = item.impl()->id;
    QObject::connect(
        a, &QAction::triggered, a,
        [id] {
            if (MenuItem* m = find_item(id)) detail::dispatch([m] { m->click(); });
        },
        Qt::QueuedConnection);
}

// Fills a Qt menu with the items below `item`. `queued` makes the actions call
// their items from the event loop, after the menu has finished with them.
void fill(QMenu* menu, const MenuItem& item, bool queued) {
    menu->setToolTipsVisible(true);
    for (int i = 0; i < item.count(); ++i) {
        MenuItem* child = item.item(i);
        // Skipped items make action positions differ from item indexes, so actions are traced back
        // by number and not by position.
        if (!child->visible()) continue;
        if (child->caption() == "-") {
            menu->addSeparator();
            continue;
        }
        if (child->count() > 0) {
            QMenu* sub = menu->addMenu(qs(child->caption()));
            sub->setEnabled(child->enabled());
            fill(sub, *child, queued);
            continue;
        }
        QAction* a = menu->addAction(qs(child->caption()));
        a->setData(child->impl()->id);
        a->setEnabled(child->enabled());
        if (child->checked()) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        if (!child->hint().empty()) {
            a->setToolTip(qs(child->hint()));
            a->setStatusTip(qs(child->hint()));
        }
        // Unqueued menus leave their actions unconnected: popup() clicks the item that exec()
        // returned, and a connection as well would run the handler twice.
        if (queued) connect_item(a, *child);
    }
}

}  // namespace

// ================================================================ MenuItem

MenuItem::MenuItem(const std::string& caption, std::function<void()> click)
    : on_click(std::move(click)), caption_(caption), d_(std::make_unique<MenuImpl>()) {
    d_->id = ++g_next_id;
    registry()[d_->id] = this;
}

MenuItem::~MenuItem() {
    registry().erase(d_->id);
    // The children remove their own registry entries as they are destroyed here.
    items_.clear();
}

void MenuItem::set_caption(const std::string& c) {
    caption_ = c;
    changed();
}
void MenuItem::set_enabled(bool e) {
    enabled_ = e;
    changed();
}
void MenuItem::set_visible(bool v) {
    visible_ = v;
    changed();
}
void MenuItem::set_checked(bool c) {
    checked_ = c;
    changed();
}
void MenuItem::set_hint(const std::string& h) {
    hint_ = h;
    changed();
}

MenuItem* MenuItem::add(const std::string& caption, std::function<void()> click) {
    return insert(count(), caption, std::move(click));
}

MenuItem* MenuItem::insert(int pos, const std::string& caption, std::function<void()> click) {
    // Out-of-range positions are pulled in: with 4 items, -3 inserts at the front and 99 appends.
    pos = std::clamp(pos, 0, count());
    auto item = std::make_unique<MenuItem>(caption, std::move(click));
    // The parent must be set before any change is reported, since changed() and click() reach the
    // root through it.
    item->parent_ = this;
    MenuItem* raw = item.get();
    items_.insert(items_.begin() + pos, std::move(item));
    changed();
    return raw;
}

void MenuItem::remove(int pos) {
    if (pos < 0 || pos >= count()) return;
    // Destroys the item with everything below it; pointers returned earlier by add() or insert()
    // into that subtree dangle from here on.
    items_.erase(items_.begin() + pos);
    changed();
}

MenuItem* MenuItem::item(int i) const { return i >= 0 && i < count() ? items_[size_t(i)].get() : nullptr; }

MenuItem* MenuItem::find(const std::string& caption) const {
    // Looks at direct children only, exact captions first. With "&Open" followed by "Open",
    // find("Open") returns the second, while find("O&pen") matches neither exactly and falls
    // through to the first.
    for (const auto& i : items_)
        if (i->caption_ == caption) return i.get();
    for (const auto& i : items_)
        if (without_accelerator(i->caption_) == without_accelerator(caption)) return i.get();
    return nullptr;
}

// Climbs to the root and calls its notify. Every setter comes here even when the value stays the
// same, so each call on a main menu's item rebuilds the whole bar. Pop-up roots set no notify, as
// popup() builds its menu from the items each time.
void MenuItem::changed() {
    MenuItem* root = this;
    while (root->parent_) root = root->parent_;
    if (root->d_->notify) root->d_->notify();
}

bool MenuItem::click() {
    const MenuItem* root = this;
    // The item and its ancestors below the root must all be enabled and visible, so one disabled
    // submenu blocks everything inside it.
    for (const MenuItem* m = this; m->parent_; m = m->parent_) {
        if (!m->enabled_ || !m->visible_) return false;
        root = m->parent_;
    }
    if (root == this) return false;  // the root itself is no item
    if (Form* f = root->d_->form) {
        if (!f->visible() || !f->enabled() || !detail::input_allowed(f, answers_while_busy_)) return false;
    } else if (!root->d_->popup) {
        return false;  // an item of no menu
    }
    auto fn = on_click;  // the handler may delete the item
    guarded(fn);
    // True means the handler was run, not that the item still exists; no member may be touched
    // after the handler.
    return true;
}

bool MenuItem::answers_while_busy_below() const {
    for (const auto& i : items_)
        if (i->answers_while_busy_ || i->answers_while_busy_below()) return true;
    return false;
}

// ================================================================ MainMenu

MainMenu::MainMenu(Form* form) : form_(form) {
    root_.d_->form = form;
    // Captures this, so the menu must stay at its address until the destructor clears the
    // callback.
    root_.d_->notify = [this] { rebuild(); };
    if (form) {
        FormImpl* fi = form_impl(form);
        delete fi->bar;
        fi->bar = new QMenuBar(fi->fw);
        fi->bar->show();
        form->set_menu(this);
    }
}

MainMenu::~MainMenu() {
    root_.d_->notify = nullptr;
    if (!form_) return;
    FormImpl* fi = form_impl(form_);
    delete fi->bar;
    // Cleared before set_menu() or relayout() runs, so that neither can meet the deleted bar.
    fi->bar = nullptr;
    if (form_->menu() == this) form_->set_menu(nullptr);
    else fi->relayout();
}

MenuItem* MainMenu::add(const std::string& caption) { return root_.add(caption); }
int MainMenu::count() const { return root_.count(); }
MenuItem* MainMenu::item(int i) const { return root_.item(i); }
MenuItem* MainMenu::find(const std::string& caption) const { return root_.find(caption); }

void MainMenu::rebuild() {
    if (!form_) return;
    QMenuBar* bar = form_impl(form_)->bar;
    if (!bar) return;
    bar->clear();
    for (int i = 0; i < root_.count(); ++i) {
        MenuItem* top = root_.item(i);
        if (!top->visible()) continue;
        if (top->count() > 0) {
            QMenu* m = bar->addMenu(qs(top->caption()));
            m->setEnabled(top->enabled());
            fill(m, *top, true);
            // While the game is busy only the items that answer then are on.
            QObject::connect(m, &QMenu::aboutToShow, m, [m] {
                // The busy state can change without any item changing, so the entries are switched
                // anew each time the menu opens. While busy, an enabled item that does not answer
                // then gives true && (false || false) and is greyed.
                for (QAction* a : m->actions()) {
                    const MenuItem* item = find_item(a->data().toInt());
                    if (item && !item->count())
                        a->setEnabled(item->enabled() && (!busy() || item->answers_while_busy()));
                }
            });
        } else {
            QAction* a = bar->addAction(qs(top->caption()));
            a->setEnabled(top->enabled());
            connect_item(a, *top);
        }
    }
    form_impl(form_)->relayout();
}

// ================================================================ PopupMenu

PopupMenu::PopupMenu(Form* owner) : owner_(owner) {
    root_.d_->popup = true;
    // The form's list holds bare pointers, which is why the destructor has to erase this one.
    if (owner) form_impl(owner)->popups.push_back(this);
}

PopupMenu::~PopupMenu() {
    if (owner_) std::erase(form_impl(owner_)->popups, this);
}

MenuItem* PopupMenu::add(const std::string& caption, std::function<void()> on_click) {
    return root_.add(caption, std::move(on_click));
}
MenuItem* PopupMenu::insert(int pos, const std::string& caption, std::function<void()> on_click) {
    return root_.insert(pos, caption, std::move(on_click));
}
void PopupMenu::remove(int pos) { root_.remove(pos); }
int PopupMenu::count() const { return root_.count(); }
MenuItem* PopupMenu::item(int i) const { return root_.item(i); }

MenuItem* PopupMenu::popup(int screen_x, int screen_y) {
    if (detail::state().terminating) return nullptr;
    auto fn = on_popup;
    // Runs before the items are read, so the handler can still add, hide or check entries of the
    // menu about to open.
    guarded(fn);

    test::ModalRun run;
    run.kind = test::ModalKind::PopupMenu;
    run.menu = this;
    if (component_) run.form_name = component_->name();
    MenuItem* chosen = nullptr;
    if (detail::answer_modal(run)) {
        // An index outside the list gives null and counts as a menu closed without a choice.
        chosen = root_.item(run.item);
    } else {
        QMenu menu;
        fill(&menu, root_, false);
        QAction* a = menu.exec(QPoint(screen_x, screen_y));
        // Looked up by number because items may have been deleted while the menu was open; exec()
        // returns null when nothing was chosen.
        if (a) chosen = find_item(a->data().toInt());
    }
    if (!chosen) return nullptr;
    // Noted before the click, as the handler may delete the chosen item; the final lookup then
    // returns null instead of a dangling pointer.
    int id = chosen->impl()->id;
    if (!chosen->click()) return nullptr;
    return find_item(id);
}

}  // namespace ui
