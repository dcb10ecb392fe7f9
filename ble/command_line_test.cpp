// Checks the token line rules and the wanted state of the command line.
#include "ble/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

namespace ble {
namespace {

// The token read from a pipe that a writer fills with the input, and what was left unread after it.
std::pair<QByteArray, QByteArray> readFrom(const QByteArray& input) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    std::thread writer([&] {
        qsizetype at = 0;
        while (at < input.size()) {
            const ssize_t n = write(fds[1], input.constData() + at, size_t(input.size() - at));
            if (n <= 0) break;
            at += n;
        }
        close(fds[1]);
    });
    QByteArray token = readTokenLine(fds[0]);
    QByteArray rest;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) rest.append(buf, n);
    close(fds[0]);
    writer.join();
    return {token, rest};
}

TEST(TokenLine, DropsOnlyTheLineEndAndReadsNoFurther) {
    struct Case {
        QByteArray input, token, rest;
    };
    const Case cases[] = {
        {"abc\n", "abc", ""},
        {"abc\r\n", "abc", ""},
        {" a b \t\n", " a b \t", ""},
        {"a\rb\n", "a\rb", ""},
        {"abc", "abc", ""},
        {"abc\r", "abc\r", ""},
        {"first\nsecond\n", "first", "second\n"},
        {"\nsecond\n", "", "second\n"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        auto [token, rest] = readFrom(c.input);
        EXPECT_EQ(token, c.token) << c.input.toHex().constData();
        EXPECT_EQ(rest, c.rest) << c.input.toHex().constData();
    }
}

TEST(TokenLine, LongestLineIsKeptAndALongerOneCountsAsNoTokenButIsReadToItsEnd) {
    auto [longest, afterLongest] = readFrom(QByteArray(kMaxTokenLine, 'x') + "\nnext\n");
    EXPECT_EQ(longest.size(), kMaxTokenLine);
    EXPECT_EQ(afterLongest, "next\n");
    for (qsizetype size : {kMaxTokenLine + 1, 3 * kMaxTokenLine}) {
        auto [token, rest] = readFrom(QByteArray(size, 'x') + "\n");
        EXPECT_TRUE(token.isEmpty()) << size;
        EXPECT_EQ(rest, "") << size;  // nothing of the line is left for the host to be stuck on
    }
}

TEST(WantedState, OnlyExactOnOrOffAsFirstArgument) {
    struct Case {
        QStringList args;
        std::optional<bool> want;
    };
    const Case cases[] = {
        {{"on"}, true},          {{"off"}, false},           {{"on", "extra"}, true},
        {{}, std::nullopt},      {{"ON"}, std::nullopt},     {{"toggle"}, std::nullopt},
        {{"on "}, std::nullopt}, {{"", "on"}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(wantedState(c.args), c.want) << c.args.join(',').toStdString();
}

}  // namespace
}  // namespace ble
