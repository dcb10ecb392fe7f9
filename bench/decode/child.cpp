// A child process started from an argument list with its standard input and output on pipes, optionally
// held to chosen CPUs and with a chosen output pipe size.
#include "child.h"

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace bench {

bool pinThread(const std::vector<int>& cpus) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu : cpus) CPU_SET(cpu, &set);
    return sched_setaffinity(0, sizeof set, &set) == 0;
}

Child::Child(const std::vector<std::string>& argv, Options options) {
    int inPipe[2], outPipe[2];
    if (pipe2(inPipe, O_CLOEXEC) || pipe2(outPipe, O_CLOEXEC)) return;
    if (options.outputPipe > 0) fcntl(outPipe[1], F_SETPIPE_SZ, options.outputPipe);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    // The benchmark ignores SIGPIPE for itself; the programs it measures get the usual default.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // A new process takes its CPUs from the thread that starts it, before it runs any of its own code.
    cpu_set_t before;
    const bool pinning = !options.cpus.empty() && sched_getaffinity(0, sizeof before, &before) == 0;
    if (pinning) pinThread(options.cpus);
    if (posix_spawnp(&pid_, args[0], &actions, &attributes, args.data(), environ) != 0) pid_ = -1;
    if (pinning) sched_setaffinity(0, sizeof before, &before);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(inPipe[0]);
    close(outPipe[1]);
    in_ = inPipe[1];
    out_ = outPipe[0];
}

Child::~Child() {
    closeInput();
    closeOutput();
    wait();
}

bool Child::writeAll(const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = write(in_, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

void Child::closeInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
}

void Child::closeOutput() {
    if (out_ >= 0) close(out_);
    out_ = -1;
}

size_t Child::readSome(char* data, size_t size) {
    for (;;) {
        ssize_t n = read(out_, data, size);
        if (n >= 0) return size_t(n);
        if (errno != EINTR) return 0;
    }
}

bool Child::readExactly(char* data, size_t size) {
    while (size > 0) {
        size_t n = readSome(data, size);
        if (n == 0) return false;
        data += n;
        size -= n;
    }
    return true;
}

int Child::wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    rusage usage{};
    while (wait4(pid_, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    cpuMsTotal_ = ms(usage.ru_utime) + ms(usage.ru_stime);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

double Child::cpuMsSoFar() const {
    // The scheduler's own nanosecond count for each thread, the figure the exit's user and system times add
    // up to.
    double ms = 0;
    std::error_code ignored;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/task", ignored)) {
        std::ifstream stat(task.path() / "schedstat");
        double ns = 0;
        if (stat >> ns) ms += ns / 1e6;
    }
    return ms;
}

long Child::statusField(const char* name) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string key;
    long value = -1;
    while (status >> key) {
        if (key == name) {
            status >> value;
            break;
        }
        status.ignore(1 << 20, '\n');
    }
    return value;
}

}  // namespace bench
