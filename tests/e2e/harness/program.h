// A built program run over pipes, with its own environment and a time limit, read line by line.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

// Path of a deliverable in the build's bin folder.
std::string binPath(const std::string& name);

class Program {
public:
    struct Options {
        std::vector<std::string> args;
        // Added to (or, with an empty value, removed from) the test's own environment.
        std::map<std::string, std::string> env;
        std::string workDir;
        std::chrono::milliseconds limit = 30s;  // killed when still running after this
    };

    Program(const std::string& path, Options options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool write(const std::string& bytes);
    bool writeLine(const std::string& line) { return write(line + "\n"); }
    void closeInput();

    // The next line of standard output without its newline; nothing on end of output or timeout.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout = 10s);
    // Exactly n bytes of standard output, or nothing when it ends or times out first.
    std::optional<std::string> readBytes(size_t n, std::chrono::milliseconds timeout = 10s);
    // Standard error collected so far (drained without blocking).
    std::string errors();

    // Waits for the exit and returns the status; a signal gives 128 + its number; -1 on timeout.
    int wait(std::chrono::milliseconds timeout = 10s);
    void kill(int signal);
    int pid() const { return pid_; }

private:
    bool fill(std::chrono::steady_clock::time_point deadline);
    void drainErrors(int timeoutMs);

    int pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string outBuf_, errBuf_;
    std::optional<int> status_;
    std::chrono::steady_clock::time_point killAt_;
};

}  // namespace e2e
