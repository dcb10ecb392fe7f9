// Which CPUs are idle, and how loaded the machine is, from /proc.
#include "cpus.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace bench {

namespace {

// Busy jiffies of each CPU, indexed by its number.
std::vector<unsigned long long> busyJiffies() {
    std::vector<unsigned long long> busy;
    std::ifstream stat("/proc/stat");
    std::string line;
    while (std::getline(stat, line)) {
        // The first line of /proc/stat, "cpu" followed by a space, sums all CPUs; asking for a
        // digit in the fourth place skips it along with lines such as "intr".
        if (line.rfind("cpu", 0) != 0 || line.size() < 4 || !isdigit(uint8_t(line[3]))) continue;
        std::istringstream fields(line.substr(3));
        size_t cpu;
        unsigned long long user, nice, system, idle, iowait, irq, softirq, steal;
        if (!(fields >> cpu >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal)) continue;
        // The kernel gives no line for an offline CPU, so numbers can jump; resizing fills the gap
        // with zeros and keeps the index equal to the CPU number.
        if (cpu >= busy.size()) busy.resize(cpu + 1);
        // Idle and iowait are read only to reach the fields behind them. Guest time is not added,
        // since the kernel already counts it in user.
        busy[cpu] = user + nice + system + irq + softirq + steal;
    }
    return busy;
}

}  // namespace

CpuLoad::CpuLoad() : busy_(busyJiffies()), taken_(std::chrono::steady_clock::now()) {}

double CpuLoad::busyMsSince(int cpu) const {
    const std::vector<unsigned long long> busy = busyJiffies();
    if (size_t(cpu) >= busy.size() || size_t(cpu) >= busy_.size()) return 0;
    // With 100 ticks a second, 25 ticks become 250 ms, so the result moves in steps of 10 ms.
    return double(busy[cpu] - busy_[cpu]) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

double CpuLoad::msSince() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - taken_).count();
}

std::vector<int> allowedCpus() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) cpus.push_back(cpu);
    return cpus;
}

CpuChoice idlestCpus(int count, double seconds) {
    CpuLoad load;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    std::vector<std::pair<double, int>> shares;
    // Each CPU is read anew and divided by the time elapsed at its own reading: 250 ms busy in
    // 1000 ms gives 0.25.
    for (int cpu : allowedCpus()) shares.push_back({load.busyMsSince(cpu) / load.msSince(), cpu});
    // Pairs compare by share first and then by CPU number, so equally idle CPUs come out lowest
    // number first.
    std::sort(shares.begin(), shares.end());
    CpuChoice choice;
    for (int i = 0; i < count && i < int(shares.size()); ++i) {
        choice.cpus.push_back(shares[i].second);
        choice.busy.push_back(shares[i].first);
    }
    return choice;
}

double loadAverage() {
    std::ifstream in("/proc/loadavg");
    double value = -1;
    in >> value;
    return value;
}

}  // namespace bench
