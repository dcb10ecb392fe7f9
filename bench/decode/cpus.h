// Which CPUs are idle, and how loaded the machine is, from /proc.
#pragma once

#include <vector>

namespace bench {

// The `count` CPUs this process may use that were busiest least over `seconds`, idlest first, with
// their busy shares from 0 to 1.
struct CpuChoice {
    std::vector<int> cpus;
    std::vector<double> busy;
};
CpuChoice idlestCpus(int count, double seconds);

// The busy share of each CPU between two readings.
class CpuLoad {
public:
    CpuLoad();
    double busySince(int cpu) const;

private:
    std::vector<unsigned long long> busy_, total_;
};

// The 1-minute load average, or -1.
double loadAverage();

}  // namespace bench
