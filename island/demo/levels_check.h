// The levels self-test: presses the volume and brightness keys in code on this computer, reads back what
// the levels and the HUD did, puts the levels back and reports it all as one JSON line.
#pragma once

#include <QByteArray>
#include <QJsonObject>

namespace ostrel {

class Island;
class Keys;
class Vol;
class Bright;
class KbdBright;

// Sounds must be off already; the keys' settle steps are left to a loop that never runs.
QJsonObject levelsReport(Island& model, Keys& keys, Vol& vol, Bright& bright, KbdBright& kbd);
// The report on one line: keys sorted, no blanks, single-precision levels in their shortest form.
QByteArray levelsLine(const QJsonObject& report);

// The mode over this computer's own output, backlight and keyboard light; prints and ends with 0.
[[noreturn]] void runLevelsTest();

}  // namespace ostrel
