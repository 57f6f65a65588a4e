// The layout check every window of the game is held to: each visible text
// (a caption, a check box, a list line) lies inside the room its control
// gives it, and inside the client area of every container it lies on up to
// its form. Controls on a scroll box's content (the map's counters) are held
// to their own room only: the content scrolls.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "ui/controls.h"
#include "ui/testing.h"

namespace layout_check {

inline bool inside(const ui::Rect& r, const ui::Rect& room) {
    return r.left >= room.left && r.top >= room.top && r.right <= room.right && r.bottom <= room.bottom;
}

inline std::string text_of(const ui::Rect& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

inline std::string name_of(const ui::Control& c) { return c.name().empty() ? std::string("a control") : c.name(); }

// The faults of one control and the controls on it, added to `faults`.
inline void check_control(const ui::Control& c, std::vector<std::string>& faults) {
    if (!c.visible()) return;
    for (const ui::test::ShownText& t : ui::test::shown_texts(c)) {
        const std::string what = name_of(c) + " \"" + t.text + "\" " + text_of(t.drawn);
        if (!inside(t.drawn, t.room)) faults.push_back(what + " overflows its control's room " + text_of(t.room));
        ui::Rect r = t.drawn;
        for (const ui::Control* at = &c; const ui::Container* parent = at->parent(); at = parent) {
            if (dynamic_cast<const ui::ScrollBox*>(parent)) break;
            r = {r.left + at->left(), r.top + at->top(), r.right + at->left(), r.bottom + at->top()};
            const ui::Rect client{0, 0, parent->client_width(), parent->client_height()};
            if (!inside(r, client)) {
                faults.push_back(what + " lies outside the client area of " + name_of(*parent) + " " +
                                 text_of(client));
                break;
            }
        }
    }
    if (auto* box = dynamic_cast<const ui::Container*>(&c))
        for (const ui::Control* child : box->children())
            if (!dynamic_cast<const ui::Form*>(child)) check_control(*child, faults);
}

// The class of a form as its declaration names it ("TResearchForm").
inline std::string class_of(const ui::Form& f) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(f).name(), nullptr, nullptr, &status),
                                                      std::free);
    std::string text = status == 0 && name ? name.get() : typeid(f).name();
    const std::size_t scope = text.rfind("::");
    return scope == std::string::npos ? text : text.substr(scope + 2);
}

// The classes of the forms checked since the set was last cleared; the form
// registry (form_registry_test.cpp) holds each test it names to its forms.
inline std::set<std::string>& checked_forms() {
    static std::set<std::string> forms;
    return forms;
}

// Every fault of the form's layout as it is now; none for a sound window.
inline std::vector<std::string> faults(const ui::Form& f) {
    checked_forms().insert(class_of(f));
    std::vector<std::string> out;
    for (const ui::Control* child : f.children())
        if (!dynamic_cast<const ui::Form*>(child)) check_control(*child, out);
    return out;
}

inline std::string joined(const std::vector<std::string>& faults) {
    std::string s;
    for (const std::string& f : faults) s += "\n  " + f;
    return s;
}

}  // namespace layout_check
