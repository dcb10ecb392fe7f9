// The process-wide values and the model.
#include "island/model/process.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "island/model/island.h"

namespace ostrel {

const double PW = 760;
double PH = 840;
bool shooting = false;
QString shotTyped;
const QStringList setupPerms = {"Notifications",       "Texts and calls",      "Photos and files",
                                "Do Not Disturb",      "Open over other apps", "Wireless debugging",
                                "Hotspot from the Mac"};

double panelHeight(std::optional<double> firstScreenHeight) {
    double h = firstScreenHeight ? std::min(*firstScreenHeight - 60, 1000.0) : 840;
    return std::max(h, 640.0);
}

Island& model() {
    static Island* island = new Island;  // lives as long as the process
    return *island;
}

void endProcess(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

}  // namespace ostrel
