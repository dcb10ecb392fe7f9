// Measures ostreldecode against the ffmpeg command line decoding the same stream to raw BGRA, like with like:
// both pinned to one CPU and writing into a 1 MiB pipe, the reader on a CPU of its own, repetitions
// interleaved, start-up apart from throughput, every picture compared; then latency and memory.
// Run by hand after a build: build/bin/decode_bench [--reps 7] [--passes 20] [--cpus DECODER,READER,HASHER]
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "child.h"
#include "cpus.h"
#include "runs.h"
#include "stream.h"

namespace {

constexpr int kWidth = 1080, kHeight = 2340, kFps = 60, kFrames = 300;
constexpr int kPipe = 1 << 20;

struct Spread {
    double median = 0, low = 0, high = 0;
};

Spread spread(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    if (values.empty()) return {};
    return {values[values.size() / 2], values.front(), values.back()};
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + (w.find(' ') == std::string::npos ? w : "'" + w + "'");
    return out;
}

std::string ffmpegVersion() {
    bench::Child child({"ffmpeg", "-version"}, {});
    child.closeInput();
    std::string text(4096, '\0');
    text.resize(child.readSome(text.data(), text.size()));
    child.wait();
    return text.substr(0, text.find('\n'));
}

std::vector<std::string> ffmpegCommand(bool oneThread) {
    std::vector<std::string> command{"ffmpeg", "-nostdin", "-loglevel", "error"};
    if (oneThread) command.insert(command.end(), {"-threads", "1", "-filter_threads", "1"});
    // Passthrough keeps every picture, as the decoder does.
    command.insert(command.end(), {"-f", "h264", "-i", "-", "-fps_mode", "passthrough", "-f", "rawvideo",
                                   "-pix_fmt", "bgra", "-"});
    return command;
}

struct Measured {
    std::vector<double> fps, cpuMs, startupMs, startupCpuMs;
    long threads = 0;
    void add(const bench::RunResult& r) {
        fps.push_back(r.picturesPerSecond);
        cpuMs.push_back(r.cpuMsPerPicture);
        startupMs.push_back(r.startupMs);
        startupCpuMs.push_back(r.startupCpuMs);
        threads = std::max(threads, r.threads);
    }
};

void printSide(const char* label, const Measured& m) {
    const Spread fps = spread(m.fps), cpu = spread(m.cpuMs);
    std::printf("  %-44s %6.1f (%5.1f-%5.1f) pictures/s  %5.2f (%5.2f-%5.2f) CPU ms/picture  start-up %4.0f ms, "
                "%4.0f CPU ms  %ld threads\n",
                label, fps.median, fps.low, fps.high, cpu.median, cpu.low, cpu.high, spread(m.startupMs).median,
                spread(m.startupCpuMs).median, m.threads);
}

void printRatio(const char* label, const std::vector<double>& ratios) {
    const Spread r = spread(ratios);
    std::printf("  %-44s median %.2f, range %.2f-%.2f over %zu repetitions\n", label, r.median, r.low, r.high,
                ratios.size());
}

// Every run of every side must give the same pictures as the first run of ours.
bool samePictures(const std::vector<uint64_t>& reference, const bench::RunResult& run, const char* who, int rep) {
    if (run.hashes == reference) return true;
    size_t at = 0;
    while (at < reference.size() && at < run.hashes.size() && reference[at] == run.hashes[at]) ++at;
    std::fprintf(stderr, "%s, repetition %d: picture %zu differs from ostreldecode's first run\n", who, rep + 1, at);
    return false;
}

// Throughput of one stream; false when a run failed or pictures differ.
bool compare(const bench::Stream& stream, const std::string& decoder, int reps, int cpu, int readerCpu,
             int hasherCpu) {
    const bench::Side ours{{decoder}, true, cpu, kPipe};
    const bench::Side theirs{ffmpegCommand(true), false, cpu, kPipe};
    const bench::Side theirsDefaultPipe{ffmpegCommand(true), false, cpu, 0};
    const bench::Side theirsDefault{ffmpegCommand(false), false, -1, 0};
    Measured a, b, c, d;
    std::vector<double> ratio, cpuRatio;
    std::vector<uint64_t> reference;
    bench::CpuLoad load;
    for (int rep = 0; rep < reps; ++rep) {
        // The order turns each time, so that a drift in the machine's load favours neither side.
        bench::RunResult runs[4];
        const bench::Side* sides[4] = {&ours, &theirs, &theirsDefaultPipe, &theirsDefault};
        for (int k = 0; k < 4; ++k) {
            const int which = rep % 2 ? 3 - k : k;
            runs[which] = bench::timedRun(*sides[which], stream, kWidth, kHeight, readerCpu, hasherCpu);
            if (!runs[which].ok) return false;
        }
        if (rep == 0) reference = runs[0].hashes;
        const char* names[4] = {"ostreldecode", "ffmpeg", "ffmpeg with its default pipe", "ffmpeg at its defaults"};
        for (int k = 0; k < 4; ++k)
            if (!samePictures(reference, runs[k], names[k], rep)) return false;
        a.add(runs[0]);
        b.add(runs[1]);
        c.add(runs[2]);
        d.add(runs[3]);
        ratio.push_back(runs[0].picturesPerSecond / runs[1].picturesPerSecond);
        cpuRatio.push_back(runs[1].cpuMsPerPicture / runs[0].cpuMsPerPicture);
    }
    std::printf("  throughput past the first picture, median (range) of %d interleaved repetitions:\n", reps);
    printSide("ostreldecode, 1 CPU, 1 MiB pipe", a);
    printSide("ffmpeg -threads 1, 1 CPU, 1 MiB pipe", b);
    printRatio("RATIO, both on 1 CPU with a 1 MiB pipe:", ratio);
    printRatio("ratio of CPU time per picture:", cpuRatio);
    std::printf("  apart, for reference:\n");
    printSide("ffmpeg -threads 1, 1 CPU, default 64 KiB pipe", c);
    printSide("ffmpeg at its defaults, any CPU", d);
    std::printf("  pictures identical to ffmpeg's: yes, all %zu, in every run of every side\n", reference.size());
    std::printf("  busy share of the pinned CPUs meanwhile: decoder's %.0f %%, reader's %.0f %%\n",
                100 * load.busySince(cpu), 100 * load.busySince(readerCpu));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // A child that ends early must show up as a failed write and its status, not end the benchmark silently.
    std::signal(SIGPIPE, SIG_IGN);
    int reps = 7, passes = 20, cpu = -1, readerCpu = -1, hasherCpu = -1;
    std::string decoder = std::string(OSTREL_BIN_DIR) + "/ostreldecode";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--reps") reps = std::max(1, std::atoi(argv[i + 1]));
        if (option == "--passes") passes = std::max(2, std::atoi(argv[i + 1]));
        if (option == "--decoder") decoder = argv[i + 1];
        if (option == "--cpus" && std::sscanf(argv[i + 1], "%d,%d,%d", &cpu, &readerCpu, &hasherCpu) != 3)
            cpu = -1;
    }
    if (cpu < 0) {
        const bench::CpuChoice idle = bench::idlestCpus(3, 1.0);
        if (idle.cpus.size() < 3) {
            std::fprintf(stderr, "needs three CPUs\n");
            return 1;
        }
        cpu = idle.cpus[0];
        readerCpu = idle.cpus[1];
        hasherCpu = idle.cpus[2];
        std::printf("idlest CPUs over 1 s: %d, %d and %d, %.0f, %.0f and %.0f %% busy\n", cpu, readerCpu, hasherCpu,
                    100 * idle.busy[0], 100 * idle.busy[1], 100 * idle.busy[2]);
    }
    std::printf("decoders pinned to CPU %d, the reader and the input to CPU %d, the picture check to CPU %d\n", cpu,
                readerCpu, hasherCpu);
    if (!bench::pinThread(readerCpu)) {
        std::fprintf(stderr, "cannot pin to CPU %d\n", readerCpu);
        return 1;
    }
    std::printf("load average before: %.2f on %u CPUs\n", bench::loadAverage(), std::thread::hardware_concurrency());
    std::printf("%s\n", ffmpegVersion().c_str());
    std::printf("commands: %s   against   %s\n", decoder.c_str(), joined(ffmpegCommand(true)).c_str());

