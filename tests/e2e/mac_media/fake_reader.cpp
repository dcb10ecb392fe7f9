// A stand-in for the reader library that perl loads, driven through a folder named by OSTREL_FAKE_READER:
// each start appends a line to "starts"; every command line read is appended to "commands"; the lines of
// "say" are printed as the file grows, "@NOW@" and "@NOW-<seconds>@" becoming the time in seconds since
// 1970, and a line "@EXIT <status>@" ends the process with that status. End of input exits with 0.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

void append(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    if (::write(fd, text.data(), text.size()) < 0) {
    }
    ::close(fd);
}

std::string withTimes(std::string line) {
    for (size_t at; (at = line.find("@NOW")) != std::string::npos;) {
        const size_t end = line.find('@', at + 1);
        if (end == std::string::npos) break;
        const double ago = end > at + 4 ? std::atof(line.c_str() + at + 5) : 0;
        // Whole milliseconds, cut down, so that the island's clock never reads earlier than this.
        const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
        char number[64];
        std::snprintf(number, sizeof number, "%.3f", double(ms) / 1000 - ago);
        line.replace(at, end + 1 - at, number);
    }
    return line;
}

void logCommands(std::string folder) {
    std::string pending;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(0, buffer, sizeof buffer);
        if (n <= 0) break;
        pending.append(buffer, size_t(n));
        for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1))
            append(folder + "/commands", pending.substr(0, nl + 1));
    }
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace

extern "C" __attribute__((visibility("default"), noreturn)) void pn_media_run(void*, void*) {
    const char* dir = std::getenv("OSTREL_FAKE_READER");
    const std::string folder = dir ? dir : ".";
    append(folder + "/starts", "start\n");
    std::thread(logCommands, folder).detach();
    size_t done = 0;  // bytes of "say" already handled
    for (;;) {
        std::string all;
        if (FILE* f = std::fopen((folder + "/say").c_str(), "rb")) {
            char chunk[4096];
            for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) all.append(chunk, n);
            std::fclose(f);
        }
        for (size_t nl; (nl = all.find('\n', done)) != std::string::npos; done = nl + 1) {
            const std::string line = all.substr(done, nl - done);
            if (line.rfind("@EXIT ", 0) == 0) {
                std::fflush(stdout);
                std::_Exit(std::atoi(line.c_str() + 6));
            }
            std::printf("%s\n", withTimes(line).c_str());
            std::fflush(stdout);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
