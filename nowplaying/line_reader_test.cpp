// The input reader: whole lines in order, a last line without newline, overlong lines dropped, one end.
#include "nowplaying/line_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Sends lines through a pipe and checks what the reader hands over, including one line just over
// the limit and one exactly at it. The reader's thread fills the vector and the counter without a
// lock. They may be read afterwards only because the inner scope ends first and the reader's
// destructor joins the thread.
TEST(InputReader, DeliversLinesInOrderThenTheEnd) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::vector<std::string> lines;
    int ends = 0;
    {
        LineReader reader(
            fds[0], [&](std::string line) { lines.push_back(std::move(line)); }, [&] { ++ends; });
        std::string input = "first\nsecond\r\n\n";
        input += std::string(LineReader::kLongestLine + 1, 'x') + "\n";
        input += std::string(LineReader::kLongestLine, 'y') + "\nlast";
        // A write may take fewer bytes than asked. The input is over 128 KiB, so the reader has to
        // be draining the pipe already while this loop runs.
        for (size_t done = 0; done < input.size();) {
            ssize_t wrote = write(fds[1], input.data() + done, input.size() - done);
            ASSERT_GT(wrote, 0);
            done += size_t(wrote);
        }
        // Closing the writing end is what gives the reader its end of input; without it the join
        // at the end of the scope would wait forever.
        close(fds[1]);
    }
    close(fds[0]);
    // Six lines go in and five come out, as the one of 65537 bytes is dropped and the one of 65536
    // is kept.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "first");
    // The reader leaves the carriage return in place; splitLine drops it later.
    EXPECT_EQ(lines[1], "second\r");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], std::string(LineReader::kLongestLine, 'y'));
    EXPECT_EQ(lines[4], "last");
    EXPECT_EQ(ends, 1);
}

}  // namespace
