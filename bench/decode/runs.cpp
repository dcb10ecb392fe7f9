// One measured run of a decoding program: throughput past start-up, CPU time, threads, and a hash of
// every picture; and the decoder's latency and memory over long runs.
#include "runs.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "child.h"
#include "hasher.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// Returns pointers into the stream instead of copies, so the stream must outlive the feeder thread
// that walks them.
std::vector<const std::string*> inputOf(const Side& side, const Stream& stream) {
    if (!side.takesRecords) return {&stream.annexB};
    std::vector<const std::string*> parts{&stream.parameterSetRecord};
    for (const std::string& r : stream.unitRecords) parts.push_back(&r);
    return parts;
}

// Reads one picture, with its record header when the side writes records; false when it is cut or wrong.
bool readPicture(Child& child, const Side& side, char* picture, int width, int height) {
    if (side.takesRecords) {
        unsigned char header[8];
        if (!child.readExactly(reinterpret_cast<char*>(header), 8)) return false;
        // Width and height as 32-bit numbers, highest byte first: 1080 is 00 00 04 38 and 2340 is
        // 00 00 09 24.
        const unsigned char expected[8] = {uint8_t(width >> 24), uint8_t(width >> 16),  uint8_t(width >> 8),
                                           uint8_t(width),       uint8_t(height >> 24), uint8_t(height >> 16),
                                           uint8_t(height >> 8), uint8_t(height)};
        if (std::memcmp(header, expected, 8) != 0) return false;
    }
    return child.readExactly(picture, size_t(width) * height * 4);
}

Child::Options optionsOf(const Side& side) {
    return {.cpus = side.cpus, .outputPipe = side.outputPipe};
}

}  // namespace

RunResult timedRun(const Side& side, const Stream& stream, int width, int height, int feederCpu,
                   int hasherCpu) {
    RunResult result;
    const auto parts = inputOf(side, stream);
    const size_t pictures = stream.unitRecords.size();
    // Built before the clock starts, so that allocating its buffers does not count as the
    // program's start-up.
    PictureHasher hasher(size_t(width) * height * 4, hasherCpu);
    const auto start = Clock::now();
    Child child(side.command, optionsOf(side));
    if (!child.started()) return result;
    // Input needs its own thread: if one thread wrote everything before reading, both pipes could
    // fill up and each process would wait for the other.
    std::thread feeder([&] {
        if (feederCpu >= 0) pinThread(feederCpu);
        for (const std::string* part : parts)
            if (!child.writeAll(part->data(), part->size())) break;
        child.closeInput();
    });
    Clock::time_point first, last;
    double cpuAtFirst = 0;
    size_t read = 0;
    for (; read < pictures; ++read) {
        if (!readPicture(child, side, hasher.next(), width, height)) break;
        last = Clock::now();
        hasher.filled();
        if (read == 0) {
            first = last;
            // Taken after the first picture's time stamp, so reading /proc does not lengthen the
            // start-up figure.
            cpuAtFirst = child.cpuMsSoFar();
        }
        if (read == 0 || read == pictures / 2) result.threads = std::max(result.threads, child.threads());
    }
    char extra;
    // Asks for one byte more after the last picture: only an end of output here proves that the
    // program wrote no extra pictures.
    const bool endsThere = read == pictures && child.readSome(&extra, 1) == 0;
    // Must come before the join. After a broken read the program may be stuck writing, and the
    // feeder stuck behind it; closing the output makes that write fail, the program ends and the
    // feeder is released.
    child.closeOutput();
    feeder.join();
    const int status = child.wait();
    result.hashes = hasher.finish();
    if (status != 0 || read != pictures || !endsThere || pictures < 2) {
        std::fprintf(stderr, "%s: status %d, %zu of %zu pictures%s\n", side.command[0].c_str(), status, read,
                     pictures, endsThere ? "" : ", then more output");
        return result;
    }
    result.startupMs = std::chrono::duration<double, std::milli>(first - start).count();
    result.startupCpuMs = cpuAtFirst;
    const double seconds = std::chrono::duration<double>(last - first).count();
    // The clock runs from the first picture to the last, so 300 pictures span 299 intervals: 2.99
    // s gives 100 pictures a second. The CPU time below is divided the same way, which is why
    // fewer than two pictures count as a failure.
    result.picturesPerSecond = double(pictures - 1) / seconds;
    result.cpuMsPerPicture = (child.cpuMsTotal() - cpuAtFirst) / double(pictures - 1);
    result.cpuMs = child.cpuMsTotal();
    result.ok = true;
    return result;
}

LatencyResult latencies(const Side& side, const Stream& stream, int width, int height) {
    Child child(side.command, optionsOf(side));
    std::vector<char> picture(size_t(width) * height * 4);
    LatencyResult result;
    if (!child.writeAll(stream.parameterSetRecord.data(), stream.parameterSetRecord.size())) return result;
    for (const std::string& r : stream.unitRecords) {
        // Each unit is written only after the previous picture has been read, so no queue builds
        // up and the time is that of one unit alone. This needs a program that gives each picture
        // without waiting for more input.
        const auto start = Clock::now();
        if (!child.writeAll(r.data(), r.size()) || !readPicture(child, side, picture.data(), width, height)) {
            result.ms.clear();
            break;
        }
        result.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    child.closeInput();
    child.wait();
    result.cpuMs = child.cpuMsTotal();
    return result;
}

MemoryResult memoryOver(const Side& side, const Stream& stream, int width, int height, int passes,
                        int feederCpu) {
    MemoryResult result;
    Child child(side.command, optionsOf(side));
    const auto parts = inputOf(side, stream);
    // Input stays open until the last figures are taken: the program ends with its input.
    std::thread feeder([&] {
        if (feederCpu >= 0) pinThread(feederCpu);
        for (int pass = 0; pass < passes; ++pass)
            for (const std::string* part : parts)
                if (!child.writeAll(part->data(), part->size())) return;
    });
    std::vector<char> picture(size_t(width) * height * 4);
    bool whole = true;
    for (int pass = 0; pass < passes && whole; ++pass) {
        for (size_t i = 0; i < stream.unitRecords.size() && whole; ++i) {
            whole = readPicture(child, side, picture.data(), width, height);
            result.pictures += whole;
        }
        if (pass == 0) result.firstPassKib = child.residentKib();
        // Overwritten after each pass, so the value of the last one remains. The program is still
        // alive here, waiting for input, and /proc can be read.
        result.lastPassKib = child.residentKib();
    }
    result.peakKib = child.peakKib();
    // Frees a feeder blocked in a write, as in `timedRun`; without it the join could wait forever.
    if (!whole) child.closeOutput();
    feeder.join();
    // Only after the join, because the feeder uses the same descriptor until it returns.
    child.closeInput();
    // After a failed read the wait is skipped here and left to the destructor of `child`.
    result.ok = whole && child.wait() == 0;
    return result;
}

}  // namespace bench
