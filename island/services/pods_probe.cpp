// The earbuds probe mode: six situations told to the card rule, then the live output device.
#include "island/services/pods_probe.h"

#include <QCoreApplication>
#include <cstdio>

#include "island/platform/output_device.h"
#include "island/services/bt.h"

namespace ostrel {

namespace {

// Tells fixed situations to BT::shouldShow, prints one line for each, and then prints the output
// in use now. With once, the process ends there, and its exit status is 1 if a case differed from
// what was expected. Otherwise it stays and prints a line whenever the output changes.
const QString pods = QStringLiteral("AirPods Pro");
const QString speakers = QStringLiteral("MacBook Pro Speakers");
constexpr double longAgo = 3600;

void printLine(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    // Flushed per line, because stdout is buffered in blocks when it goes to a pipe or file, and
    // the lines would show up late.
    std::fflush(stdout);
}

QString routeText(const OutputRoute& route) {
    return route.name + " bluetooth:" + (route.bluetooth ? "true" : "false");
}

}  // namespace

const std::vector<PodsProbeCase>& podsProbeCases() {
    // After the label and the expected card come the output now, whether it is Bluetooth, the one
    // before, the one before sleep, and the times since wake and since the last card. The fourth
    // and last rows differ only in that last time: 20 expects no card, 7200 expects one.
    static const std::vector<PodsProbeCase> cases = {
        {"AirPods Pro", true, pods, true, speakers, "", longAgo, std::nullopt},
        {"link only, sound stays on speakers", false, speakers, false, speakers, "", longAgo, std::nullopt},
        {"same pair after wake", false, pods, true, speakers, pods, 4, std::nullopt},
        {"bounced back within a minute", false, pods, true, speakers, "", longAgo, 20},
        {"wired/USB output", false, "USB Audio", false, speakers, "", longAgo, std::nullopt},
        {"back after a long while", true, pods, true, speakers, "", longAgo, 2 * longAgo},
    };
    return cases;
}

std::vector<QString> podsProbeLines(bool& failed) {
    // Reset here, so the result does not depend on what the caller passed in.
    failed = false;
    std::vector<QString> lines;
    for (const PodsProbeCase& c : podsProbeCases()) {
        bool card = BT::shouldShow(c.now, c.bluetooth, c.before, c.beforeSleep, c.sinceWake, c.lastShown);
        if (card != c.expected) failed = true;
        // "ok" is padded to the four letters of "FAIL", which keeps the labels in one column.
        lines.push_back(QString(card == c.expected ? "ok  " : "FAIL") + " " + c.label + ": " +
                        (card ? "card" : "none"));
    }
    return lines;
}

void runPodsProbe(bool once) {
    bool failed = false;
    for (const QString& line : podsProbeLines(failed)) printLine(line);
    // Static, because the change callback still uses the device after this function has returned.
    static std::unique_ptr<OutputDevice> device = makeOutputDevice();
    printLine("now: " + routeText(device->current()));
    // Leaves before a callback is set, so a single run never waits for a change.
    if (once) std::exit(failed ? 1 : 0);
    device->onChange = [] { printLine(QString::fromUtf8("output \u2192 ") + routeText(device->current())); };
}

}  // namespace ostrel
