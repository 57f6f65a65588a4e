// A hook is a link from one layer of the game to code in a layer built on top
// of it: the model calls the map window through one, the turn sequence calls
// the naval rules through another. Every hook is a named function object; the
// start-up installs them all, and the list of live hooks lets a test see that
// none was left empty.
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

    // Every hook that exists now, in the order they were made.
    static const std::vector<hook_base*>& all();

private:
    const char* name_;
};

template <typename Signature>
class hook;

template <typename R, typename... Args>
class hook<R(Args...)> : public hook_base {
public:
    explicit hook(const char* name) : hook_base(name) {}
    hook(const hook&) = default;
    hook& operator=(const hook& other) {
        f_ = other.f_;
        return *this;
    }
    template <typename F, typename = std::enable_if_t<!std::is_base_of_v<hook_base, std::decay_t<F>>>>
    hook& operator=(F&& f) {
        f_ = std::forward<F>(f);
        return *this;
    }
    hook& operator=(std::nullptr_t) {
        f_ = nullptr;
        return *this;
    }

    bool is_set() const override { return bool(f_); }
    const std::function<R(Args...)>& function() const { return f_; }
    explicit operator bool() const { return bool(f_); }
    R operator()(Args... args) const { return f_(std::forward<Args>(args)...); }

    // Calls the hook when it is set; otherwise answers `fallback`.
    template <typename Fallback, typename... Given>
    R call_or(Fallback fallback, Given&&... args) const {
        if (!f_) return R(fallback);
        return f_(std::forward<Given>(args)...);
    }

private:
    std::function<R(Args...)> f_;
};

// Calls a hook when it is set; what it answers is dropped.
template <typename R, typename... Params, typename... Args>
void call_hook(const hook<R(Params...)>& h, Args&&... args) {
    if (h) h(std::forward<Args>(args)...);
}

// The names of the hooks alive now that are not set.
std::vector<std::string> unset_hooks();