    std::string folder = (std::filesystem::temp_directory_path() / "decode-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    struct Cleanup {
        std::string path;
        ~Cleanup() { std::filesystem::remove_all(path); }
    } cleanup{folder};

    const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
    const std::string rate = std::to_string(kFps);
    // A busy picture everywhere, and a screen: a still background with a clock and one moving box.
    const std::pair<std::string, std::string> sources[] = {
        {"busy", "testsrc2=size=" + size + ":rate=" + rate},
        {"screen", "testsrc2=size=" + size + ":rate=" + rate +
                       ",trim=end_frame=1,loop=loop=-1:size=1,setpts=N/(" + rate + "*TB)[bg];"
                       "color=c=0xE04848:size=180x180:rate=" + rate + "[box];"
                       "[bg][box]overlay=x='mod(t*600,W-w)':y=H/2:shortest=1,"
                       "drawtext=font=monospace:fontsize=56:fontcolor=white:x=48:y=32:text='12\\:3%{eif\\:t\\:d}'[out0]"},
    };
    std::vector<bench::Stream> streams;
    for (const auto& [name, source] : sources) {
        bench::Stream stream = bench::makeStream(folder, name, source, kFrames);
        if (stream.annexB.empty() || stream.unitRecords.size() != size_t(kFrames)) {
            std::fprintf(stderr, "could not make the %s stream (%zu access units)\n", name.c_str(),
                         stream.unitRecords.size());
            return 1;
        }
        streams.push_back(std::move(stream));
    }

