// The harness itself: pipes, environment, exit statuses and the time limit.
#include <gtest/gtest.h>

#include "private_bus.h"
#include "program.h"
#include "tools.h"

using namespace e2e;

// Tests the pipe, environment, exit status and time limit handling of Program with small system
// tools, then uses it to ask a private bus for its id.
TEST(Program, EchoesLinesAndReportsExit) {
    Program cat("/bin/cat", {});
    ASSERT_TRUE(cat.writeLine("one"));
    // The last piece has no newline, so readLine() could not return it; readBytes() can.
    ASSERT_TRUE(cat.write("two\nthree"));
    EXPECT_EQ(cat.readLine(), "one");
    EXPECT_EQ(cat.readLine(), "two");
    cat.closeInput();
    EXPECT_EQ(cat.readBytes(5), "three");
    EXPECT_EQ(cat.readLine(), std::nullopt);
    EXPECT_EQ(cat.wait(), 0);
}

TEST(Program, PassesEnvironmentAndCollectsErrors) {
    Program sh("/bin/sh",
               {.args = {"-c", "echo \"$GREETING\"; echo oops >&2; exit 3"}, .env = {{"GREETING", "hello"}}});
    EXPECT_EQ(sh.readLine(), "hello");
    EXPECT_EQ(sh.wait(), 3);
    EXPECT_NE(sh.errors().find("oops"), std::string::npos);
}

TEST(Program, KillsAfterItsLimit) {
    Program sleeper("/bin/sleep", {.args = {"30"}, .limit = 200ms});
    // Returns at the 200 ms limit, not after 2 s, because reading never waits beyond the kill
    // time.
    EXPECT_EQ(sleeper.readLine(2s), std::nullopt);
    // wait() sends the kill and reports it as 128 + 9 = 137.
    EXPECT_EQ(sleeper.wait(2s), 128 + SIGKILL);
}

TEST(PrivateBus, StartsAndAnswers) {
    REQUIRE_TOOL("dbus-daemon");
    REQUIRE_TOOL("dbus-send");
    PrivateBus bus;
    ASSERT_TRUE(bus.ok());
    // Reaches the bus only through the variable in env().
    Program send("/usr/bin/dbus-send", {.args = {"--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                                 "/org/freedesktop/DBus", "org.freedesktop.DBus.GetId"},
                                        .env = bus.env()});
    EXPECT_EQ(send.wait(), 0) << send.errors();
}
