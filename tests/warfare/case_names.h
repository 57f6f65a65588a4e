// The names of table-driven cases as test names: a case's `name` with every
// character but letters and digits left out.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace warfare_test {

struct case_name {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string name;
        for (const char* p = info.param.name; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    }
};

}  // namespace warfare_test
