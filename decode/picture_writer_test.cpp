// Tests of the picture writer thread: whole records in order, and a quiet stop once the reader is gone.
#include "decode/picture_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

#include "decode/fd_io.h"

namespace decode {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes readAll(int fd) {
    Bytes out;
    FdSource source(fd);
    uint8_t chunk[65536];
    while (size_t n = source.read(chunk, sizeof chunk)) out.insert(out.end(), chunk, chunk + n);
    return out;
}

TEST(PictureWriter, WritesEveryPictureWholeAndInOrder) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    Bytes received;
    std::thread reader([&] { received = readAll(fds[0]); });
    const uint32_t width = 300, height = 500;  // larger than a pipe holds
    Bytes expected;
    {
        PictureWriter writer(fds[1]);
        Bytes rows(size_t(width) * 4 * height);
        for (uint8_t n = 0; n < 5; ++n) {
            std::fill(rows.begin(), rows.end(), n);
            // In uneven bands, as the decoder may hand them over.
            ASSERT_TRUE(writer.begin(width, height));
            writer.rows(rows.data(), size_t(width) * 4, 128);
            writer.rows(rows.data() + size_t(width) * 4 * 128, size_t(width) * 4, height - 128 - 2);
            writer.rows(rows.data() + size_t(width) * 4 * (height - 2), size_t(width) * 4, 2);
            writer.end();
            const Bytes header{0, 0, 0x01, 0x2C, 0, 0, 0x01, 0xF4};
            expected.insert(expected.end(), header.begin(), header.end());
            expected.insert(expected.end(), rows.begin(), rows.end());
        }
        EXPECT_FALSE(writer.closed());
    }  // the destructor lets every queued picture out
    close(fds[1]);
    reader.join();
    close(fds[0]);
    EXPECT_TRUE(received == expected);
}

TEST(PictureWriter, StopsQuietlyWhenTheReaderIsGone) {
    std::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    close(fds[0]);
    const Bytes rows(16, 7);
    {
        PictureWriter writer(fds[1]);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!writer.closed() && std::chrono::steady_clock::now() < giveUp) {
            if (!writer.begin(2, 2)) continue;
            writer.rows(rows.data(), 8, 2);
            writer.end();
        }
        EXPECT_TRUE(writer.closed());
        EXPECT_FALSE(writer.begin(2, 2));  // nothing more once closed
    }
    close(fds[1]);
}

}  // namespace
}  // namespace decode
