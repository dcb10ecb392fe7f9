// Measures ostreldecode against the ffmpeg command line decoding the same stream to raw BGRA, like with like:
// both pinned to one CPU and writing into a 1 MiB pipe, the reader on a CPU of its own, repetitions
// interleaved, start-up apart from throughput, every picture compared; then latency and memory.
// Run by hand after a build: build/bin/decode_bench [--reps 7] [--passes 20] [--cpus DECODER,READER,HASHER]
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "child.h"
#include "cpus.h"
#include "runs.h"
#include "stream.h"

namespace {

constexpr int kWidth = 1080, kHeight = 2340, kFps = 60, kFrames = 300;
// One picture is 1080 x 2340 x 4 = 10,108,800 bytes, so even this pipe of 1,048,576 bytes holds
// only about a tenth of one, and a decoder waits whenever the reader falls behind.
constexpr int kPipe = 1 << 20;

struct Spread {
    double median = 0, low = 0, high = 0;
};

Spread spread(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    if (values.empty()) return {};
    // An even count takes the upper of the two middle values rather than their mean: 7 values give
    // index 3, 4 values give index 2.
    return {values[values.size() / 2], values.front(), values.back()};
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    // The values are sorted and the index is p times their count: of 300 values, 0.9 picks index
    // 270. For p = 1.0 the product is 300, one past the end, and the clamp brings it back to 299,
    // the largest.
    return values.empty() ? 0 : values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

// Builds text for the printed report only. Words with a space are put in single quotes, but a
// quote inside a word is not escaped; the commands themselves are run from their argument lists.
std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + (w.find(' ') == std::string::npos ? w : "'" + w + "'");
    return out;
}

std::string ffmpegVersion() {
    bench::Child child({"ffmpeg", "-version"}, {});
    child.closeInput();
    std::string text(4096, '\0');
    // A single read is enough because only the first line is used. When ffmpeg cannot be started,
    // the write end of the pipe is already closed, so the read returns 0 and the version prints as
    // an empty line.
    text.resize(child.readSome(text.data(), text.size()));
    child.wait();
    return text.substr(0, text.find('\n'));
}

std::vector<std::string> ffmpegCommand(bool oneThread) {
    std::vector<std::string> command{"ffmpeg", "-nostdin", "-loglevel", "error"};
    // These must stand before "-i": ffmpeg applies "-threads" to the file that follows it, here
    // the input and so its decoder.
    if (oneThread) command.insert(command.end(), {"-threads", "1", "-filter_threads", "1"});
    // Passthrough keeps every picture, as the decoder does.
    command.insert(command.end(), {"-f", "h264", "-i", "-", "-fps_mode", "passthrough", "-f", "rawvideo",
                                   "-pix_fmt", "bgra", "-"});
    return command;
}

// Collects one side's figures over the repetitions, one entry in each vector per run, so that the
// spread is taken over whole runs. The thread count keeps the highest value seen instead.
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
    std::printf(
        "  %-44s %6.1f (%5.1f-%5.1f) pictures/s  %5.2f (%5.2f-%5.2f) CPU ms/picture  start-up %4.0f ms, "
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
bool samePictures(const std::vector<uint64_t>& reference, const bench::RunResult& run, const char* who,
                  int rep) {
    // Comparing the vectors also compares their lengths. If one is a prefix of the other, the
    // search below stops at the shorter one's end and reports that index, counted from 0.
    if (run.hashes == reference) return true;
    size_t at = 0;
    while (at < reference.size() && at < run.hashes.size() && reference[at] == run.hashes[at]) ++at;
    std::fprintf(stderr, "%s, repetition %d: picture %zu differs from ostreldecode's first run\n", who,
                 rep + 1, at);
    return false;
}

// The decoder runs on one CPU, the reader and the input feeder share the second, and the hashing
// thread has the third, so neither of the other two competes with the decoder being timed.
struct Cpus {
    int decoder, reader, hasher;
    std::vector<int> all;  // every CPU the benchmark may use
};

// Throughput of one stream: the per-repetition ratio of pictures per second, nothing when a run failed or
// pictures differ.
std::optional<Spread> compare(const bench::Stream& stream, const std::string& decoder, int reps,
                              const Cpus& cpus) {
    // The first two sides have the same CPU and pipe size and are the only ones in the ratios; the
    // last two are printed for reference. Their order here is the index used for `names`,
    // `measured` and `runs`.
    const bench::Side ours{{decoder}, true, {cpus.decoder}, kPipe};
    const bench::Side theirs{ffmpegCommand(true), false, {cpus.decoder}, kPipe};
    const bench::Side theirsDefaultPipe{ffmpegCommand(true), false, {cpus.decoder}, 0};
    // The full CPU list has to be given: with an empty one the child would inherit the calling
    // thread's affinity, which `main` has narrowed to the reader's CPU.
    const bench::Side theirsDefault{ffmpegCommand(false), false, cpus.all, 0};
    const bench::Side* sides[4] = {&ours, &theirs, &theirsDefaultPipe, &theirsDefault};
    const char* names[4] = {"ostreldecode", "ffmpeg", "ffmpeg with its default pipe",
                            "ffmpeg at its defaults"};
    Measured measured[4];
    std::vector<double> ratio, cpuRatio;
    std::vector<uint64_t> reference;
    double foreignMs = 0, pinnedMs = 0;  // others' work on the decoders' CPU during the pinned runs
    for (int rep = 0; rep < reps; ++rep) {
        bench::RunResult runs[4];
        for (int k = 0; k < 4; ++k) {
            // The order turns each time, so that a drift in the machine's load favours neither side.
            const int which = rep % 2 ? 3 - k : k;
            // The reading is taken just before the run, so that the busy time below covers the
            // whole life of the child.
            const bench::CpuLoad load;
            runs[which] = bench::timedRun(*sides[which], stream, kWidth, kHeight, cpus.reader, cpus.hasher);
            if (!runs[which].ok) return std::nullopt;
            // The fourth side may run on any CPU, so its own CPU time could not be subtracted from
            // the busy time of this one.
            if (which < 3) {
                // A CPU busy for 2050 ms while the child used 2000 ms had 50 ms of other work. The
                // busy time comes in clock ticks and the child's time is finer, so a small
                // negative difference is possible and counts as 0.
                foreignMs += std::max(0.0, load.busyMsSince(cpus.decoder) - runs[which].cpuMs);
                pinnedMs += load.msSince();
            }
        }
        // Results are stored by side and not by running order, so index 0 is ostreldecode in every
        // repetition.
        if (rep == 0) reference = runs[0].hashes;
        for (int k = 0; k < 4; ++k) {
            if (!samePictures(reference, runs[k], names[k], rep)) return std::nullopt;
            measured[k].add(runs[k]);
        }
        // Both ratios are formed so that above 1 favours ostreldecode: speed is ours over theirs,
        // CPU time theirs over ours. 120 against 80 pictures a second gives 1.5, and 5 ms against
        // 8 ms gives 1.6. Dividing within a repetition keeps slow changes in machine speed mostly
        // out of the result.
        ratio.push_back(runs[0].picturesPerSecond / runs[1].picturesPerSecond);
        cpuRatio.push_back(runs[1].cpuMsPerPicture / runs[0].cpuMsPerPicture);
    }
    std::printf("  throughput past the first picture, median (range) of %d interleaved repetitions:\n", reps);
    printSide("ostreldecode, 1 CPU, 1 MiB pipe", measured[0]);
    printSide("ffmpeg -threads 1, 1 CPU, 1 MiB pipe", measured[1]);
    printRatio("RATIO, both on 1 CPU with a 1 MiB pipe:", ratio);
    printRatio("ratio of CPU time per picture:", cpuRatio);
    std::printf("  apart, for reference:\n");
    printSide("ffmpeg -threads 1, 1 CPU, default 64 KiB pipe", measured[2]);
    printSide("ffmpeg at its defaults, any CPU, default pipe", measured[3]);
    // Reached only when every comparison above succeeded, since a single mismatch returns early;
    // that is why "yes" can be fixed text.
    std::printf("  pictures identical to ffmpeg's: yes, all %zu, in every run of every side\n",
                reference.size());
    std::printf("  other work on the decoders' CPU during the pinned runs: %.0f ms of %.0f ms (%.1f %%)\n",
                foreignMs, pinnedMs, 100 * foreignMs / pinnedMs);
    return spread(ratio);
}

}  // namespace

int main(int argc, char** argv) {
    // A child that ends early must show up as a failed write and its status, not end the benchmark silently.
    std::signal(SIGPIPE, SIG_IGN);
    int reps = 7, passes = 20;
    // The allowed CPUs must be read before this thread is pinned below; afterwards the list would
    // hold the reader's CPU alone. A decoder of -1 means that no CPUs have been chosen yet.
    Cpus cpus{-1, -1, -1, bench::allowedCpus()};
    std::string decoder = std::string(OSTREL_BIN_DIR) + "/ostreldecode";
    // Options come in pairs of name and value. A last name without a value is not looked at, and
    // an unknown name is passed over together with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--reps") reps = std::max(1, std::atoi(argv[i + 1]));
        // At least two passes, so that the memory after the first and after the last are different
        // readings. Text that is not a number reads as 0 and is raised to the minimum too.
        if (option == "--passes") passes = std::max(2, std::atoi(argv[i + 1]));
        if (option == "--decoder") decoder = argv[i + 1];
        if (option == "--cpus" &&
            std::sscanf(argv[i + 1], "%d,%d,%d", &cpus.decoder, &cpus.reader, &cpus.hasher) != 3)
            cpus.decoder = -1;
    }
    if (cpus.decoder < 0) {
        const bench::CpuChoice idle = bench::idlestCpus(3, 1.0);
        if (idle.cpus.size() < 3) {
            std::fprintf(stderr, "needs three CPUs\n");
            return 1;
        }
        // The list is sorted idlest first, so the decoder, whose speed is the result, gets the
        // quietest CPU.
        cpus.decoder = idle.cpus[0];
        cpus.reader = idle.cpus[1];
        cpus.hasher = idle.cpus[2];
        std::printf("idlest CPUs over 1 s: %d, %d and %d, %.0f, %.0f and %.0f %% busy\n", cpus.decoder,
                    cpus.reader, cpus.hasher, 100 * idle.busy[0], 100 * idle.busy[1], 100 * idle.busy[2]);
    }
    std::printf(
        "decoders pinned to CPU %d, the reader and the input to CPU %d, the picture check to CPU %d\n",
        cpus.decoder, cpus.reader, cpus.hasher);
    // This thread reads the pictures, so pinning it places the reader. Threads and children
    // started from here on inherit the CPU unless they are given their own.
    if (!bench::pinThread(cpus.reader)) {
        std::fprintf(stderr, "cannot pin to CPU %d\n", cpus.reader);
        return 1;
    }
    std::printf("load average before: %.2f on %zu CPUs\n", bench::loadAverage(), cpus.all.size());
    std::printf("%s\n", ffmpegVersion().c_str());
    std::printf("commands: %s   against   %s\n", decoder.c_str(), joined(ffmpegCommand(true)).c_str());

