// Reads lines from a file descriptor on a thread of its own, until end of input.
#include "nowplaying/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

// Gathers bytes into a line, hands it to onLine_ at each newline, and calls onEnd_ once when read
// reports the end or an error. The thread starts inside the initialiser list, so thread_ has to
// stay the last member, after all that run() uses. Both handlers run on that thread and must pass
// work on themselves if it belongs elsewhere. The destructor joins and so blocks until the input
// ends.
LineReader::LineReader(int fd, LineHandler onLine, EndHandler onEnd)
    : fd_(fd), onLine_(std::move(onLine)), onEnd_(std::move(onEnd)), thread_([this] { run(); }) {}

LineReader::~LineReader() {
    thread_.join();
}

void LineReader::run() {
    std::string line;
    bool tooLong = false;
    char buffer[4096];
    for (;;) {
        ssize_t got = read(fd_, buffer, sizeof buffer);
        // A signal can interrupt read without any input being lost, so this is a retry and not the
        // end.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        for (const char* p = buffer; p < buffer + got; ++p) {
            if (*p == '\n') {
                if (!tooLong) onLine_(std::move(line));
                // The line was moved from and its content is now unspecified; clearing makes it
                // empty for the next one.
                line.clear();
                tooLong = false;
            } else if (tooLong) {
                continue;
            } else if (line.size() == kLongestLine) {
                // Reached by the first byte beyond the limit, number 65537. The flag then skips
                // the rest up to the newline, which keeps it to one note for each line.
                std::fputs("ostrelnowplaying: an input line longer than 64 KiB was dropped\n", stderr);
                tooLong = true;
                line.clear();
            } else {
                line.push_back(*p);
            }
        }
    }
    // Input may end without a final newline. If it did end with one, the line is empty here and no
    // extra line is delivered.
    if (!line.empty() && !tooLong) onLine_(std::move(line));
    onEnd_();
}
