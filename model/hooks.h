// The two kinds of named function objects that join the layers of the game.
//
// A hook is a link from one layer to code in a layer built on top of it: the
// model calls the map window through one, the economy asks the computer
// opponent through another. A hook is empty until the start-up installs it;
// an empty hook does nothing (or answers as its struct notes), which is how
// the game runs without windows.
//
// A rule is a row of a default table: a call downward, to a rule that a layer
// below owns, kept in a table so that a test can put a stand-in in its place
// (the turn sequence's phases, the computer's phases). The table starts out
// holding the game's own rules; nobody installs them.
//
// Both kinds are listed while they live, so that a test can see that none was
// left empty.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class hook_base {
public:
    explicit hook_base(const char* name);
    hook_base(const hook_base& other);
    hook_base& operator=(const hook_base&) { return *this; }  // the name and the registration stay
    virtual ~hook_base();

    const char* name() const { return name_; }
    virtual bool is_set() const = 0;

    // Every hook and rule that exists now, in the order they were made.
    static const std::vector<hook_base*>& all();

private:
    const char* name_;
};

// The kinds, so that a hook and a rule of one signature are different types.
struct upward_link {};
struct table_row {};

template <typename Signature, typename Kind>
class linked_function;

template <typename R, typename... Args, typename Kind>
class linked_function<R(Args...), Kind> : public hook_base {
public:
    explicit linked_function(const char* name) : hook_base(name) {}
    linked_function(const char* name, std::function<R(Args...)> f) : hook_base(name), f_(std::move(f)) {}
    linked_function(const linked_function&) = default;
    linked_function& operator=(const linked_function& other) {
        f_ = other.f_;
        return *this;
    }
    template <typename F, typename = std::enable_if_t<!std::is_base_of_v<hook_base, std::decay_t<F>>>>
    linked_function& operator=(F&& f) {
        f_ = std::forward<F>(f);
        return *this;
    }
    linked_function& operator=(std::nullptr_t) {
        f_ = nullptr;
        return *this;
    }

    bool is_set() const override { return bool(f_); }
    const std::function<R(Args...)>& function() const { return f_; }
    explicit operator bool() const { return bool(f_); }
    R operator()(Args... args) const { return f_(std::forward<Args>(args)...); }

    // Calls the function when it is set; otherwise answers `fallback`.
    template <typename Fallback, typename... Given>
    R call_or(Fallback fallback, Given&&... args) const {
        if (!f_) return R(fallback);
        return f_(std::forward<Given>(args)...);
    }

private:
    std::function<R(Args...)> f_;
};

template <typename Signature>
using hook = linked_function<Signature, upward_link>;
template <typename Signature>
using rule = linked_function<Signature, table_row>;

// Calls a hook when it is set; what it answers is dropped.
template <typename R, typename... Params, typename... Args>
void call_hook(const hook<R(Params...)>& h, Args&&... args) {
    if (h) h(std::forward<Args>(args)...);
}

// The names of the hooks and rules alive now that are not set.
std::vector<std::string> unset_hooks();
