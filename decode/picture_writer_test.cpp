// Tests of the picture writer: whole records in order to a pipe or a file, a slow reader that still gets
// every picture intact, and a quiet stop once the reader is gone.
#include "decode/picture_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>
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

// The byte of picture `n` at `at`: every picture, row and column differs from its neighbours.
uint8_t pattern(uint32_t n, size_t at) {
    return uint8_t(n * 131 + at * 7 + at / 4093);
}

// Hands a picture over in uneven bands, as the decoder may; true unless the writer refused it.
bool sendPicture(PictureWriter& writer, uint32_t n, uint32_t width, uint32_t height) {
    uint8_t* pixels = writer.begin(width, height);
    if (!pixels) return false;
    const size_t rowBytes = size_t(width) * 4;
    const uint32_t bands[] = {std::min(height, 3u), std::min(height, height / 2 + 1), height};
    uint32_t done = 0;
    for (uint32_t upTo : bands) {
        for (; done < upTo; ++done)
            for (size_t i = 0; i < rowBytes; ++i)
                pixels[done * rowBytes + i] = pattern(n, done * rowBytes + i);
        writer.rowsReady(done);
    }
    writer.end();
    return true;
}

Bytes expectedRecord(uint32_t n, uint32_t width, uint32_t height) {
    Bytes out{uint8_t(width >> 24),  uint8_t(width >> 16),  uint8_t(width >> 8),  uint8_t(width),
              uint8_t(height >> 24), uint8_t(height >> 16), uint8_t(height >> 8), uint8_t(height)};
    for (size_t i = 0; i < size_t(width) * 4 * height; ++i) out.push_back(pattern(n, i));
    return out;
}

TEST(PictureWriter, WritesEveryPictureWholeAndInOrderToAPipeOrAFile) {
    // Sizes above and below what a pipe holds.
    const std::pair<uint32_t, uint32_t> sizes[] = {{300, 500}, {7, 3}, {300, 500}, {1, 1}, {64, 64}};
    for (bool toPipe : {true, false}) {
        SCOPED_TRACE(toPipe ? "pipe" : "file");
        Bytes expected, received;
        int fds[2] = {-1, -1};
        std::FILE* file = nullptr;
        std::thread reader;
        if (toPipe) {
            ASSERT_EQ(pipe(fds), 0);
            reader = std::thread([&] { received = readAll(fds[0]); });
        } else {
            file = std::tmpfile();
            ASSERT_TRUE(file);
            fds[1] = dup(fileno(file));
        }
        {
            PictureWriter writer(outputFor(fds[1]));
            for (uint32_t n = 0; n < 5; ++n) {
                ASSERT_TRUE(sendPicture(writer, n, sizes[n].first, sizes[n].second));
                Bytes record = expectedRecord(n, sizes[n].first, sizes[n].second);
                expected.insert(expected.end(), record.begin(), record.end());
            }
            EXPECT_FALSE(writer.closed());
        }  // the destructor lets every queued picture out
        close(fds[1]);
        if (toPipe) {
            reader.join();
            close(fds[0]);
        } else {
            int copy = dup(fileno(file));
            lseek(copy, 0, SEEK_SET);
            received = readAll(copy);
            close(copy);
            std::fclose(file);
        }
        EXPECT_TRUE(received == expected);
    }
}

TEST(PictureWriter, ASlowReaderPausingAtRandomGetsEveryPictureIntact) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // A small pipe holds several small pictures at once, and only part of a large one.
    fcntl(fds[1], F_SETPIPE_SZ, 65536);
    const std::pair<uint32_t, uint32_t> sizes[] = {{40, 30}, {300, 200}, {16, 16}, {5, 1}};
    constexpr uint32_t kPictures = 160;
    Bytes received;
    std::thread reader([&] {
        std::mt19937 random(7);
        FdSource source(fds[0]);
        Bytes chunk(200000);
        for (;;) {
            if (random() % 3 == 0) std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
            const size_t n = source.read(chunk.data(), 1 + random() % chunk.size());
            if (n == 0) break;
            received.insert(received.end(), chunk.begin(), chunk.begin() + ptrdiff_t(n));
        }
    });
    Bytes expected;
    {
        PictureWriter writer(std::make_unique<PipeOutput>(fds[1]));
        for (uint32_t n = 0; n < kPictures; ++n) {
            auto [width, height] = sizes[n % 4];
            ASSERT_TRUE(sendPicture(writer, n, width, height));
            Bytes record = expectedRecord(n, width, height);
            expected.insert(expected.end(), record.begin(), record.end());
        }
    }
    close(fds[1]);
    reader.join();
    close(fds[0]);
    ASSERT_EQ(received.size(), expected.size());
    size_t at = 0;
    for (uint32_t n = 0; n < kPictures; ++n) {
        auto [width, height] = sizes[n % 4];
        const size_t size = 8 + size_t(width) * 4 * height;
        EXPECT_TRUE(std::equal(expected.begin() + ptrdiff_t(at), expected.begin() + ptrdiff_t(at + size),
                               received.begin() + ptrdiff_t(at)))
            << "picture " << n << " changed on its way";
        at += size;
    }
}

TEST(PictureWriter, StopsQuietlyWhenTheReaderIsGone) {
    std::signal(SIGPIPE, SIG_IGN);
    // The reader leaves at once, or after some bytes with more still in the pipe.
    for (size_t takes : {size_t(0), size_t(1000)}) {
        SCOPED_TRACE(takes);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::thread reader([&] {
            std::vector<uint8_t> some(takes);
            if (takes) read(fds[0], some.data(), takes);
            close(fds[0]);
        });
        {
            PictureWriter writer(outputFor(fds[1]));
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            for (uint32_t n = 0; !writer.closed() && std::chrono::steady_clock::now() < giveUp; ++n)
                sendPicture(writer, n, 10, 10);
            EXPECT_TRUE(writer.closed());
            EXPECT_EQ(writer.begin(2, 2), nullptr);  // nothing more once closed
        }
        reader.join();
        close(fds[1]);
    }
}

}  // namespace
}  // namespace decode
