// Measures ostreldecode against `ffmpeg -f h264 -i - -f rawvideo -pix_fmt bgra -` on a phone-sized stream:
// whole-program throughput at one decoding thread each, latency per access unit, and memory over a long run.
// Run by hand after a build: build/bin/decode_bench [--runs 5] [--loops 20]
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "child.h"
#include "stream.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1080, kHeight = 2340, kFps = 60, kFrames = 300;
constexpr size_t kPictureBytes = size_t(kWidth) * kHeight * 4;

// With `singleThread`, one decoding thread and one filter thread, as ostreldecode decodes; otherwise
// ffmpeg's own default threading, for reference. Passthrough keeps every picture.
std::vector<std::string> ffmpegCommand(bool singleThread) {
    std::vector<std::string> command{"ffmpeg", "-loglevel", "error"};
    if (singleThread) command.insert(command.end(), {"-threads", "1", "-filter_threads", "1"});
    command.insert(command.end(), {"-f", "h264", "-i", "-", "-fps_mode", "passthrough", "-f", "rawvideo",
                                   "-pix_fmt", "bgra", "-"});
    return command;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::min(values.size() - 1, size_t(p * values.size()))];
}

// Feeds `input` from a thread and reads all output; seconds from start to end of output, or -1.
double timeWholeRun(const std::vector<std::string>& command, const std::vector<const std::string*>& input,
                    size_t expectedBytes) {
    std::vector<char> buffer(1 << 20);
    const auto start = Clock::now();
    bench::Child child(command);
    if (!child.started()) return -1;
    std::thread writer([&] {
        for (const std::string* part : input)
            if (!child.writeAll(part->data(), part->size())) break;
        child.closeInput();
    });
    size_t total = 0;
    while (size_t n = child.readSome(buffer.data(), buffer.size())) total += n;
    writer.join();
    const int status = child.wait();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (status != 0 || total != expectedBytes) {
        std::fprintf(stderr, "%s: status %d, %zu bytes of output, %zu expected\n", command[0].c_str(), status,
                     total, expectedBytes);
        return -1;
    }
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    // A child that ends early must show up as a failed write and its status, not end the benchmark silently.
    std::signal(SIGPIPE, SIG_IGN);
    int runs = 5, loops = 20;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
        if (std::string(argv[i]) == "--loops") loops = std::max(2, std::atoi(argv[i + 1]));
    }
    const std::string decoder = std::string(OSTREL_BIN_DIR) + "/ostreldecode";
    std::string folder = (std::filesystem::temp_directory_path() / "decode-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    struct Cleanup {
        std::string path;
        ~Cleanup() { std::filesystem::remove_all(path); }
    } cleanup{folder};

    std::printf("making a %dx%d, %d fps, %d-frame stream...\n", kWidth, kHeight, kFps, kFrames);
    bench::Stream stream = bench::makeStream(folder, kWidth, kHeight, kFps, kFrames);
    if (stream.annexB.empty() || stream.unitRecords.size() != size_t(kFrames)) {
        std::fprintf(stderr, "could not make the stream (%zu access units)\n", stream.unitRecords.size());
        return 1;
    }
    std::printf("stream: %zu bytes, %zu access units\n", stream.annexB.size(), stream.unitRecords.size());

    // Throughput: the whole stream in as fast as it is taken, every picture read out.
    std::vector<const std::string*> records{&stream.parameterSetRecord};
    for (const std::string& r : stream.unitRecords) records.push_back(&r);
    const std::vector<const std::string*> annexB{&stream.annexB};
    std::vector<double> ours, theirs, theirsThreaded;
    for (int run = 0; run < runs; ++run) {
        double a = timeWholeRun({decoder}, records, kFrames * (kPictureBytes + 8));
        double b = timeWholeRun(ffmpegCommand(true), annexB, kFrames * kPictureBytes);
        double c = timeWholeRun(ffmpegCommand(false), annexB, kFrames * kPictureBytes);
        if (a < 0 || b < 0 || c < 0) return 1;
        ours.push_back(a);
        theirs.push_back(b);
        theirsThreaded.push_back(c);
    }
    const double oursFps = kFrames / median(ours), theirsFps = kFrames / median(theirs);
    std::printf("throughput, 1 decoding thread each, median of %d runs:\n", runs);
    std::printf("  ostreldecode %.1f pictures/s (%.3f s)\n", oursFps, median(ours));
    std::printf("  ffmpeg       %.1f pictures/s (%.3f s)\n", theirsFps, median(theirs));
    std::printf("  ratio        %.2f\n", oursFps / theirsFps);
    std::printf("  for reference, ffmpeg with its default threading: %.1f pictures/s\n",
                kFrames / median(theirsThreaded));

    // Latency: one access unit written, then its whole picture read, before the next is written.
    {
        bench::Child child({decoder});
        std::vector<char> picture(kPictureBytes + 8);
        std::vector<double> latencies;
        if (!child.writeAll(stream.parameterSetRecord.data(), stream.parameterSetRecord.size())) return 1;
        for (const std::string& r : stream.unitRecords) {
            const auto start = Clock::now();
            if (!child.writeAll(r.data(), r.size()) || !child.readExactly(picture.data(), picture.size())) {
                std::fprintf(stderr, "latency run: no picture\n");
                return 1;
            }
            latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        child.closeInput();
        std::printf("latency, access unit written to picture read (%d units):\n", kFrames);
        std::printf(
            "  median %.2f ms, 90th percentile %.2f ms, worst %.2f ms (one frame at %d fps: %.2f ms)\n",
            median(latencies), percentile(latencies, 0.9), percentile(latencies, 1.0), kFps, 1000.0 / kFps);
    }

    // Memory: the stream again and again, parameter sets first each time, resident size after each pass.
    {
        bench::Child child({decoder});
        std::thread writer([&] {
            for (int loop = 0; loop < loops; ++loop)
                for (const std::string* part : records)
                    if (!child.writeAll(part->data(), part->size())) return;
            child.closeInput();
        });
        std::vector<char> picture(kPictureBytes + 8);
        std::vector<long> resident;
        for (int loop = 0; loop < loops; ++loop) {
            for (int i = 0; i < kFrames; ++i)
                if (!child.readExactly(picture.data(), picture.size())) break;
            resident.push_back(child.residentKib());
        }
        const long peak = child.peakKib();
        writer.join();
        std::printf(
            "memory over %d pictures (%d passes): resident after pass 1 %ld KiB, after pass %d %ld KiB, "
            "peak %ld KiB\n",
            loops * kFrames, loops, resident.front(), loops, resident.back(), peak);
    }
    return 0;
}
