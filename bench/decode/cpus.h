// Which CPUs are idle, and how loaded the machine is, from /proc.
#pragma once

#include <chrono>
#include <vector>

namespace bench {

// The `count` CPUs this process may use that were busiest least over `seconds`, idlest first, with
// their busy shares from 0 to 1.
struct CpuChoice {
    std::vector<int> cpus;
    std::vector<double> busy;
};
CpuChoice idlestCpus(int count, double seconds);

// How long a CPU was busy, with anything, since this reading was taken.
class CpuLoad {
public:
    CpuLoad();
    double busyMsSince(int cpu) const;
    double msSince() const;

private:
    std::vector<unsigned long long> busy_;
    std::chrono::steady_clock::time_point taken_;
};

// The CPUs this process may run on now.
std::vector<int> allowedCpus();

// The 1-minute load average, or -1.
double loadAverage();

}  // namespace bench
