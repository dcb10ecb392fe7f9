// Tests of whole writes over a pipe: partial writes are carried on, a closed reader is reported.
#include "decode/fd_io.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <thread>
#include <vector>

namespace decode {
namespace {

TEST(DecodeWriteAll, CarriesOnOverPartialWrites) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Far more than a pipe holds, so the kernel takes it in pieces.
    std::vector<uint8_t> data(3 << 20);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 31 + (i >> 12));
    std::vector<uint8_t> received;
    std::thread reader([&] {
        FdSource source(fds[0]);
        uint8_t chunk[1000];
        while (size_t n = source.read(chunk, sizeof chunk)) received.insert(received.end(), chunk, chunk + n);
    });
    EXPECT_TRUE(writeAll(fds[1], data));
    close(fds[1]);
    reader.join();
    close(fds[0]);
    EXPECT_TRUE(received == data);
}

TEST(DecodeWriteAll, FailsOnceTheReaderIsGone) {
    std::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    close(fds[0]);
    const uint8_t byte = 1;
    EXPECT_FALSE(writeAll(fds[1], ByteView(&byte, 1)));
    close(fds[1]);
}

}  // namespace
}  // namespace decode
