// The earbuds probe: the card rule on fixed situations, then the current output and its changes.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace ostrel {

struct PodsProbeCase {
    QString label;
    bool expected;
    QString now;
    bool bluetooth;
    QString before;
    QString beforeSleep;
    double sinceWake;
    std::optional<double> lastShown;
};

const std::vector<PodsProbeCase>& podsProbeCases();

// One line per case ("ok  " or "FAIL", a space, the label, ": ", "card" or "none"); sets failed.
std::vector<QString> podsProbeLines(bool& failed);

// Runs the probe mode on a running application: prints the lines and the output; with once, exits.
void runPodsProbe(bool once);

}  // namespace ostrel
