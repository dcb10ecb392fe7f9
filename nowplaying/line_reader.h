// Reads lines from a file descriptor on a thread of its own, until end of input.
#pragma once

#include <functional>
#include <string>
#include <thread>

class LineReader {
public:
    using LineHandler = std::function<void(std::string line)>;
    using EndHandler = std::function<void()>;

    // A line longer than this is dropped whole, with one note on standard error.
    static constexpr size_t kLongestLine = 64 * 1024;

    // Lines arrive without their newline, in order, on the reader's thread; then the end, once.
    LineReader(int fd, LineHandler onLine, EndHandler onEnd);
    ~LineReader();  // waits for the end of input
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

private:
    void run();

    int fd_;
    LineHandler onLine_;
    EndHandler onEnd_;
    std::thread thread_;
};
