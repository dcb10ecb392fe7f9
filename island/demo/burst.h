// The notification burst self-test: sample notes faster than the island shows them, and its verdict.
#pragma once

#include <QJsonObject>
#include <QString>

namespace ostrel {

class Island;

// The i-th sample note of a burst of c (0 <= i <= c + 1).
QJsonObject burstNote(int i, int c);
// The log line after a step: what is shown, the stack and the waiting groups.
QString burstLine(int step, const Island& m);
// The verdict line of a headless run.
QString burstVerdict(int shown, double seconds);

// Schedules the burst (count limited to 1 to 50, plus two notes of a second app) and returns at once.
void burstTest(int n);
// The headless mode: burstTest(10) and a watchdog that prints the verdict and ends the process.
void runBurstHeadless();

}  // namespace ostrel
