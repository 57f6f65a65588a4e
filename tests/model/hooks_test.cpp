// The list of hooks and rules that lets a test see that none was left empty:
// every one that lives is listed, a copy too, and one that is gone is not;
// the empty ones are named.
#include "model/hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

int listed(const hook_base* h) {
    const auto& all = hook_base::all();
    return int(std::count(all.begin(), all.end(), h));
}

bool named_empty(const std::string& name) {
    const std::vector<std::string> names = unset_hooks();
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(Hooks, EveryLiveHookIsListedAndTheEmptyOnesAreNamed) {
    const std::size_t before = hook_base::all().size();
    {
        hook<void()> a{"test.first"};
        rule<int(int)> r{"test.rule", [](int n) { return n; }};
        EXPECT_EQ(hook_base::all().size(), before + 2);
        EXPECT_EQ(listed(&a), 1);
        EXPECT_TRUE(named_empty("test.first"));
        EXPECT_FALSE(named_empty("test.rule"));
        a = [] {};
        EXPECT_FALSE(named_empty("test.first"));

        // A copy is a hook of its own, listed while it lives.
        {
            hook<void()> copy(a);
            EXPECT_EQ(listed(&copy), 1);
            EXPECT_EQ(hook_base::all().size(), before + 3);
            copy = nullptr;
            EXPECT_TRUE(named_empty("test.first"));
        }
        EXPECT_EQ(hook_base::all().size(), before + 2);
        EXPECT_FALSE(named_empty("test.first"));
    }
    // Gone, they are listed no more (a list that kept them would hold
    // pointers to nothing: it is not walked then).
    ASSERT_EQ(hook_base::all().size(), before);
    for (const hook_base* h : hook_base::all()) {
        EXPECT_NE(std::string(h->name()), "test.first");
        EXPECT_NE(std::string(h->name()), "test.rule");
    }
}

}  // namespace
