// Running a program over pipes for a test.
#include "program.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

// Runs a child with its standard streams on pipes and lets a test talk to it under deadlines.
// readLine() and readBytes() serve from outBuf_, which fill() tops up while also draining standard
// error, so a child that prints many errors does not stall. wait() reaps the child once and keeps
// the result in status_, after which no more signals are sent. The time limit has no timer of its
// own: fill() and wait() check it while they run.
extern char** environ;

namespace e2e {

std::string binPath(const std::string& name) {
    return std::string(OSTREL_BIN_DIR) + "/" + name;
}

namespace {
// Starts from the test's environment and applies the changes by name; an empty value removes the
// variable.
std::vector<std::string> mergedEnvironment(const std::map<std::string, std::string>& changes) {
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        // Splits at the first '=', so a value such as "unix:path=/tmp/bus" stays whole.
        auto eq = entry.find('=');
        if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [k, v] : changes) {
        if (v.empty())
            env.erase(k);
        else
            env[k] = v;
    }
    std::vector<std::string> out;
    for (const auto& [k, v] : env) out.push_back(k + "=" + v);
    return out;
}
}  // namespace

Program::Program(const std::string& path, Options options) {
    // Writing to a child that has exited then fails in write() instead of killing the test. The
    // setting holds for the whole process.
    signal(SIGPIPE, SIG_IGN);
    int inPipe[2], outPipe[2], errPipe[2];
    // Close-on-exec drops the original ends in the child, while the dup2 copies stay open. A child
    // that kept the write end of its own input would never see it end.
    if (pipe2(inPipe, O_CLOEXEC) || pipe2(outPipe, O_CLOEXEC) || pipe2(errPipe, O_CLOEXEC)) return;
    auto envStrings = mergedEnvironment(options.env);
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (auto& a : options.args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_ = fork();
    if (pid_ == 0) {
        dup2(inPipe[0], 0);
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        // 126 means the folder could not be entered and 127 that the program could not be started;
        // _exit skips the test's own exit handlers.
        if (!options.workDir.empty() && chdir(options.workDir.c_str()) != 0) _exit(126);
        // Ignored signals stay ignored across execve, so the default is restored first.
        signal(SIGPIPE, SIG_DFL);
        execve(path.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    // While the parent held these write ends open, reading would never reach the end of output.
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    in_ = inPipe[1];
    out_ = outPipe[0];
    err_ = errPipe[0];
    fcntl(out_, F_SETFL, O_NONBLOCK);
    fcntl(err_, F_SETFL, O_NONBLOCK);
    killAt_ = std::chrono::steady_clock::now() + options.limit;
}

Program::~Program() {
    // Ending the input lets programs that read until its end, such as cat, exit by themselves
    // before the kill.
    closeInput();
    if (pid_ > 0 && !status_) {
        if (wait(2s) < 0) {
            kill(SIGKILL);
            wait(5s);
        }
    }
    if (out_ >= 0) close(out_);
    if (err_ >= 0) close(err_);
}

bool Program::write(const std::string& bytes) {
    size_t done = 0;
    while (in_ >= 0 && done < bytes.size()) {
        ssize_t n = ::write(in_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // A pipe may take only part of the bytes, so the loop goes on from where it stopped.
        done += size_t(n);
    }
    return in_ >= 0;
}

void Program::closeInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
}

bool Program::fill(std::chrono::steady_clock::time_point deadline) {
    if (out_ < 0) return false;
    for (;;) {
        auto now = std::chrono::steady_clock::now();
        if (now >= killAt_ && !status_) kill(SIGKILL);
        // Waits for whichever comes first, the caller's deadline or the time limit. Past either
        // one the wait is 0, which still picks up output that is already there.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(std::min(deadline, killAt_) - now);
        // poll skips negative descriptors, so a closed error stream does no harm here.
        pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        int r = poll(fds, 2, int(std::max<long long>(0, left.count())));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        if (fds[1].revents) drainErrors(0);
        if (!fds[0].revents) continue;
        char buf[65536];
        ssize_t n = read(out_, buf, sizeof buf);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        // End of output: with out_ at -1 later calls fail at once, but bytes already in outBuf_
        // can still be read.
        if (n <= 0) {
            close(out_);
            out_ = -1;
            return false;
        }
        outBuf_.append(buf, size_t(n));
        return true;
    }
}

std::optional<std::string> Program::readLine(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto nl = outBuf_.find('\n');
        if (nl != std::string::npos) {
            std::string line = outBuf_.substr(0, nl);
            outBuf_.erase(0, nl + 1);
            return line;
        }
        // An unfinished last line stays in the buffer for readBytes().
        if (!fill(deadline)) return std::nullopt;
    }
}

std::optional<std::string> Program::readBytes(size_t n, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (outBuf_.size() < n)
        if (!fill(deadline)) return std::nullopt;
    std::string bytes = outBuf_.substr(0, n);
    outBuf_.erase(0, n);
    return bytes;
}

void Program::drainErrors(int timeoutMs) {
    while (err_ >= 0) {
        pollfd fd{err_, POLLIN, 0};
        if (poll(&fd, 1, timeoutMs) <= 0) return;
        char buf[8192];
        ssize_t n = read(err_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            close(err_);
            err_ = -1;
            return;
        }
        errBuf_.append(buf, size_t(n));
    }
}

std::string Program::errors() {
    drainErrors(0);
    return errBuf_;
}

int Program::wait(std::chrono::milliseconds timeout) {
    if (status_) return *status_;
    if (pid_ <= 0) return -1;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int st = 0;
        pid_t r = waitpid(pid_, &st, WNOHANG);
        if (r == pid_) {
            // Exit code 3 gives 3; death by SIGKILL gives 128 + 9 = 137.
            status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            drainErrors(0);
            return *status_;
        }
        auto now = std::chrono::steady_clock::now();
        if (now >= killAt_) kill(SIGKILL);
        // A timeout does not end the child, so wait() can be called again.
        if (now >= deadline) return -1;
        // Doubles as the pause between checks; once standard error is closed it returns at once,
        // so usleep takes over.
        drainErrors(10);
        if (err_ < 0) usleep(10000);
    }
}

void Program::kill(int signal) {
    // A pid of -1 would signal every process we may reach, and a reaped pid may belong to another
    // program.
    if (pid_ > 0 && !status_) ::kill(pid_, signal);
}

}  // namespace e2e
