// Test tools that end-to-end tests need from the machine: a missing one skips, and under CI=true fails.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace e2e {

// Full path of a tool on PATH (or an absolute path that is executable), "" when absent.
std::string findTool(const std::string& name);
bool underCi();

}  // namespace e2e

// Use at the top of a test: REQUIRE_TOOL("dbus-daemon");
#define REQUIRE_TOOL(name)                                                 \
    do {                                                                   \
        if (::e2e::findTool(name).empty()) {                               \
            if (::e2e::underCi()) FAIL() << "missing test tool: " << name; \
            GTEST_SKIP() << "missing test tool: " << name;                 \
        }                                                                  \
    } while (0)