    bool ok = true;
    for (const bench::Stream& stream : streams) {
        std::printf("\n%s stream: %s, %d fps, %d pictures, %s profile, level %.1f, %d%s slice%s per picture, %zu bytes\n",
                    stream.name.c_str(), size.c_str(), kFps, kFrames, bench::profileName(stream.profile).c_str(),
                    stream.level / 10.0, stream.minSlices,
                    stream.maxSlices != stream.minSlices ? ("-" + std::to_string(stream.maxSlices)).c_str() : "",
                    stream.maxSlices > 1 ? "s" : "", stream.annexB.size());
        ok = compare(stream, decoder, reps, cpu, readerCpu, hasherCpu) && ok;
        const bench::Side ours{{decoder}, true, cpu, kPipe};
        const std::vector<double> ms = bench::latencies(ours, stream, kWidth, kHeight);
        if (ms.size() != size_t(kFrames)) {
            std::fprintf(stderr, "latency run: a picture is missing\n");
            ok = false;
            continue;
        }
        std::printf("  latency, access unit written to its picture read, ostreldecode on 1 CPU: median %.2f ms, "
                    "90th percentile %.2f ms, worst %.2f ms\n",
                    percentile(ms, 0.5), percentile(ms, 0.9), percentile(ms, 1.0));
    }

    const bench::Side ours{{decoder}, true, cpu, kPipe};
    const bench::MemoryResult memory = bench::memoryOver(ours, streams[0], kWidth, kHeight, passes, readerCpu);
    if (!memory.ok) {
        std::fprintf(stderr, "memory run failed after %d pictures\n", memory.pictures);
        return 1;
    }
    std::printf("\nmemory over %d pictures of the busy stream (%d passes): resident after pass 1 %ld KiB, after "
                "pass %d %ld KiB, peak %ld KiB\n",
                memory.pictures, passes, memory.firstPassKib, passes, memory.lastPassKib, memory.peakKib);
    std::printf("load average after: %.2f\n", bench::loadAverage());
    return ok ? 0 : 1;
}