    std::string folder = (std::filesystem::temp_directory_path() / "decode-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so `folder` holds the real name from here on and the
    // cleanup below must copy it afterwards.
    if (!mkdtemp(folder.data())) return 1;
    // Removes the folder on every later return from main, the error returns included.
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
                       ",trim=end_frame=1,loop=loop=-1:size=1,setpts=N/(" + rate +
                       "*TB)[bg];"
                       "color=c=0xE04848:size=180x180:rate=" +
                       rate +
                       "[box];"
                       "[bg][box]overlay=x='mod(t*600,W-w)':y=H/2:shortest=1,"
                       "drawtext=font=monospace:fontsize=56:fontcolor=white:x=48:y=32:text='12\\:3%{eif\\:"
                       "t\\:d}'[out0]"},
    };
    std::vector<bench::Stream> streams;
    for (const auto& [name, source] : sources) {
        bench::Stream stream = bench::makeStream(folder, name, source, kFrames);
        // The count must be exact: the runs expect one picture per access unit, and the latency
        // check below compares with kFrames.
        if (stream.annexB.empty() || stream.unitRecords.size() != size_t(kFrames)) {
            std::fprintf(stderr, "could not make the %s stream (%zu access units)\n", name.c_str(),
                         stream.unitRecords.size());
            return 1;
        }
        streams.push_back(std::move(stream));
    }

    bool ok = true;
    std::string headline;
    for (const bench::Stream& stream : streams) {
        // Equal slice counts print as one number and different ones as a range, such as "1 slice"
        // or "1-4 slices"; a level of 42 prints as 4.2.
        std::printf(
            "\n%s stream: %s, %d fps, %d pictures, %s profile, level %.1f, %d%s slice%s per picture, %zu "
            "bytes\n",
            stream.name.c_str(), size.c_str(), kFps, kFrames, bench::profileName(stream.profile).c_str(),
            stream.level / 10.0, stream.minSlices,
            stream.maxSlices != stream.minSlices ? ("-" + std::to_string(stream.maxSlices)).c_str() : "",
            stream.maxSlices > 1 ? "s" : "", stream.annexB.size());
        const std::optional<Spread> ratio = compare(stream, decoder, reps, cpus);
        // A failed comparison is remembered for the exit status, but the loop goes on, so the
        // latency of this stream and the other stream are still measured. The headline then lacks
        // this stream.
        ok = ok && ratio;
        if (ratio) {
            char part[96];
            std::snprintf(part, sizeof part, "%s%s %.2f (%.2f-%.2f)", headline.empty() ? "" : ", ",
                          stream.name.c_str(), ratio->median, ratio->low, ratio->high);
            headline += part;
        }
        const bench::Side ours{{decoder}, true, {cpus.decoder}, kPipe};
        // Each run's median and 90th percentile, over as many runs as there are repetitions.
        std::vector<double> medians, p90s, worst;
        double foreignMs = 0, elapsedMs = 0;
        bool whole = true;
        for (int rep = 0; rep < reps && whole; ++rep) {
            const bench::CpuLoad load;
            const bench::LatencyResult latency = bench::latencies(ours, stream, kWidth, kHeight);
            foreignMs += std::max(0.0, load.busyMsSince(cpus.decoder) - latency.cpuMs);
            elapsedMs += load.msSince();
            // `latencies` empties its list when a picture fails, so the size alone tells a
            // complete run from a broken one.
            if (latency.ms.size() != size_t(kFrames)) {
                std::fprintf(stderr, "latency run: a picture is missing\n");
                whole = false;
            }
            // Percentiles are taken within each run and their spread over the runs afterwards, so
            // one disturbed run widens the range without shifting the median much. The 1.0
            // percentile is the run's slowest picture.
            medians.push_back(percentile(latency.ms, 0.5));
            p90s.push_back(percentile(latency.ms, 0.9));
            worst.push_back(percentile(latency.ms, 1.0));
        }
        ok = ok && whole;
        if (!whole) continue;
        const Spread median = spread(medians), p90 = spread(p90s);
        std::printf(
            "  latency, access unit written to its picture read, ostreldecode on 1 CPU, %d runs of %d units: "
            "median %.2f ms (runs %.2f-%.2f), 90th percentile %.2f ms (runs %.2f-%.2f), worst %.2f ms; "
            "other work on its CPU meanwhile %.1f %%\n",
            reps, kFrames, median.median, median.low, median.high, p90.median, p90.low, p90.high,
            spread(worst).high, 100 * foreignMs / elapsedMs);
    }

    const bench::Side ours{{decoder}, true, {cpus.decoder}, kPipe};
    // Index 0 is the busy stream, as the sources list it first; the report below names it in fixed
    // text, so the two must stay in step.
    const bench::MemoryResult memory =
        bench::memoryOver(ours, streams[0], kWidth, kHeight, passes, cpus.reader);
    if (!memory.ok) {
        std::fprintf(stderr, "memory run failed after %d pictures\n", memory.pictures);
        return 1;
    }
    std::printf(
        "\nmemory over %d pictures of the busy stream (%d passes): resident after pass 1 %ld KiB, after "
        "pass %d %ld KiB, peak %ld KiB\n",
        memory.pictures, passes, memory.firstPassKib, passes, memory.lastPassKib, memory.peakKib);
    std::printf("load average after: %.2f\n", bench::loadAverage());
    std::printf(
        "\nHEADLINE: ostreldecode against ffmpeg, both pinned to one CPU and writing into a 1 MiB pipe, "
        "ratio of pictures per second, median (range) of %d repetitions: %s\n",
        reps, headline.c_str());
    // Exits with 0 only when every throughput comparison and every latency run was complete, so a
    // script can rely on the status without parsing the text.
    return ok ? 0 : 1;
}
