// Measures the island's host link from outside: the island runs as its own process with no display and
// takes each mix of host messages on its standard input, as fast as the pipe takes them or at a set
// rate; the benchmark prints the messages applied per second and the island's peak resident memory.
// Run by hand after a build:
//   build/bin/host_link_bench [--messages 100000] [--rate 0 (as fast as possible)] [--mix pings|realistic|state]
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "child.h"
#include "mixes.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Result {
    double seconds = -1;
    double cpuSeconds = -1;  // the island's own, user and system, over its whole life
    long startKib = -1;      // peak resident memory once the island was ready
    long peakKib = -1;       // peak resident memory once every message was applied
    long idleKib = -1;       // resident memory a moment after, with the host idle
};

// Reads the island's events line by line and counts its pongs.
class Events {
public:
    explicit Events(bench::Child& island) : island_(island) {}
    // Reads until the line `wanted` has been seen `count` times; false at end of output first.
    bool await(const std::string& wanted, size_t count) {
        while (seen_ < count) {
            const size_t end = pending_.find('\n', at_);
            if (end == std::string::npos) {
                pending_.erase(0, at_);
                at_ = 0;
                char buffer[1 << 16];
                const size_t n = island_.readSome(buffer, sizeof buffer);
                if (n == 0) return false;
                pending_.append(buffer, n);
                continue;
            }
            if (pending_.compare(at_, end - at_, wanted) == 0) ++seen_;
            at_ = end + 1;
        }
        seen_ = 0;
        return true;
    }

private:
    bench::Child& island_;
    std::string pending_;
    size_t at_ = 0;
    size_t seen_ = 0;
};

// Writes the lines in batches of up to 64 KiB: at once, or with each line sent when it is due at `rate`
// messages a second.
void feed(bench::Child& island, const std::vector<std::string>& lines, double rate) {
    const auto start = Clock::now();
    std::string batch;
    for (size_t i = 0; i < lines.size();) {
        size_t due = lines.size();
        if (rate > 0) {
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(double(i) / rate)));
            const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
            due = std::min(lines.size(), size_t(elapsed * rate) + 1);
        }
        batch.clear();
        while (i < due && batch.size() < (1 << 16)) batch += lines[i++];
        if (!island.writeAll(batch.data(), batch.size())) return;
    }
}

Result run(const bench::Mix& mix, double rate) {
    Result result;
    bench::Child island({std::string(OSTREL_BIN_DIR) + "/ostrelisland", "--test"}, {});
    if (!island.started()) return result;
    Events events(island);
    if (!events.await(R"({"e":"ready"})", 1)) return result;
    // Host messages are applied once the event loop runs: a first pong says it does.
    const std::string ping = "{\"t\":\"ping\"}\n";
    if (!island.writeAll(ping.data(), ping.size()) || !events.await(R"({"e":"pong"})", 1)) return result;
    result.startKib = island.peakKib();

    std::vector<std::string> lines = mix.lines;
    lines.push_back(ping);  // applied after every other message, since the order holds
    const auto start = Clock::now();
    std::thread writer([&] { feed(island, lines, rate); });
    const bool answered = events.await(R"({"e":"pong"})", mix.pings + 1);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.peakKib = island.peakKib();
    writer.join();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    result.idleKib = island.residentKib();
    island.closeInput();
    const int status = island.wait();
    result.cpuSeconds = island.cpuMsTotal() / 1000;
    if (!answered || status != 0) {
        std::fprintf(stderr, "%s: the island ended with status %d before answering every ping\n",
                     mix.name.c_str(), status);
        return result;
    }
    result.seconds = seconds;
    return result;
}

double megabytes(long kib) {
    return double(kib) * 1024 / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    size_t count = 100000;
    double rate = 0;
    std::string only;  // one mix by its first word, for profiling; all three when empty
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--messages") count = std::strtoul(argv[i + 1], nullptr, 10);
        if (std::string(argv[i]) == "--rate") rate = std::atof(argv[i + 1]);
        if (std::string(argv[i]) == "--mix") only = argv[i + 1];
    }
    // The island as the host starts it, with no display, no sound server and a log folder of its own.
    std::string folder = (std::filesystem::temp_directory_path() / "host-link-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("PELLORAN_SUPPORT", folder.c_str(), 1);
    setenv("PULSE_SERVER", (folder + "/no-sound-server").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);

    std::printf(
        "host link: %zu messages a mix into ostrelisland --test (offscreen), %s\n", count,
        rate > 0 ? (std::to_string(int(rate)) + " a second").c_str() : "as fast as the pipe takes them");
    std::printf("goals: at least 20,000 messages a second, peak resident memory under 80 MB\n\n");
    std::printf("%-12s %8s %12s %11s %14s %10s %10s\n", "mix", "seconds", "messages/s", "island CPU",
                "peak (VmHWM)", "at start", "idle after");
    bool ok = true;
    for (const bench::Mix& mix :
         {bench::pingMix(count), bench::realisticMix(count), bench::stateMix(count)}) {
        if (!only.empty() && mix.name.substr(0, only.size()) != only && !mix.name.ends_with(only)) continue;
        const Result r = run(mix, rate);
        if (r.seconds < 0) {
            ok = false;
            continue;
        }
        std::printf("%-12s %8.2f %12.0f %9.2f s %11.1f MB %7.1f MB %7.1f MB\n", mix.name.c_str(), r.seconds,
                    double(mix.lines.size()) / r.seconds, r.cpuSeconds, megabytes(r.peakKib),
                    megabytes(r.startKib), megabytes(r.idleKib));
        std::fflush(stdout);
    }
    std::filesystem::remove_all(folder);
    return ok ? 0 : 1;
}
