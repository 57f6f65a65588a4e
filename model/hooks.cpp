/*
 * Keeps a list of the addresses of live hook_base objects: construction appends to it, destruction
 * removes, and unset_hooks walks it for the empty ones.
 */
#include "model/hooks.h"

#include <algorithm>

namespace {

// Built on first use, so that global hooks of other files can register during static
// initialization in whatever order it runs.
std::vector<hook_base*>& registry() {
    static std::vector<hook_base*> hooks;
    return hooks;
}

}  // namespace

hook_base::hook_base(const char* name) : name_(name) { registry().push_back(this); }

hook_base::hook_base(const hook_base& other) : name_(other.name_) { registry().push_back(this); }

hook_base::~hook_base() {
    auto& hooks = registry();
    hooks.erase(std::remove(hooks.begin(), hooks.end(), this), hooks.end());
}

const std::vector<hook_base*>& hook_base::all() { return registry(); }

std::vector<std::string> unset_hooks() {
    std::vector<std::string> names;
    for (const hook_base* h : hook_base::all())
        if (!h->is_set()) names.emplace_back(h->name());
    return names;
}
