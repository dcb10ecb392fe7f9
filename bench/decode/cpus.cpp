// Which CPUs are idle, and how loaded the machine is, from /proc.
#include "cpus.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace bench {

namespace {

// Busy and total jiffies of each CPU, indexed by its number.
void readStat(std::vector<unsigned long long>& busy, std::vector<unsigned long long>& total) {
    std::ifstream stat("/proc/stat");
    std::string line;
    while (std::getline(stat, line)) {
        if (line.rfind("cpu", 0) != 0 || line.size() < 4 || !isdigit(uint8_t(line[3]))) continue;
        std::istringstream fields(line.substr(3));
        size_t cpu;
        unsigned long long user, nice, system, idle, iowait, irq, softirq, steal;
        if (!(fields >> cpu >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal)) continue;
        if (cpu >= busy.size()) {
            busy.resize(cpu + 1);
            total.resize(cpu + 1);
        }
        busy[cpu] = user + nice + system + irq + softirq + steal;
        total[cpu] = busy[cpu] + idle + iowait;
    }
}

}  // namespace

CpuLoad::CpuLoad() {
    readStat(busy_, total_);
}

double CpuLoad::busySince(int cpu) const {
    std::vector<unsigned long long> busy, total;
    readStat(busy, total);
    if (size_t(cpu) >= busy.size() || size_t(cpu) >= busy_.size() || total[cpu] == total_[cpu]) return 0;
    return double(busy[cpu] - busy_[cpu]) / double(total[cpu] - total_[cpu]);
}

CpuChoice idlestCpus(int count, double seconds) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    CpuLoad load;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    std::vector<std::pair<double, int>> shares;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) shares.push_back({load.busySince(cpu), cpu});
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
