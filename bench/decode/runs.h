// One measured run of a decoding program: throughput past start-up, CPU time, threads, and a hash of
// every picture; and the decoder's latency and memory over long runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stream.h"

namespace bench {

struct Side {
    std::vector<std::string> command;
    // Input records and picture records, or a plain Annex-B stream and raw pictures.
    bool takesRecords = false;
    std::vector<int> cpus;  // the CPUs it may run on
    int outputPipe = 0;     // bytes its output pipe holds, or 0 for the system's default
};

struct RunResult {
    bool ok = false;
    double startupMs = 0;          // start to the first picture read whole
    double startupCpuMs = 0;       // CPU time spent by then
    double picturesPerSecond = 0;  // over the pictures after the first
    double cpuMsPerPicture = 0;    // likewise
    double cpuMs = 0;              // all its CPU time
    long threads = 0;              // the most seen while it ran
    std::vector<uint64_t> hashes;  // one per picture
};

// Feeds the whole stream from a thread pinned to `feederCpu`, reads every picture of `width` × `height` on
// the calling thread and hashes them on `hasherCpu`.
RunResult timedRun(const Side& side, const Stream& stream, int width, int height, int feederCpu,
                   int hasherCpu);

struct LatencyResult {
    std::vector<double> ms;  // from writing each access unit to reading its whole picture, one unit at a time
    double cpuMs = 0;        // all the program's CPU time
};
LatencyResult latencies(const Side& side, const Stream& stream, int width, int height);

struct MemoryResult {
    bool ok = false;
    long firstPassKib = 0, lastPassKib = 0, peakKib = 0;
    int pictures = 0;
};
// The stream again and again, parameter sets first each time; resident memory after the first and last pass.
MemoryResult memoryOver(const Side& side, const Stream& stream, int width, int height, int passes,
                        int feederCpu);

}  // namespace bench
