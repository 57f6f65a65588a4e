// Main menus and pop-up menus.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/types.h"

namespace ui {

class Control;
class Form;
class MenuImpl;

class MenuItem {
public:
    MenuItem(const std::string& caption = "", std::function<void()> on_click = nullptr);
    ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& caption() const { return caption_; }
    void set_caption(const std::string& c);
    bool enabled() const { return enabled_; }
    // A disabled item with sub-items disables the whole menu.
    void set_enabled(bool e);
    bool visible() const { return visible_; }
    void set_visible(bool v);
    bool checked() const { return checked_; }
    void set_checked(bool c);
    const std::string& hint() const { return hint_; }
    void set_hint(const std::string& h);
    int tag() const { return tag_; }
    void set_tag(int t) { tag_ = t; }
    const std::string& name() const { return name_; }
    void set_name(const std::string& n) { name_ = n; }
    // An item that answers while the game is busy (Control::set_answers_while_busy);
    // the others of its menu show disabled then.
    void set_answers_while_busy(bool on) { answers_while_busy_ = on; }
    bool answers_while_busy() const { return answers_while_busy_; }
    // Whether some item below this one answers while busy.
    bool answers_while_busy_below() const;

    // Sub-items; the item owns them.
    MenuItem* add(const std::string& caption, std::function<void()> on_click = nullptr);
    MenuItem* insert(int pos, const std::string& caption, std::function<void()> on_click = nullptr);
    void remove(int pos);
    int count() const { return int(items_.size()); }
    MenuItem* item(int i) const;
    MenuItem* find(const std::string& caption) const;
    MenuItem* parent() const { return parent_; }

    std::function<void()> on_click;
    // Runs the item as a user's choice would: only when it and its menus are
    // enabled and visible, and (in a main menu) when its form takes input
    // (not while the game is busy or a modal run holds the input). False when
    // the choice was ignored.
    bool click();

    MenuImpl* impl() const { return d_.get(); }

private:
    friend class MainMenu;
    friend class PopupMenu;
    std::string caption_, hint_, name_;
    bool enabled_ = true, visible_ = true, checked_ = false, answers_while_busy_ = false;
    int tag_ = 0;
    MenuItem* parent_ = nullptr;
    std::vector<std::unique_ptr<MenuItem>> items_;
    std::unique_ptr<MenuImpl> d_;
    void changed();
};

// The menu bar of a form.
class MainMenu {
public:
    // Becomes the form's menu bar; the form deletes it (it may be deleted
    // earlier).
    explicit MainMenu(Form* form);
    ~MainMenu();
    MainMenu(const MainMenu&) = delete;
    MainMenu& operator=(const MainMenu&) = delete;
    MenuItem* add(const std::string& caption);
    int count() const;
    MenuItem* item(int i) const;
    MenuItem* find(const std::string& caption) const;
    MenuItem& root() { return root_; }
    Form* form() const { return form_; }
    // Builds the menu bar again from the items (the layer calls it).
    void rebuild();

private:
    Form* form_;
    MenuItem root_;
};

// A menu that pops up only when asked. A menu with an owner form belongs to
// it (the form deletes it; it may be deleted earlier).
class PopupMenu {
public:
    explicit PopupMenu(Form* owner = nullptr);
    ~PopupMenu();
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;
    MenuItem& items() { return root_; }
    MenuItem* add(const std::string& caption, std::function<void()> on_click = nullptr);
    MenuItem* insert(int pos, const std::string& caption, std::function<void()> on_click = nullptr);
    void remove(int pos);
    int count() const;
    MenuItem* item(int i) const;

    // Runs on_popup, shows the menu at the screen point and waits for a choice
    // (a modal run); the chosen item's on_click runs before this returns.
    // Returns the chosen item, or nullptr when none was chosen (or the item
    // was deleted by its own handler).
    MenuItem* popup(int screen_x, int screen_y);
    // The control the menu was last popped up for.
    Control* popup_component() const { return component_; }
    void set_popup_component(Control* c) { component_ = c; }
    std::function<void()> on_popup;
    // A menu that pops up by itself when a control it is attached to (with
    // set_popup_menu) gets a right press; off by default.
    void set_auto_popup(bool on) { auto_popup_ = on; }
    bool auto_popup() const { return auto_popup_; }

private:
    bool auto_popup_ = false;
    MenuItem root_;
    Control* component_ = nullptr;
    Form* owner_ = nullptr;
};

}  // namespace ui
