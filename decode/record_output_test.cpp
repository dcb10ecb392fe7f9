// Tests of the pipe output: memory counts as released only once the pipe's reader has taken its bytes.
#include "decode/record_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <vector>

namespace decode {
namespace {

TEST(PipeOutput, MemoryIsReleasedAsTheReaderTakesIt) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::vector<uint8_t> bytes(10000, 0x5A);
    PipeOutput output(fds[1]);
    ASSERT_EQ(output.sendSome(bytes), bytes.size());
    EXPECT_EQ(output.released(), 0u);
    std::vector<uint8_t> taken(10000);
    ASSERT_EQ(read(fds[0], taken.data(), 4000), 4000);
    EXPECT_EQ(output.released(), 4000u);
    // Released memory may change without changing what the reader gets.
    const std::vector<uint8_t> original = bytes;
    std::fill(bytes.begin(), bytes.begin() + 4000, 0);
    ASSERT_EQ(read(fds[0], taken.data() + 4000, 6000), 6000);
    EXPECT_EQ(output.released(), 10000u);
    EXPECT_EQ(taken, original);
    close(fds[0]);
    close(fds[1]);
}

TEST(PipeOutput, BytesNoReaderIsLeftToTakeHoldNothingBack) {
    std::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::vector<uint8_t> bytes(5000, 1);
    PipeOutput output(fds[1]);
    ASSERT_EQ(output.sendSome(bytes), bytes.size());
    close(fds[0]);
    EXPECT_EQ(output.released(), 5000u);
    EXPECT_EQ(output.sendSome(bytes), 0u);
    close(fds[1]);
}

}  // namespace
}  // namespace decode
