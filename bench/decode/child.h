// A child process started from an argument list with its standard input and output on pipes.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

class Child {
public:
    explicit Child(const std::vector<std::string>& argv);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    bool writeAll(const char* data, size_t size);
    void closeInput();
    // Reads exactly `size` bytes; false at end of output first.
    bool readExactly(char* data, size_t size);
    // Reads up to `size` bytes; 0 at end of output.
    size_t readSome(char* data, size_t size);
    int wait();
    // Resident and peak resident memory in KiB, from /proc.
    long residentKib() const { return statusField("VmRSS:"); }
    long peakKib() const { return statusField("VmHWM:"); }

private:
    long statusField(const char* name) const;
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
};

}  // namespace bench
