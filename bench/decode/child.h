// A child process started from an argument list with its standard input and output on pipes, optionally
// held to chosen CPUs and with a chosen output pipe size.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

class Child {
public:
    struct Options {
        std::vector<int> cpus;  // the CPUs the child may run on; none gives it the starting thread's
        int outputPipe = 0;     // bytes its standard output pipe holds; 0 keeps the system's default
    };

    Child(const std::vector<std::string>& argv, Options options);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    bool writeAll(const char* data, size_t size);
    void closeInput();
    // Stops reading: the child's next write fails, so that it ends.
    void closeOutput();
    // Reads exactly `size` bytes; false at end of output first.
    bool readExactly(char* data, size_t size);
    // Reads up to `size` bytes; 0 at end of output.
    size_t readSome(char* data, size_t size);
    // The exit status; a signal gives 128 + its number.
    int wait();

    // While it runs: resident and peak resident memory in KiB, its thread count, and the CPU time of its
    // threads so far in milliseconds.
    long residentKib() const { return statusField("VmRSS:"); }
    long peakKib() const { return statusField("VmHWM:"); }
    long threads() const { return statusField("Threads:"); }
    double cpuMsSoFar() const;
    // Once it has ended: the CPU time of all its threads, user and system, in milliseconds.
    double cpuMsTotal() const { return cpuMsTotal_; }

private:
    long statusField(const char* name) const;
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    double cpuMsTotal_ = 0;
};

// Lets the calling thread run only on these CPUs; false when the system refuses.
bool pinThread(const std::vector<int>& cpus);
inline bool pinThread(int cpu) {
    return pinThread(std::vector<int>{cpu});
}

}  // namespace bench
